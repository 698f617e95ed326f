/*
 * Drives a real grid through pointer input, key events and range calls, and checks the lengths and
 * arranged widths that result. Most column cases use Teilerprobe, which puts the grid in a window
 * root so that hit testing, transforms and the overlay layer take part. Cases without a root or
 * between rows build their grid by hand and raise the events on the splitter directly. The last
 * test repeats random actions on random grids and checks rules that must hold after each step, not
 * exact sizes.
 */
#include "ui/controls/more/GridSplitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/testhilfe/Linkszeiger.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

// Left at their defaults, the limits do not restrict the column.
struct Spaltendef {
  GridLength laenge;
  double min = 0;
  double max = INFINITY;
};

// A grid of one row and the given columns, the splitter in `spalte`, in a window root with an
// input manager; the grid is as wide as `breite`.
struct Teilerprobe {
  std::shared_ptr<Grid> Raster = FrameworkElement::Neu<Grid>();
  std::shared_ptr<GridSplitter> Teiler = FrameworkElement::Neu<GridSplitter>();
  // The same objects the grid holds, so the tests see a rewritten length or a new width here at
  // once.
  std::vector<std::shared_ptr<ColumnDefinition>> Spalten;
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Works on a raw pointer to the root. Members are destroyed in reverse order, so standing below
  // Wurzel it goes first.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  Size Groesse;

  // The defaults give a splitter 5 wide at the right edge of its column, which moves that column
  // and the next.
  Teilerprobe(const std::vector<Spaltendef>& spalten, std::int32_t spalte, double breite,
              HorizontalAlignment ausrichtung = HorizontalAlignment::Right, double dicke = 5)
      : Groesse{breite, 100} {
    // Rounding is switched off here and on the root, so fractional widths survive layout and can
    // be compared.
    Raster->SetUseLayoutRounding(false);
    for (const Spaltendef& s : spalten) {
      auto d = std::make_shared<ColumnDefinition>(s.laenge);
      d->SetMinWidth(s.min);
      d->SetMaxWidth(s.max);
      Raster->ColumnDefinitions().Add(d);
      Spalten.push_back(d);
    }
    Teiler->SetWidth(dicke);
    Teiler->SetHorizontalAlignment(ausrichtung);
    Grid::SetColumn(Teiler.get(), spalte);
    Raster->Children().Add(Teiler);
    // The root supplies the overlay layer that a preview drag needs.
    Wurzel = std::make_shared<Fensterwurzel>(Raster);
    Wurzel->SetUseLayoutRounding(false);
    // Created before the first layout; Lege then gives the splitter the size and position that
    // Mitte reads.
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), Groesse); }
  // The splitter's middle in root coordinates, the system the pointer events use. It moves along
  // with the splitter.
  double Mitte() const { return Teiler->LokalZuWurzel().Transform({Teiler->Lage().Width / 2, 0}).X; }
  void Sende(EingabeArt art, Point wo) { test::SendeLinks(*Verwaltung, art, wo); }
  void Druecke() { Sende(EingabeArt::ZeigerGedrueckt, {Mitte(), 50}); }
  // dx counts from startX and not from the last move, so repeated calls replace the offset instead
  // of adding to it. Beginne or ZieheGanz must have set startX.
  void Ziehe(double dx) { Sende(EingabeArt::ZeigerBewegt, {startX + dx, 50}); }
  void LasseLos(double dx) { Sende(EingabeArt::ZeigerLosgelassen, {startX + dx, 50}); }
  // A whole drag by dx from the splitter's middle.
  void ZieheGanz(double dx) {
    startX = Mitte();
    Druecke();
    Ziehe(dx);
    LasseLos(dx);
  }
  void Beginne() {
    // Stored before the press, because a live drag carries the splitter, and so Mitte, along with
    // it.
    startX = Mitte();
    Druecke();
  }
  // Raises the event on the splitter itself, so no focus has to be set, and returns whether it was
  // consumed.
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    KeyEventArgs a(UIElement::KeyDownEvent);
    a.SetKey(k);
    a.SetModifikatoren(m);
    Teiler->RaiseEvent(a);
    return a.Handled();
  }
  double startX = 0;
};

double Breite(const ColumnDefinition& d) { return d.ActualWidth(); }

TEST(GridSplitter, DefaultsRoleAndCursor) {
  // Stands alone without a grid, so these are the values straight from construction.
  auto g = FrameworkElement::Neu<GridSplitter>();
  EXPECT_TRUE(g->Focusable());
  EXPECT_EQ(g->HorizontalAlignment(), HorizontalAlignment::Right);
  EXPECT_EQ(g->DragIncrement(), 1);
  EXPECT_EQ(g->KeyboardIncrement(), 10);
  EXPECT_TRUE(g->IstSpaltenTeiler());
  EXPECT_EQ(g->Automation().Rolle(), AutomationRolle::Teiler);
  // One value for each way of being no usable step: zero, negative, NaN and infinite.
  for (double schlecht :
       {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_ANY_THROW(g->SetDragIncrement(schlecht)) << schlecht;
    EXPECT_ANY_THROW(g->SetKeyboardIncrement(schlecht)) << schlecht;
  }
  Teilerprobe p({{GridLength::Star(1)}, {GridLength::Star(1)}}, 0, 200);
  ASSERT_NE(p.Teiler->StandardCursor(), nullptr);
  EXPECT_EQ(p.Teiler->StandardCursor()->Art(), CursorArt::SizeWE);
  // The cursor follows the new direction without a layout pass, whereas IstSpaltenTeiler is read
  // after one.
  p.Teiler->SetResizeDirection(GridResizeDirection::Rows);
  EXPECT_EQ(p.Teiler->StandardCursor()->Art(), CursorArt::SizeNS);
  p.Lege();
  EXPECT_FALSE(p.Teiler->IstSpaltenTeiler());
  p.Teiler->SetIsEnabled(false);
  EXPECT_EQ(p.Teiler->StandardCursor(), nullptr);
}

// 400 over a weight sum of 4 makes 100 per unit, so 50 pixels are worth half a unit: 1 and 3
// become 1.5 and 2.5, and the sum stays 4. Other star columns would change size if it did not.
TEST(GridSplitter, StarDragKeepsTheWeightSum) {
  Teilerprobe p({{GridLength::Star(1)}, {GridLength::Star(3)}}, 0, 400);
  ASSERT_EQ(Breite(*p.Spalten[0]), 100);
  p.Beginne();
  p.Ziehe(50);
  EXPECT_DOUBLE_EQ(p.Spalten[0]->Width().Value(), 1.5);
  EXPECT_DOUBLE_EQ(p.Spalten[1]->Width().Value(), 2.5);
  EXPECT_TRUE(p.Spalten[0]->Width().IsStar());
  // Read without a call to Lege, so the widths must already be arranged when the move returns.
  EXPECT_DOUBLE_EQ(Breite(*p.Spalten[0]), 150);
  EXPECT_DOUBLE_EQ(Breite(*p.Spalten[1]), 250);
  p.LasseLos(50);
  p.Lege();
  EXPECT_DOUBLE_EQ(Breite(*p.Spalten[0]), 150);
  EXPECT_FALSE(p.Teiler->ZiehtGroesse());
}

TEST(GridSplitter, DragIncrementSnapsHalvesToEven) {
  struct Fall {
    double ziehen, versatz;
  };
  // 15 is one and a half steps and goes to 2, giving 20; 25 is two and a half and also goes to 2.
  // Rounding halves away from zero would give 30 there.
  for (const Fall f : {Fall{14, 10}, Fall{15, 20}, Fall{25, 20}, Fall{-15, -20}, Fall{4, 0}}) {
    Teilerprobe p({{GridLength::Pixel(100)}, {GridLength::Star(1)}}, 0, 400);
    p.Teiler->SetDragIncrement(10);
    p.ZieheGanz(f.ziehen);
    EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(100 + f.versatz)) << f.ziehen;
  }
}

// The star takes whatever remains, 400 - 170 = 230, so its weight of 2 can stay as it is.
TEST(GridSplitter, PixelBesideStarRewritesOnlyThePixel) {
  Teilerprobe p({{GridLength::Pixel(200)}, {GridLength::Star(2)}}, 0, 400);
  p.ZieheGanz(-30);
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(170));
  EXPECT_EQ(p.Spalten[1]->Width(), GridLength::Star(2));
  p.Lege();
  EXPECT_DOUBLE_EQ(Breite(*p.Spalten[1]), 230);
}

TEST(GridSplitter, EscapeRestoresTheLengthsExactly) {
  Teilerprobe p({{GridLength::Star(1)}, {GridLength::Star(3)}}, 0, 400);
  p.Beginne();
  p.Ziehe(37);
  // Makes sure the drag had an effect, as the restore below would otherwise prove nothing.
  ASSERT_NE(p.Spalten[0]->Width(), GridLength::Star(1));
  EXPECT_TRUE(p.Taste(Key::Escape));
  // Compared as lengths, so coming back as pixels of the same width would fail.
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Star(1));
  EXPECT_EQ(p.Spalten[1]->Width(), GridLength::Star(3));
  EXPECT_FALSE(p.Teiler->IsDragging());
  EXPECT_FALSE(p.Teiler->ZiehtGroesse());
  // The release after the cancel changes nothing; Escape without a drag stays unhandled.
  p.LasseLos(37);
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Star(1));
  EXPECT_FALSE(p.Taste(Key::Escape));
}

TEST(GridSplitter, PreviewAppliesOnlyOnRelease) {
  Teilerprobe p({{GridLength::Pixel(100)}, {GridLength::Star(1)}}, 0, 400);
  p.Teiler->SetShowsPreview(true);
  p.Beginne();
  ASSERT_TRUE(p.Teiler->ImVorschaumodus());
  // The entry exists from the press on, before the first move.
  ASSERT_NE(p.Teiler->Vorschau(), nullptr);
  EXPECT_EQ(p.Wurzel->Ebene()->Anzahl(), 1);
  p.Ziehe(40);
  // During the drag the grid keeps its length and the bar alone moves.
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(100));
  // The bar covers the splitter, moved by the offset.
  EXPECT_DOUBLE_EQ(p.Teiler->Vorschau()->Position().X, 95 + 40);
  auto* leiste = dynamic_cast<GridSplitter::Vorschauleiste*>(p.Teiler->Vorschau()->Child().get());
  ASSERT_NE(leiste, nullptr);
  // The bar has the splitter's arranged size, 5 by the row's 100.
  EXPECT_EQ(leiste->Width(), 5);
  EXPECT_EQ(leiste->Height(), 100);
  // The bar lies over the splitter and must not catch the pointer in its place.
  EXPECT_FALSE(leiste->IsHitTestVisible());
  // The release does both things: it applies 100 + 40 and takes the bar out of the layer.
  p.LasseLos(40);
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(140));
  EXPECT_EQ(p.Wurzel->Ebene()->Anzahl(), 0);
  EXPECT_EQ(p.Teiler->Vorschau(), nullptr);

  // A cancelled preview drag changes nothing.
  p.Lege();
  // Starts a second preview from the new length, so 140 is what a cancel must leave behind.
  p.Beginne();
  p.Ziehe(-60);
  EXPECT_TRUE(p.Taste(Key::Escape));
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(140));
  EXPECT_EQ(p.Wurzel->Ebene()->Anzahl(), 0);
}

TEST(GridSplitter, PreviewWithoutAnOverlayLayerWorksLive) {
  // A grid that is no window's content has no layer.
  auto raster = FrameworkElement::Neu<Grid>();
  raster->SetUseLayoutRounding(false);
  auto a = std::make_shared<ColumnDefinition>(GridLength::Pixel(100));
  raster->ColumnDefinitions().Add(a);
  raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
  auto teiler = FrameworkElement::Neu<GridSplitter>();
  teiler->SetWidth(5);
  teiler->SetShowsPreview(true);
  raster->Children().Add(teiler);
  // The grid is laid out as its own root, without a Fensterwurzel.
  LayoutManager::Aktualisiere(raster.get(), {300, 50});
  // There is no input manager either, so the drag events are built and raised by hand with the
  // splitter as their source.
  ZiehArgs start(Thumb::DragStartedEvent, 0, 0);
  start.SetSource(teiler.get());
  teiler->RaiseEvent(start);
  EXPECT_TRUE(teiler->ZiehtGroesse());
  // The drag is active but fell back to live mode, so the delta below changes the column straight
  // away.
  EXPECT_FALSE(teiler->ImVorschaumodus());
  ZiehArgs delta(Thumb::DragDeltaEvent, 20, 0);
  delta.SetSource(teiler.get());
  teiler->RaiseEvent(delta);
  EXPECT_EQ(a->Width(), GridLength::Pixel(120));
}

// Covers three outcomes for an arrow key: moved, consumed without a change, and left to others.
TEST(GridSplitter, KeysMoveAlongTheAxisOnly) {
  Teilerprobe p({{GridLength::Pixel(100)}, {GridLength::Star(1)}}, 0, 400);
  EXPECT_TRUE(p.Taste(Key::Right));
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(110));
  p.Lege();
  EXPECT_TRUE(p.Taste(Key::Left));
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(100));
  // Across the axis: consumed, no change; with a modifier: not consumed.
  EXPECT_TRUE(p.Taste(Key::Down));
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(100));
  // Left unhandled, so a shortcut made of Alt and an arrow can still reach another handler.
  EXPECT_FALSE(p.Taste(Key::Right, ModifierKeys::Alt));
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(100));

  // A row splitter: Right is consumed and changes nothing; Down moves it.
  auto raster = FrameworkElement::Neu<Grid>();
  raster->SetUseLayoutRounding(false);
  auto oben = std::make_shared<RowDefinition>(GridLength::Pixel(40));
  raster->RowDefinitions().Add(oben);
  raster->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Star(1)));
  auto teiler = FrameworkElement::Neu<GridSplitter>();
  teiler->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  // Bottom alignment with horizontal stretch makes this a row splitter without setting
  // ResizeDirection.
  teiler->SetVerticalAlignment(VerticalAlignment::Bottom);
  teiler->SetHeight(4);
  raster->Children().Add(teiler);
  LayoutManager::Aktualisiere(raster.get(), {300, 200});
  EXPECT_FALSE(teiler->IstSpaltenTeiler());
  KeyEventArgs rechts(UIElement::KeyDownEvent);
  rechts.SetKey(Key::Right);
  teiler->RaiseEvent(rechts);
  EXPECT_TRUE(rechts.Handled());
  EXPECT_EQ(oben->Height(), GridLength::Pixel(40));
  KeyEventArgs runter(UIElement::KeyDownEvent);
  runter.SetKey(Key::Down);
  teiler->RaiseEvent(runter);
  // 40 plus the default keyboard step of 10.
  EXPECT_EQ(oben->Height(), GridLength::Pixel(50));
}

TEST(GridSplitter, NoSplitNoAction) {
  // At the grid's edge, spanning two columns, or outside a grid: nothing happens.
  Teilerprobe kante({{GridLength::Star(1)}, {GridLength::Star(1)}}, 1, 200);
  // Deliberately without a value: LiesBereich must write all three even when it returns false, as
  // the sum below reads them.
  double w, mn, mx;
  EXPECT_FALSE(kante.Teiler->LiesBereich(w, mn, mx));
  EXPECT_EQ(w + mn + mx, 0);
  // Without a split the key stays unhandled, unlike an arrow across the axis of a working
  // splitter.
  EXPECT_FALSE(kante.Taste(Key::Left));
  EXPECT_FALSE(kante.Teiler->SetzeBereich(50));
  kante.ZieheGanz(-30);
  EXPECT_EQ(kante.Spalten[0]->Width(), GridLength::Star(1));

  Teilerprobe breit({{GridLength::Star(1)}, {GridLength::Star(1)}, {GridLength::Star(1)}}, 0, 300);
  // A splitter spanning two columns has no single boundary to move, even with a third column
  // beside it.
  Grid::SetColumnSpan(breit.Teiler.get(), 2);
  breit.Lege();
  EXPECT_FALSE(breit.Teiler->LiesBereich(w, mn, mx));

  auto allein = FrameworkElement::Neu<GridSplitter>();
  EXPECT_FALSE(allein->LiesBereich(w, mn, mx));
  EXPECT_FALSE(allein->SetzeBereich(10));
}

TEST(GridSplitter, HitAreaWidenedByTheTheme) {
  // The splitter is 2 wide, so its own area runs from x = 0 to 2 and its middle is at 1.
  Teilerprobe p({{GridLength::Star(1)}, {GridLength::Star(1)}}, 0, 200, HorizontalAlignment::Right, 2);
  struct Fall {
    double treffer;
    double x;
    bool trifft;
  };
  // An extent of 10 reaches 5 to each side of the middle, from -4 to 6. With 100 it would reach to
  // -49, but -9 already misses, so the widening is capped. An infinite extent widens nothing.
  const Fall faelle[] = {
      {0, -0.5, false}, {0, 1, true},    {10, -4, true},   {10, -4.5, false},
      {10, 6, true},    {100, -8, true}, {100, -9, false}, {INFINITY, -0.5, false},
  };
  for (const Fall& f : faelle) {
    auto d = ResourceDictionary::Neu();
    d->Setze(&ThemeMasse::TeilerTreffer, f.treffer);
    p.Teiler->SetResources(d);
    // The points are in the splitter's own coordinates, so a negative x lies to its left.
    EXPECT_EQ(p.Teiler->TrifftSelbst({f.x, 50}), f.trifft) << f.treffer << " " << f.x;
  }
}

// The mend: a drag, the keys and the preview never squeeze a star neighbour below its minimum.
TEST(GridSplitter, LimitsKeepTheStarMinimum) {
  struct Fall {
    const char* name;
    std::vector<Spaltendef> spalten;
    double breite;
    double schritt;
    double erwartet1, erwartet2;
  };
  // First case: 200 + 100 would fit the maximum of 300, but 305 - 5 - 20 leaves 280. Second case:
  // the star starts at 205 - 5 - 100 = 100, so -150 stops at its minimum of 50 and the pixel
  // column grows to 150.
  const Fall faelle[] = {
      {"pixel of max 300 beside star of min 20, +100",
       {{GridLength::Pixel(200), 0, 300}, {GridLength::Pixel(5)}, {GridLength::Star(1), 20}},
       305,
       100,
       280,
       20},
      {"star of min 50 beside pixel of max 300, -150",
       {{GridLength::Star(1), 50}, {GridLength::Pixel(5)}, {GridLength::Pixel(100), 0, 300}},
       205,
       -150,
       50,
       150},
  };
  for (const Fall& f : faelle) {
    // All four ways of moving must stop at the same limit.
    for (int weg = 0; weg < 4; ++weg) {
      Teilerprobe p(f.spalten, 1, f.breite, HorizontalAlignment::Stretch);
      ASSERT_TRUE(p.Teiler->IstSpaltenTeiler());
      const char* wie[] = {"drag", "key", "preview", "range"};
      if (weg == 0) {
        p.ZieheGanz(f.schritt);
      } else if (weg == 1) {
        // The step has to be positive, so the sign goes into the choice of key.
        p.Teiler->SetKeyboardIncrement(std::abs(f.schritt));
        EXPECT_TRUE(p.Taste(f.schritt > 0 ? Key::Right : Key::Left));
      } else if (weg == 2) {
        p.Teiler->SetShowsPreview(true);
        p.ZieheGanz(f.schritt);
      } else {
        // Asks for 300 in the first case, beyond the 280 allowed, and still returns true because
        // the split moved.
        EXPECT_TRUE(p.Teiler->SetzeBereich(Breite(*p.Spalten[0]) + f.schritt));
      }
      EXPECT_DOUBLE_EQ(Breite(*p.Spalten[0]), f.erwartet1) << f.name << " " << wie[weg];
      EXPECT_DOUBLE_EQ(Breite(*p.Spalten[2]), f.erwartet2) << f.name << " " << wie[weg];
      // A second layout catches lengths that give the right widths once but do not hold.
      p.Lege();
      EXPECT_DOUBLE_EQ(Breite(*p.Spalten[0]), f.erwartet1) << f.name << " " << wie[weg] << " laid out";
      EXPECT_DOUBLE_EQ(Breite(*p.Spalten[2]), f.erwartet2) << f.name << " " << wie[weg] << " laid out";
    }
  }
}

TEST(GridSplitter, ReadsItsRange) {
  Teilerprobe p({{GridLength::Pixel(200), 0, 300}, {GridLength::Pixel(5)}, {GridLength::Star(1), 20}}, 1, 305,
                HorizontalAlignment::Stretch);
  double w, mn, mx;
  ASSERT_TRUE(p.Teiler->LiesBereich(w, mn, mx));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(mn, 0);
  // The star's minimum again sets the upper end, not the column's own maximum of 300.
  EXPECT_EQ(mx, 280);
  // Two pixel columns without maxima: the largest finite double.
  Teilerprobe q({{GridLength::Pixel(50), 10}, {GridLength::Pixel(5)}, {GridLength::Pixel(60)}}, 1, 305,
                HorizontalAlignment::Stretch);
  ASSERT_TRUE(q.Teiler->LiesBereich(w, mn, mx));
  EXPECT_EQ(w, 50);
  EXPECT_EQ(mn, 10);
  EXPECT_EQ(mx, std::numeric_limits<double>::max());
  // NaN is turned away by the return value, not by an exception.
  EXPECT_FALSE(q.Teiler->SetzeBereich(std::numeric_limits<double>::quiet_NaN()));
  // Busy while dragging.
  q.Beginne();
  // The drag owns the split until its release; the same call succeeds right after LasseLos.
  EXPECT_FALSE(q.Teiler->SetzeBereich(80));
  q.LasseLos(0);
  EXPECT_TRUE(q.Teiler->SetzeBereich(80));
  EXPECT_EQ(q.Spalten[0]->Width(), GridLength::Pixel(80));
}

TEST(GridSplitter, NonInvertibleTransformEndsQuietly) {
  Teilerprobe p({{GridLength::Pixel(100)}, {GridLength::Star(1)}}, 0, 400);
  p.Beginne();
  // A horizontal scale of 0 has no inverse, so an offset in the root can't be mapped back into the
  // grid.
  p.Raster->SetRenderTransform(Matrix::CreateScale(0, 1));
  ZiehArgs delta(Thumb::DragDeltaEvent, 30, 0);
  delta.SetSource(p.Teiler.get());
  p.Teiler->RaiseEvent(delta);
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(100));
  p.Raster->SetRenderTransform(Matrix::Identity);
  // With the transform restored, the offset itself is what can't be used.
  ZiehArgs unendlich(Thumb::DragDeltaEvent, INFINITY, 0);
  unendlich.SetSource(p.Teiler.get());
  p.Teiler->RaiseEvent(unendlich);
  EXPECT_EQ(p.Spalten[0]->Width(), GridLength::Pixel(100));
}

// Random grids of pixel, auto and star columns with limits, moved by drags, keys and ranges:
// no column shrinks below its minimum (or its size before, when it was already smaller), and
// the star weights keep their sum.
TEST(GridSplitter, RandomGridsKeepMinimaAndWeights) {
  // The fixed seed makes a failing round come up again on the next run of the same build.
  std::mt19937 zufall(58);
  auto zahl = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
  auto ganz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
  for (int runde = 0; runde < 200; ++runde) {
    const int anzahl = ganz(3, 6);
    const int spalte = ganz(0, anzahl - 1);
    std::vector<Spaltendef> spalten;
    for (int i = 0; i < anzahl; ++i) {
      Spaltendef d;
      const int art = ganz(0, 2);
      // Star weights are multiples of one half, from 0.5 to 4.
      d.laenge = art == 0   ? GridLength::Pixel(std::round(zahl(10, 150)))
                 : art == 1 ? GridLength::Auto()
                            : GridLength::Star(std::round(zahl(1, 8)) / 2);
      d.min = ganz(0, 1) ? std::round(zahl(0, 60)) : 0;
      // Built on top of the minimum, so the two limits never cross.
      d.max = ganz(0, 2) == 0 ? d.min + std::round(zahl(0, 200)) : INFINITY;
      spalten.push_back(d);
    }
    const HorizontalAlignment ausrichtungen[] = {HorizontalAlignment::Left, HorizontalAlignment::Right,
                                                 HorizontalAlignment::Stretch};
    Teilerprobe p(spalten, spalte, std::round(zahl(200, 700)), ausrichtungen[ganz(0, 2)], ganz(2, 8));
    // Taken from the declared weights and not the widths, so pixel columns changing size does not
    // disturb it.
    auto sternsumme = [&] {
      double s = 0;
      for (auto& d : p.Spalten)
        if (d->Width().IsStar()) s += d->Width().Value();
      return s;
    };
    const double summe = sternsumme();
    for (int schritt = 0; schritt < 12; ++schritt) {
      std::vector<double> vorher;
      // Needed for the bound below: a column may already be narrower than its minimum, which is no
      // fault of the step to come.
      for (auto& d : p.Spalten) vorher.push_back(Breite(*d));
      const double weite = std::round(zahl(-300, 300));
      switch (ganz(0, 4)) {
        case 0: p.ZieheGanz(weite); break;
        case 1:
          // Toggled and not reset, so later steps of the round run in whichever mode is left.
          p.Teiler->SetShowsPreview(!p.Teiler->ShowsPreview());
          p.Beginne();
          p.Ziehe(weite / 2);
          // The second move counts from the same start, so the release at weite agrees with it.
          p.Ziehe(weite);
          if (ganz(0, 3) == 0)
            p.Taste(Key::Escape);
          else
            p.LasseLos(weite);
          break;
        case 2:
          // The added 1 keeps the step above zero when weite was rounded to 0.
          p.Teiler->SetKeyboardIncrement(std::abs(weite) + 1);
          p.Taste(weite < 0 ? Key::Left : Key::Right);
          break;
        case 3: {
          double w, mn, mx;
          if (p.Teiler->LiesBereich(w, mn, mx)) {
            // The range must contain the present size, even for a column that starts outside its
            // limits.
            EXPECT_LE(mn, w);
            EXPECT_LE(w, mx);
          }
          // Reaches beyond what many of these grids allow; the checks after the switch must hold
          // whether or not it moves.
          p.Teiler->SetzeBereich(zahl(-50, 800));
          break;
        }
        default:
          p.Teiler->SetDragIncrement(ganz(1, 20));
          p.ZieheGanz(weite);
          break;
      }
      for (std::size_t i = 0; i < p.Spalten.size(); ++i) {
        // For a minimum of 40 and a column 25 wide before, the bound is 25: the step may leave it
        // small but not shrink it further.
        const double grenze = std::min(p.Spalten[i]->MinWidth(), vorher[i]);
        EXPECT_GE(Breite(*p.Spalten[i]), grenze - 1e-9)
            << "Runde " << runde << " Schritt " << schritt << " Spalte " << i;
      }
      // The tolerance grows with the sum, as the rounding error of the weights does.
      EXPECT_NEAR(sternsumme(), summe, 1e-9 * (1 + summe)) << "Runde " << runde << " Schritt " << schritt;
      // Comes after the checks, so they see the state the action itself left behind.
      p.Lege();
    }
  }
}

}  // namespace
}  // namespace varnek::ui
