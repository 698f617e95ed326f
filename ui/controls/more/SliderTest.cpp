// The tick bar and the rail draw what their sizes ask; the slider's template, its keys, track
// clicks, thumb drags, presses that move to the point and snapping.
#include "ui/controls/more/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "ui/controls/more/Schiene.h"
#include "ui/controls/more/TickBar.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/Linkszeiger.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"

namespace varnek::ui {
namespace {

// The using-declarations make inherited members callable from the tests and override nothing, so
// the base class's own code runs.
class OffeneStriche : public TickBar {
public:
  using TickBar::HitTestCore;
  using TickBar::OnRender;
};
class OffeneSchiene : public Schiene {
public:
  using Schiene::OnRender;
};

// A bar without a fill draws nothing, so tests that expect strokes have to set this brush.
const std::shared_ptr<const Brush> schwarz = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});

// Lays the element out at the origin in the given size, renders it and returns the bounds of each
// drawn geometry in drawing order. Commands without a geometry are left out. OnRender has to be
// public in T, hence the two classes above.
template <typename T>
std::vector<Rect> Zeichnung(T& e, Size groesse) {
  e.Measure(groesse);
  e.Arrange({0, 0, groesse.Width, groesse.Height});
  DrawingContext dc;
  dc.Open(DrawingList::CreateReusable());
  e.OnRender(dc);
  std::vector<Rect> r;
  const std::shared_ptr<const DrawingList> liste = dc.Close();
  for (const DrawingCommand& b : liste->Commands())
    if (b.Geometry) r.push_back(b.Geometry->Bounds());
  return r;
}

TEST(TickBar, TicksFromMinimumEveryFrequency) {
  struct Fall {
    const char* name;
    double min, max, frequenz, reserviert;
    bool umgekehrt;
    Orientation richtung;
    // Expected tick centres along the bar; a negative entry means that the position isn't
    // compared.
    std::vector<double> mitten;
  };
  // A centre lies at reserved / 2 + (tick - min) / (max - min) * (100 - reserved). For 0..10 by 4
  // with 20 reserved, tick 4 gives 10 + 0.4 * 80 = 42 and tick 8 gives 74, while 12 is past the
  // end. Reversed, the same ticks count from the other side: 100 - 42 = 58.
  const Fall faelle[] = {
      {"0..1 by 0.1 gets its end tick",
       0,
       1,
       0.1,
       0,
       false,
       Orientation::Horizontal,
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"the end is no multiple", 0, 10, 4, 20, false, Orientation::Horizontal, {10, 42, 74}},
      {"reversed", 0, 10, 4, 20, true, Orientation::Horizontal, {90, 58, 26}},
      {"vertical", -5, 5, 5, 0, false, Orientation::Vertical, {0, 50, 100}},
      {"reserved beyond the bar: all on the centre", 0, 2, 1, 500, false, Orientation::Horizontal, {50, 50, 50}},
      {"1001 ticks: none", 0, 1000, 1, 0, false, Orientation::Horizontal, {}},
      {"exactly 1000", 0, 999, 1, 0, false, Orientation::Horizontal, std::vector<double>(1000, -1)},
      {"frequency 0", 0, 10, 0, 0, false, Orientation::Horizontal, {}},
      {"frequency 1e-300", 0, 10, 1e-300, 0, false, Orientation::Horizontal, {}},
      {"range of 2e308 overflows to nothing", -1e308, 1e308, 1e307, 0, false, Orientation::Horizontal, {}},
      {"empty range", 3, 3, 1, 0, false, Orientation::Horizontal, {}},
  };
  for (const Fall& f : faelle) {
    auto t = FrameworkElement::Neu<OffeneStriche>();
    t->SetMinimum(f.min);
    t->SetMaximum(f.max);
    t->SetTickFrequency(f.frequenz);
    t->SetReservedSpace(f.reserviert);
    t->SetIsDirectionReversed(f.umgekehrt);
    t->SetOrientation(f.richtung);
    t->SetFill(schwarz);
    const bool waagrecht = f.richtung == Orientation::Horizontal;
    const std::vector<Rect> striche = Zeichnung(*t, waagrecht ? Size{100, 4} : Size{4, 100});
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // vectors.
    ASSERT_EQ(striche.size(), f.mitten.size()) << f.name;
    for (std::size_t i = 0; i < striche.size(); ++i) {
      if (f.mitten[i] < 0) continue;
      const Rect& r = striche[i];
      if (waagrecht) {
        // A stroke is one unit wide, so its centre is half a unit past its left edge.
        EXPECT_NEAR(r.X + 0.5, f.mitten[i], 1e-9) << f.name << " " << i;
        EXPECT_EQ(r.Width, 1);
        EXPECT_EQ(r.Height, 4);
      } else {
        EXPECT_NEAR(r.Y + 0.5, f.mitten[i], 1e-9) << f.name << " " << i;
        EXPECT_EQ(r.Height, 1);
        EXPECT_EQ(r.Width, 4);
      }
    }
  }
  // No fill: nothing; never hit.
  auto t = FrameworkElement::Neu<OffeneStriche>();
  EXPECT_TRUE(Zeichnung(*t, {100, 4}).empty());
  EXPECT_FALSE(t->HitTestCore({50, 2}));
}

TEST(TickBar, RefusesNonFiniteAndNegativeValues) {
  auto t = FrameworkElement::Neu<TickBar>();
  // Unlike a frequency or a reserved space, the minimum may be negative.
  t->SetMinimum(-5);
  EXPECT_EQ(t->Minimum(), -5);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_ANY_THROW(t->SetTickFrequency(-1));
  EXPECT_ANY_THROW(t->SetReservedSpace(-1));
  EXPECT_ANY_THROW(t->SetMinimum(nan));
  EXPECT_ANY_THROW(t->SetMaximum(INFINITY));
  EXPECT_ANY_THROW(t->SetOrientation(static_cast<Orientation>(2)));
  // The refused write has left the default in place.
  EXPECT_EQ(t->TickFrequency(), 1);
  auto s = FrameworkElement::Neu<Schiene>();
  EXPECT_ANY_THROW(s->SetDicke(nan));
  EXPECT_ANY_THROW(s->SetDicke(-1));
  EXPECT_EQ(s->Dicke(), 4);
}

TEST(Schiene, BarAlongTheLongerSideOrTheSlider) {
  struct Fall {
    Size groesse;
    double dicke;
    Rect balken;
  };
  // The bar is centred across the box: 10 high and 4 thick leaves (10 - 4) / 2 = 3 above it. A box
  // 2 high cuts the thickness to 2. The empty rectangles mark cases that draw nothing.
  const Fall faelle[] = {
      {{100, 10}, 4, {0, 3, 100, 4}},
      {{10, 100}, 4, {3, 0, 4, 100}},
      {{100, 2}, 4, {0, 0, 100, 2}},
      {{100, 10}, 0, {}},
      {{0, 10}, 4, {}},
  };
  for (const Fall& f : faelle) {
    auto s = FrameworkElement::Neu<OffeneSchiene>();
    s->SetFuellung(schwarz);
    s->SetDicke(f.dicke);
    const std::vector<Rect> r = Zeichnung(*s, f.groesse);
    // Width 0 serves as the mark for "no bar expected"; no drawn case has it.
    if (f.balken.Width == 0) {
      EXPECT_TRUE(r.empty());
      continue;
    }
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], f.balken);
  }
  auto ohne = FrameworkElement::Neu<OffeneSchiene>();
  EXPECT_TRUE(Zeichnung(*ohne, {100, 10}).empty());
}

// A slider in a window root with an input manager.
struct Reglerprobe {
  // Members are destroyed in reverse order, so the input manager goes before the root whose raw
  // pointer it was given. Keep this order.
  std::shared_ptr<Slider> Regler = FrameworkElement::Neu<Slider>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  // A length of 212 less the thumb's 12 leaves 200 units for the default range of 0..10.
  Size Groesse{212, 40};

  explicit Reglerprobe(Orientation richtung = Orientation::Horizontal) {
    Regler->SetOrientation(richtung);
    // Rounding is off on slider and root so that positions keep their exact fractions.
    Regler->SetUseLayoutRounding(false);
    if (richtung == Orientation::Vertical) Groesse = {40, 212};
    Wurzel = std::make_shared<Fensterwurzel>(Regler);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  // Needed after a value change and before a press that depends on where thumb and rails now lie.
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), Groesse); }
  void Sende(EingabeArt art, Point wo) { test::SendeLinks(*Verwaltung, art, wo); }
  // Raises the key directly on the slider, so neither focus nor the input manager matters, and
  // returns whether it was handled.
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    KeyEventArgs a(UIElement::KeyDownEvent);
    a.SetKey(k);
    a.SetModifikatoren(m);
    Regler->RaiseEvent(a);
    return a.Handled();
  }
  // The root point of a value on a horizontal track 212 long, thumb 12: 20 units per step of 1.
  Point Bei(double wert) const { return {6 + wert * 20, 20}; }
};

TEST(Slider, DefaultsAndTheTemplate) {
  // The constructor has already run a layout, which applies the template; Bahnteil would be null
  // before that.
  Reglerprobe p;
  EXPECT_EQ(p.Regler->Maximum(), 10);
  EXPECT_TRUE(p.Regler->IsMoveToPointEnabled());
  EXPECT_EQ(p.Regler->TickFrequency(), 1);
  Track* t = p.Regler->Bahnteil();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Orientation(), Orientation::Horizontal);
  EXPECT_FALSE(t->IsDirectionReversed());
  EXPECT_EQ(t->Thumb()->Lage().Width, 12);
  EXPECT_EQ(t->Thumb()->CornerRadius(), (CornerRadius{6, 6, 6, 6}));
  EXPECT_FALSE(t->SeiteVor()->Focusable());
  // The part above the value is grey without a background.
  EXPECT_EQ(static_cast<Control*>(t->SeiteVor())->Background(), Slider::Spurgrau());
  EXPECT_ANY_THROW(Slider::Bahn(nullptr));
  EXPECT_ANY_THROW(p.Regler->SetTickFrequency(-1));
  // The enum's check accepts 0 to 3, so 4 is the first number refused.
  EXPECT_ANY_THROW(p.Regler->SetTickPlacement(static_cast<TickPlacement>(4)));
}

TEST(Slider, TickBarsFollowPlacementAndOrientation) {
  Reglerprobe p;
  // Reads the template root afresh on each call. The children come in the order they were built,
  // so index 0 is the TopLeft bar and index 1 the BottomRight one. A root that is no Panel gives
  // an empty list, which the size check below catches before anything is indexed.
  auto striche = [&] {
    std::vector<TickBar*> r;
    auto* wurzel = dynamic_cast<Panel*>(p.Regler->Vorlagenwurzel().get());
    for (std::int32_t i = 0; wurzel && i < wurzel->Children().Count(); ++i)
      if (auto* t = dynamic_cast<TickBar*>(wurzel->Children()[i])) r.push_back(t);
    return r;
  };
  ASSERT_EQ(striche().size(), 2u);
  struct Fall {
    TickPlacement wahl;
    bool oben, unten;
  };
  for (const Fall f : {Fall{TickPlacement::None, false, false}, Fall{TickPlacement::TopLeft, true, false},
                       Fall{TickPlacement::BottomRight, false, true}, Fall{TickPlacement::Both, true, true}}) {
    p.Regler->SetTickPlacement(f.wahl);
    EXPECT_EQ(striche()[0]->Visibility() == Visibility::Visible, f.oben);
    EXPECT_EQ(striche()[1]->Visibility() == Visibility::Visible, f.unten);
  }
  EXPECT_EQ(DockPanel::GetDock(striche()[0]), Dock::Top);
  EXPECT_EQ(striche()[0]->Height(), Slider::Strichlaenge);
  EXPECT_EQ(striche()[0]->ReservedSpace(), 12);
  p.Regler->SetOrientation(Orientation::Vertical);
  EXPECT_EQ(DockPanel::GetDock(striche()[0]), Dock::Left);
  EXPECT_EQ(DockPanel::GetDock(striche()[1]), Dock::Right);
  EXPECT_EQ(striche()[1]->Width(), Slider::Strichlaenge);
  // A vertical slider grows upwards: track and ticks run reversed, and turn back with the flag.
  EXPECT_TRUE(p.Regler->Bahnteil()->IsDirectionReversed());
  EXPECT_TRUE(striche()[0]->IsDirectionReversed());
  p.Regler->SetIsDirectionReversed(true);
  EXPECT_FALSE(p.Regler->Bahnteil()->IsDirectionReversed());
}

TEST(Slider, KeysStepAndStopAtTheEnds) {
  Reglerprobe p;
  p.Regler->SetSmallChange(1);
  p.Regler->SetLargeChange(4);
  struct Fall {
    Key taste;
    double vorher, nachher;
  };
  // Each case sets its own start value and so doesn't depend on the one before. 8 + 4 stops at 10,
  // and Down at 0 changes nothing but is still handled.
  for (const Fall f :
       {Fall{Key::Right, 5, 6}, Fall{Key::Up, 5, 6}, Fall{Key::Left, 5, 4}, Fall{Key::Down, 0, 0},
        Fall{Key::PageUp, 8, 10}, Fall{Key::PageDown, 5, 1}, Fall{Key::Home, 5, 0}, Fall{Key::End, 5, 10}}) {
    p.Regler->SetValue(f.vorher);
    EXPECT_TRUE(p.Taste(f.taste));
    EXPECT_EQ(p.Regler->Value(), f.nachher) << static_cast<int>(f.taste);
  }
  p.Regler->SetValue(5);
  // A modifier or an unrelated key leaves both the event and the value alone.
  EXPECT_FALSE(p.Taste(Key::Right, ModifierKeys::Control));
  EXPECT_FALSE(p.Taste(Key::A));
  EXPECT_EQ(p.Regler->Value(), 5);
  p.Regler->SetIsDirectionReversed(true);
  p.Taste(Key::Right);
  EXPECT_EQ(p.Regler->Value(), 4);
}

TEST(Slider, SnappingGoesToTheNextTick) {
  EXPECT_EQ(Slider::Raste(3.4, 0, 10, 2), 4);
  // 2.9 / 2 = 1.45 rounds to k = 1, so the tick below wins.
  EXPECT_EQ(Slider::Raste(2.9, 0, 10, 2), 2);
  EXPECT_EQ(Slider::Raste(9.6, 0, 10, 4), 10);  // Maximum nearer than tick 8
  EXPECT_EQ(Slider::Raste(1.2, 1, 2, 0), 1.2);
  // The division by 1e-300 overflows, and the value comes back unsnapped.
  EXPECT_EQ(Slider::Raste(7, -1e308, 1e308, 1e-300), 7);
  Reglerprobe p;
  p.Regler->SetIsSnapToTickEnabled(true);
  p.Regler->SetTickFrequency(2);
  p.Regler->SetSmallChange(0.5);
  p.Regler->SetValue(4);
  // Half a unit would snap back: the key goes on to the next tick.
  p.Taste(Key::Right);
  EXPECT_EQ(p.Regler->Value(), 6);
  // 6 - 0.5 = 5.5 would snap back to 6, so the second try goes down a whole tick to 4.
  p.Taste(Key::Left);
  EXPECT_EQ(p.Regler->Value(), 4);
}

TEST(Slider, PressMovesToThePointAndDrags) {
  Reglerprobe p;
  p.Sende(EingabeArt::ZeigerGedrueckt, p.Bei(7));
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 7);
  EXPECT_TRUE(p.Regler->IsFocused());
  p.Sende(EingabeArt::ZeigerBewegt, p.Bei(3));
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 3);
  // Far beyond the 212 units of the track: the fraction is clamped to 1 and gives the maximum.
  p.Sende(EingabeArt::ZeigerBewegt, {900, 20});
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 10);
  p.Sende(EingabeArt::ZeigerLosgelassen, {900, 20});
  // After the release the slider no longer follows the pointer, so the value stays at 10.
  p.Sende(EingabeArt::ZeigerBewegt, p.Bei(1));
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 10);
}

TEST(Slider, TrackClicksStepWithoutMoveToPoint) {
  Reglerprobe p;
  // VorDruck now returns early and the press reaches the rail button, whose click steps by
  // LargeChange.
  p.Regler->SetIsMoveToPointEnabled(false);
  p.Regler->SetLargeChange(3);
  p.Regler->SetValue(5);
  p.Lege();
  // The repeat buttons click on press.
  p.Sende(EingabeArt::ZeigerGedrueckt, p.Bei(9));
  p.Sende(EingabeArt::ZeigerLosgelassen, p.Bei(9));
  // 5 + 3, not the 9 under the pointer.
  EXPECT_EQ(p.Regler->Value(), 8);
  p.Lege();
  p.Sende(EingabeArt::ZeigerGedrueckt, p.Bei(1));
  p.Sende(EingabeArt::ZeigerLosgelassen, p.Bei(1));
  EXPECT_EQ(p.Regler->Value(), 5);
}

TEST(Slider, ThumbDragFollowsTheStartValue) {
  Reglerprobe p;
  p.Regler->SetValue(2);
  p.Lege();
  p.Sende(EingabeArt::ZeigerGedrueckt, p.Bei(2));
  // Move-to-point is on by default, yet a press on the thumb is left to the thumb's own drag.
  ASSERT_TRUE(p.Regler->Bahnteil()->Thumb()->IsDragging());
  // 50 of the 200 free units are a quarter of the range: 2 + 2.5 = 4.5.
  p.Sende(EingabeArt::ZeigerBewegt, {p.Bei(2).X + 50, 20});
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 4.5);
  p.Regler->SetIsSnapToTickEnabled(true);
  p.Sende(EingabeArt::ZeigerBewegt, {p.Bei(2).X + 50, 20});
  // 51 units give 2 + 2.55 = 4.55, which snaps to 5. The sum still starts from 2, the value at the
  // start of the drag; from the last value it would end higher.
  p.Sende(EingabeArt::ZeigerBewegt, {p.Bei(2).X + 51, 20});
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 5);
  // The shift leads far below the minimum and the value stops at 0.
  p.Sende(EingabeArt::ZeigerBewegt, {-500, 20});
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 0);
  p.Sende(EingabeArt::ZeigerLosgelassen, {-500, 20});
}

TEST(Slider, VerticalGrowsUpwards) {
  Reglerprobe p(Orientation::Vertical);
  // Track 212 high, thumb 12: the bottom is the minimum.
  p.Sende(EingabeArt::ZeigerGedrueckt, {20, 206});
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 0);
  p.Sende(EingabeArt::ZeigerBewegt, {20, 6});
  EXPECT_DOUBLE_EQ(p.Regler->Value(), 10);
  p.Sende(EingabeArt::ZeigerLosgelassen, {20, 6});
  // The thumb's position is read next, and it follows the new value only with a layout.
  p.Lege();
  EXPECT_EQ(p.Regler->Bahnteil()->Thumb()->Lage().Y, 0);
  // The rails lie along the slider even in a square box.
  auto* schiene =
      dynamic_cast<Schiene*>(static_cast<Control*>(p.Regler->Bahnteil()->SeiteVor())->Vorlagenwurzel().get());
  ASSERT_NE(schiene, nullptr);
  EXPECT_FALSE(schiene->Waagrecht());
}

}  // namespace
}  // namespace varnek::ui
