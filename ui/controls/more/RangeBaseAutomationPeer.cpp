/*
 * Lets assistive clients read a range control's numbers and set its Value. GetPattern hands out
 * the peer itself as the provider, and each read goes straight to the control, so a client sees
 * its current state. A write passes an enabled check and then a range check before it reaches the
 * control. The progress bar's peer refuses every write and withholds the provider while the bar is
 * indeterminate.
 */
#include "ui/controls/more/RangeBaseAutomationPeer.h"

#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "basis/Zahlen.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/more/ProgressBar.h"
#include "ui/controls/more/RangeBase.h"

namespace varnek::ui {

// The owner must not be null, as it is dereferenced here; the peer keeps a reference and does not
// own the control.
RangeBaseAutomationPeer::RangeBaseAutomationPeer(RangeBase* owner) : UIElementAutomationPeer(owner), bereich_(*owner) {}

IAutomationProvider* RangeBaseAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::RangeValue) return static_cast<IRangeValueProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

double RangeBaseAutomationPeer::Value() const { return bereich_.Value(); }
double RangeBaseAutomationPeer::Minimum() const { return bereich_.Minimum(); }
double RangeBaseAutomationPeer::Maximum() const { return bereich_.Maximum(); }
double RangeBaseAutomationPeer::SmallChange() const { return bereich_.SmallChange(); }
double RangeBaseAutomationPeer::LargeChange() const { return bereich_.LargeChange(); }
bool RangeBaseAutomationPeer::IsReadOnly() const { return !bereich_.IsEnabled(); }

void RangeBaseAutomationPeer::SetValue(double value) {
  ElementNotEnabledException::WennInaktiv(&bereich_, Aktionsname::WertSetzen);
  // The control itself would quietly clamp 150 to a Maximum of 100; the check makes the client get
  // an error instead.
  PruefeWert(value, bereich_.Minimum(), bereich_.Maximum());
  bereich_.SetValue(value);
}

void RangeBaseAutomationPeer::PruefeWert(double wert, double minimum, double maximum) {
  // Written so that NaN fails too.
  if (std::isfinite(wert) && wert >= minimum && wert <= maximum) return;
  throw basis::BereichFehler("Erlaubt ist " + basis::ZahlText(minimum) + " bis " + basis::ZahlText(maximum) + ".",
                             "value", basis::ZahlText(wert));
}

ProgressBarAutomationPeer::ProgressBarAutomationPeer(ProgressBar* owner) : RangeBaseAutomationPeer(owner) {}

IAutomationProvider* ProgressBarAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::RangeValue && static_cast<ProgressBar&>(Bereich()).IsIndeterminate()) return nullptr;
  return RangeBaseAutomationPeer::GetPattern(muster);
}

// Skips the base's checks, so a disabled bar or a NaN gets this same error.
void ProgressBarAutomationPeer::SetValue(double) {
  throw basis::OperationFehler("Ein Fortschrittsbalken lässt sich nicht setzen.");
}

}  // namespace varnek::ui
