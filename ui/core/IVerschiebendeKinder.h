#pragma once
// A panel that scrolls by moving its own children (the virtualising stack): it tells the tree
// how far its children are shifted against content coordinates, whether its content may be
// kept in a scroll layer, and, while it arranges, by how much it scrolled, so that a child
// moved by exactly that much is not reported dirty (the layer moves its pixels).
#include "ui/graphics/Point.h"

namespace varnek::ui {

class IVerschiebendeKinder {
public:
  virtual Point KinderVersatz() const = 0;
  virtual bool EbeneMoeglich() const = 0;
  // True while the panel arranges its children.
  virtual bool OrdnetKinderAn() const = 0;
  // The scroll movement of the running arrange.
  virtual Point Rollschritt() const = 0;
  // Called by the tree whenever it places a child during the panel's arrange.
  virtual void KindVerschoben() = 0;

protected:
  ~IVerschiebendeKinder() = default;
};

}  // namespace varnek::ui
