/*
 * Drives HeifDecoder::Parse and ReadBoxes with two kinds of input: containers assembled byte by
 * byte in memory, and encoded pictures read from a fixture directory. The assembled ones cover box
 * limits, property lookup, item location, Exif and orientation; the fixtures cover decoded pixels,
 * grids, colour and auxiliary pictures. Several tests patch single fields of a fixture, found by
 * searching for its bytes, and so reach states that an encoder would not write. Container damage
 * is expected as a thrown basis::DatenFehler, whereas a picture that cannot be decoded is expected
 * as a status text with PixelsDecoded false.
 */
#include "imaging/av1/HeifDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/Rasterbild.h"
#include "imaging/av1/Bildausrichtung.h"
#include "imaging/av1/testhilfe/HeifBoxen.h"

namespace varnek::imaging {
namespace {

using namespace test;

// Reads the file from the heif folder under VARNEK_TESTDATEN, or under the working directory when
// the variable is unset. A file that cannot be opened yields an empty buffer without any error
// here, so a wrong directory shows up as a failure in the calling test.
Bytefolge Fixture(const std::string& name) {
  const char* ordner = std::getenv("VARNEK_TESTDATEN");
  std::ifstream f(std::string(ordner ? ordner : ".") + "/heif/" + name, std::ios::binary);
  return Bytefolge(std::istreambuf_iterator<char>(f), {});
}

// Turns the outcome of a parse into text, so that the tables can compare messages exactly. Success
// becomes "kein Fehler", which matches no expected message; an exception of another type is not
// caught and fails the test by itself.
std::string Fehlertext(const Bytefolge& d) {
  try {
    HeifDecoder::Parse(d);
  } catch (const basis::DatenFehler& e) {
    return e.what();
  }
  return "kein Fehler";
}

// A TIFF block holding one Orientation entry.
Bytefolge Tiff(int ausrichtung) {
  // Big-endian TIFF of 26 bytes: an 8-byte header pointing at offset 8, then a directory with one
  // entry of type SHORT. The value sits in the first two bytes of its 4-byte field, which is why
  // two zero bytes follow it; the last four zeros say that no further directory comes.
  return Folge({Text("MM"), Zahl(42, 2), Zahl(8, 4), Zahl(1, 2), Zahl(0x112, 2), Zahl(3, 2), Zahl(1, 4),
                Zahl(static_cast<std::uint64_t>(ausrichtung), 2), Zahl(0, 2), Zahl(0, 4)});
}

// A 'jpeg' primary item 1 (never decoded) with the given properties, and item 2 of type Exif
// whose data follows the meta box; the iloc is built by `iloc` from the data's offset and size.
struct Aufbau {
  // The position in this list is the position in ipco, and the properties are numbered from 1.
  std::vector<Bytefolge> Eigenschaften = {Ispe(40, 30)};
  // The property numbers associated with item 1, in order. A test that appends a property must
  // append its number here too, or the property stays unassociated.
  std::vector<std::uint32_t> Indexe = {1};
  Bytefolge Daten;
  // The arguments after the version are the byte widths of the offset, length and base fields;
  // each item then gives its ID, construction method, base and extents. The qualified name is
  // needed because the member of the same name hides the function.
  std::function<Bytefolge(std::uint64_t, std::uint64_t)> Iloc = [](std::uint64_t o, std::uint64_t n) {
    return test::Iloc(0, 4, 4, 0, {{2, 0, 0, {{o, n}}}});
  };
  // An optional iref box; left empty it adds no bytes to meta.
  Bytefolge Verweise;

  // Lays the file out as ftyp, meta, mdat. The iloc must contain the offset of data that lies
  // behind it, so meta is built twice: once with offset 0 to measure it, then with the real
  // offset. This holds as long as Iloc returns the same number of bytes for every offset, which
  // fixed field widths ensure.
  Bytefolge Datei() const {
    Bytefolge ipco;
    for (const auto& e : Eigenschaften) ipco.insert(ipco.end(), e.begin(), e.end());
    // In the measuring pass o is 0, so an expression such as o - 5 in a test's iloc wraps around.
    // That does no harm, since just the size of the result is used.
    const auto meta = [&](std::uint64_t o) {
      return Meta({Pitm(1), Iinf({Infe(2, 1, "jpeg"), Infe(2, 2, "Exif")}),
                   Box("iprp", Folge({Box("ipco", ipco), Ipma({{1, Indexe}})})), Verweise, Iloc(o, Daten.size())});
    };
    // The 8 is the header of mdat; the sum is therefore the file offset of the first byte of
    // Daten.
    const std::uint64_t laenge = Ftyp().size() + meta(0).size() + 8;
    return Folge({Ftyp(), meta(laenge), Box("mdat", Daten)});
  }
};

// An Exif item starts with a 4-byte offset to the TIFF header, counted from behind that field. It
// stays 0 even when the "Exif\0\0" prefix is present, so the parser has to recognise the prefix
// itself: the TIFF block then starts at byte 10 of the item instead of byte 4.
Bytefolge Exifdaten(int ausrichtung, bool kopf) {
  return Folge({Zahl(0, 4), kopf ? Folge({Text("Exif"), Zahl(0, 2)}) : Bytefolge{}, Tiff(ausrichtung)});
}

TEST(HeifDecoder, BoxListsAndTheirLimits) {
  const auto kurz = Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "jpeg")}), Iprp({Ispe(7, 5)}, Ipma({}))})});
  // meta before ftyp, a foreign box between them and stray bytes at the end.
  const auto umgestellt = Folge({Meta({Pitm(1), Iinf({Infe(2, 1, "jpeg")}), Iprp({Ispe(7, 5)}, Ipma({}))}),
                                 Box("free", Zahl(0, 3)), Ftyp(), Zahl(0, 7)});
  // The seven stray bytes are one short of a box header, so they end the list without an error.
  const auto info = HeifDecoder::Parse(umgestellt);
  EXPECT_EQ(info.ItemType, "jpeg");
  EXPECT_EQ(info.Width, 7);
  EXPECT_EQ(info.Height, 5);
  EXPECT_EQ(info.Status, "Item-Typ 'jpeg' nicht dekodiert (v1-Grenze; Container geparst).");
  EXPECT_FALSE(info.PixelsDecoded);
  EXPECT_EQ(info.Orientation, 1);
  // A size-0 box reaches to the end; the 64-bit size of a box is read.
  auto null = Folge({kurz, Zahl(0, 4), Text("mdat"), Zahl(0, 20)});
  EXPECT_EQ(
      HeifDecoder::ReadBoxes(null, 0, static_cast<std::int64_t>(null.size())).back(),
      (HeifDecoder::Box{"mdat", static_cast<std::int64_t>(kurz.size() + 8), static_cast<std::int64_t>(null.size())}));
  // A size field of 1 announces a 64-bit size after the type. The header is then 16 bytes long, so
  // a box of 20 bytes has its payload from 16 to 20.
  const auto gross = Folge({Zahl(1, 4), Text("free"), Zahl(20, 8), Zahl(0, 4)});
  EXPECT_EQ(HeifDecoder::ReadBoxes(gross, 0, 20), (std::vector<HeifDecoder::Box>{{"free", 16, 20}}));
  EXPECT_EQ(HeifDecoder::ReadBoxes(Folge({Zahl(8, 4), Bytefolge{'a', 0xE4, 'b', 'c'}}), 0, 8)[0].Type, "a?bc");

  // 100,001 empty boxes are read, one more is refused.
  Bytefolge viele;
  for (int i = 0; i < 100'001; ++i) viele.insert(viele.end(), {0, 0, 0, 8, 'f', 'r', 'e', 'e'});
  EXPECT_EQ(HeifDecoder::ReadBoxes(viele, 0, static_cast<std::int64_t>(viele.size())).size(), 100'001u);
  viele.insert(viele.end(), {0, 0, 0, 8, 'f', 'r', 'e', 'e'});
  // The limit is reached through Parse here, so the refusal has to arrive as a data error and not
  // as a status.
  EXPECT_EQ(Fehlertext(Folge({Ftyp(), viele})), "HEIF: zu viele Boxen.");

  struct Fall {
    const char* Name;
    Bytefolge Daten;
    const char* Meldung;
  };
  // Each entry breaks one rule. A 64-bit size of 12 is smaller than its own 16-byte header, 7 is
  // smaller than the plain 8-byte one, and 9 reaches one byte past the end. In the pitm pair, 3
  // bytes do not even hold version and flags, while 5 leave one byte for a 2-byte ID, hence the
  // two messages. The short ipma announces two associations and ends there.
  const Fall faelle[] = {
      {"64-Bit-Groesse 12", Folge({Ftyp(), Zahl(1, 4), Text("mdat"), Zahl(12, 8)}),
       "HEIF-Box 'mdat' hat eine ungueltige Groesse."},
      {"64-Bit-Groesse ohne Platz", Folge({Ftyp(), Zahl(1, 4), Text("mdat"), Zahl(0, 4)}),
       "HEIF-Box (64-Bit-Groesse) abgeschnitten."},
      {"Groesse 7", Folge({Ftyp(), Zahl(7, 4), Text("free")}), "HEIF-Box 'free' hat eine ungueltige Groesse."},
      {"ueber das Ende", Folge({Ftyp(), Zahl(9, 4), Text("free")}), "HEIF-Box 'free' hat eine ungueltige Groesse."},
      {"ohne ftyp", Meta({Pitm(1)}), "Kein HEIF (ftyp-Box fehlt)."},
      {"ohne meta", Ftyp(), "HEIF ohne meta-Box."},
      {"ohne pitm", Folge({Ftyp(), Meta({})}), "HEIF ohne pitm-Box (kein primaeres Item benannt)."},
      {"pitm kurz", Folge({Ftyp(), Meta({Box("pitm", Zahl(0, 3))})}), "HEIF pitm-Box abgeschnitten."},
      {"pitm ohne ID", Folge({Ftyp(), Meta({Box("pitm", Zahl(0, 5))})}), "HEIF-Box abgeschnitten."},
      {"infe nur Version 0 und 1",
       Folge({Ftyp(), Meta({Pitm(1), Iinf({VollBox("infe", 0, 0, Zahl(1, 8)), VollBox("infe", 1, 0, Zahl(1, 8))})})}),
       "HEIF: primaeres Item hat keinen Typ (iinf fehlt)."},
      {"infe kurz", Folge({Ftyp(), Meta({Pitm(1), Iinf({VollBox("infe", 2, 0, Zahl(1, 4))})})}),
       "HEIF-Box abgeschnitten."},
      {"ohne ispe", Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "hvc1")})})}),
       "HEIF: keine ispe-Eigenschaft fuer das primaere Item."},
      {"ispe kurz",
       Folge(
           {Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "hvc1")}), Iprp({VollBox("ispe", 0, 0, Zahl(1, 4))}, Ipma({}))})}),
       "HEIF-Box abgeschnitten."},
      {"ipma kurz",
       Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "jpeg")}),
                            Iprp({Ispe(1, 1)}, VollBox("ipma", 0, 0, Folge({Zahl(1, 4), Zahl(1, 2), Zahl(2, 1)})))})}),
       "HEIF-Box abgeschnitten."},
      // The AV1 path locates its data outside any guard.
      {"iloc kurz",
       Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "av01")}), Iprp({Ispe(1, 1)}, Ipma({})),
                            VollBox("iloc", 0, 0, Folge({Zahl(0x44, 1), Zahl(0, 1), Zahl(1, 2), Zahl(1, 2)}))})}),
       "HEIF-Box abgeschnitten."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    EXPECT_EQ(Fehlertext(f.Daten), f.Meldung);
  }
}

TEST(HeifDecoder, ItemTypesAndPropertyLookups) {
  // Later infe wins; version 3 with a 32-bit ID; indexes 0 and beyond ipco are skipped, and
  // without an associated ispe the first of ipco counts.
  const auto typen = Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "hvc1"), Infe(3, 1, "mime")}),
                                          Iprp({Ispe(9, 4), Ispe(3, 2)}, Ipma({{1, {0, 7}}}))})});
  // Index 0 means no property and 7 lies beyond the two present, so neither associates an ispe and
  // the first one, 9 x 4, is taken.
  auto info = HeifDecoder::Parse(typen);
  EXPECT_EQ(info.ItemType, "mime");
  EXPECT_EQ(info.Width, 9);
  EXPECT_EQ(info.Height, 4);
  // 16-bit indexes (flags bit 0) reach the second ispe.
  info = HeifDecoder::Parse(Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "jpeg")}),
                                                 Iprp({Ispe(9, 4), Ispe(3, 2)}, Ipma({{1, {0x8002}}}, true))})}));
  // In 0x8002 the top bit is the essential flag and the remaining 15 bits are the index 2. Were
  // the flag not masked off, the index would lie beyond ipco and the size would fall back to 9 x
  // 4.
  EXPECT_EQ(info.Width, 3);
  EXPECT_EQ(info.Height, 2);
  // ipma version 1: 32-bit item IDs.
  info = HeifDecoder::Parse(
      Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "jpeg")}),
                           Iprp({Ispe(9, 4), Ispe(3, 2)},
                                VollBox("ipma", 1, 0, Folge({Zahl(1, 4), Zahl(1, 4), Zahl(1, 1), Zahl(2, 1)})))})}));
  // Read as a 16-bit ID, the first half of the field would give item 0 with no associations, and
  // the width would be 9.
  EXPECT_EQ(info.Width, 3);
  // An HEVC item without hvcC, and an AV1 item without data or av1C.
  info = HeifDecoder::Parse(Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "hev1")}), Iprp({Ispe(2, 2)}, Ipma({}))})}));
  EXPECT_EQ(info.Status, "HEVC-Container geparst, SPS nicht lesbar; Pixel nicht dekodiert (v1-Grenze).");
  info = HeifDecoder::Parse(Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "av01")}), Iprp({Ispe(2, 2)}, Ipma({}))})}));
  EXPECT_EQ(info.Status, "AVIF-Container geparst, AV1-Sequenzkopf nicht lesbar; Pixel nicht dekodiert (v1-Grenze).");
  info = HeifDecoder::Parse(Folge({Ftyp(), Meta({Pitm(1), Iinf({Infe(2, 1, "grid")}), Iprp({Ispe(2, 2)}, Ipma({}))})}));
  // The grid has neither a descriptor nor tiles, which leaves a status and does not throw.
  EXPECT_EQ(info.Status, "Kachelgitter nicht zusammengesetzt: mindestens eine Kachel liess sich nicht dekodieren.");
}

TEST(HeifDecoder, ItemLocationsAndExif) {
  struct Fall {
    const char* Name;
    // Receives the true file offset and size of the Exif data and returns the iloc describing, or
    // misdescribing, them.
    std::function<Bytefolge(std::uint64_t, std::uint64_t)> Iloc;
    bool Gefunden;
  };
  // Offsets are base plus extent offset, for example (o - 5) + 5. In the case beyond 2^64 the base
  // is 2^64 - 6 and the extent offset o + 6, so a wrapping sum would land exactly on o and find
  // the data; the overflow has to be noticed. The three pieces split the 30-byte item into 3, 10
  // and 17 bytes, the first cut running through the 4-byte header offset. With o + 1 the item ends
  // one byte past the file, because mdat is its last box.
  const Fall faelle[] = {
      {"Version 1, 8-Byte-Felder, Basisversatz",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(1, 8, 8, 8, {{2, 0, o - 5, {{5, n}}}});
       },
       true},
      {"Version 2, 32-Bit-IDs",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(2, 4, 4, 4, {{1, 0, 0, {}}, {2, 0, o, {{0, n}}}});
       },
       true},
      {"Version 0, Versatz im Basisfeld, Felder 0 Byte",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(0, 0, 4, 4, {{2, 0, o, {{0, n}}}});
       },
       true},
      {"drei Stuecke",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(0, 4, 4, 0, {{2, 0, 0, {{o, 3}, {o + 3, 10}, {o + 13, n - 13}}}});
       },
       true},
      {"Konstruktion 1",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(1, 4, 4, 0, {{2, 1, 0, {{o, n}}}});
       },
       false},
      {"Versatz ab 2^31",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(1, 4, 4, 4, {{2, 0, 0x8000'0000u, {{o, n}}}});
       },
       false},
      {"Summe ueber 2^64",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(1, 8, 4, 8, {{2, 0, ~std::uint64_t{0} - 5, {{o + 6, n}}}});
       },
       false},
      {"Stueck ueber das Dateiende",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(0, 4, 4, 0, {{2, 0, 0, {{o + 1, n}}}});
       },
       false},
      {"fremdes Item",
       [](std::uint64_t o, std::uint64_t n) {
         return Iloc(0, 4, 4, 0, {{3, 0, 0, {{o, n}}}});
       },
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Aufbau a;
    a.Daten = Exifdaten(6, false);
    a.Iloc = f.Iloc;
    const auto info = HeifDecoder::Parse(a.Datei());
    // An item that cannot be located costs just the Exif data: Parse must still return, with
    // orientation 1.
    ASSERT_EQ(info.Exif.has_value(), f.Gefunden);
    EXPECT_EQ(info.Orientation, f.Gefunden ? 6 : 1);
  }
  // With and without the "Exif\0\0" prefix; a cdsc to another item keeps it off the primary.
  for (const bool kopf : {false, true}) {
    Aufbau a;
    a.Daten = Exifdaten(3, kopf);
    // Without any iref the Exif item counts for the primary item.
    EXPECT_EQ(HeifDecoder::Parse(a.Datei()).Orientation, 3);
    a.Verweise = Iref({{"cdsc", 2, {1}}});
    EXPECT_EQ(HeifDecoder::Parse(a.Datei()).Orientation, 3);
    a.Verweise = Iref({{"cdsc", 2, {7}}});
    EXPECT_FALSE(HeifDecoder::Parse(a.Datei()).Exif.has_value());
  }
  // iref version 1 carries 32-bit item IDs.
  for (const std::uint32_t ziel : {1u, 7u}) {
    Aufbau a;
    a.Daten = Exifdaten(8, false);
    // Here the source ID and the target ID take 4 bytes each, while the count between them stays
    // at 2.
    a.Verweise = VollBox("iref", 1, 0, Box("cdsc", Folge({Zahl(2, 4), Zahl(1, 2), Zahl(ziel, 4)})));
    EXPECT_EQ(HeifDecoder::Parse(a.Datei()).Orientation, ziel == 1 ? 8 : 1);
  }
  // A header offset beyond the item skips it.
  Aufbau a;
  // The item is 30 bytes long, so an offset of 100 points outside it. The Exif data is dropped and
  // no error is raised.
  a.Daten = Folge({Zahl(100, 4), Tiff(6)});
  EXPECT_FALSE(HeifDecoder::Parse(a.Datei()).Exif.has_value());
}

TEST(HeifDecoder, OrientationFromTransformsBeforeExif) {
  // The arguments are a mirror flag and a number of quarter turns, which counts modulo 4 even when
  // negative. Turns 0 to 3 give 1, 8, 3, 6 unmirrored and 2, 5, 4, 7 mirrored; -3 is the same as
  // 1, hence 5.
  EXPECT_EQ(Bildausrichtung::Ausrichtung(false, 0), 1);
  EXPECT_EQ(Bildausrichtung::Ausrichtung(false, 1), 8);
  EXPECT_EQ(Bildausrichtung::Ausrichtung(false, -2), 3);
  EXPECT_EQ(Bildausrichtung::Ausrichtung(false, 7), 6);
  EXPECT_EQ(Bildausrichtung::Ausrichtung(true, 4), 2);
  EXPECT_EQ(Bildausrichtung::Ausrichtung(true, -3), 5);
  EXPECT_EQ(Bildausrichtung::Ausrichtung(true, 2), 4);
  EXPECT_EQ(Bildausrichtung::Ausrichtung(true, -1), 7);
  const auto irot = [](int w) { return Box("irot", Zahl(static_cast<std::uint64_t>(w), 1)); };
  const auto imir = [](int a) { return Box("imir", Zahl(static_cast<std::uint64_t>(a), 1)); };
  struct Fall {
    std::vector<Bytefolge> Eigenschaften;
    int Ausrichtung;
  };
  // The transforms apply in the order of their association. The expected values follow from
  // letting a turn add to the count and a mirror negate it and flip the flag, with axis 1 adding
  // two more turns. So irot 1 then imir 0 gives mirrored with -1, that is 3 turns, or 7, while
  // imir 0 then irot 1 gives mirrored with 1 turn, or 5. An irot of 0 still displaces the Exif
  // value.
  const Fall faelle[] = {
      {{}, 5},  // the Exif value
      {{irot(0)}, 1},
      {{irot(1)}, 8},
      {{irot(2)}, 3},
      {{irot(3)}, 6},
      {{irot(5)}, 8},  // only the low two bits
      {{imir(0)}, 2},
      {{imir(1)}, 4},
      {{irot(1), imir(0)}, 7},
      {{irot(1), imir(1)}, 5},
      {{irot(3), imir(0)}, 5},
      {{irot(2), imir(1)}, 2},
      {{imir(0), irot(1)}, 5},
      {{imir(0), imir(0)}, 1},
      {{Box("irot", {}), Box("imir", {})}, 5},  // empty ones are skipped
  };
  for (const Fall& f : faelle) {
    Aufbau a;
    a.Daten = Exifdaten(5, true);
    a.Eigenschaften.insert(a.Eigenschaften.end(), f.Eigenschaften.begin(), f.Eigenschaften.end());
    // Property 1 is the ispe, so the first transform has number 2.
    for (std::size_t i = 0; i < f.Eigenschaften.size(); ++i) a.Indexe.push_back(static_cast<std::uint32_t>(i + 2));
    EXPECT_EQ(HeifDecoder::Parse(a.Datei()).Orientation, f.Ausrichtung) << f.Eigenschaften.size();
  }
}

// Which byte offsets hold the given bytes.
std::size_t Stelle(const Bytefolge& d, const Bytefolge& muster) {
  // Finds the first occurrence, or returns d.size() when there is none. A caller that patches at
  // the result must choose a pattern that does not occur earlier in the file.
  const auto it = std::search(d.begin(), d.end(), muster.begin(), muster.end());
  return it == d.end() ? d.size() : static_cast<std::size_t>(it - d.begin());
}

TEST(HeifDecoder, DecodesTheEncodersFiles) {
  auto info = HeifDecoder::Parse(Fixture("alpha.heic"));
  EXPECT_EQ(info.Status, "HEVC-Intra-Bild dekodiert (64x64, Chroma 4:2:0, 8 bit).");
  ASSERT_TRUE(info.PixelsDecoded);
  EXPECT_EQ(info.ItemType, "hvc1");
  ASSERT_TRUE(info.HevcSps.has_value());
  EXPECT_GT(info.BitstreamLength, 0);
  EXPECT_EQ(info.Image64, nullptr);
  // The alpha ramp runs from left to right.
  EXPECT_LE(info.Image->Rgba()[3], 12);
  // Byte 255 is the alpha of pixel 63, the last of the first row; byte 3 above belongs to pixel 0.
  // The margin of 12 allows for lossy coding.
  EXPECT_GE(info.Image->Rgba()[63 * 4 + 3], 243);

  info = HeifDecoder::Parse(Fixture("alpha.avif"));
  EXPECT_EQ(info.Status, "AV1-Einzelbild dekodiert (64x64, Chroma 4:4:4, 8 bit).");
  ASSERT_TRUE(info.PixelsDecoded);
  ASSERT_TRUE(info.Av1Config.has_value());
  EXPECT_LE(info.Image->Rgba()[3], 12);
  EXPECT_GE(info.Image->Rgba()[63 * 4 + 3], 243);

  // avifenc turns the Exif orientation 6 into a 270-degree irot; both say 6.
  info = HeifDecoder::Parse(Fixture("exif.avif"));
  EXPECT_EQ(info.Status, "AV1-Einzelbild dekodiert (31x17, Chroma 4:4:4, 8 bit).");
  ASSERT_TRUE(info.Exif.has_value());
  EXPECT_EQ(info.Exif->Orientation, 6);
  // This value comes from the irot: three quarter turns unmirrored give 6.
  EXPECT_EQ(info.Orientation, 6);

  // heif-enc stores an odd size as a one-tile grid described in idat.
  info = HeifDecoder::Parse(Fixture("ungerade.heic"));
  EXPECT_EQ(info.ItemType, "grid");
  EXPECT_EQ(info.Status, "Kachelgitter nicht zusammengesetzt: mindestens eine Kachel liess sich nicht dekodieren.");
  EXPECT_FALSE(info.PixelsDecoded);
}

TEST(HeifDecoder, ExtentsAreJoinedAndMustLieInsideTheFile) {
  const auto ganz = HeifDecoder::Parse(Fixture("einteilig.avif"));
  const auto geteilt = HeifDecoder::Parse(Fixture("dreiteilig.avif"));
  ASSERT_TRUE(ganz.PixelsDecoded) << ganz.Status;
  ASSERT_TRUE(geteilt.PixelsDecoded) << geteilt.Status;
  EXPECT_EQ(geteilt.Status, ganz.Status);
  EXPECT_EQ(geteilt.BitstreamLength, ganz.BitstreamLength);
  EXPECT_TRUE(std::ranges::equal(geteilt.Image->Rgba(), ganz.Image->Rgba()));

  // mdat reaching to the end of a cut file: the item passes the end and is not located.
  for (const char* name : {"einteilig.avif", "dreiteilig.avif"}) {
    SCOPED_TRACE(name);
    auto d = Fixture(name);
    // The type follows the 4-byte size, so stepping back 4 reaches the size field.
    const std::size_t mdat = Stelle(d, Text("mdat")) - 4;
    // Size 0 lets mdat run to the end of the file. With its old size the box would overrun the cut
    // file and raise the container error before any item is located.
    std::fill_n(d.begin() + static_cast<std::ptrdiff_t>(mdat), 4, 0);
    d.resize(d.size() - 9);
    const auto info = HeifDecoder::Parse(d);
    EXPECT_FALSE(info.PixelsDecoded);
    EXPECT_EQ(info.Status, "AVIF-Container geparst, AV1-Sequenzkopf nicht lesbar; Pixel nicht dekodiert (v1-Grenze).");
  }
  // An item whose stored length is cut short inside its bitstream: the decoder's reason, no picture.
  for (const char* name : {"einteilig.avif", "ohne_farbe.heic"}) {
    SCOPED_TRACE(name);
    auto kurz = Fixture(name);
    // The first parse supplies the stored item length, which is then searched for as a 4-byte
    // number to find its field in iloc.
    const auto info = HeifDecoder::Parse(kurz);
    const auto laenge = Zahl(static_cast<std::uint64_t>(info.BitstreamLength), 4);
    const std::size_t feld = Stelle(kurz, laenge);
    // A match ahead of the iloc type would be some other number that happens to be equal, and
    // patching it would test something else.
    ASSERT_GT(feld, Stelle(kurz, Text("iloc")));
    const auto neu = Zahl(static_cast<std::uint64_t>(info.BitstreamLength - 7), 4);
    std::copy(neu.begin(), neu.end(), kurz.begin() + static_cast<std::ptrdiff_t>(feld));
    const auto r = HeifDecoder::Parse(kurz);
    EXPECT_FALSE(r.PixelsDecoded);
    // The container remains consistent, so the shortened length is reported as it stands and the
    // failure comes from the decoder.
    EXPECT_EQ(r.BitstreamLength, info.BitstreamLength - 7);
    EXPECT_NE(r.Status.find("Bytes). Pixel nicht dekodiert"), std::string::npos) << r.Status;
  }
  // Likewise for HEVC; and an ispe the coded size does not cover leaves the picture undecoded.
  auto d = Fixture("ohne_farbe.heic");
  const std::size_t mdat = Stelle(d, Text("mdat")) - 4;
  // Skips the type and the 4 bytes of version and flags, and so points at the width.
  const std::size_t ispe = Stelle(d, Text("ispe")) + 8;
  // Copied before d is cut below, so that this variant differs from the fixture in its width
  // alone.
  auto breit = d;
  std::copy_n(Zahl(65, 4).begin(), 4, breit.begin() + static_cast<std::ptrdiff_t>(ispe));
  std::fill_n(d.begin() + static_cast<std::ptrdiff_t>(mdat), 4, 0);
  d.resize(d.size() - 9);
  const std::string nicht = " Bytes). Pixel nicht dekodiert (nicht unterstuetzter Merkmalssatz; v1-Grenze).";
  for (const auto& datei : {d, breit}) {
    const auto info = HeifDecoder::Parse(datei);
    EXPECT_FALSE(info.PixelsDecoded);
    // The first 64 characters end just before the part with the byte count, which is left
    // unchecked; the end of the text is compared separately.
    EXPECT_EQ(info.Status.substr(0, 64), "HEVC-Container + SPS geparst (kodiert 64x64, Chroma 4:2:0, 8 bit");
    EXPECT_TRUE(info.Status.ends_with(nicht)) << info.Status;
  }
  EXPECT_EQ(HeifDecoder::Parse(breit).Width, 65);
}

TEST(HeifDecoder, GridsAreComposedOrRefusedBeforeDecoding) {
  const auto d = Fixture("gitter.heic");
  const auto info = HeifDecoder::Parse(d);
  ASSERT_EQ(info.Status, "Kachelgitter zusammengesetzt (100x80).");
  ASSERT_TRUE(info.PixelsDecoded);
  EXPECT_EQ(info.Width, 100);
  EXPECT_EQ(info.Height, 80);
  // Four copies of one 64 x 64 tile, cut at the right and bottom.
  const auto px = info.Image->Rgba();
  int abweichend = 0;
  // Each pixel is compared with the one at the same position modulo 64, which lies in the upper
  // left tile: (70, 70) against (6, 6).
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x)
      for (int c = 0; c < 4; ++c)
        abweichend += px[static_cast<std::size_t>((y * 100 + x) * 4 + c)] !=
                      px[static_cast<std::size_t>(((y % 64) * 100 + x % 64) * 4 + c)];
  EXPECT_EQ(abweichend, 0);

  // The descriptor holds version, flags, rows minus one, columns minus one, width and height, here
  // 2 x 2 tiles for 100 x 80.
  const std::size_t deskriptor = Stelle(d, Folge({Zahl(0, 2), Zahl(0x0101, 2), Zahl(100, 2), Zahl(80, 2)}));
  const std::size_t dimg = Stelle(d, Text("dimg"));
  ASSERT_LT(deskriptor, d.size());
  struct Fall {
    const char* Name;
    std::size_t Stelle;
    Bytefolge Neu;
  };
  // Flag bit 0 announces 32-bit sizes, which would need 12 bytes where 8 are present. Two 64-pixel
  // columns cover 128, so a width of 129 is too much, while 64 would leave the second column
  // unused. The count in dimg lies behind the type and a 2-byte source ID, hence + 6. The bytes
  // 255, 255 mean 256 x 256 tiles.
  const Fall faelle[] = {
      {"32-Bit-Felder in 8 Bytes", deskriptor + 1, {1}},
      {"Ausgabe breiter als die Kacheln", deskriptor + 4, Zahl(129, 2)},
      {"eine Kachelspalte zu viel", deskriptor + 4, Zahl(64, 2)},
      {"3 Kacheln fuer 2 x 2", dimg + 6, Zahl(3, 2)},
      {"65536 Kacheln", deskriptor + 2, {255, 255}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto kaputt = d;
    std::copy(f.Neu.begin(), f.Neu.end(), kaputt.begin() + static_cast<std::ptrdiff_t>(f.Stelle));
    const auto r = HeifDecoder::Parse(kaputt);
    EXPECT_EQ(r.Status, "Kachelgitter nicht zusammengesetzt: mindestens eine Kachel liess sich nicht dekodieren.");
    EXPECT_FALSE(r.PixelsDecoded);
  }
}

TEST(HeifDecoder, DispatchRowGivesThePictureOrTheStatus) {
  const auto bild = Rasterbild::Dekodiere(Rasterformat::Heif, Fixture("alpha.heic"));
  EXPECT_EQ(bild.Width(), 64);
  EXPECT_EQ(bild.Height(), 64);
  try {
    // An undecodable picture becomes an exception at this level, with the status of the parse
    // appended to a fixed prefix. Damage to the container keeps its own type, as the last line of
    // the test checks.
    Rasterbild::Dekodiere(Rasterformat::Heif, Fixture("ungerade.heic"));
    ADD_FAILURE();
  } catch (const basis::NichtUnterstuetztFehler& e) {
    EXPECT_STREQ(e.what(),
                 "HEIF/HEIC nicht einbettbar: Kachelgitter nicht zusammengesetzt: mindestens eine Kachel liess sich "
                 "nicht dekodieren.");
  }
  EXPECT_THROW(Rasterbild::Dekodiere(Rasterformat::Heif, Ftyp()), basis::DatenFehler);
}

TEST(HeifDecoder, AnNclxPropertyWinsOverTheStreamsColour) {
  const auto ohne = HeifDecoder::Parse(Fixture("ohne_farbe.heic"));
  ASSERT_TRUE(ohne.PixelsDecoded) << ohne.Status;
  // Matrix coefficient 6 stands for BT.601. The comparison below rests on this being true, which
  // the end of the test asserts.
  const bool vui601voll = ohne.HevcSps->MatrixCoefficients == 6 && ohne.HevcSps->VideoFullRange;
  for (const char* name : {"farbe_601_voll.heic", "farbe_709_begrenzt.heic"}) {
    SCOPED_TRACE(name);
    const auto mit = HeifDecoder::Parse(Fixture(name));
    ASSERT_TRUE(mit.PixelsDecoded) << mit.Status;
    const bool gleich = std::ranges::equal(mit.Image->Rgba(), ohne.Image->Rgba());
    // The stream says BT.601 full range; only the other description changes the picture.
    EXPECT_EQ(gleich, vui601voll == (std::string(name) == "farbe_601_voll.heic"));
  }
  EXPECT_TRUE(vui601voll);
}

TEST(HeifDecoder, AuxiliariesDeepPicturesAndLeadingUnits) {
  const auto ohne = HeifDecoder::Parse(Fixture("ohne_farbe.heic"));
  ASSERT_TRUE(ohne.PixelsDecoded);
  // The tile as its own depth map: the depth picture is the tile's RGBA; no alpha is applied.
  auto info = HeifDecoder::Parse(Fixture("tiefe.heic"));
  // A picture whose depth item were missed would have a null pointer here, so the test stops
  // before dereferencing it.
  ASSERT_NE(info.DepthImage, nullptr);
  EXPECT_TRUE(std::ranges::equal(info.DepthImage->Rgba(), ohne.Image->Rgba()));
  EXPECT_TRUE(std::ranges::equal(info.Image->Rgba(), ohne.Image->Rgba()));
  // An alpha picture of another size leaves the picture opaque.
  info = HeifDecoder::Parse(Fixture("alpha_andere_groesse.heic"));
  ASSERT_TRUE(info.PixelsDecoded) << info.Status;
  EXPECT_EQ(info.Image->Width(), 128);
  bool deckend = true;
  // Starts at the first alpha byte and steps from pixel to pixel.
  for (std::size_t i = 3; i < info.Image->Rgba().size(); i += 4) deckend &= info.Image->Rgba()[i] == 255;
  EXPECT_TRUE(deckend);
  // An SEI and the parameter sets ahead of the slice are passed over.
  info = HeifDecoder::Parse(Fixture("sei_vorn.heic"));
  ASSERT_TRUE(info.PixelsDecoded) << info.Status;
  EXPECT_TRUE(std::ranges::equal(info.Image->Rgba(), ohne.Image->Rgba()));
  EXPECT_EQ(ohne.Image64, nullptr);

  // Ten bits give both pictures, the deep one the top byte of the shallow one within rounding.
  for (const char* name : {"zehnbit.heic", "zehnbit.avif"}) {
    SCOPED_TRACE(name);
    info = HeifDecoder::Parse(Fixture(name));
    ASSERT_TRUE(info.PixelsDecoded) << info.Status;
    EXPECT_NE(info.Status.find(", 10 bit)."), std::string::npos) << info.Status;
    ASSERT_NE(info.Image64, nullptr);
    // The loop below indexes both buffers by the size of the shallow one, so unequal sizes must
    // stop the test.
    ASSERT_EQ(info.Image64->Rgba().size(), info.Image->Rgba().size());
    int groesste = 0;
    // 257 maps 65535 to 255. The division truncates, so 12849 gives 49 although 50 would be
    // nearest; the allowed difference of 1 covers this.
    for (std::size_t i = 0; i < info.Image->Rgba().size(); ++i)
      groesste = std::max(groesste, std::abs(info.Image64->Rgba()[i] / 257 - info.Image->Rgba()[i]));
    EXPECT_LE(groesste, 1);
  }

  // An AV1 item in idat: its header from av1C, its data located nowhere.
  info = HeifDecoder::Parse(Fixture("idat.avif"));
  ASSERT_TRUE(info.Av1Sequence.has_value());
  EXPECT_EQ(info.Status.substr(0, 40), "AV1-Container + Sequenzkopf geparst (kod");
  EXPECT_TRUE(info.Status.ends_with(" Bytes). Pixel nicht dekodiert: die Bilddaten liessen sich nicht finden."))
      << info.Status;
  // The length is still reported although the data was not found.
  EXPECT_GT(info.BitstreamLength, 0);
}

}  // namespace
}  // namespace varnek::imaging
