/*
 * Keeps Value and Maximum inside their limits by coercing them again whenever a limit moves, and
 * tells subscribers of each change of the effective Value.
 */
#include "ui/controls/more/RangeBase.h"

#include <algorithm>

#include "ui/controls/more/RangeBaseAutomationPeer.h"

namespace varnek::ui {

std::unique_ptr<AutomationPeer> RangeBase::OnCreateAutomationPeer() {
  return std::make_unique<RangeBaseAutomationPeer>(this);
}

RangeBase::RangeBase(const Typ& typ) {
  // Stored at the theme level so that both take part in the coercion from the start.
  VarnekObject::SetValue(MaximumProperty, MaximumProperty->GetDefaultValue(&typ), Vorrang::Theme);
  VarnekObject::SetValue(ValueProperty, 0.0, Vorrang::Theme);
}

void RangeBase::MaximumGeaendert(VarnekObject& o, const double&, const double&) { o.CoerceValue(ValueProperty); }

double RangeBase::BegrenzeMaximum(VarnekObject& o, const double& v) { return std::max(v, o.GetValue(MinimumProperty)); }

double RangeBase::BegrenzeWert(VarnekObject& o, const double& v) {
  const double min = o.GetValue(MinimumProperty);
  const double max = o.GetValue(MaximumProperty);
  // std::clamp needs a low bound that is not above the high one, so a Maximum of 10 under a
  // Minimum of 20 counts as 20.
  return std::clamp(v, min, std::max(min, max));
}

void RangeBase::GrenzenGeaendert() {
  // Maximum goes first because Value is clamped against it.
  CoerceValue(MaximumProperty);
  CoerceValue(ValueProperty);
}

void RangeBase::OnWertGeaendert(double alt, double neu) {
  if (wertGeaendert_.Anzahl() > 0) wertGeaendert_.Ausloesen(*this, WertGeaendertArgs{alt, neu});
}

}  // namespace varnek::ui
