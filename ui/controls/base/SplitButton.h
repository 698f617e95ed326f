#pragma once
// The split button: a content control whose template holds its parts (the main part and the
// part that opens); the control itself adds nothing.
#include "ui/controls/base/ContentControl.h"

namespace varnek::ui {

class SplitButton : public ContentControl {
public:
  VARNEK_TYP(SplitButton, ContentControl)
};

}  // namespace varnek::ui
