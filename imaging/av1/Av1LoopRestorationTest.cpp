#include "imaging/av1/Av1LoopRestoration.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/av1/Av1FrameReconstructor.h"

namespace varnek::imaging {
namespace {

using namespace Av1LoopRestoration;
using Ebene = std::vector<std::int32_t>;

TEST(Av1LoopRestoration, CoefficientsAndParameterSets) {
  const std::int32_t mitte[3] = {3, -7, 15};
  EXPECT_EQ(WienerKoeffizienten(mitte), (std::array<std::int32_t, 7>{3, -7, 15, 106, 15, -7, 3}));
  const std::int32_t chroma[2] = {0, 4};
  EXPECT_EQ(WienerKoeffizienten(chroma), (std::array<std::int32_t, 7>{0, 4, 0, 120, 0, 4, 0}));
  EXPECT_EQ(Satzparameter(0, 0), (std::pair{2, 12}));
  EXPECT_EQ(Satzparameter(9, 1), (std::pair{1, 15}));
  EXPECT_EQ(Satzparameter(11, 0), (std::pair{0, 0}));
  EXPECT_EQ(Satzparameter(15, 1), (std::pair{0, 0}));
  EXPECT_EQ(Satzparameter(40, -2), (std::pair{2, 75}));  // clamped to set 15, pass 0
}

// A plane whose CDEF output is 10 * row and whose deblocked samples are 1000 + row.
struct Paar {
  Ebene cdef;
  Ebene entblockt;
};
Paar Zeilen(std::int32_t w, std::int32_t h) {
  Paar p{Ebene(static_cast<std::size_t>(w * h)), Ebene(static_cast<std::size_t>(w * h))};
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      p.cdef[static_cast<std::size_t>(y * w + x)] = 10 * y;
      p.entblockt[static_cast<std::size_t>(y * w + x)] = 1000 + y;
    }
  return p;
}

TEST(Av1LoopRestoration, RowsOutsideTheStripeComeFromTheDeblockedPlane) {
  const Paar p = Zeilen(4, 80);
  // The second luma stripe: rows 56 .. 119, the plane ends at row 79.
  const Streifen s{56, 119, 3, 79};
  EXPECT_EQ(Streifenwert(p.cdef, p.entblockt, 4, 1, 56, s), 560);
  EXPECT_EQ(Streifenwert(p.cdef, p.entblockt, 4, 1, 55, s), 1055);
  EXPECT_EQ(Streifenwert(p.cdef, p.entblockt, 4, 1, 53, s), 1054);  // at most two rows above
  EXPECT_EQ(Streifenwert(p.cdef, p.entblockt, 4, 9, 90, s), 790);   // clamped into the plane
  const Streifen erster{-8, 55, 3, 79};
  EXPECT_EQ(Streifenwert(p.cdef, p.entblockt, 4, -3, -2, erster), 0);
  EXPECT_EQ(Streifenwert(p.cdef, p.entblockt, 4, 0, 56, erster), 1056);
  EXPECT_EQ(Streifenwert(p.cdef, p.entblockt, 4, 0, 59, erster), 1057);
}

TEST(Av1LoopRestoration, FiltersKeepFlatPlanesAndRefuseBadBlocks) {
  const Streifen s{-8, 55, 15, 15};
  for (const std::int32_t tiefe : {8, 10, 12}) {
    const Ebene flach(16 * 16, 77 << (tiefe - 8));
    Ebene ziel(16 * 16, 0);
    const std::int32_t k[3] = {3, -7, 15};
    const auto f = WienerKoeffizienten(k);
    EXPECT_EQ(WienerImStreifen(flach, flach, 16, 16, ziel, 4, 4, 4, 4, f, f, tiefe, s), 1);
    EXPECT_EQ(ziel[5 * 16 + 5], 77 << (tiefe - 8)) << tiefe;
    EXPECT_EQ(ziel[0], 0);
    for (const std::int32_t satz : {0, 10, 14}) {
      Ebene ziel2(16 * 16, 0);
      EXPECT_EQ(SelbstgefuehrterFilterImStreifen(flach, flach, 16, 16, ziel2, 0, 12, 4, 4, satz, -32, 31, tiefe, s), 1);
      // The box filters' fixed-point reciprocals may move a flat plane by one.
      EXPECT_NEAR(ziel2[13 * 16 + 2], 77 << (tiefe - 8), 1) << tiefe << " " << satz;
    }
  }
  // Sets without a pass give no box result; the others one value per sample.
  const Ebene flach(16 * 16, 100);
  EXPECT_TRUE(BoxfilterImStreifen(flach, flach, 16, 16, 0, 0, 4, 4, 10, 0, 8, s).empty());
  EXPECT_TRUE(BoxfilterImStreifen(flach, flach, 16, 16, 0, 0, 4, 4, 14, 1, 8, s).empty());
  EXPECT_EQ(BoxfilterImStreifen(flach, flach, 16, 16, 0, 0, 4, 4, 0, 1, 8, s).size(), 16u);
  // Blocks outside the plane, short buffers, short filters: nothing written.
  Ebene ziel(16 * 16, 5);
  const auto f = WienerKoeffizienten(std::span<const std::int32_t>{});
  EXPECT_EQ(WienerImStreifen(flach, flach, 16, 16, ziel, 13, 0, 4, 4, f, f, 8, s), 0);
  EXPECT_EQ(WienerImStreifen(flach, flach, 16, 16, ziel, -1, 0, 4, 4, f, f, 8, s), 0);
  EXPECT_EQ(WienerImStreifen(flach, Ebene(3), 16, 16, ziel, 0, 0, 4, 4, f, f, 8, s), 0);
  EXPECT_EQ(WienerImStreifen(flach, flach, 16, 16, ziel, 0, 0, 4, 4, std::span(f).first(6), f, 8, s), 0);
  EXPECT_EQ(SelbstgefuehrterFilterImStreifen(flach, flach, 16, 16, ziel, 0, 0, 0, 4, 0, 0, 0, 8, s), 0);
  EXPECT_EQ(SelbstgefuehrterFilterImStreifen(flach, flach, 16, 17, ziel, 0, 0, 4, 4, 0, 0, 0, 8, s), 0);
  EXPECT_EQ(ziel, Ebene(16 * 16, 5));
  // A stripe whose plane ends lie beyond the buffers reads inside them only.
  const Streifen weit{-8, 55, 400, 400};
  EXPECT_EQ(WienerImStreifen(flach, flach, 16, 16, ziel, 12, 12, 4, 4, f, f, 8, weit), 1);
  EXPECT_EQ(ziel[15 * 16 + 15], 100);
  EXPECT_FALSE(BereichGueltig(flach, flach, 16, 16, 0, 0, 17, 1));
  EXPECT_TRUE(BereichGueltig(flach, flach, 16, 16, 12, 15, 4, 1));
}

TEST(Av1LoopRestoration, WienerOverAnEdgeAndTheProjectionWeights) {
  // A vertical edge 0 | 255: the horizontal taps (3, -7, 15, 106, ...) smooth and overshoot.
  Ebene kante(16 * 8);
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 16; ++x) kante[static_cast<std::size_t>(y * 16 + x)] = x < 8 ? 0 : 255;
  const Streifen s{-8, 55, 15, 7};
  const std::int32_t k[3] = {3, -7, 15};
  const auto f = WienerKoeffizienten(k);
  const std::int32_t kein[3] = {0, 0, 0};
  const auto eins = WienerKoeffizienten(kein);
  Ebene ziel = kante;
  ASSERT_EQ(WienerImStreifen(kante, kante, 16, 8, ziel, 4, 0, 8, 4, eins, f, 8, s), 1);
  // sum over the taps at x = 7: 0 * (3 - 7 + 15 + 106) + 255 * (15 - 7 + 3) = 2805; / 128
  EXPECT_EQ(ziel[7], 22);
  EXPECT_EQ(ziel[8], 233);
  EXPECT_EQ(ziel[4], 0);
  EXPECT_EQ(ziel[16 + 11], 255);
  // w1 = 128 and w0 = 0: u itself, whatever the box filters give.
  Ebene selbst = kante;
  ASSERT_EQ(SelbstgefuehrterFilterImStreifen(kante, kante, 16, 8, selbst, 4, 0, 8, 4, 0, 0, 128, 8, s), 1);
  EXPECT_EQ(selbst, kante);
}

TEST(Av1FrameReconstructor, RestorationOffWritesTheCdefOutput) {
  Av1SequenceHeader s;
  s.SubsamplingX = s.SubsamplingY = 1;
  Av1FrameHeader f;
  f.FrameWidth = f.UpscaledWidth = 16;
  f.FrameHeight = 8;
  f.MiCols = 4;
  f.MiRows = 2;
  Av1FrameReconstructor r(s, f);
  std::vector<std::vector<std::int32_t>> cdef;
  for (const auto& e : r.Planes()) cdef.emplace_back(e.Samples().size(), 42);
  r.ApplyLoopRestoration(cdef);
  for (const auto& e : r.Planes()) EXPECT_EQ(e.Samples(), Ebene(e.Samples().size(), 42));
  // Unit counts: a 64-sample unit on 100 rows gives 2, on 20 rows 1.
  f.FrameRestorationType = {1, 0, 0};
  f.LoopRestorationSize = {64, 32, 32};
  f.FrameHeight = 100;
  f.MiRows = 26;
  EXPECT_EQ(Av1FrameReconstructor(s, f).RestorationState()[0].UnitRows, 2);
  f.FrameHeight = 20;
  f.MiRows = 6;
  EXPECT_EQ(Av1FrameReconstructor(s, f).RestorationState()[0].UnitRows, 1);
}

}  // namespace
}  // namespace varnek::imaging
