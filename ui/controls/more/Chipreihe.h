#pragma once
// The chip group's items panel: chips side by side in lines that wrap, 8 apart within a line
// and between lines. A chip wider than the panel stands alone on its line.
#include "ui/controls/base/Panel.h"

namespace varnek::ui {

class Chipreihe : public Panel {
public:
  VARNEK_TYP(Chipreihe, Panel)

  static constexpr double Abstand = 8;

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
};

}  // namespace varnek::ui
