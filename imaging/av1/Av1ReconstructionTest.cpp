/*
 * Tests the RGBA conversion on tiny frames built by hand, then the decoder on stored streams whose
 * expected planes lie beside them as Y4M files. Damaged input is made from the good streams: they
 * are split into OBUs and put together again with one shortened or some left out. Each refusal is
 * checked down to its exact text, because that text is all a caller gets. No outside program is
 * needed, only the fixture directory.
 */
#include "imaging/av1/Av1Reconstruction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/av1/Av1FrameHeader.h"
#include "imaging/av1/Av1Obu.h"
#include "imaging/av1/Av1SequenceHeader.h"
#include "imaging/av1/testhilfe/Y4m.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

// One pixel of each plane (4:4:4) or a 2 x 2 frame over one chroma sample (4:2:0).
Av1DecodedFrame Rahmen(int tiefe, int matrix, bool voll, std::array<int, 3> werte, bool mono = false,
                       bool halb = false) {
  Av1DecodedFrame f;
  f.Width = halb ? 2 : 1;
  f.Height = halb ? 2 : 1;
  f.BitDepth = tiefe;
  f.MatrixCoefficients = matrix;
  f.FullRangeColor = voll;
  f.Monochrome = mono;
  // Monochrome frames are marked as subsampled too, although they get no chroma plane.
  f.SubsamplingX = f.SubsamplingY = halb || mono ? 1 : 0;
  f.Planes.emplace_back(f.Width, f.Height);
  for (int& s : f.Planes[0].Samples()) s = werte[0];
  if (!mono) {
    // One chroma sample is enough in both layouts: it covers the single pixel or, with
    // subsampling, the whole 2 x 2 frame.
    for (int c = 1; c < 3; ++c) {
      f.Planes.emplace_back(1, 1);
      f.Planes.back().Set(0, 0, werte[static_cast<std::size_t>(c)]);
    }
  }
  return f;
}

// The index counts pixels row by row, so 3 is the lower right one of a 2 x 2 frame.
std::array<int, 4> Punkt(const Av1DecodedFrame& f, int i = 0) {
  const auto b = Av1Reconstruction::ToRgba(&f);
  const auto p = b->Rgba().subspan(static_cast<std::size_t>(4 * i), 4);
  return {p[0], p[1], p[2], p[3]};
}

TEST(Av1Reconstruction, ConversionCases) {
  struct Fall {
    const char* name;
    Av1DecodedFrame rahmen;
    std::array<int, 4> rgba;
  };
  // The red case by hand: Cr is 255 - 128 = 127, and 54 + 1.5748 * 127 gives 254; green and blue
  // end near 0. In the overdriven case red and blue go past 255 and are clamped, while green falls
  // to 255 - 134.9 = 120.
  const Fall faelle[] = {
      {"BT.601 voll, Mitte", Rahmen(8, 5, true, {128, 128, 128}), {128, 128, 128, 255}},
      {"begrenzt, Schwarz", Rahmen(8, 1, false, {16, 128, 128}), {0, 0, 0, 255}},
      {"begrenzt, Weiss", Rahmen(8, 1, false, {235, 128, 128}), {255, 255, 255, 255}},
      {"BT.709 voll, Rot", Rahmen(8, 1, true, {54, 99, 255}), {254, 0, 0, 255}},
      {"BT.2020 begrenzt", Rahmen(10, 9, false, {64, 512, 512}), {0, 0, 0, 255}},
      // The 10-bit nominal range ends at 940 and 960, not at 235 and 240 of the full scale.
      {"10 Bit begrenzt, Weiss", Rahmen(10, 9, false, {940, 512, 512}), {255, 255, 255, 255}},
      {"10 Bit begrenzt, Blau", Rahmen(10, 1, false, {127, 960, 470}), {0, 0, 255, 255}},
      {"Identitaet", Rahmen(8, 0, false, {10, 20, 30}), {30, 10, 20, 255}},
      {"monochrom begrenzt", Rahmen(8, 1, false, {16, 0, 0}, true), {16, 16, 16, 255}},
      {"10 Bit voll", Rahmen(10, 5, true, {1023, 512, 512}), {255, 255, 255, 255}},
      {"12 Bit, Uebersteuerung", Rahmen(12, 5, true, {4095, 4095, 4095}), {255, 120, 255, 255}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Punkt(f.rahmen), f.rgba) << f.name;
}

TEST(Av1Reconstruction, ScalesAndSubsampling) {
  const Av1DecodedFrame zehn = Rahmen(10, 5, true, {512, 512, 512});
  EXPECT_EQ(Punkt(zehn)[0], 128);  // 512 * 255 / 1023 = 127.6
  const auto tief = Av1Reconstruction::ToRgba64(&zehn);
  EXPECT_EQ(tief->Rgba()[0], 32800);  // 512 * 65535 / 1023 = 32799.7
  EXPECT_EQ(tief->Rgba()[3], 65535);

  // 4:2:0: the one chroma sample colours all four pixels alike.
  Av1DecodedFrame halb = Rahmen(8, 1, true, {54, 99, 255}, false, true);
  // Only the luma of the last pixel changes. Red would be 200 + 200 and is clamped; green and blue
  // lose about 54 each and end at 146.
  halb.Planes[0].Set(1, 1, 200);
  const auto b = Av1Reconstruction::ToRgba(&halb);
  ASSERT_EQ(b->Width(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Punkt(halb, i), (std::array<int, 4>{254, 0, 0, 255})) << i;
  EXPECT_EQ(Punkt(halb, 3), (std::array<int, 4>{255, 146, 146, 255}));  // brighter luma, same chroma

  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { Av1Reconstruction::ToRgba(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „frame“)");
  EXPECT_THROW(Av1Reconstruction::ToRgba64(nullptr), basis::ArgumentNullFehler);
  // This frame has no planes either. The range error shows that the sides are judged before the
  // planes, and that the image's constructor is what refuses them.
  Av1DecodedFrame leer;
  leer.Width = 0;
  leer.Height = 3;
  EXPECT_THROW(Av1Reconstruction::ToRgba(&leer), basis::BereichFehler);
}

using Bytes = std::vector<std::uint8_t>;

// Reads from the directory in VARNEK_TESTDATEN, or from the working directory if it is not set. A
// missing file gives empty bytes, so it shows up as a failed decode and not as an error here.
Bytes Fixture(const std::string& name) {
  const char* ordner = std::getenv("VARNEK_TESTDATEN");
  std::ifstream f(std::string(ordner ? ordner : ".") + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Seven bits per byte, lowest first, the top bit set while more follow: 300 becomes AC 02. The
// loop body runs before the test so that a length of 0 still writes one byte.
void Leb128(Bytes& aus, std::size_t wert) {
  do {
    std::uint8_t b = wert & 0x7F;
    wert >>= 7;
    if (wert != 0) b |= 0x80;
    aus.push_back(b);
  } while (wert != 0);
}

// The OBUs again, with the OBU of index `welche` cut to `laenge` payload bytes (all others
// whole) and the OBUs in `weg` left out.
Bytes Umbauen(const Bytes& datei, std::size_t welche, std::size_t laenge, const std::vector<std::size_t>& weg = {}) {
  // The enumeration gives only payload positions, so the header bytes are found by walking back
  // from them. An index past the last OBU cuts nothing, which the callers use to leave OBUs out
  // without shortening another.
  const auto obus = Av1Obu::Enumerate(datei);
  Bytes aus;
  for (std::size_t i = 0; i < obus.size(); ++i) {
    if (std::find(weg.begin(), weg.end(), i) != weg.end()) continue;
    const Av1ObuInfo& o = obus[i];
    const std::size_t start = static_cast<std::size_t>(o.PayloadOffset);
    // Starts at the last byte of the size field. Bytes before it with the top bit set belong to
    // the same field; the top bit of an OBU header byte is 0, which ends the walk.
    std::size_t kopf = start - 1;
    while (kopf > 0 && (datei[kopf - 1] & 0x80) != 0) --kopf;
    // The header byte (and its extension byte) before the size field.
    std::size_t anfang = kopf - 1;
    if (anfang > 0 && (datei[anfang - 1] & 0x04) != 0 && (datei[anfang] & 0x80) == 0) --anfang;
    aus.insert(aus.end(), datei.begin() + static_cast<std::ptrdiff_t>(anfang),
               datei.begin() + static_cast<std::ptrdiff_t>(kopf));
    // The minimum keeps the copy inside this payload, so too large a length means the whole OBU.
    const std::size_t n = i == welche ? std::min(laenge, static_cast<std::size_t>(o.PayloadLength))
                                      : static_cast<std::size_t>(o.PayloadLength);
    // The size is written anew to match the shortened payload. With the old value the OBU would
    // claim bytes of its successor, or run past the end, and the walk would fail before the tile
    // code is reached.
    Leb128(aus, n);
    aus.insert(aus.end(), datei.begin() + static_cast<std::ptrdiff_t>(start),
               datei.begin() + static_cast<std::ptrdiff_t>(start + n));
  }
  return aus;
}

// A fatal failure in here returns only to the caller, which goes on. The size checks still protect
// the loops below, whose bounds come from the reference.
void ErwarteEbenen(const Av1DecodedFrame& f, const test::Y4m& ref) {
  ASSERT_EQ(f.Width, ref.Breite);
  ASSERT_EQ(f.Height, ref.Hoehe);
  ASSERT_EQ(f.Planes.size(), ref.Ebenen.size());
  for (std::size_t e = 0; e < ref.Ebenen.size(); ++e) {
    int abweichungen = 0;
    for (int y = 0; y < ref.EbenenHoehe(e); ++y)
      for (int x = 0; x < ref.EbenenBreite(e); ++x)
        abweichungen += f.Planes[e].At(x, y) != ref.Ebenen[e][static_cast<std::size_t>(y * ref.EbenenBreite(e) + x)];
    EXPECT_EQ(abweichungen, 0) << "Ebene " << e;
  }
}

TEST(Av1Reconstruction, DecodesStillsAsTheReferenceDecoder) {
  // One frame OBU; and a frame-header OBU whose 2 x 2 tiles follow in two tile-group OBUs.
  for (const char* name : {"klein", "kachelgruppen"}) {
    SCOPED_TRACE(name);
    // A leftover text from an earlier call: Decode must clear it on success.
    std::string grund = "alt";
    const auto f = Av1Reconstruction::Decode(Fixture(std::string(name) + ".obu"), grund);
    ASSERT_TRUE(f.has_value()) << grund;
    EXPECT_EQ(grund, "");
    ErwarteEbenen(*f, test::LiesY4m(Fixture(std::string(name) + ".y4m")));
    EXPECT_EQ(f->BitDepth, 8);
    EXPECT_EQ(f->SubsamplingX, 1);
    EXPECT_FALSE(f->Monochrome);
  }
  // A later sequence header replaces an earlier one: the tile groups' header, then the small
  // still whole.
  const Bytes gruppen = Fixture("kachelgruppen.obu");
  const auto g = Av1Obu::Enumerate(gruppen);
  // Everything up to the end of the OBU at index 1, that is the temporal delimiter and the
  // sequence header, with no frame data. The order of types is verified at the end of this test.
  Bytes beide(gruppen.begin(), gruppen.begin() + g[1].PayloadOffset + g[1].PayloadLength);
  const Bytes klein = Fixture("klein.obu");
  beide.insert(beide.end(), klein.begin(), klein.end());
  std::string grund;
  const auto f = Av1Reconstruction::Decode(beide, grund);
  ASSERT_TRUE(f.has_value()) << grund;
  ErwarteEbenen(*f, test::LiesY4m(Fixture("klein.y4m")));

  std::vector<Av1ObuType> typen;
  for (const auto& o : g) typen.push_back(o.Type);
  // The damage test relies on this order too: it drops or cuts the tile groups by their indices 3
  // and 4.
  EXPECT_EQ(typen, (std::vector<Av1ObuType>{Av1ObuType::TemporalDelimiter, Av1ObuType::SequenceHeader,
                                            Av1ObuType::FrameHeader, Av1ObuType::TileGroup, Av1ObuType::TileGroup}));
}

TEST(Av1Reconstruction, FilteredStillsEqualTheReferenceDecoder) {
  // Deblocking alone; deblocking and CDEF over 2 x 2 tiles, whose taps cross the tile edges;
  // all three, restoration self-guided and Wiener.
  for (const char* name : {"entblockt", "cdef_kacheln", "restauriert"}) {
    SCOPED_TRACE(name);
    std::string grund;
    const auto f = Av1Reconstruction::Decode(Fixture(std::string(name) + ".obu"), grund);
    ASSERT_TRUE(f.has_value()) << grund;
    // The comparison is exact, without tolerance, so a filter that rounds differently in one
    // sample fails.
    ErwarteEbenen(*f, test::LiesY4m(Fixture(std::string(name) + ".y4m")));
  }
}

TEST(Av1Reconstruction, CutOrMissingTilesGiveReasonsNeverAFrame) {
  const Bytes klein = Fixture("klein.obu");
  const auto obus = Av1Obu::Enumerate(klein);
  // The cuts below address the frame as the last OBU and the sequence header as the one at index
  // 1.
  ASSERT_EQ(obus.back().Type, Av1ObuType::Frame);
  const std::size_t rahmen = obus.size() - 1;
  const auto laenge = static_cast<std::size_t>(obus.back().PayloadLength);
  const std::span<const std::uint8_t> alles(klein);
  const auto teil = [&](const Av1ObuInfo& o) {
    return alles.subspan(static_cast<std::size_t>(o.PayloadOffset), static_cast<std::size_t>(o.PayloadLength));
  };
  const Av1SequenceHeader folge = Av1SequenceHeader::Parse(teil(obus[1]));
  // The header length in bits, rounded up to whole bytes: 85 bits would need 11. Cutting there
  // keeps a complete header and leaves no tile data.
  const auto kopf = static_cast<std::size_t>((Av1FrameHeader::Parse(teil(obus.back()), &folge).HeaderBits + 7) / 8);
  const Bytes gruppen = Fixture("kachelgruppen.obu");
  const auto gruppenLaenge = static_cast<std::size_t>(Av1Obu::Enumerate(gruppen).at(4).PayloadLength);
  // The reasons tell the stages apart: a cut inside the header, a tile group that cannot be split
  // into tiles, and tile data that ends early. The index 99 lies past the end of both streams, so
  // those rows only leave OBUs out.
  const struct {
    const char* name;
    Bytes daten;
    std::string grund;
  } faelle[] = {
      {"ein Byte weniger", Umbauen(klein, rahmen, laenge - 1), "AV1: die Kacheldaten sind abgeschnitten."},
      {"zwei Bytes weniger", Umbauen(klein, rahmen, laenge - 2), "AV1: die Kacheldaten sind abgeschnitten."},
      {"halb", Umbauen(klein, rahmen, laenge / 2), "AV1: die Kacheldaten sind abgeschnitten."},
      {"nur der Kopf", Umbauen(klein, rahmen, kopf), "AV1: die Kachelgruppe liess sich nicht zerlegen."},
      {"Kopf angeschnitten", Umbauen(klein, rahmen, 2), "AV1: Lesen ueber das Ende des Bitstroms hinaus."},
      {"zweite Gruppe fehlt", Umbauen(gruppen, 99, 0, {4}), "AV1: die Kachelgruppe liess sich nicht zerlegen."},
      {"erste Gruppe fehlt", Umbauen(gruppen, 99, 0, {3}), "AV1: die Kachelgruppe liess sich nicht zerlegen."},
      {"keine Gruppe", Umbauen(gruppen, 99, 0, {3, 4}), "AV1: die Kachelgruppe liess sich nicht zerlegen."},
      {"zweite Gruppe abgeschnitten", Umbauen(gruppen, 4, gruppenLaenge - 1),
       "AV1: die Kacheldaten sind abgeschnitten."},
      // Its first tile's size field then passes the end: the group yields no tile at all.
      {"zweite Gruppe halb", Umbauen(gruppen, 4, gruppenLaenge / 2),
       "AV1: die Kachelgruppe liess sich nicht zerlegen."},
      {"kein Rahmen", Umbauen(klein, 99, 0, {rahmen}), "AV1: der Strom enthaelt keinen Sequenzkopf und keinen Rahmen."},
      {"leer", Bytes{}, "AV1: der Strom enthaelt keinen Sequenzkopf und keinen Rahmen."},
      {"Sequenzkopf kaputt", Bytes{0x0A, 0x01, 0x00, 0x32, 0x01, 0x00}, "AV1: der Sequenzkopf ist unbrauchbar."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::string grund;
    const auto f = Av1Reconstruction::Decode(fall.daten, grund);
    // Damage must never yield a partly decoded frame, even when a single byte is missing.
    EXPECT_FALSE(f.has_value());
    EXPECT_EQ(grund, fall.grund);
  }
}

// These streams are intact but use tools the decoder refuses. It must give the reason and no
// frame, since a picture decoded without those tools would be wrong without any sign of it.
TEST(Av1Reconstruction, RefusesToolsItDoesNotDecode) {
  const struct {
    const char* datei;
    const char* grund;
  } faelle[] = {
      {"matrizen.obu",
       "AV1: der Rahmen benutzt Quantisierungsmatrizen (using_qmatrix) \xE2\x80\x94 die normative Tabelle "
       "Quantizer_Matrix ist hier nicht hinterlegt; ohne sie waere jeder Koeffizient falsch zurueckgerechnet."},
      {"bildschirm.obu", "AV1: die Bildschirminhalt-Werkzeuge (Palette) werden nicht ausgewertet."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.datei);
    std::string grund;
    EXPECT_FALSE(Av1Reconstruction::Decode(Fixture(fall.datei), grund).has_value());
    // The whole text is compared, so a change to the wording in the decoder has to be made here as
    // well.
    EXPECT_EQ(grund, fall.grund);
  }
}

}  // namespace
}  // namespace varnek::imaging
