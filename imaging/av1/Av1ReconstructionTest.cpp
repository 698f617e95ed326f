#include "imaging/av1/Av1Reconstruction.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::imaging {
namespace {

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
  f.SubsamplingX = f.SubsamplingY = halb || mono ? 1 : 0;
  f.Planes.emplace_back(f.Width, f.Height);
  for (int& s : f.Planes[0].Samples()) s = werte[0];
  if (!mono) {
    for (int c = 1; c < 3; ++c) {
      f.Planes.emplace_back(1, 1);
      f.Planes.back().Set(0, 0, werte[static_cast<std::size_t>(c)]);
    }
  }
  return f;
}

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
  const Fall faelle[] = {
      {"BT.601 voll, Mitte", Rahmen(8, 5, true, {128, 128, 128}), {128, 128, 128, 255}},
      {"begrenzt, Schwarz", Rahmen(8, 1, false, {16, 128, 128}), {0, 0, 0, 255}},
      {"begrenzt, Weiss", Rahmen(8, 1, false, {235, 128, 128}), {255, 255, 255, 255}},
      {"BT.709 voll, Rot", Rahmen(8, 1, true, {54, 99, 255}), {254, 0, 0, 255}},
      {"BT.2020 begrenzt", Rahmen(10, 9, false, {64, 512, 512}), {0, 0, 0, 255}},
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
  halb.Planes[0].Set(1, 1, 200);
  const auto b = Av1Reconstruction::ToRgba(&halb);
  ASSERT_EQ(b->Width(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Punkt(halb, i), (std::array<int, 4>{254, 0, 0, 255})) << i;
  EXPECT_EQ(Punkt(halb, 3), (std::array<int, 4>{255, 146, 146, 255}));  // brighter luma, same chroma

  try {
    Av1Reconstruction::ToRgba(nullptr);
    FAIL();
  } catch (const basis::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "frame");
  }
  EXPECT_THROW(Av1Reconstruction::ToRgba64(nullptr), basis::ArgumentNullFehler);
  Av1DecodedFrame leer;
  leer.Width = 0;
  leer.Height = 3;
  EXPECT_THROW(Av1Reconstruction::ToRgba(&leer), basis::BereichFehler);
}

}  // namespace
}  // namespace varnek::imaging
