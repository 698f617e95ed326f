#include "ui/controls/base/Button.h"

#include "ui/controls/base/IKnopffenster.h"

namespace varnek::ui {

Button::~Button() {
  // The flyout names its element only while it is open: it may not name a dead button.
  if (const auto flyout = Flyout(); flyout && flyout->Ziel() == this) {
    try {
      flyout->Verberge();
    } catch (...) {
      // A closed-notice handler that throws while the button dies is dropped.
    }
  }
}

void Button::StandardRueckruf(VarnekObject& o, const bool&, const bool&) {
  static_cast<Button&>(o).StandardGewechselt();
}

void Button::StandardGewechselt() {
  if (!IsDefault()) SetValue(IsDefaultedPropertyKey, false);
  if (auto* fenster = IKnopffenster::Von(this)) fenster->AktualisiereStandard();
}

void Button::OnClick() {
  ButtonBase::OnClick();
  if (const auto flyout = Flyout()) flyout->ZeigeBei(*this);
  if (IsCancel())
    if (auto* fenster = IKnopffenster::Von(this); fenster && fenster->DialogOhneErgebnis()) fenster->BrichDialogAb();
}

}  // namespace varnek::ui
