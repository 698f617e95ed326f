#include "imaging/Vp8LossyDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "basis/Fehler.h"
#include "imaging/testhilfe/TestPng.h"
#include "imaging/testhilfe/TestWebP.h"

namespace varnek::imaging {
namespace {

using test::Verweigert;
using test::WebPBytes;

#include "imaging/WebPTabellen.inc"
const std::uint8_t* const kUpdate = kKoeffUpdateProb;
const std::uint8_t* const kStandard = kStandardKoeffProb;
const std::uint8_t* const kBmode = kBmodeProb;

TEST(Vp8Header, Refusals) {
  struct Fall {
    const char* name;
    WebPBytes daten;
    const char* meldung;
    bool nichtUnterstuetzt;
  };
  WebPBytes inter = test::Vp8Kopf(1, 1);
  inter[0] |= 1;
  WebPBytes profil = test::Vp8Kopf(1, 1);
  profil[0] |= 4 << 1;
  WebPBytes versteckt = test::Vp8Kopf(1, 1);
  versteckt[0] &= static_cast<std::uint8_t>(~0x10);
  WebPBytes start = test::Vp8Kopf(1, 1);
  start[4] = 0;
  const Fall faelle[] = {
      {"9 bytes", WebPBytes(9, 0), "VP8: abgeschnittener Frame-Kopf.", false},
      {"inter frame", inter, "VP8: nur Keyframes werden dekodiert (kein Inter-Frame).", true},
      {"profile 4", profil, "VP8: unbekanntes Profil.", false},
      {"not shown", versteckt, "VP8: Frame nicht darstellbar.", true},
      {"start code", start, "VP8: Startcode fehlt.", false},
      {"width 0", test::Vp8Kopf(0, 5), "VP8: ungueltige Bildgroesse.", false},
      {"height 0 after the scaling bits", test::Vp8Kopf(5, 0xC000), "VP8: ungueltige Bildgroesse.", false},
      {"too large", test::Vp8Kopf(16383, 16383),
       "VP8 ist zu gross: 16383x16383 ueberschreitet die Grenze von 64000000 Pixeln.", false},
      {"first partition", test::Vp8Kopf(4, 4, 1), "VP8: ungueltige Partitionslaenge.", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Verweigert([&] { Vp8LossyDecoder::Decode(f.daten); }, f.meldung, f.nichtUnterstuetzt);
  }
}

TEST(Vp8Header, ZeroBytesDecodeToAFullImage) {
  // First partition of 0 bytes: every header bit reads 0, so one token partition, quantiser 0,
  // no filter; 4 x 4 DC prediction from the 127 and 129 borders gives Y = 128 at the corner.
  const RgbaImage eins = Vp8LossyDecoder::Decode(test::Vp8Kopf(0x4001, 1));
  ASSERT_EQ(eins.Width(), 1) << "the scaling bits are dropped";
  ASSERT_EQ(eins.Height(), 1);
  const auto grau = Vp8LossyDecoder::YuvZuRgb(128, 128, 128);
  EXPECT_EQ(eins.Rgba()[0], grau[0]);
  EXPECT_EQ(eins.Rgba()[3], 255);
  // A first partition of one zero byte and no token data at all: still a whole image.
  WebPBytes kurz = test::Vp8Kopf(40, 20, 1);
  kurz.push_back(0);
  const RgbaImage b = Vp8LossyDecoder::Decode(kurz);
  EXPECT_EQ(b.Width(), 40);
  EXPECT_EQ(b.Rgba().size(), 40u * 20 * 4);
}

// A 32 x 16 frame of two 16 x 16 macroblocks without tokens: the first predicted H, the second DC.
TEST(Vp8Prediction, DcBesideTheLeftBorder) {
  test::BoolSchreiber k;
  k.Wert(0, 2);   // colour space, clamping
  k.Wert(0, 1);   // no segmentation
  k.Wert(0, 10);  // normal filter, level 0, sharpness 0
  k.Wert(0, 1);   // no deltas
  k.Wert(0, 2);   // one token partition
  k.Wert(10, 7);  // base quantiser
  k.Wert(0, 5);   // no quantiser deltas
  k.Wert(0, 1);   // refresh bit
  for (std::size_t i = 0; i < 1056; ++i) k.Bit(kUpdate[i], 0);
  k.Wert(0, 1);  // no skip flags
  // 16 x 16 H: bit(145) 1, bit(156) 1, bit(128) 0; 16 x 16 DC: 1, 0, bit(163) 0; chroma DC: bit(142) 0.
  k.Bit(145, 1), k.Bit(156, 1), k.Bit(128, 0), k.Bit(142, 0);
  k.Bit(145, 1), k.Bit(156, 0), k.Bit(163, 0), k.Bit(142, 0);
  const WebPBytes erste = k.Ende();
  WebPBytes frame = test::Vp8Kopf(32, 16, static_cast<std::uint32_t>(erste.size()));
  frame.insert(frame.end(), erste.begin(), erste.end());
  const RgbaImage b = Vp8LossyDecoder::Decode(frame);
  // H copies the 129 border; the DC beside it averages only its left column: 129, not 128.
  const auto soll = Vp8LossyDecoder::YuvZuRgb(129, 128, 128);
  for (int x : {0, 15, 16, 31}) EXPECT_EQ(b.Rgba()[static_cast<std::size_t>(x) * 4], soll[0]) << x;
  EXPECT_NE(soll, Vp8LossyDecoder::YuvZuRgb(128, 128, 128));
}

// One 4 x 4 macroblock in segment 0 with the absolute quantiser 127 and a chroma DC delta of
// +15; a single U token of 1 at position 0 shows the chroma DC factor: 132, not 157.
TEST(Vp8Quantiser, ChromaDcIndexStopsAt117) {
  test::BoolSchreiber k;
  k.Wert(0, 2);
  k.Wert(1, 1);  // segmentation
  k.Wert(0, 1);  // no map update
  k.Wert(1, 1);  // data update
  k.Wert(1, 1);  // absolute values
  k.Wert(1, 1), k.Wert(127, 7), k.Wert(0, 1);
  k.Wert(0, 3);  // segments 1-3 without quantiser
  k.Wert(0, 4);  // no filter levels
  k.Wert(0, 10);
  k.Wert(0, 1);
  k.Wert(0, 2);
  k.Wert(0, 7);                               // base quantiser, not used in absolute mode
  k.Wert(0, 3);                               // Y DC, Y2 DC, Y2 AC deltas
  k.Wert(1, 1), k.Wert(15, 4), k.Wert(0, 1);  // chroma DC +15
  k.Wert(0, 1);                               // chroma AC
  k.Wert(0, 1);
  for (std::size_t i = 0; i < 1056; ++i) k.Bit(kUpdate[i], 0);
  k.Wert(0, 1);
  k.Bit(145, 0);
  for (int i = 0; i < 16; ++i) k.Bit(kBmode[0], 0);  // DC with DC contexts
  k.Bit(142, 0);
  const WebPBytes erste = k.Ende();

  auto p = [](int typ, int band, int ctx) {
    return &kStandard[static_cast<std::size_t>(((typ * 8 + band) * 3 + ctx) * 11)];
  };
  test::BoolSchreiber t;
  for (int i = 0; i < 16; ++i) t.Bit(p(3, 0, 0)[0], 0);  // luma: end of block at once
  t.Bit(p(2, 0, 0)[0], 1), t.Bit(p(2, 0, 0)[1], 1), t.Bit(p(2, 0, 0)[2], 0), t.Bit(128, 0);
  t.Bit(p(2, 1, 1)[0], 0);
  t.Bit(p(2, 0, 1)[0], 0), t.Bit(p(2, 0, 1)[0], 0), t.Bit(p(2, 0, 0)[0], 0);
  for (int i = 0; i < 4; ++i) t.Bit(p(2, 0, 0)[0], 0);
  const WebPBytes token = t.Ende();

  WebPBytes frame = test::Vp8Kopf(16, 16, static_cast<std::uint32_t>(erste.size()));
  frame.insert(frame.end(), erste.begin(), erste.end());
  frame.insert(frame.end(), token.begin(), token.end());
  const RgbaImage b = Vp8LossyDecoder::Decode(frame);
  // DC 132 through the inverse DCT: (132 + 4) >> 3 = 17 on the flat 128 prediction.
  const auto soll = Vp8LossyDecoder::YuvZuRgb(128, 128 + 17, 128);
  for (int k2 = 0; k2 < 3; ++k2) EXPECT_EQ(b.Rgba()[static_cast<std::size_t>(k2)], soll[static_cast<std::size_t>(k2)]);
  EXPECT_EQ(b.Rgba()[4 * 8], Vp8LossyDecoder::YuvZuRgb(128 + 0, 128, 128)[0]) << "block 1 of U carries nothing";
}

TEST(Vp8BoolDecoder, ZerosPastTheEnd) {
  const std::uint8_t daten[] = {0xFF, 0xFF};
  Vp8LossyDecoder::BoolDecoder d(daten, 0, 2);
  EXPECT_EQ(d.GetValue(8), 0xFFu);
  Vp8LossyDecoder::BoolDecoder leer(daten, 2, 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(leer.GetBit(i % 2 ? 1 : 255), 0);  // no error, zero bytes only
  EXPECT_EQ(leer.GetSignedValue(7), 0);
  EXPECT_EQ(leer.NextByte(), 0u);
}

TEST(Vp8Pipeline, ColourConversion) {
  struct Fall {
    int y, u, v;
    std::array<std::uint8_t, 3> rgb;
  };
  const Fall faelle[] = {{128, 128, 128, {130, 130, 130}},
                         {16, 128, 128, {0, 0, 0}},
                         {235, 128, 128, {255, 255, 255}},
                         {0, 0, 0, {0, 136, 0}}};
  for (const Fall& f : faelle) EXPECT_EQ(Vp8LossyDecoder::YuvZuRgb(f.y, f.u, f.v), f.rgb) << f.y << " " << f.u;
}

TEST(Vp8Pipeline, FilterStrengths) {
  struct Fall {
    int level, schaerfe, innen, kante, varianz;
  };
  const Fall faelle[] = {{40, 5, 4, 84, 2}, {0, 0, 0, 0, 0}, {14, 0, 14, 42, 0}, {15, 2, 7, 37, 1}, {1, 7, 1, 3, 0}};
  for (const Fall& f : faelle) {
    const auto s = Vp8LossyDecoder::BerechneStaerke(f.level, f.schaerfe);
    EXPECT_EQ(s.Innen, f.innen) << f.level;
    EXPECT_EQ(s.Kante, f.kante) << f.level;
    EXPECT_EQ(s.Varianz, f.varianz) << f.level;
  }
}

// The SIMD loop filter against the scalar one on noisy planes: every level and sharpness, both
// edge limits, each filter, direction and layout of the 16 positions. The noise spans flat to wild, so each comparison
// meets pixels filtered strongly, weakly and not at all, and values at both ends of the byte range.
TEST(Vp8Pipeline, SimdLoopFilterEqualsScalar) {
  using Vp8LossyDecoder::Filterart;
  constexpr int kStride = 32, kZeilen = 24;
  std::mt19937 zufall(78);
  int geaendert[3] = {}, p2Geaendert = 0, faelle = 0;
  for (int level = 1; level < 64; ++level)
    for (int schaerfe = 0; schaerfe < 8; ++schaerfe) {
      const auto f = Vp8LossyDecoder::BerechneStaerke(level, schaerfe);
      for (const Filterart art : {Filterart::Einfach, Filterart::Aussen, Filterart::Innen})
        for (const int grenze : {f.Kante, f.Kante + 4})
          for (const int lage : {0, 1, 2})
            for (const int streuung : {1, 3, 10, 40, 255}) {
              const bool senkrecht = lage == 0;
              std::array<std::uint8_t, kStride * kZeilen> ein;
              const int grund = static_cast<int>(zufall() % 256);
              for (std::uint8_t& b : ein)
                b = static_cast<std::uint8_t>(
                    std::clamp(grund + static_cast<int>(zufall() % (2 * streuung + 1)) - streuung, 0, 255));
              auto skalar = ein, simd = ein;
              // Vertical edge at column 8 over rows 0-15; horizontal edge at row 8 over columns 4-19
              // (one luma row) or over columns 4-11 and 20-27 (U and V side by side).
              const int start = senkrecht ? 8 : 8 * kStride + 4;
              const int zweite = senkrecht ? 8 * kStride : lage == 1 ? 8 : 16;
              const Vp8LossyDecoder::Filterkante k{senkrecht, art, grenze, f.Innen, f.Varianz};
              Vp8LossyDecoder::FiltereKanteSkalar(&skalar[start], &skalar[start + zweite], kStride, k);
              Vp8LossyDecoder::FiltereKanteSimd(&simd[start], &simd[start + zweite], kStride, k);
              ASSERT_EQ(simd, skalar) << "level " << level << " schaerfe " << schaerfe << " art "
                                      << static_cast<int>(art) << " grenze " << grenze << " lage " << lage
                                      << " streuung " << streuung;
              ++faelle;
              if (skalar != ein) ++geaendert[static_cast<int>(art)];
              const int p2 = start - 3 * (senkrecht ? 1 : kStride);
              if (art == Filterart::Aussen && skalar[static_cast<std::size_t>(p2)] != ein[static_cast<std::size_t>(p2)])
                ++p2Geaendert;
            }
    }
  // The comparisons are only worth something if the filters did work.
  for (const int g : geaendert) EXPECT_GT(g, faelle / 20);
  EXPECT_GT(p2Geaendert, 0);  // the six-tap filter of macroblock edges was reached
}

TEST(Vp8Pipeline, WalshHadamardOfADcAlone) {
  std::int16_t ein[16] = {5}, aus[16];
  Vp8LossyDecoder::TransformWht(ein, aus);
  for (std::int16_t v : aus) EXPECT_EQ(v, 1);  // (5 + 3) >> 3
}

}  // namespace
}  // namespace varnek::imaging
