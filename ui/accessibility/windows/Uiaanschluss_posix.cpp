#include "ui/accessibility/windows/Uiaanschluss.h"

namespace varnek::ui {

// Only Windows windows answer UI Automation.
void InstalliereUiaBruecke() {}

}  // namespace varnek::ui
