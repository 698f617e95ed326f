/*
 * Checks CornerRadius with numbers worked out by hand: shrinking the radii to fit a rectangle,
 * deriving the inner corners of a border, and writing the border ring into a reusable path buffer.
 * Thickness, which supplies the side widths of the inner outline, is checked here as well. NaN
 * runs through the cases: it equals itself in the value records and counts as 0 in the geometry.
 */
#include "ui/graphics/CornerRadius.h"

#include <gtest/gtest.h>

#include <limits>

#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(Thickness, AbgeleiteteWerteUndText) {
  const Thickness t{1, 2, 3, 4};
  EXPECT_EQ(t.Waagrecht(), 4);
  EXPECT_EQ(t.Senkrecht(), 6);
  EXPECT_EQ(t.Text(),
            "Thickness { Left = 1, Top = 2, Right = 3, Bottom = 4, Waagrecht = 4, Senkrecht = 6, IstEndlich = True }");
  const Thickness n{0, NaN, 0, 0};
  EXPECT_FALSE(n.IstEndlich());
  EXPECT_EQ(n, (Thickness{0, NaN, 0, 0}));
  // -0.0 and 0 compare equal, so their hashes must agree too.
  EXPECT_EQ(n.Hash(), (Thickness{-0.0, NaN, 0, 0}).Hash());
  EXPECT_NE(n, (Thickness{0, 0, 0, 0}));
}

TEST(CornerRadius, GueltigEckigText) {
  EXPECT_FALSE((CornerRadius{-1, 0, 0, 0}).IstGueltig());
  EXPECT_FALSE((CornerRadius{NaN, 0, 0, 0}).IstGueltig());
  EXPECT_TRUE((CornerRadius{}).IstEckig());
  EXPECT_EQ((CornerRadius{1, 2, 3, 4}).Text(),
            "CornerRadius { TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4, IstGueltig = True, "
            "IstEckig = False }");
}

TEST(CornerRadius, AussenPasstRadienEin) {
  // In the first case 10 + 10 along the top meets a width of 15, so the radii are scaled by 0.75.
  // The second shows a negative radius taken as 0.
  struct Fall {
    CornerRadius r;
    Rect rect;
    CornerRadius erwartet;
  } faelle[] = {
      {{10, 10, 10, 10}, {0, 0, 15, 100}, {7.5, 7.5, 7.5, 7.5}},
      {{-5, 4, 4, 4}, {0, 0, 100, 100}, {0, 4, 4, 4}},
      {{30, 10, 0, 0}, {0, 0, 20, 100}, {15, 5, 0, 0}},  // top side 20 against 40
      {{5, 5, 5, 5}, {0, 0, NaN, 100}, {0, 0, 0, 0}},    // a NaN width counts as 0
  };
  for (const auto& f : faelle) EXPECT_EQ(f.r.Aussen(f.rect), f.erwartet) << f.r.Text();
}

TEST(CornerRadius, InnenUndEingerueckt) {
  const CornerRadius r{10, 10, 10, 10};
  // Each radius loses the side next to it: x is 10 - 4 = 6 at the left, while y is 10 - 12 at the
  // top and stops at 0.
  const Eckellipsen e = r.Innen({0, 0, 100, 100}, {4, 12, 0, 0});
  EXPECT_EQ(e.ObenLinksX, 6);
  EXPECT_EQ(e.ObenLinksY, 0);
  EXPECT_EQ(e.ObenRechtsX, 10);
  EXPECT_EQ(e.UntenLinksX, 6);
  // Two sides of 6 exceed the size of 10: the size ends at 0, not -2, while the origin still moves
  // in by 6.
  EXPECT_EQ(CornerRadius::Eingerueckt({0, 0, 10, 10}, {6, 6, 6, 6}), (Rect{6, 6, 0, 0}));
}

TEST(CornerRadius, BerechneSkaliertAlleAchtRadien) {
  const Rundrechteck r = CornerRadius::Berechne({NaN, 2, 10, 20}, {8, 1, 8, 1, 0, 0, 0, 0});
  EXPECT_EQ(r.Left, 0);
  EXPECT_EQ(r.Bottom, 22);
  EXPECT_EQ(r.Radien.ObenLinksX, 5);  // 16 along the top against 10
  // The y radii shrink by the same factor, 10 / 16 = 0.625, although the height has room for them.
  EXPECT_EQ(r.Radien.ObenLinksY, 0.625);
}

TEST(CornerRadius, FuelleRingGibtRingZumFuellen) {
  auto pfad = PathGeometry::EigenerPuffer(true, 2, FillRule::EvenOdd);
  CornerRadius{8, 8, 8, 8}.FuelleRing(*pfad, {0, 0, 100, 50}, {2, 2, 2, 2}, true);
  EXPECT_EQ(pfad->Bounds(), (Rect{0, 0, 100, 50}));
  EXPECT_TRUE(pfad->Contains({1, 25}));      // in the border
  EXPECT_FALSE(pfad->Contains({50, 25}));    // inside the inner outline
  EXPECT_FALSE(pfad->Contains({0.5, 0.5}));  // cut off by the outer corner
  // Square variant of the same ring.
  auto eckig = PathGeometry::EigenerPuffer(false, 2, FillRule::EvenOdd);
  CornerRadius{}.FuelleRing(*eckig, {0, 0, 100, 50}, {2, 2, 2, NaN}, false);
  EXPECT_TRUE(eckig->Contains({0.5, 0.5}));
  EXPECT_FALSE(eckig->Contains({50, 49}));  // NaN bottom counts as 0
}

}  // namespace
}  // namespace varnek::ui
