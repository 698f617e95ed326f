#pragma once
// The chip's close button: a small button whose hit zone is centred on it and at least 24 by 24
// (48 by 48 for touch), even when the button itself is smaller.
#include <memory>

#include "ui/accessibility/daten/UIElementAutomationPeer.h"
#include "ui/controls/base/Button.h"

namespace varnek::ui {

class Schliessknopf : public Button {
public:
  VARNEK_TYP(Schliessknopf, Button)

  static constexpr double Zone = 24;
  static constexpr double Touchzone = 48;

  Schliessknopf();

  // Whether a point in the button's coordinates lies in its hit zone; a NaN point never does.
  static bool InZone(const Schliessknopf& knopf, Point punkt, ZeigerArt art);
  bool ImKlickbereich(Point punkt, ZeigerArt art) const override;

protected:
  bool HitTestCore(Point punkt) override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
};

// Named after the chip that holds the button.
class SchliessknopfAutomationPeer : public UIElementAutomationPeer {
public:
  explicit SchliessknopfAutomationPeer(Schliessknopf* owner) : UIElementAutomationPeer(owner) {}
  std::u16string GetName() override;
};

}  // namespace varnek::ui
