// Faces drawn as glyph runs through the rasteriser, for a person to look at: the missing-glyph
// box, outlines with quadratic segments, COLR layers with gradients and a CFF face. Writes
// schrift-glyphen.png into the build folder.
#include <gtest/gtest.h>

#include "fonts/testhilfe/TestBild.h"
#include "text/Schrift.h"
#include "text/testhilfe/Schriftproben.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::text {
namespace {

using namespace schriftproben;
using testhilfe::Lade;

// Draws four sample faces, one per row, as glyph runs into a reusable drawing list, rasterises the
// list into a 640 by 320 bitmap and saves it as a PNG. Two pixel counts catch gross failures such
// as empty outlines or missing colour, while finer details of shape are left to the eye.
TEST(SchriftBild, GlyphenlaeufeDerProben) {
  struct Zeile {
    std::shared_ptr<Schrift> schrift;
    std::vector<std::int32_t> glyphen;
  } zeilen[] = {
      {Lade(kGrund), {0, 2, 3, 5, 1, 4}},
      {Lade(kColr0), {4, 5, 1, 2}},
      {Lade(kColr1), {4, 5, 6, 7, 8}},
      {Lade(kCff), {2, 3, 4, 6}},
  };
  constexpr double kEm = 64, kZelle = 80;
  const int breite = 8 * static_cast<int>(kZelle), hoehe = static_cast<int>(std::size(zeilen) * kZelle);
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  dc.Open(liste);
  dc.DrawRectangle(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 255, 255, 255}), nullptr,
                   {0, 0, double(breite), double(hoehe)});
  auto tinte = std::make_shared<ui::SolidColorBrush>(ui::Color{255, 20, 20, 60});
  for (std::size_t z = 0; z < std::size(zeilen); ++z) {
    std::vector<ui::Point> lagen;
    for (std::size_t i = 0; i < zeilen[z].glyphen.size(); ++i) lagen.push_back({i * kZelle, 0});
    // Each baseline lies 14 above the bottom of its 80-unit cell: row 0 at 66, row 3 at 306.
    auto lauf = std::make_shared<ui::GlyphRun>(zeilen[z].schrift, kEm, ui::Point{8, (z + 1) * kZelle - 14},
                                               zeilen[z].glyphen, lagen);
    dc.DrawGlyphRun(tinte, lauf);
  }
  dc.Close();
  ui::PixelFlaeche bild(breite, hoehe);
  ui::Rasterisierer().Zeichne(*liste, bild, 1, bild.Gesamt());
  std::size_t farbig = 0, dunkel = 0;
  for (auto px : bild.Pixel()) {
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    // Full ink (20, 20, 60) counts, while an edge pixel half covered over white has red near 137
    // and does not.
    dunkel += r < 60 && g < 60 && b < 100;
    // The ink's channels differ by at most 40 and white's by 0, so blends of the two never count
    // and the black-on-white rows cannot satisfy this check.
    farbig += std::abs(r - g) > 80 || std::abs(g - b) > 80 || std::abs(r - b) > 80;
  }
  EXPECT_GT(dunkel, 2000u) << "outlines are filled";
  EXPECT_GT(farbig, 2000u) << "colour layers are drawn in their colours";
  fonts::test::SchreibePng(bild, "schrift-glyphen.png");
}

}  // namespace
}  // namespace varnek::text
