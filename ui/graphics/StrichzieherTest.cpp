/*
 * Strokes small contours and checks the pieces that come out: their number and order, their corner
 * counts and their extents. Aufbau holds the input, the stroker and the output; Linie adds a
 * contour, and Ziehe strokes everything added so far and returns the pieces as point lists. The
 * tests then compare cap, join and dash geometry with values worked out by hand. Coordinates pass
 * through float on the way in, so computed positions are compared with a tolerance, while counts
 * and simple extents are compared exactly.
 */
#include "ui/graphics/Strichzieher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace varnek::ui {
namespace {

using Stueck = std::vector<Point>;

// Several Linie calls pile contours up in ein, and Ziehe may run repeatedly on the same input.
// Gehrung does so with one aus, so its piece counts hold only if Erzeuge starts the output afresh.
struct Aufbau {
  Konturen ein, aus;
  Strichzieher zieher;

  Aufbau& Linie(std::initializer_list<Point> punkte, bool geschlossen = false) {
    const std::int32_t anfang = ein.Anzahl;
    for (Point p : punkte) ein.Punkt(static_cast<float>(p.X), static_cast<float>(p.Y));
    ein.BeendeKontur(anfang, geschlossen);
    return *this;
  }
  std::vector<Stueck> Ziehe(PenLineJoin join, PenLineCap cap, double breite, double limit = 10,
                            std::vector<double> muster = {}, double versatz = 0) {
    const Pen stift(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}), 1, join, cap, limit, muster, versatz);
    zieher.Erzeuge(ein, stift, breite, aus);
    std::vector<Stueck> stuecke;
    for (const Kontur& k : aus.Konturliste) {
      EXPECT_TRUE(k.Geschlossen);
      Stueck s;
      double flaeche = 0;
      for (int i = 0; i < k.Anzahl; ++i) s.push_back({aus.XWerte[k.Anfang + i], aus.YWerte[k.Anfang + i]});
      // The shoelace sum is twice the signed area. A negative value would be a piece turned the
      // other way, which could cancel its neighbours in a non-zero fill; zero is let through for
      // degenerate pieces.
      for (std::size_t i = 0; i < s.size(); ++i)
        flaeche += s[i].X * s[(i + 1) % s.size()].Y - s[i].Y * s[(i + 1) % s.size()].X;
      EXPECT_GE(flaeche, 0) << "every piece has one orientation";
      stuecke.push_back(s);
    }
    return stuecke;
  }
};

// An empty piece would give the reversed span {1e300, -1e300}.
std::pair<double, double> XSpanne(const Stueck& s) {
  double lo = 1e300, hi = -1e300;
  for (Point p : s) lo = std::min(lo, p.X), hi = std::max(hi, p.X);
  return {lo, hi};
}

// Width 4 means half width 2, so square caps reach from 10 back to 8 and from 30 on to 32. The
// segment comes first, then the start cap, then the end cap.
TEST(StrichzieherTest, KappenEinerStrecke) {
  {
    Aufbau a;
    const auto s = a.Linie({{10, 10}, {30, 10}}).Ziehe(PenLineJoin::Miter, PenLineCap::Flat, 4);
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(s[0].size(), 4u);
    EXPECT_EQ(XSpanne(s[0]), (std::pair<double, double>{10, 30}));
  }
  {
    Aufbau a;
    const auto s = a.Linie({{10, 10}, {30, 10}}).Ziehe(PenLineJoin::Miter, PenLineCap::Square, 4);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(XSpanne(s[1]), (std::pair<double, double>{8, 10}));
    EXPECT_EQ(XSpanne(s[2]), (std::pair<double, double>{30, 32}));
  }
  {
    Aufbau a;
    const auto s = a.Linie({{10, 10}, {30, 10}}).Ziehe(PenLineJoin::Miter, PenLineCap::Round, 4);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].size(), s[2].size());
    EXPECT_GE(s[1].size(), 8u);
    for (Point p : s[1]) EXPECT_NEAR(std::hypot(p.X - 10, p.Y - 10), 2, 1e-5);
  }
}

TEST(StrichzieherTest, Gehrung) {
  // Right angle at (10, 0); half width 1: the miter tip lies √2 from the vertex.
  Aufbau a;
  a.Linie({{0, 0}, {10, 0}, {10, 10}});
  auto s = a.Ziehe(PenLineJoin::Miter, PenLineCap::Flat, 2, 10);
  ASSERT_EQ(s.size(), 3u);
  ASSERT_EQ(s[2].size(), 4u);
  double weitester = 0;
  for (Point p : s[2]) weitester = std::max(weitester, std::hypot(p.X - 10, p.Y));
  EXPECT_NEAR(weitester, std::sqrt(2.0), 1e-6);
  // A right angle has a miter ratio of √2 ≈ 1.414. Limit 10 keeps the four-cornered tip; 1.4 lies
  // just below the ratio and leaves the triangle of a bevel.
  s = a.Ziehe(PenLineJoin::Miter, PenLineCap::Flat, 2, 1.4);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[2].size(), 3u);  // bevel
  s = a.Ziehe(PenLineJoin::Bevel, PenLineCap::Flat, 2);
  EXPECT_EQ(s[2].size(), 3u);
  s = a.Ziehe(PenLineJoin::Round, PenLineCap::Flat, 2);
  EXPECT_EQ(s[2].size(), 8u);  // half width 1: ceil(π / acos(0.9)) = 8
}

// The closed square gives 4 segments and 4 joins, 8 pieces in all: with no open end, the round
// caps asked for must not appear. In the straight line the repeated (5, 0) must not count as a
// segment either.
TEST(StrichzieherTest, GeschlosseneUndGeradeFiguren) {
  Aufbau a;
  // The last point repeats the first: dropped, so no zero-length segment.
  a.Linie({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true);
  auto s = a.Ziehe(PenLineJoin::Miter, PenLineCap::Round, 2);
  ASSERT_EQ(s.size(), 8u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s[i].size(), 4u);
  Aufbau gerade;
  s = gerade.Linie({{0, 0}, {5, 0}, {5, 0}, {10, 0}, {20, 0}}).Ziehe(PenLineJoin::Round, PenLineCap::Flat, 2);
  EXPECT_EQ(s.size(), 3u);  // three segments, no joins
}

// A lone point has no direction, yet an open one still shows its round or square cap as a dot.
// Flat caps and closed contours give nothing.
TEST(StrichzieherTest, EinzelnerPunkt) {
  struct Fall {
    PenLineCap cap;
    bool geschlossen;
    std::size_t stuecke, ecken;
  };
  const Fall faelle[] = {{PenLineCap::Round, false, 1, 71},
                         {PenLineCap::Square, false, 1, 4},
                         {PenLineCap::Flat, false, 0, 0},
                         {PenLineCap::Round, true, 0, 0}};
  for (const Fall& f : faelle) {
    Aufbau a;
    const auto s = a.Linie({{5, 5}}, f.geschlossen).Ziehe(PenLineJoin::Miter, f.cap, 200);
    ASSERT_EQ(s.size(), f.stuecke);
    // Without a piece there is no s[0] to look at.
    if (f.stuecke) {
      EXPECT_EQ(s[0].size(), f.ecken);             // half width 100: ceil(π / acos(0.999)) = 71
      EXPECT_NEAR(XSpanne(s[0]).first, -95, 0.1);  // within the 0.1-pixel sagitta
      EXPECT_EQ(XSpanne(s[0]).second, 105);
    }
  }
  Aufbau duenn;
  // Half width 0.05 would need ceil(π / acos(-1)) = 1 corner by the same formula; eight is the
  // least a circle gets.
  EXPECT_EQ(duenn.Linie({{5, 5}}).Ziehe(PenLineJoin::Miter, PenLineCap::Round, 0.1)[0].size(), 8u);
  Aufbau nichts;
  EXPECT_TRUE(nichts.Linie({{0, 0}, {9, 0}}).Ziehe(PenLineJoin::Miter, PenLineCap::Round, 0).empty());
  EXPECT_TRUE(nichts.Ziehe(PenLineJoin::Miter, PenLineCap::Round, NAN).empty());
}

// Pattern and offset count in pen widths: {1, 1} at width 2 is 2 pixels on, 2 off. Offset 1 starts
// in the gap, and -1 gives the same because the period is 2. The odd pattern {2, 1, 1} swaps
// dashes and gaps on its second pass, so it repeats after 8 pixels. Zero-length dashes vanish with
// flat caps and become dots of radius 1 at 4, 8, 12 and 16 with round ones.
TEST(StrichzieherTest, Strichmuster) {
  using Spannen = std::vector<std::pair<double, double>>;
  struct Fall {
    std::vector<double> muster;
    double versatz, breite, laenge;
    PenLineCap cap;
    Spannen erwartet;
  };
  const Fall faelle[] = {
      {{1, 1}, 0, 2, 10, PenLineCap::Flat, {{0, 2}, {4, 6}, {8, 10}}},
      {{1, 1}, 1, 2, 10, PenLineCap::Flat, {{2, 4}, {6, 8}}},
      {{1, 1}, -1, 2, 10, PenLineCap::Flat, {{2, 4}, {6, 8}}},
      {{2, 1, 1}, 0, 1, 12, PenLineCap::Flat, {{0, 2}, {3, 4}, {6, 7}, {8, 10}, {11, 12}}},
      {{0, 2}, 0, 2, 20, PenLineCap::Flat, {}},
      {{0, 2}, 0, 2, 20, PenLineCap::Round, {{3, 5}, {7, 9}, {11, 13}, {15, 17}}},
      {{0.01, 0.01}, 0, 2, 10, PenLineCap::Flat, {{0, 10}}},  // pattern below 0.1 px: solid
  };
  for (const Fall& f : faelle) {
    Aufbau a;
    const auto s = a.Linie({{0, 0}, {f.laenge, 0}}).Ziehe(PenLineJoin::Miter, f.cap, f.breite, 10, f.muster, f.versatz);
    Spannen ist;
    for (const Stueck& st : s) ist.push_back(XSpanne(st));
    ASSERT_EQ(ist.size(), f.erwartet.size()) << f.muster.size() << " " << f.versatz;
    for (std::size_t i = 0; i < ist.size(); ++i) {
      EXPECT_NEAR(ist[i].first, f.erwartet[i].first, 1e-5);
      EXPECT_NEAR(ist[i].second, f.erwartet[i].second, 1e-5);
    }
  }
}

// The long line alone would need 400000 / 0.1 = 4 million dashes, above HoechsteStrichzahl. The
// short line's dashes must go too, and aus.Anzahl shows that no points stay behind.
TEST(StrichzieherTest, GrenzenVerwerfenDenGanzenStrich) {
  Aufbau a;
  a.Linie({{0, 0}, {10, 0}});
  a.Linie({{0, 0}, {400000, 0}});  // 0.1-pixel dashes: over a million pieces
  EXPECT_TRUE(a.Ziehe(PenLineJoin::Miter, PenLineCap::Flat, 1, 10, {0.05, 0.05}).empty());
  EXPECT_EQ(a.aus.Anzahl, 0);
}

}  // namespace
}  // namespace varnek::ui
