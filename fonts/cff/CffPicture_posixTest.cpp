// CFF glyphs drawn through the rasteriser, for a person to look at: Cantarell, a Noto CJK
// member, accented URW glyphs (seac) and the CFF2 fixture at its instances. Writes
// cff-glyphen.png into the build folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/Cff2schriften.inc"
#include "fonts/testhilfe/TestBild.h"
#include "fonts/variable/VariableFont.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::fonts {
namespace {

namespace fs = std::filesystem;
using test::Lies;
using test::SchreibePng;

// The checks at the end only establish that enough glyphs were drawn and filled; whether the
// shapes are right is for the eye. A missing font skips the whole picture.
TEST(CffBild, CantarellNotoCjkUrwAndCff2Instances) {
  const fs::path cantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
  const fs::path cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  const fs::path urw = "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf";
  for (const auto& p : {cantarell, cjk, urw})
    if (!fs::exists(p)) GTEST_SKIP() << p << " fehlt";
  constexpr int kZelle = 40, kSpalten = 28;
  // Each row: a font and its glyphs.
  std::vector<std::vector<std::uint8_t>> daten = {Lies(cantarell), Lies(cjk), Lies(urw)};
  struct Zeile {
    TrueTypeFont::Zeiger font;
    std::vector<std::int32_t> glyphen;
  };
  std::vector<Zeile> zeilen;
  // Maps each code point to one glyph in order, with no shaping, kerning or ligatures.
  auto nachText = [](const TrueTypeFont::Zeiger& f, std::u32string_view text) {
    std::vector<std::int32_t> g;
    for (char32_t c : text) g.push_back(f->GidForCodepoint(c));
    return g;
  };
  auto c = TrueTypeFont::Parse(daten[0]);
  zeilen.push_back({c, nachText(c, U"Fristwerk: Glyphen aus CFF.")});
  zeilen.push_back({c, nachText(c, U"ÄÖÜäöüßéèêçñ&@0123456789?!")});
  auto n = TrueTypeFont::ParseCollectionMember(daten[1], 0);
  zeilen.push_back({n, nachText(n, U"字形轮廓与边界框の読み取り한글글꼴テスト漢字")});
  auto u = TrueTypeFont::Parse(daten[2]);
  zeilen.push_back({u, nachText(u, U"ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÒÓÔÕÖòóôõö")});
  // the CFF2 fixture: its glyphs at every instance side by side
  auto var = TrueTypeFont::Parse(ByteSpan(kCff2Pruef, sizeof kCff2Pruef));
  std::vector<TrueTypeFont::Zeiger> instanzen;
  for (const auto& inst : kCff2Instanzen) {
    VariableFont::Koordinaten k;
    for (const auto& [tag, wert] : inst.koordinaten) k[tag] = wert;
    // Each instance is a complete font of its own, so the drawing below treats it like the fonts
    // read from disk.
    instanzen.push_back(TrueTypeFont::ParseEigene(VariableFont::Instantiate(var, k)));
  }
  // The six extra rows hold three CFF2 glyphs at two cells of height each. With four text rows the
  // picture is 28 * 40 = 1120 wide and 10 * 40 = 400 high.
  const int breite = kZelle * kSpalten, hoehe = kZelle * (static_cast<int>(zeilen.size()) + 6);
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  dc.Open(liste);
  dc.DrawRectangle(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 255, 255, 255}), nullptr,
                   {0, 0, double(breite), double(hoehe)});
  auto tinte = std::make_shared<ui::SolidColorBrush>(ui::Color{255, 20, 20, 60});
  auto linie = std::make_shared<ui::Pen>(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 225, 225, 235}), 1);
  int gezeichnet = 0;
  // Draws the baseline 10 pixels above the bottom of the cell and then the glyph on top of it, 4
  // pixels in from the left. The results of ZeichneGlyph add up in gezeichnet.
  auto zeichne = [&](const GlyphBoundsReader& leser, std::int32_t g, double x0, double y0, double mass) {
    dc.DrawLine(linie, {x0, y0 + kZelle - 10}, {x0 + kZelle, y0 + kZelle - 10});
    gezeichnet += test::ZeichneGlyph(dc, leser, g, x0 + 4, y0 + kZelle - 10, mass, tinte);
  };
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    auto leser = GlyphBoundsReader::Create(zeilen[z].font);
    ASSERT_TRUE(leser->IstCff());
    // Pixels per font unit: an em of 1000 gives 28 / 1000 = 0.028, so the em is 28 pixels in a 40
    // pixel cell.
    const double mass = (kZelle - 12.0) / zeilen[z].font->UnitsPerEm();
    // Glyphs past the 28th column are left out, as they would fall outside the picture.
    for (std::size_t i = 0; i < zeilen[z].glyphen.size() && i < kSpalten; ++i)
      zeichne(*leser, zeilen[z].glyphen[i], static_cast<double>(i) * kZelle, static_cast<double>(z) * kZelle, mass);
  }
  // CFF2: the glyphs with area (quad, kurve, flex), one row each, an instance a column
  for (std::size_t i = 0; i < instanzen.size(); ++i) {
    auto leser = GlyphBoundsReader::Create(instanzen[i]);
    ASSERT_TRUE(leser->IstCff());
    const std::int32_t glyphen[] = {2, 3, 7};
    for (std::size_t r = 0; r < 3; ++r) {
      // An instance takes three cells across, 120 pixels, so nine fit into the width. Below four
      // text rows the glyph rows start at 160, 240 and 320.
      const double x0 = static_cast<double>(i) * 3 * kZelle, y0 = static_cast<double>(zeilen.size() + 2 * r) * kZelle;
      gezeichnet +=
          test::ZeichneGlyph(dc, *leser, glyphen[r], x0 + 8, y0 + 2 * kZelle - 8, (2.0 * kZelle - 16) / 600.0, tinte);
    }
  }
  dc.Close();
  ui::PixelFlaeche bild(breite, hoehe);
  ui::Rasterisierer().Zeichne(*liste, bild, 1, bild.Gesamt());
  EXPECT_GT(gezeichnet, 100);
  std::size_t dunkel = 0;
  // The ink's channels are 20, 20 and 60, while the background and the baselines are at 225 or
  // more. A low byte under 128 therefore marks a pixel that is mostly ink.
  for (auto px : bild.Pixel()) dunkel += (px & 0xFF) < 128;
  // For 1120 by 400 pixels this asks for more than 7466 dark ones, which thin outlines alone
  // should not reach.
  EXPECT_GT(dunkel, bild.Pixel().size() / 60) << "the glyphs are filled";
  SchreibePng(bild, "cff-glyphen.png");
}

}  // namespace
}  // namespace varnek::fonts
