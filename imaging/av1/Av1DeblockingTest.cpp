#include "imaging/av1/Av1Deblocking.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "imaging/av1/Av1FrameReconstructor.h"

namespace varnek::imaging {
namespace {

using namespace Av1Deblocking;

TEST(Av1Deblocking, StrengthFromLevelAndSharpness) {
  const struct {
    std::int32_t stufe, schaerfe;
    Filterstaerke erwartet;
  } faelle[] = {
      {1, 0, {1, 7, 0}},     {63, 7, {2, 132, 3}}, {40, 3, {6, 90, 2}}, {40, 5, {4, 88, 2}},
      {70, 0, {63, 193, 3}}, {-5, 0, {1, 5, 0}},   {0, 9, {1, 5, 0}},
  };
  for (const auto& f : faelle) EXPECT_EQ(Staerke(f.stufe, f.schaerfe), f.erwartet) << f.stufe << "/" << f.schaerfe;
}

TEST(Av1Deblocking, FilterSizeAndLength) {
  EXPECT_EQ(Filtergroesse(32, 16, false), 16);
  EXPECT_EQ(Filtergroesse(64, 32, false), 16);
  EXPECT_EQ(Filtergroesse(32, 32, true), 8);
  EXPECT_EQ(Filtergroesse(4, 16, false), 4);
  EXPECT_EQ(Filtergroesse(-4, 8, false), 0);
  EXPECT_EQ(Filterlaenge(4, false), 4);
  EXPECT_EQ(Filterlaenge(4, true), 4);
  EXPECT_EQ(Filterlaenge(8, true), 6);
  EXPECT_EQ(Filterlaenge(8, false), 8);
  EXPECT_EQ(Filterlaenge(16, false), 16);
}

TEST(Av1Deblocking, PositionsWhoseTapsLeaveThePlaneAreRefused) {
  const std::vector<std::int32_t> ebene(16 * 8, 0);
  EXPECT_TRUE(Erreichbar(ebene, 16, 8, 7, 3, 1, 0, 16, 16));
  EXPECT_FALSE(Erreichbar(ebene, 16, 8, 6, 3, 1, 0, 16, 16));   // p6 at -1
  EXPECT_FALSE(Erreichbar(ebene, 16, 8, 10, 3, 1, 0, 16, 16));  // q6 at 16
  EXPECT_TRUE(Erreichbar(ebene, 16, 8, 4, 3, 1, 0, 8, 8));
  EXPECT_FALSE(Erreichbar(ebene, 16, 8, 3, 3, 1, 0, 8, 8));
  EXPECT_TRUE(Erreichbar(ebene, 16, 8, 3, 3, 1, 0, 8, 6));
  EXPECT_TRUE(Erreichbar(ebene, 16, 8, 2, 6, 1, 0, 4, 4));
  EXPECT_FALSE(Erreichbar(ebene, 16, 8, 1, 6, 1, 0, 4, 4));
  EXPECT_FALSE(Erreichbar(ebene, 16, 8, 3, 7, 0, 1, 4, 4));  // q1 below the plane
  EXPECT_FALSE(Erreichbar(ebene, 16, 8, 8, 4, 1, 1, 4, 4));
  EXPECT_FALSE(Erreichbar(ebene, 16, 8, 16, 4, 1, 0, 4, 4));
  EXPECT_FALSE(Erreichbar(ebene, 16, 9, 8, 4, 1, 0, 4, 4));  // shorter than the size says
  EXPECT_FALSE(Erreichbar({}, 0, 0, 0, 0, 1, 0, 4, 4));
  std::vector<std::int32_t> zeile = {0, 100, 0, 100, 0, 100};
  EXPECT_EQ(Masken(zeile, 6, 1, 0, 0, 1, 0, 4, false, Staerke(63, 0), 8), 0u);
  EXPECT_EQ(FiltereKante(zeile, 6, 1, 1, 0, 1, 0, 4, 0, Staerke(63, 0), 8), 0);
  EXPECT_EQ(zeile, (std::vector<std::int32_t>{0, 100, 0, 100, 0, 100}));
}

// One row across a vertical edge between samples 3 and 4, filtered at x = 4.
std::vector<std::int32_t> Gefiltert(std::vector<std::int32_t> zeile, std::int32_t groesse, std::int32_t ebene,
                                    std::int32_t stufe, std::int32_t tiefe) {
  const auto w = static_cast<std::int32_t>(zeile.size());
  FiltereKante(zeile, w, 1, w / 2, 0, 1, 0, groesse, ebene, Staerke(stufe, 0), tiefe);
  return zeile;
}

TEST(Av1Deblocking, NarrowAndWideFilters) {
  using Z = std::vector<std::int32_t>;
  // No high edge variance: two samples each side.
  EXPECT_EQ(Gefiltert({0, 0, 100, 100, 110, 110, 0, 0}, 4, 0, 10, 8), (Z{0, 0, 102, 104, 106, 108, 0, 0}));
  // High edge variance (thresh 0, p1 != p0): one sample each side.
  EXPECT_EQ(Gefiltert({0, 0, 98, 100, 110, 110, 0, 0}, 4, 0, 10, 8), (Z{0, 0, 98, 102, 108, 110, 0, 0}));
  // At 10 bits the same edge four times higher, around 512.
  EXPECT_EQ(Gefiltert({0, 0, 400, 400, 440, 440, 0, 0}, 4, 0, 10, 10), (Z{0, 0, 408, 415, 425, 432, 0, 0}));
  // A step too large for the filter mask stays.
  EXPECT_EQ(Gefiltert({0, 0, 100, 100, 140, 140, 0, 0}, 4, 0, 10, 8), (Z{0, 0, 100, 100, 140, 140, 0, 0}));
  // Each side flat within 1 << 2 at 10 bits: the 8-tap wide filter; p3 off by 5 is not flat.
  EXPECT_EQ(Gefiltert({40, 40, 40, 40, 44, 44, 44, 44}, 8, 0, 10, 10), (Z{40, 41, 41, 42, 43, 43, 44, 44}));
  EXPECT_EQ(Gefiltert({36, 40, 40, 40, 44, 44, 44, 44}, 8, 0, 10, 10)[1], 39);
  const Z uneben = Gefiltert({35, 40, 40, 40, 44, 44, 44, 44}, 8, 0, 10, 10);
  EXPECT_EQ(uneben[1], 40);
  EXPECT_EQ(uneben[6], 44);
  // Chroma's 6-tap filter changes two samples each side.
  EXPECT_EQ(Gefiltert({10, 10, 10, 10, 11, 11, 11, 11}, 8, 1, 10, 8), (Z{10, 10, 10, 10, 11, 11, 11, 11}));
  EXPECT_EQ(Gefiltert({0, 40, 40, 40, 44, 44, 44, 0}, 8, 1, 10, 10), (Z{0, 40, 41, 42, 43, 44, 44, 0}));
  // Size 16 over a flat run: thirteen taps, six samples each side.
  Z lang(16, 80);
  for (std::size_t i = 8; i < 16; ++i) lang[i] = 84;
  const Z breit = Gefiltert(lang, 16, 0, 20, 10);
  EXPECT_EQ(breit[1], 80);
  EXPECT_EQ(breit[14], 84);
  for (std::size_t i = 2; i < 14; ++i) EXPECT_LE(breit[i - 1], breit[i]) << i;
  EXPECT_GT(breit[7], 80);
  EXPECT_LT(breit[8], 84);
}

Av1FrameReconstructor Leer(std::int32_t breite, std::int32_t hoehe, std::array<std::int32_t, 4> stufen) {
  Av1SequenceHeader s;
  s.BitDepth = 8;
  s.SubsamplingX = s.SubsamplingY = 1;
  Av1FrameHeader f;
  f.FrameWidth = f.UpscaledWidth = breite;
  f.FrameHeight = hoehe;
  f.MiCols = 2 * ((breite + 7) >> 3);
  f.MiRows = 2 * ((hoehe + 7) >> 3);
  f.loop_filter_level = stufen;
  f.loop_filter_delta_enabled = false;
  return Av1FrameReconstructor(s, f);
}

// Every plane gets a vertical step at each multiple of 8 columns.
void Stufen(Av1FrameReconstructor& r) {
  for (auto& e : r.Planes())
    for (std::int32_t y = 0; y < e.Height(); ++y)
      for (std::int32_t x = 0; x < e.Width(); ++x) e.Set(x, y, 100 + 4 * ((x / 8) % 2));
}

TEST(Av1FrameReconstructor, DeblockingFiltersTransformEdgesInsideTheFrame) {
  auto r = Leer(40, 16, {10, 10, 10, 10});
  Stufen(r);
  // Luma transforms of 16 x 16 (steps at 8 and 24 lie inside them), chroma of 4 x 4.
  for (std::int32_t row = 0; row < 4; ++row)
    for (std::int32_t col = 0; col < 10; ++col) r.StoreLoopfilterTxSize(0, row, col, Av1TransformSize::Tx16x16);
  r.ApplyDeblocking();
  const auto& y = r.Planes()[0];
  EXPECT_EQ(y.At(7, 5), 100);
  EXPECT_EQ(y.At(8, 5), 104);
  EXPECT_NE(y.At(15, 5), 104);
  EXPECT_NE(y.At(16, 5), 100);
  EXPECT_EQ(y.At(0, 0), 100);
  // The chroma planes are 20 wide: the step at 8 is a transform edge, the one at 16 too.
  EXPECT_NE(r.Planes()[1].At(7, 3), 100);
  EXPECT_NE(r.Planes()[2].At(16, 3), 100);

  auto rand = Leer(16, 16, {10, 10, 10, 10});
  for (auto& e : rand.Planes())
    for (std::int32_t i = 0; i < e.Width() * e.Height(); ++i) e.Samples()[static_cast<std::size_t>(i)] = 100 + i % 2;
  const auto vorher = rand.Planes()[0].Samples();
  for (std::int32_t row = 0; row < 4; ++row)
    for (std::int32_t col = 0; col < 4; ++col) rand.StoreLoopfilterTxSize(0, row, col, Av1TransformSize::Tx16x16);
  rand.ApplyDeblocking();
  EXPECT_EQ(rand.Planes()[0].Samples(), vorher);  // one transform block: only frame borders
}

TEST(Av1FrameReconstructor, DeblockingLevelsPerPlane) {
  // Luma levels 0: nothing, whatever chroma asks.
  auto aus = Leer(32, 16, {0, 0, 20, 20});
  Stufen(aus);
  const auto u = aus.Planes()[1].Samples();
  aus.ApplyDeblocking();
  EXPECT_EQ(aus.Planes()[1].Samples(), u);
  // A chroma level of 0 leaves that plane only.
  auto halb = Leer(32, 16, {10, 10, 0, 20});
  Stufen(halb);
  const auto vorU = halb.Planes()[1].Samples();
  const auto vorV = halb.Planes()[2].Samples();
  halb.ApplyDeblocking();
  EXPECT_EQ(halb.Planes()[1].Samples(), vorU);
  EXPECT_NE(halb.Planes()[2].Samples(), vorV);
  // Vertical luma edges take level 0, horizontal ones level 1.
  auto quer = Leer(32, 16, {0, 10, 0, 0});
  Stufen(quer);
  const auto vorY = quer.Planes()[0].Samples();
  quer.ApplyDeblocking();
  EXPECT_EQ(quer.Planes()[0].Samples(), vorY);
  EXPECT_EQ(quer.FilterLevel(0, 0, 0, 0), 0);
  EXPECT_EQ(quer.FilterLevel(0, 0, 0, 1), 10);
}

TEST(Av1FrameReconstructor, FilterLevelAddsTheIntraDelta) {
  Av1SequenceHeader s;
  Av1FrameHeader f;
  f.FrameWidth = f.UpscaledWidth = f.FrameHeight = 8;
  f.MiCols = f.MiRows = 2;
  f.loop_filter_delta_enabled = true;
  f.loop_filter_ref_deltas[0] = 1;
  for (const auto& [stufe, erwartet] : {std::pair{10, 11}, {40, 42}, {63, 63}, {0, 1}}) {
    f.loop_filter_level = {stufe, stufe, stufe, stufe};
    const Av1FrameReconstructor r(s, f);
    EXPECT_EQ(r.FilterLevel(0, 0, 0, 0), erwartet) << stufe;
    EXPECT_EQ(r.FilterLevel(0, 0, 2, 0), erwartet) << stufe;
  }
  f.loop_filter_ref_deltas[0] = -63;
  f.loop_filter_level = {40, 40, 40, 40};
  EXPECT_EQ(Av1FrameReconstructor(s, f).FilterLevel(0, 0, 0, 1), 0);
}

TEST(Av1FrameReconstructor, LoopfilterTxSizesOutsideTheMap) {
  auto r = Leer(16, 8, {0, 0, 0, 0});
  r.StoreLoopfilterTxSize(0, 1, 3, Av1TransformSize::Tx8x8);
  r.StoreLoopfilterTxSize(0, 9, 9, Av1TransformSize::Tx64x64);
  r.StoreLoopfilterTxSize(5, 0, 0, Av1TransformSize::Tx64x64);
  EXPECT_EQ(r.LoopfilterTxSizeAt(0, 1, 3), Av1TransformSize::Tx8x8);
  EXPECT_EQ(r.LoopfilterTxSizeAt(0, 7, 70), Av1TransformSize::Tx8x8);  // clamped to (1, 3)
  EXPECT_EQ(r.LoopfilterTxSizeAt(0, -1, 0), Av1TransformSize::Tx4x4);
  EXPECT_EQ(r.LoopfilterTxSizeAt(3, 1, 3), Av1TransformSize::Tx4x4);
}

}  // namespace
}  // namespace varnek::imaging
