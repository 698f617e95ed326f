#include "imaging/jpegxl/JpegXlVarDct.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace varnek::imaging
