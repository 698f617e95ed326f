/*
 * Checks the restoration filters and the plane enlargement with small hand-made planes. Expected
 * numbers come from three sources: values worked out by hand, a plain formula written out in the
 * test, and a second path through the code under test, such as Umrande for Randfenster or the
 * scalar row for the vector row. Constant planes recur because weights that add up to 1 must leave
 * them alone, even at mirrored edges. Several cases use a row width larger than the coded width,
 * so that a mix-up of the two shows.
 */
#include "imaging/jpegxl/JpegXlRestoration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlUpsampling.h"

namespace varnek::imaging {
namespace {

using Ebenen = std::vector<std::vector<float>>;

Ebenen Konstant(std::int32_t zeile, std::int32_t hoehe, float v) {
  return Ebenen(3, std::vector<float>(static_cast<std::size_t>(zeile * hoehe), v));
}

// The edge sample itself is repeated, so -1 maps to 0 and 5 in 5 maps to 4. A short row needs
// several reflections: 7 in 2 goes to -4, then to 3, then to 0.
TEST(JpegXlRestoration, MirrorRepeatsUntilInside) {
  struct Fall {
    std::int32_t X, N, Erwartet;
  };
  for (const Fall f : {Fall{-1, 5, 0}, Fall{-2, 5, 1}, Fall{5, 5, 4}, Fall{6, 5, 3}, Fall{-3, 1, 0}, Fall{7, 2, 0}})
    EXPECT_EQ(JpegXlRestoration::Spiegel(f.X, f.N), f.Erwartet) << f.X << " in " << f.N;
}

// Columns 10 and 11 start as 0.25 and must end as 0, since they lie outside the coded width. The
// single point shows the 3 x 3 kernel: centre 1, sides w1 and corners w2, all divided by 1 + 4 w1
// + 4 w2. Two columns away the result is exactly 0.
TEST(JpegXlRestoration, GaborishKeepsConstantsAndSpreadsAPoint) {
  JpegXlLoopFilter f;
  auto e = Konstant(12, 5, 0.25f);  // row width 12, coded area 10 x 5
  JpegXlRestoration::Gaborish(e, 10, 5, 12, f);
  for (std::int32_t y = 0; y < 5; ++y)
    for (std::int32_t x = 0; x < 12; ++x)
      ASSERT_NEAR(e[1][static_cast<std::size_t>(y * 12 + x)], x < 10 ? 0.25f : 0.0f, 1e-6) << y << "," << x;
  auto p = Konstant(8, 8, 0);
  p[0][3 * 8 + 3] = 1;
  JpegXlRestoration::Gaborish(p, 8, 8, 8, f);
  const float w1 = f.GabWeights[0], w2 = f.GabWeights[1], n = 1 / (1 + 4 * w1 + 4 * w2);
  EXPECT_NEAR(p[0][3 * 8 + 3], n, 1e-7);
  EXPECT_NEAR(p[0][2 * 8 + 3], w1 * n, 1e-7);
  EXPECT_NEAR(p[0][4 * 8 + 4], w2 * n, 1e-7);
  EXPECT_EQ(p[0][3 * 8 + 5], 0);
}

// Block 1 belongs to block 0, so it takes quantiser 4 from its owner and not the 0 stored in its
// own place, yet it uses its own sharpness 7. Block 2 owns itself: quantiser 8, with sharpness 3
// scaling the divisor by 3/7.
TEST(JpegXlRestoration, SigmaFromQuantisationAndSharpness) {
  JpegXlLoopFilter f;
  const std::vector<std::int32_t> quant = {4, 0, 8, 0}, besitzer = {0, 0, 2, 2};
  const std::vector<std::uint8_t> schaerfe = {0, 7, 3, 7};
  const auto s = JpegXlRestoration::Sigma(f, 2, 2, quant, besitzer, schaerfe, 65536);
  EXPECT_FLOAT_EQ(s[0], -10000);  // sharpness 0 switches the filter off
  EXPECT_FLOAT_EQ(s[1], 4 * -1.1715729f / 0.46f);
  EXPECT_FLOAT_EQ(s[2], 8 * -1.1715729f / (0.46f * 3 / 7.0f));
}

// The two sigma entries stand for the left and right 8 x 8 block. With -4.0 the left one must come
// back bit for bit, while with -0.005 the sample at column 11, row 3 must change.
TEST(JpegXlRestoration, EpfLeavesSwitchedOffBlocksAndNeverWeighsNegatively) {
  JpegXlLoopFilter f;
  auto e = Konstant(16, 8, 0.5f);
  for (std::size_t i = 0; i < e[0].size(); ++i) e[0][i] = static_cast<float>(i % 7) * 0.1f;
  const auto vorher = e;
  JpegXlRestoration::Epf(e, 16, 8, 16, {-4.0f, -0.005f}, 2, f, 1);
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 8; ++x)
      ASSERT_EQ(e[0][static_cast<std::size_t>(y * 16 + x)], vorher[0][static_cast<std::size_t>(y * 16 + x)]);
  EXPECT_NE(e[0][3 * 16 + 11], vorher[0][3 * 16 + 11]);
  // A spike far above its neighbours gives them weight 0: it stays as it was.
  auto s = Konstant(8, 8, 0);
  s[1][4 * 8 + 4] = 1;
  JpegXlRestoration::Epf(s, 8, 8, 8, {-3.0f}, 1, f, 2);
  EXPECT_EQ(s[1][4 * 8 + 4], 1.0f);
  // Every pass keeps a constant plane, also at the border.
  for (std::int32_t pass = 0; pass < 3; ++pass) {
    // 9 x 9 samples touch two blocks each way, hence four sigma entries with two per row.
    auto k = Konstant(9, 9, 0.3f);
    JpegXlRestoration::Epf(k, 9, 9, 9, std::vector<float>(4, -1.0f), 2, f, pass);
    for (float v : k[2]) ASSERT_NEAR(v, 0.3f, 1e-6) << pass;
  }
}

// A filter writes each window's output rows back before it fetches the next window: every
// window must still show the rows of the untouched plane with their mirrored margins.
TEST(JpegXlRestoration, WindowsShowThePlaneAsItWasWhileItIsOverwritten) {
  struct Fall {
    std::int32_t Breite, Hoehe, Spalten, R, Zeilen;
  };
  // Heights 1 and 2 with small windows need repeated mirroring or a single window; 10, 11 and 12
  // rows in windows of 4 leave 2, 3 and 4 rows for the last one.
  for (const Fall f : {Fall{5, 1, 5, 1, 4}, Fall{3, 2, 8, 3, 4}, Fall{13, 10, 16, 3, 4}, Fall{13, 11, 16, 3, 4},
                       Fall{13, 12, 16, 3, 4}, Fall{7, 37, 7, 1, 8}, Fall{9, 41, 16, 3, 8}, Fall{2, 70, 8, 3, 32}}) {
    // One spare sample per row keeps the row width apart from the column count.
    const std::int32_t zeile = f.Spalten + 1;
    Ebenen e(1, std::vector<float>(static_cast<std::size_t>(zeile * f.Hoehe)));
    for (std::size_t i = 0; i < e[0].size(); ++i) e[0][i] = static_cast<float>((i * 7919) % 1009);
    std::vector<float> erwartet;
    // The reference is taken before the first overwrite, so it holds the untouched plane.
    const std::int32_t rb = JpegXlRestoration::Umrande(e, 0, f.Breite, f.Hoehe, zeile, f.Spalten, f.R, erwartet);
    JpegXlRestoration::Randfenster fenster(e[0].data(), f.Breite, f.Hoehe, zeile, f.Spalten, f.R, f.Zeilen);
    ASSERT_EQ(fenster.Width(), rb);
    std::int32_t geprueft = 0;
    for (std::int32_t a = 0; a < f.Hoehe; a += fenster.Rows()) {
      const float* w = fenster.From(a);
      // The window's output rows plus r margin rows above and below: with height 10, r 3 and 4
      // rows, the window at 8 is checked up to padded row 16.
      const std::int32_t ende = std::min(a + fenster.Rows(), f.Hoehe) + 2 * f.R;
      for (std::int32_t p = a; p < ende; ++p)
        for (std::int32_t x = 0; x < rb; ++x)
          ASSERT_EQ(w[(p - a) * rb + x], erwartet[static_cast<std::size_t>(p * rb + x)])
              << f.Breite << "x" << f.Hoehe << " r " << f.R << ": row " << p << ", column " << x;
      geprueft = ende;
      // The pattern lies in 0 to 1008, so a -1 in a later window can only come from a row already
      // overwritten.
      for (std::int32_t y = a; y < std::min(a + fenster.Rows(), f.Hoehe); ++y)
        std::fill_n(e[0].begin() + y * zeile, zeile, -1.0f);
    }
    EXPECT_EQ(geprueft, f.Hoehe + 2 * f.R);
  }
}

// A factor k has n = 5 k / 2 and n (n + 1) / 2 weights: 5 gives 15, 10 gives 55, 20 gives 210.
TEST(JpegXlUpsampling, DefaultWeightsAndKernels) {
  ASSERT_EQ(JpegXlUpsampling::Vorgabe(2).size(), 15u);
  ASSERT_EQ(JpegXlUpsampling::Vorgabe(4).size(), 55u);
  ASSERT_EQ(JpegXlUpsampling::Vorgabe(8).size(), 210u);
  EXPECT_EQ(JpegXlUpsampling::Vorgabe(2).front(), -0.017162f);
  EXPECT_EQ(JpegXlUpsampling::Vorgabe(2).back(), -0.00213539f);
  // Each sub-position's 25 taps keep a constant: they add up to 1.
  for (std::int32_t k : {2, 4, 8}) {
    const auto kern = JpegXlUpsampling::BaueKern(JpegXlUpsampling::Vorgabe(k), k);
    for (std::size_t s = 0; s < kern.size() / 25; ++s) {
      float summe = 0;
      for (std::size_t t = 0; t < 25; ++t) summe += kern[s * 25 + t];
      EXPECT_NEAR(summe, 1, 2e-3) << k << "/" << s;
    }
  }
}

// Flipping the input left to right must flip the output, so column x is compared with column b k -
// 1 - x. This catches sub-positions whose taps are mirrored wrongly.
TEST(JpegXlUpsampling, MirroredInputGivesMirroredOutput) {
  const std::int32_t b = 7, h = 5;
  std::vector<float> ein(static_cast<std::size_t>(b * h)), gespiegelt(ein.size());
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < b; ++x) {
      const float v = std::sin(0.7f * static_cast<float>(x * x + 3 * y)) * 0.5f + 0.5f;
      ein[static_cast<std::size_t>(y * b + x)] = v;
      gespiegelt[static_cast<std::size_t>(y * b + b - 1 - x)] = v;
    }
  for (std::int32_t k : {2, 4, 8}) {
    const auto a = JpegXlUpsampling::Upsample(ein, b, h, b, k, b * k, h * k, {});
    const auto g = JpegXlUpsampling::Upsample(gespiegelt, b, h, b, k, b * k, h * k, {});
    for (std::int32_t y = 0; y < h * k; ++y)
      for (std::int32_t x = 0; x < b * k; ++x)
        ASSERT_NEAR(a[static_cast<std::size_t>(y * b * k + x)], g[static_cast<std::size_t>(y * b * k + b * k - 1 - x)],
                    1e-5)
            << k << ": " << y << "," << x;
  }
  // A smaller output drops the extra sub-pixels; constants stay.
  const auto c = JpegXlUpsampling::Upsample(std::vector<float>(9, 0.4f), 3, 3, 3, 2, 5, 6, {});
  ASSERT_EQ(c.size(), 30u);
  for (float v : c) EXPECT_FLOAT_EQ(v, 0.4f);
  EXPECT_THROW(JpegXlUpsampling::Upsample(ein, b, h, b, 3, b * 3, h * 3, {}), basis::DatenFehler);
}

// A doubled chroma row, with and without vector instructions, on widths around the vector steps
// and odd output widths: the same values bit for bit, and the ones of the plain formula.
TEST(JpegXlUpsampling, DoubledRowVectorFormEqualsScalarForm) {
  struct Fall {
    std::int32_t Quelle, Breite;
  };
  std::uint32_t z = 12345;
  // The vector loop first runs with 6 source samples and 10 outputs, so 5 to 10 stays scalar apart
  // from its start and 6 to 12 takes one vector step.
  for (const Fall f : {Fall{1, 1}, Fall{1, 2}, Fall{2, 3}, Fall{2, 4}, Fall{5, 9}, Fall{5, 10}, Fall{6, 12},
                       Fall{9, 17}, Fall{64, 128}, Fall{67, 133}, Fall{960, 1920}}) {
    // Three more random samples follow the row; no expected value uses them, so a missing mirror
    // at the right edge shows up.
    std::vector<float> q(static_cast<std::size_t>(f.Quelle) + 3);
    for (float& v : q) {
      // Unsigned arithmetic wraps by definition, which makes the sequence repeatable. The upper 24
      // bits fit a float exactly and give values from -0.5 to just below 0.5.
      z = z * 1664525u + 1013904223u;
      v = static_cast<float>(z >> 8) / 16777216.0f - 0.5f;
    }
    std::vector<float> vektor(static_cast<std::size_t>(f.Breite)), skalar(vektor.size());
    JpegXlUpsampling::VerdoppleZeile(q.data(), f.Quelle, f.Breite, vektor.data(), true);
    JpegXlUpsampling::VerdoppleZeile(q.data(), f.Quelle, f.Breite, skalar.data(), false);
    for (std::int32_t x = 0; x < f.Breite; ++x) {
      const auto i = static_cast<std::size_t>(x);
      const float erwartet =
          0.75f * q[i / 2] +
          0.25f * q[static_cast<std::size_t>(JpegXlRestoration::Spiegel(x / 2 + 2 * (x % 2) - 1, f.Quelle))];
      ASSERT_EQ(skalar[i], erwartet) << f.Quelle << " -> " << f.Breite << " at " << x;
      // Comparing bit patterns also tells 0 from -0, which a float comparison would accept as
      // equal.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(vektor[i]), std::bit_cast<std::uint32_t>(skalar[i]))
          << f.Quelle << " -> " << f.Breite << " at " << x;
    }
  }
}

}  // namespace
}  // namespace varnek::imaging
