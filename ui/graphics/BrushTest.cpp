/*
 * Tests how gradients order their stops and pick colours, which stop lists they refuse, and which
 * solid brushes may change. The gradient cases go through Verlauf, whose fixed start and end
 * points play no part in ColorAt.
 */
#include "ui/graphics/Brush.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Channels are listed alpha first, then red, green and blue.
constexpr Color Schwarz{255, 0, 0, 0}, Rot{255, 255, 0, 0}, Blau{255, 0, 0, 255}, Weiss{255, 255, 255, 255};

// The braces construct the result in place; brushes cannot be copied.
LinearGradientBrush Verlauf(std::vector<GradientStop> stops) { return {stops, {0, 0}, {1, 0}}; }

TEST(GradientBrush, SortiertStabil) {
  auto v = Verlauf({{1, Blau}, {0, Rot}});
  ASSERT_EQ(v.Stops().size(), 2u);
  EXPECT_EQ(v.Stops()[0], (GradientStop{0, Rot}));
  EXPECT_EQ(v.Stops()[1], (GradientStop{1, Blau}));
  // Stop 0 moves to the front, which leaves the two equal stops at indices 1 and 2.
  auto gleich = Verlauf({{0.5, Blau}, {0.5, Rot}, {0, Schwarz}});
  EXPECT_EQ(gleich.Stops()[1].Color, Blau);  // equal offsets keep their given order
  EXPECT_EQ(gleich.Stops()[2].Color, Rot);
  EXPECT_TRUE(v.VorAnfang());
  EXPECT_TRUE(v.NachEnde());
}

TEST(GradientBrush, ColorAt) {
  auto vier = Verlauf({{0, Schwarz}, {0.5, Rot}, {0.5, Blau}, {1, Weiss}});
  EXPECT_EQ(vier.ColorAt(0.5), Blau);
  // Just past the hard edge, between blue and white: t = 0.01 / 0.5 = 0.02, so red is 5.1, rounded
  // to 5. The bounds leave room for rounding.
  const Color c = vier.ColorAt(0.51);
  EXPECT_EQ(c.B, 255);
  EXPECT_GT(c.R, 0);
  EXPECT_LT(c.R, 20);
  auto paar = Verlauf({{0.5, Rot}, {0.5, Blau}});
  EXPECT_EQ(paar.ColorAt(0.5), Rot);  // the first stops: the first one's colour
  EXPECT_EQ(paar.ColorAt(0.51), Blau);
  EXPECT_EQ(paar.ColorAt(0.49), Rot);

  auto halb = Verlauf({{0, {0, 0, 0, 0}}, {1, {253, 253, 253, 253}}});
  EXPECT_EQ(halb.ColorAt(0.5), (Color{126, 126, 126, 126}));  // 126.5 to even
  auto viertel = Verlauf({{0, {0, 0, 0, 0}}, {1, {255, 255, 255, 255}}});
  // 255 × 0.25 = 63.75 rounds up to 64.
  EXPECT_EQ(viertel.ColorAt(0.25), (Color{64, 64, 64, 64}));
  EXPECT_EQ(viertel.ColorAt(-3), (Color{0, 0, 0, 0}));
  EXPECT_EQ(viertel.ColorAt(NaN), (Color{0, 0, 0, 0}));
  EXPECT_EQ(viertel.ColorAt(7), (Color{255, 255, 255, 255}));
  auto einer = Verlauf({{0.3, Rot}});
  // With a single stop the first and last offsets coincide, so one of the early returns always
  // answers.
  for (double x : {-1.0, 0.3, 0.9, NaN}) EXPECT_EQ(einer.ColorAt(x), Rot);
}

TEST(GradientBrush, Fehler) {
  // Offsets outside 0 to 1 are legal and may come unsorted; only non-finite ones are refused.
  EXPECT_NO_THROW(Verlauf({{2, Rot}, {-1, Blau}}));
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { Verlauf({}); }),
            "Ein Verlauf braucht mindestens einen Farbstopp. (Parameter „stops“)");
  for (double o : {NaN, std::numeric_limits<double>::infinity()}) {
    ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] {
                // The bad offset comes second, so checking the first stop alone would not be
                // enough.
                Verlauf({{0, Rot}, {o, Blau}});
              }),
              "Die Position eines Farbstopps muss endlich sein. (Parameter „stops“)");
  }
}

TEST(SolidColorBrush, NurVeraenderlicheAendernSich) {
  SolidColorBrush fest(Rot);
  EXPECT_FALSE(fest.Veraenderlich());
  EXPECT_THROW(fest.SetColor(Blau), basis::OperationFehler);
  auto anim = SolidColorBrush::Veraenderliche(Rot);
  anim->SetColor(Blau);
  EXPECT_EQ(anim->Color(), Blau);
  // Without further setters the origin is the centre and its radius is 0, the plain radial case.
  RadialGradientBrush r({{{0, Rot}}}, {5, 5}, 2, 3);
  EXPECT_EQ(r.Ursprung(), (Point{5, 5}));
  EXPECT_EQ(r.Ursprungsradius(), 0);
}

}  // namespace
}  // namespace varnek::ui
