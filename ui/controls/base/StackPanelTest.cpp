/*
 * Lays out panels of fixed-size children and checks the size the panel asks for and the slot each
 * child receives. Further cases cover saturation at the largest double and refused property
 * values.
 */
#include "ui/controls/base/StackPanel.h"

#include <gtest/gtest.h>

#include <limits>

#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

constexpr double Groesst = std::numeric_limits<double>::max();

TEST(StackPanel, VerticalGapsOnlyBetweenVisibleChildren) {
  StackPanel p;
  p.SetUseLayoutRounding(false);
  p.SetSpacing(4);
  auto a = test::Fest(10, 20), b = test::Fest(30, 5), c = test::Fest(5, 7), weg = test::Fest(50, 50);
  weg->SetVisibility(Visibility::Collapsed);
  // The collapsed child stands between two visible ones, where a wrongly counted gap would move b
  // and c.
  for (auto& k : {a, weg, b, c}) p.Children().Add(k);
  test::Lege(p, {100, 200});
  EXPECT_EQ(p.GemesseneGroesse(), (Size{30, 20 + 5 + 7 + 8}));
  EXPECT_EQ(a->LetzteAnordnung(), (Rect{0, 0, 100, 20}));
  EXPECT_EQ(weg->LetzteAnordnung(), (Rect{0, 0, 0, 0}));
  // b starts after a and one gap, 20 + 4 = 24, and c after b and another, 24 + 5 + 4 = 33.
  EXPECT_EQ(b->LetzteAnordnung(), (Rect{0, 24, 100, 5}));
  EXPECT_EQ(c->LetzteAnordnung(), (Rect{0, 33, 100, 7}));
}

TEST(StackPanel, HorizontalMeasuresChildrenWithInfiniteWidth) {
  StackPanel p;
  p.SetUseLayoutRounding(false);
  p.SetOrientation(Orientation::Horizontal);
  Size gesehen{};
  auto a = test::Fest(10, 20), b = test::Fest(30, 5);
  // The hook records the size the panel offers and answers with the size that Fest was given.
  a->Messen = [&](Size s) {
    gesehen = s;
    return Size{10, 20};
  };
  p.Children().Add(a);
  p.Children().Add(b);
  p.Measure({50, 60});
  EXPECT_EQ(gesehen, (Size{INFINITY, 60}));
  EXPECT_EQ(p.GemesseneGroesse(), (Size{40, 20}));
  p.Arrange({0, 0, 50, 60});
  EXPECT_EQ(b->LetzteAnordnung(), (Rect{10, 0, 30, 60}));
}

TEST(StackPanel, HugeGapsAndChildrenSaturateInsteadOfAskingForNothing) {
  struct Fall {
    double Abstand, Hoehe;
  };
  // Each case passes the largest double, about 1.8e308, in another way: two gaps of 1e308, three
  // children of 1e308, and both at the maximum.
  for (const Fall f : {Fall{1e308, 1}, Fall{0, 1e308}, Fall{Groesst, Groesst}}) {
    SCOPED_TRACE(f.Abstand);
    StackPanel p;
    p.SetUseLayoutRounding(false);
    p.SetSpacing(f.Abstand);
    std::vector<std::shared_ptr<test::Knoten>> kinder;
    for (int i = 0; i < 3; ++i) {
      kinder.push_back(test::Fest(1, f.Hoehe));
      p.Children().Add(kinder.back());
    }
    p.Measure({10, INFINITY});
    EXPECT_EQ(p.GemesseneGroesse().Height, Groesst);
    p.Arrange({0, 0, 10, Groesst});
    // Positions saturate too; an infinite one would leave the child nowhere.
    for (auto& k : kinder) EXPECT_TRUE(std::isfinite(k->LetzteAnordnung().Y));
  }
}

TEST(StackPanel, BadValuesAreRefusedAndTheOldOneStays) {
  StackPanel p;
  p.SetSpacing(3);
  for (double schlecht : {std::nan(""), -1.0, double(INFINITY), -double(INFINITY)}) {
    EXPECT_THROW(p.SetSpacing(schlecht), basis::ArgumentFehler);
    EXPECT_EQ(p.Spacing(), 3);
  }
  // 2 is the first number past the two directions.
  EXPECT_THROW(p.SetOrientation(static_cast<Orientation>(2)), basis::ArgumentFehler);
  EXPECT_EQ(p.Orientation(), Orientation::Vertical);
}

}  // namespace
}  // namespace varnek::ui
