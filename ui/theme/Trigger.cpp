/*
 * Seals a trigger's four lists and tests its conditions against one element, stopping at the first
 * that does not hold.
 */
#include "ui/theme/Trigger.h"

namespace varnek::ui {

void Trigger::Versiegle() noexcept {
  bedingungen_.Versiegle();
  setters_.Versiegle();
  eintritt_.Versiegle();
  austritt_.Versiegle();
}

bool Trigger::IstAktiv(const VarnekObject& element) const {
  if (bedingungen_.IstLeer()) return false;
  for (const auto& bedingung : bedingungen_)
    if (!bedingung->Gilt(element)) return false;
  return true;
}

}  // namespace varnek::ui
