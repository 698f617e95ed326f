/*
 * Builds small WebP streams bit by bit and checks what the decoder makes of them, or the message
 * with which it refuses them. The tests climb from the bit reader and prefix codes through copy
 * distances, colour cache and code groups to whole VP8L images with transforms, then to the RIFF
 * container, animations, ALPH data and the two general decoding entries. Most streams use codes
 * with a single symbol, which take no bits per pixel, so a few bytes describe a whole picture.
 * Fields must be written in exactly the order in which the decoder reads them, because one extra
 * or absent bit shifts everything after it.
 */
#include "imaging/WebPDecoder.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "imaging/Bilddatei.h"
#include "imaging/Rasterbild.h"
#include "imaging/Vp8LossyDecoder.h"
#include "imaging/testhilfe/TestPng.h"
#include "imaging/testhilfe/TestWebP.h"

namespace varnek::imaging {
namespace {

using test::BitSchreiber;
using test::Riff;
using test::Verweigert;
using test::WebPBytes;
using test::WebPChunk;
using Px = std::array<std::uint8_t, 4>;

// Gives the bytes in the order red, green, blue, alpha, whereas the streams are written from ARGB
// words: 0x40102030 comes back as {0x10, 0x20, 0x30, 0x40}. The position is not checked, so x and
// y must lie inside the picture.
Px Pixel(const RgbaImage& b, int x, int y) {
  const auto r = b.Rgba();
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(b.Width()) + x) * 4;
  return {r[i], r[i + 1], r[i + 2], r[i + 3]};
}

// Returns a bare chunk without the RIFF header, so that the same bytes can go directly into Riff
// or be nested as the image of an Anmf frame.
WebPBytes Flaeche(int w, int h, std::uint32_t argb) { return WebPChunk("VP8L", test::Vp8lFlaeche(w, h, argb)); }

// ---- bit reader and prefix codes ----

TEST(WebPBitReader, ZeroBitsAndTheNineZeroBytesPastTheEnd) {
  WebPDecoder::BitReader leer({});
  EXPECT_EQ(leer.ReadBits(0), 0u);
  const std::uint8_t ein[] = {0xA5};
  WebPDecoder::BitReader r(ein);
  EXPECT_EQ(r.ReadBits(8), 0xA5u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.ReadBits(24), 0u);  // 72 zero bits: 80 in all
  Verweigert([&] { r.ReadBits(1); }, "VP8L: Bitstrom vorzeitig zu Ende.", false);
  // The reader is already used up at this point, yet the message names the bit count: the count is
  // checked before the end of the data.
  Verweigert([&] { r.ReadBits(25); }, "VP8L: unzulaessige Bitanzahl 25.", false);
}

TEST(WebPHuffman, BuildingFromLengths) {
  const std::uint8_t leer[5] = {};
  Verweigert([&] { WebPDecoder::BuildHuffman(leer); }, "VP8L: leerer Huffman-Code.", false);
  // Three codes of one bit would need 3 x 1/2 = 1.5 of the code space, which is more than there
  // is.
  const std::uint8_t drei[3] = {1, 1, 1};
  Verweigert([&] { WebPDecoder::BuildHuffman(drei); }, "VP8L: uebervollstaendiger Huffman-Code.", false);

  // The symbol is the index of the one non-zero length, here 2.
  const std::uint8_t sieben[4] = {0, 0, 7, 0};
  WebPDecoder::BitReader nichts({});
  EXPECT_EQ(WebPDecoder::BuildHuffman(sieben).Decode(nichts), 2) << "one symbol reads no bit";

  // Lengths {1, 2}: "0" is symbol 0, "10" symbol 1, "11" reaches nothing.
  const std::uint8_t unvollstaendig[2] = {1, 2};
  const auto code = WebPDecoder::BuildHuffman(unvollstaendig);
  // The first byte gives 0, then 1 and 0, so it holds symbol 0 and symbol 1 in three bits. The
  // second byte starts with 1 and 1, the pattern no code reaches, and is read by a reader of its
  // own further down.
  const std::uint8_t bits[] = {0b0000'0010, 0b0000'0011};  // first bit in bit 0
  WebPDecoder::BitReader r(bits);
  EXPECT_EQ(code.Decode(r), 0);
  EXPECT_EQ(code.Decode(r), 1);
  WebPDecoder::BitReader schlecht(std::span<const std::uint8_t>(bits + 1, 1));
  Verweigert([&] { code.Decode(schlecht); }, "VP8L: ungueltiger Huffman-Code.", false);
}

// Lengths 1, 2, ..., 15, 15: symbol k is k ones and a zero, the last two are 15 bits long, so
// the codes past 8 bits all share the prefix of eight ones with lengths 9 to 15 beneath it.
TEST(WebPHuffman, CodesLongerThanEightBits) {
  // The lengths fill the code space exactly: 1/2 + 1/4 + ... + 1/2^15 leaves 1/2^15 free, which
  // the second code of 15 bits takes.
  std::uint8_t laengen[16];
  for (int k = 0; k < 15; ++k) laengen[k] = static_cast<std::uint8_t>(k + 1);
  laengen[15] = 15;
  const auto code = WebPDecoder::BuildHuffman(laengen);
  BitSchreiber s;
  // Symbols up to 7 have codes of at most 8 bits and resolve in the first table; 8 and above need
  // the second. Mixing them checks that both ways take exactly the bits of their code, since one
  // wrong length would spoil the symbols that follow.
  const int folge[] = {15, 0, 9, 14, 8, 1, 12, 7, 15, 10};
  for (const int k : folge) {
    s.Bits((1u << std::min(k, 15)) - 1, std::min(k, 15));
    if (k < 15) s.Bits(0, 1);
  }
  s.Bits(1, 1);  // a last "1" that the next code does not finish
  WebPDecoder::BitReader r(s.bytes);
  for (const int k : folge) EXPECT_EQ(code.Decode(r), k);
  EXPECT_EQ(code.Decode(r), 1) << "the zeros past the end complete \"10\"";

  // Without the last symbol fifteen ones reach nothing.
  const auto luecke = WebPDecoder::BuildHuffman(std::span<const std::uint8_t>(laengen, 15));
  BitSchreiber t;
  t.Bits(0x7FF, 12);  // eleven ones and a zero: symbol 11
  t.Bits(0x7FFF, 15);
  t.Bits(0x7FFF, 15);
  WebPDecoder::BitReader q(t.bytes);
  EXPECT_EQ(luecke.Decode(q), 11);
  Verweigert([&] { luecke.Decode(q); }, "VP8L: ungueltiger Huffman-Code.", false);
}

// The bits of all three codes and the two symbols to decode lie in one stream, so each read must
// stop exactly where the next part begins.
TEST(WebPHuffman, SimpleCodes) {
  BitSchreiber s;
  s.Paar(200, 5);
  // Written lowest bit first, this is 0 and then 1. The smaller symbol has code 0 whatever the
  // order in the stream, so 5 comes out before 200.
  s.Bits(0b10, 2);
  s.Bits(1, 1);  // simple, two symbols, both 7
  s.Bits(1, 1);
  s.Bits(1, 1);
  s.Bits(7, 8);
  s.Bits(7, 8);
  // The four fields are: simple code, one symbol, symbol stored in 8 bits, value 50. Eight bits
  // can name values the alphabet lacks, hence the check against its 40 symbols.
  s.Bits(1, 1);  // one 8-bit symbol 50 in the 40-symbol distance alphabet
  s.Bits(0, 1);
  s.Bits(1, 1);
  s.Bits(50, 8);
  WebPDecoder::BitReader r(s.bytes);
  const auto paar = WebPDecoder::ReadHuffmanCode(256, r);
  EXPECT_EQ(paar.Decode(r), 5);
  EXPECT_EQ(paar.Decode(r), 200);
  const auto gleich = WebPDecoder::ReadHuffmanCode(256, r);
  EXPECT_TRUE(gleich.IstEinfach());
  WebPDecoder::BitReader nichts({});
  EXPECT_EQ(gleich.Decode(nichts), 7);
  Verweigert([&] { WebPDecoder::ReadHuffmanCode(40, r); },
             "VP8L: einfacher Huffman-Code mit Symbol ausserhalb des Alphabets.", false);
}

// A normal code whose code-length code has the symbols 8 and 16 (one bit each) and 17.
WebPBytes NormalerCode(bool grenze, std::uint32_t grenzwert, const std::vector<std::pair<int, int>>& tokens) {
  BitSchreiber s;
  s.Bits(0, 1);
  // The field holds the count less 4. Thirteen lengths are needed because symbol 8 stands at the
  // twelfth place of this fixed order.
  s.Bits(13 - 4, 4);  // lengths for 17 18 0 1 2 3 4 5 16 6 7 8 9
  const int laengen[13] = {2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0};
  for (int l : laengen) s.Bits(static_cast<std::uint32_t>(l), 3);
  s.Bits(grenze ? 1 : 0, 1);
  if (grenze) {
    // The stored value is the limit less 2 and gets two bits here, so grenzwert must be 2 to 5.
    s.Bits(0, 3);  // k = 0: 2 bits
    s.Bits(grenzwert - 2, 2);
  }
  // Canonical: 8 -> "0", 16 -> "10", 17 -> "11" (first bit read is the top bit).
  for (const auto& [token, extra] : tokens) {
    if (token == 8) s.Bits(0, 1);
    // Prefix codes are read from their top bit, but Bits writes the lowest first; "10" must
    // therefore be passed as 0b01. The two extra bits add to a repeat count of 3.
    if (token == 16) s.Bits(0b01, 2), s.Bits(static_cast<std::uint32_t>(extra), 2);
    // Three extra bits on a base of 3 give runs of 3 to 10 zero lengths.
    if (token == 17) s.Bits(0b11, 2), s.Bits(static_cast<std::uint32_t>(extra), 3);
  }
  return s.bytes;
}

TEST(WebPHuffman, NormalCodesTokensAndLimits) {
  {
    // Code 16 first repeats the starting length 8 (three times), then a token limit of 2 ends
    // the list: symbols 0-2 and 3 have length 8, the rest 0.
    const WebPBytes b = NormalerCode(true, 2, {{16, 0}, {8, 0}, {8, 0}});
    WebPDecoder::BitReader r(b);
    const auto code = WebPDecoder::ReadHuffmanCode(10, r);
    EXPECT_FALSE(code.IstEinfach());
    // Four symbols of length 8 occupy only the codes 00000000 to 00000011, so eight ones reach
    // nothing.
    const std::uint8_t bits[] = {0, 0xFF};
    WebPDecoder::BitReader d(bits);
    EXPECT_EQ(code.Decode(d), 0);  // "00000000"
    Verweigert([&] { code.Decode(d); }, "VP8L: ungueltiger Huffman-Code.", false);
  }
  {
    // The limit of 5 exceeds the alphabet of 4 and is refused in itself, so no tokens need to
    // follow.
    const WebPBytes b = NormalerCode(true, 5, {});
    WebPDecoder::BitReader r(b);
    Verweigert([&] { WebPDecoder::ReadHuffmanCode(4, r); }, "VP8L: max_symbol groesser als das Alphabet.", false);
  }
  {
    const WebPBytes b = NormalerCode(false, 0, {{8, 0}, {17, 7}});  // 1 + 10 zeros in 8 positions
    WebPDecoder::BitReader r(b);
    Verweigert([&] { WebPDecoder::ReadHuffmanCode(8, r); }, "VP8L: Code-Laengen-Wiederholung ueberlaeuft das Alphabet.",
               false);
  }
}

// ---- entropy-coded image ----

TEST(WebPImageStream, Distances) {
  struct Fall {
    std::int32_t breite;
    std::int64_t code, abstand;
  };
  // Codes above 120 are the distance plus 120: 1000 gives 880. Lower codes name a nearby pixel by
  // rows and columns, so they depend on the width: 103 is two rows and 8 pixels back, 208 at width
  // 100. Results below 1 are raised to 1, as for code 4 at width 1, which is one row back less one
  // pixel, or 0.
  const Fall faelle[] = {{10, 1, 10},     {10, 2, 1},      {10, 121, 1}, {10, 1000, 880}, {100, 102, 108},
                         {100, 103, 208}, {100, 120, 708}, {1, 4, 1},    {10, 0, 1}};
  for (const Fall& f : faelle)
    EXPECT_EQ(WebPDecoder::PlaneCodeToDistance(f.breite, f.code), f.abstand) << f.breite << " " << f.code;
  const std::uint8_t einsen[] = {0xFF, 0xFF, 0xFF, 0xFF};
  WebPDecoder::BitReader r(einsen);
  // Prefixes below 4 carry no extra bits and mean the prefix plus 1. The three calls share one
  // reader and take 0, 1 and 10 of its 32 bits.
  EXPECT_EQ(WebPDecoder::GetCopyValue(3, r), 4u);
  EXPECT_EQ(WebPDecoder::GetCopyValue(4, r), 6u);                 // (2 << 1) + 1 + 1
  EXPECT_EQ(WebPDecoder::GetCopyValue(23, r), 3072u + 1023 + 1);  // 10 extra bits
}

// w x 1 with a literal code (0x40) and one length prefix; the distance code's symbol 1 is distance 1.
WebPBytes MitRueckverweis(int breite, int laengenPrefix, const std::vector<std::pair<int, int>>& symbole) {
  BitSchreiber s;
  s.Kopf(breite, 1);
  s.Bits(0, 3);  // no transform, cache or meta codes
  // The alphabet is 256 green literals plus 24 length prefixes. With two symbols of one bit each,
  // the smaller one, the literal, is bit 0 and the length is bit 1.
  s.Normal2(280, 0x40, 256 + laengenPrefix);
  s.Einzeln(1);
  s.Einzeln(2);
  s.Einzeln(255);
  // Distance symbol 1 stands for the value 2, and plane code 2 is the pixel to the left, hence
  // distance 1.
  s.Einzeln(1);
  // The extra bits follow the symbol and are zero, because the value is 0 or 1 and only the width
  // of the field grows.
  for (const auto& [bit, extra] : symbole) s.Bits(static_cast<std::uint32_t>(bit), 1 + extra);
  return s.bytes;
}

TEST(WebPImageStream, BackwardReferences) {
  // One literal, then length 5 (prefix 4, extra bit 0) at distance 1.
  const RgbaImage bild = WebPDecoder::DecodeVp8l(MitRueckverweis(6, 4, {{0, 0}, {1, 1}}));
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Pixel(bild, x, 0), (Px{1, 0x40, 2, 255}));
  // The copy comes first, so there is no pixel yet that lies one position back.
  Verweigert(
      [&] {
        WebPDecoder::DecodeVp8l(MitRueckverweis(6, 0, {{1, 0}}));
      },
      "VP8L: ungueltige LZ77-Rueckwaertsreferenz.", false);
  // One literal and a copy of five make six pixels, one more than the width of 5 holds. The copy
  // is refused, not shortened.
  Verweigert(
      [&] {
        WebPDecoder::DecodeVp8l(MitRueckverweis(5, 4, {{0, 0}, {1, 1}}));
      },
      "VP8L: ungueltige LZ77-Rueckwaertsreferenz.", false);
}

TEST(WebPImageStream, ColourCache) {
  // The values just outside the permitted range of 1 to 11 bits.
  for (int bits : {0, 12}) {
    BitSchreiber s;
    s.Kopf(1, 1);
    s.Bits(0, 1);
    s.Bits(1, 1);
    s.Bits(static_cast<std::uint32_t>(bits), 4);
    Verweigert([&] { WebPDecoder::DecodeVp8l(s.bytes); },
               ("Ungueltige VP8L-Farb-Cache-Bits " + std::to_string(bits) + ".").c_str(), false);
  }
  // Cache of 2 entries: a literal, then a reference to the slot it did not fill.
  BitSchreiber s;
  s.Kopf(2, 1);
  s.Bits(0, 1);
  s.Bits(1, 1);
  s.Bits(1, 4);
  s.Bits(0, 1);
  // A cache of two entries adds the green symbols 280 and 281 behind the literals and length
  // prefixes; 281 names slot 1.
  s.Normal2(282, 7, 280 + 1);
  s.Einzeln(9);
  s.Einzeln(9);
  s.Einzeln(9);
  s.Einzeln(0);
  s.Bits(0, 1);
  s.Bits(1, 1);
  const RgbaImage bild = WebPDecoder::DecodeVp8l(s.bytes);
  EXPECT_EQ(Pixel(bild, 0, 0), (Px{9, 7, 9, 9}));
  // 0x09090709 × 0x1E35A7BD lands in slot 0 or 1; slot 1 is read.
  const std::uint32_t slot = (0x09090709u * 0x1E35A7BDu) >> 31;
  EXPECT_EQ(Pixel(bild, 1, 0), slot == 1 ? (Px{9, 7, 9, 9}) : (Px{0, 0, 0, 0}));
}

// The stream needs groesste + 1 groups, since the count follows from the largest index in the meta
// image, not from a field of its own.
WebPBytes MitGruppen(std::uint32_t groesste) {
  BitSchreiber s;
  s.Kopf(4, 4);
  s.Bits(0, 1);
  s.Bits(0, 1);  // no cache
  s.Bits(1, 1);  // meta codes
  s.Bits(0, 3);  // 4 x 4 blocks: a 1 x 1 meta image
  s.Bits(0, 1);  // its cache
  // A group index is 16 bits wide and sits in the red and green channels, so it is shifted past
  // blue.
  s.Farbgruppe(groesste << 8);
  // Only the last group yields the expected colour, so a wrong choice of group would show. For
  // 20,000 no groups are written: the count is refused before they would be read.
  for (std::uint32_t g = 0; g <= groesste && groesste < 20'000; ++g) s.Farbgruppe(g == groesste ? 0xFF112233u : 0);
  return s.bytes;
}

TEST(WebPImageStream, AtMostTwentyThousandGroups) {
  EXPECT_EQ(Pixel(WebPDecoder::DecodeVp8l(MitGruppen(19'999)), 3, 3), (Px{0x11, 0x22, 0x33, 0xFF}));
  Verweigert([&] { WebPDecoder::DecodeVp8l(MitGruppen(20'000)); }, "VP8L: zu viele Huffman-Gruppen.", false);
}

// ---- header and transforms ----

TEST(WebPVp8l, HeaderChecks) {
  Verweigert([&] { WebPDecoder::DecodeVp8l({}); }, "VP8L-Signaturbyte fehlt.", false);
  BitSchreiber v;
  v.Kopf(1, 1, 0, 1);
  Verweigert([&] { WebPDecoder::DecodeVp8l(v.bytes); }, "VP8L-Version 1 wird nicht unterstuetzt (nur 0).", true);
  BitSchreiber g;
  // 16384 is the largest side the 14-bit size fields can express. No image data follows, so the
  // refusal rests on the header alone.
  g.Kopf(16384, 16384);
  Verweigert([&] { WebPDecoder::DecodeVp8l(g.bytes); },
             "WebP ist zu gross: 16384x16384 ueberschreitet die Grenze von 64000000 Pixeln.", false);
  BitSchreiber d;
  // Transform 2, subtract green, has no data of its own, so the second one can follow at once.
  d.Kopf(1, 1);
  d.Bits(1, 1);
  d.Bits(2, 2);
  d.Bits(1, 1);
  d.Bits(2, 2);
  Verweigert([&] { WebPDecoder::DecodeVp8l(d.bytes); }, "VP8L: doppelte Transformation.", false);
  // The alpha hint says opaque; the decoded alpha stays.
  const RgbaImage eins = WebPDecoder::DecodeVp8l(test::Vp8lFlaeche(1, 1, 0x40102030));
  EXPECT_EQ(Pixel(eins, 0, 0), (Px{0x10, 0x20, 0x30, 0x40}));
}

// Encodes an image whose pixels all have the residual rest and whose blocks all use the mode
// modus. Both are groups of single symbols, so no bits per pixel follow them.
RgbaImage MitPraediktor(int modus, int breite = 2, int hoehe = 2, std::uint32_t rest = 0x01020304) {
  BitSchreiber s;
  s.Kopf(breite, hoehe);
  s.Bits(1, 1);
  s.Bits(0, 2);
  s.Bits(0, 3);  // 4 x 4 blocks
  s.Bits(0, 1);
  // The mode of a block is the green channel of its pixel in the transform image.
  s.Farbgruppe(static_cast<std::uint32_t>(modus) << 8);
  s.Bits(0, 1);  // no more transforms
  // Two flags here, cache and meta codes, but only one above: an image that serves a transform has
  // no meta-code flag.
  s.Bits(0, 2);
  s.Farbgruppe(rest);
  return WebPDecoder::DecodeVp8l(s.bytes);
}

// Each mode over rows of whole and partial 4-pixel runs, against the pixel-by-pixel rule; the
// second residual makes the sums wrap and the clamping modes clamp.
TEST(WebPVp8l, PredictorRunsEqualThePixelRule) {
  // A width of 11 gives two full runs of four and a rest of three.
  constexpr int w = 11, h = 4;
  for (const std::uint32_t rest : {0x01020304u, 0x80F0107Fu})
    for (int modus = 0; modus < 14; ++modus) {
      std::uint32_t soll[h][w];
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Row 0 and column 0 have fixed predictions whatever the mode. For the last pixel of a
          // row the top-right neighbour is the first pixel of the current row, the one that
          // follows the row above in memory.
          std::uint32_t vorhersage;
          if (y == 0)
            vorhersage = x == 0 ? 0xFF000000u : soll[0][x - 1];
          else if (x == 0)
            vorhersage = soll[y - 1][0];
          else
            vorhersage = WebPDecoder::Predict(modus, soll[y][x - 1], soll[y - 1][x], soll[y - 1][x - 1],
                                              x + 1 < w ? soll[y - 1][x + 1] : soll[y][0]);
          soll[y][x] = WebPDecoder::AddPixels(rest, vorhersage);
        }
      const RgbaImage b = MitPraediktor(modus, w, h, rest);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const std::uint32_t a = soll[y][x];
          ASSERT_EQ(Pixel(b, x, y), (Px{static_cast<std::uint8_t>(a >> 16), static_cast<std::uint8_t>(a >> 8),
                                        static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 24)}))
              << "mode " << modus << ", residual " << std::hex << rest << std::dec << ", (" << x << ", " << y << ")";
        }
    }
}

TEST(WebPVp8l, PredictorModesAboveThirteenPredictLeft) {
  const RgbaImage links = MitPraediktor(1);
  // (0, 0) black + residual, row 0 from the left, column 0 from above.
  EXPECT_EQ(Pixel(links, 0, 0), (Px{0x02, 0x03, 0x04, 0x00}));
  // Row 0 adds the residual to the left pixel, so red is 2 + 2 = 4. Alpha has already wrapped at
  // (0, 0), where 0xFF + 1 gives 0, and goes on from there to 1.
  EXPECT_EQ(Pixel(links, 1, 0), (Px{0x04, 0x06, 0x08, 0x01}));
  EXPECT_EQ(Pixel(links, 0, 1), (Px{0x04, 0x06, 0x08, 0x01}));
  EXPECT_EQ(Pixel(links, 1, 1), (Px{0x06, 0x09, 0x0C, 0x02}));
  // The whole green byte counts as the mode: the low four bits of 200 alone would be 8, a
  // different prediction.
  for (int modus : {14, 15, 200}) {
    const RgbaImage b = MitPraediktor(modus);
    EXPECT_TRUE(std::equal(b.Rgba().begin(), b.Rgba().end(), links.Rgba().begin())) << modus;
  }
  EXPECT_EQ(Pixel(MitPraediktor(4), 1, 1), (Px{0x04, 0x06, 0x08, 0x01})) << "top-left differs from left";
  // In blue the average is 0x20 and the correction (0x20 - 0x25) / 2 is -2, which gives 0x1E;
  // rounding down would give 0x1D. In red 255 + 127 is clamped to 255.
  EXPECT_EQ(WebPDecoder::Predict(13, 0x00FF0020, 0x00FF0020, 0x00000025, 0), 0x00FF001Eu)
      << "the halving truncates towards zero and clamps";
  // The gradient is 0x10 + 0x20 - 0x18 = 0x18, which is 8 away from both the left and the top
  // pixel.
  EXPECT_EQ(WebPDecoder::Select(0x00000010, 0x00000020, 0x00000018), 0x00000020u) << "a tie gives the top pixel";
}

// Encodes an image of one repeated packed word. Palette entries are stored as differences from the
// entry before, so entry k is k + 1 times the delta in each channel, modulo 256.
RgbaImage MitPalette(int groesse, int breite, std::uint8_t gruen, int hoehe = 1) {
  BitSchreiber s;
  s.Kopf(breite, hoehe);
  s.Bits(1, 1);
  s.Bits(3, 2);
  s.Bits(static_cast<std::uint32_t>(groesse - 1), 8);
  s.Bits(0, 1);
  s.Farbgruppe(0x80102030);  // every entry the same delta
  s.Bits(0, 1);
  s.Bits(0, 2);
  s.Farbgruppe(std::uint32_t{gruen} << 8);
  return WebPDecoder::DecodeVp8l(s.bytes);
}

TEST(WebPVp8l, ColourIndexing) {
  // Two colours: 8 indices of 1 bit per word, so 9 pixels are coded 2 words wide.
  const RgbaImage zwei = MitPalette(2, 9, 0b1010'0101);
  // Entry 1 doubles the delta, and its alpha 0x80 + 0x80 wraps to 0.
  const Px a{0x10, 0x20, 0x30, 0x80}, b{0x20, 0x40, 0x60, 0x00};
  // Indices are taken from the lowest bit upwards: 1, 0, 1, 0, 0, 1, 0, 1. The ninth pixel starts
  // the second word, which has the same value, so it is index 1 again.
  const Px erwartet[9] = {b, a, b, a, a, b, a, b, b};
  for (int x = 0; x < 9; ++x) EXPECT_EQ(Pixel(zwei, x, 0), erwartet[x]) << x;
  // Three colours, 2 bits each: index 3 lies beyond the palette.
  const RgbaImage drei = MitPalette(3, 4, 0b11'10'01'00);
  EXPECT_EQ(Pixel(drei, 2, 0), (Px{0x30, 0x60, 0x90, 0x80}));
  EXPECT_EQ(Pixel(drei, 3, 0), (Px{0, 0, 0, 0}));
  // Every packing over several rows, with and without a partly used last word: the rows are
  // expanded in place, so a word overwritten before it is read shows in a later row.
  const struct {
    // The palette size decides the packing: up to 2 colours take 1 bit, up to 4 take 2, up to 16
    // take 4, and more take a whole byte.
    int groesse, breite, bitsJe;
  } faelle[] = {{2, 9, 1}, {2, 16, 1}, {4, 7, 2}, {16, 5, 4}, {16, 6, 4}, {17, 5, 8}};
  for (const auto& f : faelle) {
    constexpr std::uint8_t gruen = 0b1011'0100;
    const RgbaImage b = MitPalette(f.groesse, f.breite, gruen, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < f.breite; ++x) {
        // For 17 colours the index is the full 0xB4 = 180, beyond the palette, so that row of the
        // table expects transparent black throughout.
        const int je = 8 / f.bitsJe, index = (gruen >> (f.bitsJe * (x % je))) & ((1 << f.bitsJe) - 1);
        const auto k = static_cast<std::uint8_t>(index + 1);
        const Px soll = index < f.groesse ? Px{static_cast<std::uint8_t>(k * 0x10), static_cast<std::uint8_t>(k * 0x20),
                                               static_cast<std::uint8_t>(k * 0x30), static_cast<std::uint8_t>(k * 0x80)}
                                          : Px{0, 0, 0, 0};
        ASSERT_EQ(Pixel(b, x, y), soll) << f.groesse << " colours, " << f.breite << " wide, (" << x << ", " << y << ")";
      }
  }
}

// ---- container ----

TEST(WebPContainer, ChunksAndRefusals) {
  const WebPBytes nurAnderes = Riff({WebPChunk("ICCP", {1, 2, 3})});
  Verweigert([&] { WebPDecoder::Decode(nurAnderes); }, "WebP ohne dekodierbares VP8L- oder VP8-Bild.", true);
  Verweigert([&] { WebPDecoder::DecodeAnimation(nurAnderes, 1000); }, "WebP ohne dekodierbares VP8L- oder VP8-Bild.",
             true);
  // Eleven bytes are one short of the 12-byte header.
  Verweigert([&] { WebPDecoder::Decode(WebPBytes(11, 'R')); }, "Kein WebP (RIFF/WEBP-Kopf fehlt).", false);
  WebPBytes falsch = nurAnderes;
  falsch[8] = 'X';
  Verweigert([&] { WebPDecoder::DecodeAnimation(falsch, 1000); }, "Kein WebP (RIFF/WEBP-Kopf fehlt).", false);

  // An odd chunk is padded; the RIFF size is never read.
  const WebPBytes gepolstert = Riff({WebPChunk("EXIF", {1, 2, 3}), Flaeche(2, 1, 0xFF0000FF)}, 3);
  EXPECT_EQ(Pixel(WebPDecoder::Decode(gepolstert), 1, 0), (Px{0, 0, 0xFF, 0xFF}));

  // The still entry stops at its image; the animation reader reads every chunk.
  const WebPBytes kurz = Riff({Flaeche(1, 1, 0xFF000000), WebPChunk("JUNK", {}, 1000)});
  EXPECT_EQ(WebPDecoder::Decode(kurz).Width(), 1);
  Verweigert([&] { WebPDecoder::DecodeAnimation(kurz, 1000); }, "WebP-Chunk abgeschnitten.", false);
  // This size would be negative as a signed 32-bit number, and it must still count as longer than
  // the data.
  Verweigert([&] { WebPDecoder::Decode(Riff({WebPChunk("VP8L", {}, 0x80000000u)})); }, "WebP-Chunk abgeschnitten.",
             false);

  // The picture has 6 pixels against a budget of 1: a still image is returned all the same.
  const WebPAnimation still = WebPDecoder::DecodeAnimation(Riff({Flaeche(3, 2, 0xFF00FF00)}), 1);
  EXPECT_EQ(still.Width, 3);
  EXPECT_EQ(still.Height, 2);
  EXPECT_EQ(still.LoopCount, 0);
  ASSERT_EQ(still.Frames.size(), 1u);
  EXPECT_EQ(still.Frames[0].DelayMilliseconds, 0);

  // ANMF frames without ANIM are not an animation: only their still image counts.
  Verweigert([&] { WebPDecoder::DecodeAnimation(Riff({test::Anmf(0, 0, 1, 1, 5, 0, Flaeche(1, 1, 0))}), 100); },
             "WebP ohne dekodierbares VP8L- oder VP8-Bild.", true);
}

TEST(WebPAnimation, BudgetCanvasAndFrameChecks) {
  const WebPBytes klein = Flaeche(1, 1, 0xFF0000FF);
  const WebPAnimation zwei = WebPDecoder::DecodeAnimation(
      Riff({test::Vp8x(100, 100), test::Anim(3), test::Anmf(0, 0, 1, 1, 10, 0, klein),
            test::Anmf(2, 2, 1, 1, 20, 0, klein), test::Anmf(4, 4, 1, 1, 30, 0, klein), WebPChunk("JUNK", {}, 999)}),
      25'000);
  EXPECT_EQ(zwei.Frames.size(), 2u) << "the third would need 30,000; the damaged chunk after it is not read";
  EXPECT_EQ(zwei.LoopCount, 3);
  EXPECT_EQ(zwei.Frames[1].DelayMilliseconds, 20);

  // Without VP8X the canvas is derived from the frame's extent: 10 + 30 by 20 + 40. The first
  // frame is kept although its 2,400 pixels exceed the budget of 1.
  const WebPAnimation ohneVp8x =
      WebPDecoder::DecodeAnimation(Riff({test::Anim(0), test::Anmf(10, 20, 30, 40, 0, 0, Flaeche(30, 40, 0))}), 1);
  EXPECT_EQ(ohneVp8x.Width, 40);
  EXPECT_EQ(ohneVp8x.Height, 60);

  Verweigert(
      [&] {
        WebPDecoder::DecodeAnimation(Riff({test::Anim(0), test::Anmf(0, 0, 2, 2, 0, 0, klein)}), 100);
      },
      "WebP: der ANMF-Kopf nennt 2x2, das Bild ist aber 1x1.", false);
  // 8001 x 8000 is 64,008,000 pixels, just above the limit of 64,000,000.
  Verweigert(
      [&] {
        WebPDecoder::DecodeAnimation(Riff({test::Vp8x(8001, 8000), test::Anmf(0, 0, 1, 1, 0, 0, klein)}), 1);
      },
      "WebP-Flaeche ueberschreitet den Pixel-Deckel.", false);
}

TEST(WebPAnimation, ClippingAndDisposal) {
  // Only the 2 x 2 corner of the first frame lies on the canvas. Its flag 1 asks for its area to
  // be cleared afterwards, which must affect the second picture but not the stored first one.
  const WebPAnimation a = WebPDecoder::DecodeAnimation(
      Riff({test::Vp8x(4, 4), test::Anim(0), test::Anmf(2, 2, 4, 4, 0, 1, Flaeche(4, 4, 0xFF0000FF)),
            test::Anmf(0, 0, 1, 1, 0, 0, Flaeche(1, 1, 0xFFFF0000))}),
      1000);
  ASSERT_EQ(a.Frames.size(), 2u);
  EXPECT_EQ(Pixel(*a.Frames[0].Image, 3, 3), (Px{0, 0, 0xFF, 0xFF})) << "clipped, not refused";
  EXPECT_EQ(Pixel(*a.Frames[0].Image, 1, 1), (Px{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(*a.Frames[1].Image, 3, 3), (Px{0, 0, 0, 0})) << "cleared after the copy";
  EXPECT_EQ(Pixel(*a.Frames[1].Image, 0, 0), (Px{0xFF, 0, 0, 0xFF}));
  // Each kept frame needs its own buffer; a shared one would let later painting change frames
  // already handed out.
  EXPECT_NE(a.Frames[0].Image->Feld(), a.Frames[1].Image->Feld());
}

TEST(WebPAnimation, StraightAlphaOver) {
  // Half-transparent red over opaque white keeps red at 255, while green and blue retain 127/255
  // of the white. The white frame between them has flag 2 and replaces the canvas without
  // blending.
  const WebPBytes rot = Flaeche(1, 1, 0x80FF0000);
  const WebPAnimation a = WebPDecoder::DecodeAnimation(
      Riff({test::Vp8x(1, 1), test::Anim(0), test::Anmf(0, 0, 1, 1, 0, 0, rot),
            test::Anmf(0, 0, 1, 1, 0, 2, Flaeche(1, 1, 0xFFFFFFFF)), test::Anmf(0, 0, 1, 1, 0, 0, rot)}),
      1000);
  ASSERT_EQ(a.Frames.size(), 3u);
  EXPECT_EQ(Pixel(*a.Frames[0].Image, 0, 0), (Px{255, 0, 0, 128})) << "over transparent";
  EXPECT_EQ(Pixel(*a.Frames[2].Image, 0, 0), (Px{255, 127, 127, 255})) << "over white";
}

// Frames covering the whole canvas become the shown state without a copy of the canvas; a
// disposal of the whole canvas leaves it transparent black again.
TEST(WebPAnimation, WholeCanvasFramesAndDisposal) {
  // The flags decide each step: 1 clears the frame's area after it is shown, 2 replaces without
  // blending. Frames of the full size alternate with single pixels, so buffers that were taken
  // over are followed by frames that must start from a copy.
  const WebPAnimation a = WebPDecoder::DecodeAnimation(
      Riff({test::Vp8x(2, 2), test::Anim(0), test::Anmf(0, 0, 2, 2, 0, 0, Flaeche(2, 2, 0x00FF0000)),
            test::Anmf(0, 0, 2, 2, 0, 1, Flaeche(2, 2, 0x80FF0000)),
            test::Anmf(0, 0, 1, 1, 0, 0, Flaeche(1, 1, 0xFF00FF00)),
            test::Anmf(0, 0, 2, 2, 0, 2, Flaeche(2, 2, 0x00FF0000)),
            test::Anmf(0, 0, 1, 1, 0, 0, Flaeche(1, 1, 0x800000FF))}),
      1000);
  ASSERT_EQ(a.Frames.size(), 5u);
  const struct {
    std::size_t bild;
    int x, y;
    Px soll;
    const char* was;
  } faelle[] = {
      {0, 1, 1, {0, 0, 0, 0}, "over transparent black clears a transparent pixel's colour"},
      {1, 1, 1, {255, 0, 0, 128}, "over the first frame"},
      {2, 0, 0, {0, 255, 0, 255}, "painted after the whole canvas was disposed"},
      {2, 1, 1, {0, 0, 0, 0}, "disposed"},
      {3, 1, 1, {255, 0, 0, 0}, "replaced without blending keeps the colour"},
      {4, 0, 0, {0, 0, 255, 128}, "over a transparent pixel of the frame before"},
      {4, 1, 1, {255, 0, 0, 0}, "copied from the frame before"},
  };
  for (const auto& f : faelle) EXPECT_EQ(Pixel(*a.Frames[f.bild].Image, f.x, f.y), f.soll) << f.was;
  for (std::size_t i = 1; i < a.Frames.size(); ++i)
    EXPECT_NE(a.Frames[i - 1].Image->Feld(), a.Frames[i].Image->Feld()) << i;
  EXPECT_EQ(Pixel(*a.Frames[3].Image, 0, 0), (Px{255, 0, 0, 0})) << "the next frame paints on its own copy";
}

TEST(WebPAnimation, Vp8xAfterTheFirstFrame) {
  const WebPBytes bild = Flaeche(2, 2, 0xFF000000);
  // The first frame was already composed on a 2 x 2 canvas, so a later VP8X with another size is
  // refused.
  Verweigert(
      [&] {
        WebPDecoder::DecodeAnimation(Riff({test::Vp8x(2, 2), test::Anim(0), test::Anmf(0, 0, 2, 2, 0, 0, bild),
                                           test::Vp8x(4000, 4000), test::Anmf(0, 0, 2, 2, 0, 0, bild)}),
                                     1'000'000);
      },
      "WebP: VP8X nach dem ersten ANMF-Bild aendert die Flaeche.", false);
  // Here the canvas comes from the first frame and is 2 x 2, the same size the VP8X then states.
  const WebPAnimation gleich = WebPDecoder::DecodeAnimation(
      Riff({test::Anim(0), test::Anmf(0, 0, 2, 2, 0, 0, bild), test::Vp8x(2, 2), test::Anmf(0, 0, 2, 2, 0, 0, bild)}),
      1000);
  EXPECT_EQ(gleich.Frames.size(), 2u) << "a VP8X that keeps the size is harmless";
}

TEST(WebPAnimation, HugeFramesCountTheirOwnArea) {
  // Each frame decodes to a million pixels from a few bytes, on a 10 x 10 canvas.
  const WebPBytes gross = Flaeche(1000, 1000, 0xFF00FF00);
  // Counted by canvas, three frames would cost only 300 pixels. Counted by their own area, the
  // second would bring the total to 2,000,000, above the budget.
  const WebPAnimation a = WebPDecoder::DecodeAnimation(
      Riff({test::Vp8x(10, 10), test::Anim(0), test::Anmf(0, 0, 1000, 1000, 0, 0, gross),
            test::Anmf(0, 0, 1000, 1000, 0, 0, gross), test::Anmf(0, 0, 1000, 1000, 0, 0, gross)}),
      1'500'000);
  ASSERT_EQ(a.Frames.size(), 1u);
  EXPECT_EQ(a.Width, 10);
  EXPECT_EQ(Pixel(*a.Frames[0].Image, 9, 9), (Px{0, 0xFF, 0, 0xFF}));
}

// ---- alpha of lossy images ----

WebPBytes MitAlph(const WebPBytes& alph) {
  // ALPH has to stand before the lossy image it belongs to.
  return Riff({test::Vp8x(3, 2), WebPChunk("ALPH", alph), WebPChunk("VP8 ", test::Vp8Kopf(3, 2))});
}

TEST(WebPAlpha, RawFiltersAndLosslessPlane) {
  const RgbaImage ohne = WebPDecoder::Decode(Riff({WebPChunk("VP8 ", test::Vp8Kopf(3, 2))}));
  const WebPBytes roh = {10, 5, 250, 20, 1, 2};
  // Rows of three pixels for filters 0 to 3, with sums modulo 256: under the horizontal filter 250
  // + 15 gives 9. Row 0 is filtered from the left in all three filters, and the first pixel of row
  // 1 from above. In the gradient filter the middle pixel of row 1 is 30 + 15 - 10 = 35, plus 1,
  // so 36.
  const std::array<std::array<std::uint8_t, 6>, 4> erwartet = {
      {{10, 5, 250, 20, 1, 2}, {10, 15, 9, 30, 31, 33}, {10, 15, 9, 30, 16, 11}, {10, 15, 9, 30, 36, 32}}};
  for (int filter = 0; filter < 4; ++filter) {
    SCOPED_TRACE(filter);
    // Compression takes bits 0 and 1, the filter bits 2 and 3, and pre-processing bits 4 and 5.
    WebPBytes alph{static_cast<std::uint8_t>(filter << 2 | 0x30)};  // pre-processing bits ignored
    alph.insert(alph.end(), roh.begin(), roh.end());
    const RgbaImage bild = WebPDecoder::Decode(MitAlph(alph));
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(bild.Rgba()[4 * i + 3], erwartet[static_cast<std::size_t>(filter)][static_cast<std::size_t>(i)]) << i;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(bild.Rgba()[4 * i + k], ohne.Rgba()[4 * i + k]) << "colour unchanged";
    }
  }
  BitSchreiber s;
  s.Bits(1, 8);  // compression 1, no filter; then a lossless stream without its header
  s.Bits(0, 3);
  s.Farbgruppe(0xFF004D00);
  // Byte 23 is the alpha of the sixth and last pixel. It comes from the green channel of the
  // lossless plane, not from its alpha, which is 0xFF.
  EXPECT_EQ(WebPDecoder::Decode(MitAlph(s.bytes)).Rgba()[23], 0x4D);

  Verweigert(
      [&] {
        WebPDecoder::Decode(MitAlph({2, 0, 0, 0, 0, 0, 0}));
      },
      "WebP: ALPH-Kompression 2 ist unbekannt.", false);
  // After the header byte only five values follow for six pixels.
  Verweigert([&] { WebPDecoder::Decode(MitAlph({0, 1, 2, 3, 4, 5})); }, "WebP: ALPH-Daten zu kurz.", false);
  EXPECT_EQ(ohne.Rgba()[3], 255) << "without ALPH a lossy image is opaque";
}

// ---- the rows of the dispatch and the UI entry ----

TEST(WebPEinstieg, RasterbildAndBilddatei) {
  const WebPBytes still = Riff({Flaeche(2, 3, 0x80FF0000)});
  const RgbaImage r = Rasterbild::Dekodiere(Rasterformat::WebP, still);
  EXPECT_EQ(Pixel(r, 1, 2), (Px{255, 0, 0, 128}));
  const auto b = Bilddatei::Dekodiere(still);
  EXPECT_EQ(b->Breite(), 2);
  EXPECT_TRUE(b->Frames().empty());
  // Bilddatei gives premultiplied ARGB words, so red 255 at alpha 128 becomes 0x80; Rasterbild
  // above keeps straight alpha.
  EXPECT_EQ(b->Pixeldaten()[0], 0x80800000u);

  const WebPBytes anim =
      Riff({test::Vp8x(2, 2), test::Anim(5), test::Anmf(0, 0, 1, 1, 10, 0, Flaeche(1, 1, 0xFF0000FF)),
            test::Anmf(0, 0, 2, 2, 11, 0, Flaeche(2, 2, 0xFF00FF00))});
  const auto a = Bilddatei::Dekodiere(anim);
  ASSERT_EQ(a->Frames().size(), 2u);
  EXPECT_EQ(a->LoopCount(), 5);
  // The file's delay of 10 ms is raised to 100 ms on this way, whereas DecodeAnimation reports
  // delays as they are stored.
  EXPECT_EQ(a->Frames()[0].Duration, std::chrono::duration_cast<ui::Zeitspanne>(std::chrono::milliseconds(100)));
}

}  // namespace
}  // namespace varnek::imaging
