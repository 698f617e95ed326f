// Hand-built codestreams: one per message, the header edge cases, the mended rules (JP2 boxes
// holding FF 4F, tile grids left of the image, markers that change decoding), the arithmetic
// edge cases and the generated tables. Committed fixtures of the reference encoder with its
// decoded planes check the whole decoder where no reference tool runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "basis/Allokationen.h"
#include "imaging/IcnsDecoder.h"
#include "imaging/Rasterbild.h"
#include "imaging/other/Jpeg2000Codestream.h"
#include "imaging/other/Jpeg2000Dwt.h"
#include "imaging/other/Jpeg2000Ebcot.h"
#include "imaging/other/Jpeg2000ImageDecoder.h"
#include "imaging/other/Jpeg2000Tabellen.inc"
#include "imaging/other/MqDecoder.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using test::Bytes;

void U16(Bytes& b, std::uint32_t v) { b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)}); }
void U32(Bytes& b, std::uint32_t v) {
  U16(b, v >> 16);
  U16(b, v & 0xFFFF);
}
void Segment(Bytes& b, std::uint8_t marker, const Bytes& inhalt) {
  b.insert(b.end(), {0xFF, marker});
  U16(b, static_cast<std::uint32_t>(inhalt.size() + 2));
  b.insert(b.end(), inhalt.begin(), inhalt.end());
}

// A small codestream; its one tile-part holds `daten` (0x00: every packet empty).
struct Kopf {
  std::uint32_t breite = 8, hoehe = 6, xo = 0, yo = 0, xt = 0, yt = 0, xto = 0, yto = 0;
  int komponenten = 1;
  std::uint8_t ssiz = 7, unterabtastung = 1;
  std::uint8_t scod = 0, progression = 0, mct = 0, stufen = 0, stil = 0, transformation = 1;
  std::uint16_t schichten = 1;
  Bytes precincts;
  std::uint8_t sqcd = 2 << 5, exponent = 8;
  bool qcd = true;
  std::uint16_t isot = 0;
  Bytes hauptkopf, kachelkopf;
  Bytes daten{0x00};
  int sizLaenge = -1;

  Bytes Strom() const {
    Bytes b{0xFF, 0x4F};
    Bytes siz;
    U16(siz, 0);
    for (std::uint32_t v : {breite + xo, hoehe + yo, xo, yo, xt ? xt : breite + xo, yt ? yt : hoehe + yo, xto, yto})
      U32(siz, v);
    U16(siz, static_cast<std::uint32_t>(komponenten));
    for (int c = 0; c < komponenten; ++c) siz.insert(siz.end(), {ssiz, unterabtastung, unterabtastung});
    if (sizLaenge >= 0) siz.resize(static_cast<std::size_t>(sizLaenge - 2));
    Segment(b, 0x51, siz);
    Bytes cod{scod, progression};
    U16(cod, schichten);
    cod.insert(cod.end(), {mct, stufen, 4, 4, stil, transformation});
    cod.insert(cod.end(), precincts.begin(), precincts.end());
    Segment(b, 0x52, cod);
    if (qcd) {
      Bytes q{sqcd};
      for (int i = 0; i < 3 * stufen + 1; ++i) q.push_back(static_cast<std::uint8_t>(exponent << 3));
      Segment(b, 0x5C, q);
    }
    b.insert(b.end(), hauptkopf.begin(), hauptkopf.end());
    const std::size_t sot = b.size();
    Bytes s;
    U16(s, isot);
    U32(s, 0);
    s.insert(s.end(), {0, 1});
    Segment(b, 0x90, s);
    b.insert(b.end(), kachelkopf.begin(), kachelkopf.end());
    b.insert(b.end(), {0xFF, 0x93});
    b.insert(b.end(), daten.begin(), daten.end());
    const std::uint32_t psot = static_cast<std::uint32_t>(b.size() - sot);
    for (int k = 0; k < 4; ++k) b[sot + 6 + static_cast<std::size_t>(k)] = std::uint8_t(psot >> (24 - 8 * k));
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
  }
};

Bytes Box(const char* typ, const Bytes& inhalt) {
  Bytes b;
  U32(b, static_cast<std::uint32_t>(inhalt.size() + 8));
  b.insert(b.end(), typ, typ + 4);
  b.insert(b.end(), inhalt.begin(), inhalt.end());
  return b;
}

Bytes Jp2(const Bytes& strom, const Bytes& vorher) {
  Bytes b{0, 0, 0, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
  const Bytes ftyp = Box("ftyp", Bytes{'j', 'p', '2', ' ', 0, 0, 0, 0, 'j', 'p', '2', ' '});
  b.insert(b.end(), ftyp.begin(), ftyp.end());
  b.insert(b.end(), vorher.begin(), vorher.end());
  const Bytes c = Box("jp2c", strom);
  b.insert(b.end(), c.begin(), c.end());
  return b;
}

std::vector<std::int32_t> Ebene(const Jpeg2000Image& b, int c) { return (*b.Samples)[static_cast<std::size_t>(c)]; }

TEST(Jpeg2000ImageDecoder, Messages) {
  struct Fall {
    const char* name;
    Kopf kopf;
    const char* meldung;
    bool nichtUnterstuetzt;
  };
  std::vector<Fall> faelle;
  const auto fall = [&](const char* name, auto aendern, const char* meldung, bool nu = false) {
    Kopf k;
    aendern(k);
    faelle.push_back({name, k, meldung, nu});
  };
  fall(
      "0 layers", [](Kopf& k) { k.schichten = 0; }, "JPEG 2000: unsinnige Zahl von Qualitaetsschichten.");
  fall(
      "order 5", [](Kopf& k) { k.progression = 5; }, "JPEG 2000: unbekannter Progressionsverlauf 5.");
  fall(
      "style", [](Kopf& k) { k.stil = 1; }, "JPEG 2000: nur Standard-Code-Block-Stil unterstuetzt.", true);
  fall(
      "MCT on 2", [](Kopf& k) { k.mct = 1, k.komponenten = 2; },
      "JPEG 2000: die Mehrkomponenten-Transformation verlangt mindestens 3 Komponenten.");
  fall(
      "subsampling", [](Kopf& k) { k.unterabtastung = 2; },
      "JPEG 2000: Komponenten-Unterabtastung noch nicht unterstuetzt.", true);
  fall(
      "32 bits", [](Kopf& k) { k.ssiz = 31; }, "JPEG 2000: Bittiefen ueber 31 Bit sind nicht unterstuetzt (hier 32).",
      true);
  fall(
      "8001 x 8000", [](Kopf& k) { k.breite = 8001, k.hoehe = 8000; }, "JPEG 2000: unsinnige Bildmasse.");
  fall(
      "5 x 8000 x 8000", [](Kopf& k) { k.breite = k.hoehe = 8000, k.komponenten = 5; },
      "JPEG 2000: unsinnige Bildmasse.");
  fall(
      "PPx 0",
      [](Kopf& k) {
        k.scod = 1, k.stufen = 1, k.precincts = {0x55, 0x50};
      },
      "JPEG 2000: ab Aufloesung 1 muss das Precinct-Mass groesser als 1 sein.");
  fall(
      "no precinct bytes", [](Kopf& k) { k.scod = 1, k.stufen = 1, k.precincts = {0x55}; },
      "JPEG 2000: COD nennt Precincts, traegt sie aber nicht.");
  fall(
      "no QCD", [](Kopf& k) { k.qcd = false; }, "JPEG 2000: QCD-Marker fehlt.");
  fall(
      "QCD style 3", [](Kopf& k) { k.sqcd = 3; }, "JPEG 2000: unbekannter Quantisierungsstil 3.", true);
  fall(
      "QCD style 2 short", [](Kopf& k) { k.sqcd = 2; }, "JPEG 2000: QCD (Stil 2) zu kurz.");
  fall(
      "tile 0 missing", [](Kopf& k) { k.isot = 1; }, "JPEG 2000: die Kachel 0 fehlt im Codestream.");
  fall(
      "grid right of the image", [](Kopf& k) { k.xo = 3, k.xto = 4, k.xt = 8; },
      "JPEG 2000: die Kachelaufteilung passt nicht zum Bild.");
  fall(
      "grid ends before the image", [](Kopf& k) { k.xo = 9, k.xto = 0, k.xt = 8; },
      "JPEG 2000: die Kachelaufteilung passt nicht zum Bild.");
  fall(
      "SIZ 37", [](Kopf& k) { k.sizLaenge = 37; }, "JPEG 2000: SIZ zu kurz.");
  fall(
      "no component", [](Kopf& k) { k.komponenten = 0; }, "JPEG 2000: ungueltige SIZ-Masse.");
  fall(
      "33 levels", [](Kopf& k) { k.stufen = 33; }, "JPEG 2000: ungueltige COD-Parameter.");
  fall(
      "POC",
      [](Kopf& k) {
        Segment(k.hauptkopf, 0x5F, Bytes{0, 0, 0, 1, 1, 0, 0});
      },
      "JPEG 2000: der Marker POC im Hauptkopf wird nicht unterstuetzt.", true);
  fall(
      "PPM", [](Kopf& k) { Segment(k.hauptkopf, 0x60, Bytes{0}); },
      "JPEG 2000: der Marker PPM im Hauptkopf wird nicht unterstuetzt.", true);
  fall(
      "COC",
      [](Kopf& k) {
        Segment(k.hauptkopf, 0x53, Bytes{0, 0, 0, 4, 4, 0, 1});
      },
      "JPEG 2000: der Marker COC im Hauptkopf wird nicht unterstuetzt.", true);
  fall(
      "QCD in a tile",
      [](Kopf& k) {
        Segment(k.kachelkopf, 0x5C, Bytes{0x40, 0x40});
      },
      "JPEG 2000: der Marker QCD im Kachelkopf wird nicht unterstuetzt.", true);
  fall(
      "PPT",
      [](Kopf& k) {
        Segment(k.kachelkopf, 0x61, Bytes{0, 0});
      },
      "JPEG 2000: der Marker PPT im Kachelkopf wird nicht unterstuetzt.", true);
  fall(
      "tile header without FF",
      [](Kopf& k) {
        k.kachelkopf = {0x12, 0x34};
      },
      "JPEG 2000: Marker im Kachelkopf erwartet bei 77.");
  // Included at once, no zero planes, one pass, Lblock 3, length 7: seven bytes that are not there.
  fall(
      "body past the tile", [](Kopf& k) { k.daten = {0xE7}; },
      "JPEG 2000: Code-Block-Daten reichen ueber das Tile hinaus.");
  fall(
      "37 planes",
      [](Kopf& k) {
        k.sqcd = 7 << 5, k.exponent = 31, k.daten = {0xE1, 0x55};
      },
      "JPEG 2000: ein Code-Block hat mehr als 31 Bitebenen.");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Verweigert([&] { Jpeg2000ImageDecoder::Decode(f.kopf.Strom()); }, f.meldung, f.nichtUnterstuetzt);
  }
  const Bytes gut = Kopf{}.Strom();
  struct Roh {
    const char* name;
    Bytes daten;
    const char* meldung;
  };
  const Roh rohe[] = {
      {"empty", {}, "JPEG 2000: SOC-Marker (FF4F) fehlt."},
      {"SOC later", Bytes{0, 0xFF, 0x4F, 0xFF, 0x51}, "JPEG 2000: SOC-Marker (FF4F) fehlt."},
      {"JP2 without jp2c", Bytes(gut.begin(), gut.begin() + 12), "JPEG 2000: kein Codestream gefunden."},
      {"only SOC", Bytes{0xFF, 0x4F}, "JPEG 2000: unvollstaendiger Kopf (SIZ/COD fehlt)."},
      {"no marker", Bytes{0xFF, 0x4F, 0x00, 0x51}, "JPEG 2000: Marker erwartet bei 2."},
      {"SIZ cut", Bytes(gut.begin(), gut.begin() + 20), "JPEG 2000: Marker-Segment reicht ueber die Daten hinaus."},
  };
  Bytes ohneBox = Jp2(gut, {});
  ohneBox[ohneBox.size() - gut.size() - 4] = 'x';
  for (const Roh& r : rohe) {
    SCOPED_TRACE(r.name);
    const Bytes d = std::string(r.name) == "JP2 without jp2c" ? ohneBox : r.daten;
    test::Verweigert([&] { Jpeg2000ImageDecoder::Decode(d); }, r.meldung, false);
  }
}

TEST(Jpeg2000ImageDecoder, HeaderEdgeCases) {
  // Empty packets leave every coefficient 0: unsigned samples at the middle of their range.
  const Jpeg2000Image leer = Jpeg2000ImageDecoder::Decode(Kopf{}.Strom());
  EXPECT_EQ(leer.Text(), "Jpeg2000Image { Width = 8, Height = 6, Components = 1 }");
  EXPECT_EQ(Ebene(leer, 0), std::vector<std::int32_t>(48, 128));
  // A tile grid starting left of and above the image corner is the standard's rule.
  Kopf links;
  links.xo = 5, links.yo = 3, links.xto = 1, links.yto = 2, links.xt = 16, links.yt = 16, links.stufen = 2;
  EXPECT_EQ(Ebene(Jpeg2000ImageDecoder::Decode(links.Strom()), 0), std::vector<std::int32_t>(48, 128));
  // 8000 x 8000 grey passes the size check (it fails later for want of tiles).
  Kopf gross;
  gross.breite = gross.hoehe = 8000, gross.xt = gross.yt = 100, gross.isot = 0;
  test::Verweigert([&] { Jpeg2000ImageDecoder::Decode(gross.Strom()); }, "JPEG 2000: die Kachel 1 fehlt im Codestream.",
                   false);
  // Signed components keep their sign: 0 stays 0.
  Kopf vorzeichen;
  vorzeichen.ssiz = 0x87;
  EXPECT_EQ(Ebene(Jpeg2000ImageDecoder::Decode(vorzeichen.Strom()), 0), std::vector<std::int32_t>(48, 0));
  // SOP and EPH honoured: the same empty packet behind an SOP segment and before an EPH marker.
  Kopf sop;
  sop.scod = 6;
  sop.daten = {0xFF, 0x91, 0x00, 0x04, 0x00, 0x00, 0x00, 0xFF, 0x92};
  EXPECT_EQ(Ebene(Jpeg2000ImageDecoder::Decode(sop.Strom()), 0), std::vector<std::int32_t>(48, 128));
  // PLT, TLM and COM segments are stepped over.
  Kopf com;
  Segment(com.hauptkopf, 0x64, Bytes{0, 1, 'x'});
  Segment(com.hauptkopf, 0x55, Bytes{0, 0, 0});
  Segment(com.kachelkopf, 0x58, Bytes{0, 1});
  EXPECT_EQ(Ebene(Jpeg2000ImageDecoder::Decode(com.Strom()), 0), std::vector<std::int32_t>(48, 128));

  const Jpeg2000Codestream cs = Jpeg2000Codestreams::Parse(Kopf{}.Strom());
  ASSERT_EQ(cs.TileParts.size(), 1u);
  EXPECT_EQ(cs.Components[0].Text(),
            "Jpeg2000Component { BitDepth = 8, Signed = False, SubsamplingX = 1, SubsamplingY = 1 }");
  EXPECT_EQ(cs.TileParts[0].DataLength, 1);
  // Psot 0: the part takes every remaining byte, the EOC included.
  Bytes offen = Kopf{}.Strom();
  for (std::size_t i = 65 + 6; i < 65 + 10; ++i) offen[i] = 0;
  EXPECT_EQ(Jpeg2000Codestreams::Parse(offen).TileParts[0].DataLength, 3);
  EXPECT_EQ(Ebene(Jpeg2000ImageDecoder::Decode(offen), 0), std::vector<std::int32_t>(48, 128));
}

TEST(Jpeg2000ImageDecoder, WorkEndsWithTheData) {
  // 65,535 layers of 16,384 components: the walk stops at the end of the one data byte.
  Kopf viele;
  viele.breite = viele.hoehe = 1, viele.komponenten = 16384, viele.schichten = 65535;
  const Jpeg2000Image b = Jpeg2000ImageDecoder::Decode(viele.Strom());
  EXPECT_EQ(b.Components, 16384);
  EXPECT_EQ(Ebene(b, 16383), std::vector<std::int32_t>{128});
  // One-sample precincts and 4 x 4 code-blocks over 2000 x 2000: only what the data reaches is
  // ever built, so the work beyond the planes stays small.
  Kopf fein;
  fein.breite = fein.hoehe = 2000, fein.scod = 1, fein.precincts = {0x00}, fein.progression = 2;
  const Bytes strom = fein.Strom();
  std::optional<Jpeg2000Image> f;
  const long long bytes = basis::allokationen::Zaehle([&] { f = Jpeg2000ImageDecoder::Decode(strom); }).Bytes;
  EXPECT_EQ(Ebene(*f, 0)[1999 * 2000 + 1999], 128);
  // The output plane and the tile buffer, 16 MB each, and little besides.
  EXPECT_LT(bytes, 40'000'000);
}

TEST(Jpeg2000ImageDecoder, Jp2Boxes) {
  Kopf k;
  k.komponenten = 3;
  const Bytes strom = k.Strom();
  // An XML box holding FF 4F in front of the codestream: the box walk, not a byte search, finds it.
  const Bytes xml = Box("xml ", Bytes{'<', 0xFF, 0x4F, 0xFF, 0x51, '>'});
  const Jpeg2000Image a = Jpeg2000ImageDecoder::Decode(Jp2(strom, xml));
  EXPECT_EQ(a.Components, 3);
  EXPECT_EQ(Ebene(a, 2), std::vector<std::int32_t>(48, 128));
  EXPECT_EQ(Jpeg2000Codestreams::FindCodestreamBox(Jp2(strom, xml)), 12 + 20 + 14 + 8);
  // A box of length 0 runs to the end.
  Bytes bis = Jp2(strom, {});
  for (int i = 0; i < 4; ++i) bis[32 + static_cast<std::size_t>(i)] = 0;
  EXPECT_EQ(Jpeg2000ImageDecoder::Decode(bis).Width, 8);
  EXPECT_EQ(Rasterbild::Dekodiere(Rasterformat::Jpeg2000, bis).Rgba()[0], 128);
}

TEST(Jpeg2000ImageDecoder, AusJpeg2000Depths) {
  struct Fall {
    std::uint8_t ssiz;
    int komponenten;
    std::uint8_t grau, alpha;
  };
  // Unsigned 2^(B-1) is the middle; signed 0 shifts there too; 4 bits scale up: 8 x 255 / 15 = 136.
  const Fall faelle[] = {{7, 1, 128, 255}, {11, 2, 128, 255}, {0x87, 1, 128, 255},
                         {3, 1, 136, 255}, {15, 4, 128, 128}, {0, 3, 255, 255}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.ssiz));
    Kopf k;
    k.ssiz = f.ssiz, k.komponenten = f.komponenten;
    const RgbaImage b = Rasterbild::AusJpeg2000(k.Strom());
    EXPECT_EQ(b.Rgba()[0], f.grau);
    EXPECT_EQ(b.Rgba()[2], f.grau);
    EXPECT_EQ(b.Rgba()[3], f.alpha);
  }
}

TEST(Jpeg2000ImageDecoder, QcdStyles) {
  const std::uint8_t skalar[] = {0x21, 0x48, 0x05};
  const Jpeg2000Quantization2 q = Jpeg2000QcdParser::Parse(skalar, 7);
  ASSERT_EQ(q.Bands.size(), 7u);
  EXPECT_EQ(q.GuardBits, 1);
  EXPECT_EQ(q.Bands[0], (Jpeg2000SubbandQuant{9, 5}));
  EXPECT_EQ(q.Bands[3], (Jpeg2000SubbandQuant{9, 5}));
  EXPECT_EQ(q.Bands[4], (Jpeg2000SubbandQuant{8, 5}));
  const std::uint8_t ohne[] = {0x40, 8 << 3, 9 << 3};
  EXPECT_EQ(Jpeg2000QcdParser::Parse(ohne, 2).Bands[1], (Jpeg2000SubbandQuant{9, 0}));
  test::Verweigert([&] { Jpeg2000QcdParser::Parse(std::span(ohne, 2), 2); }, "JPEG 2000: QCD (Stil 0) zu kurz.", false);
  test::Verweigert([&] { Jpeg2000QcdParser::Parse(std::span(skalar, 2), 7); }, "JPEG 2000: QCD (Stil 1) zu kurz.",
                   false);
}

TEST(Jpeg2000Tabellen, Properties) {
  using namespace Jpeg2000Tabellen;
  // 47 states; the MPS flips after an LPS only in states 0, 6 and 14; the uniform state stays.
  for (int s = 0; s < 47; ++s) {
    const bool wechsel = (MqNachLps[2 * s] & 1) != 0;
    EXPECT_EQ(wechsel, s == 0 || s == 6 || s == 14) << s;
    EXPECT_EQ(MqNachMps[2 * s + 1] & 1, 1) << s;
  }
  EXPECT_EQ(MqQe[92], 0x5601);
  EXPECT_EQ(MqNachMps[92], 92);
  EXPECT_EQ(Anfangskontexte[0], 8);
  EXPECT_EQ(Anfangskontexte[17], 6);
  EXPECT_EQ(Anfangskontexte[18], 92);
}

TEST(Jpeg2000Ebcot, EdgeCases) {
  // No planes or no passes: zeros, bytes unread.
  EXPECT_EQ(Jpeg2000Ebcot::Decode({}, 4, 3, 0, Jpeg2000Subband::LL, 5), std::vector<std::int64_t>(12, 0));
  EXPECT_EQ(Jpeg2000Ebcot::Decode({}, 4, 3, 5, Jpeg2000Subband::HH, 0), std::vector<std::int64_t>(12, 0));
  // Empty data decodes (every byte reads FF); one cleanup pass leaves values at 2^(P-1) plus the
  // midpoint, in half steps 2 x 2^(P-1) + 2^(P-1).
  for (auto art : {Jpeg2000Subband::LL, Jpeg2000Subband::HL, Jpeg2000Subband::LH, Jpeg2000Subband::HH}) {
    const auto v = Jpeg2000Ebcot::Decode({}, 8, 8, 3, art, 1);
    for (std::int64_t x : v) EXPECT_TRUE(x == 0 || std::abs(x) == 12) << x;
  }
  const std::uint8_t ff[] = {0xFF, 0xFF};
  MqDecoder mq(ff);
  std::uint8_t kontext = 0;
  for (int i = 0; i < 100; ++i) mq.Decode(kontext);
  EXPECT_LT(kontext, 94);
}

TEST(Jpeg2000Dwt, EdgeCases) {
  // 5/3 on [L, H]: X0 = L - ((2H + 2) >> 2), X1 = H + X0.
  std::int32_t zwei[] = {10, 3};
  Jpeg2000Dwt::Inverse1D(zwei, 2, 0);
  EXPECT_EQ(zwei[0], 10 - 2);
  EXPECT_EQ(zwei[1], 3 + 8);
  // A single sample at an odd coordinate is a high-pass value: halved.
  std::int32_t eins[] = {7};
  Jpeg2000Dwt::Inverse1D(eins, 1, 3);
  EXPECT_EQ(eins[0], 3);
  Jpeg2000Dwt::Inverse1D(eins, 1, 2);
  EXPECT_EQ(eins[0], 3);
  // A 1 x 1 tile-component at the origin passes through any number of levels.
  std::vector<std::int32_t> px{-42};
  Jpeg2000Dwt::Inverse(px, {0, 0, 1, 1}, 32);
  EXPECT_EQ(px[0], -42);
  // A constant low band comes back constant at any phase, on both paths.
  for (std::int64_t x0 : {0, 1, 5}) {
    std::vector<std::int32_t> b(7 * 5, 0);
    std::vector<double> d(7 * 5, 0);
    const std::int64_t tief = (x0 + 7 + 1) / 2 - (x0 + 1) / 2;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < tief; ++x)
        b[static_cast<std::size_t>(y * 7 + x)] = 9, d[static_cast<std::size_t>(y * 7 + x)] = 9;
    Jpeg2000Dwt::Inverse(b, {x0, 0, x0 + 7, 5}, 1);
    Jpeg2000Dwt::Inverse97(d, {x0, 0, x0 + 7, 5}, 1);
    for (std::size_t i = 0; i < b.size(); ++i) {
      EXPECT_EQ(b[i], 9) << x0 << " " << i;
      EXPECT_NEAR(d[i], 9, 1e-9) << x0 << " " << i;
    }
  }
}

// One decoder over blocks of changing shapes gives what a fresh one gives: nothing of an earlier
// block stays behind. Random bytes make most coefficients significant.
TEST(Jpeg2000Ebcot, ReusedDecoderEqualsFresh) {
  const struct {
    std::int32_t w, h, ebenen, paesse;
  } bloecke[] = {{64, 64, 9, 25},  {5, 3, 4, 10},  {64, 64, 9, 25}, {1, 7, 3, 7},
                 {33, 17, 12, 40}, {4, 4, 31, 91}, {64, 64, 2, 1},  {1024, 4, 6, 16}};
  std::mt19937 zufall(7);
  Jpeg2000Ebcot::Decoder decoder;
  int art = 0;
  for (const auto& b : bloecke) {
    Bytes daten(400);
    for (auto& x : daten) x = static_cast<std::uint8_t>(zufall());
    const auto orientierung = static_cast<Jpeg2000Subband>(art++ % 4);
    const std::vector<std::int64_t> frisch = Jpeg2000Ebcot::Decode(daten, b.w, b.h, b.ebenen, orientierung, b.paesse);
    const std::span<const std::int64_t> wieder = decoder.Decode(daten, b.w, b.h, b.ebenen, orientierung, b.paesse);
    EXPECT_TRUE(std::equal(frisch.begin(), frisch.end(), wieder.begin(), wieder.end())) << b.w << "x" << b.h;
    EXPECT_TRUE(std::any_of(frisch.begin(), frisch.end(), [](std::int64_t v) { return v != 0; }));
  }
}

// The 5/3 lifting written out on the interleaved line, mirrored one sample past either end, in 64
// bits; each step's result is kept in 32 bits.
void Lifting53(std::vector<std::int32_t>& x, std::int64_t start) {
  const std::int64_t n = static_cast<std::int64_t>(x.size());
  if (n == 1) {
    if (start & 1) x[0] /= 2;
    return;
  }
  const auto bei = [&](std::int64_t k) -> std::int64_t {
    return x[static_cast<std::size_t>(k < 0 ? -k : k >= n ? 2 * n - 2 - k : k)];
  };
  for (std::int64_t k = 0; k < n; ++k)
    if (((start + k) & 1) == 0)
      x[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(bei(k) - ((bei(k - 1) + bei(k + 1) + 2) >> 2));
  for (std::int64_t k = 0; k < n; ++k)
    if ((start + k) & 1)
      x[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(bei(k) + ((bei(k - 1) + bei(k + 1)) >> 1));
}

// Every level's rows, then its columns, through the one-dimensional inverse: the two-dimensional
// one must give the same values bit for bit, whatever strips and halves it works in.
template <typename T, typename Inv>
void Zerlegt(std::vector<T>& px, Jpeg2000Dwt::Bereich b, int stufen, Inv inv) {
  const std::int64_t stride = b.x1 - b.x0;
  const auto teile = [](std::int64_t a, int k) { return (a + (std::int64_t{1} << k) - 1) >> k; };
  for (int k = stufen - 1; k >= 0; --k) {
    const std::int64_t x0 = teile(b.x0, k), y0 = teile(b.y0, k);
    const std::int64_t w = teile(b.x1, k) - x0, h = teile(b.y1, k) - y0;
    const auto linie = [&](std::int64_t n, std::int64_t start, auto&& wert) {
      const std::int64_t tief = teile(start + n, 1) - teile(start, 1), s = start & 1;
      std::vector<T> l(static_cast<std::size_t>(n));
      for (std::int64_t i = 0; i < n; ++i)
        l[static_cast<std::size_t>(i < tief ? 2 * i + s : 2 * (i - tief) + 1 - s)] = wert(i);
      inv(l.data(), n, start);
      for (std::int64_t i = 0; i < n; ++i) wert(i) = l[static_cast<std::size_t>(i)];
    };
    for (std::int64_t y = 0; y < h; ++y)
      linie(w, x0, [&](std::int64_t i) -> T& { return px[static_cast<std::size_t>(y * stride + i)]; });
    for (std::int64_t x = 0; x < w; ++x)
      linie(h, y0, [&](std::int64_t i) -> T& { return px[static_cast<std::size_t>(i * stride + x)]; });
  }
}

TEST(Jpeg2000Dwt, LiftingOnHalvesAndStrips) {
  std::mt19937 zufall(11);
  // Lines of every short length at both phases; values over the whole 32-bit range wrap as the
  // 64-bit steps kept in 32 bits do.
  for (std::int64_t n = 1; n <= 9; ++n)
    for (std::int64_t start : {0, 1, 6, 7})
      for (bool weit : {false, true}) {
        std::vector<std::int32_t> x(static_cast<std::size_t>(n));
        for (auto& v : x)
          v = weit ? static_cast<std::int32_t>(zufall()) : static_cast<std::int32_t>(zufall() % 2001) - 1000;
        std::vector<std::int32_t> soll = x;
        Lifting53(soll, start);
        Jpeg2000Dwt::Inverse1D(x.data(), n, start);
        EXPECT_EQ(x, soll) << n << " " << start;
      }
  // Regions at odd and even corners, widths off the strip size, one or two rows at some level.
  const Jpeg2000Dwt::Bereich bereiche[] = {{0, 0, 67, 45}, {1, 1, 41, 3}, {5, 3, 75, 4},   {13, 7, 113, 40},
                                           {0, 0, 1, 1},   {3, 0, 5, 90}, {0, 5, 129, 42}, {7, 9, 8, 10}};
  for (const auto& b : bereiche)
    for (int stufen : {1, 3, 6}) {
      const std::size_t n = static_cast<std::size_t>((b.x1 - b.x0) * (b.y1 - b.y0));
      std::vector<std::int32_t> ganz(n);
      std::vector<double> fliess(n);
      for (std::size_t i = 0; i < n; ++i) {
        ganz[i] = static_cast<std::int32_t>(zufall() % 4001) - 2000;
        fliess[i] = ganz[i] * 0.37;
      }
      std::vector<std::int32_t> ganzSoll = ganz;
      std::vector<double> fliessSoll = fliess;
      Zerlegt(ganzSoll, b, stufen, &Jpeg2000Dwt::Inverse1D);
      Zerlegt(fliessSoll, b, stufen, &Jpeg2000Dwt::Inverse1D97);
      Jpeg2000Dwt::Inverse(ganz, b, stufen);
      Jpeg2000Dwt::Inverse97(fliess, b, stufen);
      EXPECT_EQ(ganz, ganzSoll) << b.x0 << "," << b.y0 << " " << stufen;
      EXPECT_EQ(fliess, fliessSoll) << b.x0 << "," << b.y0 << " " << stufen;
    }
}

std::filesystem::path Testdaten() {
  const char* p = std::getenv("VARNEK_TESTDATEN");
  return p ? std::filesystem::path(p) : std::filesystem::path();
}

Bytes Lies(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// The reference's planes: 8-bit samples as bytes, deeper ones as 16-bit little-endian words.
std::vector<std::int32_t> Referenz(const Bytes& roh, bool breit) {
  std::vector<std::int32_t> v;
  for (std::size_t i = 0; i + (breit ? 1 : 0) < roh.size(); i += breit ? 2 : 1)
    v.push_back(breit ? roh[i] | roh[i + 1] << 8 : roh[i]);
  return v;
}

std::vector<std::int32_t> Alle(const Jpeg2000Image& b) {
  std::vector<std::int32_t> v;
  for (const auto& e : *b.Samples) v.insert(v.end(), e.begin(), e.end());
  return v;
}

TEST(Jpeg2000ImageDecoder, ReferenceFixtures) {
  if (!std::filesystem::exists(Testdaten() / "j2k_53_rgb_kacheln.j2k")) GTEST_SKIP() << "testdaten fehlen";
  for (const char* name :
       {"j2k_53_rgb_kacheln.j2k", "j2k_97_grau_versatz.jp2", "j2k_53_rpcl_precincts.j2k", "j2k_53_cprl_12bit.j2k"}) {
    SCOPED_TRACE(name);
    const Jpeg2000Image b = Jpeg2000ImageDecoder::Decode(Lies(Testdaten() / name));
    const std::vector<std::int32_t> soll = Referenz(Lies(Testdaten() / (std::string(name) + ".raw")),
                                                    std::string(name).find("12bit") != std::string::npos);
    const std::vector<std::int32_t> ist = Alle(b);
    ASSERT_EQ(ist.size(), soll.size());
    const int toleranz = std::string(name).find("_97_") != std::string::npos ? 1 : 0;
    for (std::size_t i = 0; i < ist.size(); ++i) ASSERT_LE(std::abs(ist[i] - soll[i]), toleranz) << i;
  }
}

TEST(Jpeg2000ImageDecoder, TilePartsInAnyOrder) {
  const Bytes datei = Lies(Testdaten() / "j2k_53_rgb_kacheln.j2k");
  if (datei.empty()) GTEST_SKIP() << "testdaten fehlen";
  // Cut the file into its main header and its tile-parts (each SOT up to its Psot).
  std::size_t p = 2;
  while (!(datei[p] == 0xFF && datei[p + 1] == 0x90)) p += 2 + (datei[p + 2] << 8 | datei[p + 3]);
  const Bytes kopf(datei.begin(), datei.begin() + static_cast<std::ptrdiff_t>(p));
  std::vector<Bytes> teile;
  while (p + 12 <= datei.size() && datei[p] == 0xFF && datei[p + 1] == 0x90) {
    const std::size_t psot = std::size_t{datei[p + 6]} << 24 | datei[p + 7] << 16 | datei[p + 8] << 8 | datei[p + 9];
    teile.emplace_back(datei.begin() + static_cast<std::ptrdiff_t>(p),
                       datei.begin() + static_cast<std::ptrdiff_t>(p + psot));
    p += psot;
  }
  ASSERT_EQ(teile.size(), 36u);  // 4 tiles of 9 parts each
  const std::vector<std::int32_t> soll = Alle(Jpeg2000ImageDecoder::Decode(datei));
  Bytes rueckwaerts = kopf;
  for (auto t = teile.rbegin(); t != teile.rend(); ++t) rueckwaerts.insert(rueckwaerts.end(), t->begin(), t->end());
  EXPECT_EQ(Alle(Jpeg2000ImageDecoder::Decode(rueckwaerts)), soll);
  // Without the last part of tile 3 (its finest resolution) the other tiles stay as they were.
  Bytes ohne = kopf;
  for (std::size_t i = 0; i + 1 < teile.size(); ++i) ohne.insert(ohne.end(), teile[i].begin(), teile[i].end());
  const Jpeg2000Image b = Jpeg2000ImageDecoder::Decode(ohne);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 24; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 24 + x);
      ASSERT_EQ(Ebene(b, 0)[i], soll[i]);
    }
  // A tile-part naming a tile outside the grid is never read.
  Bytes fremd = datei;
  fremd.insert(fremd.end() - 2, {0xFF, 0x90, 0, 10, 0, 99, 0, 0, 0, 14, 0, 1, 0xFF, 0x93});
  EXPECT_EQ(Alle(Jpeg2000ImageDecoder::Decode(fremd)), soll);
}

TEST(Jpeg2000ImageDecoder, InsideIcns) {
  const Bytes j2k = Lies(Testdaten() / "j2k_53_rgb_kacheln.j2k");
  if (j2k.empty()) GTEST_SKIP() << "testdaten fehlen";
  Bytes icns{'i', 'c', 'n', 's'};
  U32(icns, static_cast<std::uint32_t>(16 + j2k.size()));
  icns.insert(icns.end(), {'i', 'c', '0', '9'});
  U32(icns, static_cast<std::uint32_t>(8 + j2k.size()));
  icns.insert(icns.end(), j2k.begin(), j2k.end());
  const RgbaImage b = IcnsDecoder::Decode(icns);
  const RgbaImage soll = Rasterbild::AusJpeg2000(j2k);
  EXPECT_EQ(b.Width(), 24);
  EXPECT_TRUE(std::equal(b.Rgba().begin(), b.Rgba().end(), soll.Rgba().begin(), soll.Rgba().end()));
}

}  // namespace
}  // namespace varnek::imaging
