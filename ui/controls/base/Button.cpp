#include "ui/controls/base/Button.h"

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
  // The window's re-evaluation of its default button comes with the window.
}

void Button::OnClick() {
  ButtonBase::OnClick();
  if (const auto flyout = Flyout()) flyout->ZeigeBei(*this);
  // Closing a dialog as cancelled comes with the window.
}

}  // namespace varnek::ui
