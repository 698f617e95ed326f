#include "imaging/jpegxl/JpegXlDecoder.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/Rasterbild.h"
#include "imaging/jpegxl/JpegXlBitReader.h"
#include "imaging/jpegxl/JpegXlContainer.h"
#include "imaging/jpegxl/JpegXlEntropy.h"
#include "imaging/jpegxl/JpegXlFrameHeader.h"
#include "imaging/jpegxl/JpegXlIcc.h"
#include "imaging/jpegxl/JpegXlModular.h"
#include "imaging/jpegxl/JpegXlPatches.h"
#include "imaging/jpegxl/testhilfe/Bits.h"

namespace varnek::imaging {
namespace {

#include "imaging/jpegxl/JpegXlTabellen.inc"

using Bytes = std::vector<std::uint8_t>;

using test::Bits;

using basis::test::ErwarteFehler;

Bytes Box(const char* typ, const Bytes& inhalt, bool groesseNull = false) {
  const std::uint32_t n = groesseNull ? 0 : static_cast<std::uint32_t>(inhalt.size() + 8);
  Bytes b = {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
             static_cast<std::uint8_t>(n)};
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(typ[i]));
  b.insert(b.end(), inhalt.begin(), inhalt.end());
  return b;
}

Bytes Signatur() { return {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A}; }

Bytes Verbinde(std::initializer_list<Bytes> teile) {
  Bytes b;
  for (const auto& t : teile) b.insert(b.end(), t.begin(), t.end());
  return b;
}

TEST(JpegXlContainer, FindsTheCodestream) {
  const Bytes strom = {0xFF, 0x0A, 1, 2, 3};
  EXPECT_EQ(JpegXlContainer::ExtractCodestream(strom), strom);
  // Parts stored out of order come back in index order; the last-part mark is masked off.
  const Bytes teile = Verbinde({Signatur(), Box("jxlp", {0x80, 0, 0, 1, 3, 4}), Box("jxlp", {0, 0, 0, 0, 0xFF, 0x0A}),
                                Box("jxlc", {}).size() ? Bytes{0, 0, 0, 40, 'f', 'r', 'e', 'e'} : Bytes{}});
  EXPECT_EQ(JpegXlContainer::ExtractCodestream(teile), (Bytes{0xFF, 0x0A, 3, 4}));
  EXPECT_EQ(JpegXlContainer::ExtractCodestream(Verbinde({Signatur(), Box("jxlc", {0xFF, 0x0A, 9}, true)})),
            (Bytes{0xFF, 0x0A, 9}));
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              JpegXlContainer::ExtractCodestream(Bytes{1, 2, 3});
            }),
            "JPEG XL: weder nackter Codestream noch Behaelter.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              JpegXlContainer::ExtractCodestream(Verbinde({Signatur(), Box("jxlp", {0, 0, 0})}));
            }),
            "JPEG XL: der Behaelter enthaelt keinen Codestream.");
}

TEST(JpegXlBitReader, FieldsAndEnds) {
  struct Fall {
    std::uint16_t bits;
    float wert;
  };
  for (const Fall f : {Fall{0x3C00, 1.0f}, Fall{0x0001, 5.9604645e-8f}, Fall{0xC000, -2.0f}}) {
    const Bytes b = {static_cast<std::uint8_t>(f.bits), static_cast<std::uint8_t>(f.bits >> 8)};
    JpegXlBitReader r(b);
    EXPECT_EQ(r.ReadF16(), f.wert);
  }
  const Bytes unendlich = {0x00, 0x7C};
  JpegXlBitReader u(unendlich);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { u.ReadF16(); }),
            "JPEG XL: F16 laesst weder unendlich noch 'keine Zahl' zu.");
  const Bytes eins = {0xFF};
  JpegXlBitReader r(eins);
  EXPECT_EQ(r.ReadLenient(12), 0xFFu);
  EXPECT_TRUE(r.PastEnd());
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { r.Read(1); }),
            "JPEG XL: Lesen ueber das Ende des Bitstroms hinaus.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { r.AlignToByte(); }),
            "JPEG XL: Ueberspringen ueber das Ende des Bitstroms hinaus.");
  const Bytes u64 = Bits().Put(3, 2).Put(0xABC, 12).Put(1, 1).Put(0x12, 8).Put(0, 1).Get();
  JpegXlBitReader r64(u64);
  EXPECT_EQ(r64.ReadU64(), 0x12ABCull);
}

TEST(JpegXlEntropy, Tables) {
  // The log-count code is complete, names 0..13 once each and repeats at equal low bits.
  double kraft = 0;
  int gesehen[14] = {};
  for (int i = 0; i < 128; ++i) {
    const int l = LogZahlCode[i][0], v = LogZahlCode[i][1];
    ASSERT_LE(v, 13);
    EXPECT_EQ(LogZahlCode[i % (1 << l)][1], v);
    EXPECT_EQ(LogZahlCode[i % (1 << l)][0], l);
    if (i < (1 << l)) {
      kraft += 1.0 / (1 << l);
      ++gesehen[v];
    }
  }
  EXPECT_DOUBLE_EQ(kraft, 1.0);
  for (int v = 0; v < 14; ++v) EXPECT_EQ(gesehen[v], 1) << v;
  EXPECT_EQ(std::size(SonderAbstaende), 120u);
  EXPECT_EQ(SonderAbstaende[0][0], 0);
  EXPECT_EQ(SonderAbstaende[0][1], 1);
  EXPECT_EQ(SonderAbstaende[1][0], 1);
  EXPECT_EQ(SonderAbstaende[2][1], 1);
  EXPECT_EQ(SonderAbstaende[3][0], -1);
  EXPECT_EQ(std::size(DeltaPalette), 72u);
  EXPECT_EQ(DeltaPalette[0][0], 0);
  EXPECT_EQ(DeltaPalette[1][2], 4);
  EXPECT_EQ(DeltaPalette[2][0], 11);
  EXPECT_EQ(DeltaPalette[3][2], -13);
  EXPECT_EQ(DeltaPalette[71][0], -24);
  EXPECT_EQ(DeltaPalette[71][1], 45);
  EXPECT_EQ(DeltaPalette[71][2], -45);
}

TEST(JpegXlEntropy, HandMadeStreams) {
  // One context, prefix codes, an alphabet of one symbol: values cost no bits.
  {
    const Bytes b = Bits().Put(0, 1).Put(1, 1).Put(15, 4).Put(0, 1).Get();
    JpegXlBitReader r(b);
    auto code = JpegXlEntropy::ReadHistograms(r, 1, false);
    JpegXlAnsReader leser(code, r, 0);
    const auto pos = r.Position();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(leser.ReadHybridUint(0, r), 0u);
    EXPECT_EQ(r.Position(), pos);
    EXPECT_TRUE(leser.EndStateOk());
  }
  // ANS with a single-symbol distribution (symbol 7): the state stays, no bits are read.
  {
    const Bytes b = Bits()
                        .Put(0, 1)
                        .Put(0, 1)
                        .Put(0, 2)
                        .Put(5, 3)
                        .Put(1, 1)
                        .Put(0, 1)
                        .Put(1, 1)
                        .Put(2, 3)
                        .Put(3, 2)
                        .Put(0x130000, 32)
                        .Get();
    JpegXlBitReader r(b);
    auto code = JpegXlEntropy::ReadHistograms(r, 1, false);
    EXPECT_EQ(code->SingleSymbol[0], 7);
    JpegXlAnsReader leser(code, r, 0);
    const auto pos = r.Position();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(leser.ReadHybridUint(0, r), 7u);
    EXPECT_EQ(r.Position(), pos);
    EXPECT_TRUE(leser.EndStateOk());
  }
  struct Fall {
    const char* name;
    Bytes bits;
    std::uint32_t kontexte;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"Abbildung mit Luecke", Bits().Put(0, 1).Put(1, 1).Put(2, 2).Put(0, 2).Put(2, 2).Put(0, 2).Get(), 3,
       "JPEG XL: die Kontextabbildung laesst eine Verteilung ungenutzt."},
      {"Symbol doppelt", Bits().Put(0, 1).Put(0, 1).Put(0, 2).Put(5, 3).Put(1, 1).Put(1, 1).Put(0, 1).Put(0, 1).Get(),
       1, "JPEG XL: das Histogramm nennt ein Symbol doppelt."},
      {"LZ77 verboten", Bits().Put(1, 1).Get(), 1, "JPEG XL: LZ77 ist an dieser Stelle unzulaessig."},
      {"Verschiebung zu gross",
       Bits().Put(0, 1).Put(0, 1).Put(0, 2).Put(5, 3).Put(0, 1).Put(0, 1).Put(7, 3).Put(7, 3).Get(), 1,
       "JPEG XL: unbrauchbarer Verschiebungswert im Histogramm."},
  };
  for (const auto& f : faelle) {
    JpegXlBitReader r(f.bits);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>(
                  [&] { JpegXlEntropy::ReadHistograms(r, f.kontexte, std::string(f.name) == "LZ77 verboten"); }),
              f.meldung)
        << f.name;
  }
}

TEST(JpegXlFrameReader, TocAndPermutation) {
  const Bytes b =
      Bits().Put(0, 1).Align().Put(0, 2).Put(10, 10).Put(0, 2).Put(0, 10).Put(0, 2).Put(5, 10).Align().Get();
  JpegXlBitReader r(b);
  const auto toc = JpegXlFrameReader::ReadToc(r, 3);
  EXPECT_EQ(toc.Offsets, (std::vector<std::uint64_t>{0, 10, 10}));
  EXPECT_EQ(toc.Sizes, (std::vector<std::uint32_t>{10, 0, 5}));
  EXPECT_EQ(JpegXlPermutation::DecodeLehmer({1, 0, 0}), (std::vector<std::uint32_t>{1, 0, 2}));
  EXPECT_EQ(JpegXlPermutation::DecodeLehmer({2, 1, 0, 0}), (std::vector<std::uint32_t>{2, 1, 0, 3}));
  JpegXlBitReader leer(b);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { JpegXlFrameReader::ReadToc(leer, 0); }),
            "JPEG XL: 0 Verzeichniseintraege sind unbrauchbar.");
}

TEST(JpegXlIcc, Unpredict) {
  EXPECT_TRUE(JpegXlIcc::Unpredict(Bytes{0, 0}).empty());
  EXPECT_EQ(JpegXlIcc::Unpredict(Bytes{1, 0, 0x41}), Bytes{0x41});
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              JpegXlIcc::Unpredict(Bytes{1, 1, 7, 0x41});
            }),
            "JPEG XL: der ICC-Strom ist nicht aufgebraucht.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] { JpegXlIcc::Unpredict(Bytes{1}); }),
            "JPEG XL: der ICC-Strom ist zu kurz.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              JpegXlIcc::Unpredict(Bytes{1, 5, 0});
            }),
            "JPEG XL: die ICC-Befehle reichen ueber das Ende hinaus.");
  // A 128-byte header equal to its prediction, then the commands after it.
  auto profil = [](std::uint32_t groesse, const Bytes& befehle, const Bytes& daten) {
    Bytes e = {static_cast<std::uint8_t>(groesse | 0x80), static_cast<std::uint8_t>(groesse >> 7),
               static_cast<std::uint8_t>(befehle.size())};
    e.insert(e.end(), befehle.begin(), befehle.end());
    e.insert(e.end(), 128, 0);
    e.insert(e.end(), daten.begin(), daten.end());
    return JpegXlIcc::Unpredict(e);
  };
  const auto gemischt = profil(134, {0, 2, 6}, {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(gemischt.size(), 134u);
  EXPECT_EQ(Bytes(gemischt.begin() + 128, gemischt.end()), (Bytes{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(gemischt[3], 134);
  EXPECT_EQ(std::string(gemischt.begin() + 36, gemischt.begin() + 40), "acsp");
  const auto tags = profil(168, {2, 3 | 64, 100}, {});
  ASSERT_EQ(tags.size(), 168u);
  EXPECT_EQ(std::string(tags.begin() + 132, tags.begin() + 136), "rXYZ");
  EXPECT_EQ(tags[139], 100);
  EXPECT_EQ(tags[143], 20);
  EXPECT_EQ(std::string(tags.begin() + 144, tags.begin() + 148), "gXYZ");
  EXPECT_EQ(tags[151], 120);
  EXPECT_EQ(std::string(tags.begin() + 156, tags.begin() + 160), "bXYZ");
  EXPECT_EQ(tags[163], 140);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] {
              profil(140, {0, 4, 2}, {});
            }),
            "JPEG XL: eine ungueltige ICC-Vorhersagebreite.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] {
              profil(140, {0, 99}, {});
            }),
            "JPEG XL: ein unbekannter ICC-Befehl.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] {
              profil(140, {0, 4, 0x10}, {});
            }),
            "JPEG XL: der ICC-Strom liest ueber sein Ende hinaus.");
}

JpegXlModularImage Bild(std::vector<std::vector<std::int32_t>> kanaele, std::int32_t w, std::int32_t h) {
  JpegXlModularImage b;
  b.Width = w;
  b.Height = h;
  for (auto& k : kanaele) {
    b.Channels.emplace_back(w, h, 0, 0);
    b.Channels.back().Data = k;
  }
  return b;
}

TEST(JpegXlModularTransforms, RctPaletteAndSqueeze) {
  auto rct = Bild({{10}, {4}, {6}}, 1, 1);
  JpegXlModularTransform t;
  t.Kind = 0;
  t.RctType = 6;
  rct.Transforms = {t};
  JpegXlModularTransforms::UndoAll(rct, {});
  EXPECT_EQ(rct.Channels[0].Data[0], 9);
  EXPECT_EQ(rct.Channels[1].Data[0], 13);
  EXPECT_EQ(rct.Channels[2].Data[0], 5);
  auto verschoben = Bild({{1}, {2}, {3}}, 1, 1);
  t.RctType = 7;
  verschoben.Transforms = {t};
  JpegXlModularTransforms::UndoAll(verschoben, {});
  EXPECT_EQ(verschoben.Channels[1].Data[0], 1);
  EXPECT_EQ(verschoben.Channels[2].Data[0], 2);
  EXPECT_EQ(verschoben.Channels[0].Data[0], 3);
  // Delta and implicit entries of a palette of 10 colours at 8 bits.
  JpegXlModularImage p;
  p.Channels.emplace_back(10, 3, -1, 0);
  p.Channels.emplace_back(4, 1, 0, 0);
  p.Channels[1].Data = {-1, -2, -3, 10};
  p.MetaChannelCount = 1;
  JpegXlModularTransform pt;
  pt.Kind = 1;
  pt.ChannelCount = 3;
  pt.PaletteColours = 10;
  p.Transforms = {pt};
  JpegXlModularTransforms::UndoAll(p, {});
  ASSERT_EQ(p.Channels.size(), 3u);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(p.Channels[c].Data, (std::vector<std::int32_t>{0, 4, -4, 32})) << c;
  // The default squeeze of a 9 x 9 channel: vertical, then horizontal.
  auto q = Bild({std::vector<std::int32_t>(81, 0)}, 9, 9);
  JpegXlModularTransform sq;
  sq.Kind = 2;
  JpegXlModularTransforms::MetaApply(q, sq);
  ASSERT_EQ(sq.SqueezeSteps.size(), 2u);
  EXPECT_FALSE(sq.SqueezeSteps[0].Horizontal);
  EXPECT_TRUE(sq.SqueezeSteps[1].Horizontal);
  EXPECT_EQ(q.Channels[0].Width, 5);
  EXPECT_EQ(q.Channels[0].Height, 5);
  auto falsch = Bild({{1}, {2}}, 1, 1);
  JpegXlModularTransform f;
  f.Kind = 0;
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { JpegXlModularTransforms::MetaApply(falsch, f); }),
            "JPEG XL: eine Transformation nennt Kanaele ausserhalb des Bildes.");
}

TEST(JpegXlPredictors, TruncationAndTies) {
  JpegXlNeighbours n{};
  n.W = -3;
  n.N = 0;
  EXPECT_EQ(JpegXlPredictors::PredictOne(3, n, 0), -1);
  n = {5, 3, 0, 4, 0, 0, 0};
  EXPECT_EQ(JpegXlPredictors::PredictOne(4, n, 0), 3);
  EXPECT_EQ(JpegXlPredictors::ClampedGradient(1, 5, 9), 1);
  EXPECT_EQ(JpegXlPredictors::ClampedGradient(1, 5, 3), 3);
}

// A bare codestream: small size header (square 8 x 8 when h8 is 0), then the metadata bits.
Bytes Kopf(const std::function<void(Bits&)>& metadaten) {
  Bits b;
  b.Put(0xFF, 8).Put(0x0A, 8).Put(1, 1).Put(0, 5).Put(1, 3);
  metadaten(b);
  return b.Get();
}

TEST(JpegXlDecoder, HeaderRefusals) {
  // Integer bits U32 selector 3: 1 + 6 bits.
  const auto bits25 = Kopf([](Bits& b) {
    b.Put(0, 1)
        .Put(0, 1)
        .Put(0, 1)
        .Put(3, 2)
        .Put(24, 6)
        .Put(0, 1)
        .Put(0, 2)
        .Put(0, 1)
        .Put(1, 1)
        .Put(0, 2)
        .Put(1, 1)
        .Align();
  });
  EXPECT_EQ(ErwarteFehler<basis::Fehler>([&] { JpegXlDecoder::Decode(bits25, false); }),
            "JPEG XL: 25 Bit je Abtastwert werden nicht dekodiert.");
  const auto viele = Kopf([](Bits& b) { b.Put(0, 1).Put(0, 1).Put(0, 1).Put(0, 2).Put(0, 1).Put(3, 2).Put(256, 12); });
  EXPECT_EQ(ErwarteFehler<basis::Fehler>([&] { JpegXlDecoder::Decode(viele, false); }),
            "JPEG XL: 257 Zusatzkanaele sind unbrauchbar viele.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] {
              JpegXlDecoder::Decode(Bytes{0xFF, 0x0A}, false);
            }),
            "JPEG XL: Lesen ueber das Ende des Bitstroms hinaus.");
  // All-default metadata is XYB; an all-default frame is VarDCT, decoded now: an empty
  // section ends it as damaged data.
  const auto vardct =
      Kopf([](Bits& b) { b.Put(1, 1).Put(1, 1).Align().Put(1, 1).Put(0, 1).Align().Put(0, 12).Align(); });
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { JpegXlDecoder::Decode(vardct, false); }),
            "JPEG XL: Lesen ueber das Ende des Bitstroms hinaus.");
}

}  // namespace
}  // namespace varnek::imaging

namespace varnek::imaging {
namespace {

Bytes Fixture(const char* name) {
  const char* ordner = std::getenv("VARNEK_TESTDATEN");
  std::ifstream f(std::string(ordner ? ordner : ".") + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

TEST(JpegXlDecoder, BlendsStraightAlphaOver) {
  // Red at alpha 128 over a transparent left half and an opaque blue right half.
  const auto bild = JpegXlDecoder::Decode(Fixture("mischen.jxl"), false);
  ASSERT_EQ(bild.Width, 16);
  ASSERT_EQ(bild.SamplesPerPixel(), 4);
  const auto& s = *bild.Samples;
  EXPECT_EQ((std::vector<std::int32_t>(s.begin(), s.begin() + 4)), (std::vector<std::int32_t>{255, 0, 0, 128}));
  EXPECT_EQ((std::vector<std::int32_t>(s.begin() + 60, s.begin() + 64)), (std::vector<std::int32_t>{128, 0, 127, 255}));
  const auto rgba = Rasterbild::Dekodiere(Rasterformat::JpegXl, Fixture("mischen.jxl"));
  EXPECT_EQ(rgba.Rgba()[3], 128);
}

TEST(JpegXlDecoder, PatchesAndAFrameThatIsCut) {
  const auto daten = Fixture("flicken.jxl");
  const auto bild = JpegXlDecoder::Decode(daten, false);
  EXPECT_EQ(bild.Width, 320);
  EXPECT_EQ(bild.Height, 160);
  for (std::size_t laenge : {daten.size() / 2, daten.size() - 1, std::size_t{20}}) {
    const Bytes kurz(daten.begin(), daten.begin() + static_cast<std::ptrdiff_t>(laenge));
    EXPECT_NE(ErwarteFehler<basis::DatenFehler>([&] { JpegXlDecoder::Decode(kurz, false); }), "kein Fehler") << laenge;
  }
}

TEST(JpegXlPatches, BlendAboveAndBelowAreStraightAlphaOver) {
  std::array<JpegXlReferenz, 4> slots;
  auto ebene = [](float v) { return std::make_shared<std::vector<float>>(1, v); };
  slots[0] = {1, 1, {ebene(1), ebene(0), ebene(0)}, {ebene(0.5f)}, true, true};
  for (int modus : {4, 5}) {
    JpegXlPatches p;
    JpegXlPatches::Flicken f{{0, 0, 0, 1, 1}, 0, 0, {{modus, 0, false}, {modus, 0, false}}};
    p.Liste.push_back(f);
    std::vector<JpegXlEbene> farbe = {ebene(0), ebene(0), ebene(1)}, zusatz = {ebene(modus == 4 ? 0.0f : 1.0f)};
    std::vector<JpegXlExtraChannel> kanaele(1);
    p.Apply(farbe, zusatz, 1, slots, kanaele);
    if (modus == 4) {
      // Over a transparent pixel: the patch's colour with its own alpha.
      EXPECT_FLOAT_EQ((*farbe[0])[0], 1.0f);
      EXPECT_FLOAT_EQ((*farbe[2])[0], 0.0f);
      EXPECT_FLOAT_EQ((*zusatz[0])[0], 0.5f);
    } else {
      // Below an opaque blue pixel: the frame stays.
      EXPECT_FLOAT_EQ((*farbe[0])[0], 0.0f);
      EXPECT_FLOAT_EQ((*farbe[2])[0], 1.0f);
      EXPECT_FLOAT_EQ((*zusatz[0])[0], 1.0f);
    }
  }
}

}  // namespace
}  // namespace varnek::imaging

namespace varnek::imaging {
namespace {

TEST(JpegXlDecoder, DitherOnlyOnTheRegularPath) {
  // The blended fixture takes the regular path; its samples sit on whole steps, so dithering
  // may move none of them by more than one.
  const auto glatt = JpegXlDecoder::Decode(Fixture("mischen.jxl"), false);
  const auto gestreut = JpegXlDecoder::Decode(Fixture("mischen.jxl"), true);
  ASSERT_EQ(glatt.Samples->size(), gestreut.Samples->size());

  for (std::size_t i = 0; i < glatt.Samples->size(); ++i) {
    EXPECT_LE(std::abs((*glatt.Samples)[i] - (*gestreut.Samples)[i]), 1);
  }
  // Alpha is never dithered.
  for (std::size_t i = 3; i < glatt.Samples->size(); i += 4) EXPECT_EQ((*glatt.Samples)[i], (*gestreut.Samples)[i]);
}

}  // namespace
}  // namespace varnek::imaging

namespace varnek::imaging {
namespace {

TEST(JpegXlDecoder, EveryFuzzSeedDecodes) {
  // The seeds are valid files of every frame kind (recompressed JPEGs 4:2:0 and 4:2:2 among them); a
  // seed that fails hides a fault.
  const char* ordner = std::getenv("VARNEK_TESTDATEN");
  const auto saat = std::filesystem::path(ordner ? ordner : ".") / ".." / "fuzz" / "saat";
  std::size_t gesehen = 0;
  for (const auto& eintrag : std::filesystem::directory_iterator(saat)) {
    std::ifstream f(eintrag.path(), std::ios::binary);
    const Bytes b{std::istreambuf_iterator<char>(f), {}};
    try {
      const auto bild = JpegXlDecoder::Decode(b, false);
      EXPECT_GT(bild.Width, 0) << eintrag.path().filename();
      // The lone frames among them go to the samples row by row; through full planes alike.
      EXPECT_TRUE(*JpegXlDecoder::Decode(b, false, false).Samples == *bild.Samples) << eintrag.path().filename();
    } catch (const basis::Fehler& e) {
      ADD_FAILURE() << eintrag.path().filename() << ": " << e.what();
    }
    ++gesehen;
  }
  EXPECT_GE(gesehen, 10u);
}

}  // namespace
}  // namespace varnek::imaging

namespace varnek::imaging {
namespace {

// Crafted entropy streams with prefix codes: every cluster has a configuration (split exponent
// 15 takes tokens as values; 0 makes token t stand for t − 1 raw bits above a leading one) and a
// simple code of one or two symbols over an alphabet of 2^bits.
struct Cluster {
  std::uint32_t Teilung;
  int AlphabetBits;
  std::vector<std::uint32_t> Symbole;
};

void VarLenUint16(Bits& b, std::uint32_t v) {
  if (v == 0) {
    b.Put(0, 1);
    return;
  }
  const int n = 31 - std::countl_zero(v);
  b.Put(1, 1).Put(static_cast<std::uint64_t>(n), 4).Put(v - (1u << n), n);
}

// Header after the LZ77 bit: context map (simple, two bits an entry) unless one context, the
// clusters' configurations, alphabets and codes.
void PrefixStrom(Bits& b, const std::vector<std::uint32_t>& karte, const std::vector<Cluster>& cluster) {
  if (karte.size() > 1) {
    b.Put(1, 1).Put(2, 2);
    for (auto k : karte) b.Put(k, 2);
  }
  b.Put(1, 1);
  for (const auto& c : cluster) {
    b.Put(c.Teilung, 4);
    if (c.Teilung != 15) b.Put(0, std::bit_width(c.Teilung)).Put(0, std::bit_width(c.Teilung));
  }
  for (const auto& c : cluster) VarLenUint16(b, (1u << c.AlphabetBits) - 1);
  for (const auto& c : cluster) {
    if (c.AlphabetBits == 0) continue;
    b.Put(1, 2).Put(c.Symbole.size() - 1, 2);
    for (auto s : c.Symbole) b.Put(s, c.AlphabetBits);
  }
}

// A TOC of three entries (sizes 10, 0, 5) permuted by a stream whose every value is x.
Bytes PermutierteToc(std::uint32_t x) {
  Bits b;
  b.Put(1, 1).Put(0, 1);
  PrefixStrom(b, std::vector<std::uint32_t>(8, 0), {{15, 4, {x}}});
  b.Align().Put(0, 2).Put(10, 10).Put(0, 2).Put(0, 10).Put(0, 2).Put(5, 10).Align();
  return b.Get();
}

// An MA tree whose left spine holds `tiefe` splits on property 0 at rising thresholds, every right
// child a leaf, in the reading order of the format (breadth first), then the histograms.
Bytes TieferBaum(std::int32_t tiefe) {
  Bits b;
  b.Put(0, 1);
  PrefixStrom(b, {0, 1, 2, 2, 2, 2}, {{0, 5, {17}}, {15, 1, {0, 1}}, {15, 0, {}}});
  std::vector<std::int32_t> schlange = {0};  // depth of a split, -1 a leaf
  std::int32_t knoten = 0;
  for (std::size_t i = 0; i < schlange.size(); ++i, ++knoten) {
    const std::int32_t d = schlange[i];
    if (d < 0) {
      b.Put(0, 1);
      continue;
    }
    // Threshold 32768 + d: packed 65536 + 2d, the 16 raw bits below the leading one.
    b.Put(1, 1).Put(static_cast<std::uint64_t>(2 * d), 16);
    schlange.push_back(d + 1 < tiefe ? d + 1 : -1);
    schlange.push_back(-1);
  }
  b.Put(0, 1);
  PrefixStrom(b, std::vector<std::uint32_t>(static_cast<std::size_t>((knoten + 1) / 2), 0), {{15, 0, {}}});
  return b.Get();
}

TEST(JpegXlCraftedStreams, ErrorsAndTheirValidNeighbours) {
  struct Fall {
    const char* name;
    std::function<void()> lauf;
    const char* meldung;
  };
  // ANS for the TOC's permutation: one symbol (0), so the state stays as read.
  auto ansToc = [](std::uint32_t zustand) {
    Bits b;
    b.Put(1, 1).Put(0, 1);                                    // permuted, no LZ77
    b.Put(1, 1).Put(0, 2);                                    // every context in cluster 0
    b.Put(0, 1).Put(0, 2).Put(5, 3);                          // ANS over 2^5 symbols, tokens as values
    b.Put(1, 1).Put(0, 1).Put(0, 1);                          // a simple distribution of the one symbol 0
    b.Put(zustand, 32).Align().Put(0, 2).Put(1, 10).Align();  // one section of one byte
    return b.Get();
  };
  auto toc = [](const Bytes& b, std::uint32_t n) {
    JpegXlBitReader r(b);
    return JpegXlFrameReader::ReadToc(r, n);
  };
  auto baum = [](const Bytes& b) {
    JpegXlBitReader r(b);
    return JpegXlModularTree::Decode(r, 1u << 20);
  };
  const Fall faelle[] = {
      {"Permutation laenger als das Verzeichnis", [&] { toc(PermutierteToc(4), 3); },
       "JPEG XL: die Laenge einer Permutation ist ungueltig."},
      {"Lehmer-Code ueber den Rest hinaus", [&] { toc(PermutierteToc(3), 3); },
       "JPEG XL: ein Lehmer-Code ist ungueltig."},
      {"Endzustand der Umordnung", [&] { toc(ansToc(0x12345), 1); },
       "JPEG XL: der Endzustand der Verzeichnis-Umordnung stimmt nicht."},
      {"Pfad von 2048 Knoten", [&] { baum(TieferBaum(2047)); }, "JPEG XL: der Entscheidungsbaum ist zu tief."},
  };
  for (const auto& f : faelle) EXPECT_EQ(ErwarteFehler<basis::DatenFehler>(f.lauf), f.meldung) << f.name;

  // One short of each: the permutation swaps the first two entries, a correct end state, a
  // path of 2047 nodes.
  const auto getauscht = toc(PermutierteToc(1), 3);
  EXPECT_EQ(getauscht.Offsets, (std::vector<std::uint64_t>{10, 0, 10}));
  EXPECT_EQ(getauscht.Sizes, (std::vector<std::uint32_t>{0, 10, 5}));
  EXPECT_EQ(toc(ansToc(0x130000), 1).Sizes, std::vector<std::uint32_t>{1});
  const auto tief = baum(TieferBaum(2046));
  ASSERT_EQ(tief.Nodes.size(), 2u * 2046 + 1);
  EXPECT_EQ(tief.Nodes[0].SplitValue, 32768);
  EXPECT_EQ(tief.Nodes[1].SplitValue, 32769);
  EXPECT_EQ(tief.Nodes[2].Property, -1);
}

TEST(JpegXlCraftedStreams, Lz77CopyAtTheStartYieldsZeros) {
  // Minimum symbol 8, minimum length 3; tokens 5 (a literal, or distance 6) and 8 (a copy), one
  // bit each.
  Bits b;
  b.Put(1, 1).Put(3, 2).Put(0, 15).Put(0, 2).Put(8, 4);
  PrefixStrom(b, {0, 0}, {{15, 4, {5, 8}}});
  b.Put(1, 1).Put(0, 1);                    // a copy of 3 at distance 6 with nothing before it
  for (int i = 0; i < 6; ++i) b.Put(0, 1);  // six literals 5
  b.Put(1, 1).Put(0, 1);                    // a copy of 3 at distance 6: literals again
  const auto daten = b.Get();
  JpegXlBitReader r(daten);
  auto code = JpegXlEntropy::ReadHistograms(r, 1, false);
  JpegXlAnsReader leser(code, r, 0);
  std::vector<std::uint32_t> werte;
  for (int i = 0; i < 12; ++i) werte.push_back(leser.ReadHybridUint(0, r));
  EXPECT_EQ(werte, (std::vector<std::uint32_t>{0, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
  EXPECT_TRUE(leser.EndStateOk());
}

TEST(JpegXlCraftedStreams, PartsOutOfOrderDecodeAsTheBareCodestream) {
  const auto strom = Fixture("mischen.jxl");
  const auto mitte = static_cast<std::ptrdiff_t>(strom.size() / 2);
  Bytes zweiter = {0x80, 0, 0, 1}, erster = {0, 0, 0, 0};
  zweiter.insert(zweiter.end(), strom.begin() + mitte, strom.end());
  erster.insert(erster.end(), strom.begin(), strom.begin() + mitte);
  const auto behaelter = Verbinde({Signatur(), Box("jxlp", zweiter), Box("jxlp", erster)});
  const auto nackt = JpegXlDecoder::Decode(strom, false);
  const auto verpackt = JpegXlDecoder::Decode(behaelter, false);
  EXPECT_EQ(*verpackt.Samples, *nackt.Samples);
}

}  // namespace
}  // namespace varnek::imaging
