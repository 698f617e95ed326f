/*
 * Checks the dequantiser and the transforms against hand-computed values, mathematical properties
 * and each other. The DCT is compared with a floating-point cosine sum, the ADST tested for
 * orthogonality, and whole blocks with the expected flat level. One test demands that the vector
 * and scalar column passes agree exactly, and does so only where AVX2 is present. Random inputs
 * use fixed seeds.
 */
#include "imaging/av1/Av1InverseTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Av1InverseTransform::Inverse2D;

TEST(Av1Dequantization, LookupsAndProducts) {
  EXPECT_EQ(Av1Dequantization::DcQuant(0, 8), 4);
  EXPECT_EQ(Av1Dequantization::DcQuant(255, 8), 1336);
  // Index 300 is clamped to 255 and -5 below to 0, so both give the values at the ends of the
  // table.
  EXPECT_EQ(Av1Dequantization::DcQuant(300, 8), 1336);
  EXPECT_EQ(Av1Dequantization::AcQuant(255, 8), 1828);
  EXPECT_EQ(Av1Dequantization::AcQuant(255, 12), 29247);
  EXPECT_EQ(Av1Dequantization::AcQuant(-5, 10), Av1Dequantization::AcQuant(0, 10));

  // Levels of 1 return the quantisers themselves; different DC and AC indices show that position 0
  // alone uses the DC one.
  const std::vector<std::int32_t> eins(16, 1);
  auto d = Av1Dequantization::Dequantize(eins, 4, 4, 0, 255, 8);
  EXPECT_EQ(d[0], 4);
  EXPECT_EQ(d[1], 1828);
  // 32 x 32 halves the products, toward zero for negative levels.
  std::vector<std::int32_t> gross(1024, 0);
  gross[0] = -3;
  gross[1] = 3;
  const std::int32_t q = Av1Dequantization::AcQuant(100, 8);
  d = Av1Dequantization::Dequantize(gross, 32, 32, 100, 100, 8);
  // Integer division in C++ truncates towards zero, which is the rounding expected of the
  // dequantiser for the negative level.
  EXPECT_EQ(d[0], -(3 * Av1Dequantization::DcQuant(100, 8)) / 2);
  EXPECT_EQ(d[1], 3 * q / 2);
  // 64 x 64 reads the top-left 32 x 32 and quarters them.
  d = Av1Dequantization::Dequantize(gross, 64, 64, 100, 100, 8);
  EXPECT_EQ(d.size(), 1024u);
  EXPECT_EQ(d[1], 3 * q / 4);
  // Only the low 24 bits of the magnitude survive, then the clamp to bitDepth + 7 bits.
  std::vector<std::int32_t> riesig(16, 0);
  // The smallest level whose product exceeds 24 bits: 9178 * 1828 = 16777384, of which 168 remains
  // after the mask.
  riesig[1] = (1 << 24) / 1828 + 1;
  d = Av1Dequantization::Dequantize(riesig, 4, 4, 0, 255, 8);
  EXPECT_EQ(d[1], (riesig[1] * 1828) & 0xFFFFFF);
  // Here 36560000 is masked to 3005568, still above the 8-bit bound, so the clamp to 32767
  // decides.
  riesig[1] = 20000;
  d = Av1Dequantization::Dequantize(riesig, 4, 4, 0, 255, 8);
  EXPECT_EQ(d[1], std::min((20000 * 1828) & 0xFFFFFF, (1 << 15) - 1));

  // The divisor depends on the listed shapes and not on the number of values alone.
  EXPECT_EQ(Av1Dequantization::Denominator(16, 64), 2);
  EXPECT_EQ(Av1Dequantization::Denominator(8, 64), 1);
  EXPECT_EQ(Av1Dequantization::Denominator(64, 32), 4);

  // One violated rule per case, with the complete message expected, parameter name included.
  struct Fehlerfall {
    int w, h;
    std::size_t n;
    int tiefe;
    const char* erwartet;
  };
  // The 8 x 64 case needs 8 * 32 = 256 levels because rows past 32 are not coded. The depth case
  // has valid edges and enough levels, since the depth is looked at last.
  const Fehlerfall faelle[] = {
      {12, 4, 64, 8, "AV1: 4 bis 64 als Zweierpotenz. (Parameter „txWidth“)"},
      {4, 128, 64, 8, "AV1: 4 bis 64 als Zweierpotenz. (Parameter „txHeight“)"},
      {8, 64, 200, 8, "AV1: 8x64 braucht 256 Koeffizienten. (Parameter „coefficients“)"},
      {4, 4, 16, 9, "AV1: nur 8, 10 oder 12 Bit. (Parameter „bitDepth“)"},
  };
  for (const Fehlerfall& f : faelle) {
    EXPECT_EQ(ErwarteFehler<basis::BereichFehler>(
                  [&] { Av1Dequantization::Dequantize(std::vector<std::int32_t>(f.n, 1), f.w, f.h, 0, 0, f.tiefe); }),
              f.erwartet);
  }
}

// The integer DCT approximates the orthogonal one with DC weight 1/sqrt(2).
TEST(Av1InverseTransform, DctFollowsTheCosineBasis) {
  std::mt19937 zufall(7);
  // With at most 64 terms of 3000 the sums stay below 192000, far inside 24 bits, so saturation
  // cannot disturb the comparison.
  std::uniform_int_distribution<int> wert(-3000, 3000);
  for (int n = 2; n <= 6; ++n) {
    const int laenge = 1 << n;
    for (int runde = 0; runde < 20; ++runde) {
      std::vector<std::int64_t> t(64, 0);
      for (int k = 0; k < laenge; ++k) t[static_cast<std::size_t>(k)] = wert(zufall);
      // The kernel overwrites its input, so the reference sum needs a copy.
      const std::vector<std::int64_t> ein = t;
      Av1InverseTransform::InverseDct(t, n, 24);
      for (int i = 0; i < laenge; ++i) {
        // The definition summed directly, without any butterfly, so it shares no wiring with the
        // code under test.
        double soll = 0;
        for (int k = 0; k < laenge; ++k) {
          soll += ein[static_cast<std::size_t>(k)] * (k == 0 ? std::sqrt(0.5) : 1.0) *
                  std::cos(std::numbers::pi * (2 * i + 1) * k / (2.0 * laenge));
        }
        // Rounding of the 12-bit cosines adds up over 64 terms; a wiring fault is off by thousands.
        EXPECT_NEAR(static_cast<double>(t[static_cast<std::size_t>(i)]), soll, 4.0 + 2 * n) << n << " " << i;
      }
    }
  }
}

// The ADSTs are orthogonal with equal norms: wiring faults break that.
TEST(Av1InverseTransform, AdstIsOrthogonal) {
  for (int n = 2; n <= 4; ++n) {
    const int laenge = 1 << n;
    std::vector<std::vector<double>> basis;
    for (int k = 0; k < laenge; ++k) {
      std::vector<std::int64_t> t(16, 0);
      // A single large value at position k extracts basis vector k; its size keeps the rounding
      // errors small against the tolerance of 2e-3.
      t[static_cast<std::size_t>(k)] = 1 << 14;
      Av1InverseTransform::InverseAdst(t, n, 24);
      basis.emplace_back(t.begin(), t.begin() + laenge);
    }
    const auto skalar = [&](int a, int b) {
      double s = 0;
      for (int i = 0; i < laenge; ++i)
        s += basis[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)] *
             basis[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)];
      return s;
    };
    // The first vector's squared length is the yardstick, so the test does not depend on the
    // overall scale of the kernel.
    const double norm = skalar(0, 0);
    EXPECT_GT(norm, 0);
    for (int a = 0; a < laenge; ++a) {
      EXPECT_NEAR(skalar(a, a) / norm, 1.0, 2e-3) << n << " " << a;
      for (int b = a + 1; b < laenge; ++b) EXPECT_NEAR(skalar(a, b) / norm, 0.0, 2e-3) << n << " " << a << " " << b;
    }
    // The lowest basis vector rises from the first sample to the last, as a sine does.
    EXPECT_LT(basis[0][0], basis[0][static_cast<std::size_t>(laenge - 1)]);
    // For length 4 the vector is 5284, 9928, 13376, 15212, four times the kernel's constants.
    EXPECT_GT(basis[0][0], 0);
  }
}

TEST(Av1InverseTransform, IdentityAndSaturation) {
  std::vector<std::int64_t> t(64, 1000);
  Av1InverseTransform::InverseIdentity(t, 2);
  // 1000 * 5793 / 4096 is 1414.3, rounded to 1414; for length 16, 1000 * 11586 / 4096 is 2828.6
  // and gives 2829.
  EXPECT_EQ(t[0], 1414);
  // Refilled before every call, as the kernel scales in place.
  std::fill(t.begin(), t.end(), 1000);
  Av1InverseTransform::InverseIdentity(t, 3);
  EXPECT_EQ(t[7], 2000);
  std::fill(t.begin(), t.end(), 1000);
  Av1InverseTransform::InverseIdentity(t, 4);
  EXPECT_EQ(t[15], 2829);
  std::fill(t.begin(), t.end(), 1000);
  Av1InverseTransform::InverseIdentity(t, 6);
  EXPECT_EQ(t[63], 4000);
  // The Hadamard steps saturate to r bits.
  std::vector<std::int64_t> s = {1000, 1000, 0, 0};
  // The second coefficient is not zero, so the network runs and not the DC shortcut. The unbounded
  // results would be about 1631, 1090, 324 and -217, which hits both ends of the 8-bit range.
  Av1InverseTransform::InverseDct(s, 2, 8);
  for (std::int64_t v : s) {
    EXPECT_GE(v, -128);
    EXPECT_LE(v, 127);
  }
}

// A lone DC coefficient gives a flat block: the 1/sqrt(2) of each pass, one more for the
// rectangles of ratio 2, the row shift and the final 4 bits.
TEST(Av1InverseTransform, FlatDcOverEverySize) {
  // Expected row shift for each size, indexed by the enumeration's value.
  const int zeilenSchiebung[] = {0, 1, 2, 2, 2, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2};
  for (int g = 0; g <= 18; ++g) {
    const auto groesse = static_cast<Av1TransformSize>(g);
    const int lw = Av1InverseTransform::WidthLog2(groesse);
    const int lh = Av1InverseTransform::HeightLog2(groesse);
    const int w = 1 << lw;
    const int h = 1 << lh;
    std::vector<std::int64_t> dq(static_cast<std::size_t>(w * h), 0);
    dq[0] = 8000;
    // Position 40 lies in the first row; if it were read, the block would no longer be flat.
    if (w == 64) dq[40] = 5000;  // beyond the coded 32 columns: never read
    const auto rest = Inverse2D(dq, groesse, Av1TransformType::DctDct, 8, false);
    // Two passes contribute 1/sqrt(2) each, together 0.5; the ratio-2 rectangles take a third
    // factor. A square with row shift 0 gives 8000 * 0.5 / 16 = 250.
    const double schritt = std::abs(lw - lh) == 1 ? std::pow(std::sqrt(0.5), 3) : 0.5;
    const double soll = 8000 * schritt / std::ldexp(1.0, zeilenSchiebung[g] + 4);
    for (std::int64_t v : rest) EXPECT_NEAR(static_cast<double>(v), soll, 1.0) << g;
  }
  // Hand-computed: 64 -> 45 (row) -> 32 (column) -> 2.
  std::vector<std::int64_t> vier(16, 0);
  vier[0] = 64;
  for (std::int64_t v : Inverse2D(vier, Av1TransformSize::Tx4x4, Av1TransformType::DctDct, 8, false)) EXPECT_EQ(v, 2);
  // Lossless: the Walsh-Hadamard transform in both passes, no final rounding.
  vier[0] = 16;
  // 16 is shifted down to 4, the row pass spreads it as 2, 2, 2, 2, and each column turns its 2
  // into ones.
  for (std::int64_t v : Inverse2D(vier, Av1TransformSize::Tx4x4, Av1TransformType::DctDct, 8, true)) EXPECT_EQ(v, 1);
  // One value short of 4 x 4 must be reported as bad data.
  EXPECT_THROW(Inverse2D(std::vector<std::int64_t>(15), Av1TransformSize::Tx4x4, Av1TransformType::DctDct, 8, false),
               basis::DatenFehler);
}

TEST(Av1InverseTransform, VectorColumnsEqualTheScalarPass) {
  // Without AVX2 both calls would take the scalar pass and the comparison would prove nothing.
  if (!Av1InverseTransform::Vektorisiert()) GTEST_SKIP() << "kein AVX2";
  // Every size with column DCTs (the vector pass) under row DCT, ADST and identity; lone DC
  // values, a few low coefficients and dense noise up to the dequantiser's limit, whose
  // saturations the row and column clamps must treat alike.
  using T = Av1TransformType;
  std::mt19937 zufall(82);
  // Counts the cases with a residual other than zero, so that agreement on empty blocks cannot
  // pass for success.
  std::int32_t verschieden = 0;
  for (int g = 0; g <= 18; ++g) {
    const auto groesse = static_cast<Av1TransformSize>(g);
    const int w = 1 << Av1InverseTransform::WidthLog2(groesse);
    const int h = 1 << Av1InverseTransform::HeightLog2(groesse);
    for (const T typ : {T::DctDct, T::DctAdst, T::VDct})
      for (const int tiefe : {8, 10, 12})
        for (int art = 0; art < 3; ++art) {
          // ADST rows are defined up to length 16, so wider blocks are left out for this type.
          if (typ == T::DctAdst && w > 16) continue;
          // The same bound that Dequantize clamps to, so inputs cover the full range the transform
          // can receive from it.
          const std::int64_t grenze = std::int64_t{1} << (tiefe + 7);
          std::uniform_int_distribution<std::int64_t> wert(-grenze, grenze - 1);
          std::vector<std::int64_t> dq(static_cast<std::size_t>(w * h), 0);
          // Kind 0 sets the DC value alone and takes the shortcut of both column passes.
          if (art == 0) {
            dq[0] = wert(zufall);
          } else {
            for (int i = 0; i < std::min(h, 32); ++i)
              for (int j = 0; j < std::min(w, 32); ++j)
                if (art == 2 || (i < 3 && j < 3))
                  dq[static_cast<std::size_t>(i * w + j)] = wert(zufall) >> (art == 1 ? 4 : 0);
          }
          std::vector<std::int64_t> vektor(dq.size()), skalar(dq.size());
          Inverse2D(dq, groesse, typ, tiefe, false, vektor);
          Av1InverseTransform::Inverse2DSkalar(dq, groesse, typ, tiefe, false, skalar);
          // Exact equality is demanded; the message names the failing combination, as the loops
          // stop at the first difference.
          ASSERT_EQ(vektor, skalar) << "Groesse " << g << ", Typ " << static_cast<int>(typ) << ", " << tiefe
                                    << " Bit, Art " << art;
          verschieden += vektor != std::vector<std::int64_t>(dq.size(), 0);
        }
  }
  // AV1 has 19 sizes, 12 of them at most 16 wide, which makes 2 * 171 + 108 = 450 cases; the
  // margin allows for small DC values that round to zero.
  EXPECT_GT(verschieden, 400);  // the cases did give residuals
}

TEST(Av1InverseTransform, TypePredicates) {
  using T = Av1TransformType;
  // Expected answers in the order of the checks below; a pass with both DCT and ADST false is an
  // identity pass.
  struct Fall {
    T typ;
    bool zeileDct, zeileAdst, spalteDct, spalteAdst, oben, links;
  };
  const Fall faelle[] = {
      {T::DctDct, true, false, true, false, false, false},
      {T::AdstDct, true, false, false, true, false, false},
      {T::DctAdst, false, true, true, false, false, false},
      {T::FlipadstDct, true, false, false, true, true, false},
      {T::DctFlipadst, false, true, true, false, false, true},
      {T::FlipadstFlipadst, false, true, false, true, true, true},
      {T::AdstFlipadst, false, true, false, true, false, true},
      {T::FlipadstAdst, false, true, false, true, true, false},
      {T::Idtx, false, false, false, false, false, false},
      {T::VDct, false, false, true, false, false, false},
      {T::HDct, true, false, false, false, false, false},
      {T::VFlipadst, false, false, false, true, true, false},
      {T::HFlipadst, false, true, false, false, false, true},
  };
  for (const Fall& f : faelle) {
    // The numeric value labels a failure with the type concerned.
    const int i = static_cast<int>(f.typ);
    EXPECT_EQ(Av1InverseTransform::RowIsDct(f.typ), f.zeileDct) << i;
    EXPECT_EQ(Av1InverseTransform::RowIsAdst(f.typ), f.zeileAdst) << i;
    EXPECT_EQ(Av1InverseTransform::ColumnIsDct(f.typ), f.spalteDct) << i;
    EXPECT_EQ(Av1InverseTransform::ColumnIsAdst(f.typ), f.spalteAdst) << i;
    EXPECT_EQ(Av1InverseTransform::FlipUpDown(f.typ), f.oben) << i;
    EXPECT_EQ(Av1InverseTransform::FlipLeftRight(f.typ), f.links) << i;
  }
}

}  // namespace
}  // namespace varnek::imaging
