#pragma once
// The range value of scroll bars, sliders and progress bars for assistive clients.
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class ProgressBar;
class RangeBase;

class RangeBaseAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider {
public:
  explicit RangeBaseAutomationPeer(RangeBase* owner);

  IAutomationProvider* GetPattern(PatternInterface muster) override;

  double Value() const override;
  double Minimum() const override;
  double Maximum() const override;
  double SmallChange() const override;
  double LargeChange() const override;
  // While the control is not enabled.
  bool IsReadOnly() const override;
  // Only finite values in [Minimum, Maximum], after the enabled check.
  void SetValue(double value) override;

  // Raises the range error on "value" unless `wert` is finite and inside [minimum, maximum].
  static void PruefeWert(double wert, double minimum, double maximum);

protected:
  RangeBase& Bereich() const noexcept { return bereich_; }

private:
  RangeBase& bereich_;
};

// A progress bar is read by clients, never set; while indeterminate it has no value at all.
class ProgressBarAutomationPeer : public RangeBaseAutomationPeer {
public:
  explicit ProgressBarAutomationPeer(ProgressBar* owner);

  IAutomationProvider* GetPattern(PatternInterface muster) override;
  bool IsReadOnly() const override { return true; }
  void SetValue(double value) override;
};

}  // namespace varnek::ui
