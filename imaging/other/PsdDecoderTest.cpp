/*
 * Builds small PSD and PSB files in memory and compares what PsdDecoder makes of them with RGBA
 * bytes worked out by hand. A test fills in one description struct, which is written out as a
 * header, three length-prefixed sections, a compression code and the picture data; a helper
 * decodes the result and hands back its pixels. Picture data is planar, one channel after another,
 * while the expected bytes are interleaved. Error cases compare the exact message, so they also
 * depend on the order in which the decoder checks a file.
 */
#include "imaging/other/PsdDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/Rasterbild.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;

// Writes the low n bytes of v, highest first: Be(0x0102, 2) gives 1, 2. An n above 8 would shift
// the 64-bit value by 64 or more.
Bytes Be(std::uint64_t v, int n) {
  Bytes b(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
  return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The defaults describe a 1x1 RGB file of 8 bits with no picture data, so a test supplies daten to
// match its sizes. The resource and layer sections are not empty, so a decoder that did not skip
// them by their lengths would take their bytes for picture data. Designated initialisers must
// follow the order of these fields.
struct Psd {
  std::uint16_t version = 1, kanaele = 3;
  std::uint32_t hoehe = 1, breite = 1;
  std::uint16_t tiefe = 8, modus = 3;
  Bytes farbdaten = {}, ressourcen = {1, 2, 3}, ebenen = {4, 5};
  std::uint16_t kompression = 0;
  Bytes daten = {};

  // Gives 26 bytes, with the height before the width. Error cases also use it alone, to put
  // hand-made sections behind a valid header.
  Bytes Kopf() const {
    return Bytes{'8', 'B', 'P', 'S'} + Be(version, 2) + Bytes(6, 0) + Be(kanaele, 2) + Be(hoehe, 4) + Be(breite, 4) +
           Be(tiefe, 2) + Be(modus, 2);
  }
  // Section lengths come from the vectors themselves, so they always fit; wrong lengths have to be
  // written by hand after Kopf(). The layer length alone widens to 8 bytes in version 2.
  Bytes Datei() const {
    return Kopf() + Be(farbdaten.size(), 4) + farbdaten + Be(ressourcen.size(), 4) + ressourcen +
           Be(ebenen.size(), version == 2 ? 8 : 4) + ebenen + Be(kompression, 2) + daten;
  }
};

Bytes Zlib(const Bytes& roh) {
  // compressBound gives the worst-case size. compress then sets n to the size really used, and the
  // buffer is cut to it so that no zeros trail the stream.
  uLongf n = compressBound(static_cast<uLong>(roh.size()));
  Bytes aus(n);
  EXPECT_EQ(compress(aus.data(), &n, roh.data(), static_cast<uLong>(roh.size())), Z_OK);
  aus.resize(n);
  return aus;
}

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. The pixels
// are copied out, as bild ends with this call.
Bytes Rgba(const Psd& p) {
  const RgbaImage bild = PsdDecoder::Decode(p.Datei());
  EXPECT_EQ(bild.Width(), static_cast<std::int32_t>(p.breite));
  EXPECT_EQ(bild.Height(), static_cast<std::int32_t>(p.hoehe));
  return Bytes(bild.Rgba().begin(), bild.Rgba().end());
}

TEST(PsdDecoder, ComposeByModeAndChannels) {
  Bytes palette(768);
  // The palette is planar too: 256 reds, 256 greens, then 256 blues. Index 5 therefore means 10,
  // 20, 30.
  palette[5] = 10, palette[256 + 5] = 20, palette[512 + 5] = 30;
  struct Fall {
    const char* name;
    Psd psd;
    Bytes rgba;
  };
  // In the first case the reds are 1, 2, the greens 3, 4 and the blues 5, 6, which gives the
  // pixels 1, 3, 5 and 2, 4, 6. CMYK samples are multiplied by the black sample over 255: 200 *
  // 128 / 255 is 100, 100 becomes 50 and 50 becomes 25, and the fifth channel does not turn into
  // alpha.
  const Fall faelle[] = {
      {"RGB", {.kanaele = 3, .breite = 2, .daten = {1, 2, 3, 4, 5, 6}}, {1, 3, 5, 255, 2, 4, 6, 255}},
      {"RGB mit Alpha", {.kanaele = 4, .daten = {1, 2, 3, 4}}, {1, 2, 3, 4}},
      {"RGB, fuenfter Kanal uebergangen", {.kanaele = 5, .daten = {1, 2, 3, 4, 99}}, {1, 2, 3, 4}},
      {"RGB mit einem Kanal als Grau", {.kanaele = 1, .daten = {7}}, {7, 7, 7, 255}},
      {"indiziert", {.kanaele = 1, .modus = 2, .farbdaten = palette, .daten = {5}}, {10, 20, 30, 255}},
      {"indiziert, Palette zu kurz",
       {.kanaele = 1, .modus = 2, .farbdaten = Bytes(767, 9), .daten = {5}},
       {5, 5, 5, 255}},
      {"CMYK", {.kanaele = 4, .modus = 4, .daten = {255, 0, 255, 255}}, {255, 0, 255, 255}},
      {"CMYK halb", {.kanaele = 5, .modus = 4, .daten = {200, 100, 50, 128, 1}}, {100, 50, 25, 255}},
      {"CMYK mit drei Kanaelen als Grau", {.kanaele = 3, .modus = 4, .daten = {40, 0, 0}}, {40, 40, 40, 255}},
      {"Lab als Grau des ersten Kanals", {.kanaele = 3, .modus = 9, .daten = {60, 1, 2}}, {60, 60, 60, 255}},
      {"16 Bit: das hohe Byte",
       {.kanaele = 3, .tiefe = 16, .daten = {0x12, 0xFF, 0, 1, 0xFF, 0}},
       {0x12, 0, 0xFF, 255}},
      // Width 10 at depth 1: two bytes a row; a set bit is black.
      {"Bitmap",
       {.kanaele = 1, .breite = 10, .tiefe = 1, .modus = 0, .daten = {0b10100000, 0b01000000}},
       {0,   0,   0,   255, 255, 255, 255, 255, 0,   0,   0,   255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0,   0,   0,   255}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Rgba(f.psd), f.rgba);
  }
}

TEST(PsdDecoder, PackBitsRowsAndTheirTable) {
  Bytes z(5, 0xEE);
  // 0x01 copies two bytes, 0x80 does nothing, and 0xFE repeats the next byte 257 - 254 = 3 times,
  // which fills all five places.
  EXPECT_EQ(PsdDecoder::UnpackBits(Bytes{0x01, 7, 8, 0x80, 0xFE, 9}, z), 5u);
  EXPECT_EQ(z, (Bytes{7, 8, 9, 9, 9}));
  // Runs and copies are clipped to the row and to the source.
  PsdDecoder::UnpackBits(Bytes{0x81, 4}, z);
  EXPECT_EQ(z, (Bytes{4, 4, 4, 4, 4}));
  EXPECT_EQ(PsdDecoder::UnpackBits(Bytes{0x04, 1, 2}, z), 2u);
  // The header 0x04 promises five bytes and two are there. The 4s are left from the call before,
  // which shows that places without data are not touched.
  EXPECT_EQ(z, (Bytes{1, 2, 4, 4, 4}));

  // Two rows of width 4 in one grey channel; the second row's bytes end early and it keeps zeros.
  Psd p{.kanaele = 1, .hoehe = 2, .breite = 4, .modus = 1, .kompression = 1};
  // The first four bytes are the row lengths 2 and 3. 0xFD repeats 50 four times; in the second
  // row 0x00 copies 60, and 0x02 promises three bytes that the row no longer has.
  p.daten = {0, 2, 0, 3, 0xFD, 50, 0x00, 60, 0x02};
  EXPECT_EQ(Rgba(p), (Bytes{50, 50, 50, 255, 50, 50, 50, 255, 50, 50, 50, 255, 50, 50, 50, 255,  //
                            60, 60, 60, 255, 0,  0,  0,  255, 0,  0,  0,  255, 0,  0,  0,  255}));

  // PSB: an 8-byte layer length and 4-byte row counts.
  Psd b{.version = 2, .kanaele = 3, .breite = 2, .kompression = 1};
  // One count for each row of each channel: 2, 2 and 3. Red unpacks to 1, 1, green to 2, 2 and
  // blue to 3, 4.
  b.daten = Bytes{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 3} + Bytes{0xFF, 1} + Bytes{0xFF, 2} + Bytes{0x01, 3, 4};
  EXPECT_EQ(Rgba(b), (Bytes{1, 2, 3, 255, 1, 2, 4, 255}));
}

TEST(PsdDecoder, ZipWithAndWithoutPrediction) {
  // Two channels' worth of rows: red 10, 20, 30; green 1, 1, 1 (kept as differences with code 3).
  Psd p{.kanaele = 3, .breite = 3, .kompression = 2, .daten = Zlib({10, 20, 30, 1, 1, 1, 5, 5, 5})};
  EXPECT_EQ(Rgba(p), (Bytes{10, 1, 5, 255, 20, 1, 5, 255, 30, 1, 5, 255}));
  p.kompression = 3;
  // The same samples as above, now as differences. Each channel's row begins with a full value:
  // 10, then +10 and +10 for red.
  p.daten = Zlib({10, 10, 10, 1, 0, 0, 5, 0, 0});
  EXPECT_EQ(Rgba(p), (Bytes{10, 1, 5, 255, 20, 1, 5, 255, 30, 1, 5, 255}));
  // 16-bit prediction carries from the low byte into the high one: 0x00F0 + 0x0020 = 0x0110.
  Psd s{.kanaele = 1, .breite = 3, .tiefe = 16, .modus = 1, .kompression = 3};
  s.daten = Zlib({0x00, 0xF0, 0x00, 0x20, 0xFF, 0x00});
  // The third difference wraps modulo 65536: 0x0110 + 0xFF00 leaves 0x0010. The high bytes are
  // thus 0, 1, 0.
  EXPECT_EQ(Rgba(s), (Bytes{0, 0, 0, 255, 1, 1, 1, 255, 0, 0, 0, 255}));
  // A stream shorter than the channels leaves the rest zero.
  Psd kurz{.kanaele = 3, .breite = 2, .kompression = 2, .daten = Zlib({9, 8, 7})};
  EXPECT_EQ(Rgba(kurz), (Bytes{9, 7, 0, 255, 8, 0, 0, 255}));
}

TEST(PsdDecoder, MindestBytesByCompression) {
  EXPECT_EQ(PsdDecoder::MindestBytes(0, 10, 3, 2, false), 60u);
  // Six rows of 129 bytes need at best two packets of two bytes each, as one packet covers 128
  // bytes at most; the 2-byte counts add 12. In the PSB case below, one packet a row is enough and
  // the counts take 24.
  EXPECT_EQ(PsdDecoder::MindestBytes(1, 129, 3, 2, false), 6u * 4 + 12);
  EXPECT_EQ(PsdDecoder::MindestBytes(1, 128, 3, 2, true), 6u * 2 + 24);
  // Deflate shrinks data by a factor of 1032 at best, so 1032 bytes may fit in one and 1033 need
  // two. An unknown compression code asks for nothing.
  EXPECT_EQ(PsdDecoder::MindestBytes(2, 1032, 1, 1, false), 1u);
  EXPECT_EQ(PsdDecoder::MindestBytes(3, 1033, 1, 1, false), 2u);
  EXPECT_EQ(PsdDecoder::MindestBytes(7, 1033, 1, 1, false), 0u);
}

TEST(PsdDecoder, ErrorsWithTheirMessages) {
  struct Fall {
    Bytes datei;
    std::string text;
    bool nichtUnterstuetzt = false;
  };
  const Psd gut{.kanaele = 3, .breite = 2, .daten = Bytes(6, 0)};
  // Edits a copy of gut, so cases do not affect one another. Lengths are worked out after the
  // edit.
  auto mit = [&](auto aendern) {
    Psd p = gut;
    aendern(p);
    return p.Datei();
  };
  Bytes ohneSignatur = gut.Datei();
  ohneSignatur[3] = 'Q';
  // The size cases keep six bytes of picture data and still expect the message about the size, so
  // the header is judged first. Of the hand-made sections, one promises 5 bytes and has 4, and
  // another ends three bytes into the second length. Run-length data for 2x1 with 3 channels needs
  // 3 * (2 + 2) = 12 bytes at best, so 11 are refused.
  const Fall faelle[] = {
      {Bytes(25, 0), "Kein PSD: die Signatur '8BPS' fehlt."},
      {ohneSignatur, "Kein PSD: die Signatur '8BPS' fehlt."},
      {mit([](Psd& p) { p.version = 3; }), "PSD-Version 3 wird nicht unterstuetzt."},
      {mit([](Psd& p) { p.breite = 0; }), "PSD: unbrauchbare Angaben 0x1, 3 Kanaele."},
      {mit([](Psd& p) { p.kanaele = 0; }), "PSD: unbrauchbare Angaben 2x1, 0 Kanaele."},
      {mit([](Psd& p) { p.hoehe = 0x80000000u; }), "PSD: unbrauchbare Angaben 2x2147483648, 3 Kanaele."},
      {mit([](Psd& p) { p.breite = 8000, p.hoehe = 8001; }), "PSD: 8000x8001 ueberschreitet den Pixel-Deckel."},
      {mit([](Psd& p) { p.tiefe = 32; }), "PSD mit 32 Bit je Kanal wird nicht unterstuetzt.", true},
      {gut.Kopf(), "PSD: ein Abschnitt fehlt."},
      {gut.Kopf() + Bytes{0, 0, 0, 0, 0, 0, 0}, "PSD: ein Abschnitt fehlt."},
      {gut.Kopf() + Bytes{0, 0, 0, 5, 1, 2, 3, 4}, "PSD: ein Abschnitt reicht ueber das Dateiende hinaus."},
      {gut.Kopf() + Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
       "PSD: ein Abschnitt reicht ueber das Dateiende hinaus."},
      {gut.Kopf() + Bytes(12, 0) + Bytes{0}, "PSD: der Bilddaten-Abschnitt fehlt."},
      {mit([](Psd& p) { p.daten.pop_back(); }),
       "PSD: die angegebenen Masse 2x1 mit 3 Kanaelen brauchen selbst im guenstigsten Fall 6 Byte Bilddaten, "
       "vorhanden sind 5."},
      {mit([](Psd& p) { p.kompression = 1, p.daten = Bytes(11, 0); }),
       "PSD: die angegebenen Masse 2x1 mit 3 Kanaelen brauchen selbst im guenstigsten Fall 12 Byte Bilddaten, "
       "vorhanden sind 11."},
      {mit([](Psd& p) { p.kompression = 4; }), "PSD-Kompression 4 wird nicht unterstuetzt.", true},
      {mit([](Psd& p) { p.kompression = 3, p.tiefe = 1, p.kanaele = 1, p.modus = 0; }),
       "PSD-Kompression 3 wird nicht unterstuetzt.", true},
      // The third channel's row reaches past the end, though that channel is not shown.
      {mit([](Psd& p) {
         p.kompression = 1, p.kanaele = 4, p.modus = 1;
         // The counts ask for 2 + 2 + 2 + 3 = 9 bytes and 8 follow, so the last row would end one
         // byte past the file.
         p.daten = Bytes{0, 2, 0, 2, 0, 2, 0, 3} + Bytes{0xFF, 1, 0xFF, 1, 0xFF, 1, 0xFF, 1};
       }),
       "PSD: eine kodierte Zeile liegt ausserhalb der Datei."},
      {mit([](Psd& p) {
         // A valid zlib header, then a block whose type bits are 11, which deflate reserves.
         p.kompression = 2, p.daten = {0x78, 0x9C, 0xFF, 0xFF};
       }),
       "PSD: der ZIP-komprimierte Kanal ist unbrauchbar."},
      // Damage in a channel that is not shown is still noticed.
      {mit([](Psd& p) {
         // At width 2 the four shown channels use up the 8 stored bytes; the fifth would need two
         // more.
         p.kompression = 2, p.kanaele = 5;
         // A stored block with the four shown channels, then a block of the reserved type.
         p.daten = Bytes{0x78, 0x01, 0x00, 8, 0, 0xF7, 0xFF} + Bytes(8, 1) + Bytes{0xFF, 0xFF};
       }),
       "PSD: der ZIP-komprimierte Kanal ist unbrauchbar."},
      {mit([](Psd& p) {
         // 1100 * 2000 * 1000 is 2,200,000,000 bytes, above the limit, while the 2,000,000 pixels
         // alone are acceptable. At 1032 to 1 this needs at least 2,131,783 bytes, so the
         // 2,140,000 given pass the check for too little data and reach this one.
         p.kompression = 2, p.kanaele = 1100, p.breite = 2000, p.hoehe = 1000;
         p.daten = Bytes(2'140'000, 0);
       }),
       "PSD: die Bilddaten waeren entpackt groesser als 2147483647 Byte."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    const auto dekodiere = [&] { (void)PsdDecoder::Decode(f.datei); };
    // The two kinds are siblings: each refuses the other's text.
    if (f.nichtUnterstuetzt) {
      EXPECT_EQ(ErwarteFehler<basis::NichtUnterstuetztFehler>(dekodiere), f.text);
    } else {
      EXPECT_EQ(ErwarteFehler<basis::DatenFehler>(dekodiere), f.text);
    }
  }
}

TEST(PsdDecoder, ReachedThroughTheDispatch) {
  const Psd p{.kanaele = 3, .daten = {1, 2, 3}};
  const RgbaImage bild = Rasterbild::Dekodiere(Rasterformat::Psd, p.Datei());
  EXPECT_EQ(Bytes(bild.Rgba().begin(), bild.Rgba().end()), (Bytes{1, 2, 3, 255}));
  // Naming the format does not replace the signature check: zeros are still refused.
  EXPECT_THROW((void)Rasterbild::Dekodiere(Rasterformat::Psd, Bytes(30, 0)), basis::DatenFehler);
}

}  // namespace
}  // namespace varnek::imaging
