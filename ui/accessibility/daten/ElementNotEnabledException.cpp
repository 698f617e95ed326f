/*
 * Turns a disabled element into an exception whose text starts with the given action name; a null
 * element raises a different error first.
 */
#include "ui/accessibility/daten/ElementNotEnabledException.h"

#include "ui/core/UIElement.h"

namespace varnek::ui {

void ElementNotEnabledException::WennInaktiv(const UIElement* element, std::string_view aktion) {
  if (!element) throw basis::ArgumentNullFehler("element");
  if (element->IsEnabled()) return;
  throw ElementNotEnabledException(std::string(aktion) + " ist nicht möglich: Das Element ist nicht aktiv.");
}

}  // namespace varnek::ui
