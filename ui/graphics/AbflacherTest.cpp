#include "ui/graphics/Abflacher.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/graphics/PathBuilder.h"

namespace varnek::ui {
namespace {

double AbstandZurStrecke(Point p, Point a, Point b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// The largest distance from densely sampled curve points to the flattened polyline.
template <typename Kurve>
double GroessterFehler(const Konturen& k, Kurve kurve) {
  double groesster = 0;
  for (int i = 0; i <= 2000; ++i) {
    const Point p = kurve(i / 2000.0);
    double naechster = 1e300;
    for (int j = 0; j + 1 < k.Anzahl; ++j)
      naechster =
          std::min(naechster, AbstandZurStrecke(p, {k.XWerte[j], k.YWerte[j]}, {k.XWerte[j + 1], k.YWerte[j + 1]}));
    groesster = std::max(groesster, naechster);
  }
  return groesster;
}

TEST(AbflacherTest, Teile) {
  EXPECT_EQ(Abflacher::Teile(100), 10);
  EXPECT_EQ(Abflacher::Teile(0), 1);
  EXPECT_EQ(Abflacher::Teile(0.3), 1);
  EXPECT_EQ(Abflacher::Teile(101), 11);
  EXPECT_EQ(Abflacher::Teile(INFINITY), 1000);
  EXPECT_EQ(Abflacher::Teile(NAN), 1000);
  EXPECT_EQ(Abflacher::Teile(1e9), 1000);
}

TEST(AbflacherTest, KurvenBleibenInnerhalbEinesZehntelPixels) {
  // |P0 − 2P1 + P2| = 40 gives ceil(√100) = 10 chords.
  Konturen q;
  q.Punkt(0, 0);
  Abflacher::Quadratisch(q, {0, 0}, {20, 20}, {40, 0});
  EXPECT_EQ(q.Anzahl, 11);
  EXPECT_EQ(q.XWerte[10], 40.0f);
  EXPECT_LE(GroessterFehler(q, [](double t) { return Point{40 * t, 40 * t * (1 - t)}; }), 0.1);

  const Point p0{3, 4}, p1{150, -80}, p2{-60, 200}, p3{120, 90};
  Konturen k;
  k.Punkt(3, 4);
  Abflacher::Kubisch(k, p0, p1, p2, p3);
  EXPECT_GT(k.Anzahl, 20);
  auto kubisch = [&](double t) {
    const double u = 1 - t;
    return Point{u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X,
                 u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y};
  };
  EXPECT_LE(GroessterFehler(k, kubisch), 0.1);
}

TEST(AbflacherTest, FigurenUndTransform) {
  Konturen k;
  // A lone MoveTo leaves nothing; MoveTo, LineTo, Close makes one closed contour of two points.
  EXPECT_FALSE(Abflacher::Flache(*PathBuilder().MoveTo(1, 1).Build(FillRule::Nonzero), Matrix::Identity, k));
  EXPECT_EQ(k.Anzahl, 0);
  auto g = PathBuilder().MoveTo(5, 5).MoveTo(1, 2).LineTo(3, 4).Close().MoveTo(9, 9).LineTo(9, 10).MoveTo(7, 7).Build(
      FillRule::Nonzero);
  ASSERT_TRUE(Abflacher::Flache(*g, Matrix::CreateScale(2, 3), k));
  EXPECT_EQ(k.Anzahl, 4);
  ASSERT_EQ(k.Konturliste.size(), 2u);
  EXPECT_EQ(k.Konturliste[0], (Kontur{0, 2, true}));
  EXPECT_EQ(k.Konturliste[1], (Kontur{2, 2, false}));
  EXPECT_EQ(k.XWerte[0], 2.0f);
  EXPECT_EQ(k.YWerte[1], 12.0f);
  EXPECT_EQ(k.YWerte[3], 30.0f);
}

TEST(AbflacherTest, GrenzenUndUngueltigeWerte) {
  Konturen k;
  EXPECT_FALSE(
      Abflacher::Flache(*PathBuilder().MoveTo(0, 0).LineTo(NAN, 1).Build(FillRule::Nonzero), Matrix::Identity, k));
  EXPECT_EQ(k.Anzahl, 0);
  EXPECT_TRUE(k.Konturliste.empty());
  ASSERT_TRUE(Abflacher::Flache(*PathBuilder().MoveTo(0, 0).LineTo(1e300, -1e300).Build(FillRule::Nonzero),
                                Matrix::Identity, k));
  EXPECT_EQ(k.XWerte[1], 10000000.0f);
  EXPECT_EQ(k.YWerte[1], -10000000.0f);
  // 1001 cubics of 1000 chords each exceed a million points.
  PathBuilder b;
  b.MoveTo(0, 0);
  for (int i = 0; i < 1001; ++i) b.CubicTo(1e9, 0, 0, 1e9, 0, 0);
  EXPECT_FALSE(Abflacher::Flache(*b.Build(FillRule::Nonzero), Matrix::Identity, k));
  EXPECT_EQ(k.Anzahl, 0);
}

}  // namespace
}  // namespace varnek::ui
