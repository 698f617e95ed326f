#pragma once
// The button row of the dialog cards: a right-aligned row of equal widths, or a stack when the
// row does not fit, as four theme switches and the theme's gap say. A theme change re-measures.
#include "ui/controls/base/Panel.h"

namespace varnek::ui {

class Knopfreihe : public Panel {
public:
  VARNEK_TYP(Knopfreihe, Panel)

  static constexpr double Standardabstand = 8;
  static constexpr double Hoechstabstand = 1000;

  Knopfreihe();

  // The theme's gap; a missing, negative or not finite one is 8, one above 1000 is 1000.
  double Abstand() const;
  // Whether the last measure stacked the buttons.
  bool Gestapelt() const noexcept { return gestapelt_; }

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  bool Schalter(const RessourcenSchluessel<bool>* schluessel) const;

  bool gestapelt_ = false;
  Abmeldung themeAbo_;
};

}  // namespace varnek::ui
