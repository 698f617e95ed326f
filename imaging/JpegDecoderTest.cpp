/*
 * Checks the JPEG decoders against stored fixtures and against small files assembled byte by byte.
 * Seg wraps a payload into a marker segment, Dqt, Dht, Sof and Sos build the usual ones from it,
 * Bitschreiber produces the entropy-coded bits, and operator+ strings them together in file order.
 * The tables of Dht and the bits written by DcBlock belong together, so changing one breaks the
 * other and the hand-written data bytes. Further tests hold the vector routines to the scalar
 * ones, frames transformed row by row to frames kept whole, and progressive files to sequential
 * ones.
 */
#include "imaging/JpegDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/Bilddatei.h"
#include "imaging/JpegFrame.h"
#include "imaging/JpegIdct.h"
#include "imaging/JpegSimd.h"
#include "imaging/JpegUpsampler.h"
#include "imaging/LosslessJpegDecoder.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

#include "imaging/JpegProben.inc"

using Bytes = std::vector<std::uint8_t>;

// The length field counts itself, hence the + 2: a 65-byte quantisation payload gets the length
// 67, written as 00 43. Payloads above 65533 bytes would not fit the two bytes.
Bytes Seg(std::uint8_t m, const Bytes& payload) {
  Bytes s{0xFF, m, static_cast<std::uint8_t>((payload.size() + 2) >> 8), static_cast<std::uint8_t>(payload.size() + 2)};
  for (std::uint8_t b : payload) s.push_back(b);
  return s;
}

// Takes the left side by value, so a chain of segments grows one temporary and leaves constants
// such as kSoi unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  for (std::uint8_t x : b) a.push_back(x);
  return a;
}

const Bytes kSoi{0xFF, 0xD8};
const Bytes kEoi{0xFF, 0xD9};

// The first payload byte 0 announces 8-bit entries for table 0. With the default 1 in all 64
// places dequantisation changes nothing, so the coefficients written by a test are the ones
// transformed.
Bytes Dqt(std::uint8_t wert = 1) {
  Bytes p(65, wert);
  p[0] = 0;
  return Seg(0xDB, p);
}

// DC categories 0..11 as 4-bit codes 0000..1011; AC: only EOB, the code 0.
Bytes Dht(std::uint8_t dcIndex = 0, std::uint8_t acIndex = 0) {
  // With these two tables an empty block, DC difference 0 and then EOB, is the five bits 00000.
  // Padded with ones it is the byte 07 that many tests below write by hand.
  Bytes dc{dcIndex, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  Bytes ac{static_cast<std::uint8_t>(0x10 | acIndex), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return Seg(0xC4, dc + ac);
}

// All components share the sampling byte hv and quantisation table 0. Frames with differing
// factors are therefore written out with Seg where a test needs them.
Bytes Sof(std::uint8_t marker, std::uint16_t breite, std::uint16_t hoehe, const std::vector<std::uint8_t>& ids,
          std::uint8_t hv = 0x11, std::uint8_t precision = 8) {
  Bytes p{precision,
          static_cast<std::uint8_t>(hoehe >> 8),
          static_cast<std::uint8_t>(hoehe),
          static_cast<std::uint8_t>(breite >> 8),
          static_cast<std::uint8_t>(breite),
          static_cast<std::uint8_t>(ids.size())};
  for (std::uint8_t id : ids) p.insert(p.end(), {id, hv, 0});
  return Seg(marker, p);
}

// `tabellen` holds the DC table in its high nibble and the AC table in its low one, the same for
// all components; ahal likewise holds Ah and Al. The defaults describe a full sequential scan.
Bytes Sos(const std::vector<std::uint8_t>& ids, std::uint8_t ss = 0, std::uint8_t se = 63, std::uint8_t ahal = 0,
          std::uint8_t tabellen = 0) {
  Bytes p{static_cast<std::uint8_t>(ids.size())};
  for (std::uint8_t id : ids) p.insert(p.end(), {id, tabellen});
  p.insert(p.end(), {ss, se, ahal});
  return Seg(0xDA, p);
}

// Collects bits with the most significant first and emits them as JPEG entropy-coded bytes.
// Between calls anzahl_ is 0 to 7, because a full byte is flushed at once.
class Bitschreiber {
public:
  void Schreibe(std::uint32_t wert, int n) {
    for (int i = n - 1; i >= 0; --i) {
      akku_ = akku_ << 1 | ((wert >> i) & 1);
      if (++anzahl_ == 8) Byte();
    }
  }
  // Pads the last byte with ones. Afterwards no bit is pending, so a second call returns the same
  // bytes, which one test relies on to repeat a scan.
  Bytes Ende() {
    while (anzahl_ != 0) Schreibe(1, 1);
    return daten_;
  }

private:
  void Byte() {
    daten_.push_back(static_cast<std::uint8_t>(akku_));
    // A data byte FF is followed by a stuffed 00, otherwise the reader would take it for the start
    // of a marker. This covers an FF produced by the padding too.
    if (akku_ == 0xFF) daten_.push_back(0);
    akku_ = 0;
    anzahl_ = 0;
  }
  std::uint32_t akku_ = 0;
  int anzahl_ = 0;
  Bytes daten_;
};

// One 8 x 8 block per component whose samples are all `werte[i]` (DC = 8 (v - 128), table 1).
Bytes DcBlock(Bitschreiber& b, int& vorher, int wert) {
  // `vorher` is the DC predictor of one component and must start at 0 for each scan. For the value
  // 150 the DC is 176, coded as category 8 and the bits 10110000. The widest jump, between 0 and
  // 255, is 2040 and needs category 11, the largest that Dht offers.
  const int dc = 8 * (wert - 128), diff = dc - vorher;
  vorher = dc;
  int s = 0;
  while ((std::abs(diff) >> s) != 0) ++s;
  b.Schreibe(static_cast<std::uint32_t>(s), 4);
  // A negative difference is stored as diff + 2^s - 1, which gives it a leading 0 bit: -224 in
  // category 8 becomes 31, or 00011111.
  if (s > 0) b.Schreibe(static_cast<std::uint32_t>(diff < 0 ? diff + (1 << s) - 1 : diff), s);
  b.Schreibe(0, 1);  // EOB
  return {};
}

// Builds a whole 8 x 8 file with one interleaved scan and one block per component; ids and werte
// run in parallel. vorSof lands directly after SOI and nachSof between frame header and scan,
// which lets a test choose whether an Adobe segment comes in time. The file ends in EOI, so other
// tests insert at end() - 2.
Bytes Flach(const std::vector<std::uint8_t>& ids, const std::vector<int>& werte, const Bytes& vorSof = {},
            const Bytes& nachSof = {}) {
  Bitschreiber b;
  std::vector<int> vorher(ids.size(), 0);
  for (std::size_t i = 0; i < ids.size(); ++i) DcBlock(b, vorher[i], werte[i]);
  return kSoi + vorSof + Dqt() + Dht() + Sof(0xC0, 8, 8, ids) + nachSof + Sos(ids) + b.Ende() + kEoi;
}

// Twelve payload bytes with the transform last, at index 11, are the shortest form the decoder
// accepts as an Adobe segment.
Bytes Adobe(std::uint8_t transform) { return Seg(0xEE, {'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, transform}); }

// Compares the whole message and the kind of exception. The default kind is damaged data; the flag
// selects input that is well formed but not supported.
void Verweigert(const std::function<void()>& tu, const std::string& meldung, bool nichtUnterstuetzt = false) {
  // The two kinds are siblings: each refuses the other's text.
  if (nichtUnterstuetzt) {
    EXPECT_EQ(ErwarteFehler<basis::NichtUnterstuetztFehler>(tu), meldung);
  } else {
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>(tu), meldung);
  }
}

TEST(JpegDecoder, FixturesEqualTheirReferenceDecoders) {
  // Guards against a fixture table that has shrunk, which would let the loop pass with little or
  // nothing compared.
  ASSERT_GT(std::size(kJpegProben), 20u);
  for (const JpegProbe& p : kJpegProben) {
    SCOPED_TRACE(p.name);
    const std::string name = p.name;
    // The name prefix decides how the reference bytes are stored: these groups hold two bytes per
    // sample, high byte first, the others one byte.
    const bool sechzehn =
        name.rfind("verlustfrei", 0) == 0 || name.rfind("arith-verlustfrei", 0) == 0 || name.rfind("12bit", 0) == 0;
    if (!sechzehn) {
      const DecodedImage bild = JpegDecoder::Decode(p.jpg);
      ASSERT_EQ(bild.Pixels().size(), p.roh.size());
      EXPECT_TRUE(std::equal(p.roh.begin(), p.roh.end(), bild.Pixels().begin()));
      continue;
    }
    std::vector<std::uint16_t> soll;
    for (std::size_t i = 0; i + 1 < p.roh.size(); i += 2)
      soll.push_back(static_cast<std::uint16_t>(p.roh[i] << 8 | p.roh[i + 1]));
    if (name.rfind("12bit", 0) == 0) {
      // 12 bits reach the caller as their top eight.
      const DecodedImage bild = JpegDecoder::Decode(p.jpg);
      ASSERT_EQ(bild.Pixels().size(), soll.size());
      std::size_t anders = 0;
      // 4095 in the reference must arrive as 255, 2048 as 128. Counting the mismatches gives one
      // failure for a fixture instead of thousands.
      for (std::size_t i = 0; i < soll.size(); ++i) anders += bild.Pixels()[i] != (soll[i] >> 4);
      EXPECT_EQ(anders, 0u);
      continue;
    }
    // Lossless fixtures skip JpegDecoder::Decode, since that narrows to 8 bits and the lower bits
    // would go unchecked.
    const LosslessJpegImage bild = LosslessJpegDecoder::Decode(p.jpg);
    ASSERT_EQ(bild.Samples->size(), soll.size());
    EXPECT_TRUE(*bild.Samples == soll);
  }
}

// Each file is correct up to the one fault it is named after, so the message also pins the order
// of the checks. A width of 0 together with two components, for example, must complain about the
// width.
TEST(JpegDecoder, MarkerLoopAndHeaderErrors) {
  struct Fall {
    const char* name;
    Bytes daten;
    std::string meldung;
    bool nichtUnterstuetzt = false;
  };
  // The tables come first so that cases about frame and scan headers do not fail earlier for want
  // of a table.
  const Bytes kopf = kSoi + Dqt() + Dht();
  const std::vector<std::uint8_t> eins{1};
  // Five bytes, one short of the fixed part of a frame header: precision, height, width and
  // component count.
  Bytes sofKurz = Seg(0xC0, {8, 0, 8, 0, 8});
  // SOF3 stands behind a SOF0 because, as the first frame, it would send the file to the lossless
  // decoder and never reach the marker loop. A frame 16 pixels wide has two blocks, while the
  // single byte 07 codes one; its three padding bits cannot complete the second, which gives the
  // cut and early-EOI cases. The cases with a bad DC category or AC run define an extra table 1
  // with a one-bit code 0, and the scan selects it through its table byte.
  const Fall faelle[] = {
      {"no SOI", {0xFF, 0xD9}, "Kein JPEG (SOI-Marker fehlt)."},
      {"SOI alone", kSoi, "JPEG endet vor dem Bilddaten-Scan (SOS fehlt)."},
      {"SOI EOI", kSoi + kEoi, "JPEG endet (EOI) ohne Bilddaten-Scan."},
      {"byte 00 for a marker", kSoi + Bytes{0x00, 0xDB}, "Erwartet wurde ein Markerbyte 0xFF, gefunden 0x00."},
      {"fill bytes, then EOI", kSoi + Bytes{0xFF, 0xFF, 0xFF, 0xD9}, "JPEG endet (EOI) ohne Bilddaten-Scan."},
      {"cut segment", kSoi + Bytes{0xFF, 0xDB, 0x00}, "JPEG-Segment ist abgeschnitten."},
      {"length 1", kSoi + Bytes{0xFF, 0xDB, 0x00, 0x01, 0, 0}, "Ungueltige oder abgeschnittene JPEG-Segmentlaenge."},
      {"length beyond", kSoi + Bytes{0xFF, 0xDB, 0x00, 0x09, 0, 0},
       "Ungueltige oder abgeschnittene JPEG-Segmentlaenge."},
      {"short DRI", kSoi + Seg(0xDD, {0}), "DRI-Segment ist zu kurz."},
      {"SOS first", kopf + Sos(eins) + kEoi, "Bilddaten-Scan (SOS) ohne vorangehenden Frame-Header (SOF)."},
      {"SOF3 after SOF0", kopf + Sof(0xC0, 8, 8, eins) + Sof(0xC3, 8, 8, eins),
       "JPEG-Frametyp SOF3 (verlustfrei/differentiell) wird nicht unterstuetzt.", true},
      {"SOF13", kopf + Sof(0xCD, 8, 8, eins),
       "JPEG-Frametyp SOF13 (verlustfrei/differentiell) wird nicht unterstuetzt.", true},
      {"SOF6", kopf + Sof(0xC6, 8, 8, eins),
       "Differentielle JPEGs (SOF6/SOF14) werden nicht dekodiert. Das Bild muss unveraendert weiterverwendet werden.",
       true},
      {"short SOF", kopf + sofKurz, "SOF-Segment ist zu kurz."},
      {"16 bits", kopf + Sof(0xC0, 8, 8, eins, 0x11, 16),
       "Nur 8 und 12 Bit je Komponente werden unterstuetzt, nicht 16.", true},
      {"width 0 before the count", kopf + Sof(0xC0, 0, 8, {1, 2}), "JPEG mit Breite oder Hoehe 0."},
      {"two components", kopf + Sof(0xC0, 8, 8, {1, 2}),
       "JPEG mit 2 Komponenten wird nicht unterstuetzt (1, 3 oder 4 erwartet).", true},
      {"8001 x 8000", kopf + Sof(0xC0, 8001, 8000, eins),
       "JPEG ist zu gross: 8001x8000 Pixel ueberschreitet die Grenze von 64000000 Pixeln."},
      {"components cut", kopf + Seg(0xC0, {8, 0, 8, 0, 8, 3, 1, 0x11, 0}),
       "SOF-Segment ist zu kurz fuer die angekuendigten Komponenten."},
      {"sampling 5x1", kopf + Sof(0xC0, 8, 8, eins, 0x51), "Ungueltige Abtastfaktoren 5x1."},
      {"Tq 4", kopf + Seg(0xC0, {8, 0, 8, 0, 8, 1, 1, 0x11, 4}), "Ungueltiger Quantisierungstabellen-Index 4."},
      {"3x1 with 2x1", kopf + Seg(0xC0, {8, 0, 8, 0, 8, 3, 1, 0x31, 0, 2, 0x11, 0, 3, 0x21, 0}),
       "Die Abtastfaktoren 2x1 passen nicht zum Maximum 3x1 der Datei. Das Bild muss unveraendert weiterverwendet "
       "werden.",
       true},
      {"DQT index 4", kSoi + Seg(0xDB, Bytes(65, 0x04)), "Ungueltiger DQT-Index 4."},
      {"DQT left over", kSoi + Seg(0xDB, Bytes(65, 0) + Bytes{0}), "DQT-Segment ist ungueltig oder abgeschnitten."},
      {"DQT Pq 2", kSoi + Seg(0xDB, Bytes{0x20} + Bytes(64, 1)), "DQT-Segment ist ungueltig oder abgeschnitten."},
      {"DHT class 2", kSoi + Seg(0xC4, Bytes{0x24} + Bytes(16, 0)), "Ungueltige DHT-Kennung (Klasse 2, Index 4)."},
      {"DHT cut", kSoi + Seg(0xC4, Bytes{0x00} + Bytes(15, 0)), "DHT-Segment ist abgeschnitten."},
      {"DHT empty", kSoi + Seg(0xC4, Bytes{0x00} + Bytes(16, 0)), "DHT-Wertetabelle ist leer oder abgeschnitten."},
      {"DHT values cut", kSoi + Seg(0xC4, Bytes{0x00, 2} + Bytes(15, 0) + Bytes{1}),
       "DHT-Wertetabelle ist leer oder abgeschnitten."},
      {"three codes of length 1", kSoi + Seg(0xC4, Bytes{0x00, 3} + Bytes(15, 0) + Bytes{1, 2, 3}),
       "Huffman-Tabelle ist ueberbelegt (ungueltige Codelaengen)."},
      {"DAC L > U", kSoi + Seg(0xCC, {0x01, 0x23}), "Ungueltige DAC-Bedingungsgrenzen 0x23 (L > U)."},
      {"DAC index 4", kSoi + Seg(0xCC, {0x04, 0x10}), "Ungueltiger DAC-Tabellenindex 4."},
      {"DAC odd", kSoi + Seg(0xCC, {0x00, 0x10, 0x01}), "DAC-Segment ist ungueltig oder abgeschnitten."},
      {"SOS empty", kopf + Sof(0xC0, 8, 8, eins) + Seg(0xDA, {}), "SOS-Segment ist zu kurz."},
      {"SOS Ns 0", kopf + Sof(0xC0, 8, 8, eins) + Seg(0xDA, {0, 0, 63, 0}),
       "SOS-Segment nennt eine ungueltige Komponentenzahl."},
      {"SOS Ns 2 of 1", kopf + Sof(0xC0, 8, 8, eins) + Sos({1, 1}),
       "SOS-Segment nennt eine ungueltige Komponentenzahl."},
      {"spectral 5..3", kopf + Sof(0xC2, 8, 8, eins) + Sos(eins, 5, 3),
       "SOS nennt einen ungueltigen Spektralbereich (5..3, Ah 0, Al 0)."},
      {"Al 14", kopf + Sof(0xC0, 8, 8, eins) + Sos(eins, 0, 63, 0x0E),
       "SOS nennt einen ungueltigen Spektralbereich (0..63, Ah 0, Al 14)."},
      {"component 7", kopf + Sof(0xC0, 8, 8, {1, 2, 3}) + Sos({7}), "SOS nennt die unbekannte Komponente 7."},
      {"selector 0x40", kopf + Sof(0xC0, 8, 8, eins) + Sos(eins, 0, 63, 0, 0x40),
       "SOS nennt einen ungueltigen Huffman-Tabellenindex."},
      {"selector 0x04", kopf + Sof(0xC0, 8, 8, eins) + Sos(eins, 0, 63, 0, 0x04),
       "SOS nennt einen ungueltigen Huffman-Tabellenindex."},
      {"missing table", kopf + Sof(0xC0, 8, 8, eins) + Sos(eins, 0, 63, 0, 0x10),
       "Die vom Scan verlangte Huffman-Tabelle fehlt (DC 1, AC 0)."},
      // Sequential blocks always read both tables, whatever Se says.
      {"sequential scan with Se 0 and no AC table",
       kopf + Sof(0xC0, 8, 8, eins) + Sos(eins, 0, 0, 0, 0x01) + Bytes{0x07} + kEoi,
       "Die vom Scan verlangte Huffman-Tabelle fehlt (DC 0, AC 1)."},
      {"AC scan of two", kopf + Sof(0xC2, 8, 8, {1, 2, 3}) + Sos({1, 2}, 1, 5),
       "Ein Scan ueber die Wechselanteile darf nur eine Komponente nennen."},
      {"no quantisation table", kSoi + Dht() + Sof(0xC0, 8, 8, eins) + Sos(eins) + Bytes{0x07} + kEoi,
       "Die Quantisierungstabelle 0 fehlt."},
      {"component in no scan", kopf + Sof(0xC0, 8, 8, {1, 2, 3}) + Sos(eins) + Bytes{0x07} + kEoi,
       "Die Komponente 2 wird von keinem Scan uebertragen — das Bild waere flaechig falsch eingefaerbt. Es muss "
       "unveraendert weiterverwendet werden.",
       true},
      {"entropy data cut", kopf + Sof(0xC0, 16, 8, eins) + Sos(eins) + Bytes{0x07},
       "JPEG-Entropiedaten sind abgeschnitten."},
      {"EOI inside a block", kopf + Sof(0xC0, 16, 8, eins) + Sos(eins) + Bytes{0x07} + kEoi,
       "Unerwarteter Marker FFD9 in den JPEG-Entropiedaten."},
      {"restart marker missing",
       kopf + Seg(0xDD, {0, 1}) + Sof(0xC0, 16, 8, eins) + Sos(eins) + Bytes{0x07, 0x07} + kEoi,
       "Restart-Marker erwartet, aber nicht gefunden."},
      {"DC category 12",
       kopf + Seg(0xC4, Bytes{0x01, 1} + Bytes(15, 0) + Bytes{16}) + Sof(0xC0, 8, 8, eins) + Sos(eins, 0, 63, 0, 0x10) +
           Bytes{0x00, 0x00} + kEoi,
       "Ungueltige DC-Kategorie 16."},
      {"AC beyond the block",
       kopf + Seg(0xC4, Bytes{0x11, 1} + Bytes(15, 0) + Bytes{0xF1}) + Sof(0xC0, 8, 8, eins) +
           Sos(eins, 0, 63, 0, 0x01) + Bytes{0x00, 0x00} + kEoi,
       "AC-Koeffizient zeigt ueber das Blockende hinaus."},
      {"arithmetic data missing", kSoi + Sof(0xC9, 8, 8, eins) + Sos(eins),
       "Arithmetisch kodierte JPEG-Entropiedaten fehlen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Verweigert([&] { JpegDecoder::Decode(f.daten); }, f.meldung, f.nichtUnterstuetzt);
  }
}

TEST(JpegDecoder, HeadersAndTablesThatAreAccepted) {
  // 8000 x 8000 is the limit; the header allocates nothing.
  const JpegFrame f = JpegDecoder::ReadFrameHeader(Bytes{8, 0x1F, 0x40, 0x1F, 0x40, 1, 1, 0x11, 0}, -1, false, false);
  EXPECT_EQ(f.Width(), 8000);
  // 2x2 with 1x1, and 4x1 with 2x1 and 1x1: each factor divides the maximum, also when the ratios
  // differ between components.
  for (const Bytes& sof : {Bytes{8, 0, 8, 0, 8, 3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0},
                           Bytes{8, 0, 8, 0, 8, 3, 1, 0x41, 0, 2, 0x21, 0, 3, 0x11, 0}})
    EXPECT_NO_THROW(JpegDecoder::ReadFrameHeader(sof, -1, true, false));

  JpegTabellen t;
  // Two tables in one segment with different entry sizes: id 00 is table 0 with 64 single bytes,
  // id 11 is table 1 with 64 byte pairs. A wrong step after the first would misread the second id.
  Bytes dqt = Bytes{0x00} + Bytes(64, 3) + Bytes{0x11};
  for (int i = 0; i < 64; ++i) dqt.insert(dqt.end(), {0x01, static_cast<std::uint8_t>(i)});
  JpegDecoder::ReadQuantizationTables(dqt, t);
  ASSERT_TRUE(t.quant[0] && t.quant[1]);
  EXPECT_EQ((*t.quant[0])[5], 3);
  // Entry 5 of the second table is the byte pair 01 05, high byte first, that is 261.
  EXPECT_EQ((*t.quant[1])[5], 0x105);

  // The pair 01 32 sets the DC bounds of table 1 to L = 2 and U = 3; the pair 11 10 sets its AC
  // value to 16, taken as a whole byte.
  JpegDecoder::ReadArithmeticConditioning(Bytes{0x01, 0x32, 0x11, 0x10}, t);
  EXPECT_EQ(t.l[1], 2);
  EXPECT_EQ(t.u[1], 3);
  EXPECT_EQ(t.kx[1], 16);

  // Two codes of length 1 are the most that length allows.
  EXPECT_NO_THROW(JpegDecoder::ReadHuffmanTables(Bytes{0x00, 2} + Bytes(15, 0) + Bytes{4, 5}, t));
}

TEST(JpegDecoder, BitReaderAndHuffmanTable) {
  const Bytes daten{0xFF, 0x00, 0x80};
  JpegBitReader r(daten, 0);
  EXPECT_EQ(r.Receive(8), 0xFF);  // FF 00 is eight one-bits
  // The first bit of 80, which shows that the stuffed 00 was dropped and not handed out as eight
  // zero bits.
  EXPECT_EQ(r.ReadBit(), 1);
  // Extend turns n received bits into a signed value: a leading 1 leaves it as it is, a leading 0
  // subtracts 2^n - 1. So the bits 01 become 1 - 3 = -2.
  EXPECT_EQ(JpegBitReader::Extend(0, 1), -1);
  EXPECT_EQ(JpegBitReader::Extend(2, 2), 2);
  EXPECT_EQ(JpegBitReader::Extend(1, 2), -2);

  // The count array starts at length 1, the rest is filled with zeros. One code of length 1 is the
  // single bit 0, which stands for the value 42.
  const std::array<std::uint8_t, 16> eins{1};
  const JpegHuffmanTable t(eins, {42});
  const Bytes null{0x00};
  JpegBitReader a(null, 0);
  EXPECT_EQ(t.Decode(a), 42);
  // Without the stuffing these are 24 one-bits. The table knows only the code 0, so no length up
  // to 16 matches.
  const Bytes einsen{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
  JpegBitReader b(einsen, 0);
  Verweigert([&] { t.Decode(b); }, "Ungueltiger Huffman-Code (laenger als 16 Bit).");
  // A count larger than the values: the code for the missing value points outside.
  const std::array<std::uint8_t, 16> zwei{2};
  // Counts announce the codes 0 and 1 but one value is supplied, so a 1 bit leads to index 1 of a
  // one-element list.
  const JpegHuffmanTable kurz(zwei, {7});
  JpegBitReader c(einsen, 0);
  Verweigert([&] { kurz.Decode(c); }, "Huffman-Code zeigt ausserhalb der Wertetabelle.");

  // Reads of every width over stuffed data equal the plain bit string, up to the marker, where
  // the store stops; a read past it fails with the marker's message.
  std::mt19937 zufall(11);
  for (int runde = 0; runde < 200; ++runde) {
    Bytes roh(40 + zufall() % 40), kodiert;
    // About a quarter of the bytes are FF, so that stuffed pairs fall on all kinds of read
    // boundaries and often follow one another.
    for (std::uint8_t& b : roh) b = zufall() % 4 == 0 ? 0xFF : static_cast<std::uint8_t>(zufall());
    for (std::uint8_t b : roh) {
      kodiert.push_back(b);
      if (b == 0xFF) kodiert.push_back(0x00);
    }
    kodiert.push_back(0xFF);
    kodiert.push_back(0xD9);
    JpegBitReader leser(kodiert, 0);
    std::size_t bit = 0;
    // A read takes at most 16 bits, so this condition keeps it inside the real data. At most 15
    // bits are left when the loop ends.
    while (bit + 16 <= 8 * roh.size()) {
      // Widths run from 0 to 16. A read of width 0 has to return 0 and leave the position alone.
      const std::int32_t n = static_cast<std::int32_t>(zufall() % 17);
      std::int32_t soll = 0;
      for (std::int32_t i = 0; i < n; ++i, ++bit) soll = soll * 2 + ((roh[bit / 8] >> (7 - bit % 8)) & 1);
      ASSERT_EQ(leser.Receive(n), soll) << runde << " bei Bit " << bit;
    }
    Verweigert(
        [&] {
          // With at most 15 real bits left, 16 more cannot be supplied and the reader has to run
          // into FF D9.
          leser.Receive(16);
          leser.Receive(16);
        },
        "Unerwarteter Marker FFD9 in den JPEG-Entropiedaten.");
  }
}

// A block with DC alone comes out flat at dc / 8 plus half the range: 8 gives 129, 1016 gives 255,
// -1024 gives 0, and at 12 bits a DC of 0 gives 2048.
TEST(JpegDecoder, InverseDctOfDcOnlyBlocks) {
  struct Fall {
    std::int32_t dc, precision, soll;
  };
  for (const Fall& f : {Fall{0, 8, 128}, Fall{-1024, 8, 0}, Fall{1016, 8, 255}, Fall{8, 8, 129}, Fall{0, 12, 2048}}) {
    std::array<std::int32_t, 64> in{}, aus{};
    in[0] = f.dc;
    JpegIdct::TransformRoh(in, aus, f.precision);
    for (std::int32_t v : aus) EXPECT_EQ(v, f.soll) << f.dc << " bei " << f.precision << " Bit";
  }
  // Far outside the range the table wraps instead of clamping.
  EXPECT_EQ(JpegIdct::Begrenzung(8)[640], 0);
  // Index 383 plus the level shift of 128 is 511, far above the range, and clamps to 255. The last
  // index, 1023, yields 127, the same as -1 + 128.
  EXPECT_EQ(JpegIdct::Begrenzung(8)[511 - 128], 255);
  EXPECT_EQ(JpegIdct::Begrenzung(8)[1023], 127);
  EXPECT_EQ(JpegIdct::Begrenzung(8).size(), 1024u);
}

TEST(JpegDecoder, Upsampling) {
  // 4:2:2, one row.
  const std::vector<std::uint8_t> zeile{0, 100, 200};
  // The arguments are plane, stride, width, height, the factors across and down, then output width
  // and height. Each output sample is three parts the nearer input and one part the farther: (3 *
  // 0 + 100) / 4 = 25, (3 * 100 + 0) / 4 = 75. The two ends have no farther neighbour and are
  // copied.
  const auto h = JpegUpsampler::Upsample<std::uint8_t>(zeile, 3, 3, 1, 2, 1, 6, 1);
  EXPECT_EQ(h, (std::vector<std::uint8_t>{0, 25, 75, 125, 175, 200}));
  // Vertical only: rows 0 and 100.
  const std::vector<std::uint8_t> spalte{0, 100};
  // The same 3 to 1 weights applied between rows: 0, 25, 75, 100.
  const auto v = JpegUpsampler::Upsample<std::uint8_t>(spalte, 1, 1, 2, 1, 2, 1, 4);
  EXPECT_EQ(v, (std::vector<std::uint8_t>{0, 25, 75, 100}));
  // 2:1 both ways on a plane of two samples across: replication.
  const std::vector<std::uint8_t> klein{10, 90, 50, 30};
  const auto r = JpegUpsampler::Upsample<std::uint8_t>(klein, 2, 2, 2, 2, 2, 4, 4);
  EXPECT_EQ(r, (std::vector<std::uint8_t>{10, 10, 90, 90, 10, 10, 90, 90, 50, 50, 30, 30, 50, 50, 30, 30}));
  // Three across: the triangle filter; first sample (4 s + 8) >> 4 with s = 3 * 10 + 50.
  const std::vector<std::uint8_t> drei{10, 90, 20, 50, 30, 60};
  // The output is six wide, so t[6] begins row 1. There 3 * 10 + 50 = 80 and (4 * 80 + 8) >> 4 =
  // 20. t[7] mixes in the next column: (3 * 80 + 300 + 7) >> 4 = 34. The rounding constant
  // alternates between 8 and 7.
  const auto t = JpegUpsampler::Upsample<std::uint8_t>(drei, 3, 3, 2, 2, 2, 6, 4);
  EXPECT_EQ(t[0], 10);  // row 0: the far row is clamped to row 0
  EXPECT_EQ(t[6], (4 * (3 * 10 + 50) + 8) >> 4);
  EXPECT_EQ(t[7], (3 * (3 * 10 + 50) + (3 * 90 + 30) + 7) >> 4);
  // The 16-bit instance behaves the same.
  const std::vector<std::uint16_t> zeile16{0, 100, 200};
  const auto h16 = JpegUpsampler::Upsample<std::uint16_t>(zeile16, 3, 3, 1, 2, 1, 6, 1);
  EXPECT_EQ(h16, (std::vector<std::uint16_t>{0, 25, 75, 125, 175, 200}));
}

// The vector forms this processor runs beside the scalar ones.
std::vector<JpegSimd::Stufe> VektorStufen() {
  // Empty on a processor without vector support, in which case the loops over it do nothing. Where
  // AVX2 is the best level, SSE2 is tested as well, so both forms are covered on one machine.
  std::vector<JpegSimd::Stufe> s;
  if (JpegSimd::Beste() != JpegSimd::Stufe::Skalar) s.push_back(JpegSimd::Stufe::Sse2);
  if (JpegSimd::Beste() == JpegSimd::Stufe::Avx2) s.push_back(JpegSimd::Stufe::Avx2);
  return s;
}

TEST(JpegDecoder, VectorTransformEqualsTheScalarOne) {
  std::mt19937 zufall(75);
  // Compares one block, given as coefficients k and factors q, between the scalar transform and
  // the requested vector level. It checks the samples, the bytes outside the block and whether the
  // vector form accepts or declines the block.
  const auto gleich = [&](const std::array<std::int32_t, 64>& k, const std::array<std::int32_t, 64>& q,
                          JpegSimd::Stufe stufe, const char* art) {
    std::array<std::int32_t, 64> natuerlich;
    // The factors are multiplied as unsigned numbers because the wild blocks overflow 32 bits;
    // unsigned arithmetic wraps by definition, while signed overflow would be undefined.
    for (std::size_t i = 0; i < 64; ++i)
      natuerlich[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(k[i]) * static_cast<std::uint32_t>(q[i]));
    std::array<std::uint8_t, 64> soll;
    JpegIdct::Transform(natuerlich, soll, 8);
    // Written with a stride, the bytes between the rows untouched.
    std::vector<std::uint8_t> ist(8 * 11, 0xA5);
    const bool genommen = JpegSimd::Transform8(k.data(), q.data(), ist.data(), 11, stufe);
    if (genommen)
      for (std::size_t y = 0; y < 8; ++y) {
        EXPECT_TRUE(std::equal(soll.begin() + 8 * y, soll.begin() + 8 * y + 8, ist.begin() + 11 * y)) << art;
        EXPECT_EQ(ist[11 * y + 8], 0xA5);
      }
    // Summed in 64 bits: the magnitudes of 64 wild values exceed 32 bits, and the absolute value
    // of the smallest 32-bit integer does not fit its own type.
    std::int64_t summe = 0;
    for (std::int32_t v : natuerlich) summe += std::abs(std::int64_t(v));
    // The limit is exact in both directions. A block whose magnitudes sum to 32767 must be taken
    // and one with 32768 declined, so a vector form that declines too much fails just like one
    // that takes too much.
    EXPECT_EQ(genommen, summe < 32768) << art << ": Summe " << summe;
  };
  std::array<std::int32_t, 64> eins;
  // Factors of 1 make the coefficients passed in the dequantised values themselves, so a test can
  // set the sum of magnitudes directly.
  eins.fill(1);
  for (JpegSimd::Stufe stufe : VektorStufen()) {
    for (int n = 0; n < 3000; ++n) {
      std::array<std::int32_t, 64> k{}, q;
      // Photo-like: few coefficients, falling with frequency; dequantised by a real-sized table.
      for (std::size_t i = 0; i < 64; ++i) {
        q[i] = 1 + static_cast<std::int32_t>(zufall() % 40);
        // About one coefficient in three is set, and its size shrinks with the index: up to 200 at
        // index 0, at most 3 at index 63.
        if (zufall() % 3 == 0)
          k[i] = (static_cast<std::int32_t>(zufall() % 401) - 200) / static_cast<std::int32_t>(1 + i);
      }
      gleich(k, q, stufe, "fotoartig");
      // Wild: any 32-bit coefficient and factor; the products wrap.
      for (std::size_t i = 0; i < 64; ++i) {
        k[i] = static_cast<std::int32_t>(zufall());
        q[i] = static_cast<std::int32_t>(zufall() % 65536);
      }
      gleich(k, q, stufe, "wild");
      // At the bounds: magnitudes summing to just below and just at 2^15 (the vector forms' limit)
      // and around 5905 (that of 16-bit products), every sign pattern.
      for (const std::int32_t summe : {5904, 5905, 5906, 32767, 32768}) {
        std::array<std::int32_t, 64> b{};
        // Hands out the budget in random shares of 1 to 2048, adding to whatever a position
        // already holds. The shares are positive here, so the magnitudes total exactly `summe`;
        // the signs drawn afterwards do not change that.
        for (std::int32_t rest = summe; rest > 0;) {
          const std::int32_t teil = std::min<std::int32_t>(rest, 1 + static_cast<std::int32_t>(zufall() % 2048));
          b[zufall() % 64] += teil;
          rest -= teil;
        }
        for (std::int32_t& v : b)
          if (zufall() & 1) v = -v;
        gleich(b, eins, stufe, "Grenze");
      }
    }
    // Extreme sign patterns with the whole budget, and DC-only blocks over the wrapping table.
    for (const std::int32_t muster : {0, 1, 2, 3}) {
      std::array<std::int32_t, 64> b;
      for (std::size_t i = 0; i < 64; ++i) {
        // Pattern 0 is all positive, 1 alternates by column, 2 is a checkerboard and 3 alternates
        // by row.
        const bool minus = muster == 1   ? (i & 1)
                           : muster == 2 ? ((i >> 3) + i) & 1
                           : muster == 3 ? (i >> 3) & 1
                                         : false;
        // 63 coefficients of 511 take 32193, and the first gets the remaining 574. Together that
        // is 32767, the largest sum the vector forms accept.
        b[i] = (i == 0 ? 32767 - 63 * 511 : 511) * (minus ? -1 : 1);
      }
      gleich(b, eins, stufe, "Muster");
    }
    // The whole budget of 16-bit products on one coefficient, or on two of the heaviest.
    for (std::size_t i = 0; i < 64; ++i)
      for (const std::int32_t v : {5905, -5905, 5906, -5906}) {
        std::array<std::int32_t, 64> b{};
        b[i] = v;
        gleich(b, eins, stufe, "ein Koeffizient");
        // The second share is v - v / 2 so that odd values keep their total: 5905 splits into 2952
        // and 2953. The two positions are 7 apart modulo 64 and so never the same.
        b[i] = v / 2;
        b[(i + 7) % 64] = v - v / 2;
        gleich(b, eins, stufe, "zwei Koeffizienten");
      }
    // Runs through nearly the whole accepted range in steps of 97, far past what an 8-bit image
    // needs, so that the clamping and the wrapping parts of the table are both read.
    for (std::int32_t dc = -32767; dc <= 32767; dc += 97) {
      std::array<std::int32_t, 64> b{};
      b[0] = dc;
      gleich(b, eins, stufe, "nur DC");
    }
    // A row of blocks: the vector form stops at the first block it leaves and zeroes the ones it
    // wrote; wild blocks at the start, inside, at the end and in a run.
    for (const std::vector<bool>& wild : std::vector<std::vector<bool>>{
             {false, false, false, false, false}, {true, false, false}, {false, true, true, false, true}, {true}}) {
      const std::size_t n = wild.size();
      std::vector<std::int32_t> bloecke(64 * n), faktor(64);
      for (std::int32_t& f : faktor) f = 1 + static_cast<std::int32_t>(zufall() % 40);
      for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < 64; ++i)
          bloecke[64 * j + i] = wild[j] ? static_cast<std::int32_t>(zufall())
                                        : (zufall() % 3 ? 0
                                                        : (static_cast<std::int32_t>(zufall() % 401) - 200) /
                                                              static_cast<std::int32_t>(1 + i));
      // The originals are kept because the vector form clears the blocks it has written; the
      // reference below is computed from this copy.
      const std::vector<std::int32_t> vorher = bloecke;
      std::vector<std::uint8_t> ist(8 * n * 8, 0xA5);
      for (std::size_t i = 0; i < n; ++i) {
        // Each call gets the rest of the row and returns how many blocks it finished from the
        // front. The blocks lie side by side in the output, 8 bytes apart, with the full row of 8
        // * n as stride.
        const std::size_t genommen =
            JpegSimd::Transform8Reihe(bloecke.data() + 64 * i, n - i, faktor.data(), ist.data() + 8 * i, 8 * n, stufe);
        for (std::size_t j = i; j < i + genommen; ++j) EXPECT_FALSE(wild[j]) << j;
        // Moves to the block where the call stopped; the loop's own ++i then steps over that one,
        // as a caller would after transforming it by the scalar way.
        i += genommen;
        if (i == n) break;
        // Stopping is allowed only at a wild block, and its coefficients have to be intact because
        // the scalar transform still needs them.
        EXPECT_TRUE(wild[i]) << i;
        EXPECT_TRUE(std::equal(bloecke.begin() + 64 * i, bloecke.begin() + 64 * (i + 1), vorher.begin() + 64 * i));
      }
      for (std::size_t j = 0; j < n; ++j) {
        // Wild blocks are never written in this test, so there is nothing to compare for them.
        if (wild[j]) continue;
        EXPECT_TRUE(
            std::all_of(bloecke.begin() + 64 * j, bloecke.begin() + 64 * (j + 1), [](int v) { return v == 0; }));
        std::array<std::int32_t, 64> natuerlich;
        for (std::size_t i = 0; i < 64; ++i)
          natuerlich[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(vorher[64 * j + i]) *
                                                    static_cast<std::uint32_t>(faktor[i]));
        std::array<std::uint8_t, 64> soll;
        JpegIdct::Transform(natuerlich, soll, 8);
        for (std::size_t y = 0; y < 8; ++y)
          EXPECT_TRUE(std::equal(soll.begin() + 8 * y, soll.begin() + 8 * y + 8, ist.begin() + 8 * n * y + 8 * j)) << j;
      }
    }
  }
  // At the scalar level the function reports 0 blocks without looking at its arguments, which the
  // null pointers make visible.
  EXPECT_EQ(JpegSimd::Transform8Reihe(nullptr, 3, nullptr, nullptr, 8, JpegSimd::Stufe::Skalar), 0u);
}

TEST(JpegDecoder, VectorColourConversionEqualsTheScalarOne) {
  // Every Cb, Cr pair, with Y running along a row of 63 (steps of 32 and of 16 pixels); RGB and
  // YCCK rows.
  constexpr std::size_t n = 63;
  std::vector<std::uint8_t> y(n), cb(n), cr(n), k(n);
  for (JpegSimd::Stufe stufe : VektorStufen())
    for (std::uint32_t paar = 0; paar < 65536; ++paar) {
      for (std::size_t x = 0; x < n; ++x) {
        // 37 is odd, so the 63 luma values of a row all differ, and adding the pair number shifts
        // them from one round to the next.
        y[x] = static_cast<std::uint8_t>(x * 37 + paar);
        cb[x] = static_cast<std::uint8_t>(paar);
        cr[x] = static_cast<std::uint8_t>(paar >> 8);
        k[x] = static_cast<std::uint8_t>(x * 5 + paar);
      }
      for (const std::size_t kanaele : {std::size_t(3), std::size_t(4)}) {
        // RGB rows go through all 65536 chroma pairs, four-channel rows through each 61st.
        if (kanaele == 4 && paar % 61 != 0) continue;
        std::vector<std::uint8_t> aus(n * kanaele, 0xEE);
        const std::size_t fertig = JpegSimd::YCbCrZeile(
            y.data(), cb.data(), cr.data(), kanaele == 4 ? k.data() : nullptr, aus.data(), n, kanaele, stufe);
        // The function returns the number of pixels it has written, not bytes.
        ASSERT_EQ(fertig, 48u);
        for (std::size_t x = 0; x < fertig; ++x) {
          const std::uint32_t rgb = JpegFrame::YCbCrToRgb(y[x], cb[x], cr[x]);
          ASSERT_EQ(aus[kanaele * x], rgb & 255) << paar << " " << x;
          ASSERT_EQ(aus[kanaele * x + 1], (rgb >> 8) & 255) << paar << " " << x;
          ASSERT_EQ(aus[kanaele * x + 2], (rgb >> 16) & 255) << paar << " " << x;
          if (kanaele == 4) {
            // The fourth channel comes out inverted and takes no part in the colour conversion: K
            // = 40 gives 215.
            ASSERT_EQ(aus[kanaele * x + 3], 255 - k[x]);
          }
        }
        // Past the pixels it names at most the first byte of the next is touched (the caller's).
        ASSERT_TRUE(std::all_of(aus.begin() + static_cast<std::ptrdiff_t>(kanaele * fertig + 1), aus.end(),
                                [](std::uint8_t b) { return b == 0xEE; }));
      }
    }
}

// Checks the 2:1 filter across, alone and combined with 2:1 down. The planes include a single row,
// where the neighbouring row is the row itself, and widths just above multiples of 8, which leave
// a rest after the vector steps.
TEST(JpegDecoder, VectorUpsamplingEqualsTheScalarOne) {
  std::mt19937 zufall(2);
  struct Fall {
    std::int32_t w, h, fx, fy;
  };
  for (JpegSimd::Stufe stufe : VektorStufen())
    for (const Fall& f : {Fall{3, 2, 2, 1}, Fall{9, 3, 2, 1}, Fall{17, 1, 2, 1}, Fall{100, 5, 2, 1}, Fall{3, 3, 2, 2},
                          Fall{8, 2, 2, 2}, Fall{9, 4, 2, 2}, Fall{33, 1, 2, 2}, Fall{101, 6, 2, 2}})
      for (int runde = 0; runde < 20; ++runde) {
        // Five extra bytes per row hold noise too. Code that took them for samples would differ
        // from the scalar result at the right edge.
        const std::int32_t stride = f.w + 5;
        std::vector<std::uint8_t> ebene(static_cast<std::size_t>(stride * f.h));
        // Extremes as well as noise: the sums reach the top of 16 bits.
        for (std::uint8_t& v : ebene)
          v = runde % 4 == 0 ? static_cast<std::uint8_t>((zufall() & 1) * 255) : static_cast<std::uint8_t>(zufall());
        // The scalar level is named explicitly, since a call without it might pick a vector form
        // and compare that with itself.
        const auto soll = JpegUpsampler::Upsample<std::uint8_t>(ebene, stride, f.w, f.h, f.fx, f.fy, 2 * f.w,
                                                                f.fy * f.h, JpegSimd::Stufe::Skalar);
        const auto ist =
            JpegUpsampler::Upsample<std::uint8_t>(ebene, stride, f.w, f.h, f.fx, f.fy, 2 * f.w, f.fy * f.h, stufe);
        EXPECT_EQ(ist, soll) << f.w << " x " << f.h << " " << f.fx << ":" << f.fy;
      }
}

TEST(JpegDecoder, ColourRules) {
  // Chroma of 128 is neutral, so the three channels equal the luma.
  EXPECT_EQ(JpegFrame::YCbCrToRgb(128, 128, 128), 0x808080u);
  // The low byte is red. Full luma with full Cr lies far above 255 and has to be clamped, not
  // wrapped.
  EXPECT_EQ(JpegFrame::YCbCrToRgb(255, 128, 255) & 0xFF, 255u);
  struct Fall {
    const char* name;
    Bytes datei;
    std::vector<std::uint8_t> soll;
  };
  // Samples 200, 100, 150 in every pixel.
  const std::vector<int> werte{200, 100, 150};
  // The expected colour comes from the scalar conversion, so this test is about when the
  // conversion is applied and not about its formula.
  const std::uint32_t ycc = JpegFrame::YCbCrToRgb(200, 100, 150);
  const std::vector<std::uint8_t> gewandelt{static_cast<std::uint8_t>(ycc), static_cast<std::uint8_t>(ycc >> 8),
                                            static_cast<std::uint8_t>(ycc >> 16)};
  const std::vector<std::uint8_t> roh{200, 100, 150};
  // Without an Adobe segment the ids R, G, B switch the conversion off; with one, its transform
  // decides and the ids no longer matter. A segment after the frame header comes too late to have
  // a say. For four components its mere presence inverts the inks, so 0 becomes 255, and transform
  // 2 converts the first three channels while K turns from 40 into 215.
  const Fall faelle[] = {
      {"ids 1 2 3", Flach({1, 2, 3}, werte), gewandelt},
      {"ids R G B", Flach({'R', 'G', 'B'}, werte), roh},
      {"ids R G B, Adobe 1", Flach({'R', 'G', 'B'}, werte, Adobe(1)), gewandelt},
      {"ids 1 2 3, Adobe 0", Flach({1, 2, 3}, werte, Adobe(0)), roh},
      {"Adobe 0 after the frame header", Flach({1, 2, 3}, werte, {}, Adobe(0)), gewandelt},
      {"CMYK, Adobe 0", Flach({1, 2, 3, 4}, {0, 0, 0, 0}, Adobe(0)), {255, 255, 255, 255}},
      {"CMYK, no Adobe", Flach({1, 2, 3, 4}, {0, 0, 0, 0}), {0, 0, 0, 0}},
      {"YCCK, Adobe 2",
       Flach({1, 2, 3, 4}, {200, 100, 150, 40}, Adobe(2)),
       {gewandelt[0], gewandelt[1], gewandelt[2], 215}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const DecodedImage bild = JpegDecoder::Decode(f.datei);
    ASSERT_EQ(bild.Width(), 8);
    const std::size_t k = f.soll.size();
    ASSERT_EQ(static_cast<std::size_t>(bild.Components()), k);
    for (std::size_t i = 0; i < 64; ++i)
      for (std::size_t c = 0; c < k; ++c) ASSERT_EQ(bild.Pixels()[i * k + c], f.soll[c]) << i << "/" << c;
  }
  // A second frame header replaces the first.
  Bytes zwei = Flach({1}, {60});
  const Bytes sof = Sof(0xC0, 8, 8, {1});
  // The extra header goes right behind SOI, so the frame it creates is empty when the regular one
  // arrives and takes its place.
  zwei.insert(zwei.begin() + 2, sof.begin(), sof.end());
  EXPECT_EQ(JpegDecoder::Decode(zwei).Pixels()[0], 60);
}

TEST(JpegDecoder, DecodedImageChecks) {
  // 2 x 2 pixels of three channels need 12 bytes, one more than supplied.
  EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>(
                [&] { DecodedImage(2, 2, JpegColorSpace::Rgb, std::make_shared<std::vector<std::uint8_t>>(11)); }),
            "Erwartet 12 Sample-Bytes, erhalten 11. (Parameter „pixels“)");
  // An empty buffer matches a width of 0, so the dimension itself has to be what is refused.
  EXPECT_THROW(DecodedImage(0, 2, JpegColorSpace::Gray, std::make_shared<std::vector<std::uint8_t>>()),
               basis::BereichFehler);
  EXPECT_THROW(DecodedImage(1, 1, JpegColorSpace::Gray, nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(DecodedImage::ComponentsOf(static_cast<JpegColorSpace>(3)), basis::BereichFehler);
  EXPECT_EQ(DecodedImage::ComponentsOf(JpegColorSpace::Cmyk), 4);
}

TEST(JpegDecoder, UiEntry) {
  const DecodedImage cmyk(1, 1, JpegColorSpace::Cmyk,
                          std::make_shared<std::vector<std::uint8_t>>(Bytes{0, 128, 255, 64}));
  // Each channel is (255 - ink) * (255 - K) / 255 in ARGB order: with K = 64, ink 0 gives 191 =
  // BF, ink 128 gives 95 = 5F, and ink 255 gives 0.
  EXPECT_EQ(Bilddatei::AusJpeg(cmyk)->Pixeldaten()[0], 0xFFBF5F00u);
  const DecodedImage grau(1, 1, JpegColorSpace::Gray, std::make_shared<std::vector<std::uint8_t>>(Bytes{7}));
  EXPECT_EQ(Bilddatei::AusJpeg(grau)->Pixeldaten()[0], 0xFF070707u);
  const auto bild = Bilddatei::Dekodiere(Flach({1}, {60}));
  // Index 63 is the last of the 8 x 8 pixels; the grey 60 is 3C in hexadecimal.
  EXPECT_EQ(bild->Pixeldaten()[63], 0xFF3C3C3Cu);
  // Damage surfaces as invalid data through the entry too.
  Verweigert([] { Bilddatei::Dekodiere(kSoi + Dqt() + Dht() + Sof(0xC0, 16, 8, {1}) + Sos({1}) + Bytes{0x07}); },
             "JPEG-Entropiedaten sind abgeschnitten.");
}

TEST(JpegDecoder, BlockGridRestartsAndLateTables) {
  // 17 x 17 in 4:2:0: 2 x 2 MCUs of four Y blocks and one Cb and Cr block each, all DC 0 and EOB.
  JpegTabellen t;
  // Four MCUs of six blocks are 24 blocks of five zero bits, which is 120 bits or exactly the 15
  // zero bytes used here.
  const Bytes mitAbtastung = kSoi + Dqt() + Dht() +
                             Seg(0xC0, {8, 0, 17, 0, 17, 3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0}) + Sos({1, 2, 3}) +
                             Bytes(15, 0) + kEoi;
  const JpegFrame f = JpegDecoder::ParseFrame(mitAbtastung, t);
  ASSERT_EQ(f.Components().size(), 3u);
  // The luma is 17 samples wide and so has 3 blocks of its own, but the grid is filled up to whole
  // MCUs, which makes 4. The chroma planes are 9 samples wide and need 2 blocks, the same as their
  // grid.
  EXPECT_EQ(f.Components()[0].allocatedAcross, 4);
  EXPECT_EQ(f.Components()[0].allocatedDown, 4);
  EXPECT_EQ(f.Components()[0].blocksAcross, 3);
  EXPECT_EQ(f.Components()[1].allocatedAcross, 2);
  EXPECT_EQ(f.Components()[1].blocksAcross, 2);

  // Five MCUs with an interval of two: markers before MCU 2 and MCU 4 only.
  const Bytes kopf = kSoi + Dqt() + Dht() + Seg(0xDD, {0, 2}) + Sof(0xC0, 40, 8, {1}) + Sos({1});
  // Two empty blocks are ten zero bits, padded with ones to 00 3F; one block is 07. The padding is
  // needed because a restart marker begins on a byte boundary.
  const Bytes zwei{0x00, 0x3F}, eins{0x07};
  const Bytes gut = kopf + zwei + Bytes{0xFF, 0xD0} + zwei + Bytes{0xFF, 0xD1} + eins + kEoi;
  EXPECT_EQ(JpegDecoder::Decode(gut).Pixels()[39], 128);
  Verweigert(
      [&] {
        // The second marker is left out, so the decoder finds data where it must see a marker
        // before MCU 4.
        JpegDecoder::Decode(kopf + zwei + Bytes{0xFF, 0xD0} + zwei + eins + kEoi);
      },
      "Restart-Marker erwartet, aber nicht gefunden.");

  // A quantisation table redefined after the scan counts for it: DC 8 * 22 times 2.
  Bytes spaet = Flach({1}, {150});
  const Bytes zweite = Dqt(2);
  // Placed before EOI but after the entropy-coded data. The DC of 176 is doubled to 352, a level
  // of 44 above 128, hence 172; with the first table it would be 150.
  spaet.insert(spaet.end() - 2, zweite.begin(), zweite.end());
  EXPECT_EQ(JpegDecoder::Decode(spaet).Pixels()[0], 172);
}

// The DQT segments before the first scan, and the file with `anhang` put before its EOI.
Bytes Quantisierung(std::span<const std::uint8_t> d) {
  Bytes q;
  // Steps from segment to segment by their length fields and stops at the scan. This expects files
  // without fill bytes before the first scan.
  for (std::size_t p = 2; p + 3 < d.size() && d[p + 1] != 0xDA;) {
    const std::size_t l = std::size_t(d[p + 2]) << 8 | d[p + 3];
    if (d[p + 1] == 0xDB)
      q.insert(q.end(), d.begin() + static_cast<std::ptrdiff_t>(p), d.begin() + static_cast<std::ptrdiff_t>(p + 2 + l));
    // The length does not include the two marker bytes, which the 2 adds.
    p += 2 + l;
  }
  return q;
}

Bytes VorEoi(std::span<const std::uint8_t> d, const Bytes& anhang) {
  Bytes b(d.begin(), d.end());
  // Inserting two bytes before the end is only right if the file really ends in EOI.
  EXPECT_TRUE(b.size() >= 2 && b[b.size() - 2] == 0xFF && b.back() == 0xD9);
  b.insert(b.end() - 2, anhang.begin(), anhang.end());
  return b;
}

// Each quantiser one larger, in place (8-bit entries only; 16-bit ones stay).
Bytes Vergroessert(Bytes d) {
  for (std::size_t p = 2; p + 3 < d.size() && d[p + 1] != 0xDA;) {
    const std::size_t l = std::size_t(d[p + 2]) << 8 | d[p + 3];
    // A segment can hold several tables: 65 bytes each with 8-bit entries, 129 with 16-bit ones,
    // told apart by the high nibble of the id byte. Entries stop at 255, since wrapping would make
    // a quantiser 0.
    if (d[p + 1] == 0xDB)
      for (std::size_t i = p + 4; i < p + 2 + l; i += (d[i] >> 4) == 0 ? 65 : 129)
        if ((d[i] >> 4) == 0)
          for (std::size_t k = 1; k <= 64; ++k) d[i + k] = static_cast<std::uint8_t>(std::min(255, d[i + k] + 1));
    p += 2 + l;
  }
  return d;
}

// Tells from pufferZeilen of the first component whether the frame was transformed row by row
// during the scan (above 0) or kept its coefficients until the end.
bool Zeilenweise(std::span<const std::uint8_t> d) {
  JpegTabellen t;
  const JpegFrame f = JpegDecoder::ParseFrame(d, t);
  return f.Components()[0].pufferZeilen > 0;
}

TEST(JpegDecoder, FramesTransformedRowByRowEqualFramesKeptWhole) {
  // Grey 17 x 17 with sampling 2 x 2: three by three blocks in a grid of four by four.
  Bitschreiber b;
  int vorher = 0;
  // Nine blocks, not sixteen: a scan with a single component covers only the blocks that hold
  // image samples, without the filling of the 4 x 4 grid. The values 40 to 200 make a misplaced
  // block visible.
  for (int i = 0; i < 9; ++i) DcBlock(b, vorher, 40 + 20 * i);
  const Bytes grau22 = kSoi + Dqt() + Dht() + Sof(0xC0, 17, 17, {1}, 0x22) + Sos({1}) + b.Ende() + kEoi;
  std::vector<std::pair<std::string, Bytes>> dateien{{"grau 2x2", grau22}};
  for (const JpegProbe& p : kJpegProben) {
    const std::string name = p.name;
    // Lossless files have no DCT blocks, and ParseFrame refuses their frame type.
    if (name.find("verlustfrei") == std::string::npos) dateien.emplace_back(name, Bytes(p.jpg.begin(), p.jpg.end()));
  }
  std::size_t zeilenweise = 0;
  for (const auto& [name, d] : dateien) {
    SCOPED_TRACE(name);
    // Progressive files build their coefficients over several scans and so cannot be transformed
    // while the first one is read. The fixtures are told apart by name.
    const bool sequentiell = name.find("progressiv") == std::string::npos && name != "sukzessiv";
    EXPECT_EQ(Zeilenweise(d), sequentiell);
    zeilenweise += sequentiell;
    // The same tables again after the scan keep the frame whole, with the same samples.
    const Bytes ganz = VorEoi(d, Quantisierung(d));
    EXPECT_FALSE(Zeilenweise(ganz));
    const DecodedImage zeilen = JpegDecoder::Decode(d);
    EXPECT_TRUE(std::ranges::equal(JpegDecoder::Decode(ganz).Pixels(), zeilen.Pixels()));
    // Other tables after the scan count as if they had come before it.
    const Bytes anders = Vergroessert(d);
    const DecodedImage spaet = JpegDecoder::Decode(VorEoi(d, Quantisierung(anders)));
    EXPECT_TRUE(std::ranges::equal(spaet.Pixels(), JpegDecoder::Decode(anders).Pixels()));
    // Shows that the enlarged tables really alter the picture; otherwise the comparison above
    // would prove nothing.
    EXPECT_FALSE(std::ranges::equal(spaet.Pixels(), zeilen.Pixels()));
  }
  // Keeps the test meaningful if fixtures are renamed or removed: at least eight files must have
  // gone the row-by-row way.
  EXPECT_GE(zeilenweise, 8u);

  // The same scan twice: the second writes over the first, in a frame kept whole.
  const Bytes zweimal = VorEoi(grau22, Sos({1}) + b.Ende());
  EXPECT_FALSE(Zeilenweise(zweimal));
  EXPECT_TRUE(std::ranges::equal(JpegDecoder::Decode(zweimal).Pixels(), JpegDecoder::Decode(grau22).Pixels()));
}

// Grey 8 x 8 files with 16-bit quantisers (zig-zag order) and one Huffman pair: DC categories
// as in Dht(), AC symbols 0x00..0x0F (run 0) as the 5-bit codes 0..15.
Bytes Kopf(std::uint8_t sof, const std::vector<std::uint16_t>& q) {
  Bytes dqt{0x10};
  for (std::size_t k = 0; k < 64; ++k) {
    // Quantisers not given are 1, so a test lists only the leading zig-zag positions it uses.
    const std::uint16_t v = k < q.size() ? q[k] : 1;
    dqt.insert(dqt.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
  }
  Bytes dht{0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Sixteen codes of length 5 are numbered 0 to 15 in order, so the code for a value with no zeros
  // before it is simply its category. Category 0 is EOB.
  dht.insert(dht.end(), {0x10, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (std::uint8_t s = 0; s < 16; ++s) dht.push_back(s);
  return kSoi + Seg(0xDB, dqt) + Seg(0xC4, dht) + Sof(sof, 8, 8, {1});
}

// The number of bits in the magnitude: 0 for 0, 3 for -5, 11 for 2047.
int Kategorie(int v) {
  int s = 0;
  while ((std::abs(v) >> s) != 0) ++s;
  return s;
}

// Writes the extra bits after a category code. -5 in category 3 becomes -5 + 8 - 1 = 2, the bits
// 010; category 0 has none.
void Wert(Bitschreiber& b, int v, int s) {
  if (s > 0) b.Schreibe(static_cast<std::uint32_t>(v < 0 ? v + (1 << s) - 1 : v), s);
}

// DC difference, then AC values at zig-zag positions 1, 2, ... and EOB.
Bytes Eintraege(int dc, const std::vector<int>& ac) {
  Bitschreiber b;
  // INT32_MIN stands for "no DC", as in a progressive scan that carries AC coefficients alone.
  if (dc != INT32_MIN) {
    b.Schreibe(static_cast<std::uint32_t>(Kategorie(dc)), 4);
    Wert(b, dc, Kategorie(dc));
  }
  for (int v : ac) {
    b.Schreibe(static_cast<std::uint32_t>(Kategorie(v)), 5);
    Wert(b, v, Kategorie(v));
  }
  // An AC list is closed by EOB. A call with a DC value and an empty list writes none, because a
  // progressive DC scan contains no AC codes.
  if (dc == INT32_MIN || !ac.empty()) b.Schreibe(0, 5);
  return b.Ende();
}

TEST(JpegDecoder, ProgressiveCoefficientsBeyondSixteenBits) {
  // Progressive scans with point transforms build coefficients that 16 bits do not hold (and
  // -32768); a sequential file reaches the same dequantised values (coefficient times
  // quantiser modulo 2^32) with small coefficients and large quantisers.
  struct Fall {
    const char* name;
    Bytes progressiv, sequentiell;
  };
  Bitschreiber eins;
  // A DC refinement scan holds one bit per block; this 1 adds 2^4 = 16 to the DC.
  eins.Schreibe(1, 1);
  const Bytes bit = eins.Ende();
  Bitschreiber eob;
  eob.Schreibe(0, 5);
  eob.Schreibe(7, 3);  // the three set coefficients each get their correction bit
  const Bytes eobMitBits = eob.Ende();
  // The scan byte 05 means Al = 5, so 2047 is shifted to 65504, which the sequential file gets as
  // 2047 * 32. With Al = 1 the AC values double: -32768 = -2 * 16384, 40000 = 8 * 5000, -10.
  // Refinement then moves each value away from zero, by 16 for the DC and by 1 for the AC: 65520 =
  // 1365 * 48, -32769 = -3 * 10923, 40001 = 13 * 3077, -11 = -1 * 11.
  const Fall faelle[] = {
      {"erste Scans",
       Kopf(0xC2, {1}) + Sos({1}, 0, 0, 0x05) + Eintraege(2047, {}) + Sos({1}, 1, 63, 0x01) +
           Eintraege(INT32_MIN, {-16384, 20000, -5}) + kEoi,
       // 65504, -32768, 40000, -10
       Kopf(0xC1, {32, 16384, 5000, 1}) + Sos({1}) + Eintraege(2047, {-2, 8, -10}) + kEoi},
      {"mit Verfeinerung",
       Kopf(0xC2, {1}) + Sos({1}, 0, 0, 0x05) + Eintraege(2047, {}) + Sos({1}, 1, 63, 0x01) +
           Eintraege(INT32_MIN, {-16384, 20000, -5}) + Sos({1}, 0, 0, 0x54) + bit + Sos({1}, 1, 63, 0x10) + eobMitBits +
           kEoi,
       // 65520, -32769, 40001, -11
       Kopf(0xC1, {48, 10923, 3077, 11}) + Sos({1}) + Eintraege(1365, {-3, 13, -1}) + kEoi},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const DecodedImage p = JpegDecoder::Decode(f.progressiv);
    const DecodedImage s = JpegDecoder::Decode(f.sequentiell);
    EXPECT_TRUE(std::ranges::equal(p.Pixels(), s.Pixels()));
    // Makes sure the picture is not flat, so that equal pixels cannot come from two blocks that
    // both saturated.
    EXPECT_NE(std::ranges::count(s.Pixels(), s.Pixels()[0]), 64);
  }
}

TEST(JpegDecoder, OnlyTheEndFollowsTheScan) {
  // After entropy-coded data (with a stuffed byte and a restart marker): what the marker loop
  // would meet next.
  const Bytes daten{0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56};
  // Tables for entropy coding and a restart interval can no longer affect finished blocks and are
  // let through, as are fill bytes and markers without a length. Whatever stands behind EOI is not
  // looked at. A quantisation table, a scan or a frame header says no, and so do a length of 1, a
  // length past the end, a cut length field and a byte other than FF where a marker is due.
  const struct {
    Bytes folgt;
    bool nurEnde;
  } faelle[] = {
      {kEoi, true},
      {{}, true},
      {Seg(0xFE, {'x'}) + kEoi, true},
      {Dht(2, 2) + kEoi, true},
      {Seg(0xDD, {0, 4}) + Seg(0xCC, {0, 0x10}) + Seg(0xC8, {}) + kEoi, true},
      {Bytes{0xFF, 0xFF, 0xFF, 0x01, 0xFF, 0xD0} + kEoi, true},
      {kEoi + Sos({1}), true},
      {Dqt() + kEoi, false},
      {Sos({1}) + kEoi, false},
      {Sof(0xC0, 8, 8, {1}) + kEoi, false},
      {Seg(0xC2, {}) + kEoi, false},
      {Seg(0xCF, {0}) + kEoi, false},
      {Bytes{0xFF, 0xE1, 0x00, 0x01} + kEoi, false},
      {Bytes{0xFF, 0xE1, 0x01, 0x00} + kEoi, false},
      {Bytes{0xFF, 0xE1, 0x00}, false},
      {Seg(0xFE, {}) + Bytes{0x00} + kEoi, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::PrintToString(f.folgt));
    EXPECT_EQ(JpegDecoder::NurNochDasEnde(daten + f.folgt, 0), f.nurEnde);
  }
}

TEST(JpegDecoder, NextMarkerIsFoundAfterTheData) {
  // From 0, the first row passes the stuffed pair, the restart marker and the fill byte and finds
  // FF D9 at 7; from 8 only D9 is left, so the data length 9 comes back. An FF as the very last
  // byte has no code after it and does not count. FF 01 does count here; skipping it is left to
  // the marker loop.
  const struct {
    Bytes d;
    std::size_t ab, soll;
  } faelle[] = {
      {{1, 2, 0xFF, 0x00, 0xFF, 0xD3, 0xFF, 0xFF, 0xD9}, 0, 7},
      {{1, 2, 0xFF, 0x00, 0xFF, 0xD3, 0xFF, 0xFF, 0xD9}, 8, 9},
      {{0xFF, 0xC4, 0, 0}, 0, 0},
      {{0xFF, 0xC4, 0, 0}, 1, 4},
      {{7, 7, 7, 0xFF}, 0, 4},
      {{0xFF, 0x01, 0xFF, 0xDA}, 0, 0},
      {{}, 0, 0},
  };
  for (const auto& f : faelle) EXPECT_EQ(JpegDecoder::FindNextMarker(f.d, f.ab), f.soll);
}

TEST(JpegDecoder, ArithmeticDataRunsOnZerosToTheEnd) {
  for (const JpegProbe& p : kJpegProben) {
    if (std::string(p.name) != "arithmetisch") continue;
    // Drops the last 200 bytes, EOI included. Unlike Huffman data, a shortened arithmetic scan is
    // not an error, and the image keeps its full size.
    const Bytes kurz(p.jpg.begin(), p.jpg.end() - 200);
    const DecodedImage bild = JpegDecoder::Decode(kurz);
    EXPECT_EQ(bild.Pixels().size(), p.roh.size());
    // The first MCU, well before the cut, is unchanged.
    EXPECT_TRUE(std::equal(p.roh.begin(), p.roh.begin() + 8 * 3, bild.Pixels().begin()));
  }
}

// A small lossless frame: SOF3 with one Huffman table whose codes are the categories.
Bytes Verlustfrei(std::uint16_t breite, std::uint16_t hoehe, std::uint8_t nf, std::uint8_t ps, std::uint8_t pt,
                  const Bytes& daten, std::uint8_t precision = 8, const Bytes& vorSos = {}) {
  // Categories 0..17 as 5-bit codes.
  Bytes dht{0x00, 0, 0, 0, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (std::uint8_t i = 0; i < 18; ++i) dht.push_back(i);
  Bytes sof{precision,
            static_cast<std::uint8_t>(hoehe >> 8),
            static_cast<std::uint8_t>(hoehe),
            static_cast<std::uint8_t>(breite >> 8),
            static_cast<std::uint8_t>(breite),
            nf};
  Bytes sos{nf};
  for (std::uint8_t c = 0; c < nf; ++c) {
    sof.insert(sof.end(), {static_cast<std::uint8_t>(c + 1), 0x11, 0});
    sos.insert(sos.end(), {static_cast<std::uint8_t>(c + 1), 0});
  }
  // In a lossless scan header the first parameter is the predictor and the last byte carries the
  // point transform in its low nibble.
  sos.insert(sos.end(), {ps, 0, pt});
  return kSoi + Seg(0xC4, dht) + Seg(0xC3, sof) + vorSos + Seg(0xDA, sos) + daten + kEoi;
}

TEST(LosslessJpegDecoder, PredictionRules) {
  // The arguments after the predictor are Ra, Rb, Rc. Predictor 6 is Rb + ((Ra - Rc) >> 1): -5 >>
  // 1 is -3, giving 17, where division towards zero would give 18. Predictor 4 is 10 + 20 - 15,
  // predictor 7 is (10 + 21) >> 1.
  EXPECT_EQ(LosslessJpegDecoder::Predict(6, 10, 20, 15), 17);
  EXPECT_EQ(LosslessJpegDecoder::Predict(4, 10, 20, 15), 15);
  EXPECT_EQ(LosslessJpegDecoder::Predict(7, 10, 21, 15), 15);
  // Interval of 3 pixels on lines of 4: pixel 3 starts an interval at x = 3 of line 0, pixel 6
  // at x = 2 of line 1.
  using LosslessJpegDecoder::PredictAfterRestart;
  // The neighbours Ra, Rb, Rc are 1, 2, 3 and the default is 128, so the result shows directly
  // which of them was taken. The first pixel of an interval gets the default wherever it lies in
  // the line.
  EXPECT_EQ(PredictAfterRestart(2, 0, 3, 0, 4, 1, 2, 3, 128), 128);
  EXPECT_EQ(PredictAfterRestart(2, 1, 0, 1, 4, 1, 2, 3, 128), 2);  // x = 0 of line 1: Rb
  EXPECT_EQ(PredictAfterRestart(2, 0, 2, 1, 4, 1, 2, 3, 128), 128);
  EXPECT_EQ(PredictAfterRestart(2, 1, 3, 1, 4, 1, 2, 3, 128), 1);  // first line after it: Ra
  EXPECT_EQ(PredictAfterRestart(2, 5, 3, 2, 4, 1, 2, 3, 128), 2);  // later: the predictor
}

TEST(LosslessJpegDecoder, CategoriesTruncationAndLimits) {
  // Category 16 adds 32768 without bits: 2^15 default (P 16) + 32768 wraps to 0.
  Bitschreiber b;
  b.Schreibe(16, 5);
  const LosslessJpegImage a = LosslessJpegDecoder::Decode(Verlustfrei(1, 1, 1, 1, 0, b.Ende(), 16));
  EXPECT_EQ((*a.Samples)[0], 0);
  // Cut data: the remaining samples come from zero bits (category 0, prediction).
  const LosslessJpegImage z = LosslessJpegDecoder::Decode(Verlustfrei(4, 2, 1, 1, 0, {}, 8));
  EXPECT_EQ(*z.Samples, std::vector<std::uint16_t>(8, 128));
  Bitschreiber d;
  d.Schreibe(3, 5);
  d.Schreibe(7, 3);
  // Sixteen bits in all, so Ende adds no padding. One-bits there would form a category other than
  // 0 and spoil the run of equal samples.
  d.Schreibe(0, 8);
  // Pt 2: default prediction 2^5, the first sample 32 + 7, all others predicted from it.
  const LosslessJpegImage e = LosslessJpegDecoder::Decode(Verlustfrei(4, 2, 1, 1, 2, d.Ende(), 8));
  // The point transform is undone at the end: 39 << 2 = 156.
  EXPECT_EQ(*e.Samples, std::vector<std::uint16_t>(8, std::uint16_t((32 + 7) << 2)));

  struct Fall {
    const char* name;
    Bytes datei;
    std::string meldung;
    bool nichtUnterstuetzt = false;
  };
  Bitschreiber f;
  f.Schreibe(17, 5);
  // These files go straight to LosslessJpegDecoder, since the general entry would hand those
  // without a lossless frame to the marker loop and its other messages. The interval case uses 3
  // pixels on lines of 8, which does not make whole lines. The missing-table case selects table 1
  // through the scan's table byte 10.
  const Fall faelle[] = {
      {"category 17", Verlustfrei(1, 1, 1, 1, 0, f.Ende()), "Verlustfreies JPEG: ungueltige Differenzkategorie 17."},
      {"Pt at the precision", Verlustfrei(1, 1, 1, 1, 8, {}),
       "Verlustfreies JPEG: die Punkttransformation ist zu gross."},
      {"predictor 0", Verlustfrei(1, 1, 1, 0, 0, {}), "Verlustfreies JPEG: unbekannte Vorhersage 0."},
      {"predictor 8", Verlustfrei(1, 1, 1, 8, 0, {}), "Verlustfreies JPEG: unbekannte Vorhersage 8."},
      {"no start", Bytes{0, 0, 0, 0}, "Verlustfreies JPEG: die Startkennung FFD8 fehlt."},
      {"no scan", kSoi + kEoi + Bytes{0, 0}, "Verlustfreies JPEG: kein Scan gefunden."},
      {"SOF0", kSoi + Sof(0xC0, 8, 8, {1}),
       "JPEG-Rahmentyp SOF0: dieser Decoder liest nur die verlustfreien SOF3 und SOF11.", true},
      {"scan without frame", kSoi + Sos({1}) + kEoi, "Verlustfreies JPEG: Scan ohne Rahmen-Kopf."},
      {"segment beyond", kSoi + Bytes{0xFF, 0xC4, 0x00, 0x20, 0},
       "Verlustfreies JPEG: ein Segment reicht ueber das Ende hinaus."},
      {"subsampling", kSoi + Sof(0xC3, 8, 8, {1}, 0x21),
       "Verlustfreies JPEG mit Unterabtastung wird nicht unterstuetzt (bei Rohdaten kommt sie nicht vor).", true},
      {"17 bits", kSoi + Sof(0xC3, 8, 8, {1}, 0x11, 17),
       "Verlustfreies JPEG: unbrauchbarer Rahmen (8x8, 1 Komponenten, 17 Bit)."},
      {"missing table", kSoi + Sof(0xC3, 8, 8, {1}) + Sos({1}, 1, 0, 0, 0x10) + kEoi,
       "Verlustfreies JPEG: Huffman-Tabelle 1 fehlt."},
      {"one scan of two",
       Verlustfrei(1, 1, 2, 1, 0, {}).size() ? kSoi + Sof(0xC3, 8, 8, {1, 2}) + Sos({1}) + kEoi : Bytes{},
       "Verlustfreies JPEG: nur ein Scan ueber ALLE Komponenten wird unterstuetzt.", true},
      {"arithmetic L > U", kSoi + Seg(0xCC, {0x00, 0x12}),
       "Verlustfreies arithmetisches JPEG: im DAC-Segment ist L groesser als U."},
      {"arithmetic data missing", kSoi + Sof(0xCB, 8, 8, {1}) + Sos({1}, 1, 0, 0),
       "Verlustfreies arithmetisches JPEG: die Entropiedaten fehlen."},
      {"arithmetic interval not whole lines",
       kSoi + Seg(0xDD, {0, 3}) + Sof(0xCB, 8, 8, {1}) + Sos({1}, 1, 0, 0) + Bytes{0},
       "Verlustfreies arithmetisches JPEG: ein Neustart-Intervall, das keine ganzen Zeilen umfasst, wird nicht "
       "gelesen.",
       true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Verweigert([&] { LosslessJpegDecoder::Decode(fall.datei); }, fall.meldung, fall.nichtUnterstuetzt);
  }
  // 64,000,000 samples are allowed, one line more is not.
  EXPECT_EQ(LosslessJpegDecoder::ReadFrame(Bytes{16, 0x0F, 0xA0, 0x1F, 0x40, 2, 1, 0x11, 0, 2, 0x11, 0}).Height, 4000);
  Verweigert(
      [] {
        LosslessJpegDecoder::ReadFrame(Bytes{16, 0x0F, 0xA1, 0x1F, 0x40, 2, 1, 0x11, 0, 2, 0x11, 0});
      },
      "Verlustfreies JPEG: der Rahmen ueberschreitet den Groessendeckel.");
}

// Zero bits where the data runs out, at a restart marker and at the end: the all-zero code is
// category 2 here (difference −3), and the line after the marker reads real data again.
TEST(LosslessJpegDecoder, ZeroBitsAfterTheDataRunOut) {
  // The codes are numbered in order, but the first three values are 2, 0, 1: 00000 is category 2,
  // 00001 category 0 and 00010 category 1. From 3 on the code equals its category.
  Bytes dht{0x00, 0, 0, 0, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1};
  for (std::uint8_t i = 3; i < 18; ++i) dht.push_back(i);
  const Bytes sof{8, 0, 2, 0, 4, 1, 1, 0x11, 0};
  const Bytes sos{1, 1, 0, 1, 0, 0};
  // Line 0: category 0, then 011 before RST0, which zero bits make category 12 with twelve
  // zero bits (−4095). Line 1: category 0, category 3 with 101 (+5), zero padding, EOI.
  const Bytes daten{0x0B, 0xFF, 0xD0, 0x08, 0xE8};
  const LosslessJpegImage bild = LosslessJpegDecoder::Decode(kSoi + Seg(0xC4, dht) + Seg(0xC3, sof) +
                                                             Seg(0xDD, Bytes{0, 4}) + Seg(0xDA, sos) + daten + kEoi);
  EXPECT_EQ(*bild.Samples, (std::vector<std::uint16_t>{128, 61569, 61566, 61563, 128, 133, 130, 127}));
}

TEST(JpegDecoder, LosslessFilesThroughTheEntry) {
  // A lossless file after an APP14 segment takes the lossless road; 16 bits keep their top byte.
  const DecodedImage bild = JpegDecoder::Decode(Verlustfrei(2, 1, 1, 1, 0, {0x00}, 16, Adobe(1)));
  EXPECT_EQ(bild.ColorSpace(), JpegColorSpace::Gray);
  EXPECT_EQ(bild.Pixels()[0], 128);
  // The lossless decoder itself accepts two components; the refusal comes from the step that makes
  // an image of them.
  Verweigert([] { JpegDecoder::Decode(Verlustfrei(1, 1, 2, 1, 0, {})); },
             "Verlustfreies JPEG mit 2 Komponenten wird als Bild nicht unterstuetzt (1, 3 oder 4 erwartet).", true);
}

}  // namespace
}  // namespace varnek::imaging
