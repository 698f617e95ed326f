/*
 * Checks the panel with children of fixed size: the strips on all four sides, the fill child,
 * collapsed and oversized children, sums beyond the range of double, and refused arguments. The
 * helper docks a child and adds it, and the expected rectangles follow from the order of those
 * calls.
 */
#include "ui/controls/base/DockPanel.h"

#include <gtest/gtest.h>

#include <limits>

#include "ui/controls/base/testhilfe/Feste.h"

namespace varnek::ui {
namespace {

std::shared_ptr<test::Knoten> Angedockt(DockPanel& p, Dock seite, double b, double h) {
  auto k = test::Fest(b, h);
  DockPanel::SetDock(k.get(), seite);
  p.Children().Add(k);
  return k;
}

TEST(DockPanel, SidesAndFillChild) {
  DockPanel p;
  // Rounding is off so that the rectangles can be compared exactly.
  p.SetUseLayoutRounding(false);
  auto oben = Angedockt(p, Dock::Top, 50, 10);
  auto links = Angedockt(p, Dock::Left, 20, 30);
  auto rechts = Angedockt(p, Dock::Right, 15, 5);
  auto unten = Angedockt(p, Dock::Bottom, 40, 12);
  auto rest = Angedockt(p, Dock::Left, 5, 5);
  test::Lege(p, {100, 80});
  EXPECT_EQ(p.GemesseneGroesse(), (Size{75, 40}));
  EXPECT_EQ(oben->LetzteAnordnung(), (Rect{0, 0, 100, 10}));
  EXPECT_EQ(links->LetzteAnordnung(), (Rect{0, 10, 20, 70}));
  EXPECT_EQ(rechts->LetzteAnordnung(), (Rect{85, 10, 15, 70}));
  // Left 20 and right 15 leave 100 - 20 - 15 = 65 of width; the top edge is 80 - 12 = 68.
  EXPECT_EQ(unten->LetzteAnordnung(), (Rect{20, 68, 65, 12}));
  EXPECT_EQ(rest->LetzteAnordnung(), (Rect{20, 10, 65, 58}));
  p.SetLastChildFill(false);
  // The flag leaves the measure valid, so Arrange alone must bring the child back to its measured
  // width of 5.
  EXPECT_FALSE(p.MessungUngueltig());
  p.Arrange({0, 0, 100, 80});
  EXPECT_EQ(rest->LetzteAnordnung(), (Rect{20, 10, 5, 58}));
}

TEST(DockPanel, CollapsedLastChildIsTheFillChildAndGetsNothing) {
  DockPanel p;
  p.SetUseLayoutRounding(false);
  auto a = Angedockt(p, Dock::Left, 20, 30);
  auto b = Angedockt(p, Dock::Left, 20, 30);
  b->SetVisibility(Visibility::Collapsed);
  test::Lege(p, {100, 80});
  // The first child keeps its 20 of width: the collapsed one holds the fill role, and the rest
  // stays empty.
  EXPECT_EQ(a->LetzteAnordnung(), (Rect{0, 0, 20, 80}));
  EXPECT_EQ(b->LetzteAnordnung(), (Rect{0, 0, 0, 0}));
}

TEST(DockPanel, AllLeftSumsWidthsAndWideRightSitsAtZero) {
  DockPanel p;
  p.SetUseLayoutRounding(false);
  p.SetLastChildFill(false);
  Angedockt(p, Dock::Left, 20, 30);
  Angedockt(p, Dock::Left, 25, 40);
  p.Measure({INFINITY, INFINITY});
  // Widths add up to 20 + 25 = 45, while the height is the larger of 30 and 40.
  EXPECT_EQ(p.GemesseneGroesse(), (Size{45, 40}));
  DockPanel q;
  q.SetUseLayoutRounding(false);
  q.SetLastChildFill(false);
  auto breit = Angedockt(q, Dock::Right, 500, 10);
  test::Lege(q, {100, 50});
  EXPECT_EQ(breit->LetzteAnordnung().X, 0);
}

TEST(DockPanel, HugeChildrenSaturate) {
  DockPanel p;
  p.SetUseLayoutRounding(false);
  p.SetLastChildFill(false);
  std::vector<std::shared_ptr<test::Knoten>> k;
  // Two of each direction are needed: 1e308 alone fits a double, but twice that would be infinite,
  // so the sums must stop at the largest finite value.
  for (Dock d : {Dock::Top, Dock::Top, Dock::Left, Dock::Left, Dock::Bottom, Dock::Right})
    k.push_back(Angedockt(p, d, 1e308, 1e308));
  p.Measure({INFINITY, INFINITY});
  EXPECT_EQ(p.GemesseneGroesse(), (Size{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()}));
  p.Arrange({0, 0, 1e308, 1e308});
  for (auto& e : k) {
    const Rect r = e->LetzteAnordnung();
    EXPECT_TRUE(std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height));
  }
}

TEST(DockPanel, DockOutsideItsRangeAndNullElementsAreRefused) {
  auto k = test::Fest(1, 1);
  DockPanel::SetDock(k.get(), Dock::Bottom);
  // The enum ends at 3, so 4 is the first value refused, and the side set before must survive.
  EXPECT_THROW(DockPanel::SetDock(k.get(), static_cast<Dock>(4)), basis::ArgumentFehler);
  EXPECT_EQ(DockPanel::GetDock(k.get()), Dock::Bottom);
  EXPECT_THROW(DockPanel::SetDock(nullptr, Dock::Top), basis::ArgumentNullFehler);
  EXPECT_THROW((void)DockPanel::GetDock(nullptr), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::ui
