/*
 * Checks how a range keeps Minimum, Maximum and Value in order, through two small subclasses of
 * RangeBase. The tests set properties and read back the effective values, which can differ from
 * the requested ones because of coercion. Further tests cover the change reports and the refusal
 * of unusable numbers.
 */
#include "ui/controls/more/RangeBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::ui {
namespace {

class Bereich : public RangeBase {
public:
  VARNEK_TYP(Bereich, RangeBase)
  Bereich() = default;
};

// A type with a default Maximum of its own, as the progress bar has.
class Fortschritt : public RangeBase {
public:
  VARNEK_TYP(Fortschritt, RangeBase)
  Fortschritt() : RangeBase(KlassenTyp()) {}
};

// The lambda runs once, when the constant is initialised, and registers 100 as the default for the
// type instead of storing it in each object.
const bool fortschrittStandard = [] {
  RangeBase::MaximumProperty->OverrideMetadata(&Fortschritt::KlassenTyp(), 100.0);
  return true;
}();

TEST(RangeBase, NewRangesReadTheirDefaults) {
  (void)fortschrittStandard;
  auto b = FrameworkElement::Neu<Bereich>();
  EXPECT_EQ(b->Minimum(), 0);
  EXPECT_EQ(b->Maximum(), 1);
  EXPECT_EQ(b->Value(), 0);
  EXPECT_EQ(b->SmallChange(), 0.1);
  EXPECT_EQ(b->LargeChange(), 1);
  auto f = FrameworkElement::Neu<Fortschritt>();
  EXPECT_EQ(f->Maximum(), 100);
  // The overridden default takes part in coercion: 150 is cut to 100, not to the 1 that a plain
  // Bereich would give.
  f->SetValue(150);
  EXPECT_EQ(f->Value(), 100);
}

// The steps build on each other, so their order matters. Minimum 10 lifts Maximum and Value to 10,
// and Minimum 0 brings back the stored 5. Maximum 8 then lets the requested 7 show for the first
// time.
TEST(RangeBase, CoercionStartsFromTheRequestedValues) {
  struct Schritt {
    const char* was;
    double wert;
    double minimum, maximum, value;
  };
  // Stored Maximum 5 and Value 7 before the steps.
  const Schritt schritte[] = {
      {"Minimum", 10, 10, 10, 10}, {"Minimum", 0, 0, 5, 5},     {"Maximum", 8, 0, 8, 7}, {"Maximum", -2, 0, 0, 0},
      {"Maximum", 0, 0, 0, 0},     {"Minimum", -10, -10, 0, 0}, {"Value", 3, -10, 0, 0}, {"Maximum", 20, -10, 20, 3},
  };
  auto b = FrameworkElement::Neu<Bereich>();
  b->SetMaximum(5);
  b->SetValue(7);
  EXPECT_EQ(b->Value(), 5);
  for (const Schritt& s : schritte) {
    SCOPED_TRACE(std::string(s.was) + " = " + std::to_string(s.wert));
    if (std::string(s.was) == "Minimum")
      b->SetMinimum(s.wert);
    else if (std::string(s.was) == "Maximum")
      b->SetMaximum(s.wert);
    else
      b->SetValue(s.wert);
    EXPECT_EQ(b->Minimum(), s.minimum);
    EXPECT_EQ(b->Maximum(), s.maximum);
    EXPECT_EQ(b->Value(), s.value);
  }
}

TEST(RangeBase, ValueChangesAreReportedOnceWithOldAndNew) {
  auto b = FrameworkElement::Neu<Bereich>();
  b->SetMaximum(100);
  std::vector<std::pair<double, double>> meldungen;
  auto abo = b->WertGeaendert().Abonniere([&](RangeBase&, const WertGeaendertArgs& a) {
    meldungen.push_back({a.OldValue, a.NewValue});
  });
  b->SetValue(40);
  b->SetValue(40);    // unchanged: no report
  b->SetMaximum(30);  // pushes the value down
  // One call moves two properties, yet Value goes from 30 to 35 in a single report.
  b->SetMinimum(35);  // pushes maximum and value up
  const std::vector<std::pair<double, double>> erwartet = {{0, 40}, {40, 30}, {30, 35}};
  EXPECT_EQ(meldungen, erwartet);
}

TEST(RangeBase, RefusesValuesThatAreNotFiniteAndNegativeSteps) {
  auto b = FrameworkElement::Neu<Bereich>();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double schlecht : {nan, double{INFINITY}, double{-INFINITY}}) {
    EXPECT_THROW(b->SetMinimum(schlecht), basis::ArgumentFehler);
    EXPECT_THROW(b->SetMaximum(schlecht), basis::ArgumentFehler);
    EXPECT_THROW(b->SetValue(schlecht), basis::ArgumentFehler);
    EXPECT_THROW(b->SetSmallChange(schlecht), basis::ArgumentFehler);
    EXPECT_THROW(b->SetLargeChange(schlecht), basis::ArgumentFehler);
  }
  EXPECT_THROW(b->SetSmallChange(-1), basis::ArgumentFehler);
  EXPECT_THROW(b->SetLargeChange(-0.5), basis::ArgumentFehler);
  // Zero is the lowest step that is accepted.
  b->SetSmallChange(0);
  EXPECT_EQ(b->SmallChange(), 0);
  // The refused calls above left no trace: both properties still read their defaults.
  EXPECT_EQ(b->Maximum(), 1);
  EXPECT_EQ(b->Value(), 0);
}

}  // namespace
}  // namespace varnek::ui
