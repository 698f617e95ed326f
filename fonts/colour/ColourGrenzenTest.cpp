// Hostile colour tables that once made memory grow with the references, not with the table:
// the allocated bytes stay bounded.
#include <gtest/gtest.h>

#include "basis/Allokationszaehler.h"
#include "fonts/colour/ColorFont.h"
#include "fonts/colour/ColorFontV1.h"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using test::Bytes;
using test::U16;
using test::U32;

// Builds a palette table of one palette with one entry. The header takes 14 bytes, so offset 14
// names the colour record right behind it, stored as blue, green, red, alpha.
Bytes EinePalette() {
  Bytes c;
  U16(c, 0);
  U16(c, 1);
  U16(c, 1);
  U16(c, 1);
  U32(c, 14);
  U16(c, 0);
  c.insert(c.end(), {0x10, 0x20, 0x30, 0xFF});
  return c;
}

TEST(FarbGrenzen, GeteilteSchichtbereiche) {
  // 65,535 base glyphs, each naming all 65,535 layer records
  Bytes c;
  U16(c, 0);
  U16(c, 0xFFFF);
  U32(c, 14);
  U32(c, 14 + 6 * 0xFFFF);
  U16(c, 0xFFFF);
  for (std::uint32_t g = 0; g < 0xFFFF; ++g) {
    U16(c, g);
    U16(c, 0);
    U16(c, 0xFFFF);
  }
  // One U32 writes a whole layer record: glyph i in the upper 16 bits, palette index 1 in the
  // lower.
  for (std::uint32_t i = 0; i < 0xFFFF; ++i) U32(c, (i << 16) | 1);
  auto font = TrueTypeFont::ParseEigene(test::GlyfSchrift({{}, {}}, {{"COLR", c}, {"CPAL", EinePalette()}}));
  ColorFont::LayerMap m;
  auto n = basis::allokationen::Zaehle([&] { m = ColorFont::RawLayers(font); }).Bytes;
  ASSERT_EQ(m.size(), 0xFFFFu);
  EXPECT_EQ(m.at(0xFFFE).size(), 0xFFFFu);
  EXPECT_EQ(m.at(0xFFFE)[0xFFFE].GlyphId, 0xFFFE);
  // Written out per base glyph, the lists would hold 65,535 × 65,535, about 4.3 billion layers.
  // The bound holds only if the base glyphs share the records.
  EXPECT_LT(n, 16LL << 20);
}

TEST(FarbGrenzen, GeteilteFarbverlaeufe) {
  // three levels of 255 layers end in one PaintGlyph whose gradient has 65,535 stops
  Bytes c(34, 0);
  test::Setze16(c, 0, 1);
  test::Setze32(c, 14, 34);
  test::Setze32(c, 18, 56);
  // Each position follows from the sizes before it: the layer list starts at 56 and takes 4 + 765
  // × 4 bytes, so k1 is 3120. The paints must be appended in this order.
  const std::uint32_t k1 = 3120, k2 = 3126, k3 = 3132, p2 = 3138, p3 = 3141, pg = 3144, lg = 3150, linie = 3166;
  U32(c, 3);
  for (auto [g, k] : {std::pair{1u, k1}, {2u, k2}, {3u, k3}}) {
    U16(c, g);
    U32(c, k - 34);
  }
  U32(c, 765);
  // Glyph 1 uses layers 0 to 254, which lead to glyph 2 with layers 255 to 509, and those to glyph
  // 3 with the rest. Offsets count from the layer list at 56.
  for (std::uint32_t i = 0; i < 765; ++i) U32(c, (i < 255 ? p2 : i < 510 ? p3 : pg) - 56);
  for (std::uint32_t erste : {0u, 255u, 510u}) {
    c.insert(c.end(), {1, 255});
    U32(c, erste);
  }
  c.insert(c.end(), {11, 0, 2, 11, 0, 3});
  c.insert(c.end(), {10, 0, 0, static_cast<std::uint8_t>(lg - pg), 0, 1});
  c.insert(c.end(), {4, 0, 0, static_cast<std::uint8_t>(linie - lg)});
  for (int i = 0; i < 6; ++i) U16(c, 100 * i);
  ASSERT_EQ(c.size(), linie);
  c.push_back(0);
  U16(c, 0xFFFF);
  for (std::uint32_t i = 0; i < 0xFFFF; ++i) {
    U16(c, i & 0x3FFF);
    U16(c, 0);
    U16(c, 0x4000);
  }
  auto font = TrueTypeFont::ParseEigene(test::GlyfSchrift({{}, {}, {}, {}}, {{"COLR", c}, {"CPAL", EinePalette()}}));
  std::vector<ColorV1Layer> l;
  auto n = basis::allokationen::Zaehle([&] { l = ColorFontV1::Layers(font, 1, 0); }).Bytes;
  // Full expansion would give 255 × 255 × 255 = 16,581,375 layers, so the reader has to stop
  // partway and still return the layers it has.
  ASSERT_EQ(l.size(), 198433u);
  EXPECT_EQ(l.front().Fill.Stops.get(), l.back().Fill.Stops.get());
  EXPECT_EQ(l.back().Fill.Stops->size(), 0xFFFFu);
  EXPECT_LT(n, 256LL << 20);
}

TEST(FarbGrenzen, UeberlappendeFarbverlaeufe) {
  // three gradients whose colour lines start 3 bytes apart in one block of 65,535 stops: each
  // reads as a line of 65,535 stops, and copies of all of them would claim more than the file
  Bytes c(34, 0);
  test::Setze16(c, 0, 1);
  test::Setze32(c, 14, 34);
  test::Setze32(c, 18, 44);
  const std::uint32_t schichten = 60, glyphen = 66, verlaeufe = 84, block = 132;
  U32(c, 1);
  U16(c, 1);
  U32(c, schichten - 34);
  U32(c, 3);
  for (std::uint32_t i = 0; i < 3; ++i) U32(c, glyphen + 6 * i - 44);
  c.insert(c.end(), {1, 3, 0, 0, 0, 0});
  ASSERT_EQ(c.size(), glyphen);
  for (std::uint32_t i = 0; i < 3; ++i)
    c.insert(c.end(), {10, 0, 0, static_cast<std::uint8_t>(verlaeufe + 16 * i - (glyphen + 6 * i)), 0, 1});
  for (std::uint32_t i = 0; i < 3; ++i) {
    std::uint32_t p = verlaeufe + 16 * i;
    // Offsets count from the gradient's own start: 132 − 84 = 48 for the first, 135 − 100 = 35 for
    // the second.
    auto o = block + 3 * i - p;
    c.insert(c.end(), {4, 0, static_cast<std::uint8_t>(o >> 8), static_cast<std::uint8_t>(o)});
    for (int k = 0; k < 6; ++k) U16(c, 100 * k);
  }
  ASSERT_EQ(c.size(), block);
  // Extend mode 0 and 65,535 stops. The first stop record opens with the same three bytes, so a
  // line starting there reads the same header.
  c.insert(c.end(), {0, 0xFF, 0xFF});
  for (std::uint32_t i = 0; i < 0x10000; ++i) c.insert(c.end(), {0x00, 0xFF, 0xFF, 0xFF, 0x40, 0x00});
  auto font = TrueTypeFont::ParseEigene(test::GlyfSchrift({{}, {}}, {{"COLR", c}, {"CPAL", EinePalette()}}));
  auto l = ColorFontV1::Layers(font, 1, 0);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Fill.Stops->size(), 0xFFFFu);
}

}  // namespace
}  // namespace varnek::fonts
