/*
 * Checks the metrics GlyfReader reads and the fonts it rebuilds, mostly by parsing the rebuilt
 * bytes again and comparing offsets, lengths and raw table contents. The cases start from the
 * embedded font kVariabel, some after patching, cutting or adding one table, or from small
 * hand-made arrays. Expected positions are worked out from the sfnt layout, so a change of table
 * order, padding or loca format shows up here.
 */
#include "fonts/variable/GlyfReader.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "fonts/variable/Variabelschriften.inc"

namespace varnek::fonts {
namespace {

using Bytes = std::vector<std::uint8_t>;

TrueTypeFont::Zeiger Variabel() { return TrueTypeFont::ParseEigene(Bytes(kVariabel, kVariabel + sizeof kVariabel)); }

// Joins two bytes with the high one first. The at() calls throw on output that is too short, so a
// truncated table fails the test instead of being read past its end.
std::uint32_t Lies16(const Bytes& b, std::size_t o) { return (b.at(o) << 8) | b.at(o + 1); }

struct Ort {
  std::int32_t offset = 0, length = 0;
};
Ort Tabelle(const TrueTypeFont& f, const char* tag) {
  Ort o;
  EXPECT_TRUE(f.TryGetTable(tag, o.offset, o.length)) << tag;
  return o;
}

TEST(GlyfReader, LiestMetrikenUndOrte) {
  auto f = Variabel();
  GlyfReader r(f);
  EXPECT_EQ(r.NumGlyphs(), f->NumGlyphs());
  EXPECT_EQ(r.AdvanceWidth(2), 500);
  EXPECT_EQ(r.LeftSideBearing(2), 20);
  EXPECT_EQ(r.AdvanceWidth(3), 530);
  const auto [start, ende] = r.GlyphRange(2);
  EXPECT_LT(start, ende);
  EXPECT_TRUE(r.Read(1).IsEmpty());
  // An empty glyph still carries its phantom points, so index 1 is the advance phantom and not an
  // outline point.
  EXPECT_EQ(r.Read(1).X()[1], 510);
  EXPECT_EQ(r.Read(2).PointCount(), 3);

  // fewer long metrics than glyphs: the last advance, the lsb from the trailing array
  Bytes b(kVariabel, kVariabel + sizeof kVariabel);
  const auto hhea = Tabelle(*f, "hhea"), hmtx = Tabelle(*f, "hmtx");
  // Bytes 34 and 35 of hhea hold the number of long metrics. Set to 3, it leaves full records to
  // glyphs 0 to 2 only, and the unchanged hmtx bytes after them are now read as side bearings.
  b.at(static_cast<std::size_t>(hhea.offset) + 34) = 0;
  b.at(static_cast<std::size_t>(hhea.offset) + 35) = 3;
  GlyfReader kurz(TrueTypeFont::ParseEigene(b));
  EXPECT_EQ(kurz.NumberOfHMetrics(), 3);
  EXPECT_EQ(kurz.AdvanceWidth(7), 500);  // dreieck, glyph 2
  // Three records of 4 bytes take 12 bytes, and glyph 7 is entry 7 - 3 = 4 of the 2-byte array
  // behind them: 12 + 8 = 20, the same as 2 * 7 + 2 * 3.
  const auto trailing = static_cast<std::int16_t>(Lies16(b, static_cast<std::size_t>(hmtx.offset) + 2 * 7 + 2 * 3));
  EXPECT_EQ(kurz.LeftSideBearing(7), trailing);
  EXPECT_EQ(kurz.LeftSideBearing(1), static_cast<std::int16_t>(Lies16(b, static_cast<std::size_t>(hmtx.offset) + 6)));
}

TEST(GlyfReader, HmtxKlemmtUndSchneidet) {
  // Advances are clamped to 0..65535, so -3 becomes 0 and 70000 becomes 0xFFFF. Side bearings keep
  // their low 16 bits, so 70000, which is 0x11170, becomes 0x1170.
  const Bytes t = GlyfReader::BuildHmtx({-3, 70000, 12}, {-40, 5, 70000});
  EXPECT_EQ(t, (Bytes{0, 0, 0xFF, 0xD8, 0xFF, 0xFF, 0, 5, 0, 12, 0x11, 0x70}));
  EXPECT_EQ(GlyfReader::BuildLoca({0, 4, 0x20000}, true), (Bytes{0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 0}));
  // The short format stores half of each offset, which makes 0x1FFFE the largest one it can hold.
  EXPECT_EQ(GlyfReader::BuildLoca({0, 4, 0x1FFFE}, false), (Bytes{0, 0, 0, 2, 0xFF, 0xFF}));
}

TEST(GlyfReader, LocaFormatNachGroesse) {
  auto f = Variabel();
  GlyfReader r(f);
  const auto n = static_cast<std::size_t>(r.NumGlyphs());
  struct Fall {
    std::size_t erste, zweite;
    bool lang;
  };
  // The cases sit on both sides of the short limit. 131066 + 4 gives 131070, whose half is 65535
  // and still fits; 131068 + 4 gives 131072, whose half is 65536 and needs the long format.
  for (const Fall& fall : {Fall{3, 2, false}, Fall{131066, 3, false}, Fall{131068, 3, true}}) {
    SCOPED_TRACE(fall.erste);
    std::vector<Bytes> glyphen(n);
    glyphen[1] = Bytes(fall.erste, 7);
    glyphen[2] = Bytes(fall.zweite, 9);
    const Bytes aus = r.Rebuild(glyphen, std::vector<std::int32_t>(n, 100), std::vector<std::int32_t>(n, 0));
    auto neu = TrueTypeFont::ParseEigene(aus);
    EXPECT_EQ(neu->IndexToLocFormat(), fall.lang ? 1 : 0);
    // Glyph data are padded to an even length, since short offsets can't express odd ones: 3 bytes
    // take 4, and glyph 2 starts there because glyph 0 is empty.
    const std::size_t gerade = (fall.erste + 1) & ~std::size_t{1};
    std::int32_t o = 0, l = 0;
    ASSERT_TRUE(neu->TryGlyphLocation(2, o, l));
    EXPECT_EQ(static_cast<std::size_t>(o - Tabelle(*neu, "glyf").offset), gerade);
    EXPECT_EQ(Tabelle(*neu, "glyf").length, static_cast<std::int32_t>(gerade + ((fall.zweite + 1) & ~std::size_t{1})));
    EXPECT_EQ(neu->NumberOfHMetrics(), r.NumGlyphs());
  }
}

TEST(GlyfReader, TabellenDesNeuenFonts) {
  auto f = Variabel();
  GlyfReader r(f);
  const auto n = static_cast<std::size_t>(r.NumGlyphs());
  const Bytes aus = r.Rebuild(std::vector<Bytes>(n), std::vector<std::int32_t>(n, 1), std::vector<std::int32_t>(n, 0));
  // 15 tables less fvar, gvar, avar and STAT
  EXPECT_EQ(Lies16(aus, 4), 11u);
  // The search fields follow from 11 tables: the largest power of two is 8, so 8 * 16 = 128, its
  // logarithm is 3, and 11 * 16 - 128 = 48 remains.
  EXPECT_EQ(Lies16(aus, 6), 128u);
  EXPECT_EQ(Lies16(aus, 8), 3u);
  EXPECT_EQ(Lies16(aus, 10), 48u);
  std::string vorher;
  for (std::size_t i = 0; i < 11; ++i) {
    const std::string tag(aus.begin() + 12 + 16 * static_cast<std::ptrdiff_t>(i),
                          aus.begin() + 16 + 16 * static_cast<std::ptrdiff_t>(i));
    // Strictly ascending tags prove both the sorting and that no tag occurs twice.
    EXPECT_LT(vorher, tag);
    EXPECT_FALSE(GlyfReader::IstVariationstabelle(tag)) << tag;
    vorher = tag;
  }
  auto neu = TrueTypeFont::ParseEigene(aus);
  EXPECT_TRUE(neu->HatTabelle("GPOS"));
  // other tables byte for byte
  const auto alt = Tabelle(*f, "cmap"), jetzt = Tabelle(*neu, "cmap");
  EXPECT_TRUE(std::equal(f->FontData().begin() + alt.offset, f->FontData().begin() + alt.offset + alt.length,
                         neu->FontData().begin() + jetzt.offset));
  // the whole file sums to the magic number
  EXPECT_EQ(GlyfReader::TableChecksum(aus), 0xB1B0AFBAu);

  // Assemble takes only the version from its source, so four bytes are enough here, while the two
  // bytes further down throw.
  Bytes otto = {'O', 'T', 'T', 'O'};
  const Bytes o = GlyfReader::Assemble(otto, {{"b", {1, 2, 3}}, {"a", {}}});
  EXPECT_EQ(Bytes(o.begin(), o.begin() + 4), otto);
  EXPECT_EQ(std::string(o.begin() + 12, o.begin() + 16), "a   ");
  EXPECT_EQ(Lies16(o, 6), 32u);
  // 12 bytes of header, two records of 16, and three bytes of data padded to four; the empty table
  // adds nothing.
  EXPECT_EQ(o.size(), 12u + 32 + 4);
  EXPECT_THROW(GlyfReader::Assemble(Bytes{0, 1}, {}), basis::BereichFehler);
}

TEST(GlyfReader, KurzeKopfTabellen) {
  for (const char* tag : {"head", "hhea"}) {
    SCOPED_TRACE(tag);
    auto f = Variabel();
    std::vector<SfntWriter::Tabelle> tabellen;
    for (const auto& [t, ort] : f->Tables()) {
      Bytes kopie(f->FontData().begin() + ort.offset, f->FontData().begin() + ort.offset + ort.length);
      // Each cut removes the last byte of a 16-bit field the reader needs: the loca format at 50
      // in head, the metric count at 34 in hhea.
      if (t == tag) kopie.resize(t == std::string("head") ? 51 : 35);
      tabellen.emplace_back(t, kopie);
    }
    // The error may come from the parser, the constructor or Rebuild; the test accepts it from
    // each of them.
    try {
      auto kurz = TrueTypeFont::ParseEigene(SfntWriter::Write(0x00010000, tabellen));
      GlyfReader r(kurz);
      const auto n = static_cast<std::size_t>(r.NumGlyphs());
      r.Rebuild(std::vector<Bytes>(n), std::vector<std::int32_t>(n, 0), std::vector<std::int32_t>(n, 0));
      FAIL();
    } catch (const basis::BereichFehler&) {
    }
  }
}

}  // namespace
}  // namespace varnek::fonts

namespace varnek::fonts {
namespace {

TEST(GlyfReader, GdefVerliertSeinenVariationsspeicher) {
  struct Fall {
    const char* name;
    Bytes gdef;
    Bytes erwartet;
  };
  // In version 1.3 the 32-bit offset of the variation store is at bytes 14 to 17, so clearing 16
  // and 17 makes it null. The two 9s behind it must survive.
  const Bytes v13 = {0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x12, 9, 9};
  Bytes v13ohne = v13;
  v13ohne[16] = v13ohne[17] = 0;
  // Version 1.2 has no such field, so the same bytes must stay as they are. The short case ends
  // inside the field and is also left alone.
  const Bytes v12 = {0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x12};
  for (const Fall& f : {Fall{"1.3", v13, v13ohne}, Fall{"1.2", v12, v12},
                        Fall{"short", Bytes(v13.begin(), v13.begin() + 16), Bytes(v13.begin(), v13.begin() + 16)}}) {
    SCOPED_TRACE(f.name);
    auto quelle = Variabel();
    std::vector<SfntWriter::Tabelle> tabellen;
    for (const auto& [t, ort] : quelle->Tables())
      tabellen.emplace_back(
          t, Bytes(quelle->FontData().begin() + ort.offset, quelle->FontData().begin() + ort.offset + ort.length));
    tabellen.emplace_back("GDEF", f.gdef);
    auto mit = TrueTypeFont::ParseEigene(SfntWriter::Write(0x00010000, tabellen));
    GlyfReader r(mit);
    const auto n = static_cast<std::size_t>(r.NumGlyphs());
    auto neu = TrueTypeFont::ParseEigene(
        r.Rebuild(std::vector<Bytes>(n), std::vector<std::int32_t>(n, 0), std::vector<std::int32_t>(n, 0)));
    const auto ort = Tabelle(*neu, "GDEF");
    EXPECT_EQ(Bytes(neu->FontData().begin() + ort.offset, neu->FontData().begin() + ort.offset + ort.length),
              f.erwartet);
  }
}

}  // namespace
}  // namespace varnek::fonts
