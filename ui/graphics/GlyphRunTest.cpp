/*
 * Pins down what users of GlyphRun rely on: which argument error is reported first, how a reusable
 * run grows and keeps its arrays, and what the typeface without outlines answers. No font is
 * needed, as the shared typeface from OhneUmrisse stands in wherever a valid one is required.
 */
#include "ui/graphics/GlyphRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

TEST(GlyphRun, Pruefungen) {
  auto t = GlyphRun::OhneUmrisse();
  const std::vector<std::int32_t> drei{1, 2, 3};
  const std::vector<Point> zwei{{0, 0}, {5, 0}};
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { GlyphRun(t, 12, {}, drei, zwei); }),
            "Je Glyphe ist genau eine Position nötig. (Parameter „positions“)");
  for (double em : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    // The em size is checked before the counts.
    ASSERT_EQ(ErwarteFehler<basis::BereichFehler>([&] { GlyphRun(t, em, {}, drei, zwei); }),
              "Die Em-Grösse muss endlich und grösser als 0 sein. (Parameter „emSize“)");
  }
  // The counts still differ here, so this also shows that the typeface is checked before them.
  EXPECT_THROW(GlyphRun(nullptr, 12, {}, drei, zwei), basis::ArgumentNullFehler);
  EXPECT_THROW(GlyphRun(-1), basis::BereichFehler);
}

TEST(GlyphRun, WiederverwendbarWaechstUndBehaelt) {
  GlyphRun lauf(4);
  // Before the first Setze, a reusable run already has a usable typeface and an em size of 1.
  EXPECT_EQ(lauf.Typeface(), GlyphRun::OhneUmrisse());
  EXPECT_EQ(lauf.EmSize(), 1);
  std::vector<std::int32_t> g(10, 7);
  std::vector<Point> p(10, Point{1, 2});
  // Ten exceeds twice the capacity of 4, so the arrays take exactly the requested size.
  lauf.Setze(GlyphRun::OhneUmrisse(), 16, {3, 4}, g, p);
  EXPECT_EQ(lauf.Glyphs().size(), 10u);
  EXPECT_EQ(lauf.Positions().size(), 10u);
  EXPECT_EQ(lauf.Count(), 10);
  // Remembers the address to prove that the smaller refill below reuses the array and changes just
  // the count.
  const auto* vorher = lauf.Glyphs().data();
  lauf.Setze(GlyphRun::OhneUmrisse(), 16, {}, std::span(g).first(3), std::span(p).first(3));
  EXPECT_EQ(lauf.Count(), 3);
  EXPECT_EQ(lauf.Glyphs().data(), vorher);
  EXPECT_EQ(lauf.Glyphs().size(), 10u);
  // Four glyphs exceed three slots by one; doubling to 6 outweighs the request of 4.
  GlyphRun klein(3);
  klein.Setze(GlyphRun::OhneUmrisse(), 1, {}, std::span(g).first(4), std::span(p).first(4));
  EXPECT_EQ(klein.Glyphs().size(), 6u);  // doubled

  GlyphRun fest(GlyphRun::OhneUmrisse(), 12, {}, g, p);
  EXPECT_FALSE(fest.Wiederverwendbar());
  // The arguments are valid, so the error can only come from the run being fixed.
  ASSERT_EQ(ErwarteFehler<basis::OperationFehler>([&] { fest.Setze(GlyphRun::OhneUmrisse(), 12, {}, g, p); }),
            "Ein öffentlich erzeugter GlyphRun ist unveränderlich.");
}

TEST(GlyphRun, OhneUmrisseUndAufzeichnungen) {
  // Both outputs start out filled, so the first pass shows that a refusal also clears them.
  std::shared_ptr<const PathGeometry> umriss = PathGeometry::Rectangle({0, 0, 1, 1});
  Farbbild bild{nullptr, {1, 1, 1, 1}};
  for (int g : {0, 1, 65535}) {
    EXPECT_FALSE(GlyphRun::OhneUmrisse()->TryGetGlyphOutline(g, umriss));
    EXPECT_EQ(umriss, nullptr);
    EXPECT_FALSE(GlyphRun::OhneUmrisse()->TryGetFarbbild(g, 12, bild));
    EXPECT_EQ(bild, Farbbild{});
  }
  auto pinsel = std::make_shared<const SolidColorBrush>(Color{255, 1, 2, 3});
  const Farbebene e{nullptr, pinsel, Matrix::Identity};
  // Stops inside the word Transform, which leaves the matrix's own text form out of this test.
  EXPECT_EQ(e.Text().substr(0, 52), "Farbebene { Umriss = , Pinsel = SolidColorBrush, Tra");
  // A second brush of the same colour is a different object, so the layers are unequal.
  EXPECT_NE(e, (Farbebene{nullptr, std::make_shared<const SolidColorBrush>(Color{255, 1, 2, 3}), Matrix::Identity}));
}

}  // namespace
}  // namespace varnek::ui
