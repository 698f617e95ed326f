/*
 * Registers five numeric properties whose metadata carry the rules: a check for unfit numbers, a
 * coercion for Maximum and Value, and callbacks that pass a change on. A new Minimum coerces
 * Maximum and then Value, and a new Maximum coerces Value. A change of Value ends in the virtual
 * OnWertGeaendert, which raises the event. Minimum itself is not coerced, so it wins when the
 * limits conflict.
 */
#pragma once
// The base of the controls that show a number inside a range. Minimum <= Value <= Maximum holds
// at all times; the coercion starts from the values asked for, so a limit that falls again
// gives back what was pushed aside.
#include <cmath>
#include <memory>

#include "basis/Ereignis.h"
#include "ui/controls/base/Control.h"

namespace varnek::ui {

// Both numbers are effective values: asking for 150 in a range of 0 to 100 while at 50 reports 50
// and 100.
struct WertGeaendertArgs {
  double OldValue;
  double NewValue;
};

class RangeBase : public Control {
public:
  VARNEK_TYP(RangeBase, Control)

  static bool IstEndlich(const double& v) { return std::isfinite(v); }
  // Zero passes, while a negative, infinite or NaN step does not.
  static bool IstSchritt(const double& v) { return std::isfinite(v) && v >= 0; }

private:
  static void MinimumGeaendert(VarnekObject& o, const double&, const double&) {
    static_cast<RangeBase&>(o).GrenzenGeaendert();
  }
  static void MaximumGeaendert(VarnekObject& o, const double&, const double&);
  // The call is virtual, but while the RangeBase constructor runs it stays at this class's own
  // version, because the derived part does not exist yet.
  static void WertRueckruf(VarnekObject& o, const double& alt, const double& neu) {
    static_cast<RangeBase&>(o).OnWertGeaendert(alt, neu);
  }
  static double BegrenzeMaximum(VarnekObject& o, const double& v);
  static double BegrenzeWert(VarnekObject& o, const double& v);

public:
  static inline VarnekProperty<double>* const MinimumProperty = VarnekProperty<double>::Register<RangeBase>(
      "Minimum", PropertyMetadata<double>(0.0).MitPruefe(&IstEndlich).MitGeaendert(&MinimumGeaendert));
  // A derived type can override the default of 1, as the progress bar does with 100; the
  // constructor reads the default for the type it is given.
  static inline VarnekProperty<double>* const MaximumProperty =
      VarnekProperty<double>::Register<RangeBase>("Maximum", PropertyMetadata<double>(1.0)
                                                                 .MitPruefe(&IstEndlich)
                                                                 .MitBegrenze(&BegrenzeMaximum)
                                                                 .MitGeaendert(&MaximumGeaendert));
  // With 50 asked for and Maximum at 30 the effective Value is 30; raising Maximum to 100 brings
  // back 50.
  static inline VarnekProperty<double>* const ValueProperty = VarnekProperty<double>::Register<RangeBase>(
      "Value",
      PropertyMetadata<double>(0.0).MitPruefe(&IstEndlich).MitBegrenze(&BegrenzeWert).MitGeaendert(&WertRueckruf));
  static inline VarnekProperty<double>* const SmallChangeProperty =
      VarnekProperty<double>::Register<RangeBase>("SmallChange", PropertyMetadata<double>(0.1).MitPruefe(&IstSchritt));
  static inline VarnekProperty<double>* const LargeChangeProperty =
      VarnekProperty<double>::Register<RangeBase>("LargeChange", PropertyMetadata<double>(1.0).MitPruefe(&IstSchritt));

  using VarnekObject::SetValue;
  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double v) { SetValue(MinimumProperty, v); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double v) { SetValue(MaximumProperty, v); }
  double Value() const { return GetValue(ValueProperty); }
  // Sets Value, while the overloads brought in by the using declaration take a property. Without
  // that declaration this name would hide them.
  void SetValue(double v) { VarnekObject::SetValue(ValueProperty, v); }
  double SmallChange() const { return GetValue(SmallChangeProperty); }
  void SetSmallChange(double v) { VarnekObject::SetValue(SmallChangeProperty, v); }
  double LargeChange() const { return GetValue(LargeChangeProperty); }
  void SetLargeChange(double v) { VarnekObject::SetValue(LargeChangeProperty, v); }

  void GrenzenGeaendert();

  basis::Ereignis<RangeBase&, const WertGeaendertArgs&>& WertGeaendert() noexcept { return wertGeaendert_; }

protected:
  // The type whose default Maximum applies: a base constructor does not yet see the derived type.
  explicit RangeBase(const Typ& typ = KlassenTyp());
  // After every change of the effective Value.
  virtual void OnWertGeaendert(double alt, double neu);
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  basis::Ereignis<RangeBase&, const WertGeaendertArgs&> wertGeaendert_;
};

}  // namespace varnek::ui
