/*
 * Presents one thumb of a range slider to assistive clients as a range of its own. It stores no
 * values: a query goes through the thumb to its slider, which knows both values and the span left
 * beside the other thumb, and a set goes the same way after its checks. A thumb can be without a
 * slider; the numeric queries then answer 0, the range is read-only and a set throws.
 */
#include "ui/controls/more/BereichsGriffAutomationPeer.h"

#include "basis/Fehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/more/RangeBaseAutomationPeer.h"
#include "ui/controls/more/RangeSlider.h"

namespace varnek::ui {

BereichsGriffAutomationPeer::BereichsGriffAutomationPeer(BereichsGriff* owner)
    : UIElementAutomationPeer(owner), griff_(*owner) {}

std::u16string BereichsGriffAutomationPeer::GetName() {
  std::u16string name = UIElementAutomationPeer::GetName();
  if (!name.empty()) return name;
  const std::u16string_view grenze =
      Standardtexte::Text(griff_.IstUnterer() ? Standardtext::Untergrenze : Standardtext::Obergrenze);
  // The slider's name comes from its own peer: "Preis" gives "Preis, Untergrenze". If that is
  // empty too, the bound's text stands alone.
  if (griff_.Regler()) name = UIElementAutomationPeer::CreatePeerForElement(griff_.Regler())->GetName();
  return name.empty() ? std::u16string(grenze) : name + u", " + std::u16string(grenze);
}

IAutomationProvider* BereichsGriffAutomationPeer::GetPattern(PatternInterface muster) {
  // The cast picks the interface base of this same object; no separate provider is made.
  if (muster == PatternInterface::RangeValue) return static_cast<IRangeValueProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

double BereichsGriffAutomationPeer::Value() const {
  const RangeSlider* r = griff_.Regler();
  if (!r) return 0;
  return griff_.IstUnterer() ? r->LowerValue() : r->UpperValue();
}

std::pair<double, double> BereichsGriffAutomationPeer::Spanne() const {
  double minimum = 0, maximum = 0;
  if (const RangeSlider* r = griff_.Regler()) r->Griffbereich(griff_.IstUnterer(), minimum, maximum);
  return {minimum, maximum};
}

double BereichsGriffAutomationPeer::Minimum() const { return Spanne().first; }
double BereichsGriffAutomationPeer::Maximum() const { return Spanne().second; }

double BereichsGriffAutomationPeer::SmallChange() const { return griff_.Regler() ? griff_.Regler()->SmallChange() : 0; }

double BereichsGriffAutomationPeer::LargeChange() const { return griff_.Regler() ? griff_.Regler()->LargeChange() : 0; }

bool BereichsGriffAutomationPeer::IsReadOnly() const { return !griff_.Regler() || !griff_.Regler()->IsEnabled(); }

void BereichsGriffAutomationPeer::SetValue(double value) {
  RangeSlider* r = griff_.Regler();
  // The order decides the error: a disabled slider is reported even when the value is bad too.
  // Without a slider the thumb itself is tested here.
  ElementNotEnabledException::WennInaktiv(r ? static_cast<UIElement*>(r) : &griff_, Aktionsname::WertSetzen);
  if (!r) throw basis::OperationFehler("Der Griff gehört zu keinem Bereichsregler.");
  // Read afresh for each call, since the span moves with the other thumb.
  const auto [minimum, maximum] = Spanne();
  RangeBaseAutomationPeer::PruefeWert(value, minimum, maximum);
  r->SetzeGriff(griff_.IstUnterer(), value);
}

}  // namespace varnek::ui
