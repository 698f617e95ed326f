#include "imaging/other/TgaDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/Rasterbild.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;
using Px = TgaDecoder::Bildpunkt;

struct Kopf {
  std::uint8_t typ = 2;
  std::uint16_t breite = 1, hoehe = 1;
  std::uint8_t tiefe = 24, beschreibung = 0x20;
  std::uint8_t kartenTyp = 0;
  std::uint16_t erster = 0, laenge = 0;
  std::uint8_t eintragBits = 0;
  std::uint8_t idLaenge = 0;

  Bytes Mit(const Bytes& rest) const {
    const std::uint8_t kopf[18] = {idLaenge,
                                   kartenTyp,
                                   typ,
                                   std::uint8_t(erster),
                                   std::uint8_t(erster >> 8),
                                   std::uint8_t(laenge),
                                   std::uint8_t(laenge >> 8),
                                   eintragBits,
                                   0,
                                   0,
                                   0,
                                   0,
                                   std::uint8_t(breite),
                                   std::uint8_t(breite >> 8),
                                   std::uint8_t(hoehe),
                                   std::uint8_t(hoehe >> 8),
                                   tiefe,
                                   beschreibung};
    Bytes b(sizeof kopf + rest.size());
    std::copy(std::begin(kopf), std::end(kopf), b.begin());
    std::copy(rest.begin(), rest.end(), b.begin() + sizeof kopf);
    return b;
  }
};

Px Punkt(const RgbaImage& bild, int x, int y) {
  const auto r = bild.Rgba().subspan(static_cast<std::size_t>((y * bild.Width() + x) * 4), 4);
  return {r[0], r[1], r[2], r[3]};
}

std::vector<Px> Alle(const RgbaImage& bild) {
  std::vector<Px> v;
  for (int y = 0; y < bild.Height(); ++y)
    for (int x = 0; x < bild.Width(); ++x) v.push_back(Punkt(bild, x, y));
  return v;
}

template <typename E>
void ErwarteFehler(const Bytes& datei, const std::string& text) {
  SCOPED_TRACE(text);
  EXPECT_EQ(ErwarteFehler<E>([&] { (void)TgaDecoder::Decode(datei); }), text);
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Px rot{255, 0, 0, 255}, gruen{0, 255, 0, 255}, blau{0, 0, 255, 255}, weiss{255, 255, 255, 255};

TEST(TgaDecoder, RowsBottomUpUnlessDescriptorBit5) {
  // B, G, R per pixel; the file's first row is red, green; its second blue, white.
  const Bytes pixel = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
  Kopf k{.breite = 2, .hoehe = 2, .beschreibung = 0x00};
  EXPECT_EQ(Alle(TgaDecoder::Decode(k.Mit(pixel))), (std::vector<Px>{blau, weiss, rot, gruen}));
  k.beschreibung = 0x20;
  EXPECT_EQ(Alle(TgaDecoder::Decode(k.Mit(pixel))), (std::vector<Px>{rot, gruen, blau, weiss}));
  // Right-to-left storage (bit 4) is not honoured; the image ID is skipped.
  k.beschreibung = 0x30;
  k.idLaenge = 3;
  EXPECT_EQ(Alle(TgaDecoder::Decode(k.Mit(Bytes{9, 9, 9} + pixel))), (std::vector<Px>{rot, gruen, blau, weiss}));
}

TEST(TgaDecoder, RunLengthPacketsCrossRowEnds) {
  // A run of 4 over a row of 3, then a raw packet of 2, and a last run cut off after the image.
  const Kopf k{.typ = 10, .breite = 3, .hoehe = 2};
  const Bytes daten = Bytes{0x83, 0, 0, 255} + Bytes{0x01, 0, 255, 0, 255, 0, 0} + Bytes{0x85, 1, 2, 3};
  EXPECT_EQ(Alle(TgaDecoder::Decode(k.Mit(daten))), (std::vector<Px>{rot, rot, rot, rot, gruen, blau}));
  // Grey and colour-mapped RLE read the same packets.
  const Kopf grau{.typ = 11, .breite = 2, .hoehe = 2, .tiefe = 8};
  EXPECT_EQ(Alle(TgaDecoder::Decode(grau.Mit({0x81, 7, 0x01, 8, 9}))),
            (std::vector<Px>{{7, 7, 7, 255}, {7, 7, 7, 255}, {8, 8, 8, 255}, {9, 9, 9, 255}}));
}

TEST(TgaDecoder, SixteenBitAlphaOnlyWithAttributeBits) {
  struct Fall {
    std::uint8_t tiefe, beschreibung;
    std::uint16_t wert;
    Px soll;
  };
  const Fall faelle[] = {
      {16, 0x21, 0x7FFF, {255, 255, 255, 0}},
      {16, 0x21, 0xFFFF, {255, 255, 255, 255}},
      // Most writers leave bit 15 at 0 and give no attribute bits: opaque.
      {16, 0x20, 0x7FFF, {255, 255, 255, 255}},
      {16, 0x20, 0x0000, {0, 0, 0, 255}},
      {15, 0x21, 0x7FFF, {255, 255, 255, 255}},
      // Red, green and blue 5-bit fields; 16 becomes 16 * 255 / 31 = 131.
      {16, 0x28, 0x8000 | 16 << 10 | 1 << 5 | 30, {131, 8, 246, 255}},
  };
  // A grey 16-bit value is grey, then alpha, whatever the attribute bits.
  EXPECT_EQ(Punkt(TgaDecoder::Decode(Kopf{.typ = 3, .tiefe = 16, .beschreibung = 0x28}.Mit({90, 7})), 0, 0),
            (Px{90, 90, 90, 7}));
  EXPECT_EQ(Punkt(TgaDecoder::Decode(Kopf{.typ = 11, .tiefe = 16}.Mit({0x80, 90, 7})), 0, 0), (Px{90, 90, 90, 7}));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wert);
    const Kopf k{.tiefe = f.tiefe, .beschreibung = f.beschreibung};
    EXPECT_EQ(Punkt(TgaDecoder::Decode(k.Mit({std::uint8_t(f.wert), std::uint8_t(f.wert >> 8)})), 0, 0), f.soll);
  }
}

TEST(TgaDecoder, ColourMapSlotsAndDirectColour) {
  // First index 2, three 24-bit entries: slots 0 and 1 stay transparent black, 7 is past the map.
  const Kopf k{.typ = 1, .breite = 6, .tiefe = 8, .kartenTyp = 1, .erster = 2, .laenge = 3, .eintragBits = 24};
  const Bytes karte = {0, 0, 255, 0, 255, 0, 255, 0, 0};
  EXPECT_EQ(Alle(TgaDecoder::Decode(k.Mit(karte + Bytes{0, 1, 2, 3, 4, 7}))),
            (std::vector<Px>{{0, 0, 0, 0}, {0, 0, 0, 0}, rot, gruen, blau, {0, 0, 0, 255}}));

  // 32-bit entries carry alpha, 16-bit ones follow the pixels' rule, 8-bit ones are grey.
  Kopf k32{.typ = 1, .breite = 1, .tiefe = 8, .kartenTyp = 1, .laenge = 1, .eintragBits = 32};
  EXPECT_EQ(Punkt(TgaDecoder::Decode(k32.Mit({1, 2, 3, 4, 0})), 0, 0), (Px{3, 2, 1, 4}));
  Kopf k16{.typ = 1, .breite = 1, .tiefe = 8, .beschreibung = 0x21, .kartenTyp = 1, .laenge = 1, .eintragBits = 16};
  EXPECT_EQ(Punkt(TgaDecoder::Decode(k16.Mit({0xFF, 0x7F, 0})), 0, 0), (Px{255, 255, 255, 0}));
  Kopf k8{.typ = 1, .breite = 1, .tiefe = 8, .kartenTyp = 1, .laenge = 1, .eintragBits = 8};
  EXPECT_EQ(Punkt(TgaDecoder::Decode(k8.Mit({77, 0})), 0, 0), (Px{77, 77, 77, 255}));

  // A colour-mapped image of depth 24 is read as direct colour; a map is skipped whole.
  Kopf direkt{.typ = 1, .kartenTyp = 1, .laenge = 2, .eintragBits = 24};
  EXPECT_EQ(Punkt(TgaDecoder::Decode(direkt.Mit(Bytes(6, 9) + Bytes{0, 255, 0})), 0, 0), gruen);
  // An 8-bit true-colour image is grey; 32 bits are B, G, R, A.
  EXPECT_EQ(Punkt(TgaDecoder::Decode(Kopf{.tiefe = 8}.Mit({200})), 0, 0), (Px{200, 200, 200, 255}));
  EXPECT_EQ(Punkt(TgaDecoder::Decode(Kopf{.tiefe = 32}.Mit({1, 2, 3, 4})), 0, 0), (Px{3, 2, 1, 4}));
}

TEST(TgaDecoder, ColourMapCutShortByTheFileIsNoError) {
  // The map promises 4 entries, the file ends inside the second: the image data is missing then.
  const Kopf k{.typ = 1, .tiefe = 8, .kartenTyp = 1, .laenge = 4, .eintragBits = 24};
  ErwarteFehler<basis::DatenFehler>(k.Mit({0, 0, 255, 1}), "TGA: die Bilddaten sind zu kurz.");
  // No map entry fits; the index then finds a transparent black slot, not an error.
  const Kopf grau{.typ = 3, .tiefe = 8, .kartenTyp = 1, .laenge = 1, .eintragBits = 24};
  EXPECT_EQ(Punkt(TgaDecoder::Decode(grau.Mit({1, 2, 3, 50})), 0, 0), (Px{50, 50, 50, 255}));
}

TEST(TgaDecoder, ErrorsInTheirOrder) {
  using basis::DatenFehler;
  using basis::NichtUnterstuetztFehler;
  ErwarteFehler<DatenFehler>(Bytes(17, 0), "Kein TGA: die Datei ist kuerzer als der Kopf.");
  ErwarteFehler<DatenFehler>(Kopf{.typ = 0, .breite = 0, .hoehe = 5}.Mit({}), "TGA: unbrauchbare Masse 0x5.");
  ErwarteFehler<DatenFehler>(Kopf{.typ = 0, .breite = 8000, .hoehe = 8001}.Mit({}),
                             "TGA: 8000x8001 ueberschreitet den Pixel-Deckel.");
  for (std::uint8_t typ : {0, 4, 8, 32})
    ErwarteFehler<DatenFehler>(Kopf{.typ = typ, .tiefe = 7}.Mit({0, 0, 0}),
                               "TGA-Bildtyp " + std::to_string(typ) + " wird nicht unterstuetzt.");
  ErwarteFehler<NichtUnterstuetztFehler>(Kopf{.tiefe = 12}.Mit({0, 0}),
                                         "TGA mit 12 Bit je Bildpunkt wird nicht unterstuetzt.");
  // Every pixel present but the last one's third byte.
  ErwarteFehler<DatenFehler>(Kopf{.breite = 2, .hoehe = 2}.Mit(Bytes(11, 0)), "TGA: die Bilddaten sind zu kurz.");
  // Run-length data: the packet header missing, a run value cut, a raw packet running out.
  const Kopf rle{.typ = 10, .breite = 4};
  for (const Bytes& daten : {Bytes{0x81, 0, 0, 0}, Bytes{0x83, 0, 0}, Bytes{0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0}}) {
    ErwarteFehler<DatenFehler>(rle.Mit(daten), "TGA: die Bilddaten sind zu kurz.");
  }
}

TEST(TgaDecoder, ReadPixelByDepth) {
  const std::vector<Px> palette = {{1, 2, 3, 4}};
  const Bytes b = {0, 1, 2, 3};
  EXPECT_EQ(TgaDecoder::ReadPixel(b, 0, 8, 1, palette, 0), (Px{1, 2, 3, 4}));
  EXPECT_EQ(TgaDecoder::ReadPixel(b, 1, 8, 1, palette, 0), (Px{0, 0, 0, 255}));
  EXPECT_EQ(TgaDecoder::ReadPixel(b, 1, 8, 3, palette, 0), (Px{1, 1, 1, 255}));
  EXPECT_EQ(TgaDecoder::ReadPixel(b, 0, 24, 2, {}, 0), (Px{2, 1, 0, 255}));
  EXPECT_EQ(TgaDecoder::ReadPixel(b, 0, 32, 2, {}, 8), (Px{2, 1, 0, 3}));
}

TEST(TgaDecoder, ReachedThroughTheDispatch) {
  const Bytes datei = Kopf{.typ = 10, .breite = 2}.Mit({0x81, 0, 255, 0});
  const RgbaImage bild = Rasterbild::Dekodiere(Rasterformat::Tga, datei);
  EXPECT_EQ(Alle(bild), (std::vector<Px>{gruen, gruen}));
  EXPECT_THROW((void)Rasterbild::Dekodiere(Rasterformat::Tga, Bytes(5, 0)), basis::DatenFehler);
}

}  // namespace
}  // namespace varnek::imaging
