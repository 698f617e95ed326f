/*
 * Checks the grid in two ways: Berechne directly for the cell counts, and whole layouts for
 * placement and reports. The last test covers the property checks.
 */
#include "ui/controls/base/UniformGrid.h"

#include <gtest/gtest.h>

#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

TEST(UniformGrid, CellCounts) {
  struct Fall {
    int Kinder, Rows, Columns, First;
    int Zeilen, Spalten, Erste;
    bool Ueber;
  };
  // Each row gives the inputs and then the expected shape. The last three surround the limit: 2000
  // × 1000 is cut to 1000 rows, the largest counts leave 10 rows, and 1 × 100000 stays whole with
  // its last column as the first used.
  const Fall faelle[] = {
      {7, 0, 0, 0, 3, 3, 0, false},
      {7, 0, 3, 2, 3, 3, 2, false},
      {7, 2, 0, 0, 2, 4, 0, false},
      {7, 0, 3, 3, 3, 3, 0, false},
      {0, 0, 0, 0, 1, 1, 0, false},
      {4, 0, 0, 0, 2, 2, 0, false},
      {5, 0, 0, 0, 3, 3, 0, false},
      {1, 2000, 1000, 0, 1000, 1000, 0, true},
      {1, 100000, 100000, 0, 10, 100000, 0, true},
      {1, 1, 100000, 99999, 1, 100000, 99999, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.Kinder << " " << f.Rows << " " << f.Columns << " " << f.First);
    UniformGrid g;
    for (int i = 0; i < f.Kinder; ++i) g.Children().Add(test::Fest(1, 1));
    g.SetRows(f.Rows);
    g.SetColumns(f.Columns);
    g.SetFirstColumn(f.First);
    const auto z = g.Berechne();
    EXPECT_EQ(z.Zeilen, f.Zeilen);
    EXPECT_EQ(z.Spalten, f.Spalten);
    EXPECT_EQ(z.ErsteSpalte, f.Erste);
    EXPECT_EQ(z.UeberGrenze, f.Ueber);
  }
}

TEST(UniformGrid, FirstColumnShiftsCellsAndCollapsedUseNone) {
  UniformGrid g;
  g.SetUseLayoutRounding(false);
  g.SetColumns(3);
  g.SetFirstColumn(2);
  std::vector<std::shared_ptr<test::Knoten>> k;
  for (int i = 0; i < 8; ++i) {
    k.push_back(test::Fest(10, 5));
    g.Children().Add(k.back());
  }
  // Seven children remain; with the two skipped cells they fill 3 rows of 3, each cell 100 × 100.
  k[1]->SetVisibility(Visibility::Collapsed);
  test::Lege(g, {300, 300});
  // Three times the largest child in each direction: 3 × 10 and 3 × 5.
  EXPECT_EQ(g.GemesseneGroesse(), (Size{30, 15}));
  EXPECT_EQ(k[0]->LetzteAnordnung(), (Rect{200, 0, 100, 100}));
  EXPECT_EQ(k[1]->LetzteAnordnung(), (Rect{0, 0, 0, 0}));
  // The first child takes cell 2 and the collapsed one none, so this child takes cell 3: row 1,
  // column 0.
  EXPECT_EQ(k[2]->LetzteAnordnung(), (Rect{0, 100, 100, 100}));
  EXPECT_EQ(k[7]->LetzteAnordnung(), (Rect{200, 200, 100, 100}));
}

TEST(UniformGrid, OverLimitIsCutAndReportedOncePerEpisode) {
  test::TestSenke senke(true);
  UniformGrid g;
  g.Children().Add(test::Fest(1, 1));
  g.SetRows(2000);
  g.SetColumns(1000);
  test::Lege(g, {100, 100});
  // A new layout with unchanged counts belongs to the same episode and must add no second report.
  g.InvalidateMeasure();
  test::Lege(g, {100, 50});
  const std::string text = "Das Raster hätte mehr als 1000000 Zellen (Rows × Columns); die Zeilen werden begrenzt.";
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{text});
  EXPECT_TRUE(g.GrenzeGemeldet());
  // The setter alone clears the flag, before any layout runs.
  g.SetRows(10);
  EXPECT_FALSE(g.GrenzeGemeldet());
  test::Lege(g, {100, 100});
  // The excess returns after a layout that fitted, so a second report is due.
  g.SetRows(3000);
  test::Lege(g, {100, 100});
  EXPECT_EQ(senke.Texte().size(), 2u);
}

TEST(UniformGrid, CountsOutsideTheirRangeAreRefused) {
  UniformGrid g;
  g.SetRows(4);
  g.SetColumns(5);
  for (int schlecht : {-1, 100001}) {
    EXPECT_THROW(g.SetRows(schlecht), basis::ArgumentFehler);
    EXPECT_THROW(g.SetColumns(schlecht), basis::ArgumentFehler);
  }
  EXPECT_THROW(g.SetFirstColumn(-1), basis::ArgumentFehler);
  // A refused value leaves the earlier one in place.
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.Columns(), 5);
  g.SetRows(100000);
  EXPECT_EQ(g.Rows(), 100000);
}

}  // namespace
}  // namespace varnek::ui
