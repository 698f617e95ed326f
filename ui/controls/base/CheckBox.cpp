/*
 * The role is written once, at construction, into the automation data.
 */
#include "ui/controls/base/CheckBox.h"

namespace varnek::ui {

CheckBox::CheckBox() { Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Kontrollkaestchen); }

}  // namespace varnek::ui
