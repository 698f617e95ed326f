/*
 * Tests unpacking with WOFF files assembled in memory, plus one embedded font compared with its
 * WOFF version. WoffDatei lays out header, directory and data from a list of tables; the error
 * cases take such a file and damage single fields, so that each reaches the check it is meant for.
 */
#include "fonts/WoffFont.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/Testschriften.inc"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using basis::test::ErwarteFehler;

using namespace test;

struct WoffTabelle {
  std::uint32_t tag;
  Bytes daten;  // stored bytes
  // Written to the directory as given, independent of daten, so a test can claim a wrong length.
  std::uint32_t origLength;
  std::uint32_t pruefsumme = 0x11223344;
};

// compressBound sizes the buffer for the worst case; compress2 then sets n to the real length.
Bytes Zlib(const Bytes& d) {
  uLongf n = compressBound(static_cast<uLong>(d.size()));
  Bytes aus(n);
  compress2(aus.data(), &n, d.data(), static_cast<uLong>(d.size()), 9);
  aus.resize(n);
  return aus;
}

// Fills in just the header fields that Unpack reads: signature, flavor and table count. The others
// stay zero.
Bytes WoffDatei(const std::vector<WoffTabelle>& tabellen, std::uint32_t flavor = 0x00010000) {
  Bytes d(44, 0);
  d[0] = 'w', d[1] = 'O', d[2] = 'F', d[3] = 'F';
  Setze32(d, 4, flavor);
  Setze16(d, 12, static_cast<std::uint32_t>(tabellen.size()));
  std::uint32_t pos = 44 + 20 * static_cast<std::uint32_t>(tabellen.size());
  Bytes verzeichnis, daten;
  for (const auto& t : tabellen) {
    U32(verzeichnis, t.tag);
    // Data begins behind the directory. The offset is taken before the table is appended, and the
    // padding of the previous one keeps it a multiple of four.
    U32(verzeichnis, pos + static_cast<std::uint32_t>(daten.size()));
    U32(verzeichnis, static_cast<std::uint32_t>(t.daten.size()));
    U32(verzeichnis, t.origLength);
    U32(verzeichnis, t.pruefsumme);
    Anhaengen(daten, t.daten);
    while (daten.size() % 4) daten.push_back(0);
  }
  Anhaengen(d, verzeichnis);
  Anhaengen(d, daten);
  return d;
}

TEST(WoffFont, UnpacksStoredAndCompressedTables) {
  Bytes text(300, 'x');
  Bytes roh = Zlib(Bytes{1, 2, 3});  // a valid zlib stream that is stored as it is
  // Three ways to hold a table: compressed, stored because both lengths agree, and a stream of 50
  // bytes of which the directory declares 40.
  auto d = WoffDatei({{0x61616161, Zlib(text), 300, 0xCAFEBABE},
                      {0x62626262, roh, static_cast<std::uint32_t>(roh.size())},
                      {0x63636363, Zlib(Bytes(50, 'y')), 40}});
  auto sfnt = WoffFont::Unpack(d);
  ASSERT_EQ(lesen::U16(sfnt, 4), 3);
  // For three tables the largest power of two is 2, and 2 * 16 = 32.
  EXPECT_EQ(lesen::U16(sfnt, 6), 32);
  EXPECT_EQ(lesen::U32(sfnt, 12 + 4), 0xCAFEBABEu) << "checksums are copied";
  // Directory records are 16 bytes long and start at 12; the offset is 8 bytes into each.
  std::uint32_t o0 = lesen::U32(sfnt, 12 + 8), o1 = lesen::U32(sfnt, 28 + 8), o2 = lesen::U32(sfnt, 44 + 8);
  // Header of 12 bytes plus three records of 16.
  EXPECT_EQ(o0, 12u + 48);
  EXPECT_TRUE(std::equal(text.begin(), text.end(), sfnt.begin() + o0));
  // 300 is already a multiple of four, so no padding lies between the first two tables.
  EXPECT_EQ(o1, o0 + 300);
  EXPECT_TRUE(std::equal(roh.begin(), roh.end(), sfnt.begin() + o1)) << "compLength = origLength: copied";
  EXPECT_EQ(lesen::U32(sfnt, 44 + 12), 40u) << "the extra output of a stream is dropped";
  EXPECT_EQ(sfnt.size(), o2 + 40);
  EXPECT_EQ(sfnt[o2 + 39], 'y');
}

TEST(WoffFont, Errors) {
  struct Fall {
    const char* name;
    std::function<Bytes()> daten;
    std::string meldung;
  };
  auto eine = [](std::uint32_t laenge, Bytes daten) { return WoffDatei({{0x61616161, std::move(daten), laenge}}); };
  const std::vector<Fall> faelle = {
      {"zu kurz",
       [] {
         // The signature is right, but the 44-byte header is incomplete.
         return Bytes{'w', 'O', 'F', 'F'};
       },
       "Keine WOFF-1.0-Datei (Signatur fehlt)."},
      {"Signatur",
       [&] {
         auto d = eine(1, {1});
         d[3] = 'f';
         return d;
       },
       "Keine WOFF-1.0-Datei (Signatur fehlt)."},
      {"keine Tabelle", [] { return WoffDatei({}); }, "WOFF: ungueltige Tabellenzahl 0."},
      {"4097 Tabellen",
       [&] {
         auto d = eine(1, {1});
         // Just above the limit; the count is rejected before the directory size is looked at.
         Setze16(d, 12, 4097);
         return d;
       },
       "WOFF: ungueltige Tabellenzahl 4097."},
      {"4096 Tabellen, Verzeichnis fehlt",
       [&] {
         auto d = eine(1, {1});
         // The highest permitted count passes the first check, but needs 44 + 20 * 4096 = 81964
         // bytes of header and directory.
         Setze16(d, 12, 4096);
         return d;
       },
       "WOFF: Tabellenverzeichnis abgeschnitten."},
      {"compLength > origLength",
       [&] {
         return eine(1, {1, 2});
       },
       "WOFF: ungueltiger Tabelleneintrag."},
      {"Daten hinter dem Ende",
       [&] {
         auto d = eine(8, {1, 2, 3, 4});
         Setze32(d, 44 + 8, 400);
         return d;
       },
       "WOFF: ungueltiger Tabelleneintrag."},
      {"Offset mit Bit 31",
       [&] {
         auto d = eine(4, {1, 2, 3, 4});
         // The offset field is the second of the record, 4 bytes behind the tag.
         Setze32(d, 44 + 4, 0x80000000u);
         return d;
       },
       "WOFF: ungueltiger Tabelleneintrag."},
      {"ueber 128 MiB",
       [] {
         // two tables of 64 MiB - 1 byte each: with padding and the directory just over the limit
         std::vector<WoffTabelle> t = {{0x61616161, {1}, (1u << 26) - 1}, {0x62626262, {1}, (1u << 26) - 1}};
         // Each table pads to 67108864 bytes; together with 44 bytes of header and directory that
         // makes 134217772, 44 above the limit. The data is never inflated, so one byte per table
         // is enough.
         return WoffDatei(t);
       },
       "WOFF: entpackte sfnt-Datei zu gross."},
      {"kein zlib",
       [&] {
         // The bytes 1, 2 fail zlib's header check, so inflate stops with an error at once.
         return eine(10, {1, 2, 3});
       },
       "WOFF: Tabelle liess sich nicht dekomprimieren."},
      {"zu wenig Ausgabe", [&] { return eine(400, Zlib(Bytes(300, 'x'))); },
       "WOFF: Tabelle liess sich nicht dekomprimieren."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto d = f.daten();
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { WoffFont::Unpack(d); }), f.meldung);
  }
  // 4096 * 16 = 65536 no longer fits 16 bits and wraps to 0; the selector is 12 because 2^12 =
  // 4096, and no tables remain for the range shift.
  EXPECT_EQ(WoffFont::SearchParams(4096), (Suchfelder{65536 & 0xFFFF, 12, 0}));
}

TEST(WoffFont, FontToolsWoffParsesLikeTheFont) {
  auto ttf = TrueTypeFont::Parse(ByteSpan(kUmrisse, sizeof kUmrisse));
  auto woff = TrueTypeFont::Parse(ByteSpan(kUmrisseWoff, sizeof kUmrisseWoff));
  // Compared first because the loop walks the tags of ttf and would not notice an additional table
  // in woff.
  ASSERT_EQ(woff->Tables().size(), ttf->Tables().size());
  for (const auto& [tag, ort] : ttf->Tables()) {
    SCOPED_TRACE(tag);
    std::int32_t o, l;
    ASSERT_TRUE(woff->TryGetTable(tag, o, l));
    // Offsets may differ between the two fonts, so contents are compared through each font's own
    // directory.
    auto a = ttf->FontData().subspan(static_cast<std::size_t>(ort.offset), static_cast<std::size_t>(ort.length));
    auto b = woff->FontData().subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(l));
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  }
  EXPECT_EQ(woff->Cmap(), ttf->Cmap());
}

}  // namespace
}  // namespace varnek::fonts
