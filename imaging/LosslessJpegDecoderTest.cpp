#include "imaging/LosslessJpegDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;
using LosslessJpegDecoder::BitReader;
using LosslessJpegDecoder::HuffmanTable;

// Entropy-coded bytes: ones and zeros most significant first, 0xFF stuffed with 0x00, the last
// byte filled with zeros.
struct Schreiber {
  Bytes daten;
  std::uint32_t bits = 0;
  int n = 0;
  int gestopft = 0;

  void Schreibe(std::uint32_t wert, int laenge) {
    for (int i = laenge - 1; i >= 0; --i) {
      bits = bits << 1 | ((wert >> i) & 1);
      if (++n == 8) Byte();
    }
  }
  void Byte() {
    daten.push_back(static_cast<std::uint8_t>(bits));
    if ((bits & 255) == 255) daten.push_back(0), ++gestopft;
    bits = 0, n = 0;
  }
  void Ende() {
    if (n == 0) return;
    bits <<= 8 - n;
    Byte();
  }
};

// Codes of every length from 1 to 16, so the prefix table meets short codes and the bit-wise
// search long ones: category 5 is "0", category 0 "10", 1 "110", …, 15 and 16 the two of length 16.
struct Tafel {
  std::array<std::uint8_t, 16> anzahl{};
  std::vector<std::uint8_t> werte{5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  std::array<std::uint32_t, 17> code{};
  std::array<int, 17> laenge{};

  Tafel() {
    anzahl.fill(1);
    anzahl[15] = 2;
    std::uint32_t c = 0;
    std::size_t k = 0;
    for (int l = 1; l <= 16; ++l, c <<= 1)
      for (int i = 0; i < anzahl[static_cast<std::size_t>(l - 1)]; ++i, ++c, ++k) {
        code[werte[k]] = c;
        laenge[werte[k]] = l;
      }
  }
  void Schreibe(Schreiber& s, int d) const {
    int kat = 0;
    while (kat < 16 && (std::abs(d) >> kat) != 0) ++kat;
    if (d == 32768) kat = 16;
    s.Schreibe(code[static_cast<std::size_t>(kat)], laenge[static_cast<std::size_t>(kat)]);
    if (kat > 0 && kat < 16) s.Schreibe(static_cast<std::uint32_t>(d > 0 ? d : d + (1 << kat) - 1), kat);
  }
};

int Zufallsdifferenz(std::mt19937& zufall) {
  const int kat = static_cast<int>(zufall() % 17);
  if (kat == 0) return 0;
  if (kat == 16) return 32768;
  const int betrag = (1 << (kat - 1)) + static_cast<int>(zufall() % (1u << (kat - 1)));
  return zufall() & 1 ? betrag : -betrag;
}

// Differences of every category across stuffed bytes, the zero bits where a segment's data runs
// out before its restart marker and at the end, and the segment after the marker.
TEST(LosslessJpegDecoder, DifferencesOfEveryCodeLengthAcrossMarkers) {
  const Tafel t;
  const HuffmanTable tabelle = HuffmanTable::Build(t.anzahl, t.werte);
  std::mt19937 zufall(17);
  std::vector<int> a(400), b(60);
  for (int& d : a) d = Zufallsdifferenz(zufall);
  for (int& d : b) d = Zufallsdifferenz(zufall);
  // Fifteen one bits make at least one 0xFF byte.
  a[7] = 32767;
  Schreiber s;
  for (int d : a) t.Schreibe(s, d);
  s.Ende();
  const int gestopft = s.gestopft;
  s.daten.insert(s.daten.end(), {0xFF, 0xD3});
  for (int d : b) t.Schreibe(s, d);
  s.Ende();
  s.daten.insert(s.daten.end(), {0xFF, 0xD9});
  ASSERT_GT(gestopft, 0);

  BitReader bits(s.daten, 0);
  EXPECT_FALSE(bits.Erschoepft());
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(LosslessJpegDecoder::ReadDifference(bits, tabelle), a[i]) << i;
  // Only zero bits are left: "0" is category 5, five zero bits make −31.
  EXPECT_TRUE(bits.Erschoepft());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LosslessJpegDecoder::ReadDifference(bits, tabelle), -31);
  bits.Restart();
  for (std::size_t i = 0; i < b.size(); ++i) ASSERT_EQ(LosslessJpegDecoder::ReadDifference(bits, tabelle), b[i]) << i;
  EXPECT_TRUE(bits.Erschoepft());
  EXPECT_EQ(LosslessJpegDecoder::ReadDifference(bits, tabelle), -31);
  EXPECT_EQ(bits.ReadBits(16), 0);
}

Bytes Segment(std::uint8_t marker, const Bytes& inhalt) {
  Bytes s{0xFF, marker, static_cast<std::uint8_t>((inhalt.size() + 2) >> 8),
          static_cast<std::uint8_t>(inhalt.size() + 2)};
  s.insert(s.end(), inhalt.begin(), inhalt.end());
  return s;
}

// Frames of two 16-bit components under every predictor, with restart intervals of whole lines,
// of parts of lines (13: a restart at a line's last pixel) and none: the samples come back,
// whichever lines the decoder takes whole.
TEST(LosslessJpegDecoder, EveryPredictorAndRestartInterval) {
  const Tafel t;
  constexpr std::int32_t w = 7, h = 6, nf = 2;
  std::mt19937 zufall(23);
  std::vector<std::uint16_t> proben(w * h * nf);
  for (std::uint16_t& v : proben) v = static_cast<std::uint16_t>(zufall() >> (zufall() % 16));
  Bytes dht{0x00};
  dht.insert(dht.end(), t.anzahl.begin(), t.anzahl.end());
  dht.insert(dht.end(), t.werte.begin(), t.werte.end());
  const Bytes sof{16, 0, h, 0, w, nf, 1, 0x11, 0, 2, 0x11, 0};
  for (std::uint8_t ps = 1; ps <= 7; ++ps)
    for (const std::int32_t intervall : {0, 1, 5, 7, 9, 13, 14}) {
      SCOPED_TRACE("Vorhersage " + std::to_string(ps) + ", Intervall " + std::to_string(intervall));
      Schreiber s;
      std::int64_t letzter = 0;
      int neustarts = 0;
      for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
          const std::int64_t hier = std::int64_t(y) * w + x;
          if (intervall > 0 && hier > 0 && hier % intervall == 0) {
            s.Ende();
            s.daten.insert(s.daten.end(), {0xFF, static_cast<std::uint8_t>(0xD0 + neustarts++ % 8)});
            letzter = hier;
          }
          for (std::size_t c = 0; c < nf; ++c) {
            const auto wert = [&](std::int32_t xx, std::int32_t yy) {
              return xx < 0 || yy < 0 ? 0 : proben[static_cast<std::size_t>((yy * w + xx) * nf) + c];
            };
            const std::int32_t p = LosslessJpegDecoder::PredictAfterRestart(
                ps, hier - letzter, x, y, w, wert(x - 1, y), wert(x, y - 1), wert(x - 1, y - 1), 1 << 15);
            std::int32_t d = (wert(x, y) - p) & 0xFFFF;
            if (d > 32768) d -= 65536;
            t.Schreibe(s, d);
          }
        }
      s.Ende();
      Bytes sos{nf, 1, 0, 2, 0, ps, 0, 0};
      Bytes datei{0xFF, 0xD8};
      for (const Bytes& teil :
           {Segment(0xC4, dht), Segment(0xC3, sof), Segment(0xDD, {0, static_cast<std::uint8_t>(intervall)}),
            Segment(0xDA, sos), s.daten, Bytes{0xFF, 0xD9}})
        datei.insert(datei.end(), teil.begin(), teil.end());
      EXPECT_EQ(*LosslessJpegDecoder::Decode(datei).Samples, proben);
    }
}

TEST(LosslessJpegDecoder, CodesOutsideTheTable) {
  // Two codes of length 2, 00 and 01: a leading one bit starts no code.
  std::array<std::uint8_t, 16> zwei{};
  zwei[1] = 2;
  const HuffmanTable t = HuffmanTable::Build(zwei, {3, 4});
  const Bytes daten{0x5F, 0x80};
  BitReader bits(daten, 0);
  EXPECT_EQ(t.Decode(bits), 4);
  EXPECT_EQ(t.Decode(bits), 4);
  EXPECT_EQ(bits.ReadBits(4), 15);
  try {
    t.Decode(bits);
    ADD_FAILURE() << "kein Fehler";
  } catch (const basis::DatenFehler& e) {
    EXPECT_EQ(std::string(e.what()), "Verlustfreies JPEG: kein gueltiger Huffman-Code.");
  }
  // More codes of length 1 than one bit can tell: the third value is never reached; a table with
  // fewer values than its counts name reports the missing one.
  std::array<std::uint8_t, 16> zuViele{};
  zuViele[0] = 3;
  const Bytes einsen{0xC0};
  BitReader b1(einsen, 0);
  EXPECT_EQ(HuffmanTable::Build(zuViele, {7, 8, 9}).Decode(b1), 8);
  BitReader b2(einsen, 0);
  try {
    HuffmanTable::Build(zuViele, {7}).Decode(b2);
    ADD_FAILURE() << "kein Fehler";
  } catch (const basis::DatenFehler& e) {
    EXPECT_EQ(std::string(e.what()), "Verlustfreies JPEG: Huffman-Code ausserhalb der Tabelle.");
  }
}

}  // namespace
}  // namespace varnek::imaging
