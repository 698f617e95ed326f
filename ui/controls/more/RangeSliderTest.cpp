// The range slider's coercion from the requested values, its track's structure and
// arrangement, and presses, drags and keys moving the nearer or the active thumb.
#include "ui/controls/more/RangeSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/Linkszeiger.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

TEST(RangeSlider, CoercionKeepsTheOrderAndGivesBack) {
  auto r = FrameworkElement::Neu<RangeSlider>();
  EXPECT_EQ(r->Minimum(), 0);
  EXPECT_EQ(r->Maximum(), 100);
  EXPECT_EQ(r->LowerValue(), 0);
  EXPECT_EQ(r->UpperValue(), 100);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;
  struct Fall {
    const char* name;
    double unten, oben, abstand;
    double erwartetUnten, erwartetOben;
  };
  const Fall faelle[] = {
      {"inside", 20, 70, 0, 20, 70},
      {"lower stops below upper", 90, 70, 0, 70, 70},
      {"with separation", 68, 70, 5, 65, 70},
      {"NaN lands on the bounds", nan, nan, 0, 0, 100},
      {"infinities land on the bounds", -inf, inf, 0, 0, 100},
      {"NaN separation is 0", 10, 20, nan, 10, 20},
      {"separation beyond the range", 10, 20, 500, 0, 100},
  };
  for (const Fall& f : faelle) {
    r->SetMinSeparation(0);
    r->SetLowerValue(0);
    r->SetUpperValue(100);
    r->SetMinSeparation(f.abstand);
    r->SetUpperValue(f.oben);
    r->SetLowerValue(f.unten);
    EXPECT_EQ(r->LowerValue(), f.erwartetUnten) << f.name;
    EXPECT_EQ(r->UpperValue(), f.erwartetOben) << f.name;
    EXPECT_LE(r->Minimum(), r->LowerValue());
    EXPECT_LE(r->LowerValue(), r->UpperValue() - std::min(r->MinSeparation(), 100.0) + 1e-12);
    EXPECT_LE(r->UpperValue(), r->Maximum());
  }
  // The limits move and come back: the requested values return.
  r->SetMinSeparation(0);
  r->SetLowerValue(20);
  r->SetUpperValue(70);
  r->SetMaximum(50);
  EXPECT_EQ(r->UpperValue(), 50);
  r->SetMinimum(60);
  EXPECT_EQ(r->Maximum(), 60);
  EXPECT_EQ(r->LowerValue(), 60);
  EXPECT_EQ(r->UpperValue(), 60);
  r->SetMinimum(0);
  r->SetMaximum(100);
  EXPECT_EQ(r->LowerValue(), 20);
  EXPECT_EQ(r->UpperValue(), 70);
  // A lowered upper value pushes nothing: it stops at the lower one.
  r->SetUpperValue(10);
  EXPECT_EQ(r->UpperValue(), 20);
  EXPECT_ANY_THROW(r->SetMinimum(nan));
  EXPECT_ANY_THROW(r->SetMaximum(inf));
  EXPECT_ANY_THROW(r->SetSmallChange(-1));
  EXPECT_ANY_THROW(r->SetTickPlacement(static_cast<TickPlacement>(7)));
}

std::shared_ptr<ResourceDictionary> Masse(double griff, double dicke) {
  auto d = ResourceDictionary::Neu();
  d->Setze(&ThemeMasse::BereichsreglerGriffGroesse, griff);
  d->Setze(&ThemeMasse::BereichsreglerDicke, dicke);
  return d;
}

struct Bereichsprobe {
  std::shared_ptr<RangeSlider> Regler = FrameworkElement::Neu<RangeSlider>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  Bereichsprobe() {
    // The window's theme may have measures of its own.
    Regler->SetResources(Masse(12, 4));
    Regler->SetUseLayoutRounding(false);
    Regler->SetVerticalAlignment(VerticalAlignment::Top);
    Wurzel = std::make_shared<Fensterwurzel>(Regler);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {112, 40}); }
  void Sende(EingabeArt art, Point wo) { test::SendeLinks(*Verwaltung, art, wo); }
  bool Taste(Key k) {
    KeyEventArgs a(UIElement::KeyDownEvent);
    a.SetKey(k);
    Regler->RaiseEvent(a);
    return a.Handled();
  }
  // Track 112 long, thumbs 12: one unit of value per unit of length.
  static Point Bei(double wert) { return {6 + wert, 6}; }
};

TEST(RangeSlider, TrackStructureAndArrangement) {
  Bereichsprobe p;
  Doppelbahn* b = p.Regler->Bahnteil();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->KinderZahl(), 4);
  EXPECT_EQ(b->GetVisualChild(0), b->Spur());
  EXPECT_EQ(b->GetVisualChild(1), b->Bereich());
  EXPECT_EQ(b->GetVisualChild(2), b->Unten());
  EXPECT_EQ(b->GetVisualChild(3), b->Oben());
  EXPECT_TRUE(b->Unten()->IstUnterer());
  EXPECT_FALSE(b->Oben()->IstUnterer());
  EXPECT_EQ(p.Regler->GetTemplateChild<BereichsGriff>(u"PART_LowerThumb", true).get(), b->Unten());
  EXPECT_EQ(b->Lage().Height, 12);
  p.Regler->SetLowerValue(25);
  p.Regler->SetUpperValue(75);
  p.Lege();
  EXPECT_EQ(b->Unten()->Lage().X, 25);
  EXPECT_EQ(b->Oben()->Lage().X, 75);
  EXPECT_EQ(b->Spur()->Lage(), (Rect{0, 4, 112, 4}));
  EXPECT_EQ(b->Bereich()->Lage(), (Rect{31, 4, 50, 4}));
  // Every point inside hits, also between the thumbs.
  EXPECT_TRUE(b->TrifftSelbst({50, 1}));
  EXPECT_FALSE(b->TrifftSelbst({50, 13}));
  p.Regler->SetIsDirectionReversed(true);
  p.Lege();
  EXPECT_EQ(b->Unten()->Lage().X, 75);
  // The theme sets the track thickness.
  p.Regler->SetResources(Masse(12, 2));
  // New resources alone do not measure again.
  b->InvalidateMeasure();
  p.Lege();
  EXPECT_EQ(b->Spur()->Lage().Height, 2);
}

TEST(RangeSlider, ThumbSizeFromTheThemeOrTwelve) {
  struct Fall {
    double mass, groesse;
  };
  for (const Fall f : {Fall{16, 16}, Fall{-3, 12}, Fall{INFINITY, 12}, Fall{std::nan(""), 12}}) {
    auto r = FrameworkElement::Neu<RangeSlider>();
    auto d = ResourceDictionary::Neu();
    d->Setze(&ThemeMasse::BereichsreglerGriffGroesse, f.mass);
    r->SetResources(d);
    r->Measure({200, 50});
    ASSERT_NE(r->Bahnteil(), nullptr) << f.mass;
    EXPECT_EQ(r->Bahnteil()->Unten()->Width(), f.groesse) << f.mass;
  }
}

TEST(RangeSlider, PressMovesTheNearerThumbAndDrags) {
  Bereichsprobe p;
  p.Regler->SetLowerValue(20);
  p.Regler->SetUpperValue(60);
  p.Lege();
  p.Sende(EingabeArt::ZeigerGedrueckt, Bereichsprobe::Bei(50));
  EXPECT_EQ(p.Regler->UpperValue(), 50);
  EXPECT_FALSE(p.Regler->UntererAktiv());
  p.Sende(EingabeArt::ZeigerBewegt, Bereichsprobe::Bei(5));
  // The upper thumb stops at the lower one.
  EXPECT_EQ(p.Regler->UpperValue(), 20);
  EXPECT_EQ(p.Regler->LowerValue(), 20);
  p.Sende(EingabeArt::ZeigerLosgelassen, Bereichsprobe::Bei(5));
  p.Sende(EingabeArt::ZeigerGedrueckt, Bereichsprobe::Bei(10));
  p.Sende(EingabeArt::ZeigerLosgelassen, Bereichsprobe::Bei(10));
  EXPECT_TRUE(p.Regler->UntererAktiv());
  EXPECT_EQ(p.Regler->LowerValue(), 10);
  // The lower thumb dragged from its start value, snapped to ticks of 5.
  p.Regler->SetIsSnapToTickEnabled(true);
  p.Regler->SetTickFrequency(5);
  p.Regler->SetUpperValue(90);
  p.Lege();
  p.Sende(EingabeArt::ZeigerGedrueckt, Bereichsprobe::Bei(10));
  ASSERT_TRUE(p.Regler->Bahnteil()->Unten()->IsDragging());
  p.Sende(EingabeArt::ZeigerBewegt, Bereichsprobe::Bei(32));
  EXPECT_EQ(p.Regler->LowerValue(), 30);
  p.Sende(EingabeArt::ZeigerLosgelassen, Bereichsprobe::Bei(32));
}

TEST(RangeSlider, KeysMoveTheActiveThumb) {
  Bereichsprobe p;
  p.Regler->SetLowerValue(20);
  p.Regler->SetUpperValue(60);
  EXPECT_TRUE(p.Taste(Key::Right));
  EXPECT_EQ(p.Regler->LowerValue(), 21);
  EXPECT_TRUE(p.Taste(Key::PageUp));
  EXPECT_EQ(p.Regler->LowerValue(), 31);
  EXPECT_TRUE(p.Taste(Key::End));
  EXPECT_EQ(p.Regler->LowerValue(), 60);
  EXPECT_TRUE(p.Taste(Key::Home));
  EXPECT_EQ(p.Regler->LowerValue(), 0);
  EXPECT_FALSE(p.Taste(Key::A));
}

}  // namespace
}  // namespace varnek::ui
