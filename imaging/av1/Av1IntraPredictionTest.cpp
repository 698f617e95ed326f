#include "imaging/av1/Av1IntraPrediction.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using V = std::vector<std::int32_t>;
using M = Av1IntraMode;

V Vorhersage(M mode, int w, int h, const V& oben, const V& links, int ecke, bool mitOben, bool mitLinks,
             bool filter = false, int delta = 0, int tiefe = 8) {
  return Av1IntraPrediction::Predict(mode, w, h, oben, links, ecke, mitOben, mitLinks, tiefe, delta, filter, 0, 0, 0);
}

TEST(Av1IntraPrediction, MissingNeighbours) {
  EXPECT_EQ(Vorhersage(M::Dc, 4, 4, {}, {}, 0, false, false), V(16, 128));
  EXPECT_EQ(Vorhersage(M::Vertical, 4, 4, {}, {}, 0, false, false), V(16, 127));
  EXPECT_EQ(Vorhersage(M::Horizontal, 4, 4, {}, {}, 0, false, false), V(16, 129));
  EXPECT_EQ(Vorhersage(M::Dc, 8, 4, {}, {}, 0, false, false, false, 0, 10), V(32, 512));
  // Only the left column: the above row and the corner take left[0].
  const V links = {40, 50, 60, 70, 80, 90, 100, 110};
  EXPECT_EQ(Vorhersage(M::Vertical, 4, 4, {}, links, 7, false, true), V(16, 40));
  EXPECT_EQ(Vorhersage(M::Paeth, 4, 4, {}, links, 7, false, true)[4], 50);
  // DC over one side, and over both of a rectangle.
  EXPECT_EQ(Vorhersage(M::Dc, 4, 4, {}, {1, 2, 3, 4}, 0, false, true), V(16, 3));
  EXPECT_EQ(Vorhersage(M::Dc, 8, 4, V(12, 10), V(12, 40), 0, true, true), V(32, (80 + 160 + 6) / 12));
}

TEST(Av1IntraPrediction, DirectionalEdges) {
  // A short span repeats its last sample: 45 degrees walks off the four given samples.
  const V oben = {10, 20, 30, 40};
  const V d45 = Vorhersage(M::Directional45, 4, 4, oben, {}, 0, true, false);
  EXPECT_EQ(V(d45.begin(), d45.begin() + 4), (V{20, 30, 40, 40}));
  EXPECT_EQ(V(d45.end() - 4, d45.end()), V(4, 40));
  // 90 and 180 degrees copy the edge, unfiltered even with the filter on.
  const V reihe = {10, 200, 10, 200, 10, 200, 10, 200, 10, 200, 10, 200, 10, 200, 10, 200};
  const V senkrecht = Vorhersage(M::Vertical, 8, 8, reihe, reihe, 50, true, true, true);
  EXPECT_EQ(V(senkrecht.begin(), senkrecht.begin() + 8), V(reihe.begin(), reihe.begin() + 8));
  const V waagrecht = Vorhersage(M::Horizontal, 8, 8, reihe, reihe, 50, true, true, true);
  EXPECT_EQ(waagrecht[8], 200);
  // 135 degrees: the first sample is the corner, filtered from 16 x 8 on (w + h >= 24).
  const V kante(24, 100);
  const V links(24, 20);
  EXPECT_EQ(Vorhersage(M::Directional135, 8, 8, kante, links, 180, true, true, true)[0], 180);
  EXPECT_EQ(Vorhersage(M::Directional135, 16, 8, kante, links, 180, true, true, true)[0],
            (20 * 5 + 180 * 6 + 100 * 5 + 8) >> 4);
  EXPECT_EQ(Vorhersage(M::Directional135, 16, 8, kante, links, 180, true, true, false)[0], 180);
  // 203 degrees on a flat left column stays flat.
  EXPECT_EQ(Vorhersage(M::Directional203, 8, 4, kante, links, 20, true, true, true, -2), V(32, 20));
}

TEST(Av1IntraPrediction, FilterSelection) {
  struct Fall {
    int w, h, typ, delta, staerke;
    bool hoch;
  };
  const Fall faelle[] = {
      {4, 4, 0, 45, 0, false},  {4, 4, 0, 56, 1, false},  {4, 4, 0, 23, 0, true},   {8, 8, 0, 39, 0, true},
      {8, 16, 0, 16, 2, false}, {16, 16, 0, 3, 1, false}, {16, 16, 0, 4, 2, false}, {32, 32, 0, 0, 3, false},
      {4, 4, 1, 64, 2, false},  {8, 8, 1, 48, 2, false},  {8, 8, 1, 20, 1, false},  {4, 4, 1, -10, 0, true},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Av1IntraPrediction::EdgeStrength(f.w, f.h, f.typ, f.delta), f.staerke)
        << f.w << "x" << f.h << " " << f.delta;
    EXPECT_EQ(Av1IntraPrediction::UseUpsample(f.w, f.h, f.typ, f.delta), f.hoch) << f.w << "x" << f.h << " " << f.delta;
  }
}

TEST(Av1IntraPrediction, SmoothAndPaeth) {
  // Smooth on a flat frame stays flat; 4 x 16 has its weights.
  EXPECT_EQ(Vorhersage(M::Smooth, 4, 16, V(20, 77), V(20, 77), 77, true, true), V(64, 77));
  const V vertikal = Vorhersage(M::SmoothVertical, 4, 4, {200, 200, 200, 200}, {0, 0, 0, 0}, 0, true, true);
  EXPECT_EQ(vertikal[0], (255 * 200 + 128) >> 8);
  EXPECT_EQ(vertikal[12], (64 * 200 + 128) >> 8);
  ASSERT_EQ(
      ErwarteFehler<basis::BereichFehler>([&] { Vorhersage(M::SmoothHorizontal, 4, 128, {}, {}, 0, false, false); }),
      "AV1: die weichen Modi kennen nur Kanten von 4 bis 64 als Zweierpotenz (hier 4x128). (Parameter „width“)");
  // Paeth: a tie between left and above goes left; a nearer top picks the above sample.
  EXPECT_EQ(Vorhersage(M::Paeth, 4, 4, V(8, 15), V(8, 15), 10, true, true)[0], 15);
  EXPECT_EQ(Vorhersage(M::Paeth, 4, 4, V(8, 15), V(8, 8), 10, true, true)[0], 15);
  EXPECT_EQ(Vorhersage(M::Paeth, 4, 4, V(8, 12), V(8, 30), 10, true, true)[0], 30);
}

TEST(Av1IntraPrediction, FilterIntraCells) {
  const V oben = {100, 110, 120, 130};
  const V links = {90, 80, 70, 60};
  const V vier = Av1IntraPrediction::PredictFilterIntra(1, 4, 4, oben, links, 95, 8);
  const V zwei = Av1IntraPrediction::PredictFilterIntra(1, 4, 2, oben, links, 95, 8);
  EXPECT_EQ(V(vier.begin(), vier.begin() + 8), zwei);
  // The second cell row reads the first cell's bottom row, left[1] as its corner.
  const V unten =
      Av1IntraPrediction::PredictFilterIntra(1, 4, 2, V(vier.begin() + 4, vier.begin() + 8), V{70, 60}, 80, 8);
  EXPECT_EQ(V(vier.begin() + 8, vier.end()), unten);
  // A flat neighbourhood stays flat in every mode (the taps of each output sum to 16).
  for (int modus = 0; modus < 5; ++modus) {
    EXPECT_EQ(Av1IntraPrediction::PredictFilterIntra(modus, 8, 4, V(8, 50), V(4, 50), 50, 8), V(32, 50)) << modus;
  }
}

TEST(Av1IntraPrediction, ArgumentErrors) {
  struct Fall {
    int w, h, tiefe, delta;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {0, 4, 8, 0, "AV1: 1 bis 128 Bildpunkte. (Parameter „width“)"},
      {4, 129, 8, 0, "AV1: 1 bis 128 Bildpunkte. (Parameter „height“)"},
      {4, 4, 9, 0, "AV1: nur 8, 10 oder 12 Bit. (Parameter „bitDepth“)"},
      {4, 4, 8, 4, "AV1: die Feinabweichung reicht von -3 bis 3. (Parameter „angleDelta“)"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(ErwarteFehler<basis::BereichFehler>(
                  [&] { Vorhersage(M::Dc, f.w, f.h, {}, {}, 0, false, false, false, f.delta, f.tiefe); }),
              f.erwartet);
  }
  EXPECT_THROW(Av1IntraPrediction::PredictFilterIntra(5, 4, 4, V{}, V{}, 0, 8), basis::BereichFehler);
  ASSERT_EQ(
      ErwarteFehler<basis::BereichFehler>([&] { Av1IntraPrediction::PredictFilterIntra(0, 64, 4, V{}, V{}, 0, 8); }),
      "AV1: die rekursive Vorhersage gilt bis 32 Bildpunkte (hier 64x4). (Parameter „width“)");
  // Empty spans read 0 in the recursive prediction.
  EXPECT_EQ(Av1IntraPrediction::PredictFilterIntra(0, 4, 2, V{}, V{}, 0, 8), V(8, 0));
}

}  // namespace
}  // namespace varnek::imaging
