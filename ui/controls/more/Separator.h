#pragma once
// A one-pixel line between groups of items: menus, toolbars and lists create it.
#include <memory>

#include "ui/controls/base/Control.h"

namespace varnek::ui {

class Separator : public Control {
public:
  VARNEK_TYP(Separator, Control)

  Separator();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
};

}  // namespace varnek::ui
