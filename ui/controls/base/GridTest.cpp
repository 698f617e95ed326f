/*
 * Checks Grid and GridLength by laying out children of fixed size and comparing track widths,
 * offsets and child rectangles with sums done by hand. Small builders add definitions and children
 * to grids that have layout rounding switched off. The layout tests measure before they arrange,
 * as the measure pass fills the axes. Others cover the refusals: invalid lengths, bounds and cell
 * values must throw, and a refused bound or cell value leaves the previous one in place.
 */
#include "ui/controls/base/Grid.h"

#include <gtest/gtest.h>

#include <limits>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

std::shared_ptr<ColumnDefinition> Spalte(Grid& g, GridLength l) {
  auto d = std::make_shared<ColumnDefinition>(l);
  g.ColumnDefinitions().Add(d);
  return d;
}
std::shared_ptr<RowDefinition> Zeile(Grid& g, GridLength l) {
  auto d = std::make_shared<RowDefinition>(l);
  g.RowDefinitions().Add(d);
  return d;
}
// The cell values are set before Add, so the child enters the grid with its final cell.
std::shared_ptr<test::Knoten> Kind(Grid& g, double b, double h, int spalte = 0, int zeile = 0, int spalten = 1,
                                   int zeilen = 1) {
  auto k = test::Fest(b, h);
  Grid::SetColumn(k.get(), spalte);
  Grid::SetRow(k.get(), zeile);
  Grid::SetColumnSpan(k.get(), spalten);
  Grid::SetRowSpan(k.get(), zeilen);
  g.Children().Add(k);
  return k;
}
std::unique_ptr<Grid> NeuesGrid() {
  auto g = std::make_unique<Grid>();
  // The expected values are compared exactly, so no rounding to pixels may step in.
  g->SetUseLayoutRounding(false);
  return g;
}

TEST(GridLength, PruefeRefusesWithItsMessage) {
  EXPECT_EQ(GridLength::Pixel(5).Value(), 5);
  EXPECT_EQ(GridLength::Star(2).Einheit(), GridUnitType::Star);
  EXPECT_TRUE(GridLength::Auto().IsAuto());
  EXPECT_EQ(GridLength::Auto().Value(), 1);
  struct Fall {
    double Zahl;
    const char* Text;
  };
  for (const Fall f : {Fall{-1.5, "-1.5"}, Fall{INFINITY, "∞"}, Fall{std::nan(""), "NaN"}}) {
    try {
      (void)GridLength::Pixel(f.Zahl);
      ADD_FAILURE();
    } catch (const basis::ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), "einheiten");
      EXPECT_EQ(e.Nachricht().rfind("Der Wert ", 0), 0u) << e.Nachricht();
      EXPECT_NE(e.Nachricht().find(" ist keine gültige Länge (endlich, ≥ 0)."), std::string::npos);
    }
    try {
      (void)GridLength::Star(f.Zahl);
      ADD_FAILURE();
    } catch (const basis::ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), "gewicht");
    }
  }
  EXPECT_EQ(GridLength::Pixel(0), GridLength::Pixel(0));
  EXPECT_FALSE(GridLength::Pixel(1) == GridLength::Star(1));
}

TEST(Grid, WithoutDefinitionsIsOneStarCell) {
  auto g = NeuesGrid();
  // The second child asks for column 3 and row 3 and is cut to the only cell. The desired size
  // takes width 30 from one child and height 40 from the other.
  auto a = Kind(*g, 30, 10), b = Kind(*g, 20, 40, 3, 3);
  test::Lege(*g, {100, 100});
  EXPECT_EQ(g->GemesseneGroesse(), (Size{30, 40}));
  EXPECT_EQ(a->LetzteAnordnung(), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(b->LetzteAnordnung(), (Rect{0, 0, 100, 100}));
}

// Each case builds its columns, measures with Verfuegbar, arranges at Breite and lists the
// expected widths. In the infinite cases only the arrange width is finite.
TEST(Grid, TrackSizing) {
  struct Fall {
    const char* Name;
    std::function<void(Grid&)> Bau;
    Size Verfuegbar;
    double Breite;
    std::vector<double> Spalten;
  };
  const std::vector<Fall> faelle = {
      {"auto 60, stars 1 and 2",
       [](Grid& g) {
         // The auto column takes 60 from its child; the remaining 240 over weight 3 gives 80 and
         // 160.
         Spalte(g, GridLength::Auto());
         Spalte(g, GridLength::Star(1));
         Spalte(g, GridLength::Star(2));
         Kind(g, 60, 10);
       },
       {300, 100},
       300,
       {60, 80, 160}},
      {"star with minimum 100 in a narrow grid",
       [](Grid& g) {
         // An equal split of 120 gives 40, below the minimum; held at 100, the column leaves 20
         // for the other two.
         Spalte(g, GridLength::Star(1))->SetMinWidth(100);
         Spalte(g, GridLength::Star(1));
         Spalte(g, GridLength::Star(1));
       },
       {120, 10},
       120,
       {100, 10, 10}},
      {"star with maximum 50 gives up its excess",
       [](Grid& g) {
         // An equal share is 100, above the maximum; 300 - 50 leaves 250, or 125 each.
         Spalte(g, GridLength::Star(1))->SetMaxWidth(50);
         Spalte(g, GridLength::Star(1));
         Spalte(g, GridLength::Star(1));
       },
       {300, 10},
       300,
       {50, 125, 125}},
      {"span over auto and pixel widens only the auto column",
       [](Grid& g) {
         // The pixel column keeps its 30, so the auto one takes the missing 70 of 100.
         Spalte(g, GridLength::Auto());
         Spalte(g, GridLength::Pixel(30));
         Kind(g, 100, 10, 0, 0, 2);
       },
       {INFINITY, 10},
       100,
       {70, 30}},
      {"span over two autos shares the surplus, capped by the maximum",
       [](Grid& g) {
         // Half of 100 would be 50, but the first column stops at 20 and the second takes the
         // other 80.
         Spalte(g, GridLength::Auto())->SetMaxWidth(20);
         Spalte(g, GridLength::Auto());
         Kind(g, 100, 10, 0, 0, 2);
       },
       {INFINITY, 10},
       100,
       {20, 80}},
      {"stars measured at infinite width act as autos, then share the final width",
       [](Grid& g) {
         // Content gives 40 and 10 while measuring; at 100 the equal weights take over and both
         // reach 50.
         Spalte(g, GridLength::Star(1));
         Spalte(g, GridLength::Star(1));
         Kind(g, 40, 10, 0);
         Kind(g, 10, 10, 1);
       },
       {INFINITY, INFINITY},
       100,
       {50, 50}},
      {"infinite measure floors the stars at their content",
       [](Grid& g) {
         // An equal share of 50 would be below the content of 80, so the first keeps 80 and the
         // second gets 20.
         Spalte(g, GridLength::Star(1));
         Spalte(g, GridLength::Star(1));
         Kind(g, 80, 10, 0);
       },
       {INFINITY, INFINITY},
       100,
       {80, 20}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto g = NeuesGrid();
    f.Bau(*g);
    g->Measure(f.Verfuegbar);
    g->Arrange({0, 0, f.Breite, 50});
    ASSERT_EQ(g->ColumnDefinitions().Count(), static_cast<int>(f.Spalten.size()));
    // Each offset must be the sum of the widths before it, so the columns leave no gap.
    double versatz = 0;
    for (int i = 0; i < g->ColumnDefinitions().Count(); ++i) {
      EXPECT_DOUBLE_EQ(g->ColumnDefinitions()[i].ActualWidth(), f.Spalten[static_cast<std::size_t>(i)]) << i;
      EXPECT_DOUBLE_EQ(g->ColumnDefinitions()[i].Offset(), versatz) << i;
      versatz += f.Spalten[static_cast<std::size_t>(i)];
    }
  }
}

TEST(Grid, MeasureAtInfiniteWidthReportsStarsByContent) {
  auto g = NeuesGrid();
  Spalte(*g, GridLength::Star(1));
  Spalte(*g, GridLength::Star(2));
  Kind(*g, 40, 10, 0);
  Kind(*g, 10, 10, 1);
  g->Measure({INFINITY, INFINITY});
  // 40 + 10 = 50: without a finite width the weights 1 and 2 play no part.
  EXPECT_EQ(g->GemesseneGroesse(), (Size{50, 10}));
}

TEST(Grid, CellsAreCutToTheDefinitions) {
  auto g = NeuesGrid();
  for (int i = 0; i < 3; ++i) Zeile(*g, GridLength::Pixel(10));
  // Row 5 is cut to the last row, index 2. Row 1 with span 4 keeps its start and is cut to 2 rows,
  // so it is 20 high.
  auto a = Kind(*g, 5, 5, 0, 5), b = Kind(*g, 5, 5, 0, 1, 1, 4);
  test::Lege(*g, {50, 30});
  EXPECT_EQ(a->LetzteAnordnung(), (Rect{0, 20, 50, 10}));
  EXPECT_EQ(b->LetzteAnordnung(), (Rect{0, 10, 50, 20}));
}

TEST(Grid, DefinitionsBelongToOneGridAndEqualLengthsChangeNothing) {
  auto g = NeuesGrid(), h = NeuesGrid();
  auto z = Zeile(*g, GridLength::Pixel(10));
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { h->RowDefinitions().Add(z); }),
            "Die Definition gehört schon zu einem Grid; zuerst dort entfernen.");
  EXPECT_EQ(h->RowDefinitions().Count(), 0);
  EXPECT_THROW(h->RowDefinitions().Add(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW((void)g->RowDefinitions()[1], basis::BereichFehler);
  test::Lege(*g, {10, 10});
  // An equal length leaves the measure valid; only the change to 12 invalidates it.
  z->SetHeight(GridLength::Pixel(10));
  EXPECT_FALSE(g->MessungUngueltig());
  z->SetHeight(GridLength::Pixel(12));
  EXPECT_TRUE(g->MessungUngueltig());
  int n = 0;
  EXPECT_THROW(
      for (RowDefinition& d
           : g->RowDefinitions()) {
        (void)d;
        // Added once, in the first round; the loop must notice the change and throw instead of
        // running on over a changed list.
        if (++n == 1) g->RowDefinitions().Add(std::make_shared<RowDefinition>());
      },
      basis::OperationFehler);
}

TEST(Grid, DefinitionBoundsAreCheckedLikeElementBounds) {
  ColumnDefinition d;
  d.SetMinWidth(5);
  d.SetMaxWidth(INFINITY);
  // Infinity is refused as a minimum but accepted as a maximum, where it means no limit.
  for (double schlecht : {std::nan(""), -1.0, double(INFINITY)}) {
    EXPECT_THROW(d.SetMinWidth(schlecht), basis::ArgumentFehler) << schlecht;
    EXPECT_EQ(d.MinWidth(), 5);
  }
  for (double schlecht : {std::nan(""), -1.0}) {
    EXPECT_THROW(d.SetMaxWidth(schlecht), basis::ArgumentFehler) << schlecht;
    EXPECT_EQ(d.MaxWidth(), INFINITY);
  }
  RowDefinition r;
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { r.SetMinHeight(-2); }),
            "Der Wert „-2“ ist für RowDefinition.MinHeight ungültig. (Parameter „wert“)");
}

TEST(Grid, CellValuesBelowTheirMinimumAreRefused) {
  auto k = test::Fest(1, 1);
  Grid::SetRow(k.get(), 2);
  EXPECT_THROW(Grid::SetRow(k.get(), -1), basis::ArgumentFehler);
  EXPECT_THROW(Grid::SetColumn(k.get(), -1), basis::ArgumentFehler);
  EXPECT_THROW(Grid::SetRowSpan(k.get(), 0), basis::ArgumentFehler);
  EXPECT_THROW(Grid::SetColumnSpan(k.get(), 0), basis::ArgumentFehler);
  EXPECT_EQ(Grid::Lies(k.get(), Grid::RowProperty), 2);
  EXPECT_EQ(Grid::Lies(k.get(), Grid::RowSpanProperty), 1);
  EXPECT_THROW((void)Grid::Lies(nullptr, Grid::RowProperty), basis::ArgumentNullFehler);
}

TEST(Grid, HugeLengthsSaturate) {
  auto g = NeuesGrid();
  for (int i = 0; i < 3; ++i) {
    // Three times 1e308 exceeds the largest double, about 1.8e308, so plain sums would turn
    // infinite.
    Spalte(*g, GridLength::Pixel(1e308));
    Zeile(*g, GridLength::Star(1e308));
  }
  Kind(*g, 1e308, 1e308, 0, 0, 3, 3);
  g->Measure({INFINITY, INFINITY});
  EXPECT_EQ(g->GemesseneGroesse().Width, std::numeric_limits<double>::max());
  g->Arrange({0, 0, 1e308, 1e308});
  for (int i = 0; i < 3; ++i) {
    // The third column starts after 2e308, beyond the range, and must still have a finite offset.
    EXPECT_TRUE(std::isfinite(g->ColumnDefinitions()[i].Offset()));
    EXPECT_TRUE(std::isfinite(g->RowDefinitions()[i].ActualHeight()));
  }
}

}  // namespace
}  // namespace varnek::ui
