/*
 * Pins down how headers, directories and tag values are decoded, including the exact error
 * messages, on small blocks of bytes. The header cases spell out their bytes; most other data
 * comes from a TiffBauer set to a byte order and a layout, whose Ifd result is passed to Erstes
 * before Daten is taken. The directory is then read back and its entries are handed to the value
 * readers. Damage is made by cutting or overwriting such bytes, or by building entries by hand.
 */
#include "imaging/other/TiffDirectory.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/other/testhilfe/TiffBauer.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;
using test::TiffBauer;
namespace td = TiffDirectory;

TEST(TiffDirectory, Headers) {
  struct Fall {
    const char* name;
    Bytes b;
    bool ok, big;
    std::int64_t offset;
    bool bigTiff;
  };
  // Several refused cases are small changes to a valid header: "BigTIFF Offsetgroesse 4" differs
  // from the case before it in one byte. The negative offset has 0x80 in its last byte, the
  // highest one in little-endian order. "Exif-Vorsatz" shows that nothing is skipped to find a
  // header.
  const Fall faelle[] = {
      {"klassisch II", {0x49, 0x49, 0x2A, 0, 8, 0, 0, 0}, true, false, 8, false},
      {"klassisch MM, Offset unsigniert", {0x4D, 0x4D, 0, 0x2A, 0xFF, 0xFF, 0xFF, 0xF0}, true, true, 0xFFFFFFF0, false},
      {"BigTIFF MM", {0x4D, 0x4D, 0, 0x2B, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16}, true, true, 16, true},
      {"BigTIFF Offsetgroesse 4", {0x4D, 0x4D, 0, 0x2B, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16}, false, false, 0, false},
      {"BigTIFF Wort 6 nicht 0", {0x49, 0x49, 0x2B, 0, 8, 0, 1, 0, 16, 0, 0, 0, 0, 0, 0, 0}, false, false, 0, false},
      {"BigTIFF zu kurz", {0x49, 0x49, 0x2B, 0, 8, 0, 0, 0, 16, 0, 0, 0}, false, false, 0, false},
      {"BigTIFF negativer Offset",
       {0x49, 0x49, 0x2B, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80},
       false,
       false,
       0,
       false},
      {"falsche Version", {0x49, 0x49, 0x2C, 0, 8, 0, 0, 0}, false, false, 0, false},
      {"gemischte Kennung", {0x49, 0x4D, 0x2A, 0, 8, 0, 0, 0}, false, false, 0, false},
      {"Exif-Vorsatz", {'E', 'x', 'i', 'f', 0, 0, 0x49, 0x49, 0x2A, 0}, false, false, 0, false},
      {"7 Bytes", {0x49, 0x49, 0x2A, 0, 8, 0, 0}, false, false, 0, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Starts from values other than the defaults, so the refused cases pass only if TryReadHeader
    // resets all three fields.
    td::Header k{true, 99, true};
    EXPECT_EQ(td::TryReadHeader(f.b, k), f.ok);
    EXPECT_EQ(k.BigEndian, f.big);
    EXPECT_EQ(k.FirstIfdOffset, f.offset);
    EXPECT_EQ(k.BigTiff, f.bigTiff);
  }
}

TEST(TiffDirectory, EntriesInlineOrOffsetInBothLayoutsAndOrders) {
  for (const bool big : {false, true})
    for (const bool bigTiff : {false, true}) {
      SCOPED_TRACE(std::string(big ? "MM" : "II") + (bigTiff ? " BigTIFF" : " klassisch"));
      TiffBauer b(big, bigTiff);
      // Five entries but four different tags, hence the map size of 4 below.
      const std::int64_t ifd = b.Ifd(
          {b.Kurz(256, {7, 9}), b.Kurz(257, {1, 2, 3}), b.Lang(258, {5, 6}), b.Kurz(256, {1}), b.Text(270, "Hallo")});
      b.Erstes(ifd);
      const Bytes& d = b.Daten();
      td::Header k;
      ASSERT_TRUE(td::TryReadHeader(d, k));
      const td::Directory v = td::Read(d, k.FirstIfdOffset, k.BigEndian, k.BigTiff);
      ASSERT_EQ(v.size(), 4u);
      // Entry i starts at ifd + zaehl + i * gross, and its value field lies feld bytes further on.
      // For the first entry that is ifd + 10 in the classic layout and ifd + 20 in BigTIFF.
      const std::int64_t zaehl = bigTiff ? 8 : 2, gross = bigTiff ? 20 : 12, feld = bigTiff ? 12 : 8;
      // The first of the repeated tag 256 stays.
      EXPECT_EQ(v.at(256), (TiffTagEntry{3, 2, ifd + zaehl + feld, true}));
      EXPECT_EQ(td::ReadValues(d, v.at(256), big), (std::vector<std::int64_t>{7, 9}));
      // Three values of 2 bytes take 6: too many for the classic 4-byte field, but within
      // BigTIFF's 8.
      EXPECT_EQ(v.at(257).Inline, bigTiff);
      EXPECT_EQ(td::ReadValues(d, v.at(257), big), (std::vector<std::int64_t>{1, 2, 3}));
      // Two LONGs fit BigTIFF's 8-byte field only.
      EXPECT_EQ(v.at(258).Inline, bigTiff);
      EXPECT_EQ(td::ReadValues(d, v.at(258), big), (std::vector<std::int64_t>{5, 6}));
      // The text is stored as 5 bytes without a terminator, so it too fits only the 8-byte field.
      EXPECT_EQ(v.at(270).Inline, bigTiff);
      EXPECT_EQ(td::ReadBytes(d, v, 270), Bytes({'H', 'a', 'l', 'l', 'o'}));
      if (!bigTiff) {
        // Tag 257 is the second entry, so its field lies one entry size further, at ifd + 2 + 12 +
        // 8 = ifd + 22, and holds the offset of the values.
        EXPECT_EQ(v.at(257).ValueOffset, td::ReadUInt32(d, ifd + zaehl + gross + feld, big));
      }
    }
}

TEST(TiffDirectory, ValueReads) {
  TiffBauer b(true, false);
  const auto z = [&](std::vector<std::uint64_t> v, int n) { return b.Zahlen(v, n); };
  // The tags 1 to 9 merely number the cases; what matters is the type of each entry.
  const std::int64_t ifd = b.Ifd({
      b.Roh(1, 8, 1, z({0xFFFF}, 2)),               // SSHORT -1
      b.Bruch(2, {1, 0}),                           // RATIONAL 1/0
      b.Bruch(3, {std::uint32_t(-3), 2}, 10),       // SRATIONAL -3/2
      b.Roh(4, 11, 1, z({0x3FC00000}, 4)),          // FLOAT 1.5
      b.Roh(5, 12, 1, z({0x3FF8000000000000}, 8)),  // DOUBLE
      b.Lang(6, {1, 2, 3, 4}),                      // LONG x 4
      b.Roh(7, 16, 1, z({0xFFFFFFFFFFFFFFFE}, 8)),  // LONG8
      b.Roh(8, 9, 1, z({0xFFFFFFFF}, 4)),           // SLONG -1
      b.Roh(9, 99, 3, Bytes{1, 2, 3}),              // unknown: one byte each, yet unreadable
  });
  b.Erstes(ifd);
  const Bytes& d = b.Daten();
  const td::Directory v = td::Read(d, ifd, true, false);
  EXPECT_EQ(td::ReadValues(d, v.at(1), true), std::vector<std::int64_t>{65535});
  // The fraction 1/0 comes back as 0.0 through Ratio.
  EXPECT_EQ(td::ReadRationals(d, v.at(2), true), std::vector<double>{0.0});
  EXPECT_EQ(td::ReadRationals(d, v.at(3), true), std::vector<double>{-1.5});
  EXPECT_EQ(td::ReadRationals(d, v.at(4), true), std::vector<double>{1.5});
  // Integer types are accepted as well and pass through ReadValues.
  EXPECT_EQ(td::ReadRationals(d, v.at(6), true), (std::vector<double>{1, 2, 3, 4}));
  // Eight bytes fill the whole result, so the sign shows; the 4-byte -1 in the next check is
  // zero-extended to 4294967295.
  EXPECT_EQ(td::ReadValues(d, v.at(7), true), std::vector<std::int64_t>{-2});
  EXPECT_EQ(td::ReadValues(d, v.at(8), true), std::vector<std::int64_t>{0xFFFFFFFF});
  // The count of 4 is taken as bytes, although the four values occupy 16.
  EXPECT_EQ(td::ReadBytes(d, v, 6).size(), 4u);
  EXPECT_TRUE(td::ReadBytes(d, v, 1234).empty());
  EXPECT_EQ(v.at(9).Count, 3);
  EXPECT_TRUE(v.at(9).Inline);
  const std::string typ = "TIFF-Tag hat einen fuer diesen Zweck ungeeigneten Typ.";
  // Type 12 has a TypeSize of 8 but no integer width, so it passes the range check and fails on
  // its type.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::ReadRationals(d, v.at(5), true); }), typ);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::ReadValues(d, v.at(2), true); }), typ);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::ReadValues(d, v.at(9), true); }), typ);
  EXPECT_EQ(td::Ratio(3, 0), 0.0);
  EXPECT_EQ(td::Ratio(1, 4), 0.25);
  EXPECT_EQ(td::TypeSize(13), 1);
  EXPECT_EQ(td::TypeSize(18), 8);
  EXPECT_EQ(td::TypeSize(11), 4);
  EXPECT_EQ(td::TypeSize(8), 2);
}

TEST(TiffDirectory, DamageWithItsMessages) {
  TiffBauer b(false, false);
  const std::int64_t ifd = b.Ifd({b.Kurz(256, {1})});
  b.Erstes(ifd);
  const Bytes d = b.Daten();
  const std::string aussen = "TIFF-IFD liegt ausserhalb der Datei.", leer = "TIFF-IFD ist abgeschnitten oder leer.",
                    tag = "TIFF-Tag verweist ausserhalb der Datei.", ende = "TIFF: Lesen ueber das Dateiende hinaus.";
  const auto n = static_cast<std::int64_t>(d.size());
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::Read(d, 7, false, false); }), aussen);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::Read(d, -1, false, false); }), aussen);
  // One byte is left at n - 1, too few for the 2-byte entry count.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::Read(d, n - 1, false, false); }), aussen);
  // Adding the 8-byte count field to this offset would overflow; the bounds check subtracts
  // instead.
  EXPECT_EQ(
      ErwarteFehler<basis::DatenFehler>([&] { td::Read(d, std::numeric_limits<std::int64_t>::max(), false, true); }),
      aussen);
  Bytes kurz(d.begin(), d.end() - 5);
  // The count is still readable, but fewer than 12 bytes remain for the single entry, so this is
  // the second message and not the first.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::Read(kurz, ifd, false, false); }), leer);
  Bytes null = d;
  // The little-endian count 1 is stored as 01 00, so clearing its low byte makes the directory
  // empty.
  null[static_cast<std::size_t>(ifd)] = 0;
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::Read(null, ifd, false, false); }), leer);
  // A BigTIFF entry count near 2^64 must not wrap the bound.
  Bytes gross(32, 0xFF);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::Read(gross, 8, false, true); }), leer);
  // Entries that Read does not vet. In the overflow case the count is 2^61 - 1; times 8 bytes plus
  // the offset 8 that is exactly 2^64, which would wrap to 0 and look like a fit. "Offset am Ende"
  // passes the offset test but leaves no byte for its one value.
  const struct {
    TiffTagEntry e;
    const char* text;
  } eintraege[] = {
      {{4, 2, n - 1, false}, "zwei LONG ueber das Ende"},
      {{4, -1, 8, false}, "negative Anzahl"},
      {{3, 1, -2, false}, "negativer Offset"},
      {{16, std::numeric_limits<std::int64_t>::max() / 4, 8, false}, "Anzahl mal Groesse laeuft ueber"},
      {{1, 1, n, false}, "Offset am Ende"},
  };
  for (const auto& f : eintraege) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::ReadValues(d, f.e, false); }), tag);
    // None of these types is 5, 10 or 11, so ReadRationals gets to the same check by way of
    // ReadValues.
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::ReadRationals(d, f.e, false); }), tag);
    const td::Directory v{{300, f.e}};
    // ReadBytes answers a negative count with an empty result instead of an error, so that case is
    // left out here.
    if (f.e.Count > 0) {
      EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::ReadBytes(d, v, 300); }),
                "Tag 300 liegt ausserhalb der Datei.");
    }
  }
  // The count is tested before the position, so the negative offset is not looked at.
  EXPECT_TRUE(td::ReadBytes(d, {{300, TiffTagEntry{4, -1, -5, false}}}, 300).empty());
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::ReadUInt16(d, n - 1, false); }), ende);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { td::ReadUInt32(d, -1, false); }), ende);
  // Both bytes are 0x49, so reading a little-endian file in big-endian order gives the same
  // number.
  EXPECT_EQ(td::ReadUInt16(d, 0, true), 0x4949u);
  EXPECT_EQ(td::ReadUInt32(d, 4, false), static_cast<std::uint32_t>(ifd));
  // Only 7 bytes are left from n - 7, so the result is 0 and not a partial number.
  EXPECT_EQ(td::ReadUInt64(d, n - 7, false), 0u);
  EXPECT_EQ(td::ReadUInt64(d, -8, false), 0u);
  EXPECT_EQ(td::ReadUInt64(Bytes{1, 2, 3, 4, 5, 6, 7, 8}, 0, true), 0x0102030405060708u);
}

TEST(TiffDirectory, EntryText) {
  // The literal fixes field names, order and spacing, so a change to Text or Textform that alters
  // them fails here.
  EXPECT_EQ((TiffTagEntry{3, 2, 18, true}).Text(),
            "TiffTagEntry { Type = 3, Count = 2, ValueOffset = 18, Inline = True }");
}

}  // namespace
}  // namespace varnek::imaging
