#pragma once
// One thumb of a range slider for assistive clients: a slider of its own over the values that
// thumb may take.
#include <utility>

#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class BereichsGriff;

class BereichsGriffAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider {
public:
  explicit BereichsGriffAutomationPeer(BereichsGriff* owner);

  AutomationRolle GetRolle() override { return AutomationRolle::Schieberegler; }
  // The declared name, else the slider's name and "Untergrenze" or "Obergrenze".
  std::u16string GetName() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  double Value() const override;
  // The range this thumb may take beside the other one.
  double Minimum() const override;
  double Maximum() const override;
  double SmallChange() const override;
  double LargeChange() const override;
  bool IsReadOnly() const override;
  // Only finite values inside the thumb's range, after the slider's enabled check.
  void SetValue(double value) override;

private:
  // The thumb's range; (0, 0) without a slider.
  std::pair<double, double> Spanne() const;

  BereichsGriff& griff_;
};

}  // namespace varnek::ui
