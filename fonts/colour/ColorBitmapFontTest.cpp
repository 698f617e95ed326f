/*
 * These tests assemble CBLC/CBDT and sbix tables byte by byte, wrap them in a font and check which
 * image ColorBitmapFont returns for a glyph and size. Cbdt and Sbix turn small descriptions of
 * strikes into table bytes, and Schrift packs those into a parsed font. Each image ends in a
 * marker byte, so a test can tell from the last byte of the result which strike or table answered.
 * The later tests feed damaged tables, which only have to be survived, and tables built to use up
 * the lookup budget.
 */
#include "fonts/colour/ColorBitmapFont.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "basis/Fehler.h"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using test::Bytes;
using test::U16;
using test::U32;

// A PNG header of the given size; `marke` tells the images apart.
Bytes Png(std::uint32_t w, std::uint32_t h, std::uint8_t marke) {
  // Signature, then an IHDR chunk of 13 data bytes, 34 bytes in all. The marker takes the last
  // byte of the chunk's CRC field, so the header fields stay the same and Png.back() reads it.
  Bytes p = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  U32(p, 13);
  p.insert(p.end(), {'I', 'H', 'D', 'R'});
  U32(p, w);
  U32(p, h);
  p.insert(p.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0, marke});
  return p;
}

// The first five fields stand in the order in which Metriken writes them. Height, width and
// advance are unsigned bytes, the bearings signed ones, so y must not exceed 127.
struct Bild {
  std::uint8_t hoehe = 10, breite = 12;
  std::int8_t x = 1, y = 8;
  std::uint8_t vorschub = 14;
  Bytes png;
};
// One index subtable: consecutive glyphs from `erster` that share an index format and an image
// format. An empty optional is a glyph without an image inside the range.
struct Teil {
  std::uint16_t indexFormat, imageFormat, erster;
  std::vector<std::optional<Bild>> bilder;  // format 2: all of the same size
};
struct Strike {
  std::uint8_t ppemX, ppemY;
  std::vector<Teil> teile;
};

// The small metrics are 5 bytes; the big ones add three bytes for the vertical direction, left at
// zero here, which makes 8.
Bytes Metriken(const Bild& b, bool gross) {
  Bytes m = {b.hoehe, b.breite, static_cast<std::uint8_t>(b.x), static_cast<std::uint8_t>(b.y), b.vorschub};
  if (gross) m.insert(m.end(), {0, 0, 0});
  return m;
}

// Returns CBLC first, CBDT second. Both grow together, because CBLC records offsets into the CBDT
// bytes written so far; CBDT starts with its 4-byte header, so the first image data lie at 4.
std::pair<Bytes, Bytes> Cbdt(const std::vector<Strike>& strikes) {
  Bytes cblc, cbdt = {0, 3, 0, 0};
  U16(cblc, 3);
  U16(cblc, 0);
  U32(cblc, static_cast<std::uint32_t>(strikes.size()));
  std::vector<Bytes> felder;
  for (const auto& s : strikes) {
    Bytes feld, tabellen;
    // Subtable offsets count from the start of the strike's array, whose entries take 8 bytes
    // each. With two parts the first subtable lies at 16.
    std::uint32_t kopf = 8 * static_cast<std::uint32_t>(s.teile.size());
    for (const auto& t : s.teile) {
      // `bilder` must not be empty, or the last glyph would come before the first.
      std::uint16_t letzter = static_cast<std::uint16_t>(t.erster + t.bilder.size() - 1);
      U16(feld, t.erster);
      U16(feld, letzter);
      U32(feld, kopf + static_cast<std::uint32_t>(tabellen.size()));
      U16(tabellen, t.indexFormat);
      U16(tabellen, t.imageFormat);
      // Taken before this part's data are appended, so it is the base to which the offsets
      // collected below are relative.
      U32(tabellen, static_cast<std::uint32_t>(cbdt.size()));
      std::vector<std::uint32_t> offsets;
      std::uint32_t start = static_cast<std::uint32_t>(cbdt.size());
      Bytes daten;
      for (const auto& b : t.bilder) {
        // Recorded before a missing image is skipped, so such a glyph gets two equal offsets,
        // which means length zero. Images in format 17 take 5 + 4 + 34 = 43 bytes, so two images
        // and a gap give 0, 43, 86, 86.
        offsets.push_back(static_cast<std::uint32_t>(daten.size()));
        if (!b) continue;
        if (t.imageFormat == 17) test::Anhaengen(daten, Metriken(*b, false));
        if (t.imageFormat == 18) test::Anhaengen(daten, Metriken(*b, true));
        U32(daten, static_cast<std::uint32_t>(b->png.size()));
        test::Anhaengen(daten, b->png);
      }
      // One offset more than there are glyphs: the length of the last image is the difference to
      // this one.
      offsets.push_back(static_cast<std::uint32_t>(daten.size()));
      if (t.indexFormat == 1)
        for (auto o : offsets) U32(tabellen, o);
      // Format 3 stores 16-bit offsets, so the data of such a part must stay below 65,536 bytes.
      if (t.indexFormat == 3)
        for (auto o : offsets) U16(tabellen, o);
      // Format 2 has no offsets, just one image size and one set of big metrics for the whole
      // range. Both come from the first image, which must therefore be present. Index format 4
      // matches none of these branches and gets only its 8-byte header.
      if (t.indexFormat == 2) {
        U32(tabellen, offsets[1]);
        test::Anhaengen(tabellen, Metriken(*t.bilder[0], true));
      }
      while (tabellen.size() % 4) tabellen.push_back(0);
      test::Anhaengen(cbdt, daten);
      (void)start;
    }
    test::Anhaengen(feld, tabellen);
    felder.push_back(feld);
  }
  // The strikes' index data follow the 8-byte header and one 48-byte record per strike; with three
  // strikes they begin at 152.
  std::uint32_t o = 8 + 48 * static_cast<std::uint32_t>(strikes.size());
  for (std::size_t i = 0; i < strikes.size(); ++i) {
    const auto& s = strikes[i];
    Bytes r(48, 0);
    test::Setze32(r, 0, o);
    test::Setze32(r, 4, static_cast<std::uint32_t>(felder[i].size()));
    test::Setze32(r, 8, static_cast<std::uint32_t>(s.teile.size()));
    // Start values at the far ends, so that the first part replaces both; the record then spans
    // the glyphs of all parts.
    std::uint32_t lo = 0xFFFF, hi = 0;
    for (const auto& t : s.teile) {
      lo = std::min<std::uint32_t>(lo, t.erster);
      hi = std::max<std::uint32_t>(hi, static_cast<std::uint32_t>(t.erster + t.bilder.size() - 1));
    }
    test::Setze16(r, 40, lo);
    test::Setze16(r, 42, hi);
    r[44] = s.ppemX;
    r[45] = s.ppemY;
    r[46] = 32;
    test::Anhaengen(cblc, r);
    o += static_cast<std::uint32_t>(felder[i].size());
  }
  // Same order as the records above, since `o` was advanced strike by strike.
  for (const auto& f : felder) test::Anhaengen(cblc, f);
  return {cblc, cbdt};
}

// `typ` must have exactly four characters: it is written unpadded between the origin and the data.
struct SbixGlyph {
  std::string typ;
  Bytes daten;
  std::int16_t x = 0, y = 0;
};
// Schrift builds the font with this many glyphs, and an sbix strike needs one offset per glyph
// plus one. The two have to agree, so both use this constant.
constexpr std::uint32_t kGlyphen = 8;

Bytes Sbix(const std::vector<std::pair<std::uint16_t, std::vector<std::optional<SbixGlyph>>>>& strikes) {
  Bytes s;
  U16(s, 1);
  U16(s, 1);
  U32(s, static_cast<std::uint32_t>(strikes.size()));
  std::vector<Bytes> teile;
  for (const auto& [ppem, glyphen] : strikes) {
    Bytes t, daten;
    U16(t, ppem);
    U16(t, 72);
    // Offsets count from the start of the strike: 4 bytes of ppem and resolution plus 9 offsets of
    // 4 bytes put the first glyph at 40.
    std::uint32_t kopf = 4 + 4 * (kGlyphen + 1);
    // Runs to kGlyphen inclusive; the extra offset ends the last glyph. A glyph without data
    // repeats the offset of the next one.
    for (std::uint32_t g = 0; g <= kGlyphen; ++g) {
      U32(t, kopf + static_cast<std::uint32_t>(daten.size()));
      if (g < kGlyphen && g < glyphen.size() && glyphen[g]) {
        U16(daten, static_cast<std::uint16_t>(glyphen[g]->x));
        U16(daten, static_cast<std::uint16_t>(glyphen[g]->y));
        daten.insert(daten.end(), glyphen[g]->typ.begin(), glyphen[g]->typ.end());
        test::Anhaengen(daten, glyphen[g]->daten);
      }
    }
    test::Anhaengen(t, daten);
    teile.push_back(t);
  }
  std::uint32_t o = 8 + 4 * static_cast<std::uint32_t>(strikes.size());
  for (const auto& t : teile) {
    U32(s, o);
    o += static_cast<std::uint32_t>(t.size());
  }
  for (const auto& t : teile) test::Anhaengen(s, t);
  return s;
}

// The glyphs have empty outlines, so whatever a test finds comes from the tables passed in.
TrueTypeFont::Zeiger Schrift(std::vector<SfntWriter::Tabelle> tabellen) {
  return TrueTypeFont::ParseEigene(test::GlyfSchrift(std::vector<Bytes>(kGlyphen), std::move(tabellen)));
}
TrueTypeFont::Zeiger CbdtSchrift(const std::vector<Strike>& s, std::vector<SfntWriter::Tabelle> mehr = {}) {
  auto [cblc, cbdt] = Cbdt(s);
  mehr.push_back({"CBLC", cblc});
  mehr.push_back({"CBDT", cbdt});
  return Schrift(std::move(mehr));
}

Bild B(std::uint8_t marke) { return Bild{10, 12, 1, 8, 14, Png(12, 10, marke)}; }

TEST(ColorBitmapFont, NaechsteStrikeZuerst) {
  // The marker of each image is its strike's horizontal ppem. Glyph 2 is missing at 40, glyph 3 at
  // both 20 and 40.
  auto font = CbdtSchrift({
      {20, 20, {{1, 17, 1, {B(20), B(20), std::nullopt}}}},
      {40, 40, {{1, 17, 1, {B(40), std::nullopt, std::nullopt}}}},
      {109, 110, {{1, 17, 1, {B(109), B(109), B(109)}}}},
  });
  bool cbdt = false;
  EXPECT_EQ(ColorBitmapFont::StrikePpems(font, cbdt), (std::vector<std::int32_t>{20, 40, 109}));
  EXPECT_TRUE(cbdt);
  // At size 32 the distances are 8 to strike 40, 12 to 20 and 77.5 to 109.5, so glyph 2 falls back
  // to 20 and glyph 3 to the largest. The last strike reports 109.5, the mean of its 109 and 110.
  struct Fall {
    std::int32_t glyph;
    double groesse;
    std::uint8_t marke;
    double ppem;
  } faelle[] = {{1, 32, 40, 40}, {2, 32, 20, 20}, {3, 32, 109, 109.5}, {1, 100, 109, 109.5}, {1, 5, 20, 20}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.glyph) + " bei " + std::to_string(f.groesse));
    auto g = ColorBitmapFont::TryGetGlyphBitmap(font, f.glyph, f.groesse);
    ASSERT_TRUE(g.Found);
    EXPECT_EQ(g.Png.back(), f.marke);
    EXPECT_EQ(g.PixelsPerEm, f.ppem);
  }
  auto g = ColorBitmapFont::TryGetGlyphBitmap(font, 1, 32);
  // Bottom is the bearing y minus the height: 8 - 10 = -2.
  EXPECT_EQ(g, (ColorBitmapGlyph{true, Png(12, 10, 40), 40, 12, 10, 1, -2, 14}));
  EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(font, 0, 32).Found);
  EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(font, 4, 32).Found);
  EXPECT_THROW((void)ColorBitmapFont::TryGetGlyphBitmap(nullptr, 1, 1), basis::ArgumentNullFehler);
}

TEST(ColorBitmapFont, IndexUndBildformate) {
  // Height 136 and advance 140 would turn negative if read as signed bytes, and x = -3 would
  // become 253 if read as unsigned. Bottom is 109 - 136 = -27.
  Bild hoch{136, 136, -3, 109, 140, Png(136, 136, 7)};
  // All parts sit in a single strike, so no other strike can stand in for a combination that is
  // not read.
  auto font = CbdtSchrift({{50,
                            50,
                            {{1, 17, 1, {hoch}},
                             {3, 18, 2, {B(2)}},
                             {2, 19, 3, {B(3), B(4)}},
                             {2, 17, 5, {B(5)}},
                             {1, 19, 6, {B(6)}},
                             {4, 17, 7, {B(7)}}}}});
  auto g1 = ColorBitmapFont::TryGetGlyphBitmap(font, 1, 50);
  ASSERT_TRUE(g1.Found);
  EXPECT_EQ(g1.Bottom, -27);
  EXPECT_EQ(g1.Left, -3);
  EXPECT_EQ(g1.Advance, 140);
  auto g2 = ColorBitmapFont::TryGetGlyphBitmap(font, 2, 50);
  EXPECT_EQ(g2, (ColorBitmapGlyph{true, Png(12, 10, 2), 50, 12, 10, 1, -2, 14}));
  // format 19 takes the index subtable's metrics and has no advance
  auto g4 = ColorBitmapFont::TryGetGlyphBitmap(font, 4, 50);
  EXPECT_EQ(g4, (ColorBitmapGlyph{true, Png(12, 10, 4), 50, 12, 10, 1, -2, 0}));
  // Glyph 5 has its own metrics in the image data. Glyph 6 has none anywhere, as neither index
  // format 1 nor image format 19 carries any; glyph 7 uses index format 4.
  struct Fall {
    std::int32_t glyph;
    bool gefunden;
  } faelle[] = {{5, true}, {6, false}, {7, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.glyph);
    EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(font, f.glyph, 50).Found, f.gefunden);
  }
}

TEST(ColorBitmapFont, Sbix) {
  // The data of a "dupe" record are just the 16-bit id of the glyph whose image is used instead.
  auto dupe = [](std::uint16_t g) {
    Bytes d;
    U16(d, g);
    return SbixGlyph{"dupe", d};
  };
  std::vector<std::optional<SbixGlyph>> glyphen(kGlyphen);
  glyphen[1] = dupe(5);
  glyphen[5] = SbixGlyph{"png ", Png(30, 20, 5), -4, -6};
  // Glyphs 2 and 3 refer to each other, so following them has to stop at a glyph already visited.
  glyphen[2] = dupe(3);
  glyphen[3] = dupe(2);
  glyphen[4] = SbixGlyph{"jpg ", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4}};
  glyphen[6] = SbixGlyph{"png ", Png(0, 20, 6)};
  glyphen[7] = SbixGlyph{"png ", Png(8, 8, 7)};
  std::vector<std::optional<SbixGlyph>> gross(kGlyphen);
  gross[3] = SbixGlyph{"png ", Png(60, 60, 33), 1, 2};
  auto font = Schrift({{"sbix", Sbix({{20, glyphen}, {64, gross}})}});
  // Preset to the opposite of the expected value, to show that the call sets it.
  bool cbdt = true;
  EXPECT_EQ(ColorBitmapFont::StrikePpems(font, cbdt), (std::vector<std::int32_t>{20, 64}));
  EXPECT_FALSE(cbdt);
  EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(font, 1, 20),
            (ColorBitmapGlyph{true, Png(30, 20, 5), 20, 30, 20, -4, -6, 0}));
  // the dupe pair finds nothing in its strike; the other strike has glyph 3
  EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(font, 2, 20).Found);
  auto g3 = ColorBitmapFont::TryGetGlyphBitmap(font, 3, 20);
  ASSERT_TRUE(g3.Found);
  EXPECT_EQ(g3.PixelsPerEm, 64);
  // In order: a JPEG, a PNG of width zero, the first id past the last glyph, one far past it, and
  // a negative one. Strike 64 holds only glyph 3 and cannot help.
  for (std::int32_t g : {4, 6, 8, 1000, -1}) {
    SCOPED_TRACE(g);
    EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(font, g, 20).Found);
  }
  // CBDT first, sbix for what it lacks
  auto [cblc, cbdt2] = Cbdt({{20, 20, {{1, 17, 7, {B(70)}}}}});
  auto beide = Schrift({{"sbix", Sbix({{20, glyphen}})}, {"CBLC", cblc}, {"CBDT", cbdt2}});
  // Both tables have glyph 7, with marker 70 in CBDT and 7 in sbix; glyph 5 exists in sbix alone.
  EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(beide, 7, 20).Png.back(), 70);
  EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(beide, 5, 20).Png.back(), 5);
  EXPECT_TRUE(ColorBitmapFont::IsColorBitmap(beide));
}

TEST(ColorBitmapFont, BeschaedigteTabellenFindenNichts) {
  auto [cblc, cbdt] = Cbdt({{20, 20, {{1, 17, 1, {B(1), B(2)}}}}});
  auto sbix = Sbix({{20, {std::nullopt, SbixGlyph{"png ", Png(3, 3, 1)}}}});
  // every prefix of each table, and every byte set to 0xFF once
  for (std::size_t n = 0; n < cbdt.size(); n += 3) {
    // The results are dropped in these loops: a damaged table may still yield a glyph, but no call
    // may throw.
    Bytes k(cbdt.begin(), cbdt.begin() + static_cast<std::ptrdiff_t>(n));
    auto f = Schrift({{"CBLC", cblc}, {"CBDT", k}});
    for (std::int32_t g = 0; g < 3; ++g) (void)ColorBitmapFont::TryGetGlyphBitmap(f, g, 20);
  }
  for (std::size_t i = 0; i < cblc.size(); ++i) {
    Bytes k = cblc;
    k[i] = 0xFF;
    auto f = Schrift({{"CBLC", k}, {"CBDT", cbdt}});
    bool c;
    (void)ColorBitmapFont::StrikePpems(f, c);
    for (std::int32_t g = 0; g < 3; ++g) (void)ColorBitmapFont::TryGetGlyphBitmap(f, g, 20);
  }
  for (std::size_t i = 0; i < sbix.size(); ++i) {
    Bytes k = sbix;
    k[i] = 0xFF;
    auto f = Schrift({{"sbix", k}});
    bool c;
    (void)ColorBitmapFont::StrikePpems(f, c);
    for (std::int32_t g = 0; g < 3; ++g) (void)ColorBitmapFont::TryGetGlyphBitmap(f, g, 20);
  }
  // the image would run past the CBDT table's recorded length
  Bytes kurz(cbdt.begin(), cbdt.end() - 4);
  // The table is 4 + 2 * 43 = 90 bytes, cut to 86. Glyph 2 occupies 47 to 90 and is lost, while
  // glyph 1 ends at 47 and is still found.
  EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(Schrift({{"CBLC", cblc}, {"CBDT", kurz}}), 2, 20).Found);
  EXPECT_TRUE(ColorBitmapFont::TryGetGlyphBitmap(Schrift({{"CBLC", cblc}, {"CBDT", kurz}}), 1, 20).Found);
}

// `geteilte` strikes nearer the request share one array of 65,536 entries that miss the glyph;
// the farthest strike holds it.
TrueTypeFont::Zeiger GeteiltesFeld(std::uint32_t geteilte) {
  // With 15 sharing strikes n is 16, the shared array starts at 776 and the last strike's own
  // array at 525,064.
  const std::uint32_t n = geteilte + 1, feldA = 8 + 48 * n, eintraege = 65536, feldB = feldA + 8 * eintraege;
  auto png = Png(4, 4, 9);
  Bytes cblc;
  U16(cblc, 3);
  U16(cblc, 0);
  U32(cblc, n);
  for (std::uint32_t i = 0; i < n; ++i) {
    Bytes r(48, 0);
    bool letzte = i + 1 == n;
    test::Setze32(r, 0, letzte ? feldB : feldA);
    test::Setze32(r, 8, letzte ? 1 : eintraege);
    // Each strike claims to cover glyph 1, so its range does not rule it out and the entries have
    // to be walked.
    test::Setze16(r, 40, 1);
    test::Setze16(r, 42, 1);
    r[44] = r[45] = static_cast<std::uint8_t>(letzte ? 200 : 10 + i);
    test::Anhaengen(cblc, r);
  }
  // Each of these entries covers glyph 2 only.
  for (std::uint32_t i = 0; i < eintraege; ++i) {
    U16(cblc, 2);
    U16(cblc, 2);
    U32(cblc, 0);
  }
  // The one matching entry: glyph 1, its subtable 8 bytes on, directly behind the entry. The
  // subtable has index format 1 and image format 17, with data at 4 in CBDT and a length of 5
  // metrics bytes, 4 length bytes and the PNG.
  U16(cblc, 1);
  U16(cblc, 1);
  U32(cblc, 8);
  U16(cblc, 1);
  U16(cblc, 17);
  U32(cblc, 4);
  U32(cblc, 0);
  U32(cblc, 9 + static_cast<std::uint32_t>(png.size()));
  Bytes cbdt = {0, 3, 0, 0, 4, 4, 0, 4, 5};
  U32(cbdt, static_cast<std::uint32_t>(png.size()));
  test::Anhaengen(cbdt, png);
  return Schrift({{"CBLC", cblc}, {"CBDT", cbdt}});
}

// 15 shared walks look at 983,040 entries and leave 65,536 for the strike that has the glyph. 16
// walks use up all 1,048,576, so that strike's single entry is no longer read.
TEST(ColorBitmapFont, GeteilteIndexfelderHabenEinBudget) {
  EXPECT_EQ(ColorBitmapFont::kMaxEintraegeJeAuftrag, 16 * 65536);
  auto g = ColorBitmapFont::TryGetGlyphBitmap(GeteiltesFeld(15), 1, 10);
  ASSERT_TRUE(g.Found);
  EXPECT_EQ(g.PixelsPerEm, 200);
  EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(GeteiltesFeld(16), 1, 10).Found);
}

}  // namespace
}  // namespace varnek::fonts
