/*
 * Checks the inverse transforms against slow reference sums in double precision, and the vector
 * and scalar loops against one float reference bit for bit. Repeatable random coefficients go
 * through the routine under test, and Direkt or a rebuilt mean says what the pixels should be. The
 * special 8 x 8 types are checked part by part, the DC route by a round trip through
 * LowestFrequenciesFromDc and TransformToPixels. Further tests cover the cosine cache under
 * several threads and the coefficient orders and offsets of JpegXlAcStrategy.
 */
#include "imaging/jpegxl/JpegXlDct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlAcStrategy.h"

namespace varnek::imaging {
namespace {

#include "imaging/jpegxl/JpegXlVarDctTabellen.inc"

// Repeatable values in [-1, 1), fixed by the seed. The unsigned product wraps by definition, and
// the shift leaves 24 bits, which a float holds exactly.
std::vector<float> Zufall(std::size_t n, std::uint32_t saat) {
  std::vector<float> v(n);
  for (auto& x : v) {
    saat = saat * 1664525u + 1013904223u;
    x = static_cast<float>(saat >> 8) / 16777216.0f * 2 - 1;
  }
  return v;
}

// The formula of Matrix again, in double and without its cache, so that an error there cannot
// cancel out in the comparison.
double Basis(std::int32_t frequenz, std::int32_t stelle, std::int32_t n) {
  return std::cos(frequenz * (2.0 * stelle + 1) * std::numbers::pi / (2.0 * n)) *
         (frequenz > 0 ? std::numbers::sqrt2 : 1.0);
}

// The plain double sum over every coefficient of a rows x columns transform.
double Direkt(const std::vector<float>& k, std::int32_t r, std::int32_t c, bool transponiert, std::int32_t y,
              std::int32_t x) {
  double s = 0;
  for (std::int32_t u = 0; u < r; ++u)
    for (std::int32_t v = 0; v < c; ++v)
      s += k[static_cast<std::size_t>(transponiert ? v * r + u : u * c + v)] * Basis(u, y, r) * Basis(v, x, c);
  return s;
}

TEST(JpegXlDct, EveryDctSizeMatchesTheDirectSum) {
  for (std::int32_t typ = 0; typ < JpegXlAcStrategy::Arten; ++typ) {
    // These types are no plain DCT of the whole block, so Direkt does not describe them; the tests
    // further down take them apart.
    if (typ == 1 || typ == 2 || typ == 3 || (typ >= 12 && typ <= 17)) continue;
    const auto& a = JpegXlAcStrategy::Art(typ);
    const auto k = Zufall(static_cast<std::size_t>(a.Hoehe * a.Breite), static_cast<std::uint32_t>(typ + 1));
    // Three floats of padding per row, preset to -7, make a wrong row step or a write past the
    // width visible.
    std::vector<float> aus(static_cast<std::size_t>(a.Hoehe * (a.Breite + 3)), -7);
    JpegXlDct::TransformToPixels(typ, k.data(), aus.data(), a.Breite + 3);
    // Small sizes everywhere, large ones on a sparse grid that includes both edges.
    const std::int32_t schritt = a.Hoehe * a.Breite > 1024 ? 37 : 1;
    double fehler = 0;
    // Steps by schritt, but visits the last row before leaving the loop: 64 rows with a step of 37
    // give 0, 37 and 63.
    for (std::int32_t y = 0; y < a.Hoehe; y = y + schritt < a.Hoehe || y == a.Hoehe - 1 ? y + schritt : a.Hoehe - 1)
      for (std::int32_t x = 0; x < a.Breite;
           x = x + schritt < a.Breite || x == a.Breite - 1 ? x + schritt : a.Breite - 1) {
        const double d = Direkt(k, a.Hoehe, a.Breite, JpegXlDct::IsTransposed(typ), y, x);
        fehler = std::max(fehler, std::abs(d - aus[static_cast<std::size_t>(y * (a.Breite + 3) + x)]));
      }
    // A sum of random terms grows with the root of their count, and so does the tolerance: 0.016
    // for 8 x 8, 0.512 for 256 x 256.
    EXPECT_LT(fehler, 2e-3 * std::sqrt(a.Hoehe * a.Breite)) << "Typ " << typ;
    EXPECT_EQ(aus[static_cast<std::size_t>(a.Breite)], -7) << "Typ " << typ;  // the padding stays
  }
}

// Sparse coefficients (whole rows and columns of zeros, signed zeros, a lone value) give exactly
// the float product of both passes over every term, summed in frequency order.
TEST(JpegXlDct, SparseCoefficientsGiveTheFullProductBitForBit) {
  // Skips no term and adds in frequency order, as Idct2D does; another order would round
  // differently. It reads the plain half of Matrix for the columns where the transform reads the
  // transposed half, so both halves have to agree.
  const auto voll = [](const std::vector<float>& k, std::int32_t r, std::int32_t c, bool transponiert) {
    const float* mr = JpegXlDct::Matrix(r);
    const float* mc = JpegXlDct::Matrix(c);
    std::vector<float> t(static_cast<std::size_t>(r * c), 0.0f), aus(t.size(), 0.0f);
    for (std::int32_t u = 0; u < r; ++u)
      for (std::int32_t v = 0; v < c; ++v)
        for (std::int32_t x = 0; x < c; ++x)
          t[static_cast<std::size_t>(u * c + x)] +=
              k[static_cast<std::size_t>(transponiert ? v * r + u : u * c + v)] * mc[x * c + v];
    for (std::int32_t y = 0; y < r; ++y)
      for (std::int32_t u = 0; u < r; ++u)
        for (std::int32_t x = 0; x < c; ++x)
          aus[static_cast<std::size_t>(y * c + x)] += mr[y * r + u] * t[static_cast<std::size_t>(u * c + x)];
    return aus;
  };
  struct Fall {
    std::int32_t R, C;
    bool Transponiert;
  };
  std::uint32_t saat = 99;
  // With SSE2 these shapes reach the register form (8 x 8), the lane forms for 8, 16 and 32
  // columns, and the scalar loops. 4 and 5 columns are scalar either way, 5 through the run-time
  // count.
  for (const Fall f : {Fall{4, 4, true}, Fall{8, 8, false}, Fall{8, 8, true}, Fall{8, 16, false}, Fall{16, 8, true},
                       Fall{16, 16, true}, Fall{32, 8, true}, Fall{8, 32, false}, Fall{32, 32, false},
                       Fall{32, 32, true}, Fall{64, 32, true}, Fall{8, 5, false}}) {
    for (std::int32_t art = 0; art < 5; ++art) {
      auto k = Zufall(static_cast<std::size_t>(f.R * f.C), saat++);
      for (std::size_t i = 0; i < k.size(); ++i) {
        const auto u = static_cast<std::int32_t>(i) / f.C, v = static_cast<std::int32_t>(i) % f.C;
        // In an 8 x 8 block stored by rows, kind 1 keeps rows 0, 3 and 6: row 7 can be left out,
        // while the zero rows between still take part. Kind 4 has its one value at the end of each
        // row, so no row can be shortened.
        const bool null = art == 0   ? (i * 2654435761u) % 7 != 0  // scattered
                          : art == 1 ? u % 3 != 0                  // whole rows
                          : art == 2 ? v % 2 == 1                  // whole columns
                          : art == 3 ? i != 5                      // one value
                                     : v + 1 < f.C;                // only the last column
        // Mixes +0 and -0, which must be left out alike without changing a bit of the output.
        if (null) k[i] = (i % 2) ? -0.0f : 0.0f;
      }
      const auto erwartet = voll(k, f.R, f.C, f.Transponiert);
      // The vector form (8 x 8) and the plain loops alike.
      for (const bool simd : {true, false}) {
        std::vector<float> aus(erwartet.size(), -7);
        JpegXlDct::Idct2D(k.data(), f.R, f.C, f.Transponiert, aus.data(), f.C, simd);
        // Compares bit patterns, since == would let -0 pass for +0.
        for (std::size_t i = 0; i < aus.size(); ++i)
          ASSERT_EQ(std::bit_cast<std::uint32_t>(aus[i]), std::bit_cast<std::uint32_t>(erwartet[i]))
              << f.R << "x" << f.C << " kind " << art << " at " << i << (simd ? " vector" : " scalar");
      }
    }
  }
}

TEST(JpegXlDct, LayoutOfTallAndWideTransforms) {
  // 16 x 8 stores vertical frequency 1 at entry 1, 8 x 16 at entry 16.
  std::vector<float> k(128, 0), aus(128);
  // In transposed storage u runs fastest, so entry 1 is u = 1, v = 0. The first row then holds
  // about 1.407 and the last about -1.407.
  k[1] = 1;
  JpegXlDct::TransformToPixels(6, k.data(), aus.data(), 8);
  EXPECT_NEAR(aus[0], Basis(1, 0, 16), 1e-5);
  EXPECT_NEAR(aus[15 * 8 + 7], Basis(1, 15, 16), 1e-5);
  std::fill(k.begin(), k.end(), 0.0f);
  k[16] = 1;
  JpegXlDct::TransformToPixels(7, k.data(), aus.data(), 16);
  EXPECT_NEAR(aus[0], Basis(1, 0, 8), 1e-5);
  EXPECT_NEAR(aus[7 * 16 + 15], Basis(1, 7, 8), 1e-5);
  // A horizontal frequency 1 would give the two ends of the row opposite signs.
  EXPECT_NEAR(aus[7 * 16 + 15], aus[7 * 16], 1e-6);
}

TEST(JpegXlDct, LoneLowestCoefficientGivesAFlatBlock) {
  // k[0] enters the mean of each part with a plus sign and everything else is 0, so each pixel
  // must be 1. In the AFV corner this comes from 4 * 1 * 0.25.
  for (std::int32_t typ : {0, 1, 2, 3, 4, 12, 13, 14, 15, 16, 17, 24}) {
    const auto& a = JpegXlAcStrategy::Art(typ);
    std::vector<float> k(static_cast<std::size_t>(a.Hoehe * a.Breite), 0), aus(k.size());
    k[0] = 1;
    JpegXlDct::TransformToPixels(typ, k.data(), aus.data(), a.Breite);
    for (float p : aus) ASSERT_NEAR(p, 1.0f, 1e-5) << "Typ " << typ;
  }
}

// Sub-transforms of the special types against the direct sum of their own coefficients.
void PruefeTeil(const std::vector<float>& aus, std::int32_t y0, std::int32_t x0, const std::vector<float>& teil,
                std::int32_t r, std::int32_t c, bool transponiert) {
  // The ASSERT leaves only this helper, not the calling test, so later parts are still checked.
  // The row step is fixed at 8.
  for (std::int32_t y = 0; y < r; ++y)
    for (std::int32_t x = 0; x < c; ++x)
      ASSERT_NEAR(aus[static_cast<std::size_t>((y0 + y) * 8 + x0 + x)], Direkt(teil, r, c, transponiert, y, x), 1e-4)
          << y << "," << x;
}

TEST(JpegXlDct, SplitTransformsMatchTheirDirectSums) {
  const auto k = Zufall(64, 99);
  std::vector<float> aus(64);
  JpegXlDct::Dct4X8(k.data(), aus.data(), 8);
  for (std::int32_t i = 0; i < 2; ++i) {
    // Gathers the coefficients as the routine does but leaves the transform to Direkt, so a mix-up
    // of halves, offsets or layout shows.
    std::vector<float> teil(32);
    for (std::int32_t a = 0; a < 4; ++a)
      for (std::int32_t b = 0; b < 8; ++b)
        teil[static_cast<std::size_t>(a * 8 + b)] = k[static_cast<std::size_t>((2 * a + i) * 8 + b)];
    teil[0] = i == 0 ? k[0] + k[8] : k[0] - k[8];
    PruefeTeil(aus, 4 * i, 0, teil, 4, 8, false);
  }
  JpegXlDct::Dct8X4(k.data(), aus.data(), 8);
  for (std::int32_t i = 0; i < 2; ++i) {
    std::vector<float> teil(32);
    for (std::int32_t a = 0; a < 4; ++a)
      for (std::int32_t b = 0; b < 8; ++b)
        teil[static_cast<std::size_t>(a * 8 + b)] = k[static_cast<std::size_t>((2 * a + i) * 8 + b)];
    teil[0] = i == 0 ? k[0] + k[8] : k[0] - k[8];
    PruefeTeil(aus, 0, 4 * i, teil, 8, 4, true);
  }
  JpegXlDct::Dct4(k.data(), aus.data(), 8);
  // In the order top left, top right, bottom left, bottom right, so q / 2 and q % 2 give the
  // quadrant's row and column.
  const float dc[4] = {k[0] + k[1] + k[8] + k[9], k[0] + k[1] - k[8] - k[9], k[0] - k[1] + k[8] - k[9],
                       k[0] - k[1] - k[8] + k[9]};
  for (std::int32_t q = 0; q < 4; ++q) {
    std::vector<float> teil(16);
    for (std::int32_t a = 0; a < 4; ++a)
      for (std::int32_t b = 0; b < 4; ++b)
        teil[static_cast<std::size_t>(a * 4 + b)] = k[static_cast<std::size_t>((2 * a + q / 2) * 8 + 2 * b + q % 2)];
    teil[0] = dc[q];
    PruefeTeil(aus, 4 * (q / 2), 4 * (q % 2), teil, 4, 4, true);
  }
}

TEST(JpegXlDct, IdentityKeepsQuadrantMeansAndResiduals) {
  const auto k = Zufall(64, 7);
  std::vector<float> aus(64);
  JpegXlDct::Identitaet(k.data(), aus.data(), 8);
  const float mittel[4] = {k[0] + k[1] + k[8] + k[9], k[0] + k[1] - k[8] - k[9], k[0] - k[1] + k[8] - k[9],
                           k[0] - k[1] - k[8] + k[9]};
  for (std::int32_t q = 0; q < 4; ++q) {
    const std::int32_t qy = q / 2, qx = q % 2;
    auto pixel = [&](std::int32_t iy, std::int32_t ix) {
      return aus[static_cast<std::size_t>((4 * qy + iy) * 8 + 4 * qx + ix)];
    };
    auto rest = [&](std::int32_t iy, std::int32_t ix) {
      return k[static_cast<std::size_t>((qy + 2 * iy) * 8 + qx + 2 * ix)];
    };
    // The base value has to absorb the residuals, or the mean would be off by a sixteenth of their
    // sum.
    double summe = 0;
    for (std::int32_t iy = 0; iy < 4; ++iy)
      for (std::int32_t ix = 0; ix < 4; ++ix) summe += pixel(iy, ix);
    EXPECT_NEAR(summe / 16, mittel[q], 1e-5);
    // Subtracting pixel (1, 1) cancels the base value and leaves the bare residual. Pixel (0, 0)
    // carries the one stored for (1, 1), pixel (2, 3) its own.
    EXPECT_NEAR(pixel(0, 0) - pixel(1, 1), rest(1, 1), 1e-5);
    EXPECT_NEAR(pixel(2, 3) - pixel(1, 1), rest(2, 3), 1e-5);
  }
}

TEST(JpegXlDct, Dct2SplitsByHalvesAndQuarters) {
  // Entry 1 is the top-bottom difference, entry 8 the left-right one, entry 2 the next level.
  struct Fall {
    std::int32_t Eintrag;
    float ObenLinks, ObenRechts, UntenLinks, UntenRechts;
  };
  // Entry 1 gives plus above minus, entry 8 plus beside minus, entry 9 a chequer pattern. Only
  // small whole numbers are added, so the comparison can be exact.
  for (const Fall f : {Fall{1, 1, 1, -1, -1}, Fall{8, 1, -1, 1, -1}, Fall{9, 1, -1, -1, 1}}) {
    std::vector<float> k(64, 0), aus(64);
    k[static_cast<std::size_t>(f.Eintrag)] = 1;
    JpegXlDct::Dct2(k.data(), aus.data(), 8);
    for (std::int32_t y = 0; y < 8; ++y)
      for (std::int32_t x = 0; x < 8; ++x) {
        const float erwartet = y < 4 ? (x < 4 ? f.ObenLinks : f.ObenRechts) : (x < 4 ? f.UntenLinks : f.UntenRechts);
        ASSERT_EQ(aus[static_cast<std::size_t>(y * 8 + x)], erwartet) << f.Eintrag << ": " << y << "," << x;
      }
  }
  std::vector<float> k(64, 0), aus(64);
  k[2] = 1;  // round two, the top-left quarter splits into its top and bottom eighth
  JpegXlDct::Dct2(k.data(), aus.data(), 8);
  // Rows 0 and 1 of the top-left quadrant get 1, rows 2 and 3 get -1, and the lower quadrants stay
  // 0.
  EXPECT_EQ(aus[0], 1);
  EXPECT_EQ(aus[2 * 8], -1);
  EXPECT_EQ(aus[4 * 8], 0);
}

TEST(JpegXlDct, AfvCornerFollowsTheOrientation) {
  const std::int32_t ecke[4][2] = {{0, 0}, {0, 7}, {7, 0}, {7, 7}};
  for (std::int32_t o = 0; o < 4; ++o) {
    std::vector<float> k(64, 0), aus(64);
    // Row 0, column 2 is an even place in both directions, so it becomes entry 1 of the corner's
    // coefficients and leaves both DCT parts at zero.
    k[2] = 1;  // the second AFV basis function, almost all in one corner pixel
    JpegXlDct::Afv(o, k.data(), aus.data(), 8);
    const auto gross = std::max_element(aus.begin(), aus.end()) - aus.begin();
    EXPECT_EQ(gross, ecke[o][0] * 8 + ecke[o][1]) << "Ausrichtung " << o;
    EXPECT_NEAR(aus[static_cast<std::size_t>(gross)], AfvBasis[1][0], 1e-6);
    // Means: the AFV quadrant c0 + c8 + c1, the DCT quadrant c0 + c8 - c1, the half c0 - c8.
    const auto z = Zufall(64, static_cast<std::uint32_t>(50 + o));
    JpegXlDct::Afv(o, z.data(), aus.data(), 8);
    const std::int32_t rechts = o & 1, unten = o >> 1;
    auto mittel = [&](std::int32_t y0, std::int32_t x0, std::int32_t h, std::int32_t w) {
      double s = 0;
      for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) s += aus[static_cast<std::size_t>((y0 + y) * 8 + x0 + x)];
      return s / (h * w);
    };
    // The higher cosines and basis functions sum to zero over their own part, so each mean rests
    // on the first coefficient alone.
    EXPECT_NEAR(mittel(4 * unten, 4 * rechts, 4, 4), z[0] + z[8] + z[1], 1e-5);
    EXPECT_NEAR(mittel(4 * unten, 4 * (1 - rechts), 4, 4), z[0] + z[8] - z[1], 1e-5);
    EXPECT_NEAR(mittel(4 * (1 - unten), 0, 4, 8), z[0] - z[8], 1e-5);
    // The corner quadrant is the basis sum, mirrored into place.
    std::vector<float> afv(16);
    for (std::int32_t a = 0; a < 4; ++a)
      for (std::int32_t b = 0; b < 4; ++b)
        afv[static_cast<std::size_t>(a * 4 + b)] = z[static_cast<std::size_t>(16 * a + 2 * b)];
    afv[0] = 4 * (z[0] + z[8] + z[1]);
    for (std::int32_t i = 0; i < 16; ++i) {
      double p = 0;
      for (std::int32_t j = 0; j < 16; ++j) p += afv[static_cast<std::size_t>(j)] * AfvBasis[j][i];
      const std::int32_t y = 4 * unten + (unten ? 3 - i / 4 : i / 4), x = 4 * rechts + (rechts ? 3 - i % 4 : i % 4);
      EXPECT_NEAR(aus[static_cast<std::size_t>(y * 8 + x)], p, 1e-5);
    }
  }
}

TEST(JpegXlDct, AfvBasisIsOrthonormal) {
  for (std::int32_t i = 0; i < 16; ++i) {
    // A constant 0.25 over 16 pixels has length 1, as 16 * 0.0625 = 1. Afv multiplies its first
    // coefficient by 4 to cancel it.
    EXPECT_EQ(AfvBasis[0][i], 0.25);
    for (std::int32_t j = 0; j < 16; ++j) {
      double s = 0;
      for (std::int32_t k = 0; k < 16; ++k) s += AfvBasis[i][k] * AfvBasis[j][k];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-13) << i << "," << j;
    }
  }
}

TEST(JpegXlDct, LowestFrequenciesGiveEveryBlockItsDcAsMean) {
  for (std::int32_t typ = 4; typ < JpegXlAcStrategy::Arten; ++typ) {
    const auto& a = JpegXlAcStrategy::Art(typ);
    // With one block the DC value is just copied, so there is no scaling to check.
    if (a.BloeckeX * a.BloeckeY == 1) continue;
    const auto dc = Zufall(static_cast<std::size_t>(a.BloeckeX * a.BloeckeY), static_cast<std::uint32_t>(typ));
    // LowestFrequenciesFromDc writes only the lowest coefficients, so the others have to be zero
    // beforehand.
    std::vector<float> k(static_cast<std::size_t>(a.Hoehe * a.Breite), 0), aus(k.size());
    JpegXlDct::LowestFrequenciesFromDc(typ, dc.data(), a.BloeckeX, k.data());
    JpegXlDct::TransformToPixels(typ, k.data(), aus.data(), a.Breite);
    for (std::int32_t by = 0; by < a.BloeckeY; ++by)
      for (std::int32_t bx = 0; bx < a.BloeckeX; ++bx) {
        double s = 0;
        for (std::int32_t y = 0; y < 8; ++y)
          for (std::int32_t x = 0; x < 8; ++x) s += aus[static_cast<std::size_t>((8 * by + y) * a.Breite + 8 * bx + x)];
        // Holds only if the forward transform, the factors and the layout fit together. Without
        // the factors, the difference between two neighbouring blocks would come back at about
        // 0.90 of its size.
        ASSERT_NEAR(s / 64, dc[static_cast<std::size_t>(by * a.BloeckeX + bx)], 2e-4) << "Typ " << typ;
      }
  }
  // Four equal values d make the lowest coefficient d.
  const float d[4] = {0.3f, 0.3f, 0.3f, 0.3f};
  std::vector<float> k(256, 0);
  JpegXlDct::LowestFrequenciesFromDc(4, d, 2, k.data());
  // A flat input has no differences, so entry 1 stays near 0 whichever way the coefficients are
  // stored.
  EXPECT_NEAR(k[0], 0.3f, 1e-7);
  EXPECT_NEAR(k[1], 0, 1e-7);
  EXPECT_EQ(JpegXlDct::Mittelungsfaktor(0, 16), 1.0f);
}

TEST(JpegXlDct, CosineMatricesAreSharedBetweenThreads) {
  const std::int32_t groessen[] = {4, 8, 16, 32, 64, 128, 256};
  // One slot per thread and size, each written by a single thread, so the vector needs no lock.
  std::vector<const float*> gesehen(8 * 7);
  std::vector<std::thread> faeden;
  for (std::int32_t t = 0; t < 8; ++t)
    faeden.emplace_back([&, t] {
      for (std::int32_t i = 0; i < 7; ++i) {
        // Threads start at different sizes, except that 0 and 7 share an order, so requests for
        // one size meet both finished and missing matrices.
        const std::int32_t n = groessen[(i + t) % 7];
        gesehen[static_cast<std::size_t>(t * 7 + (i + t) % 7)] = JpegXlDct::Matrix(n);
      }
    });
  for (auto& f : faeden) f.join();
  for (std::int32_t i = 0; i < 7; ++i) {
    // Equal pointers show that one matrix per size was kept and handed to each thread.
    for (std::int32_t t = 1; t < 8; ++t)
      EXPECT_EQ(gesehen[static_cast<std::size_t>(t * 7 + i)], gesehen[static_cast<std::size_t>(i)]);
    const float* m = gesehen[static_cast<std::size_t>(i)];
    const std::int32_t n = groessen[i];
    EXPECT_NEAR(m[(n - 1) * n + 1], Basis(1, n - 1, n), 1e-7);
  }
  EXPECT_THROW(JpegXlDct::Matrix(257), basis::BereichFehler);
}

TEST(JpegXlAcStrategy, NaturalOrdersArePermutationsStartingWithTheLowestFrequencies) {
  for (std::int32_t typ = 0; typ < JpegXlAcStrategy::Arten; ++typ) {
    const auto& a = JpegXlAcStrategy::Art(typ);
    const auto& o = JpegXlAcStrategy::NaturalOrder(typ);
    const std::int32_t c = a.BloeckeX * a.BloeckeY, lang = std::max(a.BloeckeX, a.BloeckeY);
    ASSERT_EQ(static_cast<std::int32_t>(o.size()), 64 * c);
    std::vector<bool> da(o.size(), false);
    // With 64 * c entries, all in range and none twice, the order must be a permutation.
    for (auto v : o) {
      ASSERT_TRUE(v >= 0 && v < 64 * c && !da[static_cast<std::size_t>(v)]) << "Typ " << typ;
      da[static_cast<std::size_t>(v)] = true;
    }
    // The first c places form a grid of lang entries per row with a row step of 8 * lang: 0, 1,
    // 16, 17 for 2 x 2 blocks. Those are the coefficients that come from the DC values.
    for (std::int32_t i = 0; i < c; ++i)
      EXPECT_EQ(o[static_cast<std::size_t>(i)], (i / lang) * 8 * lang + i % lang) << "Typ " << typ;
  }
  const auto& acht = JpegXlAcStrategy::NaturalOrder(0);
  EXPECT_EQ(std::vector<std::int32_t>(acht.begin(), acht.begin() + 10),
            (std::vector<std::int32_t>{0, 1, 8, 16, 9, 2, 3, 10, 17, 24}));
  // 16 x 8: two blocks first, then only the even rows of the 16 x 16 zig-zag.
  const auto& hoch = JpegXlAcStrategy::NaturalOrder(6);
  EXPECT_EQ(std::vector<std::int32_t>(hoch.begin(), hoch.begin() + 6), (std::vector<std::int32_t>{0, 1, 16, 2, 3, 17}));
  EXPECT_THROW(JpegXlAcStrategy::Art(27), basis::DatenFehler);
}

TEST(JpegXlAcStrategy, OrderOffsetsFitTheOrderKinds) {
  // Each kind's three channel slots are as long as its transforms' coefficients.
  for (std::int32_t typ = 0; typ < JpegXlAcStrategy::Arten; ++typ) {
    const auto& a = JpegXlAcStrategy::Art(typ);
    // A kind ends where the next one begins; kind 12 is the last and ends at OrderSize.
    const std::int32_t ende =
        a.Reihenfolge == 12 ? JpegXlAcStrategy::OrderSize : JpegXlAcStrategy::OrderOffset(a.Reihenfolge + 1, 0);
    EXPECT_EQ(ende - JpegXlAcStrategy::OrderOffset(a.Reihenfolge, 0), 3 * 64 * a.BloeckeX * a.BloeckeY) << typ;
  }
  // 13 kinds with 3 channels use entries 0 to 38, so entry 39 marks the end, counted in units of
  // 64 coefficients.
  EXPECT_EQ(ReihenfolgeVersatz[39] * 64, JpegXlAcStrategy::OrderSize);
  EXPECT_EQ(JpegXlAcStrategy::OrderOffset(12, 2) + 64 * 512, JpegXlAcStrategy::OrderSize);
}

}  // namespace
}  // namespace varnek::imaging
