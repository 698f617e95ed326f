// Glyph grids drawn through the rasteriser, for a person to look at: DejaVu, Noto and an
// unpacked WOFF 2.0 file. Writes glyphen-raster.png into the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/testhilfe/TestBild.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::fonts {
namespace {

namespace fs = std::filesystem;
using test::Lies;
using test::SchreibePng;

// Each font fills four rows of 32 cells, 128 glyphs in a row from its start number, so four fonts
// make 512 cells and an image of 1152 by 576 pixels. Drawing is only recorded between Open and
// Close and turned into pixels afterwards.
TEST(GlyphenBild, GridsOfDejaVuNotoAndWoff2) {
  const std::vector<std::pair<fs::path, int>> schriften = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 36},
      {"/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf", 36},
      {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf", 100},
      {"/usr/share/fonts/woff2/dejavu/DejaVuSerif-BoldItalic.woff2", 36},
  };
  // Checked for all fonts before any drawing, so a machine lacking one skips the test instead of
  // failing it.
  for (const auto& [p, erster] : schriften)
    if (!fs::exists(p)) GTEST_SKIP() << p << " fehlt";
  constexpr int kZelle = 36, kSpalten = 32, kZeilen = 4;
  const int breite = kZelle * kSpalten, hoehe = kZelle * kZeilen * static_cast<int>(schriften.size());
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  dc.Open(liste);
  dc.DrawRectangle(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 255, 255, 255}), nullptr,
                   {0, 0, double(breite), double(hoehe)});
  auto tinte = std::make_shared<ui::SolidColorBrush>(ui::Color{255, 20, 20, 60});
  auto linie = std::make_shared<ui::Pen>(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 225, 225, 235}), 1);
  // Declared outside the loop so the bytes outlive each font and reader. When this vector grows,
  // the inner vectors are moved and their buffers stay where they are.
  std::vector<std::vector<std::uint8_t>> daten;
  int gezeichnet = 0;
  for (std::size_t s = 0; s < schriften.size(); ++s) {
    daten.push_back(Lies(schriften[s].first));
    auto font = TrueTypeFont::Parse(daten.back());
    auto leser = GlyphBoundsReader::Create(font);
    // An em becomes 28 pixels, leaving 4 on either side of the cell.
    const double mass = (kZelle - 8.0) / font->UnitsPerEm();
    for (int i = 0; i < kSpalten * kZeilen; ++i) {
      int g = schriften[s].second + i;
      double x0 = (i % kSpalten) * kZelle, y0 = (static_cast<int>(s) * kZeilen + i / kSpalten) * kZelle;
      dc.DrawLine(linie, {x0, y0 + kZelle - 9}, {x0 + kZelle, y0 + kZelle - 9});
      // The bool adds 0 or 1, so glyphs without an outline are not counted.
      gezeichnet += test::ZeichneGlyph(dc, *leser, g, x0 + 4, y0 + kZelle - 9, mass, tinte);
    }
  }
  dc.Close();
  ui::PixelFlaeche bild(breite, hoehe);
  ui::Rasterisierer().Zeichne(*liste, bild, 1, bild.Gesamt());
  EXPECT_GT(gezeichnet, 400);
  std::size_t dunkel = 0;
  // The low byte is blue: 60 in the ink, 235 in the guide lines and 255 in the background, so only
  // ink falls below 128.
  for (auto px : bild.Pixel()) dunkel += (px & 0xFF) < 128;
  EXPECT_GT(dunkel, bild.Pixel().size() / 50) << "the glyphs are filled";
  SchreibePng(bild, "glyphen-raster.png");
}

}  // namespace
}  // namespace varnek::fonts
