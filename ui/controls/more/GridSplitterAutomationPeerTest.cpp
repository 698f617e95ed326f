// The grid splitter as a client sees it: name, orientation, its first track as a range, the
// refusals byte for byte, a move to a root point, and that move against a drag.
#include "ui/controls/more/GridSplitterAutomationPeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/more/GridSplitter.h"
#include "ui/controls/more/testhilfe/Zweiwege.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
const std::shared_ptr<const Brush> gruen = std::make_shared<SolidColorBrush>(Color{255, 40, 160, 80});
const std::shared_ptr<const Brush> blau = std::make_shared<SolidColorBrush>(Color{255, 30, 90, 200});
const std::shared_ptr<const Brush> dunkel = std::make_shared<SolidColorBrush>(Color{255, 40, 40, 40});

// A 305 x 100 grid of a pixel track (200, at most 300), the splitter's own 5 and a star track
// (at least 20), so the first track may take 0 to 280; `zeilen` turns it into rows.
struct Teilerweg : test::Weg {
  std::shared_ptr<Grid> Raster;
  std::shared_ptr<GridSplitter> Teiler;

  // Carries the grid and the splitter from Baue through the delegating constructor: the base class
  // needs the finished grid before the members of this struct can be set.
  struct Bau {
    std::shared_ptr<Grid> raster;
    std::shared_ptr<GridSplitter> teiler;
  };
  static Bau Baue(bool zeilen) {
    auto raster = FrameworkElement::Neu<Grid>();
    // Keeps the sizes unrounded, so the tests can compare them exactly.
    raster->SetUseLayoutRounding(false);
    // At 305 the star's minimum is what binds: 305 - 5 - 20 = 280, which is below the first
    // track's own maximum of 300.
    const GridLength laengen[] = {GridLength::Pixel(200), GridLength::Pixel(5), GridLength::Star(1)};
    for (int i = 0; i < 3; ++i) {
      if (zeilen) {
        auto d = std::make_shared<RowDefinition>(laengen[i]);
        if (i == 0) d->SetMaxHeight(300);
        if (i == 2) d->SetMinHeight(20);
        raster->RowDefinitions().Add(d);
      } else {
        auto d = std::make_shared<ColumnDefinition>(laengen[i]);
        if (i == 0) d->SetMaxWidth(300);
        if (i == 2) d->SetMinWidth(20);
        raster->ColumnDefinitions().Add(d);
      }
    }
    // Track 1 gets no field, since the splitter fills it.
    for (int i : {0, 2}) {
      auto feld = FrameworkElement::Neu<Border>();
      feld->SetBackground(i == 0 ? gruen : blau);
      (zeilen ? Grid::SetRow : Grid::SetColumn)(feld.get(), i);
      raster->Children().Add(feld);
    }
    auto teiler = FrameworkElement::Neu<GridSplitter>();
    teiler->SetValue(Control::BackgroundProperty, dunkel);
    // Replaces the default alignment, Right. Stretched both ways, the splitter moves the tracks on
    // either side of it and not its own.
    teiler->SetHorizontalAlignment(HorizontalAlignment::Stretch);
    teiler->SetVerticalAlignment(VerticalAlignment::Stretch);
    (zeilen ? Grid::SetRow : Grid::SetColumn)(teiler.get(), 1);
    raster->Children().Add(teiler);
    return {raster, teiler};
  }

  // Builds the grid once and hands it on; calling Baue for each member would give the base and the
  // members different grids.
  explicit Teilerweg(bool zeilen = false) : Teilerweg(Baue(zeilen), zeilen) {}
  Teilerweg(Bau bau, bool zeilen)
      : Weg(bau.raster, zeilen ? Size{100, 305} : Size{305, 100}),
        Raster(bau.raster),
        Teiler(bau.teiler),
        zeilen_(zeilen) {}
  AutomationPeer* Peer() { return UIElementAutomationPeer::CreatePeerForElement(Teiler.get()); }
  IRangeValueProvider* Bereich() {
    // GetPattern returns the common provider type, so a dynamic_cast gets back to the interface; a
    // missing pattern shows up as null.
    return dynamic_cast<IRangeValueProvider*>(Peer()->GetPattern(PatternInterface::RangeValue));
  }
  ITransformProvider* Lage() {
    return dynamic_cast<ITransformProvider*>(Peer()->GetPattern(PatternInterface::Transform));
  }
  // Reads the arranged size, not the declared length, so a change counts here after it has been
  // laid out.
  double Erstes() const {
    return zeilen_ ? Raster->RowDefinitions()[0].ActualHeight() : Raster->ColumnDefinitions()[0].ActualWidth();
  }

private:
  bool zeilen_;
};

// Covers what a client can read, before and after changes to the splitter.
TEST(GridSplitterAutomationPeer, NameOrientationAndTheRange) {
  Teilerweg p;
  AutomationPeer* peer = p.Peer();
  ASSERT_NE(dynamic_cast<GridSplitterAutomationPeer*>(peer), nullptr);
  EXPECT_EQ(peer->GetName(), u"Teiler");
  // The same peer is asked again, so the name must be looked up at the call and not stored when
  // the peer is made.
  p.Teiler->Automation().Setze(AutomationFeld::Name, u"Seitenleiste");
  EXPECT_EQ(peer->GetName(), u"Seitenleiste");
  EXPECT_EQ(peer->GetOrientation(), AutomationOrientation::Vertical);
  IRangeValueProvider* b = p.Bereich();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(p.Lage(), nullptr);
  EXPECT_EQ(b->Value(), 200);
  EXPECT_EQ(b->Minimum(), 0);
  EXPECT_EQ(b->Maximum(), 280);
  // The provider fetched earlier must report the new step, which proves that it reads through to
  // the splitter.
  p.Teiler->SetKeyboardIncrement(7);
  EXPECT_EQ(b->SmallChange(), 7);
  EXPECT_EQ(b->LargeChange(), 7);
  EXPECT_FALSE(b->IsReadOnly());
  // The tracks are still there, so the disabled state alone makes the range read-only.
  p.Teiler->SetIsEnabled(false);
  EXPECT_TRUE(b->IsReadOnly());
  Teilerweg zeilen(true);
  EXPECT_EQ(zeilen.Peer()->GetOrientation(), AutomationOrientation::Horizontal);
}

// A value is either taken as it is or refused with the grid unchanged; nothing is clamped on this
// path.
TEST(GridSplitterAutomationPeer, SetValueInsideTheRangeOnly) {
  struct Fall {
    double wert;
    double erwartet;  // NaN: refused
  };
  // 280.5 lies just beyond the upper end, while 0 and 280 show that both ends belong to the range.
  // Negative zero counts as 0.
  const Fall faelle[] = {{nan, nan},   {inf, nan}, {-inf, nan}, {1e308, nan}, {-1e308, nan},
                         {280.5, nan}, {-0.0, 0},  {0, 0},      {280, 280},   {120, 120}};
  for (const Fall& f : faelle) {
    // A fresh grid for each case, so the first track starts at 200 and a refusal can be told from
    // an earlier move.
    Teilerweg p;
    const std::string text = ErwarteFehler<basis::BereichFehler>([&] { p.Bereich()->SetValue(f.wert); });
    p.Zeichne();
    // isnan is needed here because NaN compares unequal even to itself.
    if (std::isnan(f.erwartet)) {
      // NaN and the infinities get the same text as a finite value outside the range.
      EXPECT_EQ(text, "Erlaubt ist 0 bis 280. (Parameter „value“)") << f.wert;
      EXPECT_EQ(p.Erstes(), 200) << f.wert;
    } else {
      EXPECT_EQ(text, "kein Fehler") << f.wert;
      EXPECT_EQ(p.Erstes(), f.erwartet) << f.wert;
    }
  }
}

// Each call has more than one reason to fail, so the message received shows which check runs
// first.
TEST(GridSplitterAutomationPeer, RefusalsInTheirOrder) {
  const std::string inaktivWert = "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.";
  const std::string inaktivLage = "Verschieben ist nicht möglich: Das Element ist nicht aktiv.";
  Teilerweg aus;
  aus.Teiler->SetIsEnabled(false);
  // NaN would be refused as a value as well, so this text proves that the enabled check comes
  // before it.
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { aus.Bereich()->SetValue(nan); }), inaktivWert);
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { aus.Lage()->Move(nan, nan); }), inaktivLage);
  // At the grid's edge there is no track to move.
  auto allein = FrameworkElement::Neu<GridSplitter>();
  // The splitter is itself the content here, with no grid around it.
  test::Weg kante(allein, {50, 50});
  AutomationPeer* peer = UIElementAutomationPeer::CreatePeerForElement(allein.get());
  auto* b = dynamic_cast<IRangeValueProvider*>(peer->GetPattern(PatternInterface::RangeValue));
  auto* t = dynamic_cast<ITransformProvider*>(peer->GetPattern(PatternInterface::Transform));
  ASSERT_TRUE(b && t);
  EXPECT_EQ(b->Value() + b->Minimum() + b->Maximum(), 0);
  EXPECT_TRUE(b->IsReadOnly());
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { b->SetValue(nan); }),
            "Wert setzen ist nicht möglich: Der Teiler hat keine Spuren zu verschieben.");
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { t->Move(nan, 0); }),
            "Verschieben ist nicht möglich: Der Teiler hat keine Spuren zu verschieben.");
  // Now disabled and without tracks: the disabled state is reported first.
  allein->SetIsEnabled(false);
  EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { t->Move(0, 0); }), inaktivLage);
}

// A finite target beyond the range is clamped, where SetValue would refuse it; a non-finite
// coordinate is refused on either axis.
TEST(GridSplitterAutomationPeer, MoveChecksEachAxisAndClamps) {
  struct Fall {
    bool zeilen;
    double x, y;
    const char* fehler;  // nullptr: moved
    double erwartet;
  };
  const char* xFehlt = "Die Lage muss endlich sein. (Parameter „x“)";
  const char* yFehlt = "Die Lage muss endlich sein. (Parameter „y“)";
  // With both coordinates bad, as in the third case, x is named. For the moves, 250 against the
  // edge at 200 gives 200 + 50 = 250, and a row splitter sent to y = -40 would reach -40 and stops
  // at 0.
  const Fall faelle[] = {
      {false, nan, 0, xFehlt, 200},
      {false, inf, 0, xFehlt, 200},
      {false, -inf, nan, xFehlt, 200},
      {false, 250, nan, yFehlt, 200},
      {false, 250, inf, yFehlt, 200},
      {true, 0, nan, yFehlt, 200},
      {true, nan, 250, xFehlt, 200},
      {false, 250, 0, nullptr, 250},
      {false, 1e308, 0, nullptr, 280},
      {false, -1e308, 0, nullptr, 0},
      {false, 150, 1e308, nullptr, 150},
      // A row splitter looks only at y.
      {true, 1e308, 230, nullptr, 230},
      {true, -5, -40, nullptr, 0},
  };
  for (const Fall& f : faelle) {
    Teilerweg p(f.zeilen);
    const std::string text = ErwarteFehler<basis::BereichFehler>([&] { p.Lage()->Move(f.x, f.y); });
    EXPECT_EQ(text, f.fehler ? f.fehler : "kein Fehler") << f.zeilen << " " << f.x << " " << f.y;
    // Laid out after refusals too, so a length changed by mistake would show in the size.
    p.Zeichne();
    EXPECT_EQ(p.Erstes(), f.erwartet) << f.zeilen << " " << f.x << " " << f.y;
  }
}

TEST(GridSplitterAutomationPeer, EdgeFromTheRootTransformAndANonFiniteDeltaIsQuiet) {
  Teilerweg p;
  // The grid shifted by 40: the splitter's edge is at 240 in the root.
  p.Raster->SetRenderTransform(Matrix::CreateTranslation(40, 0));
  p.Zeichne();
  // 290 - 240 = 50 added to the track's 200. Measured without the shift, the delta would be 90 and
  // the track would stop at 280.
  p.Lage()->Move(290, 0);
  p.Zeichne();
  EXPECT_EQ(p.Erstes(), 250);
  // An edge at infinity gives no delta: nothing moves, nothing fails.
  p.Raster->SetRenderTransform(Matrix::CreateScale(inf, 1));
  // Asks for std::exception, so an error of any standard type would fail the test.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { p.Lage()->Move(100, 0); }), "kein Fehler");
  p.Raster->SetRenderTransform(Matrix::Identity);
  p.Zeichne();
  // Still the 250 from the first move, once the transform is back to identity.
  EXPECT_EQ(p.Erstes(), 250);
}

// Runs the same change once by pointer and once through the peer, on two equal grids.
TEST(GridSplitterAutomationPeer, MoveLeavesTheGridAsADragDoes) {
  Teilerweg geste, peer;
  for (Teilerweg* w : {&geste, &peer})
    for (const RoutedEvent* e : {Thumb::DragStartedEvent, Thumb::DragCompletedEvent}) w->Horche(*w->Raster, e);
  // Pressed at the splitter's middle, released 37 further right.
  geste.Zeiger(EingabeArt::ZeigerGedrueckt, {202.5, 50});
  // The splitter spans 200 to 205, so its middle is 202.5, and 37 further is 239.5.
  geste.Zeiger(EingabeArt::ZeigerBewegt, {239.5, 50});
  geste.Zeiger(EingabeArt::ZeigerLosgelassen, {239.5, 50});
  // The drag raises its own events; the client's move raises none.
  EXPECT_EQ(geste.Ereignisse, (std::vector<std::string>{"DragStarted @ Grid", "DragCompleted @ Grid"}));
  // Drops the drag's events before the two grids are compared, since the client's move has none to
  // match them.
  geste.Ereignisse.clear();
  // Names the target of the leading edge, 200 + 37 = 237, and not the pointer's position at the
  // middle. The y of 10 has no effect on a column splitter.
  peer.Lage()->Move(237, 10);
  EXPECT_TRUE(test::GleicheWege(geste, peer, "teiler_ziehen"));
  EXPECT_EQ(geste.Erstes(), 237);
  EXPECT_EQ(peer.Erstes(), 237);
}

}  // namespace
}  // namespace varnek::ui
