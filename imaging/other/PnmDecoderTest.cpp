/*
 * Runs the Netpbm decoder on small files built in memory and compares the pixels, the sizes and
 * the exact error texts. B turns a string into the input bytes, and Farben reduces a decoded image
 * to a flat RGB list for comparison with a table entry. The tables drive whole files through
 * Decode, while sample scaling and the reading of numbers are also called directly. The last test
 * goes in through the format dispatch instead, so a broken link between the two shows up here.
 */
#include "imaging/other/PnmDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/Rasterbild.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;

// The iterator copy keeps NUL bytes and maps char(0x80) to 128 even where char is signed, so
// binary samples survive the trip through std::string.
Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The red, green and blue bytes of every pixel; alpha is checked to be 255 on the way.
Bytes Farben(const RgbaImage& bild) {
  Bytes v;
  const auto r = bild.Rgba();
  for (std::size_t i = 0; i < r.size(); i += 4) {
    v.insert(v.end(), {r[i], r[i + 1], r[i + 2]});
    EXPECT_EQ(r[i + 3], 255);
  }
  return v;
}

// Samples scale as value * 255 / maxval, cut: in the P3 case 5 of 15 gives 85, and in the 16-bit
// case the bytes 1, 1 form 257, which gives 1. In the P4 case a set bit is black, highest bit
// first: 0x80 0x7F is one black pixel and eight white ones, the ninth coming from the top bit of
// the second byte.
TEST(PnmDecoder, EveryTypeToRgb) {
  struct Fall {
    const char* name;
    std::string datei;
    int breite, hoehe;
    Bytes rgb;
  };
  const Fall faelle[] = {
      {"P1 mit Leerzeichen", "P1\n2 1\n1 0\n", 2, 1, {0, 0, 0, 255, 255, 255}},
      // One digit is one pixel: "10" is black, white, as the Netpbm tools read it.
      {"P1 ohne Leerzeichen", "P1 2 1 10", 2, 1, {0, 0, 0, 255, 255, 255}},
      {"P1 mit Kommentar", "P1 3 1\n1#x\n01", 3, 1, {0, 0, 0, 255, 255, 255, 0, 0, 0}},
      {"P2 maxval 100", "P2 3 1 100 50 200 100", 3, 1, {127, 127, 127, 255, 255, 255, 255, 255, 255}},
      {"P2 Kommentare ueberall", "P2 # a\n2 # b\n1\n# c\n255 # d\n7\n# e\n9", 2, 1, {7, 7, 7, 9, 9, 9}},
      {"P3", "P3 1 1 15 15 0 5", 1, 1, {255, 0, 85}},
      {"P5 8 Bit", std::string("P5 2 1 255\n") + char(3) + char(250), 2, 1, {3, 3, 3, 250, 250, 250}},
      // A '#' right after the maxval of a binary file is pixel data.
      {"P5 Raute als Daten", "P5 1 1 255\n#", 1, 1, {35, 35, 35}},
      {"P5 ohne Trennbyte", "P5 1 1 255#", 1, 1, {35, 35, 35}},
      {"P5 16 Bit",
       std::string("P5 2 1 65535 ") + char(255) + char(255) + char(1) + char(1),
       2,
       1,
       {255, 255, 255, 1, 1, 1}},
      {"P6", std::string("P6 1 1 255\n") + char(10) + char(20) + char(30) + "Rest", 1, 1, {10, 20, 30}},
      {"P6 maxval 1", std::string("P6 1 1 1\n") + char(1) + char(0) + char(9), 1, 1, {255, 0, 255}},
      // Width 9: two bytes a row, the last 7 bits of each row ignored.
      {"P4 Breite 9",
       std::string("P4 9 2\n") + char(0x80) + char(0x7F) + char(0x7F) + char(0x80),
       9,
       2,
       {0,   0,   0,   255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0,   0,   0,   0,   0,   0,
        0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const RgbaImage bild = PnmDecoder::Decode(B(f.datei));
    EXPECT_EQ(bild.Width(), f.breite);
    EXPECT_EQ(bild.Height(), f.hoehe);
    EXPECT_EQ(Farben(bild), f.rgb);
  }
}

TEST(PnmDecoder, ScaleTruncatesAndClamps) {
  // 50 * 255 / 100 is 127.5, so rounding instead of cutting would give 128 here.
  EXPECT_EQ(PnmDecoder::Scale(50, 100), 127);
  EXPECT_EQ(PnmDecoder::Scale(200, 100), 255);
  EXPECT_EQ(PnmDecoder::Scale(65535, 65535), 255);
  EXPECT_EQ(PnmDecoder::Scale(257, 65535), 1);
  // A sample above maxval is held at 255; without the clamp 300 would wrap to 44 in a byte.
  EXPECT_EQ(PnmDecoder::Scale(300, 255), 255);
  EXPECT_EQ(PnmDecoder::Scale(1, 1), 255);
}

TEST(PnmDecoder, ErrorsWithTheirMessages) {
  struct Fall {
    std::string datei;
    std::string text;
  };
  const std::string zuKurz = "Netpbm: die Bilddaten sind zu kurz.";
  const std::string zahl = "Netpbm: es wurde eine Zahl erwartet.";
  // The texts are compared whole, so they pin the order of the checks too: the message for width 0
  // already names maxval 255, which means the full header is read before it is judged. P22 comes
  // from the character arithmetic 'F' - '0' = 70 - 48. The short P4 case needs two rows of two
  // bytes and has three.
  const Fall faelle[] = {
      {"", "Kein Netpbm-Bild: die Datei beginnt nicht mit 'P'."},
      {"P", "Kein Netpbm-Bild: die Datei beginnt nicht mit 'P'."},
      {"Q6 1 1 255", "Kein Netpbm-Bild: die Datei beginnt nicht mit 'P'."},
      {"P7 1 1 255", "Netpbm-Typ P7 wird nicht unterstuetzt."},
      {"PF 1 1 255", "Netpbm-Typ P22 wird nicht unterstuetzt."},
      {"P0", "Netpbm-Typ P0 wird nicht unterstuetzt."},
      {"P2 0 3 255 1", "Netpbm: unbrauchbare Kopfangaben 0x3, max 255."},
      {"P2 2 2 0 1", "Netpbm: unbrauchbare Kopfangaben 2x2, max 0."},
      {"P5 1 1 65536 1", "Netpbm: unbrauchbare Kopfangaben 1x1, max 65536."},
      {"P5 8000 8001 255\n", "Netpbm: 8000x8001 ueberschreitet den Pixel-Deckel."},
      {"P5 2 1 255\nA", zuKurz},
      {"P5 1 1 256\nA", zuKurz},
      {"P6 1 1 255\nAB", zuKurz},
      {"P4 9 2\nAAA", zuKurz},
      {"P2 2 1 255 1", zahl},
      {"P2 2 1 255 1 x", zahl},
      {"P1 2 1 1", zahl},
      {"P1 2 1 1 ?", zahl},
      {"P3 1", zahl},
      {"P3 # nur ein Kommentar", zahl},
      {"P2 -1 1 255 1", zahl},
      // A number above 2^31 - 1 is damaged data, in the header and among the samples.
      {"P2 2147483648 1 255 1", zahl},
      {"P2 1 1 255 99999999999", zahl},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { (void)PnmDecoder::Decode(B(f.datei)); }), f.text);
  }
}

TEST(PnmDecoder, ReadNumberLimits) {
  const Bytes b = B(" #x\n 2147483647 7");
  std::size_t pos = 0;
  EXPECT_EQ(PnmDecoder::ReadNumber(b, pos), 2147483647);
  // The blank, the comment, its line end and the next blank take positions 0 to 4, the ten digits
  // 5 to 14. The position stops right behind the last digit, with the separator unread.
  EXPECT_EQ(pos, 15u);
  EXPECT_EQ(PnmDecoder::ReadNumber(b, pos), 7);
  EXPECT_THROW((void)PnmDecoder::ReadNumber(b, pos), basis::DatenFehler);
  // A failed read at the end leaves the position at the size, not beyond it.
  EXPECT_EQ(pos, b.size());
}

TEST(PnmDecoder, ReachedThroughTheDispatch) {
  const RgbaImage bild = Rasterbild::Dekodiere(Rasterformat::Pnm, B("P2 1 1 255 9"));
  EXPECT_EQ(Farben(bild), (Bytes{9, 9, 9}));
  // The decoder's own error type must come through the dispatch.
  EXPECT_THROW((void)Rasterbild::Dekodiere(Rasterformat::Pnm, B("P9")), basis::DatenFehler);
}

}  // namespace
}  // namespace varnek::imaging
