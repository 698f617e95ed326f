/*
 * Renders the three shortcut folders as one line of text through basis::Textform, in the order the
 * fields are declared.
 */
#include "installer/system/WindowsOrte.h"

#include "basis/Textform.h"

namespace varnek::fristwerk::installer {

std::string WindowsOrte::Text() const {
  return basis::Textform("WindowsOrte")
      .Feld("Autostart", Autostart)
      .Feld("Desktop", Desktop)
      .Feld("Startmenue", Startmenue)
      .Ende();
}

}  // namespace varnek::fristwerk::installer
