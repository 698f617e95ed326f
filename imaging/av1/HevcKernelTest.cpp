/*
 * Checks the numeric building blocks of the HEVC intra decoder one by one, with inputs small
 * enough to work out the expected values by hand. They follow the decoding path: contexts, scan
 * orders and mode derivation, then reference samples, prediction and transforms, and finally SAO,
 * deblocking and colour conversion. The inverse transform is additionally compared with a plain
 * 64-bit version on random blocks. The tests share no state; Gleich and InverseNachFormel are
 * their only helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/av1/HevcCabacDecoder.h"
#include "imaging/av1/HevcIntraPrediction.h"
#include "imaging/av1/HevcPictureDecoder.h"
#include "imaging/av1/HevcResidualCoding.h"
#include "imaging/av1/HevcTransform.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Werte = std::vector<std::int32_t>;

TEST(HevcCabacContext, InitialisesFromSlopeAndOffset) {
  const struct {
    int Init, Qp, Zustand, Mps;
  } faelle[] = {{154, 0, 0, 1}, {154, 51, 0, 1}, {63, 26, 8, 0}, {200, 22, 4, 1}, {0, 60, 62, 0}};
  for (const auto& f : faelle) {
    const auto c = HevcCabacContext::Initialize(f.Init, f.Qp);
    EXPECT_EQ(c.PStateIdx, f.Zustand) << f.Init << " " << f.Qp;
    EXPECT_EQ(c.ValMps, f.Mps) << f.Init << " " << f.Qp;
  }
}

// Pairs are (x, y). At size 2 the diagonal and vertical scans coincide; the size 4 check tells
// them apart, because a vertical scan would have (0, 3) at index 3.
TEST(HevcScanOrder, DiagonalHorizontalVertical) {
  using P = std::pair<std::int32_t, std::int32_t>;
  EXPECT_EQ(HevcScanOrder::Build(0, 2), (std::vector<P>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(HevcScanOrder::Build(1, 2), (std::vector<P>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(HevcScanOrder::Build(2, 2), (std::vector<P>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  const auto d = HevcScanOrder::Build(0, 4);
  EXPECT_EQ(d[3], (P{0, 2}));
  EXPECT_EQ(d[15], (P{3, 3}));
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { HevcScanOrder::Build(3, 4); }),
            "Ungueltiger scanIdx 3. (Parameter „scanIdx“)");
  // Near-horizontal modes select the vertical scan and near-vertical ones the horizontal scan, but
  // only for small blocks. With the first flag set, size 8 falls back to the diagonal scan unless
  // the second is set too.
  EXPECT_EQ(HevcResidualCoding::ScanIndex(2, 10, false, false), 2);
  EXPECT_EQ(HevcResidualCoding::ScanIndex(3, 26, false, false), 1);
  EXPECT_EQ(HevcResidualCoding::ScanIndex(3, 26, true, false), 0);
  EXPECT_EQ(HevcResidualCoding::ScanIndex(3, 26, true, true), 1);
  EXPECT_EQ(HevcResidualCoding::ScanIndex(4, 10, false, false), 0);
}

TEST(HevcIntraMode, CandidatesAndDerivation) {
  using L = std::array<std::int32_t, 3>;
  EXPECT_EQ(HevcIntraMode::BuildCandidateList(0, 0), (L{0, 1, 26}));
  // Equal angular neighbours yield the mode and its two adjacent ones, wrapping within 2..34: mode
  // 2 gets 33 and 3, mode 34 gets 33 and 3.
  EXPECT_EQ(HevcIntraMode::BuildCandidateList(10, 10), (L{10, 9, 11}));
  EXPECT_EQ(HevcIntraMode::BuildCandidateList(2, 2), (L{2, 33, 3}));
  EXPECT_EQ(HevcIntraMode::BuildCandidateList(34, 34), (L{34, 33, 3}));
  // With different neighbours the third entry is the first of planar, DC and 26 not yet in the
  // list.
  EXPECT_EQ(HevcIntraMode::BuildCandidateList(0, 1), (L{0, 1, 26}));
  EXPECT_EQ(HevcIntraMode::BuildCandidateList(10, 26), (L{10, 26, 0}));
  // The remaining mode skips the candidates in ascending order. 0 steps over 0 and 1 to 2; 23
  // becomes 25, still below 26; 24 reaches 26 and steps on to 27.
  EXPECT_EQ(HevcIntraMode::DeriveLuma({0, 1, 26}, false, 0, 0), 2);
  EXPECT_EQ(HevcIntraMode::DeriveLuma({0, 1, 26}, false, 0, 23), 25);
  EXPECT_EQ(HevcIntraMode::DeriveLuma({0, 1, 26}, false, 0, 24), 27);
  EXPECT_EQ(HevcIntraMode::DeriveLuma({10, 9, 11}, true, 2, 0), 11);
  // Chroma choice 1 means mode 26. If luma already uses 26, the choice would duplicate the derived
  // mode, so 34 takes its place. Choice 4 copies the luma mode.
  EXPECT_EQ(HevcIntraMode::DeriveChroma(1, 26), 34);
  EXPECT_EQ(HevcIntraMode::DeriveChroma(1, 10), 26);
  EXPECT_EQ(HevcIntraMode::DeriveChroma(4, 7), 7);
  EXPECT_EQ(HevcIntraMode::MapChroma422(6), 3);
  EXPECT_EQ(HevcIntraMode::MapChroma422(34), 31);
  EXPECT_THROW(HevcIntraMode::MapChroma422(35), basis::BereichFehler);
}

// Uniform references of 2n samples per side; a test then overwrites just the samples it cares
// about.
HevcReferenzen Gleich(int n, int wert) {
  return {Werte(static_cast<std::size_t>(2 * n), wert), Werte(static_cast<std::size_t>(2 * n), wert), wert};
}

TEST(HevcReferenceSamples, SubstitutionAndFilters) {
  // The plane is filled with 77, so any sample read despite being unavailable would show up in the
  // expected 128.
  const Werte ebene(64, 77);
  const auto nichts = HevcReferenceSamples::Build(
      ebene, 8, 8, 0, 0, 4, [](int, int) { return false; }, false, false, 8);
  EXPECT_EQ(nichts.Top, Werte(8, 128));
  EXPECT_EQ(nichts.Corner, 128);
  EXPECT_EQ(HevcIntraPrediction::Predict(1, 4, nichts, false, 8), Werte(16, 128));

  Werte stufen(16 * 16);
  // Each sample equals its column, which makes the source of a reference readable from its value.
  for (int i = 0; i < 256; ++i) stufen[static_cast<std::size_t>(i)] = i % 16;
  // Only the row above is there: left column and corner take top[0].
  const auto oben = HevcReferenceSamples::Build(
      stufen, 16, 16, 4, 4, 4, [](int x, int y) { return y < 4 && x >= 4; }, false, false, 8);
  // The search starts at the bottom left and first finds top[0] = 4, which fills index 0 and is
  // carried up the column to the corner.
  EXPECT_EQ(oben.Left, Werte(8, 4));
  EXPECT_EQ(oben.Corner, 4);
  EXPECT_EQ(oben.Top[7], 11);
  const auto glatt = HevcReferenceSamples::Build(
      stufen, 16, 16, 4, 4, 4, [](int x, int y) { return y < 4 && x >= 4; }, true, false, 8);
  EXPECT_EQ(glatt.Top[1], (4 + 10 + 6 + 2) >> 2);
  // The last sample has no right neighbour and stays unfiltered.
  EXPECT_EQ(glatt.Top[7], 11);

  EXPECT_FALSE(HevcReferenceSamples::FilterFlag(2, 4));
  // Modes 2 and 34 lie 8 steps from the nearest pure direction, just over the limit of 7 at size
  // 8.
  EXPECT_TRUE(HevcReferenceSamples::FilterFlag(2, 8));
  EXPECT_TRUE(HevcReferenceSamples::FilterFlag(34, 8));
  EXPECT_FALSE(HevcReferenceSamples::FilterFlag(9, 8));
  EXPECT_TRUE(HevcReferenceSamples::FilterFlag(0, 8));
  // At size 32 the limit is 0, so only DC and the two pure directions remain unfiltered.
  for (int m = 0; m <= 34; ++m) EXPECT_EQ(HevcReferenceSamples::FilterFlag(m, 32), m != 1 && m != 10 && m != 26) << m;
}

TEST(HevcReferenceSamples, StrongSmoothingMakesFlat32BlocksBilinear) {
  // A 96 × 96 ramp: every reference line is straight, so the flatness test passes.
  Werte rampe(96 * 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) rampe[static_cast<std::size_t>(y * 96 + x)] = 100 + (x + y) / 8;
  const auto alle = [](int, int) { return true; };
  // The block at (32, 32) with 64 references per side reaches exactly to the edge of the plane.
  const auto stark = HevcReferenceSamples::Build(rampe, 96, 96, 32, 32, 32, alle, true, true, 8);
  const auto drei = HevcReferenceSamples::Build(rampe, 96, 96, 32, 32, 32, alle, true, false, 8);
  // Corner 107, middle 111 and end 115 give a deviation of 0, below the limit of 8. The integer
  // ramp climbs in steps, which the bilinear line evens out and the three-tap filter mostly keeps,
  // so the two results differ.
  const int ecke = rampe[31 * 96 + 31], rechts = rampe[31 * 96 + 95];
  for (int x = 0; x < 63; ++x)
    EXPECT_EQ(stark.Top[static_cast<std::size_t>(x)], ((63 - x) * ecke + (x + 1) * rechts + 32) >> 6);
  EXPECT_NE(stark.Top, drei.Top);
}

TEST(HevcIntraPrediction, PlanarDcAngularAndEdgeFilters) {
  EXPECT_EQ(HevcIntraPrediction::Predict(0, 4, Gleich(4, 100), false, 8), Werte(16, 100));
  HevcReferenzen r = Gleich(32, 50);
  // Only the first 32 of the 64 top samples enter the DC mean: (32 * 90 + 32 * 50 + 32) >> 6 = 70.
  for (int i = 0; i < 32; ++i) r.Top[static_cast<std::size_t>(i)] = 90;
  const auto dc32 = HevcIntraPrediction::Predict(1, 32, r, false, 8);
  EXPECT_EQ(dc32[0], 70);
  EXPECT_EQ(dc32[5], 70);  // no edge filter at 32
  HevcReferenzen r8 = Gleich(8, 50);
  for (int i = 0; i < 8; ++i) r8.Top[static_cast<std::size_t>(i)] = 90;
  const auto dc8 = HevcIntraPrediction::Predict(1, 8, r8, false, 8);
  EXPECT_EQ(dc8[0], (50 + 140 + 90 + 2) >> 2);
  EXPECT_EQ(dc8[1], (90 + 210 + 2) >> 2);
  EXPECT_EQ(dc8[8], (50 + 210 + 2) >> 2);
  EXPECT_EQ(HevcIntraPrediction::Predict(1, 8, r8, true, 8)[0], 70);
  // Vertical copies the row above; its edge filter follows the left column's slope.
  HevcReferenzen v = Gleich(4, 100);
  // Only the left column varies: 100 + ((120 - 100) >> 1) = 110 in the first row and 100 + ((60 -
  // 100) >> 1) = 80 in the last. Without the edge filter the plain copy of 100 remains.
  v.Left = {120, 100, 80, 60, 0, 0, 0, 0};
  const auto senkrecht = HevcIntraPrediction::Predict(26, 4, v, false, 8);
  EXPECT_EQ(senkrecht[1], 100);
  EXPECT_EQ(senkrecht[0], 110);
  EXPECT_EQ(senkrecht[12], 80);
  EXPECT_EQ(HevcIntraPrediction::Predict(26, 4, v, true, 8)[12], 100);
  // Mode 2 reads the left column one row further down per column.
  HevcReferenzen d = Gleich(4, 0);
  d.Left = {1, 2, 3, 4, 5, 6, 7, 8};
  const auto diagonal = HevcIntraPrediction::Predict(2, 4, d, false, 8);
  // The sample at (x, y) is left[x + y + 1], so the bottom right corner reads left[7], the last
  // reference.
  EXPECT_EQ(diagonal[0], 2);
  EXPECT_EQ(diagonal[3], 5);
  EXPECT_EQ(diagonal[15], 8);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { HevcIntraPrediction::Predict(35, 4, d, false, 8); }),
            "Ungueltiger Intra-Modus 35. (Parameter „mode“)");
  // The references have the right length for 6, so it is the block size itself that gets rejected.
  EXPECT_THROW(HevcIntraPrediction::Predict(0, 6, Gleich(6, 0), false, 8), basis::ArgumentFehler);
}

// The two passes written as the formulas read, in 64 bits, for comparing the fast ones with.
Werte InverseNachFormel(const Werte& c, int n, bool dst, int bitDepth) {
  // Row k of the matrix is the k-th basis function, so both passes sum over the rows.
  const auto m = HevcTransform::Matrix(n, dst);
  const auto i = [n](int x, int y) { return static_cast<std::size_t>(y * n + x); };
  Werte g(c.size()), r(c.size());
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      std::int64_t e = 0;
      for (int k = 0; k < n; ++k) e += std::int64_t{m[i(y, k)]} * c[i(x, k)];
      // The first pass is clamped to 16 bits before the second uses it; dropping the clamp would
      // change the results for large coefficients.
      g[i(x, y)] = static_cast<std::int32_t>(std::clamp<std::int64_t>((e + 64) >> 7, -32768, 32767));
    }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      std::int64_t s = 0;
      for (int k = 0; k < n; ++k) s += std::int64_t{m[i(x, k)]} * g[i(k, y)];
      // The second shift depends on the bit depth: 12 with rounding 2048 at 8 bits, 10 with
      // rounding 512 at 10 bits.
      r[i(x, y)] = static_cast<std::int32_t>((s + (std::int64_t{1} << (19 - bitDepth))) >> (20 - bitDepth));
    }
  return r;
}

TEST(HevcTransform, InverseGleichtDerFormel) {
  // The output of mt19937 is fixed by the C++ standard, and reducing it with % avoids
  // library-dependent distributions, so the blocks are the same everywhere.
  std::mt19937 zufall(7);
  for (const auto& [n, dst] : {std::pair{4, true}, {4, false}, {8, false}, {16, false}, {32, false}})
    for (int runde = 0; runde < 60; ++runde) {
      // Sparse blocks at the 16-bit limits, dense ones, inputs beyond 16 bits, and blocks
      // whose last rows and columns are zero.
      const int art = runde % 4;
      Werte c(static_cast<std::size_t>(n * n), 0);
      for (std::size_t j = 0; j < c.size(); ++j) {
        if (art == 0 && zufall() % 5 != 0) continue;
        // Keeps only the low-frequency corner: for n = 32, columns 0 to 8 and rows 0 to 10.
        if (art == 3 && (static_cast<int>(j) % n > n / 4 || static_cast<int>(j) / n > n / 3)) continue;
        // With inputs up to a million, 32 products with factors up to 90 can reach 2.88 billion,
        // more than 32 signed bits hold.
        c[j] = art == 2 ? static_cast<std::int32_t>(zufall() % 2000001) - 1000000
                        : static_cast<std::int32_t>(zufall() % 65536) - 32768;
      }
      for (const int tiefe : {8, 10}) {
        SCOPED_TRACE(testing::Message() << n << (dst ? " DST " : " DCT ") << art << " " << tiefe);
        EXPECT_EQ(HevcTransform::Inverse(c, n, dst, tiefe), InverseNachFormel(c, n, dst, tiefe));
      }
    }
}

TEST(HevcTransform, DequantisationTransformsAndReconstruction) {
  Werte eins(16, 0);
  eins[0] = 1;
  // At size 4 and QP 4 the flat scaling gives (1 * 16 * 64 + 16) >> 5 = 32.
  EXPECT_EQ(HevcDequant::Dequantize(eins, 4, 4, 8)[0], 32);
  Werte dc(16, 0);
  dc[0] = 1024;
  // First pass (64 * 1024 + 64) >> 7 = 512, second (64 * 512 + 2048) >> 12 = 8, the same for each
  // sample because the DC basis is constant.
  EXPECT_EQ(HevcTransform::Inverse(dc, 4, false, 8), Werte(16, 8));
  dc[0] = 64;
  EXPECT_EQ(HevcTransform::Inverse(dc, 4, false, 8), Werte(16, 1));
  Werte skip(16, 32);
  EXPECT_EQ(HevcTransform::InverseSkip(skip, 4, 8), Werte(16, 1));
  // 260 is clipped at 8 bits but fits into 10.
  EXPECT_EQ(HevcReconstruction::AddResidual(Werte{250}, Werte{10}, 8), Werte{255});
  EXPECT_EQ(HevcReconstruction::AddResidual(Werte{250}, Werte{10}, 10), Werte{260});
  EXPECT_THROW(HevcReconstruction::AddResidual(Werte{1}, Werte{1, 2}, 8), basis::ArgumentFehler);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { HevcTransform::Matrix(8, true); }),
            "Keine HEVC-Transformmatrix fuer Groesse 8 (DST=True). (Parameter „size“)");
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { HevcDequant::Dequantize(Werte(15), 4, 4, 8); }),
            "Koeffizientenzahl 15 passt nicht zu 4×4. (Parameter „coeffs“)");
}

TEST(HevcTransform, SmallerMatricesAreSampledRowsOfTheLargest) {
  const auto m32 = HevcTransform::Matrix(32, false);
  for (int n : {4, 8, 16}) {
    const auto m = HevcTransform::Matrix(n, false);
    // Row k of size n is row k * 32 / n of the largest matrix, cut to its first n columns.
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(m[static_cast<std::size_t>(k * n + i)], m32[static_cast<std::size_t>(k * 32 / n * 32 + i)]);
  }
  // Orthogonal up to the scale 64² × N: the rows are the basis.
  for (int n : {4, 8, 16, 32}) {
    const auto m = HevcTransform::Matrix(n, false);
    for (int a = 0; a < n; ++a) {
      long long summe = 0;
      for (int i = 0; i < n; ++i)
        summe += m[static_cast<std::size_t>(a * n + i)] * m[static_cast<std::size_t>(((a + 1) % n) * n + i)];
      EXPECT_LE(std::llabs(summe), 2 * n) << n << " " << a;
    }
  }
  const auto dst = HevcTransform::Matrix(4, true);
  EXPECT_EQ(dst[0], 29);
  EXPECT_EQ(dst[3], 84);
  EXPECT_EQ(dst[15], -29);
}

TEST(HevcSao, BandAndEdgeOffsets) {
  Werte alle(256);
  for (int i = 0; i < 256; ++i) alle[static_cast<std::size_t>(i)] = i;
  // A band is 8 values wide at 8 bits. Starting at band 30, the four offsets cover 240 to 247 and
  // 248 to 255, then wrap round to 0 to 7 and 8 to 15.
  const auto band = HevcSao::ApplyBandOffset(alle, 256, 1, 30, Werte{1, 2, 3, 4}, 8);
  EXPECT_EQ(band[240], 241);
  EXPECT_EQ(band[248], 250);
  EXPECT_EQ(band[255], 255);  // clipped
  EXPECT_EQ(band[0], 3);
  EXPECT_EQ(band[15], 19);
  EXPECT_EQ(band[16], 16);
  EXPECT_EQ(band[239], 239);

  // A valley, a peak and their slopes in one row; class 0 (left, right).
  const Werte zeile = {5, 1, 5, 9, 5, 5, 7, 7};
  const auto kante = HevcSao::ApplyEdgeOffset(zeile, 8, 1, 0, Werte{10, 20, 0, -30, -40}, 8);
  // The valley 1 gains 10, and the peak 9 loses 40 and is clipped to 0. The two inner 5s each have
  // one equal and one larger neighbour and gain 20; the 7 with one smaller neighbour loses 30.
  // Neighbours are compared by their original values: had the second 5 seen the corrected 25, it
  // would have been taken for a valley. The border samples lack a neighbour and stay unchanged.
  EXPECT_EQ(kante, (Werte{5, 11, 5, 0, 25, 25, 0, 7}));
  const Werte quadrat(9, 5);
  Werte mitte = quadrat;
  mitte[4] = 1;
  // Class 2 compares along the falling diagonal. In a 3 × 3 block only the centre has both
  // neighbours.
  const auto klasse2 = HevcSao::ApplyEdgeOffset(mitte, 3, 3, 2, Werte{10, 20, 0, -30, -40}, 8);
  EXPECT_EQ(klasse2, (Werte{5, 5, 5, 5, 11, 5, 5, 5, 5}));
  EXPECT_THROW(HevcSao::ApplyEdgeOffset(mitte, 3, 3, 4, Werte(5), 8), basis::ArgumentFehler);
  // Band offset takes four offsets, so five are refused.
  EXPECT_THROW(HevcSao::ApplyBandOffset(mitte, 3, 3, 0, Werte(5), 8), basis::ArgumentFehler);
}

TEST(HevcDeblock, StrongAndWeakFilters) {
  // The samples run p3 to p0, then q0 to q3, with the edge in the middle. The filters change the
  // row in place, so each case works on a copy.
  HevcDeblock::Zeile stufe = {10, 10, 10, 10, 20, 20, 20, 20};
  EXPECT_TRUE(HevcDeblock::DecideStrong(stufe, 0, 64, 10));
  // The step of 10 must stay below (5 * tC + 1) >> 1, which is 25 for tC 10 but only 3 for tC 1.
  EXPECT_FALSE(HevcDeblock::DecideStrong(stufe, 0, 64, 1));
  auto stark = stufe;
  HevcDeblock::FilterStrong(stark, 10);
  // Next to the edge: (10 + 20 + 20 + 40 + 20 + 4) >> 3 = 14. The outermost samples are read but
  // not changed.
  EXPECT_EQ(stark, (HevcDeblock::Zeile{10, 11, 13, 14, 16, 18, 19, 20}));
  auto schwach = stufe;
  HevcDeblock::FilterWeak(schwach, 2, true, true, 8);
  // Δ = (90 + 8) >> 4 = 6, clipped to tC 2; p1 and q1 move by up to tC / 2.
  EXPECT_EQ(schwach, (HevcDeblock::Zeile{10, 10, 11, 12, 18, 19, 20, 20}));
  auto kante = HevcDeblock::Zeile{0, 0, 0, 0, 200, 200, 200, 200};
  HevcDeblock::FilterWeak(kante, 2, true, true, 8);
  EXPECT_EQ(kante, (HevcDeblock::Zeile{0, 0, 0, 0, 200, 200, 200, 200}));  // |Δ| ≥ 10 tC: a real edge
}

TEST(HevcPicture, RgbConversions) {
  using R = HevcReconstruction::Rgb;
  EXPECT_EQ(HevcReconstruction::YuvToRgb(128, 128, 128), (R{128, 128, 128}));
  EXPECT_EQ(HevcReconstruction::YuvToRgb(100, 128, 200), (R{200, 49, 100}));
  // Red and blue would fall below 0 here and are clipped.
  EXPECT_EQ(HevcReconstruction::YuvToRgb(100, 50, 50), (R{0, 183, 0}));
  EXPECT_EQ(HevcReconstruction::YuvToRgb(16, 128, 128), (R{16, 16, 16}));
  EXPECT_EQ(HevcPictureDecoder::Picture::Auf8(1023, 10), 255);
  EXPECT_EQ(HevcPictureDecoder::Picture::Auf8(2, 10), 1);

  HevcPictureDecoder::Picture p;
  p.Width = 2;
  p.Height = 2;
  // One chroma sample serves all four pixels.
  p.ChromaWidth = 1;
  p.ChromaHeight = 1;
  p.Luma = {16, 235, 128, 1000};
  p.Cb = {128};
  p.Cr = {128};
  const auto begrenztBild = p.ToRgba({1, false});
  const auto begrenzt = begrenztBild.Rgba();
  // With false, luma 16 to 235 is stretched to 0 to 255; with true, further down, 16 stays 16.
  // Index 4 is the red of the second pixel, index 11 the alpha of the third.
  EXPECT_EQ(begrenzt[0], 0);
  EXPECT_EQ(begrenzt[4], 255);
  EXPECT_EQ(begrenzt[11], 255);
  const auto vollBild = p.ToRgba({2, true});
  const auto voll = vollBild.Rgba();
  EXPECT_EQ(voll[0], 16);
  p.BitDepth = 10;
  p.Luma = {1023, 0, 512, 512};
  p.Cb = {512};
  p.Cr = {512};
  const auto tiefBild = p.ToRgba64({2, true});
  const auto tief = tiefBild.Rgba();
  // Full 10-bit white must reach 65535 exactly, and alpha is opaque at the same scale.
  EXPECT_EQ(tief[0], 65535);
  EXPECT_EQ(tief[3], 65535);
  EXPECT_EQ(tief[4], 0);
  HevcPictureDecoder::Picture grau;
  grau.Width = 1;
  grau.Height = 1;
  grau.Luma = {16};
  const auto grauBild = grau.ToRgba({1, false});
  const auto g = grauBild.Rgba();
  // A picture without chroma planes yields grey, and its 16 is not stretched even though the flag
  // is false.
  EXPECT_EQ(std::vector<std::uint8_t>(g.begin(), g.end()), (std::vector<std::uint8_t>{16, 16, 16, 255}));
}

}  // namespace
}  // namespace varnek::imaging
