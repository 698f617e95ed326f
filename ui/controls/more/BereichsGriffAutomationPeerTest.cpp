// The two thumbs of a range slider as a client sees them: their names, the range each may
// take beside the other, the refusals, and a value set against a thumb drag.
#include "ui/controls/more/BereichsGriffAutomationPeer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/more/RangeSlider.h"
#include "ui/controls/more/testhilfe/Zweiwege.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

const double nan = std::numeric_limits<double>::quiet_NaN();
const std::shared_ptr<const Brush> blau = std::make_shared<SolidColorBrush>(Color{255, 30, 90, 200});

// A track 112 long with thumbs of 12: one unit of value per unit of length; 20 to 60 of 0 to 100.
struct Bereichsweg : test::Weg {
  std::shared_ptr<RangeSlider> Regler;
  // The base Weg is built before the member Regler, so r is still filled when the base reads it
  // and is moved from only afterwards.
  explicit Bereichsweg(std::shared_ptr<RangeSlider> r = Neu()) : Weg(r, {112, 40}), Regler(std::move(r)) {}
  static std::shared_ptr<RangeSlider> Neu() {
    auto r = FrameworkElement::Neu<RangeSlider>();
    auto d = ResourceDictionary::Neu();
    // 12 of the 112 go to the thumb, which leaves 100 for the values 0 to 100. A thumb's middle
    // therefore lies at its value plus 6.
    d->Setze(&ThemeMasse::BereichsreglerGriffGroesse, 12.0);
    d->Setze(&ThemeMasse::BereichsreglerDicke, 4.0);
    r->SetResources(d);
    // Rounding could shift the thumbs off this scale.
    r->SetUseLayoutRounding(false);
    r->SetVerticalAlignment(VerticalAlignment::Top);
    r->SetValue(Control::ForegroundProperty, blau);
    r->SetLowerValue(20);
    r->SetUpperValue(60);
    return r;
  }
  // Needs the track part to exist, which the first test asserts before it asks for a thumb.
  BereichsGriff* Griff(bool unten) const { return unten ? Regler->Bahnteil()->Unten() : Regler->Bahnteil()->Oben(); }
  AutomationPeer* Peer(bool unten) const { return UIElementAutomationPeer::CreatePeerForElement(Griff(unten)); }
  // Goes through GetPattern as a client would; the result is null if the peer offers no range
  // pattern.
  IRangeValueProvider* Bereich(bool unten) const {
    return dynamic_cast<IRangeValueProvider*>(Peer(unten)->GetPattern(PatternInterface::RangeValue));
  }
};

TEST(BereichsGriffAutomationPeer, RoleAndNames) {
  Bereichsweg p;
  ASSERT_NE(p.Regler->Bahnteil(), nullptr);
  ASSERT_NE(dynamic_cast<BereichsGriffAutomationPeer*>(p.Peer(true)), nullptr);
  EXPECT_EQ(p.Peer(true)->GetRolle(), AutomationRolle::Schieberegler);
  // The slider has no name yet, so the bound's text stands alone.
  EXPECT_EQ(p.Peer(true)->GetName(), u"Untergrenze");
  EXPECT_EQ(p.Peer(false)->GetName(), u"Obergrenze");
  p.Regler->Automation().Setze(AutomationFeld::Name, u"Preis");
  EXPECT_EQ(p.Peer(true)->GetName(), u"Preis, Untergrenze");
  EXPECT_EQ(p.Peer(false)->GetName(), u"Preis, Obergrenze");
  // Set on the upper thumb itself, so it replaces the joined name and no bound is appended.
  p.Griff(false)->Automation().Setze(AutomationFeld::Name, u"Höchstpreis");
  EXPECT_EQ(p.Peer(false)->GetName(), u"Höchstpreis");
}

TEST(BereichsGriffAutomationPeer, EachThumbHasTheRangeBesideTheOther) {
  Bereichsweg p;
  // The gap of 5 narrows each range on the side of the other thumb: 60 - 5 = 55 for the lower one,
  // 20 + 5 = 25 for the upper one.
  p.Regler->SetMinSeparation(5);
  p.Regler->SetSmallChange(2);
  p.Regler->SetLargeChange(25);
  IRangeValueProvider* unten = p.Bereich(true);
  IRangeValueProvider* oben = p.Bereich(false);
  ASSERT_TRUE(unten && oben);
  EXPECT_EQ(unten->Value(), 20);
  EXPECT_EQ(unten->Minimum(), 0);
  EXPECT_EQ(unten->Maximum(), 55);
  EXPECT_EQ(oben->Value(), 60);
  EXPECT_EQ(oben->Minimum(), 25);
  EXPECT_EQ(oben->Maximum(), 100);
  EXPECT_EQ(unten->SmallChange(), 2);
  EXPECT_EQ(oben->LargeChange(), 25);
  EXPECT_FALSE(unten->IsReadOnly());
  // The state is read from the slider at each call, so a provider fetched earlier shows the
  // change.
  p.Regler->SetIsEnabled(false);
  EXPECT_TRUE(oben->IsReadOnly());
}

TEST(BereichsGriffAutomationPeer, SetValueInsideTheThumbsRange) {
  struct Fall {
    bool unten;
    double wert;
    const char* fehler;  // nullptr: set
  };
  // No gap is set here, so each range ends exactly at the other thumb: at 60 for the lower, at 20
  // for the upper.
  const char* untenFehler = "Erlaubt ist 0 bis 60. (Parameter „value“)";
  const char* obenFehler = "Erlaubt ist 20 bis 100. (Parameter „value“)";
  // Both ends of each range are accepted; NaN, huge values and values just past an end are
  // refused. -0.0 compares equal to 0 and so passes as the lower end.
  const Fall faelle[] = {
      {true, nan, untenFehler}, {true, 1e308, untenFehler},  {true, 60.5, untenFehler}, {true, -0.0, nullptr},
      {true, 60, nullptr},      {false, nan, obenFehler},    {false, 19.9, obenFehler}, {false, 20, nullptr},
      {false, 100, nullptr},    {false, -1e308, obenFehler},
  };
  for (const Fall& f : faelle) {
    // A fresh slider for each case, since an accepted value changes the other thumb's range: with
    // the lower thumb at 60, the upper one could not go below 60.
    Bereichsweg p;
    // ErwarteFehler answers "kein Fehler" when nothing is thrown, which is the text expected for
    // accepted values.
    const std::string text = ErwarteFehler<basis::BereichFehler>([&] { p.Bereich(f.unten)->SetValue(f.wert); });
    EXPECT_EQ(text, f.fehler ? f.fehler : "kein Fehler") << f.unten << " " << f.wert;
    // A refused value has to leave the old one, 20 or 60, in place.
    EXPECT_EQ(f.unten ? p.Regler->LowerValue() : p.Regler->UpperValue(), f.fehler ? (f.unten ? 20 : 60) : f.wert)
        << f.unten << " " << f.wert;
  }
  // The slider's enabled state counts, checked before the value.
  Bereichsweg aus;
  aus.Regler->SetIsEnabled(false);
  // NaN would be refused as well, so the type and text of the error show which check comes first.
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { aus.Bereich(true)->SetValue(nan); }),
            "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.");
}

TEST(BereichsGriffAutomationPeer, SetValueLeavesTheSliderAsAThumbDragDoes) {
  Bereichsweg geste, peer;
  // The upper thumb's middle is at 66; dragged 17 to the left.
  geste.Zeiger(EingabeArt::ZeigerGedrueckt, {66, 6});
  ASSERT_TRUE(geste.Regler->Bahnteil()->Oben()->IsDragging());
  // The pointer ends at 66 - 17 = 49, and at one unit of value per unit of length the upper value
  // becomes 60 - 17 = 43.
  geste.Zeiger(EingabeArt::ZeigerBewegt, {49, 6});
  geste.Zeiger(EingabeArt::ZeigerLosgelassen, {49, 6});
  // The same end value, set through the provider on a second slider built alike.
  peer.Bereich(false)->SetValue(43);
  EXPECT_EQ(geste.Regler->UpperValue(), 43);
  EXPECT_EQ(peer.Regler->UpperValue(), 43);
  EXPECT_EQ(peer.Regler->LowerValue(), 20);
  EXPECT_TRUE(test::GleicheWege(geste, peer, "bereichsregler_ziehen"));
}

}  // namespace
}  // namespace varnek::ui
