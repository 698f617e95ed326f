/*
 * Builds small fonts in memory, with COLR version 0 and CPAL tables assembled number by number,
 * and checks what ColorFont reads from them. The helpers write the tables unchecked, so a test can
 * hand in counts and indices that point past the data and pin down how much of the result
 * survives. The last test reads an embedded font and compares it with expected lists.
 */
#include "fonts/colour/ColorFont.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "fonts/colour/Farbschriften.inc"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using test::Bytes;
using test::U16;
using test::U32;

TrueTypeFont::Zeiger Schrift(std::vector<SfntWriter::Tabelle> tabellen) {
  return TrueTypeFont::ParseEigene(test::GlyfSchrift({{}, {}, {}}, std::move(tabellen)));
}
template <std::size_t N>
TrueTypeFont::Zeiger Fest(const unsigned char (&d)[N]) {
  return TrueTypeFont::Parse(ByteSpan(d, N));
}

// CPAL version 0: numPaletteEntries, the first record index of each palette, BGRA records.
Bytes Cpal(std::uint32_t eintraege, const std::vector<std::uint32_t>& erste, const Bytes& farben) {
  Bytes c;
  U16(c, 0);
  U16(c, eintraege);
  U16(c, static_cast<std::uint32_t>(erste.size()));
  U16(c, static_cast<std::uint32_t>(farben.size() / 4));
  // The colour records follow the 12-byte header and one 16-bit index per palette, so two palettes
  // put them at byte 16.
  U32(c, 12 + 2 * static_cast<std::uint32_t>(erste.size()));
  for (auto e : erste) U16(c, e);
  test::Anhaengen(c, farben);
  return c;
}

struct Basis {
  std::uint32_t glyph, erste, anzahl;
};
Bytes Colr(const std::vector<Basis>& basen, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& schichten,
           std::uint32_t numLayers = ~0u) {
  Bytes c;
  U16(c, 0);
  U16(c, static_cast<std::uint32_t>(basen.size()));
  U32(c, 14);
  // Base records take 6 bytes and follow the 14-byte header, so five of them put the layer records
  // at byte 44.
  U32(c, 14 + 6 * static_cast<std::uint32_t>(basen.size()));
  // A count passed in replaces the true one, which lets a table claim more layer records than it
  // holds.
  U16(c, numLayers == ~0u ? static_cast<std::uint32_t>(schichten.size()) : numLayers);
  for (const auto& b : basen) {
    U16(c, b.glyph);
    U16(c, b.erste);
    U16(c, b.anzahl);
  }
  for (const auto& [g, p] : schichten) {
    U16(c, g);
    U16(c, p);
  }
  return c;
}

// Gives an empty list both for a missing glyph and for one without layers, so a test that must
// tell them apart looks into the map itself.
std::vector<ColorGlyphLayer> Liste(const ColorFont::LayerMap& m, std::int32_t g) {
  auto i = m.find(g);
  return i == m.end() ? std::vector<ColorGlyphLayer>{} : i->second.Kopie();
}

TEST(ColorFont, IsColorBrauchtBeideTabellen) {
  auto cpal = Cpal(1, {0}, {1, 2, 3, 4});
  EXPECT_FALSE(ColorFont::IsColor(Schrift({{"COLR", Colr({}, {})}})));
  EXPECT_FALSE(ColorFont::IsColor(Schrift({{"CPAL", cpal}})));
  EXPECT_TRUE(ColorFont::IsColor(Schrift({{"COLR", Colr({}, {})}, {"CPAL", cpal}})));
  EXPECT_TRUE(ColorFont::Palettes(Schrift({{"COLR", Colr({}, {})}})).empty());
  EXPECT_THROW((void)ColorFont::IsColor(nullptr), basis::ArgumentNullFehler);
}

TEST(ColorFont, PalettenUndIhreGrenzen) {
  // records: 0x10,0x20,0x30,0x80 is blue, green, red, alpha
  auto font = Schrift({{"CPAL", Cpal(2, {0, 1}, {0x10, 0x20, 0x30, 0x80, 1, 2, 3, 4, 5, 6, 7, 8})}});
  auto d = font->FontData();
  std::int32_t o, l;
  ASSERT_TRUE(font->TryGetTable("CPAL", o, l));
  auto erste = ColorFont::ReadPalette(d, o, 0);
  ASSERT_EQ(erste.size(), 2u);
  EXPECT_EQ(erste[0], (ColorLayer{0, 48 / 255.0, 32 / 255.0, 16 / 255.0, 128 / 255.0}));
  // The palettes overlap: palette 1 starts at record 1, whose bytes 1, 2, 3, 4 give red 3, green
  // 2, blue 1, alpha 4.
  EXPECT_EQ(ColorFont::ReadPalette(d, o, 1)[0], (ColorLayer{0, 3 / 255.0, 2 / 255.0, 1 / 255.0, 4 / 255.0}));
  // Indices outside the two palettes fall back to palette 0, below zero as well as above.
  EXPECT_EQ(ColorFont::ReadPalette(d, o, 2), erste);
  EXPECT_EQ(ColorFont::ReadPalette(d, o, -1), erste);
  auto paletten = ColorFont::Palettes(font);
  ASSERT_EQ(paletten.size(), 2u);
  EXPECT_EQ(paletten[1][1], (ColorFont::Farbe{7 / 255.0, 6 / 255.0, 5 / 255.0, 8 / 255.0}));
  // numPaletteEntries 0: empty palettes
  auto leer = Schrift({{"CPAL", Cpal(0, {0}, {})}});
  ASSERT_TRUE(leer->TryGetTable("CPAL", o, l));
  EXPECT_TRUE(ColorFont::ReadPalette(leer->FontData(), o, 0).empty());
  // the second palette runs past the end of the file: only the first is listed
  Bytes kurz = Cpal(2, {0, 0x7000}, {1, 2, 3, 4, 5, 6, 7, 8});
  auto abgeschnitten = Schrift({{"CPAL", kurz}});
  // Record 0x7000 would start 114,688 bytes into the colour records. Listing the palettes stops
  // there quietly, while reading that palette directly throws.
  EXPECT_EQ(ColorFont::Palettes(abgeschnitten).size(), 1u);
  ASSERT_TRUE(abgeschnitten->TryGetTable("CPAL", o, l));
  EXPECT_THROW((void)ColorFont::ReadPalette(abgeschnitten->FontData(), o, 1), basis::BereichFehler);
}

TEST(ColorFont, RawLayersMitTeilergebnissen) {
  auto font = Schrift(
      {{"COLR", Colr({{10, 0, 2}, {11, 1, 5}, {12, 4, 1}, {13, 0, 1}, {13, 2, 1}}, {{1, 0}, {2, 0xFFFF}, {3, 7}})}});
  auto m = ColorFont::RawLayers(font);
  EXPECT_EQ(Liste(m, 10), (std::vector<ColorGlyphLayer>{{1, 0}, {2, 65535}}));
  // Glyph 11 asks for five records from record 1 on, but the table has three, so it gets records 1
  // and 2.
  EXPECT_EQ(Liste(m, 11), (std::vector<ColorGlyphLayer>{{2, 65535}, {3, 7}}));
  // A first record past the end leaves the glyph in the map with an empty list.
  ASSERT_TRUE(m.count(12));
  EXPECT_TRUE(m.at(12).empty());
  // Two base records name glyph 13; the later one wins.
  EXPECT_EQ(Liste(m, 13), (std::vector<ColorGlyphLayer>{{3, 7}}));
  // numLayerRecords claims more than the file holds: glyphs that need the missing records end the map
  // (the layer records moved to the last 8 bytes of the file)
  auto bytes = test::GlyfSchrift({{}, {}, {}}, {{"COLR", Colr({{1, 0, 1}, {2, 0, 3}, {3, 0, 1}}, {}, 3)}});
  std::int32_t o, l;
  ASSERT_TRUE(TrueTypeFont::Parse(bytes)->TryGetTable("COLR", o, l));
  auto n = bytes.size();
  // Byte 8 of COLR holds the layer record offset, which counts from the start of the table and not
  // of the file.
  test::Setze32(bytes, static_cast<std::size_t>(o) + 8, static_cast<std::uint32_t>(n - 8 - o));
  test::Setze32(bytes, n - 8, 0x00050001);
  test::Setze32(bytes, n - 4, 0x00060002);
  auto t = ColorFont::RawLayers(TrueTypeFont::Parse(bytes));
  // Two of the three claimed records fit. Glyph 1 needs the first and is read; glyph 2 needs all
  // three and stops the reading, so glyph 3 is missing although its record exists.
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(Liste(t, 1), (std::vector<ColorGlyphLayer>{{5, 1}}));
}

TEST(ColorFont, FontToolsSchrift) {
  auto font = Fest(farbschriften::kV0);
  EXPECT_TRUE(ColorFont::IsColor(font));
  auto m = ColorFont::RawLayers(font);
  ASSERT_EQ(m.size(), farbschriften::kV0Schichten.size());
  for (const auto& [glyph, erwartet] : farbschriften::kV0Schichten) {
    SCOPED_TRACE(glyph);
    std::vector<ColorGlyphLayer> e;
    for (auto [g, p] : erwartet) e.push_back({g, p});
    EXPECT_EQ(Liste(m, glyph), e);
  }
  auto p = ColorFont::Palettes(font);
  ASSERT_EQ(p.size(), farbschriften::kV0Paletten.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    ASSERT_EQ(p[i].size(), farbschriften::kV0Paletten[i].size());
    for (std::size_t k = 0; k < p[i].size(); ++k) {
      const auto& f = farbschriften::kV0Paletten[i][k];
      EXPECT_EQ(p[i][k], (ColorFont::Farbe{f[0] / 255.0, f[1] / 255.0, f[2] / 255.0, f[3] / 255.0}));
    }
  }
}

}  // namespace
}  // namespace varnek::fonts
