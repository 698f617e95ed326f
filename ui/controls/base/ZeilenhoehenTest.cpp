/*
 * Checks the row height store against known answers. A random test writes the same heights to the
 * store and to a plain map model and compares tops and estimate as it goes; fixed tables and call
 * sequences cover the estimate, the row at a position, merging ranges, the size limits and bad
 * settings. Each test builds its own stores, and within a sequence the order of calls matters,
 * since later expectations rest on the measurements made before them.
 */
#include "ui/controls/base/Zeilenhoehen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace varnek::ui {
namespace {

// The heights the store should give, worked out row by row.
struct Vorbild {
  std::int32_t anzahl;
  double grund;
  std::map<std::int32_t, double> hoehen;

  void Setze(std::int32_t i, double h) {
    if (i < 0 || i >= anzahl) return;
    hoehen[i] = std::isfinite(h) && h > 0 ? h : 0;
  }
  // The base plus the average difference from it: with base 10 and one row of 30 it is 10 + 20 / 1
  // = 30. Without rows, or when the differences cancel out, it is the base itself.
  double Schaetzung() const {
    double summe = 0;
    for (auto& [i, h] : hoehen) summe += h - grund;
    return hoehen.empty() || summe == 0 ? grund : grund + summe / static_cast<double>(hoehen.size());
  }
  double Oben(std::int32_t k) const {
    const double s = Schaetzung();
    double oben = 0;
    for (std::int32_t i = 0; i < k; ++i) {
      auto it = hoehen.find(i);
      oben += it != hoehen.end() ? it->second : s;
    }
    return oben;
  }
};

TEST(Zeilenhoehen, RandomHeightsGiveTheTopsOfARowByRowSum) {
  std::mt19937 zufall(7);
  for (int runde = 0; runde < 20; ++runde) {
    Zeilenhoehen z;
    Vorbild v{60, 1 + runde % 4 * 7.5, {}};
    z.SetGrundhoehe(v.grund);
    z.SetAnzahl(v.anzahl);
    for (int schritt = 0; schritt < 80; ++schritt) {
      // Gives -5 to 64 for 60 rows, so writes before the first and past the last row come up too
      // and must change nothing.
      const auto i = static_cast<std::int32_t>(zufall() % 70) - 5;
      // About one write in five is the base exactly, so differences also vanish again; the others
      // are 0 to 39.
      const double h = (zufall() % 5 == 0) ? v.grund : static_cast<double>(zufall() % 40);
      z.Setze(i, h);
      v.Setze(i, h);
      // Every few steps, so that stale prefix sums after a change in front would show.
      if (schritt % 5 != 0) continue;
      // Steps of 3 from 0 end on 60, so the total height is compared as well.
      for (std::int32_t k = 0; k <= v.anzahl; k += 3)
        ASSERT_NEAR(z.Oben(k), v.Oben(k), 1e-9 * (1 + v.Oben(k))) << "Runde " << runde << ", Zeile " << k;
      ASSERT_NEAR(z.Schaetzung(), v.Schaetzung(), 1e-12);
    }
  }
}

TEST(Zeilenhoehen, EdgeCases) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    const char* name;
    std::vector<std::pair<std::int32_t, double>> setze;
    std::int32_t zeile;
    double oben, hoehe, schaetzung;
  };
  // Base 10, 100 rows.
  const Fall faelle[] = {
      {"unmeasured", {}, 5, 50, 10, 10},
      {"one taller row lifts the estimate", {{0, 30}}, 2, 60, 30, 30},
      {"two rows average", {{0, 30}, {1, 10}}, 3, 60, 20, 20},
      {"not a number counts as 0", {{0, nan}}, 1, 0, 0, 0},
      {"negative counts as 0", {{4, -5}}, 4, 0, 0, 0},
      {"infinite counts as 0", {{0, INFINITY}, {1, 20}}, 2, 20, 10, 10},
      {"row past the end ignored", {{100, 50}, {-1, 50}}, 100, 1000, 10, 10},
      {"a deviation set back to the base leaves no sum", {{3, 30}, {3, 10}}, 6, 60, 10, 10},
      {"the total is capped", {}, 200, 1000, 10, 10},
  };
  for (const Fall& f : faelle) {
    Zeilenhoehen z;
    z.SetGrundhoehe(10);
    z.SetAnzahl(100);
    for (auto [i, h] : f.setze) z.Setze(i, h);
    EXPECT_DOUBLE_EQ(z.Oben(f.zeile), f.oben) << f.name;
    EXPECT_DOUBLE_EQ(z.Schaetzung(), f.schaetzung) << f.name;
    // The cases that ask for row 100 or 200 test the clamped top; there is no such row to ask a
    // height of.
    if (f.zeile < 100) {
      EXPECT_DOUBLE_EQ(z.Hoehe(f.zeile), f.hoehe) << f.name;
    }
  }
}

TEST(Zeilenhoehen, IndexAtAPositionIsTheLastRowStartingAtOrAboveIt) {
  Zeilenhoehen z;
  z.SetGrundhoehe(10);
  z.SetAnzahl(100);
  struct Fall {
    double y;
    std::int32_t zeile;
  };
  // With 100 rows of 10 the last top is 990, so 995 and the larger positions stay in row 99; a
  // negative position and NaN give row 0.
  for (Fall f : {Fall{-3, 0},
                 {0, 0},
                 {9.99, 0},
                 {10, 1},
                 {995, 99},
                 {1e300, 99},
                 {INFINITY, 99},
                 {std::numeric_limits<double>::quiet_NaN(), 0}})
    EXPECT_EQ(z.IndexBei(f.y), f.zeile) << "ohne Abweichungen, y " << f.y;
  // Rows measured at exactly the base still count in the average: (10 + 10 + 25) / 3 = 15. Were
  // they left out, the estimate would be 25.
  z.Setze(0, 10);
  z.Setze(1, 10);
  z.Setze(2, 25);  // the rest estimated at 15: tops 0, 10, 20, 45, 60, 75
  for (Fall f : {Fall{9.9, 0}, {19.9, 1}, {20, 2}, {44.9, 2}, {45, 3}, {59.9, 3}, {60, 4}, {1e300, 99}, {-1, 0}})
    EXPECT_EQ(z.IndexBei(f.y), f.zeile) << "mit Abweichung, y " << f.y;
  Zeilenhoehen leer;
  EXPECT_EQ(leer.IndexBei(5), -1);
}

TEST(Zeilenhoehen, MeasuredRangesMergeAndCountRowsBefore) {
  Zeilenhoehen z;
  z.SetAnzahl(100);
  z.Gemessen(3);
  z.Gemessen(5);
  EXPECT_EQ(z.Bereiche(), 2u);
  z.Gemessen(4);  // joins both
  EXPECT_EQ(z.Bereiche(), 1u);
  z.Gemessen(4);  // again: nothing
  z.Gemessen(2);
  z.Gemessen(6);
  EXPECT_EQ(z.Bereiche(), 1u);
  EXPECT_EQ(z.GemesseneZeilen(), 5);
  z.Gemessen(50);
  EXPECT_EQ(z.BereichBei(4), 0);
  EXPECT_EQ(z.BereichBei(7), -1);
  EXPECT_EQ(z.BereichBei(50), 1);
  EXPECT_EQ(z.GemesseneVor(0), 0);
  EXPECT_EQ(z.GemesseneVor(4), 2);
  EXPECT_EQ(z.GemesseneVor(51), 6);
  EXPECT_EQ(z.GemesseneVor(100), 6);
}

TEST(Zeilenhoehen, TooManyRangesOrDeviationsStartOver) {
  Zeilenhoehen z;
  z.SetAnzahl(std::numeric_limits<std::int32_t>::max());
  // Even rows never touch, so each starts a range of its own and the count ends at
  // HoechsteBereiche.
  for (std::int32_t i = 0; i < 4096; ++i) z.Gemessen(2 * i);
  EXPECT_EQ(z.Bereiche(), 4096u);
  z.Gemessen(1);  // merges two: still allowed
  EXPECT_EQ(z.Bereiche(), 4095u);
  z.Gemessen(20000);
  EXPECT_EQ(z.Bereiche(), 4096u);
  z.Gemessen(30000);
  EXPECT_EQ(z.Bereiche(), 1u);
  EXPECT_EQ(z.GemesseneZeilen(), 1);

  Zeilenhoehen d;
  d.SetAnzahl(2'000'000);
  for (std::int32_t i = 0; i < 1'000'000; ++i) d.Setze(i, 2);
  EXPECT_EQ(d.Abweichungen(), 1'000'000u);
  d.Setze(1'000'000, 3);
  EXPECT_EQ(d.Abweichungen(), 1u);
  EXPECT_EQ(d.GemesseneZeilen(), 1);
  EXPECT_DOUBLE_EQ(d.Oben(1'000'000), 3'000'000);  // every row before it now estimated at 3
}

TEST(Zeilenhoehen, FarRowsAndBadSettings) {
  Zeilenhoehen z;
  z.SetAnzahl(std::numeric_limits<std::int32_t>::max());
  // About 2.1 billion rows of 10^6 would reach 2.1 * 10^15, above HoechsteOberkante, so the total
  // stops at 10^15.
  z.SetGrundhoehe(1e6);
  EXPECT_EQ(z.Oben(z.Anzahl()), Zeilenhoehen::HoechsteOberkante);
  EXPECT_EQ(z.IndexBei(1e300), z.Anzahl() - 1);
  z.Setze(5, 3e6);
  EXPECT_EQ(z.Oben(z.Anzahl()), Zeilenhoehen::HoechsteOberkante);
  // With rows estimated at 3 * 10^6, an uncapped sum would put 2 * 10^15 near row 667 million.
  // Tops stop at 10^15, so the far rows share that top and the last one wins.
  EXPECT_EQ(z.IndexBei(2e15), z.Anzahl() - 1);

  z.SetGrundhoehe(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(z.Grundhoehe(), 1);
  EXPECT_EQ(z.Abweichungen(), 0u);  // a changed base forgets
  z.SetGrundhoehe(-4);
  EXPECT_EQ(z.Grundhoehe(), 1);
  z.Setze(1, 5);
  z.SetAnzahl(z.Anzahl());  // unchanged: kept
  EXPECT_EQ(z.Abweichungen(), 1u);
  z.SetAnzahl(-3);
  EXPECT_EQ(z.Anzahl(), 0);
  EXPECT_EQ(z.Abweichungen(), 0u);
}

}  // namespace
}  // namespace varnek::ui
