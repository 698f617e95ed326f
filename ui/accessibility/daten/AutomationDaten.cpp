/*
 * Guards the live setting before Setze stores it: the number is compared unsigned, so 3 or 255
 * raises and the old value stays.
 */
#include "ui/accessibility/daten/AutomationDaten.h"

#include <string>

#include "basis/Fehler.h"

namespace varnek::ui {

void AutomationDaten::PruefeLiveSetting(AutomationLiveSetting value) {
  const auto zahl = static_cast<unsigned>(value);
  if (zahl > static_cast<unsigned>(AutomationLiveSetting::Assertive))
    throw basis::BereichFehler("Die Ansage-Einstellung muss 0, 1 oder 2 sein.", "value", std::to_string(zahl));
}

}  // namespace varnek::ui
