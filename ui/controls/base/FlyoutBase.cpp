/*
 * Tracks the element a flyout is shown at and calls the hooks of derived types around each change.
 * Moving to another element hides first, so Geschlossen is raised on a move as well.
 */
#include "ui/controls/base/FlyoutBase.h"

#include "basis/Fehler.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

std::shared_ptr<FlyoutBase> FlyoutBase::GetContextFlyout(const VarnekObject* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(ContextFlyoutProperty);
}

void FlyoutBase::SetContextFlyout(VarnekObject* element, std::shared_ptr<FlyoutBase> flyout) {
  if (!element) throw basis::ArgumentNullFehler("element");
  element->SetValue(ContextFlyoutProperty, std::move(flyout));
}

void FlyoutBase::ZeigeBei(FrameworkElement& ziel) {
  if (ziel_ == &ziel) return;
  if (ziel_) Verberge();
  ziel_ = &ziel;
  OnZeigen(ziel);
}

void FlyoutBase::Verberge() {
  if (!ziel_) return;
  // Cleared before the hook and the event, so both already see IsOpen() as false.
  ziel_ = nullptr;
  OnVerbergen();
  geschlossen_.Ausloesen();
}

}  // namespace varnek::ui
