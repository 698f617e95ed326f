// The range value of scroll bars, sliders and progress bars as a client sees it: bounds, the
// refusals byte for byte, and a value set through the peer against a thumb drag.
#include "ui/controls/more/RangeBaseAutomationPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "basis/Fehler.h"
#include "basis/Zahlen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/more/ProgressBar.h"
#include "ui/controls/more/ScrollBar.h"
#include "ui/controls/more/Slider.h"
#include "ui/controls/more/testhilfe/Zweiwege.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
const std::shared_ptr<const Brush> blau = std::make_shared<SolidColorBrush>(Color{255, 0, 90, 200});
const std::shared_ptr<const Brush> grau = std::make_shared<SolidColorBrush>(Color{255, 200, 200, 200});

// Yields null when the peer offers no range value, since dynamic_cast passes a null pointer
// through. Asking for the peer each time also lets a test see whether the same provider comes
// back.
IRangeValueProvider* Bereich(UIElement& e) {
  return dynamic_cast<IRangeValueProvider*>(
      UIElementAutomationPeer::CreatePeerForElement(&e)->GetPattern(PatternInterface::RangeValue));
}

TEST(RangeBaseAutomationPeer, ReadsTheControlAndServesOnlyRangeValue) {
  auto leiste = FrameworkElement::Neu<ScrollBar>();
  // Maximum is raised before Value is set, so that 30 is not cut off by a smaller limit on the
  // way. The five numbers all differ, so a getter that read the wrong property would show.
  leiste->SetMaximum(80);
  leiste->SetValue(30);
  leiste->SetSmallChange(2);
  leiste->SetLargeChange(20);
  AutomationPeer* peer = UIElementAutomationPeer::CreatePeerForElement(leiste.get());
  ASSERT_NE(dynamic_cast<RangeBaseAutomationPeer*>(peer), nullptr);
  IRangeValueProvider* b = Bereich(*leiste);
  ASSERT_NE(b, nullptr);
  // Two requests for one element lead to the same peer and so to the same provider.
  EXPECT_EQ(b, Bereich(*leiste));
  EXPECT_EQ(b->Value(), 30);
  EXPECT_EQ(b->Minimum(), 0);
  EXPECT_EQ(b->Maximum(), 80);
  EXPECT_EQ(b->SmallChange(), 2);
  EXPECT_EQ(b->LargeChange(), 20);
  EXPECT_FALSE(b->IsReadOnly());
  EXPECT_EQ(peer->GetPattern(PatternInterface::Invoke), nullptr);
  EXPECT_EQ(peer->GetPattern(PatternInterface::Value), nullptr);
  // The provider fetched earlier must notice this, which shows that it asks the control on each
  // read and keeps no copy.
  leiste->SetIsEnabled(false);
  EXPECT_TRUE(b->IsReadOnly());
  // A slider is a range control too.
  auto regler = FrameworkElement::Neu<Slider>();
  EXPECT_NE(dynamic_cast<RangeBaseAutomationPeer*>(UIElementAutomationPeer::CreatePeerForElement(regler.get())),
            nullptr);
}

TEST(RangeBaseAutomationPeer, SetValueTakesExactlyTheFiniteValuesInRange) {
  struct Fall {
    double wert;
    const char* fehler;  // nullptr: accepted
  };
  const std::string bereich = "Erlaubt ist 0 bis 100. (Parameter „value“)";
  // NaN and the infinities fail the finite check, while 1e308 is finite and fails only against the
  // upper limit. Both limits belong to the range, and 100.000001 lies just outside. Negative zero
  // compares equal to 0, so it passes the lower limit.
  const Fall faelle[] = {
      {nan, bereich.c_str()},
      {inf, bereich.c_str()},
      {-inf, bereich.c_str()},
      {1e308, bereich.c_str()},
      {-1e308, bereich.c_str()},
      {100.000001, bereich.c_str()},
      {-0.0, nullptr},
      {0, nullptr},
      {100, nullptr},
      {37.5, nullptr},
  };
  for (const Fall& f : faelle) {
    // A fresh control for each case, so that a value accepted in one cannot carry over into the
    // next.
    auto leiste = FrameworkElement::Neu<ScrollBar>();
    leiste->SetMaximum(100);
    // Starting at 50, which none of the cases uses, lets a refused value prove that the control
    // was left alone.
    leiste->SetValue(50);
    IRangeValueProvider* b = Bereich(*leiste);
    // Gives the error's text, or "kein Fehler" when nothing was thrown, so one call serves both
    // kinds of case.
    const std::string text = ErwarteFehler<basis::BereichFehler>([&] { b->SetValue(f.wert); });
    if (f.fehler) {
      EXPECT_EQ(text, f.fehler) << f.wert;
      EXPECT_EQ(leiste->Value(), 50) << f.wert;
    } else {
      EXPECT_EQ(text, "kein Fehler") << f.wert;
      EXPECT_EQ(leiste->Value(), f.wert) << f.wert;
    }
  }
  // The error names the parameter and carries the value; the bounds in the shortest text form.
  auto regler = FrameworkElement::Neu<Slider>();
  // These limits show a plain fraction and an exponent in the error text.
  regler->SetMinimum(0.5);
  regler->SetMaximum(1e21);
  try {
    Bereich(*regler)->SetValue(nan);
    // Without this line a missing error would pass unnoticed, because the expectations stand only
    // in the catch block.
    ADD_FAILURE() << "kein Fehler";
  } catch (const basis::BereichFehler& e) {
    EXPECT_EQ(e.Nachricht(), "Erlaubt ist 0.5 bis 1e+21.");
    EXPECT_EQ(e.Parameter(), "value");
    EXPECT_EQ(e.TatsaechlicherWert(), "NaN");
  }
}

TEST(RangeBaseAutomationPeer, DisabledRefusesBeforeTheValueIsLookedAt) {
  auto leiste = FrameworkElement::Neu<ScrollBar>();
  leiste->SetMaximum(100);
  leiste->SetIsEnabled(false);
  // 10 would be accepted on an enabled control and NaN would be a range error. The same refusal
  // for both shows that the enabled check comes first.
  for (double v : {nan, 10.0})
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { Bereich(*leiste)->SetValue(v); }),
              "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.")
        << v;
  EXPECT_EQ(leiste->Value(), 0);
}

TEST(ProgressBarAutomationPeer, NoValueWhileIndeterminateAndNeverSet) {
  auto balken = FrameworkElement::Neu<ProgressBar>();
  balken->SetMaximum(100);
  balken->SetValue(40);
  AutomationPeer* peer = UIElementAutomationPeer::CreatePeerForElement(balken.get());
  ASSERT_NE(dynamic_cast<ProgressBarAutomationPeer*>(peer), nullptr);
  // Fetched while the bar is determinate and kept, to be compared and used again after the mode
  // has changed twice.
  IRangeValueProvider* b = Bereich(*balken);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Value(), 40);
  EXPECT_TRUE(b->IsReadOnly());
  balken->SetIsIndeterminate(true);
  EXPECT_EQ(peer->GetPattern(PatternInterface::RangeValue), nullptr);
  balken->SetIsIndeterminate(false);
  // Leaving the indeterminate mode brings back the same provider, not a new one.
  EXPECT_EQ(Bereich(*balken), b);
  // The same refusal while enabled and disabled, for any value.
  for (bool aktiv : {true, false}) {
    // In the base peer a disabled control and a NaN each lead to an error of their own. One text
    // for all four combinations shows that neither check is reached.
    balken->SetIsEnabled(aktiv);
    for (double v : {50.0, nan})
      EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { b->SetValue(v); }),
                "Ein Fortschrittsbalken lässt sich nicht setzen.")
          << aktiv << " " << v;
  }
  EXPECT_EQ(balken->Value(), 40);
}

// A slider 212 wide with a thumb of 12: 20 units per step of 1, the thumb's middle at 6 + 20 v.
struct Reglerweg : test::Weg {
  std::shared_ptr<Slider> Regler;
  // The base is built before the member, so r is moved from only after Weg has received it. The
  // subscription captures this, so a probe must stay at the address where it was built.
  explicit Reglerweg(std::shared_ptr<Slider> r) : Weg(r, {212, 40}), Regler(std::move(r)) {
    Regler->WertGeaendert()
        .Abonniere([this](RangeBase&, const WertGeaendertArgs& a) {
          Ereignisse.push_back("WertGeaendert " + basis::ZahlText(a.OldValue) + " → " + basis::ZahlText(a.NewValue));
        })
        .Behalten();
  }
  static std::shared_ptr<Slider> Neu() {
    auto r = FrameworkElement::Neu<Slider>();
    // Rounding is off so that positions are not snapped and the drag arithmetic stays exact.
    r->SetUseLayoutRounding(false);
    r->SetValue(Control::ForegroundProperty, blau);
    r->SetValue(Control::BackgroundProperty, grau);
    // Picks the overload for Value. At 2 the thumb's middle lies at 6 + 20 * 2 = 46, where the
    // drag begins.
    r->SetValue(2);
    return r;
  }
};

TEST(RangeBaseAutomationPeer, SetValueLeavesTheSliderAsAThumbDragDoes) {
  // Two sliders with the same setup, one moved by the pointer and one through the peer, so that
  // any difference comes from the way the value was set.
  Reglerweg geste(Reglerweg::Neu()), peer(Reglerweg::Neu());
  // The drag from the thumb's middle by 50 units: 2.5 steps.
  geste.Zeiger(EingabeArt::ZeigerGedrueckt, {46, 20});
  // Makes sure that the press caught the thumb; otherwise the moves below would not test a drag.
  ASSERT_TRUE(geste.Regler->Bahnteil()->Thumb()->IsDragging());
  geste.Zeiger(EingabeArt::ZeigerBewegt, {96, 20});
  geste.Zeiger(EingabeArt::ZeigerLosgelassen, {96, 20});
  // The drag covers 96 - 46 = 50 units, or 2.5 steps, and 2 + 2.5 gives the 4.5 set here.
  Bereich(*peer.Regler)->SetValue(4.5);
  EXPECT_EQ(geste.Regler->Value(), 4.5);
  EXPECT_EQ(peer.Regler->Value(), 4.5);
  // Equal values alone are not enough: the two recorded runs are compared as well.
  EXPECT_TRUE(test::GleicheWege(geste, peer, "regler_ziehen"));
}

}  // namespace
}  // namespace varnek::ui
