#pragma once
// A panel that realises containers only for some of its owner's items and keeps the containers
// it gave back for reuse: pooled containers stay children, collapsed, last in first out.
#include <memory>
#include <vector>

#include "ui/controls/base/IElementeBesitzer.h"
#include "ui/controls/base/Panel.h"

namespace varnek::ui {

class VirtualizingPanel : public Panel {
public:
  VARNEK_TYP(VirtualizingPanel, Panel)

  // The items control the panel hosts items for; none detaches it.
  IElementeBesitzer* GetItemsOwner() const noexcept { return besitzer_; }
  void SetItemsOwner(IElementeBesitzer* besitzer) noexcept { besitzer_ = besitzer; }

  // A prepared container for the item at the index, from the pool first.
  UIElement* Realisiere(std::int32_t index);
  void Gib(UIElement* container);
  void LeereVorrat();
  void BeschneideVorrat(std::int32_t n);
  std::size_t Vorrat() const noexcept { return vorrat_.size(); }

protected:
  // Forgets the pool without touching the containers.
  void VergissVorrat() noexcept { vorrat_.clear(); }
  void KindEntfernt(Visual& kind) override;

private:
  IElementeBesitzer* besitzer_ = nullptr;
  std::vector<UIElement*> vorrat_;
};

}  // namespace varnek::ui
