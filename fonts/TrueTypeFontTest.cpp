/*
 * Checks font parsing and lookups with tables assembled byte by byte and with the ready-made
 * arrays of Testschriften.inc. Grundschrift builds a minimal font around the tables a case needs,
 * and CmapMit and the namen lambda build the cmap and name tables for it or for the writer.
 * Several tests then patch directory fields of the written file with Setze32 to damage it or to
 * rename a table. Parse borrows its input, so bytes given to it stay in a local variable or a
 * static array, while temporaries go through ParseEigene.
 */
#include "fonts/TrueTypeFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/SfntWriter.h"
#include "fonts/Testschriften.inc"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using basis::test::ErwarteFehler;

using namespace test;

// Takes the array by reference so that its size N is deduced. The span copies nothing, which suits
// Parse because the arrays live as long as the program.
template <std::size_t N>
ByteSpan Span(const unsigned char (&d)[N]) {
  return {d, N};
}

// head, hhea and maxp are the tables ParseSfnt insists on. The glyph count goes to maxp and the
// metric count to hhea, so a test can set them apart from each other and from the real size of
// hmtx.
Bytes Grundschrift(std::vector<SfntWriter::Tabelle> weitere = {}, std::uint32_t numGlyphs = 3,
                   std::uint32_t nMetriken = 3) {
  std::vector<SfntWriter::Tabelle> t = {
      {"head", Head()}, {"hhea", Hhea(800, -200, nMetriken)}, {"maxp", Maxp(numGlyphs)}};
  for (auto& w : weitere) t.push_back(std::move(w));
  return SfntWriter::Write(0x00010000, t);
}

TEST(TrueTypeFont, ParseReadsTheRequiredFields) {
  // Seven glyphs against two metrics: a mix-up of the two counts would show. There is no cmap, so
  // the map must be empty and a lookup must give 0.
  auto d = Grundschrift({{"hmtx", {}}}, 7, 2);
  auto f = TrueTypeFont::Parse(d);
  EXPECT_EQ(f->UnitsPerEm(), 1000);
  EXPECT_EQ(f->NumGlyphs(), 7);
  EXPECT_EQ(f->NumberOfHMetrics(), 2);
  EXPECT_EQ(f->Ascender(), 800);
  EXPECT_EQ(f->Descender(), -200);
  EXPECT_EQ(f->IndexToLocFormat(), 0);
  EXPECT_EQ(f->DirectoryOffset(), 0);
  EXPECT_EQ(f->FontData().data(), d.data()) << "the caller's bytes are borrowed, not copied";
  EXPECT_TRUE(f->Cmap().empty());
  EXPECT_EQ(f->GidForCodepoint(U'A'), 0);
  EXPECT_FALSE(f->HasCffOutlines());
}

// Compares the exact message, because several checks throw the same type and only the text shows
// which one fired.
TEST(TrueTypeFont, ParseErrors) {
  struct Fall {
    const char* name;
    std::function<Bytes()> daten;
    std::string meldung;
  };
  // Drops one required table by its tag and leaves the other two intact.
  auto ohne = [](const char* tag) {
    std::vector<SfntWriter::Tabelle> t = {{"head", Head()}, {"hhea", Hhea(1, 1, 1)}, {"maxp", Maxp(1)}};
    std::erase_if(t, [&](auto& x) { return x.first == tag; });
    return SfntWriter::Write(0x00010000, t);
  };
  const std::vector<Fall> faelle = {
      {"zu kurz", [] { return Bytes(11, 0); }, "Zu kurz fuer eine sfnt-Datei."},
      {"Verzeichnis abgeschnitten",
       [] {
         auto d = Grundschrift();
         // The cut at 52 bytes leaves two whole directory records and 8 of the 16 bytes of the
         // third.
         d.resize(12 + 16 * 2 + 8);
         return d;
       },
       "Tabellenverzeichnis abgeschnitten."},
      {"Laenge mit Bit 31",
       [] {
         auto d = Grundschrift();
         // Byte 40 is the length field of the second record, which belongs to hhea.
         Setze32(d, 12 + 16 * 1 + 12, 0x80000000u);
         return d;
       },
       "Tabelle 'hhea' hat einen ungueltigen Offset/Laenge."},
      {"head fehlt", [&] { return ohne("head"); }, "Pflichttabelle 'head' fehlt."},
      {"hhea fehlt", [&] { return ohne("hhea"); }, "Pflichttabelle 'hhea' fehlt."},
      {"maxp fehlt", [&] { return ohne("maxp"); }, "Pflichttabelle 'maxp' fehlt."},
      {"head am Ende",
       [] {
         std::vector<SfntWriter::Tabelle> t = {{"hhea", Hhea(1, 1, 1)}, {"maxp", Maxp(1)}, {"zzzz", Bytes(20, 0)}};
         auto d = SfntWriter::Write(0x00010000, t);
         // a head record that points at the last 20 bytes: indexToLocFormat lies past the end
         auto h = d;
         // Renames the third record, at byte 44. unitsPerEm at + 18 still fits into the 20 bytes,
         // but the field at + 50 does not. It is read before the zero check on unitsPerEm, so the
         // range error comes first.
         Setze32(h, 12 + 16 * 2, 0x68656164);
         return h;
       },
       "sfnt: Lesezugriff jenseits der Datei."},
      {"unitsPerEm 0",
       [] {
         return SfntWriter::Write(1, {{"head", Head(0)}, {"hhea", Hhea(1, 1, 1)}, {"maxp", Maxp(1)}});
       },
       "sfnt: unitsPerEm ist 0."},
      {"WOFF-Fehler gehen durch",
       [] {
         // Only the signature is filled in. The unpacker's complaint about a table count of 0 must
         // reach the caller unchanged.
         Bytes d(44, 0);
         d[0] = 'w', d[1] = 'O', d[2] = 'F', d[3] = 'F';
         return d;
       },
       "WOFF: ungueltige Tabellenzahl 0."},
      {"WOFF2-Fehler gehen durch",
       [] {
         Bytes d(48, 0);
         d[0] = 'w', d[1] = 'O', d[2] = 'F', d[3] = '2';
         return d;
       },
       "WOFF2: ungueltige Tabellenzahl 0."},
      {"ttcf ist keine Einzelschrift", [] { return Bytes(kSammlung, kSammlung + sizeof kSammlung); },
       "Pflichttabelle 'head' fehlt."},
      {"cmap Format 0 zu kurz",
       [] {
         // One (3,1) record points at offset 12, where a format 0 subtable begins with only 100 of
         // its 262 bytes. The parser measures against the end of the data, so everything behind
         // the subtable start must also stay below 262 bytes.
         Bytes cmap;
         U16(cmap, 0);
         U16(cmap, 1);
         U16(cmap, 3);
         U16(cmap, 1);
         U32(cmap, 12);
         U16(cmap, 0);
         U16(cmap, 262);
         U16(cmap, 0);
         cmap.resize(12 + 100);
         return Grundschrift({{"zzzz", {}}, {"cmap", cmap}});
       },
       "sfnt: cmap Format 0 zu kurz."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto d = f.daten();
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { TrueTypeFont::Parse(d); }), f.meldung);
  }
}

TEST(TrueTypeFont, CmapReadPastTheEndFailsTheParse) {
  Bytes cmap;
  U16(cmap, 0);
  U16(cmap, 1);
  U16(cmap, 3);
  U16(cmap, 1);
  U32(cmap, 12);
  U16(cmap, 4);
  U16(cmap, 100);
  U16(cmap, 0);
  // A doubled segment count of 200 promises 100 segments, yet the data ends here, 8 bytes into the
  // subtable. The first end code, at + 14, is already out of reach.
  U16(cmap, 200);
  // cmap sorts before head and friends, so put it last by a tag that sorts after them: the
  // directory says "cmap" for bytes at the end of the file.
  auto d = SfntWriter::Write(1, {{"head", Head()}, {"hhea", Hhea(1, 1, 1)}, {"maxp", Maxp(1)}, {"zzzz", cmap}});
  Setze32(d, 12 + 16 * 3, 0x636D6170);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { TrueTypeFont::Parse(d); }),
            "sfnt: Lesezugriff jenseits der Datei.");
}

TEST(TrueTypeFont, DirectoryRecords) {
  // The two kern tables differ in length and content, so the checks below prove that both offset
  // and length come from the second record.
  auto d = Grundschrift({{"kern", Bytes(4, 1)}, {"kern", Bytes(8, 2)}});
  auto f = TrueTypeFont::Parse(d);
  std::int32_t o, l;
  ASSERT_TRUE(f->TryGetTable("kern", o, l));
  EXPECT_EQ(l, 8) << "the later record of a tag is kept";
  EXPECT_EQ(d[static_cast<std::size_t>(o)], 2);
  EXPECT_FALSE(f->TryGetTable("GSUB", o, l));
  EXPECT_EQ(o, 0);
  EXPECT_EQ(l, 0);

  auto weit = Grundschrift({{"name", Bytes(8, 0)}});
  // Byte 68 is the offset field of the fourth record. Bit 31 is clear, so the directory check lets
  // the value through.
  Setze32(weit, 12 + 16 * 3 + 8, 0x7FFFFFF0);  // far past the end: parses, the name reader finds nothing
  auto g = TrueTypeFont::Parse(weit);
  EXPECT_FALSE(g->FamilyName());

  auto roh = Grundschrift({{"zz\xC3\xA4", Bytes(4, 0)}});
  EXPECT_TRUE(TrueTypeFont::Parse(roh)->HatTabelle("zz??"));
  // The tag is matched with its trailing space, so CFF2 does not count. A glyf table switches the
  // answer to false even when it is empty.
  EXPECT_TRUE(TrueTypeFont::ParseEigene(Grundschrift({{"CFF ", Bytes(4, 0)}}))->HasCffOutlines());
  EXPECT_FALSE(TrueTypeFont::ParseEigene(Grundschrift({{"CFF ", Bytes(4, 0)}, {"glyf", {}}}))->HasCffOutlines());
  EXPECT_FALSE(TrueTypeFont::ParseEigene(Grundschrift({{"CFF2", Bytes(4, 0)}}))->HasCffOutlines());
}

TEST(TrueTypeFont, ShortHeadReadsFromTheFollowingBytes) {
  // head itself is built with format 0, so the expected 1 can only come from the bytes of hhea.
  auto h = Head(1000, 0);
  h.resize(20);
  auto hhea = Hhea(1, 1, 1);
  Setze16(hhea, 30, 1);  // hhea follows the 20 bytes of head: head + 50 is hhea + 30
  std::vector<SfntWriter::Tabelle> t = {{"head", h}, {"hhea", hhea}, {"maxp", Maxp(1)}};
  auto d = SfntWriter::Write(1, t);
  auto f = TrueTypeFont::Parse(d);
  std::int32_t o, l;
  f->TryGetTable("head", o, l);
  EXPECT_EQ(l, 20);
  EXPECT_EQ(f->IndexToLocFormat(), 1);
}

TEST(TrueTypeFont, CmapMatchesFontToolsChoice) {
  struct Fall {
    const char* name;
    ByteSpan daten;
    const std::vector<std::pair<char32_t, int>>* erwartet;
  };
  const std::vector<Fall> faelle = {
      {"nur Macintosh", Span(kCmapMac), &kCmapMacErwartet},
      {"(3,10) vor (0,3)", Span(kCmapAuswahl), &kCmapAuswahlErwartet},
      {"zweimal (3,1)", Span(kCmapZweimal31), &kCmapZweimal31Erwartet},
      {"Format 0", Span(kCmapFormat0), &kCmapFormat0Erwartet},
      {"Format 2", Span(kCmapFormat2), &kCmapFormat2Erwartet},
      {"Format 4", Span(kCmapFormat4), &kCmapFormat4Erwartet},
      {"Format 6", Span(kCmapFormat6), &kCmapFormat6Erwartet},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto font = TrueTypeFont::Parse(f.daten);
    std::unordered_map<char32_t, std::int32_t> erwartet(f.erwartet->begin(), f.erwartet->end());
    std::unordered_map<char32_t, std::int32_t> ist;
    // Glyph 0 is dropped before comparing: formats 2 and 12 can store an explicit 0, which a
    // lookup cannot tell from a missing code.
    for (auto [k, v] : font->Cmap())
      if (v != 0) ist[k] = v;
    EXPECT_EQ(ist, erwartet);
  }
  EXPECT_TRUE(TrueTypeFont::Parse(Span(kCmapFormat13))->Cmap().empty())
      << "the best record is format 13: no fallback to the format 4 one";
}

// Wraps a subtable in a cmap with a single encoding record. The 4-byte header and the 8-byte
// record put the subtable at 12, the offset written below.
Bytes CmapMit(const Bytes& subtabelle, std::uint32_t plattform = 3, std::uint32_t kodierung = 1) {
  Bytes cmap;
  U16(cmap, 0);
  U16(cmap, 1);
  U16(cmap, plattform);
  U16(cmap, kodierung);
  U32(cmap, 12);
  Anhaengen(cmap, subtabelle);
  return cmap;
}

TEST(TrueTypeFont, CmapFormat4Limits) {
  Bytes s;
  U16(s, 4);
  // The length stays 0 because ParseFormat4 does not read it; the 4 written two fields further on
  // is the segment count times two.
  U16(s, 0);
  U16(s, 0);
  U16(s, 4);
  U16(s, 0);
  U16(s, 0);
  U16(s, 0);  // two segments
  U16(s, 0x0042);
  U16(s, 0xFFFF);  // end codes
  U16(s, 0);
  U16(s, 0x0041);
  U16(s, 0xFFF0);  // start codes
  U16(s, 0xFFFF);
  U16(s, 0x0020);  // deltas: 0x41 + 0xFFFF wraps to 0x40; 0xFFF0 + 0x20 wraps to 0x10
  U16(s, 0);
  U16(s, 0);
  auto d = Grundschrift({{"cmap", CmapMit(s)}});
  auto f = TrueTypeFont::Parse(d);
  EXPECT_EQ(f->GidForCodepoint(0x41), 0x40);
  EXPECT_EQ(f->GidForCodepoint(0x42), 0x41);
  // 0xFFFE + 0x20 is 0x1001E, which wraps to 0x1E. This is the last code of the second segment
  // that is mapped, although its end code is 0xFFFF.
  EXPECT_EQ(f->GidForCodepoint(0xFFFE), 0x1E);
  EXPECT_EQ(f->Cmap().count(0xFFFF), 0u) << "0xFFFF is never mapped";
}

TEST(TrueTypeFont, CmapFormat12Limits) {
  Bytes s;
  U16(s, 12);
  U16(s, 0);
  U32(s, 0);
  U32(s, 0);
  // Two groups. The first is clamped to 0x10FFFF and yields 256 codes, with glyphs 7 to 262. The
  // second starts past the last code point and is skipped whole, so the map holds exactly 0x100
  // entries.
  U32(s, 2);
  U32(s, 0x10FF00);
  U32(s, 0xFFFFFFFF);
  U32(s, 7);
  U32(s, 0x110000);
  U32(s, 0x110005);
  U32(s, 9);
  auto f = TrueTypeFont::ParseEigene(Grundschrift({{"cmap", CmapMit(s, 3, 10)}}));
  EXPECT_EQ(f->GidForCodepoint(0x10FFFF), 7 + 0xFF);
  EXPECT_EQ(f->Cmap().size(), 0x100u);

  Bytes viel;
  U16(viel, 12);
  U16(viel, 0);
  U32(viel, 0);
  U32(viel, 0);
  // A single group over the full 32-bit range. Clamping still leaves 1,114,112 codes, so it is the
  // work limit that decides the size of the map.
  U32(viel, 1);
  U32(viel, 0);
  U32(viel, 0xFFFFFFFF);
  U32(viel, 1);
  auto g = TrueTypeFont::ParseEigene(Grundschrift({{"cmap", CmapMit(viel, 3, 10)}}));
  EXPECT_EQ(g->Cmap().size(), 0x40000u) << "at most 262,144 codes per subtable";
}

TEST(TrueTypeFont, AdvanceWidth) {
  // Two metrics of four bytes, each an advance followed by a side bearing. The 1 and the 2 must
  // not turn up as widths.
  Bytes hmtx;
  U16(hmtx, 500);
  U16(hmtx, 1);
  U16(hmtx, 610);
  U16(hmtx, 2);
  auto f = TrueTypeFont::ParseEigene(Grundschrift({{"hmtx", hmtx}}, 6, 2));
  EXPECT_EQ(f->AdvanceWidth(0), 500);
  EXPECT_EQ(f->AdvanceWidth(1), 610);
  EXPECT_EQ(f->AdvanceWidth(5), 610) << "glyphs past numberOfHMetrics take the last long metric";
  EXPECT_EQ(f->AdvanceWidth(6), 0);
  EXPECT_EQ(f->AdvanceWidth(-1), 0);
  // Two separate ways to end at 0: an hmtx table with a metric count of 0, and a metric count
  // without any hmtx table.
  EXPECT_EQ(TrueTypeFont::ParseEigene(Grundschrift({{"hmtx", hmtx}}, 6, 0))->AdvanceWidth(0), 0);
  EXPECT_EQ(TrueTypeFont::ParseEigene(Grundschrift({}, 6, 2))->AdvanceWidth(0), 0);
  // hmtx as the last table, cut short: the second metric lies past the end.
  auto kurz =
      SfntWriter::Write(1, {{"head", Head()}, {"hhea", Hhea(1, 1, 2)}, {"maxp", Maxp(2)}, {"zzzz", Bytes{1, 2}}});
  Setze32(kurz, 12 + 16 * 3, 0x686D7478);
  // Metric 1 would start four bytes into hmtx, past the shortened data, so the width is 0 and no
  // error is thrown.
  auto k = TrueTypeFont::Parse(ByteSpan(kurz).first(kurz.size() - 2));
  EXPECT_EQ(k->AdvanceWidth(1), 0);
}

TEST(TrueTypeFont, Names) {
  auto a = TrueTypeFont::Parse(Span(kNamenMacUndFranzoesisch));
  EXPECT_EQ(a->FamilyName(), u"Famille") << "Windows in French ranks above Macintosh";
  EXPECT_FALSE(a->SubfamilyName());
  auto b = TrueTypeFont::Parse(Span(kNamenLeerzeichen));
  EXPECT_EQ(b->FamilyName(), u"Typo") << "name ID 16 first";
  EXPECT_EQ(b->SubfamilyName(), u"Fett");

  // Each record gives platform, language, name ID, text and whether the text is stored as one byte
  // per character. extraAnzahl raises only the count in the header, while the storage offset still
  // follows the records really present.
  auto namen = [](std::vector<std::tuple<int, int, int, std::u16string, bool>> records, int extraAnzahl = 0) {
    Bytes kopf, speicher;
    U16(kopf, 0);
    U16(kopf, static_cast<std::uint32_t>(records.size() + extraAnzahl));
    U16(kopf, static_cast<std::uint32_t>(6 + 12 * records.size()));
    for (auto& [plat, lang, id, text, mac] : records) {
      U16(kopf, plat);
      // The encoding ID stays 0, since ReadNameRecord does not look at it.
      U16(kopf, 0);
      U16(kopf, lang);
      U16(kopf, id);
      Bytes s;
      for (char16_t c : text) {
        if (mac)
          s.push_back(static_cast<std::uint8_t>(c));
        else
          U16(s, c);
      }
      U16(kopf, static_cast<std::uint32_t>(s.size()));
      U16(kopf, static_cast<std::uint32_t>(speicher.size()));
      Anhaengen(speicher, s);
    }
    Anhaengen(kopf, speicher);
    return kopf;
  };
  struct Fall {
    const char* name;
    Bytes tabelle;
    std::optional<std::u16string> familie;
  };
  // In the first case the better-ranked Windows text trims to nothing, so the Unicode record wins;
  // its space survives because a NUL shielded it from the first trim. The explicit length 6 is
  // needed, as the string would otherwise end at its leading NUL. In the tie, both languages score
  // 1 and the earlier record stays. The last case announces 501 records but holds one.
  const std::vector<Fall> faelle = {
      {"nur Leerraum und NUL, dann Unicode",
       namen({{3, 0x409, 1, u" \t\u3000", false}, {0, 0, 1, std::u16string(u"\0 Uni\0", 6), false}}), u" Uni"},
      {"Macintosh als ISO-8859-1", namen({{1, 0, 1, u"Caf\u00e9", true}}), u"Caf\u00e9"},
      {"gleiche Wertung: die erste", namen({{3, 0x407, 1, u"Erste", false}, {3, 0x40C, 1, u"Zweite", false}}),
       u"Erste"},
      {"unbekannte Plattform", namen({{2, 0, 1, u"Iso", false}}), std::nullopt},
      {"ungepaarte Ersatzzeichen", namen({{3, 0x409, 1, std::u16string(u"A") + char16_t(0xD800) + u"B", false}}),
       std::u16string(u"A\uFFFDB")},
      // A record header past the end after one was found: the found name stays.
      {"Kopf jenseits des Endes", namen({{1, 0, 1, u"Gefunden", true}}, 500), u"Gefunden"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // name as the last table, so that its missing records lie past the end of the file
    auto d = SfntWriter::Write(1, {{"head", Head()}, {"hhea", Hhea(1, 1, 1)}, {"maxp", Maxp(1)}, {"zzzz", f.tabelle}});
    // Gives the last table the tag name, so the search runs into the end of the data instead of
    // into a following table.
    Setze32(d, 12 + 16 * 3, 0x6E616D65);
    auto font = TrueTypeFont::Parse(d);
    EXPECT_EQ(font->FamilyName(), f.familie);
  }
}

TEST(TrueTypeFont, GlyphLocation) {
  // Short entries count in units of two bytes: 0, 5, 5, 3 mean 0, 10, 10, 6. Glyph 0 thus has 10
  // bytes, glyph 1 none, and glyph 2 would end before it starts.
  Bytes loca;
  U16(loca, 0);
  U16(loca, 5);
  U16(loca, 5);
  U16(loca, 3);
  Bytes glyf(20, 0);
  auto f = TrueTypeFont::ParseEigene(Grundschrift({{"loca", loca}, {"glyf", glyf}}, 4));
  std::int32_t o, l, glyfOffset, gl;
  f->TryGetTable("glyf", glyfOffset, gl);
  ASSERT_TRUE(f->TryGlyphLocation(0, o, l));
  EXPECT_EQ(o, glyfOffset);
  EXPECT_EQ(l, 10);
  EXPECT_TRUE(f->TryGlyphLocation(1, o, l));
  EXPECT_EQ(l, 0) << "equal loca entries: an empty glyph";
  EXPECT_FALSE(f->TryGlyphLocation(2, o, l)) << "decreasing entries";
  EXPECT_EQ(o, 0);
  EXPECT_FALSE(f->TryGlyphLocation(3, o, l)) << "the entry after the last one is missing";
  EXPECT_FALSE(f->TryGlyphLocation(4, o, l));
  // Without glyf there is no base for the offset, so a loca table alone is not enough.
  EXPECT_FALSE(TrueTypeFont::ParseEigene(Grundschrift({{"loca", loca}}, 4))->TryGlyphLocation(0, o, l));
}

TEST(TrueTypeFont, CollectionMembersAndStandalone) {
  auto ttc = Span(kSammlung);
  auto eins = TrueTypeFont::ParseCollectionMember(ttc, 0);
  auto zwei = TrueTypeFont::ParseCollectionMember(ttc, 1);
  EXPECT_EQ(eins->FamilyName(), u"Eins");
  EXPECT_EQ(zwei->FamilyName(), u"Zwei");
  EXPECT_NE(zwei->DirectoryOffset(), 0);
  EXPECT_EQ(zwei->GidForCodepoint(U'B'), 1);

  auto allein = zwei->AsStandalone();
  EXPECT_EQ(allein->DirectoryOffset(), 0);
  EXPECT_EQ(allein->FamilyName(), u"Zwei");
  EXPECT_EQ(allein->Cmap(), zwei->Cmap());
  std::string vorher;
  for (const auto& [tag, ort] : allein->Tables()) {
    EXPECT_LT(vorher, tag) << "sorted by tag";
    vorher = tag;
    std::int32_t o, l;
    ASSERT_TRUE(zwei->TryGetTable(tag, o, l));
    auto a = allein->FontData().subspan(static_cast<std::size_t>(ort.offset), static_cast<std::size_t>(ort.length));
    auto b = zwei->FontData().subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(l));
    // head is left out because it carries a checksum adjustment for the whole file, which changes
    // when the tables are written into a new one.
    if (tag != "head") {
      EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << tag;
    }
  }
  // The loop only shows that every table of the copy exists in the member; equal counts show that
  // none was lost.
  EXPECT_EQ(allein->Tables().size(), zwei->Tables().size());
  EXPECT_EQ(SfntWriter::Checksum(allein->FontData(), 0, allein->FontData().size()), 0xB1B0AFBAu);
  EXPECT_EQ(eins->AsStandalone()->FontData().size() < ttc.size(), true);
  auto plain = TrueTypeFont::Parse(Span(kUmrisse));
  // The pointers are compared, not the contents: a font whose directory is at 0 must come back as
  // the same object.
  EXPECT_EQ(plain->AsStandalone().get(), plain.get());

  // Holds the intact collection; each case changes its own copy of it.
  Bytes kaputt(kSammlung, kSammlung + sizeof kSammlung);
  struct Fall {
    const char* name;
    std::function<void(Bytes&)> aendern;
    std::int32_t index;
    std::string meldung;
  };
  // Member 0's directory offset is stored at byte 12. The value 8 points into the collection
  // header, and size - 4 leaves no room for the 12-byte start of a directory.
  const std::vector<Fall> faelle = {
      {"index = numFonts", [](Bytes&) {}, 2, "Die Sammlung enthaelt keine Schrift Nummer 2."},
      {"negativer Index", [](Bytes&) {}, -1, "Die Sammlung enthaelt keine Schrift Nummer -1."},
      {"keine Sammlung", [](Bytes& b) { b[0] = 'x'; }, 0, "Keine Schriftsammlung (ttcf)."},
      {"zu kurz", [](Bytes& b) { b.resize(11); }, 0, "Keine Schriftsammlung (ttcf)."},
      {"Verzeichnis vor dem Kopf", [](Bytes& b) { Setze32(b, 12, 8); }, 0,
       "Das Tabellenverzeichnis liegt ausserhalb der Sammlung."},
      {"Verzeichnis hinter dem Ende", [](Bytes& b) { Setze32(b, 12, static_cast<std::uint32_t>(b.size()) - 4); }, 0,
       "Das Tabellenverzeichnis liegt ausserhalb der Sammlung."},
      {"Tabelle hinter dem Ende",
       [](Bytes& b) {
         // The changed field is the length in the member's first directory record. 0x7FFFFFFF
         // passes the bit 31 test in ParseSfnt and is caught by the range check that
         // ParseCollectionMember runs afterwards.
         std::uint32_t d = lesen::U32(b, 12);
         Setze32(b, d + 12 + 12, 0x7FFFFFFF);
       },
       0, "Eine Tabelle liegt ausserhalb der Sammlung."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Bytes b = kaputt;
    f.aendern(b);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { TrueTypeFont::ParseCollectionMember(b, f.index); }), f.meldung);
  }
}

TEST(TrueTypeFont, KerningSlotIsPublishedOnce) {
  auto f = TrueTypeFont::Parse(Span(kUmrisse));
  EXPECT_FALSE(f->Kerning());
  std::vector<std::shared_ptr<const TrueTypeFont::KerningEintrag>> ergebnisse(8);
  {
    // The threads join when this block closes, so all results are written before they are
    // compared. Each thread fills its own element, so the vector needs no lock.
    std::vector<std::jthread> faeden;
    for (int i = 0; i < 8; ++i)
      faeden.emplace_back(
          [&, i] { ergebnisse[static_cast<std::size_t>(i)] = f->SetzeKerning(std::make_shared<int>(i)); });
  }
  for (const auto& e : ergebnisse) EXPECT_EQ(e, f->Kerning()) << "every thread sees the one entry that stayed";
  auto leer = TrueTypeFont::Parse(Span(kNamenLeerzeichen));
  // A null result must still occupy the slot, so that "no kerning" can be told from "not built
  // yet".
  leer->SetzeKerning(nullptr);
  ASSERT_TRUE(leer->Kerning()) << "an absent result is kept as well";
  EXPECT_FALSE(leer->Kerning()->wert);
}

}  // namespace
}  // namespace varnek::fonts
