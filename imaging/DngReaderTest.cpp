/*
 * Checks the DNG reader from TIFF files built in memory through to the finished RGBA bytes. A set
 * of helpers writes a small CFA directory, wraps it as a file with the DNGVersion entry and turns
 * exceptions into comparable text. The tests for errors and layouts send such files through
 * ReadRaw, while the others call the packed-row copier, the development and the colour maths
 * directly. Expected values are either worked out by hand or recomputed by a slower, plainer form
 * of the same step. Random inputs use fixed seeds, so a failure repeats on the next run.
 */
#include "imaging/DngReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "basis/Allokationszaehler.h"
#include "basis/Fehler.h"
#include "imaging/BayerDemosaic.h"
#include "imaging/Rasterbild.h"
#include "imaging/other/testhilfe/TiffBauer.h"

namespace varnek::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::TiffBauer;
using Eintraege = std::vector<TiffBauer::Eintrag>;

// A CFA directory of w x h 16-bit cells with values 0, 1, 2, ... in one strip.
Eintraege Roh(TiffBauer& b, std::uint32_t w, std::uint32_t h, Eintraege extra = {}) {
  Bytes daten;
  // Cell i holds the value i, so a test can tell from a sample where it came from. The two bytes
  // are written through the builder, because they must follow the byte order of the file under
  // test.
  for (std::uint32_t i = 0; i < w * h; ++i) b.Zahl(daten, i, 2);
  const std::int64_t o = b.Blob(daten);
  // The usual entries are appended behind extra, which is what lets a test override one of them.
  // No bit depth (258) is written: the reader then takes the cells as 16 bits wide.
  Eintraege e = std::move(extra);
  for (auto&& x : Eintraege{b.Lang(256, {w}), b.Lang(257, {h}), b.Kurz(262, {32803}),
                            b.Lang(273, {static_cast<std::uint64_t>(o)}), b.Lang(279, {daten.size()})})
    e.push_back(std::move(x));
  return e;
}

Bytes Datei(TiffBauer& b, Eintraege ifd0) {
  // The entry list is a by-value copy, so adding the version tag leaves the caller's list as it
  // was. The directory has to be written before its offset can be set as the first one.
  ifd0.insert(ifd0.begin(), b.Roh(50706, 1, 4, {1, 4, 0, 0}));
  b.Erstes(b.Ifd(ifd0));
  return b.Daten();
}

// The prefix records which exception class was thrown, so a case fails if the text is right but
// the class is wrong. Exceptions of other types pass through and fail the test itself.
std::string Fehlertext(const std::function<void()>& f) {
  try {
    f();
  } catch (const basis::DatenFehler& e) {
    return std::string("Daten: ") + e.what();
  } catch (const basis::NichtUnterstuetztFehler& e) {
    return std::string("Nicht: ") + e.what();
  }
  return "kein Fehler";
}

TEST(DngReader, ErrorsWithTheirMessages) {
  // The callback gets a fresh builder because blobs such as the sample strip must lie in the same
  // file as the directory that points at them. With dngVersion false, Datei is bypassed and the
  // version entry stays out.
  const auto mit = [](std::function<Eintraege(TiffBauer&)> f, bool dngVersion = true) {
    TiffBauer b(false, false);
    Eintraege e = f(b);
    if (!dngVersion) {
      b.Erstes(b.Ifd(e));
      return b.Daten();
    }
    return Datei(b, e);
  };
  // The first entry of a tag wins, so an extra entry put first replaces the usual one.
  const auto ersetzt = [&](Eintraege extra, std::uint32_t w = 4, std::uint32_t h = 4) {
    return mit([=](TiffBauer& b) { return Roh(b, w, h, extra); });
  };
  // Makes only the replacement entries; the files come from the builder inside mit. Both are
  // constructed with the same flags, so the entries suit the files they are put into.
  TiffBauer t(false, false);
  const Bytes frame = {0xFF, 0xD8, 0xFF, 0xC3, 0, 11, 12, 0, 100, 0, 100, 1, 1, 0x11, 0, 0xFF, 0xDA};
  // 2100 x 2000 samples: within a strip of 2^21 rows, but far more than the 4 x 4 image takes;
  // once alone, once after a 1 x 1 frame header (the decoder takes the last).
  const Bytes sof1{0xFF, 0xC3, 0, 11, 12, 0, 1, 0, 1, 1, 1, 0x11, 0};
  const Bytes sofGross{0xFF, 0xC3, 0, 11, 12, 0x07, 0xD0, 0x08, 0x34, 1, 1, 0x11, 0};
  Bytes gross{0xFF, 0xD8}, zweiKoepfe{0xFF, 0xD8};
  gross.insert(gross.end(), sofGross.begin(), sofGross.end());
  zweiKoepfe.insert(zweiKoepfe.end(), sof1.begin(), sof1.end());
  zweiKoepfe.insert(zweiKoepfe.end(), sofGross.begin(), sofGross.end());
  for (Bytes* b : {&gross, &zweiKoepfe}) b->insert(b->end(), {0xFF, 0xDA});
  // With 2^21 rows per strip, a strip 4 cells wide has room for 8,388,608 values. The 4,200,000 of
  // the large frame pass that limit, so only the limit for the image as a whole can reject them.
  const auto hoherStreifen = [](const Bytes& block) {
    return [block](TiffBauer& b) {
      const auto o = static_cast<std::uint64_t>(b.Blob(block));
      return Roh(b, 4, 4, {b.Kurz(259, {7}), b.Lang(273, {o}), b.Lang(279, {block.size()}), b.Lang(278, {1u << 21})});
    };
  };
  const std::string weitMehr =
      "Daten: DNG: die verlustfrei komprimierten Bloecke halten weit mehr Werte, als das Rohbild Zellen hat.";
  // Where sizes matter, the cases miss by little. The 4 x 4 image of 16-bit cells needs 32 bytes
  // and gets 31; two rows per strip need two strips and find one; 2 x 2 tiles need four and find
  // three.
  const struct {
    const char* name;
    Bytes datei;
    std::string text;
  } faelle[] = {
      {"kein TIFF", {'a', 'b', 'c'}, "Daten: DNG: kein TIFF-Kopf."},
      {"ohne DNGVersion", mit([](TiffBauer& b) { return Roh(b, 2, 2); }, false),
       "Daten: DNG: die Kennung DNGVersion fehlt."},
      {"RGB statt CFA", ersetzt({t.Kurz(262, {2})}), "Daten: DNG: kein Rohbild-Verzeichnis gefunden."},
      {"verkleinert", ersetzt({t.Lang(254, {1})}), "Daten: DNG: kein Rohbild-Verzeichnis gefunden."},
      {"Breite 0", ersetzt({t.Lang(256, {0})}), "Daten: DNG: kein Rohbild-Verzeichnis gefunden."},
      // Above the common pixel cap: a header of a few bytes must not ask for gigabytes.
      {"zu gross", ersetzt({t.Lang(256, {70000}), t.Lang(257, {1000})}),
       "Daten: DNG: unbrauchbare Rohbildmasse 70000x1000."},
      {"drei Werte je Zelle", ersetzt({t.Kurz(277, {3})}),
       "Nicht: DNG: nur Rohdaten mit einem Wert je Sensorzelle werden gelesen (kein LinearRaw mit drei "
       "Kanaelen)."},
      {"11 Bit", ersetzt({t.Kurz(258, {11})}), "Nicht: DNG: 11 Bit je Sensorwert werden nicht gelesen."},
      {"Kompression 5", ersetzt({t.Kurz(259, {5})}),
       "Nicht: DNG: die Kompression 5 wird nicht gelesen (nur unkomprimiert und verlustfreies JPEG)."},
      {"ohne Offsets", ersetzt({t.Roh(273, 4, 0, {})}), "Daten: DNG: die Rohdaten sind nicht auffindbar."},
      {"weniger Laengen als Offsets", ersetzt({t.Lang(273, {8, 8}), t.Lang(279, {8}), t.Lang(278, {2})}),
       "Daten: DNG: die Rohdaten sind nicht auffindbar."},
      {"weniger Streifen als Zeilen", ersetzt({t.Lang(278, {2})}), "Daten: DNG: die Rohdaten sind nicht auffindbar."},
      {"weniger Kacheln als noetig",
       ersetzt({t.Lang(322, {2}), t.Lang(323, {2}), t.Lang(324, {8, 8, 8}), t.Lang(325, {8, 8, 8})}),
       "Daten: DNG: die Rohdaten sind nicht auffindbar."},
      {"Streifen kuerzer als seine Zeilen", ersetzt({t.Lang(279, {31})}),
       "Daten: DNG: die Rohdaten sind nicht auffindbar."},
      {"Block ausserhalb", ersetzt({t.Lang(279, {100000})}), "Daten: DNG: ein Datenblock liegt ausserhalb der Datei."},
      {"Rahmen groesser als die Kachel", mit([&](TiffBauer& b) {
         const auto o = static_cast<std::uint64_t>(b.Blob(frame));
         return Roh(b, 4, 4, {b.Kurz(259, {7}), b.Lang(273, {o}), b.Lang(279, {frame.size()})});
       }),
       "Daten: DNG: ein verlustfrei komprimierter Block haelt mehr Werte, als seine Kachel Zellen hat."},
      {"Rahmen weit groesser als das Bild", mit(hoherStreifen(gross)), weitMehr},
      {"der zweite Rahmen-Kopf zaehlt", mit(hoherStreifen(zweiKoepfe)), weitMehr},
      {"IFD0 ausserhalb", {'I', 'I', 42, 0, 0xFF, 0xFF, 0, 0}, "Daten: TIFF-IFD liegt ausserhalb der Datei."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Fehlertext([&] { DngReader::ReadRaw(f.datei); }), f.text);
    // The general decoder must hand on the reader's exception with class and text unchanged.
    EXPECT_EQ(Fehlertext([&] { Rasterbild::Dekodiere(Rasterformat::Dng, f.datei); }), f.text);
  }
}

TEST(DngReader, CandidatesAndLayouts) {
  {
    SCOPED_TRACE("Vorschau in IFD0, Rohbild im SubIFD, ein SubIFD ausserhalb, eines doppelt");
    TiffBauer b(true, false);
    const auto sub = static_cast<std::uint64_t>(b.Ifd(Roh(b, 6, 4)));
    const auto klein = static_cast<std::uint64_t>(b.Ifd(Roh(b, 3, 2)));
    // The 6 x 4 directory must win by its size: the 3 x 2 one stands both before and after it, so
    // taking the first or the last usable entry would fail. The offset 999999 is passed over,
    // whereas an IFD0 outside the file is an error.
    const Bytes d = Datei(b, {b.Lang(254, {1}), b.Lang(256, {2}), b.Lang(257, {2}), b.Kurz(262, {2}),
                              b.Lang(330, {999999, klein, sub, sub, klein})});
    const DngRawImage r = DngReader::ReadRaw(d);
    EXPECT_EQ(r.Width, 6);
    EXPECT_EQ(r.Height, 4);
    // Index 23 is the last of 6 x 4 cells; its value shows that the whole strip was read, in
    // big-endian order.
    EXPECT_EQ((*r.Samples)[23], 23);
  }
  {
    SCOPED_TRACE("zwei gleich grosse: das erste; CFA in IFD0");
    TiffBauer b(false, false);
    Eintraege zweit = Roh(b, 4, 2);
    zweit[0] = b.Lang(256, {4});
    // Both candidates have 8 cells, but one is 4 x 2 and the other 2 x 4, so the dimensions reveal
    // which was chosen. IFD0 comes before its SubIFDs.
    const auto sub = static_cast<std::uint64_t>(b.Ifd(Roh(b, 2, 4, {b.Kurz(262, {34892})})));
    const DngRawImage r = DngReader::ReadRaw(Datei(b, Roh(b, 4, 2, {b.Lang(330, {sub})})));
    EXPECT_EQ(r.Width, 4);
    EXPECT_EQ(r.Height, 2);
  }
  // The packed bytes are the same in both rounds: packed cells are read from the most significant
  // bit down, whatever byte order the TIFF header names.
  for (const bool big : {false, true}) {
    SCOPED_TRACE(std::string("12 Bit gepackt, ") + (big ? "MM" : "II") + ", ohne RowsPerStrip");
    TiffBauer b(big, false);
    // Rows of five bytes: cells 0xABC, 0x123, 0x456, then 0xFFF, 0x000, 0x010.
    const Bytes gepackt = {0xAB, 0xC1, 0x23, 0x45, 0x60, 0xFF, 0xF0, 0x00, 0x01, 0x00};
    const auto o = static_cast<std::uint64_t>(b.Blob(gepackt));
    const DngRawImage r =
        DngReader::ReadRaw(Datei(b, {b.Lang(256, {3}), b.Lang(257, {2}), b.Kurz(258, {12}), b.Kurz(262, {32803}),
                                     b.Lang(273, {o}), b.Lang(279, {gepackt.size()}), b.Roh(33422, 1, 4, {2, 3, 1, 0}),
                                     b.Kurz(50714, {600}), b.Kurz(50717, {500})}));
    // Three cells of 12 bits take 36 bits, so a row fills five bytes and leaves four bits of
    // padding. The second row must start at byte 5, not at bit 36, or its first cell would come
    // out as 0x0FF.
    EXPECT_EQ(*r.Samples, (std::vector<std::uint16_t>{0xABC, 0x123, 0x456, 0xFFF, 0x000, 0x010}));
    // Cyan counts as green; a white level below black becomes black + 1.
    EXPECT_EQ(r.Pattern, (std::array<std::int32_t, 4>{2, 1, 1, 0}));
    EXPECT_EQ(r.BlackLevel, 600);
    EXPECT_EQ(r.WhiteLevel, 601);
    // Missing colour tags stay empty here; the neutral gains and the identity matrix are chosen
    // later, during development.
    EXPECT_EQ(r.AsShotNeutral, std::nullopt);
    EXPECT_EQ(r.ColorMatrix, std::nullopt);
  }
  {
    SCOPED_TRACE("Kacheln 2x2 ueber 3x3, 8 Bit, Randkacheln gepolstert");
    TiffBauer b(false, false);
    std::vector<std::uint64_t> offs;
    for (std::uint8_t k = 0; k < 4; ++k)
      offs.push_back(static_cast<std::uint64_t>(b.Blob(
          {std::uint8_t(10 * k), std::uint8_t(10 * k + 1), std::uint8_t(10 * k + 2), std::uint8_t(10 * k + 3)})));
    const DngRawImage r = DngReader::ReadRaw(
        Datei(b, {b.Lang(256, {3}), b.Lang(257, {3}), b.Kurz(258, {8}), b.Kurz(262, {32803}), b.Lang(322, {2}),
                  b.Lang(323, {2}), b.Lang(324, offs), b.Lang(325, {4, 4, 4, 4}), b.Text(50708, "  Kamera X \n"),
                  b.Bruch(50728, {1, 2, 1, 1, 3, 4}), b.Bruch(50714, {5, 2})}));
    // Tile k holds 10k to 10k + 3, row by row. The right-hand tiles give only their first column
    // and the lower ones only their first row: tile 1 adds 10 and 12, while its 11 and 13 are
    // padding and must not spill into the next row.
    EXPECT_EQ(*r.Samples, (std::vector<std::uint16_t>{0, 1, 10, 2, 3, 12, 20, 21, 30}));
    EXPECT_EQ(r.CameraModel, "Kamera X");
    EXPECT_EQ(r.BlackLevel, 2.5);
    // Without a white level tag the largest value of the bit depth applies, here 2^8 - 1.
    EXPECT_EQ(r.WhiteLevel, 255);
    ASSERT_TRUE(r.AsShotNeutral);
    // The neutral is 1/2, 1/1, 3/4. With green at 1 the gains are the plain reciprocals: 2, 1 and
    // 4/3.
    EXPECT_EQ(DngReader::Weissabgleich(r), (std::array<double, 3>{2, 1, 4.0 / 3}));
  }
}

// Packed rows of every width up to a few words, whole and cut short: the values equal a bit-wise
// reading, with zero bits past the data and rows past it left alone.
TEST(DngReader, PackedRowsOfEveryWidth) {
  std::mt19937 zufall(11);
  for (const std::int32_t bits : {10, 12, 14}) {
    for (std::int32_t bw = 1; bw <= 41; ++bw) {
      // Rows are padded to whole bytes: 3 cells of 12 bits are 36 bits and take 5 bytes.
      const auto zb = static_cast<std::size_t>((bw * bits + 7) / 8);
      Bytes block(2 * zb);
      for (std::uint8_t& b : block) b = static_cast<std::uint8_t>(zufall());
      const auto bit = [&](std::size_t p, std::size_t laenge) {
        return p / 8 < laenge ? (block[p / 8] >> (7 - p % 8)) & 1 : 0;
      };
      // The cuts fall at the end of the data, just before it, one byte into the second row,
      // between the rows, and inside the first. A row takes at least two bytes even at 10 bits, so
      // zb - 1 is never 0.
      for (const std::size_t laenge : {2 * zb, 2 * zb - 1, zb + 1, zb, zb - 1, std::size_t{1}}) {
        SCOPED_TRACE(std::to_string(bits) + " Bit, " + std::to_string(bw) + " breit, " + std::to_string(laenge));
        const std::int32_t w = bw + 2;
        // 0xFFFF marks untouched cells, since a value of at most 14 bits cannot reach it. The
        // block starts at column 2, so the two columns to its left must keep the mark too.
        std::vector<std::uint16_t> samples(static_cast<std::size_t>(w) * 2, 0xFFFF), soll = samples;
        // A row counts once its first byte is there. With 5-byte rows, a length of 6 decodes the
        // second row from 8 real bits and zeros, while a length of 5 leaves that row untouched.
        for (std::size_t r = 0; r < 2 && r * zb < laenge; ++r)
          for (std::size_t c = 0; c < static_cast<std::size_t>(bw); ++c) {
            std::uint32_t v = 0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(bits); ++i)
              v = v << 1 | static_cast<std::uint32_t>(bit(r * zb * 8 + c * static_cast<std::size_t>(bits) + i, laenge));
            soll[r * static_cast<std::size_t>(w) + 2 + c] = static_cast<std::uint16_t>(v);
          }
        DngReader::CopyPacked(std::span(block).first(laenge), samples, w, 2, 2, 0, bw, 2, bits, false);
        ASSERT_EQ(samples, soll);
      }
    }
  }
}

TEST(DngReader, DevelopmentInBandsEqualsTheWholePlane) {
  DngRawImage r;
  r.BlackLevel = 64;
  r.WhiteLevel = 1000;
  r.AsShotNeutral = std::array<double, 3>{0.5, 1, 0.8};
  r.ColorMatrix = std::array<double, 9>{0.9, -0.3, -0.05, -0.4, 1.25, 0.15, -0.05, 0.2, 0.6};
  // The same steps over whole-image arrays, for a Bayer cell and odd ones; the wide plane's
  // interior rows span several runs of the developer, a run ending on either column parity.
  std::mt19937 zufall(5);
  // The small sizes are mostly border, where neighbours are missing; 3 x 1 has no row above or
  // below. Only 131 x 6 has more than 35 cells and so reaches the random values, which run from 0
  // to 1099 and thus fall below black and above white as well.
  for (const auto& [w, h] : {std::pair{7, 5}, std::pair{131, 6}, std::pair{2, 3}, std::pair{3, 1}}) {
    auto s = std::make_shared<std::vector<std::uint16_t>>();
    for (int i = 0; i < w * h; ++i)
      s->push_back(static_cast<std::uint16_t>(i < 35 ? 100 + (i * 37) % 900 : zufall() % 1100));
    r.Width = w;
    r.Height = h;
    r.Samples = s;
    const auto n = static_cast<std::size_t>(w * h);
    for (const std::array<std::int32_t, 4> muster :
         {std::array<std::int32_t, 4>{1, 0, 2, 1}, {0, 0, 1, 2}, {2, 2, 2, 2}, {0, 1, 1, 1}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(muster[0]) +
                   std::to_string(muster[1]) + std::to_string(muster[2]) + std::to_string(muster[3]));
      r.Pattern = muster;
      const auto gain = DngReader::Weissabgleich(r);
      std::vector<double> ebene;
      for (std::size_t i = 0; i < n; ++i) {
        // Clamping comes before the gain and again after it. With 936 steps between black and
        // white, a red sample of 766 becomes 0.75, then 1.5 with gain 2, and is cut to 1.
        const double v = std::clamp(((*s)[i] - 64.0) / 936.0, 0.0, 1.0);
        const auto x = i % static_cast<std::size_t>(w), y = i / static_cast<std::size_t>(w);
        const int farbe = r.Pattern[(y % 2) * 2 + x % 2];
        ebene.push_back(std::min(1.0, v * gain[static_cast<std::size_t>(farbe)]));
      }
      const std::vector<double> rgb = BayerDemosaic::Bilinear(ebene, w, h, r.Pattern);
      const auto m = DngReader::KameraNachSrgb(r);
      Bytes soll;
      for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
          const double aus = m[3 * j] * rgb[3 * i] + m[3 * j + 1] * rgb[3 * i + 1] + m[3 * j + 2] * rgb[3 * i + 2];
          soll.push_back(
              static_cast<std::uint8_t>(std::clamp(std::nearbyint(DngReader::SrgbCurve(aus) * 255), 0.0, 255.0)));
        }
        soll.push_back(255);
      }
      const RgbaImage bild = DngReader::Develop(r);
      // The bytes must match exactly, without tolerance, so a change to the order of the
      // floating-point steps in the development can show up here.
      EXPECT_EQ(Bytes(bild.Rgba().begin(), bild.Rgba().end()), soll);
    }
  }
  // Only the result and three rows are allocated, not a plane of doubles per cell.
  DngRawImage gross = r;
  gross.Width = 300;
  gross.Height = 200;
  gross.Samples = std::make_shared<std::vector<std::uint16_t>>(60000, 500);
  std::int32_t breite = 0;
  // The bound is 240,000 bytes for the result, 7,200 for three rows of doubles and 1,024 to spare.
  // One plane of doubles would alone take 480,000.
  EXPECT_LE(basis::allokationen::Zaehle([&] { breite = DngReader::Develop(gross).Width(); }).Bytes,
            300 * 200 * 4 + 3 * 300 * 8 + 1024);
  EXPECT_EQ(breite, 300);
}

TEST(DngReader, MatrixCurveAndDemosaic) {
  EXPECT_EQ(DngReader::WhiteBalanceGain(std::nullopt), (std::array<double, 3>{1, 1, 1}));
  // A single value that is not positive discards the whole neutral; the usable red and green are
  // not applied on their own.
  EXPECT_EQ(DngReader::WhiteBalanceGain(std::array<double, 3>{0.5, 1, 0}), (std::array<double, 3>{1, 1, 1}));
  const std::array<double, 9> einheit = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(DngReader::CameraToSrgb(std::nullopt), einheit);
  EXPECT_EQ(DngReader::CameraToSrgb(std::array<double, 9>{}), einheit);
  // The second row is twice the first, so the determinant is 0 and there is no inverse.
  EXPECT_EQ(DngReader::Invert3x3({1, 2, 3, 2, 4, 6, 0, 0, 1}), std::nullopt);
  const auto inv = DngReader::Invert3x3({2, 0, 0, 0, 4, 0, 1, 0, 1});
  ASSERT_TRUE(inv);
  EXPECT_EQ(*inv, (std::array<double, 9>{0.5, 0, 0, 0, 0.25, 0, -0.5, 0, 1}));
  // XYZ to sRGB's own inverse maps sRGB onto itself: the identity, rows normalised.
  const std::array<double, 9> xyzNachSrgb = *DngReader::Invert3x3(
      {0.4124564, 0.3575761, 0.1804375, 0.2126729, 0.7151522, 0.072175, 0.0193339, 0.119192, 0.9503041});
  const auto m = DngReader::CameraToSrgb(xyzNachSrgb);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(m[i], einheit[i], 1e-9);
  EXPECT_EQ(DngReader::SrgbCurve(-1), 0);
  // An input above 1 is clamped to 1. The expected value is written as the curve's own expression,
  // because the comparison is exact and includes its rounding.
  EXPECT_EQ(DngReader::SrgbCurve(2), 1.055 - 0.055);
  // Small inputs lie on the straight part of the curve: 0.002 x 12.92 = 0.02584. The next check,
  // at 0.5, lies on the power part.
  EXPECT_DOUBLE_EQ(DngReader::SrgbCurve(0.002), 0.02584);
  EXPECT_NEAR(DngReader::SrgbCurve(0.5), 0.735357, 1e-6);
  EXPECT_EQ(DngReader::SrgbCurve(std::nan("")), 0);
  // The table of byte thresholds gives the curve's own bytes: random values, a fine grid and its neighbours.
  const auto direkt = [](double v) {
    // nearbyint follows the current rounding mode, which by default rounds halves to even, as
    // Kodiere8 promises.
    return static_cast<int>(std::clamp(std::nearbyint(DngReader::SrgbCurve(v) * 255), 0.0, 255.0));
  };
  std::mt19937_64 zufall(3);
  std::uniform_real_distribution<double> gleich(-0.1, 1.1);
  // The second half of the values is scaled down by up to 2^29, to crowd them near 0, where the
  // curve is steepest and the byte thresholds lie closest together.
  for (int i = 0; i < 200000; ++i) {
    const double v = i < 100000 ? gleich(zufall) : std::ldexp(gleich(zufall), -(i % 30));
    ASSERT_EQ(DngReader::Kodiere8(v), direkt(v)) << v;
  }
  // The step is nudged up by one representable value, so the grid drifts off the exact multiples
  // of 1/4096. Testing both direct neighbours catches a threshold that is off by the last bit.
  for (double v = 0; v <= 1; v = std::nextafter(v + 1.0 / 4096, 2.0))
    for (double w : {std::nextafter(v, -1.0), v, std::nextafter(v, 2.0)})
      ASSERT_EQ(DngReader::Kodiere8(w), direkt(w)) << w;
  EXPECT_EQ(DngReader::Kodiere8(std::nan("")), 0);
  // RGGB: the corner (0, 0) is red; its green and blue only from the in-plane neighbours.
  const std::vector<double> ebene = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::array<std::int32_t, 4> rggb = {0, 1, 1, 2};
  // Green at the corner is the mean of 2 and 4, blue is the single diagonal cell 5. At the centre,
  // red is the mean of the corners 1, 3, 7 and 9.
  EXPECT_EQ(BayerDemosaic::Neighbourhood(ebene, 3, 3, rggb, 0, 0, 1), 3);
  EXPECT_EQ(BayerDemosaic::Neighbourhood(ebene, 3, 3, rggb, 0, 0, 2), 5);
  EXPECT_EQ(BayerDemosaic::Neighbourhood(ebene, 3, 3, rggb, 1, 1, 0), 5);
  // No neighbour of the colour: the cell's own value.
  EXPECT_EQ(BayerDemosaic::Neighbourhood(ebene, 3, 3, std::array<std::int32_t, 4>{1, 1, 1, 1}, 1, 1, 0), 5);
  const std::vector<double> rgb = BayerDemosaic::Bilinear(ebene, 3, 3, rggb);
  EXPECT_EQ((std::vector<double>(rgb.begin(), rgb.begin() + 3)), (std::vector<double>{1, 3, 5}));
  // Nine values cannot fill 4 x 3 cells, and a pattern needs four entries; both are refused before
  // any cell is read out of range.
  EXPECT_THROW(BayerDemosaic::Bilinear(ebene, 4, 3, rggb), basis::ArgumentFehler);
  EXPECT_THROW(BayerDemosaic::Bilinear(ebene, 3, 3, std::vector<std::int32_t>{0, 1}), basis::ArgumentFehler);
  // A default-constructed raw image has no samples, which is reported as a null argument and not
  // as bad file data.
  EXPECT_THROW(DngReader::Develop(DngRawImage{}), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::imaging
