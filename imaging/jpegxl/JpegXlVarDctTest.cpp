#include "imaging/jpegxl/JpegXlVarDct.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

JpegXlVarDct Rahmen(std::int32_t w, std::int32_t h, std::array<std::int32_t, 3> hs, std::array<std::int32_t, 3> vs) {
  JpegXlFrameHeader k;
  k.HShift = hs;
  k.VShift = vs;
  return JpegXlVarDct(JpegXlImageInfo{}, k, JpegXlFrameDimensions::From(w, h, k), JpegXlModularFrame{});
}

TEST(JpegXlVarDct, ChromaUpsamplingMirrorsAtTheVisibleEdge) {
  // Coded width 5, X and B halved across: three visible chroma samples per row.
  const auto v = Rahmen(5, 8, {1, 0, 1}, {0, 0, 0});
  EXPECT_FALSE(v.Ist444());
  std::vector<std::vector<float>> e(3);
  e[0].assign(64, 0.0f);
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 3; ++x) e[0][static_cast<std::size_t>(y * 8 + x)] = static_cast<float>(1 + x);
  e[1].assign(128, 0.5f);
  e[2].assign(64, 0.25f);
  const auto aus = v.HochrechnenChroma(e);
  ASSERT_EQ(aus[0].size(), 128u);
  const float erwartet[] = {1, 0.75f * 1 + 0.25f * 2, 0.75f * 2 + 0.25f * 1, 0.75f * 2 + 0.25f * 3,
                            0.75f * 3 + 0.25f * 2};
  for (std::int32_t x = 0; x < 5; ++x) EXPECT_FLOAT_EQ(aus[0][static_cast<std::size_t>(16 + x)], erwartet[x]) << x;
  for (std::int32_t x = 5; x < 16; ++x) EXPECT_EQ(aus[0][static_cast<std::size_t>(16 + x)], 0) << x;
  EXPECT_FLOAT_EQ(aus[2][3], 0.25f);
  EXPECT_EQ(aus[1], e[1]);
}

TEST(JpegXlVarDct, DefaultBlockContextsAndSizeLimit) {
  const auto v = Rahmen(64, 64, {0, 0, 0}, {0, 0, 0});
  EXPECT_TRUE(v.Ist444());
  // Y takes the map's first 13 entries, X the next, B the last; no DC buckets.
  EXPECT_EQ(v.BlockKontext(0, 5, 0, 1), 0);
  EXPECT_EQ(v.BlockKontext(0, 5, 4, 1), 3);
  EXPECT_EQ(v.BlockKontext(0, 5, 0, 0), 7);
  EXPECT_EQ(v.BlockKontext(0, 5, 12, 2), 14);
  EXPECT_THROW(v.BlockKontext(1, 5, 12, 2), basis::DatenFehler);
  EXPECT_FLOAT_EQ(v.DcFaktorB(), 1.0f);
  ASSERT_EQ(ErwarteFehler<basis::DatenFehler>([&] {
              Rahmen(40000, 40000, {0, 0, 0}, {0, 0, 0});
            }),
            "JPEG XL: der Rahmen ist unbrauchbar gross.");
}

TEST(JpegXlVarDct, DequantisationVectorFormEqualsScalarForm) {
  // Rows of the lengths blocks have (and a short one for the tail), values mostly 0 and +-1 as
  // coefficients are, some larger, some near the clamp; with and without luma added.
  std::mt19937 zufall(81);
  std::uniform_real_distribution<float> gewichtVerteilung(0.01f, 4.0f);
  for (std::int32_t n : {7, 8, 16, 32, 64, 128, 256}) {
    for (bool mitLuma : {false, true}) {
      std::vector<std::int32_t> werte(static_cast<std::size_t>(n));
      for (auto& w : werte) {
        const auto art = zufall() % 8;
        w = art < 3   ? 0
            : art < 5 ? (zufall() % 2 ? 1 : -1)
            : art < 7 ? static_cast<std::int32_t>(zufall() % 41) - 20
                      : static_cast<std::int32_t>(zufall()) / 2;
      }
      std::vector<float> roh(werte.size()), gewicht(werte.size()), luma(werte.size());
      std::memcpy(roh.data(), werte.data(), werte.size() * sizeof(float));
      for (std::size_t i = 0; i < werte.size(); ++i) {
        gewicht[i] = gewichtVerteilung(zufall);
        luma[i] = gewichtVerteilung(zufall) - 2;
      }
      std::vector<float> skalar(werte.size()), vektor(werte.size());
      JpegXlDequant::Zeile(roh.data(), gewicht.data(), 0.37f, 0.93f, 0.145f, mitLuma, -0.6f, luma.data(), skalar.data(),
                           n, false);
      JpegXlDequant::Zeile(roh.data(), gewicht.data(), 0.37f, 0.93f, 0.145f, mitLuma, -0.6f, luma.data(), vektor.data(),
                           n, true);
      EXPECT_EQ(std::memcmp(skalar.data(), vektor.data(), skalar.size() * sizeof(float)), 0) << n << " " << mitLuma;
      // The three cases of the bias: 0 stays 0, +-1 scales by the channel's bias, the rest moves by bias3 / v.
      for (std::size_t i = 0; i < werte.size() && !mitLuma; ++i) {
        const auto f = static_cast<float>(werte[i]);
        const float aq = werte[i] == 0 ? 0.0f : std::abs(werte[i]) == 1 ? f * 0.93f : f - 0.145f / f;
        EXPECT_EQ(skalar[i], aq * gewicht[i] * 0.37f) << i;
      }
    }
  }
}

}  // namespace
}  // namespace varnek::imaging
