#pragma once
// A shape of one ellipse filling its layout area; stretched to fill by default.
#include "ui/controls/base/Shape.h"

namespace varnek::ui {

class Ellipse : public Shape {
public:
  VARNEK_TYP(Ellipse, Shape)

  Ellipse();

protected:
  std::shared_ptr<const PathGeometry> BaueGerendert(const Rect& flaeche) override;
};

}  // namespace varnek::ui
