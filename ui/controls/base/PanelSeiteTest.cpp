// A page of nested stack, dock, uniform-grid and star-grid panels with backgrounds and
// ellipses, drawn by the rasteriser at two widths; the star columns reflow, and a stroke-only
// ellipse is hit on its outline and missed at its centre.
#include <gtest/gtest.h>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/testhilfe/Panelseite.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::ui {
namespace {

using Seite = test::Panelseite;

TEST(PanelSeite, DrawsAndReflowsTheStarColumns) {
  Seite s;
  auto schmal = s.Male(640, 400);
  test::SchreibePng(schmal, basis::test::Ausgabepfad("panelseite.png"));
  auto& spalten = s.Wurzel->ColumnDefinitions();
  EXPECT_DOUBLE_EQ(spalten[0].ActualWidth(), 160);
  EXPECT_DOUBLE_EQ(spalten[1].ActualWidth(), 320);
  EXPECT_DOUBLE_EQ(spalten[2].Offset(), 480);
  EXPECT_DOUBLE_EQ(s.Wurzel->RowDefinitions()[0].ActualHeight(), 48);

  auto breit = s.Male(960, 400);
  test::SchreibePng(breit, basis::test::Ausgabepfad("panelseite-breit.png"));
  EXPECT_DOUBLE_EQ(spalten[0].ActualWidth(), 240);
  EXPECT_DOUBLE_EQ(spalten[1].ActualWidth(), 480);
  EXPECT_DOUBLE_EQ(spalten[2].Offset(), 720);
}

TEST(PanelSeite, StrokeOnlyEllipseIsHitOnItsOutlineAndMissedAtItsCentre) {
  Seite s;
  (void)s.Male(640, 400);
  const Matrix m = s.Ring->LokalZuWurzel();
  const Rect& r = s.Ring->Lage();
  const Point mitte = m.Transform({r.Width / 2, r.Height / 2});
  const Point rand = m.Transform({r.Width / 2, 4});
  EXPECT_EQ(s.Wurzel->HitTest(rand), s.Ring.get());
  EXPECT_NE(s.Wurzel->HitTest(mitte), s.Ring.get());
  EXPECT_NE(s.Wurzel->HitTest(mitte), nullptr);
}

}  // namespace
}  // namespace varnek::ui
