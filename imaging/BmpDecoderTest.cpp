/*
 * Builds small bitmap files in memory, decodes them and compares single pixels, colour indices or
 * the exact error text. The Bmp struct holds the header values a test wants to vary, and Datei
 * turns them into bytes at the moment of the call, so a test can change one field and build again.
 * Expected pixels are in RGBA order, while stored 24-bit pixels and table entries are blue first.
 */
#include "imaging/BmpDecoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "imaging/Rasterbild.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using test::Bytes;

void Le16(Bytes& z, std::size_t p, std::uint32_t v) {
  z[p] = static_cast<std::uint8_t>(v);
  z[p + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Le32(Bytes& z, std::size_t p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) z[p + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The defaults describe one 24-bit pixel, whose stored row takes 4 bytes. Nothing is checked, so
// damaged files can be described too.
struct Bmp {
  std::uint32_t kopf = 40;
  std::int32_t breite = 1, hoehe = 1;
  std::uint32_t tiefe = 24, kompression = 0, farben = 0;
  Bytes tabelle;             // as stored: BGR0 (or BGR for the core header)
  Bytes masken;              // right after the header, or inside it from 52 bytes on
  Bytes pixel;               // the stored rows
  std::int64_t offset = -1;  // -1: right behind table and masks

  // Assembles header, masks, table and pixels in file order. Header fields are written at fixed
  // positions, whatever size the header claims.
  Bytes Datei() const {
    Bytes z(14 + kopf);
    z[0] = 'B';
    z[1] = 'M';
    Le32(z, 14, kopf);
    if (kopf == 12) {
      Le16(z, 18, static_cast<std::uint32_t>(breite));
      Le16(z, 20, static_cast<std::uint32_t>(hoehe));
      Le16(z, 24, tiefe);
    } else {
      // Short headers end before some of the fields written below, so the buffer grows for the
      // writes and is cut back to the claimed size afterwards.
      if (z.size() < 50) z.resize(50);
      Le32(z, 18, static_cast<std::uint32_t>(breite));
      Le32(z, 22, static_cast<std::uint32_t>(hoehe));
      Le16(z, 26, 1);
      Le16(z, 28, tiefe);
      Le32(z, 30, kompression);
      if (kopf >= 36) Le32(z, 46, farben);
      // Masks inside the header replace its zeros from byte 54; bytes that would not fit into the
      // header are dropped.
      if (kopf >= 52)
        for (std::size_t i = 0; i < masken.size() && 54 + i < z.size(); ++i) z[54 + i] = masken[i];
      z.resize(14 + kopf);
    }
    if (kopf < 52) z.insert(z.end(), masken.begin(), masken.end());
    z.insert(z.end(), tabelle.begin(), tabelle.end());
    // Written before the pixels are appended, because the current size is where they will start.
    Le32(z, 10, static_cast<std::uint32_t>(offset >= 0 ? offset : static_cast<std::int64_t>(z.size())));
    z.insert(z.end(), pixel.begin(), pixel.end());
    if (z.size() < 26) z.resize(26);
    return z;
  }
};

Bytes Pixel(const RgbaImage& b, int x, int y) {
  const auto r = b.Rgba().subspan((std::size_t(y) * b.Width() + x) * 4, 4);
  return Bytes(r.begin(), r.end());
}

TEST(BmpDecoder, ChannelExtraction) {
  struct Fall {
    std::uint32_t v, maske;
    int soll;
  };
  // 16 of 31 gives (4080 + 15) / 31 = 132, 512 of 1023 keeps its top 8 bits as 128, an 8-bit field
  // passes unchanged as 0x56, and a one-bit field knows just 0 and 255.
  const Fall faelle[] = {
      {0x7FFF, 0x7C00, 255},
      {16 << 10, 0x7C00, 132},
      {63 << 5, 0x07E0, 255},
      {1023 << 2, 0xFFC, 255},
      {512 << 2, 0xFFC, 128},
      {0xABCDEF12, 0, 0},
      {0x80000000, 0x80000000, 255},
      {0x12345678, 0xFF00, 0x56},
      {1, 1, 255},
      {0, 1, 0},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(BmpDecoder::ChannelMasks::Extract(f.v, f.maske), f.soll) << f.v << " " << f.maske;
}

TEST(BmpDecoder, Refusals) {
  // Starts from a valid one-pixel file and lets the row change what it needs, so that the intended
  // check is the one that fails.
  const auto mit = [](std::function<void(Bmp&)> aendere) {
    Bmp b;
    b.pixel = Bytes(4);
    aendere(b);
    return b.Datei();
  };
  Bytes kurzerKopf(30, 0);  // header size 16 in 30 bytes: fields up to byte 33 would be read
  kurzerKopf[0] = 'B';
  kurzerKopf[1] = 'M';
  kurzerKopf[14] = 16;
  const Bytes ganz = mit([](Bmp&) {});
  Bytes ohneBm = ganz;
  ohneBm[1] = 'X';
  struct Fall {
    const char* name;
    Bytes datei;
    const char* meldung;
    bool fremd;
  };
  // The order of the decoder's checks matters here. The negative size shows -3x5 because the
  // height is negated before the sides are tested, and a wrong depth or compression is reported
  // before missing pixel data. The run-length row has no table, so its offset falls back to 54 +
  // 1024, beyond the end of the file.
  const Fall faelle[] = {
      {"25 bytes", Bytes(ganz.begin(), ganz.begin() + 25),
       "Kein BMP: die Datei beginnt nicht mit 'BM' oder ist zu kurz.", false},
      {"no BM", ohneBm, "Kein BMP: die Datei beginnt nicht mit 'BM' oder ist zu kurz.", false},
      {"header 11", mit([](Bmp& b) { b.kopf = 11; }), "BMP: unbrauchbare Kopfgroesse 11.", false},
      {"header 1025", mit([](Bmp& b) { b.kopf = 1025; }), "BMP: unbrauchbare Kopfgroesse 1025.", false},
      {"header 16 in 30 bytes", kurzerKopf, "BMP: unbrauchbare Kopfgroesse 16.", false},
      {"height -2^31", mit([](Bmp& b) { b.hoehe = INT_MIN; }), "BMP: unbrauchbare Hoehe.", false},
      {"width 0", mit([](Bmp& b) { b.breite = 0; }), "BMP: unbrauchbare Masse 0x1.", false},
      {"height -0 after negation", mit([](Bmp& b) { b.breite = -3, b.hoehe = -5; }), "BMP: unbrauchbare Masse -3x5.",
       false},
      {"8000 x 8001", mit([](Bmp& b) { b.breite = 8000, b.hoehe = 8001; }),
       "BMP: 8000x8001 ueberschreitet den Pixel-Deckel.", false},
      {"2 bits", mit([](Bmp& b) { b.tiefe = 2; }), "BMP mit 2 Bit je Bildpunkt wird nicht unterstuetzt.", true},
      {"embedded JPEG", mit([](Bmp& b) { b.kompression = 4; }),
       "BMP mit eingebettetem JPEG/PNG wird nicht unterstuetzt.", true},
      {"embedded PNG", mit([](Bmp& b) { b.kompression = 5; }),
       "BMP mit eingebettetem JPEG/PNG wird nicht unterstuetzt.", true},
      {"compression 6", mit([](Bmp& b) { b.kompression = 6; }), "BMP-Kompression 6 wird nicht unterstuetzt.", true},
      {"RLE8 at 4 bits", mit([](Bmp& b) { b.kompression = 1, b.tiefe = 4; }),
       "BMP: Kompression 1 passt nicht zu 4 Bit je Bildpunkt.", false},
      {"RLE4 at 8 bits", mit([](Bmp& b) { b.kompression = 2, b.tiefe = 8; }),
       "BMP: Kompression 2 passt nicht zu 8 Bit je Bildpunkt.", false},
      {"RLE data beyond the file", mit([](Bmp& b) { b.kompression = 1, b.tiefe = 8, b.pixel = {}; }),
       "BMP: die Pixeldaten liegen ausserhalb der Datei.", false},
      {"short rows", mit([](Bmp& b) { b.hoehe = 2; }), "BMP: die Pixeldaten sind kuerzer als der Bildkopf angibt.",
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Verweigert([&] { BmpDecoder::Decode(f.datei); }, f.meldung, f.fremd);
    // The general entry point must pass on the same message and kind of error.
    test::Verweigert([&] { Rasterbild::Dekodiere(Rasterformat::Bmp, f.datei); }, f.meldung, f.fremd);
  }
}

TEST(BmpDecoder, RowOrder24Bit) {
  Bmp b;
  b.breite = 2;
  b.hoehe = 2;
  // Rows of 6 bytes padded to 8: first stored (1,2,3) (4,5,6), second (7,8,9) (10,11,12), as BGR.
  b.pixel = {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0};
  // A positive height stores the bottom row first, so the first stored row is read back at y = 1.
  const RgbaImage unten = BmpDecoder::Decode(b.Datei());
  EXPECT_EQ(Pixel(unten, 0, 1), (Bytes{1, 2, 3, 255}));
  EXPECT_EQ(Pixel(unten, 1, 0), (Bytes{10, 11, 12, 255}));
  b.hoehe = -2;
  const RgbaImage oben = BmpDecoder::Decode(b.Datei());
  EXPECT_EQ(Pixel(oben, 0, 0), (Bytes{1, 2, 3, 255}));
  EXPECT_EQ(Pixel(oben, 1, 1), (Bytes{10, 11, 12, 255}));
}

TEST(BmpDecoder, IndexedAndTables) {
  // One used colour: index 1 has no entry and comes out transparent black.
  Bmp b;
  b.tiefe = 1;
  b.breite = 9;
  b.farben = 1;
  b.tabelle = {10, 20, 30, 0};
  // Pixels 1 and 8 have index 1; pixel 8 is the top bit of the second byte.
  b.pixel = {0b01000000, 0b10000000, 0, 0};
  b.offset = 0;  // falls back to 54 + 2 entries
  // Fills the second entry with zeros, so that the pixels start at 62, where the fallback looks
  // for them.
  b.tabelle.resize(8);
  RgbaImage bild = BmpDecoder::Decode(b.Datei());
  EXPECT_EQ(Pixel(bild, 0, 0), (Bytes{30, 20, 10, 255}));
  // The alpha of 0 shows that the second entry was not loaded, since a loaded one would be opaque.
  EXPECT_EQ(Pixel(bild, 1, 0), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(bild, 8, 0), (Bytes{0, 0, 0, 0}));

  // The OS/2 core header: 16-bit sizes and 3-byte entries; 4 bits, high nibble first.
  Bmp k;
  k.kopf = 12;
  k.tiefe = 4;
  k.breite = 3;
  k.tabelle = Bytes(48);
  k.tabelle[3 * 2] = 200;       // entry 2: blue 200
  k.tabelle[3 * 15 + 2] = 100;  // entry 15: red 100
  // 0x2F holds indices 2 and 15, 0x20 index 2 and an unused nibble; the row is padded to 4 bytes.
  k.pixel = {0x2F, 0x20, 0, 0};
  bild = BmpDecoder::Decode(k.Datei());
  EXPECT_EQ(Pixel(bild, 0, 0), (Bytes{0, 0, 200, 255}));
  EXPECT_EQ(Pixel(bild, 1, 0), (Bytes{100, 0, 0, 255}));
  EXPECT_EQ(Pixel(bild, 2, 0), (Bytes{0, 0, 200, 255}));

  // A table cut off by the end of the data: entries beyond it stay transparent black.
  Bmp c;
  c.tiefe = 8;
  c.breite = 4;
  c.hoehe = 1;
  c.pixel = {0, 1, 2, 3};
  c.offset = 0;
  Bytes datei = c.Datei();  // offset falls back to 54 + 1024, beyond the data
  datei.resize(54);
  datei.insert(datei.end(), {1, 2, 3, 0, 4, 5});  // entry 0 whole, entry 1 without its red byte
  const Bytes pixel = {0, 1, 0, 0};
  // Zeros up to byte 1078 put the pixel bytes exactly where the fallback offset points.
  datei.resize(54 + 1024);
  datei.insert(datei.end(), pixel.begin(), pixel.end());
  Le32(datei, 10, 0);
  bild = BmpDecoder::Decode(datei);
  EXPECT_EQ(Pixel(bild, 0, 0), (Bytes{3, 2, 1, 255}));
}

TEST(BmpDecoder, BitFieldsAndAlpha) {
  Bmp b;
  b.tiefe = 32;
  b.breite = 2;
  b.pixel = {10, 20, 30, 0, 40, 50, 60, 0};
  // Uncompressed 32-bit takes its alpha from the top byte.
  RgbaImage bild = BmpDecoder::Decode(b.Datei());
  EXPECT_EQ(Pixel(bild, 0, 0), (Bytes{30, 20, 10, 0}));
  // Bit fields with a 40-byte header have no alpha mask: opaque.
  b.kompression = 3;
  // Little-endian masks 0x00FF0000, 0x0000FF00 and 0x000000FF: the same colour layout as the
  // default, so it is the alpha of 255 that shows the masks were read.
  b.masken = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
  bild = BmpDecoder::Decode(b.Datei());
  EXPECT_EQ(Pixel(bild, 1, 0), (Bytes{60, 50, 40, 255}));
  // A version 4 header carries the alpha mask inside it.
  b.kopf = 108;
  // The fourth mask, 0xFF000000, lands at byte 66, and the 77 below then has to come out as alpha.
  b.masken = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF};
  b.pixel[3] = 77;
  bild = BmpDecoder::Decode(b.Datei());
  EXPECT_EQ(Pixel(bild, 0, 0), (Bytes{30, 20, 10, 77}));

  // 16 bits: default 5-5-5 without alpha, and 5-6-5 from the masks.
  Bmp s;
  s.tiefe = 16;
  s.breite = 2;
  s.pixel = {0xFF, 0x7F, 0x00, 0x40};  // 0x7FFF, 0x4000 (red field 16)
  bild = BmpDecoder::Decode(s.Datei());
  EXPECT_EQ(Pixel(bild, 0, 0), (Bytes{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(bild, 1, 0), (Bytes{132, 0, 0, 255}));
  s.kompression = 3;
  s.masken = {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
  // Read with the default 5-5-5 masks, 0x07E0 would also give red 8; a red of 0 shows that the
  // file's masks apply.
  s.pixel = {0xE0, 0x07, 0, 0};  // green 63
  bild = BmpDecoder::Decode(s.Datei());
  EXPECT_EQ(Pixel(bild, 0, 0), (Bytes{0, 255, 0, 255}));
}

TEST(BmpDecoder, RunLength) {
  // Decodes run-length bytes and returns the colour indices in row order. Entry i of the table has
  // blue = i, so the index can be read back from the third byte of each pixel.
  const auto rle = [](std::uint32_t tiefe, std::int32_t w, std::int32_t h, Bytes daten) {
    Bmp b;
    b.tiefe = tiefe;
    b.kompression = tiefe == 8 ? 1 : 2;
    b.breite = w;
    b.hoehe = -h;  // rows as stored, top first
    b.tabelle = Bytes(4u << tiefe);
    for (std::size_t i = 0; i < (1u << tiefe); ++i) b.tabelle[4 * i] = static_cast<std::uint8_t>(i);  // blue = index
    b.pixel = std::move(daten);
    const RgbaImage bild = BmpDecoder::Decode(b.Datei());
    std::vector<int> indizes;
    for (std::size_t i = 0; i < bild.Rgba().size(); i += 4) indizes.push_back(bild.Rgba()[i + 2]);
    return indizes;
  };
  using V = std::vector<int>;
  struct Fall {
    const char* name;
    std::uint32_t tiefe;
    std::int32_t w, h;
    Bytes daten;
    V soll;
  };
  // Cells the data does not reach are 0. In the delta row, index 1 goes to (0, 0), x is then 1,
  // and the move by 1, 1 leads to (2, 1), where index 2 is written. A run of 7 in a row of 2
  // writes two cells and the rest is lost. In the cut-off run 5 literals are announced but 2 bytes
  // remain, so none is written.
  const Fall faelle[] = {
      {"runs, end of line, end of bitmap", 8, 3, 2, {3, 5, 0, 0, 2, 6, 0, 1}, {5, 5, 5, 6, 6, 0}},
      {"4-bit run alternates nibbles", 4, 5, 1, {5, 0x12, 0, 1}, {1, 2, 1, 2, 1}},
      {"4-bit absolute run of 3: two bytes, no padding", 4, 4, 1, {0, 3, 0x12, 0x30, 1, 0x99}, {1, 2, 3, 9}},
      {"4-bit absolute run of 5: three bytes and a pad",
       4,
       6,
       1,
       {0, 5, 0x12, 0x34, 0x50, 0xEE, 1, 0x77},
       {1, 2, 3, 4, 5, 7}},
      {"8-bit absolute run of 3 with a pad", 8, 4, 1, {0, 3, 1, 2, 3, 0xEE, 1, 4}, {1, 2, 3, 4}},
      {"delta", 8, 3, 2, {1, 1, 0, 2, 1, 1, 1, 2}, {1, 0, 0, 0, 0, 2}},
      {"delta past the last row ends writing", 8, 2, 2, {1, 1, 0, 2, 0, 5, 2, 3}, {1, 0, 0, 0}},
      {"run past the row end is dropped", 8, 2, 2, {4, 7, 0, 0, 1, 8}, {7, 7, 8, 0}},
      {"cut-off absolute run stops", 8, 3, 1, {1, 4, 0, 5, 1, 2}, {4, 0, 0}},
      {"cut-off delta stops", 8, 2, 1, {1, 4, 0, 2, 1}, {4, 0}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(rle(f.tiefe, f.w, f.h, f.daten), f.soll) << f.name;
}

}  // namespace
}  // namespace varnek::imaging
