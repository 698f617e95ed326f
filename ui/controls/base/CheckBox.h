#pragma once
// The toggle button in the check-box role.
#include "ui/controls/base/ToggleButton.h"

namespace varnek::ui {

class CheckBox : public ToggleButton {
public:
  VARNEK_TYP(CheckBox, ToggleButton)
  CheckBox();
};

}  // namespace varnek::ui
