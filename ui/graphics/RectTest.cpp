/*
 * Checks rectangles for containment, union, emptiness and text, and compares and prints colors,
 * points and sizes. The first two tests loop over tables of cases and print the inputs on failure,
 * so that a failing row can be told from the others.
 */
#include "ui/graphics/Rect.h"

#include <gtest/gtest.h>

#include <limits>

#include "ui/graphics/Color.h"

namespace varnek::ui {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(Rect, ContainsHalboffen) {
  const Rect r{0, 0, 10, 10};
  struct Fall {
    Point p;
    bool drin;
  } faelle[] = {{{0, 0}, true},   {{9.999, 9.999}, true}, {{10, 5}, false},
                {{5, 10}, false}, {{-0.001, 5}, false},   {{NaN, 5}, false}};
  for (const auto& f : faelle) EXPECT_EQ(r.Contains(f.p), f.drin) << f.p.Text();
  // With a NaN width the right edge is NaN as well, and p.X < NaN is false for every point.
  EXPECT_FALSE((Rect{0, 0, NaN, 10}).Contains({1, 1}));
}

TEST(Rect, Union) {
  struct Fall {
    Rect a, b, ergebnis;
  } faelle[] = {
      {{}, {3, 4, 5, 6}, {3, 4, 5, 6}},
      {{}, {3, 4, -5, 6}, {3, 4, -5, 6}},  // an empty first side yields the other unchanged
      {{0, 0, 10, 10}, {20, 20, 0, 5}, {0, 0, 10, 10}},
      {{0, 0, 10, 10}, {5, -5, 10, 10}, {0, -5, 15, 15}},
      {{0, 0, 10, 10}, {NaN, 0, 5, 5}, {NaN, 0, NaN, 10}},  // NaN propagates
  };
  // The NaN row can match because Rect's operator== goes through GleichOderNaN; a plain == on
  // doubles would fail it. Its Height is still 10, since only X is NaN.
  for (const auto& f : faelle) EXPECT_EQ(Rect::Union(f.a, f.b), f.ergebnis) << f.a.Text() << " " << f.b.Text();
}

TEST(Rect, LeerUndText) {
  EXPECT_TRUE((Rect{0, 0, NaN, 5}).IsEmpty());
  EXPECT_TRUE((Rect{0, 0, 0, 5}).IsEmpty());
  EXPECT_FALSE((Rect{0, 0, 1, 1}).IsEmpty());
  EXPECT_EQ((Rect{1, 2, 3, 4}).Text(),
            "Rect { X = 1, Y = 2, Width = 3, Height = 4, Left = 1, Top = 2, Right = 4, Bottom = 6, IsEmpty = False }");
  EXPECT_EQ((Point{0.5, -0.0}), (Point{0.5, 0}));
  EXPECT_EQ((Size{NaN, 1}), (Size{NaN, 1}));
  EXPECT_EQ((Size{-1, 2}).Text(), "Size { Width = -1, Height = 2 }");
}

TEST(Color, GleichheitUndText) {
  const Color rot{255, 255, 0, 0};
  EXPECT_EQ(rot.Text(), "Color { A = 255, R = 255, G = 0, B = 0 }");
  EXPECT_NE(rot, (Color{254, 255, 0, 0}));
  EXPECT_NE(rot, (Color{255, 255, 0, 1}));
  EXPECT_EQ(rot, (Color{255, 255, 0, 0}));
}

}  // namespace
}  // namespace varnek::ui
