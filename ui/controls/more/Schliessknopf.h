#pragma once
// The chip's close button: a small button whose hit zone is centred on it and at least 24 by 24
// (48 by 48 for touch), even when the button itself is smaller.
#include <memory>

#include "ui/controls/base/Button.h"

namespace varnek::ui {

class Chip;

class Schliessknopf : public Button {
public:
  VARNEK_TYP(Schliessknopf, Button)

  static constexpr double Zone = 24;
  static constexpr double Touchzone = 48;

  Schliessknopf();

  // Whether a point in the button's coordinates lies in its hit zone; a NaN point never does.
  static bool InZone(const Schliessknopf& knopf, Point punkt, ZeigerArt art);
  bool ImKlickbereich(Point punkt, ZeigerArt art) const override;
  // The chip the button sits in; none while it is not placed in one.
  Chip* Besitzer() const;

protected:
  bool HitTestCore(Point punkt) override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
};

}  // namespace varnek::ui
