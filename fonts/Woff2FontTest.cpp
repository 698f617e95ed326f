/*
 * Tests the rebuilding of transformed glyf tables and the unpacking of whole WOFF 2.0 files.
 * Stroeme and Beispiel build a three-glyph glyf table stream by stream, Tabellen puts it among the
 * other tables of a small font, and Woff2Datei packs these into a file. The damaged cases start
 * from the same example and change one thing, so their numbers follow from its layout. At the end,
 * packed fonts are compared with the plain font they belong to.
 */
#include "fonts/Woff2Font.h"

#include <gtest/gtest.h>

#include <functional>

#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/Testschriften.inc"
#include "fonts/Woff2GlyfTransform.h"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using basis::test::ErwarteFehler;

using namespace test;

// A transformed glyf table from its seven streams (the bbox stream without its bitmap, which
// is built from `mitBox`).
struct Stroeme {
  std::uint16_t numGlyphs = 0;
  std::uint16_t indexFormat = 0;
  std::uint16_t optionFlags = 0;
  Bytes konturen, punkte, flags, glyphen, teile, boxen, anweisungen, ueberlappung;
  std::vector<int> mitBox;
  // Writes a 36-byte header (four 16-bit fields and seven 32-bit stream lengths), then the streams
  // in the same order. The overlap bitmap comes last and has no length field.
  Bytes Tabelle() const {
    Bytes bitmap(4 * ((numGlyphs + 31) / 32), 0);
    // One bit per glyph, highest bit first: glyph 1 sets 0x40 in byte 0. The bitmap is padded to
    // whole 32-bit words, so three glyphs take four bytes.
    for (int g : mitBox) bitmap[static_cast<std::size_t>(g / 8)] |= static_cast<std::uint8_t>(0x80 >> (g % 8));
    Bytes bbox = bitmap;
    Anhaengen(bbox, boxen);
    Bytes t;
    U16(t, 0);
    U16(t, optionFlags);
    U16(t, numGlyphs);
    U16(t, indexFormat);
    const Bytes* alle[] = {&konturen, &punkte, &flags, &glyphen, &teile, &bbox, &anweisungen};
    for (const Bytes* s : alle) U32(t, static_cast<std::uint32_t>(s->size()));
    for (const Bytes* s : alle) Anhaengen(t, *s);
    Anhaengen(t, ueberlappung);
    return t;
  }
};

// glyph 0 empty; glyph 1 a triangle (0,0) (10,0) off-curve, (10,-20); glyph 2 two components.
Stroeme Beispiel() {
  Stroeme s;
  s.numGlyphs = 3;
  // The contour count also selects the kind of glyph: 0 is empty, 1 a simple glyph with one
  // contour, 0xFFFF (-1) a composite.
  U16(s.konturen, 0);
  U16(s.konturen, 1);
  U16(s.konturen, 0xFFFF);
  s.punkte = {3};
  // The top bit marks an off-curve point, the lower seven choose the triplet. With the bytes 0, 10
  // and 20 the steps are (0,0), (10,0) and (0,-20).
  s.flags = {0x00 | 0, 0x80 | 11, 0x00 | 0};  // triplet 0: dy = -b; 11: dx = +b
  s.glyphen = {0, 10, 20, 0};                 // the points' bytes, then instruction length 0, then 1 for glyph 2
  // The instruction length of glyph 2, matching the two bytes in anweisungen.
  s.glyphen.push_back(2);
  // 0x0020 says that another component follows, 0x0002 that the arguments are x and y offsets,
  // here 5 and 6 as single bytes.
  U16(s.teile, 0x0020 | 0x0002);
  U16(s.teile, 1);
  s.teile.push_back(5);
  s.teile.push_back(6);
  // The last component, as 0x0020 is missing. 0x0100 announces instructions and 0x0008 a scale,
  // the 0x4000 below, which is 1.0 in 2.14 fixed point.
  U16(s.teile, 0x0100 | 0x0002 | 0x0008);
  U16(s.teile, 1);
  s.teile.push_back(0);
  s.teile.push_back(0);
  U16(s.teile, 0x4000);
  // The box of glyph 2 as xMin, yMin, xMax, yMax; the mask turns -1 into 0xFFFF. mitBox stays
  // empty, so glyph 1 has its box computed from its points.
  for (int v : {-1, -2, 30, 40}) U16(s.boxen, static_cast<std::uint32_t>(v) & 0xFFFF);
  s.anweisungen = {0xB0, 0x01};
  return s;
}

TEST(Woff2GlyfTransform, RebuildsPlainGlyphs) {
  auto e = Woff2GlyfTransform::Rebuild(Beispiel().Tabelle());
  EXPECT_EQ(e.indexFormat, 0);
  // One offset more than there are glyphs: 4 times 2 bytes.
  ASSERT_EQ(e.loca.size(), 8u);
  EXPECT_EQ(lesen::U16(e.loca, 0), 0);
  EXPECT_EQ(lesen::U16(e.loca, 2), 0) << "an empty glyph adds nothing";
  // Short offsets store half the byte position, which is why each glyph must end on an even byte.
  // The 29 are 10 for the header, 2 + 2 for end point and instruction length, 3 flags and 12 for
  // coordinates.
  EXPECT_EQ(lesen::U16(e.loca, 4), 30 / 2) << "29 bytes and a zero byte";
  const Bytes einfach = {0, 1, 0, 0,  0xFF, 0xEC, 0, 10, 0, 0,  // one contour, box of the points
                         0, 2, 0, 0,                            // end point, no instructions
                         1, 0, 1,                               // on, off, on
                         0, 0, 0, 10, 0,    0,                  // x differences
                         0, 0, 0, 0,  0xFF, 0xEC, 0};           // y differences, padding
  EXPECT_EQ(Bytes(e.glyf.begin(), e.glyf.begin() + 30), einfach);
  std::size_t z = 30;
  EXPECT_EQ(lesen::S16(e.glyf, z), -1);
  EXPECT_EQ(lesen::S16(e.glyf, z + 2), -1) << "a composite always takes its box from the stream";
  EXPECT_EQ(lesen::S16(e.glyf, z + 8), 40);
  Bytes rest(e.glyf.begin() + static_cast<std::ptrdiff_t>(z + 10), e.glyf.end());
  // The component records come through unchanged. The instruction length, one byte in the glyph
  // stream, is written as 16 bits before the instructions.
  const Bytes teile = {0x00, 0x22, 0, 1, 5, 6, 0x01, 0x0A, 0, 1, 0, 0, 0x40, 0x00, 0, 2, 0xB0, 0x01};
  EXPECT_EQ(rest, teile) << "the instructions follow the last component";
  // An empty glyph counts as 0; the composite's -1 is from its stored box. The hmtx test further
  // down relies on these three values.
  EXPECT_EQ(e.xMin, (std::vector<std::int16_t>{0, 0, -1}));

  auto font = TrueTypeFont::ParseEigene(GlyfSchrift({}));  // just to have the API in reach
  (void)font;
}

TEST(Woff2GlyfTransform, ExplicitBoxesOverlapAndLongOffsets) {
  auto s = Beispiel();
  s.mitBox = {1};
  s.boxen.clear();
  // The boxes stand in glyph order, so glyph 1's new one has to come before that of glyph 2.
  for (int v : {7, 8, 9, 10, -1, -2, 30, 40}) U16(s.boxen, static_cast<std::uint32_t>(v) & 0xFFFF);
  s.optionFlags = 1;
  // The bit of glyph 1, counted from the highest bit as in the bbox bitmap.
  s.ueberlappung = {0x40};
  auto e = Woff2GlyfTransform::Rebuild(s.Tabelle());
  EXPECT_EQ(lesen::S16(e.glyf, 2), 7) << "the stored box, even when it differs";
  // The flags begin at byte 14, after the 10-byte header, one end point and the instruction
  // length. 0x41 is the overlap bit 0x40 plus on-curve.
  EXPECT_EQ(e.glyf[14], 0x41) << "overlap flag on the first point";
  EXPECT_EQ(e.glyf[15], 0x00);

  s = Beispiel();
  s.indexFormat = 1;
  EXPECT_EQ(Woff2GlyfTransform::Rebuild(s.Tabelle()).loca.size(), 16u) << "format 1 always writes 32-bit values";

  // 200,000 bytes of glyph data with short offsets asked for: long ones are needed.
  Stroeme viel;
  viel.numGlyphs = 1;
  U16(viel.konturen, 1);
  // 253 introduces a 16-bit value, and 0x9C40 is 40,000.
  viel.punkte = {253, 0x9C, 0x40};  // 40,000 points
  viel.flags.assign(40000, 0);
  viel.glyphen.assign(40000, 1);
  viel.glyphen.push_back(0);
  auto gross = Woff2GlyfTransform::Rebuild(viel.Tabelle());
  // Each point takes five bytes, one flag and two 16-bit differences. Short offsets end at 65535 *
  // 2 = 131,070, so the result must switch to format 1 although format 0 was asked for.
  EXPECT_GE(gross.glyf.size(), 200000u);
  EXPECT_EQ(gross.indexFormat, 1);
  // Two offsets of four bytes each, for a single glyph.
  EXPECT_EQ(gross.loca.size(), 8u);
  EXPECT_EQ(lesen::U32(gross.loca, 4), gross.glyf.size());
}

TEST(Woff2GlyfTransform, Read255AndTriplets) {
  struct Fall {
    Bytes bytes;
    std::uint16_t wert;
  };
  // 253 is followed by a 16-bit value (0x0102 = 258), 254 adds 506 to the next byte, 255 adds 253
  // to it, and smaller bytes stand for themselves.
  for (const auto& f : std::vector<Fall>{{{253, 1, 2}, 258}, {{254, 0}, 506}, {{255, 0}, 253}, {{252}, 252}}) {
    Woff2GlyfTransform::Reader r(f.bytes, 0, static_cast<std::int64_t>(f.bytes.size()));
    EXPECT_EQ(r.Read255(), f.wert);
  }
  struct Triplet {
    std::uint8_t flag;
    Bytes bytes;
    std::int32_t dx, dy;
  };
  // The cases cover the different byte layouts. Flag 20 splits 0x12 into nibbles and adds 1 to
  // each: -(1 + 1) and -(1 + 2). Flag 119 adds 1 + 512 to both bytes, giving 514 and 515. Flag 121
  // takes 12 bits for each coordinate and 127 takes 16.
  const std::vector<Triplet> faelle = {
      {0, {5}, 0, -5},
      {1, {5}, 0, 5},
      {9, {5}, 0, 1024 + 5},
      {10, {5}, -5, 0},
      {20, {0x12}, -2, -3},
      {21, {0x12}, 2, -3},
      {84, {0x12, 0x34}, -19, -53},
      {121, {0x12, 0x34, 0x56}, 0x123, -0x456},
      {127, {1, 2, 3, 4}, 0x102, 0x304},
      {119, {1, 2}, 514, 515},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(int(f.flag));
    Woff2GlyfTransform::Reader r(f.bytes, 0, static_cast<std::int64_t>(f.bytes.size()));
    std::int32_t dx, dy;
    Woff2GlyfTransform::DecodeTriplet(f.flag, r, dx, dy);
    EXPECT_EQ(dx, f.dx);
    EXPECT_EQ(dy, f.dy);
    // Nothing may be left over: a triplet that took too few bytes would displace all later points.
    EXPECT_EQ(r.Rest(), 0);
  }
}

TEST(Woff2GlyfTransform, DamagedStreams) {
  struct Fall {
    const char* name;
    std::function<Bytes()> tabelle;
    std::string meldung;
  };
  // Damage that shows in the header or the stream bounds raises something other than a
  // DatenFehler, which Unpack later turns into its general message. A stream that runs dry while
  // glyphs are read reports that itself.
  const std::vector<Fall> faelle = {
      {"zu kurz", [] { return Bytes(35, 0); }, "andere Ausnahme"},
      {"Strom ueber das Ende",
       [] {
         auto t = Beispiel().Tabelle();
         // Offset 32 is the last of the seven lengths (8 + 6 * 4), that of the instructions.
         Setze32(t, 32, 1000);
         return t;
       },
       "andere Ausnahme"},
      {"Ueberlappungsbitmap fehlt",
       [] {
         auto s = Beispiel();
         s.optionFlags = 1;
         return s.Tabelle();
       },
       "andere Ausnahme"},
      {"Punkte ohne Flags",
       [] {
         auto s = Beispiel();
         // Leaves two flags for three points.
         s.flags.pop_back();
         return s.Tabelle();
       },
       "WOFF2: Teilstrom zu kurz."},
      {"Glyphstrom zu kurz",
       [] {
         auto s = Beispiel();
         s.glyphen.resize(2);
         return s.Tabelle();
       },
       "WOFF2: Teilstrom zu kurz."},
      {"Anweisungen fehlen",
       [] {
         auto s = Beispiel();
         s.anweisungen.pop_back();
         return s.Tabelle();
       },
       "WOFF2: Teilstrom zu kurz."},
      {"Box fehlt",
       [] {
         auto s = Beispiel();
         // Six of the eight bytes that the composite's box needs.
         s.boxen.resize(6);
         return s.Tabelle();
       },
       "WOFF2: Teilstrom zu kurz."},
      {"Teile abgeschnitten",
       [] {
         auto s = Beispiel();
         // The first component takes six bytes, so the cut falls inside the second.
         s.teile.resize(9);
         return s.Tabelle();
       },
       "WOFF2: Teilstrom zu kurz."},
      {"Konturzahl fehlt",
       [] {
         auto s = Beispiel();
         s.konturen.pop_back();
         return s.Tabelle();
       },
       "WOFF2: Teilstrom zu kurz."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto t = f.tabelle();
    // Compares only the beginning, so a message may go on after the expected text.
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Woff2GlyfTransform::Rebuild(t); }).substr(0, f.meldung.size()),
              f.meldung);
  }
}

// A small font's tables as WOFF 2.0 entries with a transformed glyf.
std::vector<Woff2Tabelle> Tabellen(bool mitLoca = true) {
  auto s = Beispiel();
  // The first value is the directory's flags byte. Since the version bits are zero, glyf and loca
  // count as transformed and the others as plain.
  std::vector<Woff2Tabelle> t = {
      {1, "", 54, Head(1000, 1)}, {2, "", 36, Hhea(800, -200, 2)}, {4, "", 6, Maxp(3)}, {10, "", 0, s.Tabelle(), true}};
  // A transformed loca brings no bytes of its own; its contents come from rebuilding glyf.
  if (mitLoca) t.push_back({11, "", 0, {}, true});
  return t;
}

TEST(Woff2Font, UnpacksHandMadeFiles) {
  auto sfnt = Woff2Font::Unpack(Woff2Datei(0x00010000, Tabellen()));
  auto font = TrueTypeFont::ParseEigene(sfnt);
  EXPECT_EQ(font->IndexToLocFormat(), 0) << "head gets the rebuilt index format";
  EXPECT_EQ(font->NumGlyphs(), 3);
  Mitschrift m;
  auto leser = GlyphBoundsReader::Create(font);
  ASSERT_TRUE(leser->TryGetOutline(1, m));
  EXPECT_EQ(m.Alles(), "M 0 0 Q 10 0 10 -20 L 0 0");
  Mitschrift m2;
  ASSERT_TRUE(leser->TryGetOutline(2, m2));
  // The first component is glyph 1 moved by (5, 6), so 10 becomes 15 and -20 becomes -14. The
  // second has offset 0 and scale 1 and repeats it unchanged.
  EXPECT_EQ(m2.Alles(), "M 5 6 Q 15 6 15 -14 L 5 6 M 0 0 Q 10 0 10 -20 L 0 0");
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    std::size_t r = 12 + 16 * i;
    std::uint32_t o = lesen::U32(sfnt, static_cast<std::int64_t>(r + 8)),
                  l = lesen::U32(sfnt, static_cast<std::int64_t>(r + 12));
    // This is the plain sum over the table, so for head it matches only while checkSumAdjustment
    // is zero in the test data.
    EXPECT_EQ(lesen::U32(sfnt, static_cast<std::int64_t>(r + 4)), TabellenPruefsumme(sfnt, o, l)) << "fresh checksums";
  }
  EXPECT_EQ(std::string(sfnt.begin() + 12, sfnt.begin() + 16), "head") << "directory order is kept";
  // Record 3 starts at 12 + 3 * 16.
  EXPECT_EQ(std::string(sfnt.begin() + 12 + 48, sfnt.begin() + 12 + 52), "glyf");

  auto t = Tabellen();
  t.push_back({5, "", 3, {1, 2, 3}});
  t.push_back({62, "", 1, {9}});
  t.push_back({63, "a\xE4zz", 2, {7, 8}});
  t[4].daten = {0xEE, 0xEE};  // a loca entry with transform version 0 takes its bytes of the stream
  auto mehr = Woff2Font::Unpack(Woff2Datei(0x00010000, t));
  EXPECT_EQ(std::string(mehr.begin() + 12 + 16 * 5, mehr.begin() + 12 + 16 * 5 + 4), "name");
  EXPECT_EQ(std::string(mehr.begin() + 12 + 16 * 6, mehr.begin() + 12 + 16 * 6 + 4), "Sill");
  EXPECT_EQ(std::string(mehr.begin() + 12 + 16 * 7, mehr.begin() + 12 + 16 * 7 + 4), "a?zz");
  EXPECT_EQ(lesen::U32(mehr, 12 + 16 * 4 + 12), 8u) << "loca is the rebuilt one";
  // Had loca's bytes not been consumed, name would begin with 0xEE.
  EXPECT_EQ(mehr[lesen::U32(mehr, 12 + 16 * 5 + 8)], 1) << "the bytes after loca's two are name's";

  // glyf with transform version 3 is stored as it is, and loca as well.
  auto roh = Tabellen();
  auto glyfRoh = GlyfSchrift({});
  // 0xC0 sets version 3 in the top two bits, which for glyf and loca means not transformed.
  roh[3] = {0xC0 | 10, "", 4, {1, 2, 3, 4}};
  roh[4] = {0xC0 | 11, "", 2, {0, 0}};
  auto ungewandelt = Woff2Font::Unpack(Woff2Datei(0x00010000, roh));
  EXPECT_EQ(lesen::U32(ungewandelt, 12 + 16 * 3 + 12), 4u);
  EXPECT_EQ(lesen::U32(ungewandelt, lesen::U32(ungewandelt, 12 + 16 * 3 + 8)), 0x01020304u);
  EXPECT_EQ(lesen::U16(ungewandelt, lesen::U32(ungewandelt, 12 + 8) + 50), 1) << "head is left alone";
}

TEST(Woff2Font, Base128) {
  struct Fall {
    Bytes bytes;
    std::string ergebnis;
  };
  // The second case is the largest 32-bit value. In the fourth, four bytes already give
  // 0x02000000, whose set bit the next shift would lose. The last has a small value but a fifth
  // byte that still announces another.
  const std::vector<Fall> faelle = {
      {{0x3F}, "63"},
      {{0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, "4294967295"},
      {{0x80, 0x01}, "WOFF2: UIntBase128 mit fuehrender Null."},
      {{0x90, 0x80, 0x80, 0x80, 0x00}, "WOFF2: UIntBase128 zu gross."},
      {{0x81, 0x80, 0x80, 0x80, 0x80, 0x00}, "WOFF2: UIntBase128 laenger als 5 Byte."},
  };
  for (const auto& f : faelle) {
    std::int64_t pos = 0;
    std::string ist;
    try {
      // Value and error message both end up as text, so one list covers both outcomes.
      ist = std::to_string(Woff2Font::ReadBase128(f.bytes, pos));
    } catch (const basis::DatenFehler& e) {
      ist = e.what();
    }
    EXPECT_EQ(ist, f.ergebnis);
  }
}

TEST(Woff2Font, Errors) {
  struct Fall {
    const char* name;
    std::function<Bytes()> datei;
    std::string meldung;
  };
  const std::vector<Fall> faelle = {
      {"zu kurz",
       [] {
         return Bytes{'w', 'O', 'F', '2'};
       },
       "Keine WOFF-2.0-Datei (Signatur fehlt)."},
      {"keine Tabelle", [] { return Woff2Datei(1, {}); }, "WOFF2: ungueltige Tabellenzahl 0."},
      {"4097 Tabellen",
       [] {
         auto d = Woff2Datei(1, Tabellen());
         // Offset 12 holds the table count; 4096 is the highest accepted.
         Setze16(d, 12, 4097);
         return d;
       },
       "WOFF2: ungueltige Tabellenzahl 4097."},
      {"Verzeichnis abgeschnitten",
       [] {
         auto d = Woff2Datei(1, Tabellen());
         // The header and head's two-byte entry remain, so reading the next entry runs past the
         // end.
         d.resize(50);
         return d;
       },
       "WOFF2: fehlerhafter Aufbau."},
      {"Strom ueber das Ende",
       [] {
         auto d = Woff2Datei(1, Tabellen());
         Setze32(d, 20, 100000);
         return d;
       },
       "WOFF2: fehlerhafter Aufbau."},
      {"kein Brotli",
       [] {
         Bytes kaputt(20, 0xFF);
         return Woff2Datei(1, Tabellen(), &kaputt);
       },
       "WOFF2: fehlerhafter Aufbau."},
      {"Brotli abgeschnitten",
       [] {
         auto t = Tabellen();
         Bytes strom;
         for (auto& x : t) Anhaengen(strom, x.daten);
         auto b = BrotliRoh(strom);
         // Cut after compression, so the decoder itself finds the stream incomplete.
         b.pop_back();
         return Woff2Datei(1, t, &b);
       },
       "WOFF2: fehlerhafter Aufbau."},
      {"Tabellendaten abgeschnitten",
       [] {
         auto t = Tabellen();
         Bytes strom;
         for (auto& x : t) Anhaengen(strom, x.daten);
         // Shortened before compression: the stream decodes without error, but glyf, the last
         // table with any bytes, lacks one.
         strom.pop_back();
         auto b = BrotliRoh(strom);
         return Woff2Datei(1, t, &b);
       },
       "WOFF2: Tabellendaten abgeschnitten."},
      {"ttcf",
       [] {
         auto d = Woff2Datei(0x74746366, Tabellen());
         Setze32(d, 20, static_cast<std::uint32_t>(d.size()));
         return d;
       },
       "WOFF2: fehlerhafter Aufbau."},
      {"glyf-Teilstrom",
       [] {
         auto s = Beispiel();
         // This DatenFehler passes through Unpack with its own text, unlike the next case.
         s.anweisungen.pop_back();
         auto t = Tabellen();
         t[3].daten = s.Tabelle();
         return Woff2Datei(1, t);
       },
       "WOFF2: Teilstrom zu kurz."},
      {"glyf zu kurz",
       [] {
         auto t = Tabellen();
         // 20 bytes do not even hold the 36-byte glyf header.
         t[3].daten.resize(20);
         return Woff2Datei(1, t);
       },
       "WOFF2: fehlerhafter Aufbau."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto d = f.datei();
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Woff2Font::Unpack(d); }), f.meldung);
  }
  Bytes laenger = {0};  // a stream longer than the tables: the rest is ignored
  auto t = Tabellen();
  Bytes strom;
  for (auto& x : t) Anhaengen(strom, x.daten);
  strom.push_back(0x55);
  auto b = BrotliRoh(strom);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Woff2Font::Unpack(Woff2Datei(1, t, &b)); }), "kein Fehler");
}

TEST(Woff2Font, TransformedHmtx) {
  // hmtx of three glyphs, two long metrics: flags, advances, then the side bearings left in.
  struct Fall {
    const char* name;
    Bytes daten;
    std::string ergebnis;  // advance/lsb pairs, then the lsb of the last glyph, or the error
  };
  // Left-out bearings come from the xMin values 0, 0 and -1. With flags 1 only the last is stored,
  // 0xFFF0 = -16. Flags 0 leave nothing out and are refused, and the short case has 5 of the 7
  // bytes it needs.
  const std::vector<Fall> faelle = {
      {"alle weggelassen", {3, 0, 100, 0, 200}, "100/0 200/0 -1"},
      {"nur die ersten", {1, 0, 100, 0, 200, 0xFF, 0xF0}, "100/0 200/0 -16"},
      {"nur die uebrigen", {2, 0, 100, 0, 200, 0, 7, 0, 8}, "100/7 200/8 -1"},
      {"keines", {0, 0, 100, 0, 200, 0, 7, 0, 8, 0, 9}, "WOFF2: ungueltige hmtx-Transformation."},
      {"reservierte Bits", {7, 0, 100, 0, 200}, "WOFF2: ungueltige hmtx-Transformation."},
      {"zu kurz", {1, 0, 100, 0, 200}, "WOFF2: ungueltige hmtx-Transformation."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto t = Tabellen();
    // 0x43 is the known tag hmtx with transform version 1.
    t.push_back({0x40 | 3, "", 10, f.daten, true});
    std::string ist;
    try {
      auto font = TrueTypeFont::ParseEigene(Woff2Font::Unpack(Woff2Datei(0x00010000, t)));
      std::int32_t o, l;
      font->TryGetTable("hmtx", o, l);
      auto d = font->FontData();
      ist = std::to_string(lesen::U16(d, o)) + "/" + std::to_string(lesen::S16(d, o + 2)) + " " +
            std::to_string(lesen::U16(d, o + 4)) + "/" + std::to_string(lesen::S16(d, o + 6)) + " " +
            std::to_string(lesen::S16(d, o + 8));
      EXPECT_EQ(l, 10);
      // Glyph 2 lies beyond the two long metrics and takes the last advance.
      EXPECT_EQ(font->AdvanceWidth(2), 200);
    } catch (const basis::DatenFehler& e) {
      ist = e.what();
    }
    EXPECT_EQ(ist, f.ergebnis);
  }
  auto ohneGlyf = Tabellen();
  // Keeps head, hhea and maxp. Without glyf there are no xMin values for the bearings.
  ohneGlyf.resize(3);
  ohneGlyf.push_back({0x40 | 3, "", 10, {3, 0, 100, 0, 200}, true});
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Woff2Font::Unpack(Woff2Datei(1, ohneGlyf)); }),
            "WOFF2: ungueltige hmtx-Transformation.");
}

void GleicheSchrift(const TrueTypeFont& a, const TrueTypeFont& b) {
  ASSERT_EQ(a.NumGlyphs(), b.NumGlyphs());
  // The empty deleter makes these pointers non-owning, so the readers must not outlive a and b.
  auto la = GlyphBoundsReader(std::shared_ptr<const TrueTypeFont>(&a, [](auto*) {}));
  auto lb = GlyphBoundsReader(std::shared_ptr<const TrueTypeFont>(&b, [](auto*) {}));
  for (int g = 0; g < a.NumGlyphs(); ++g) {
    SCOPED_TRACE(g);
    Mitschrift ma, mb;
    // The return values are compared too, so a glyph without an outline must lack it in both
    // fonts.
    EXPECT_EQ(la.TryGetOutline(g, ma), lb.TryGetOutline(g, mb));
    EXPECT_EQ(ma.zeilen, mb.zeilen);
    GlyphBox ba, bb;
    EXPECT_EQ(la.TryGetBounds(g, ba), lb.TryGetBounds(g, bb));
    EXPECT_EQ(ba, bb);
    EXPECT_EQ(a.AdvanceWidth(g), b.AdvanceWidth(g));
  }
  for (const auto& [tag, ort] : a.Tables()) {
    // These three may differ in their bytes though the font is the same, since glyf is encoded
    // anew and loca and head depend on that. The loop above compares the glyphs instead.
    if (tag == "glyf" || tag == "loca" || tag == "head") continue;
    SCOPED_TRACE(tag);
    std::int32_t o, l;
    ASSERT_TRUE(b.TryGetTable(tag, o, l));
    auto x = a.FontData().subspan(static_cast<std::size_t>(ort.offset), static_cast<std::size_t>(ort.length));
    auto y = b.FontData().subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(l));
    EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end()));
  }
  EXPECT_EQ(a.Cmap(), b.Cmap());
}

TEST(Woff2Font, FontToolsFilesUnpackToTheFont) {
  auto ttf = TrueTypeFont::Parse(ByteSpan(kUmrisse, sizeof kUmrisse));
  {
    SCOPED_TRACE("glyf transformiert");
    GleicheSchrift(*ttf, *TrueTypeFont::Parse(ByteSpan(kUmrisseWoff2, sizeof kUmrisseWoff2)));
  }
  {
    SCOPED_TRACE("auch hmtx transformiert");
    // hmtx is not among the skipped tables, so the rebuilt one must equal the plain font's byte
    // for byte.
    GleicheSchrift(*ttf, *TrueTypeFont::Parse(ByteSpan(kUmrisseWoff2Hmtx, sizeof kUmrisseWoff2Hmtx)));
  }
}

}  // namespace
}  // namespace varnek::fonts
