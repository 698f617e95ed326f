#include "imaging/av1/Av1Cdef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "imaging/av1/Av1FrameReconstructor.h"

namespace varnek::imaging {
namespace {

using namespace Av1Cdef;
using Ebene = std::vector<std::int32_t>;

// An 8 x 8 block (stride w) of lines: vertical when `senkrecht`, else horizontal.
Ebene Linien(std::int32_t w, std::int32_t h, bool senkrecht, std::int32_t tiefe = 8) {
  Ebene e(static_cast<std::size_t>(w * h));
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x)
      e[static_cast<std::size_t>(y * w + x)] = ((senkrecht ? x : y) % 2 == 0 ? 168 : 88) << (tiefe - 8);
  return e;
}

TEST(Av1Cdef, DirectionSearch) {
  EXPECT_EQ(Richtungssuche(Ebene(64, 128), 8, 8, 0, 0, 8), (Suchergebnis{0, 0}));
  const Suchergebnis senkrecht = Richtungssuche(Linien(16, 8, true), 16, 8, 8, 0, 8);
  EXPECT_EQ(senkrecht.Richtung, 6);
  EXPECT_GT(senkrecht.Varianz, 0);
  EXPECT_EQ(Richtungssuche(Linien(8, 16, false), 8, 16, 0, 8, 8).Richtung, 2);
  // The same picture at 12 bits searches alike.
  EXPECT_EQ(Richtungssuche(Linien(16, 8, true, 12), 16, 8, 8, 0, 12), senkrecht);
  // Blocks not wholly inside, or a buffer shorter than the plane: no search.
  EXPECT_EQ(Richtungssuche(Linien(16, 8, true), 16, 8, 9, 0, 8), (Suchergebnis{0, 0}));
  EXPECT_EQ(Richtungssuche(Linien(16, 8, true), 16, 8, -1, 0, 8), (Suchergebnis{0, 0}));
  EXPECT_EQ(Richtungssuche(Linien(16, 8, true), 16, 9, 0, 0, 8), (Suchergebnis{0, 0}));
}

TEST(Av1Cdef, ChromaDirectionStrengthAndConstrain) {
  EXPECT_EQ(ChromaRichtung(1, 1, 5), 5);
  EXPECT_EQ(ChromaRichtung(1, 0, 0), 7);  // 4:2:2
  EXPECT_EQ(ChromaRichtung(1, 0, 3), 4);
  EXPECT_EQ(ChromaRichtung(0, 1, 7), 0);
  EXPECT_EQ(ChromaRichtung(5, -3, 9), 0);  // clamped to (1, 0), direction 1

  EXPECT_EQ(PrimaerstaerkeNachVarianz(8, 0), 0);
  EXPECT_EQ(PrimaerstaerkeNachVarianz(8, -5), 0);
  EXPECT_EQ(PrimaerstaerkeNachVarianz(8, 63), 2);
  EXPECT_EQ(PrimaerstaerkeNachVarianz(8, 64), 2);
  EXPECT_EQ(PrimaerstaerkeNachVarianz(8, 512), 4);
  EXPECT_EQ(PrimaerstaerkeNachVarianz(8, std::int64_t{1} << 40), 8);  // log2 capped at 12

  EXPECT_EQ(Beschraenke(10, 0, 3), 0);
  EXPECT_EQ(Beschraenke(10, 4, 3), 0);
  EXPECT_EQ(Beschraenke(3, 4, 3), 3);
  EXPECT_EQ(Beschraenke(-3, 4, 3), -3);
  EXPECT_EQ(Beschraenke(2, 8, 6), 2);
  EXPECT_EQ(Beschraenke(100, 8, 6), 0);
  EXPECT_EQ(Beschraenke(-100, 8, 200), -8);  // the shift stops at 62

  EXPECT_EQ(GanzzahligerLogarithmus(0), 0);
  EXPECT_EQ(GanzzahligerLogarithmus(1), 0);
  EXPECT_EQ(GanzzahligerLogarithmus(1023), 9);
  EXPECT_EQ(GanzzahligerLogarithmus(1024), 10);
}

TEST(Av1Cdef, FilterStaysInsideItsBoundsAndItsTapsRange) {
  // Left half 60, right half 100 with a ripple: the block at x0 = 8 reaches left with its
  // horizontal taps (direction 2) only where the bounds allow it.
  Ebene quelle(16 * 8);
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 16; ++x) quelle[static_cast<std::size_t>(y * 16 + x)] = x < 8 ? 60 : 100 + (x % 2);
  const auto filtern = [&](std::int32_t ab) {
    Ebene ziel = quelle;
    EXPECT_EQ(FiltereBlock(quelle, ziel, 16, 8, 8, 0, 8, 8, 10, 4, 6, 2, 8, ab, 0, 16, 8), 1);
    return ziel;
  };
  const Ebene ganz = filtern(0);
  const Ebene begrenzt = filtern(8);
  EXPECT_LT(ganz[8], 100);      // pulled towards the left half
  EXPECT_EQ(begrenzt[8], 100);  // the left half is out of reach
  for (std::size_t i = 0; i < ganz.size(); ++i) {
    EXPECT_GE(ganz[i], 60);
    EXPECT_LE(ganz[i], 101);
    if (i % 16 < 8) {
      EXPECT_EQ(ganz[i], 60);  // outside the block: untouched
    }
  }
  // Strengths 0 change nothing.
  Ebene ziel = quelle;
  FiltereBlock(quelle, ziel, 16, 8, 8, 0, 8, 8, 0, 0, 6, 2, 8, 0, 0, 16, 8);
  EXPECT_EQ(ziel, quelle);
  // Refused: outside the plane, negative origin, empty block, short buffers.
  EXPECT_EQ(FiltereBlock(quelle, ziel, 16, 8, 9, 0, 8, 8, 10, 4, 6, 2, 8, 0, 0, 16, 8), 0);
  EXPECT_EQ(FiltereBlock(quelle, ziel, 16, 8, -1, 0, 8, 8, 10, 4, 6, 2, 8, 0, 0, 16, 8), 0);
  EXPECT_EQ(FiltereBlock(quelle, ziel, 16, 8, 0, 0, 0, 8, 10, 4, 6, 2, 8, 0, 0, 16, 8), 0);
  Ebene kurz(10);
  EXPECT_EQ(FiltereBlock(quelle, kurz, 16, 8, 0, 0, 8, 8, 10, 4, 6, 2, 8, 0, 0, 16, 8), 0);
  EXPECT_EQ(FiltereBlock({}, ziel, 0, 0, 0, 0, 8, 8, 10, 4, 6, 2, 8, 0, 0, 16, 8), 0);
  EXPECT_EQ(ziel, quelle);
}

TEST(Av1Cdef, VectorRowsEqualTheScalarFilter) {
  if (!Vektorisiert()) GTEST_SKIP() << "kein AVX2";
  // Noise of every depth, with flat patches so that small and zero differences occur too;
  // blocks inside (vector rows) and at the bounds (scalar fallback in both).
  std::mt19937 zufall(84);
  const std::int32_t w = 40, h = 24;
  std::int32_t faelle = 0;
  for (const std::int32_t tiefe : {8, 10, 12}) {
    const std::int32_t schieb = tiefe - 8;
    for (std::int32_t runde = 0; runde < 150; ++runde) {
      Ebene quelle(static_cast<std::size_t>(w * h));
      const std::int32_t basis = static_cast<std::int32_t>(zufall() % (1u << tiefe));
      const std::int32_t streuung = 1 + static_cast<std::int32_t>(zufall() % (1u << tiefe));
      for (auto& v : quelle)
        v = zufall() % 4 == 0
                ? basis
                : std::clamp(
                      basis + static_cast<std::int32_t>(zufall() % static_cast<std::uint32_t>(streuung)) - streuung / 2,
                      0, (1 << tiefe) - 1);
      const std::int32_t bw = zufall() % 2 == 0 ? 8 : 4;
      const std::int32_t bh = zufall() % 2 == 0 ? 8 : 4;
      const std::int32_t x0 = static_cast<std::int32_t>(zufall() % static_cast<std::uint32_t>(w - bw + 1));
      const std::int32_t y0 = static_cast<std::int32_t>(zufall() % static_cast<std::uint32_t>(h - bh + 1));
      const std::int32_t pri = static_cast<std::int32_t>(zufall() % 16) << schieb;
      const std::int32_t sek = static_cast<std::int32_t>(zufall() % 5) << schieb;
      const std::int32_t daempfung = 3 + static_cast<std::int32_t>(zufall() % 4) + schieb;
      const std::int32_t richtung = static_cast<std::int32_t>(zufall() % 8);
      Ebene vektor = quelle, skalar = quelle;
      ASSERT_EQ(FiltereBlock(quelle, vektor, w, h, x0, y0, bw, bh, pri, sek, daempfung, richtung, tiefe, 0, 0, w, h),
                1);
      ASSERT_EQ(
          FiltereBlockSkalar(quelle, skalar, w, h, x0, y0, bw, bh, pri, sek, daempfung, richtung, tiefe, 0, 0, w, h),
          1);
      ASSERT_EQ(vektor, skalar) << tiefe << " Bit, Block " << x0 << "," << y0 << " " << bw << "x" << bh;
      faelle += vektor != quelle;
    }
  }
  EXPECT_GT(faelle, 300);  // the filter did change most blocks
}

TEST(Av1FrameReconstructor, CdefWithoutIndicesCopiesTheDeblockedPlanes) {
  Av1SequenceHeader s;
  s.SubsamplingX = s.SubsamplingY = 1;
  Av1FrameHeader f;
  f.FrameWidth = f.UpscaledWidth = 24;
  f.FrameHeight = 16;
  f.MiCols = 6;
  f.MiRows = 4;
  f.cdef_y_pri_strength = {15};
  f.cdef_y_sec_strength = {4};
  for (const bool an : {false, true}) {
    s.EnableCdef = an;
    Av1FrameReconstructor r(s, f);
    for (auto& e : r.Planes())
      for (std::size_t i = 0; i < e.Samples().size(); ++i) e.Samples()[i] = static_cast<std::int32_t>((i * 37) % 256);
    const auto kopien = r.ApplyCdef();
    ASSERT_EQ(kopien.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) EXPECT_EQ(kopien[p], r.Planes()[p].Samples()) << an;
  }
}

}  // namespace
}  // namespace varnek::imaging
