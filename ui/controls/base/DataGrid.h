#pragma once
// The data grid as a target of theme styles only: this system shows no grid, but a theme
// styles one for applications that bring their own.
#include "ui/controls/base/Control.h"

namespace varnek::ui {

class DataGrid : public Control {
public:
  VARNEK_TYP(DataGrid, Control)
};

}  // namespace varnek::ui
