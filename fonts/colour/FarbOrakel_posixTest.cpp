// The colour readers beside FreeType and fontTools: Noto Color Emoji's bitmap strike, and the
// fontTools-made COLR version 0 font (layers and palettes). Also draws the COLR glyphs through ui/graphics beside
// FreeType's rendering of the version 0 glyphs into farbglyphen.png in the build folder.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_COLOR_H

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "basis/testhilfe/Befehl.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/colour/ColorBitmapFont.h"
#include "fonts/colour/ColorFont.h"
#include "fonts/colour/ColorFontV1.h"
#include "fonts/colour/Farbschriften.inc"
#include "fonts/testhilfe/TestBild.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::fonts {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
// A system font, not part of the sources: where it is not installed, the test that needs it is
// skipped.
const fs::path kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

using test::Lies;

// Holds a FreeType library and one face for a test's lifetime. FT_New_Memory_Face does not copy
// the bytes, so the buffer behind d must outlive this object. If opening fails, face stays null,
// which the tests check before using it.
struct FreeType {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  FreeType(ByteSpan d) {
    FT_Init_FreeType(&lib);
    FT_New_Memory_Face(lib, d.data(), static_cast<FT_Long>(d.size()), 0, &face);
  }
  ~FreeType() {
    // The face belongs to the library, so it is released first.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
  }
};

TEST(FarbOrakel, NotoColorEmojiGegenFontToolsUndFreeType) {
  if (!fs::exists(kEmoji)) GTEST_SKIP() << kEmoji << " fehlt";
  // The script writes the PNG data of the glyphs into this one file and prints a line of numbers
  // per glyph; offset and laenge then cut a glyph's image out of the file.
  auto bilder = fs::temp_directory_path() / "farbe-orakel-bilder.bin";
  std::istringstream zeilen(basis::Befehlsausgabe("/usr/bin/python3 " VARNEK_QUELLEN "/tools/farb_orakel.py cbdt " +
                                                  kEmoji.string() + " " + bilder.string()));
  auto alle = Lies(bilder);
  auto daten = Lies(kEmoji);
  auto font = TrueTypeFont::Parse(daten);
  bool cbdt = false;
  EXPECT_EQ(ColorBitmapFont::StrikePpems(font, cbdt), (std::vector<std::int32_t>{109}));
  EXPECT_TRUE(cbdt);
  FreeType ft(daten);
  ASSERT_TRUE(ft.face);
  // A bitmap font has fixed strikes instead of scalable outlines, so the size is picked by strike
  // index.
  ASSERT_EQ(FT_Select_Size(ft.face, 0), 0);
  double ppem;
  std::int64_t gid, offset, laenge, hoehe, breite, bx, by, vorschub;
  int n = 0;
  while (zeilen >> ppem >> gid >> offset >> laenge >> hoehe >> breite >> bx >> by >> vorschub) {
    SCOPED_TRACE(gid);
    auto g = ColorBitmapFont::TryGetGlyphBitmap(font, static_cast<std::int32_t>(gid), 109);
    ASSERT_TRUE(g.Found);
    ASSERT_EQ(g.Png.size(), static_cast<std::size_t>(laenge));
    EXPECT_TRUE(std::equal(g.Png.begin(), g.Png.end(), alle.begin() + offset));
    EXPECT_EQ(g.PixelsPerEm, ppem);
    // The script gives the bearing to the bitmap's top edge, the reader gives the bottom edge,
    // hence Bottom + Height. With Bottom -27 and Height 128, by must be 101.
    EXPECT_EQ(std::vector<std::int64_t>({g.Height, g.Width, g.Left, g.Bottom + g.Height, g.Advance}),
              std::vector<std::int64_t>({hoehe, breite, bx, by, vorschub}));
    if (n++ % 7 == 0) {  // FreeType decodes every PNG it loads: a sample is enough
      ASSERT_EQ(FT_Load_Glyph(ft.face, static_cast<FT_UInt>(gid), FT_LOAD_COLOR), 0);
      auto* s = ft.face->glyph;
      // FreeType also measures from the top, so the row count is subtracted. The cast to a signed
      // type keeps a bottom edge below the baseline negative, since rows is unsigned.
      EXPECT_EQ(std::vector<std::int64_t>({g.Width, g.Height, g.Left, g.Bottom}),
                std::vector<std::int64_t>({s->bitmap.width, s->bitmap.rows, s->bitmap_left,
                                           s->bitmap_top - static_cast<std::int64_t>(s->bitmap.rows)}));
    }
  }
  // If the script printed nothing, the loop would not run and the comparisons would pass unseen;
  // this count makes that a failure.
  EXPECT_GT(n, 3000);
  fs::remove(bilder);
}

TEST(FarbOrakel, V0SchichtenUndPalettenGegenFreeType) {
  ByteSpan d(farbschriften::kV0, sizeof farbschriften::kV0);
  auto font = TrueTypeFont::Parse(d);
  FreeType ft(d);
  ASSERT_TRUE(ft.face);
  auto m = ColorFont::RawLayers(font);
  for (std::int32_t g = 0; g < font->NumGlyphs(); ++g) {
    SCOPED_TRACE(g);
    std::vector<ColorGlyphLayer> erwartet;
    // FreeType starts at the first layer only when the iterator is zeroed, so each glyph gets a
    // new one.
    FT_LayerIterator it{};
    FT_UInt schicht, farbe;
    while (FT_Get_Color_Glyph_Layer(ft.face, static_cast<FT_UInt>(g), &schicht, &farbe, &it))
      erwartet.push_back({static_cast<std::int32_t>(schicht), static_cast<std::int32_t>(farbe)});
    auto i = m.find(g);
    // The map holds base glyphs only. A glyph absent from it must be one for which FreeType
    // reports no layers either.
    EXPECT_EQ(i == m.end() ? std::vector<ColorGlyphLayer>{} : i->second.Kopie(), erwartet);
  }
  FT_Palette_Data pd;
  ASSERT_EQ(FT_Palette_Data_Get(ft.face, &pd), 0);
  auto p = ColorFont::Palettes(font);
  ASSERT_EQ(p.size(), pd.num_palettes);
  for (FT_UShort i = 0; i < pd.num_palettes; ++i) {
    FT_Color* farben;
    // FreeType hands out the face's own colour array, which the next selection overwrites, so each
    // palette is compared before the next is chosen. The doubles are compared exactly: both sides
    // must be the 8-bit value divided by 255.
    ASSERT_EQ(FT_Palette_Select(ft.face, i, &farben), 0);
    ASSERT_EQ(p[i].size(), pd.num_palette_entries);
    for (std::size_t k = 0; k < p[i].size(); ++k)
      EXPECT_EQ(p[i][k], (ColorFont::Farbe{farben[k].red / 255.0, farben[k].green / 255.0, farben[k].blue / 255.0,
                                           farben[k].alpha / 255.0}));
  }
}

// Turns a version 1 fill into a brush. The stops are read before the kind is looked at, so a solid
// fill needs a stop list too, even if empty.
std::shared_ptr<ui::Brush> Pinsel(const ColorV1Fill& f) {
  auto farbe = [](double r, double g, double b, double a) {
    // Clamps before rounding so that the cast to 8 bits cannot wrap: 0.5 gives 128, 1.2 gives 255.
    // ui::Color takes alpha first.
    auto k = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return ui::Color{k(a), k(r), k(g), k(b)};
  };
  std::vector<ui::GradientStop> stops;
  for (const auto& s : *f.Stops) stops.push_back({s.Offset, farbe(s.R, s.G, s.B, s.A)});
  switch (f.Kind) {
    case ColorV1FillKind::LinearGradient:
      return std::make_shared<ui::LinearGradientBrush>(stops, ui::Point{f.X0, f.Y0}, ui::Point{f.X1, f.Y1});
    case ColorV1FillKind::RadialGradient: {
      // The fill's second circle becomes the brush's centre and radius; the first circle, where
      // the gradient begins, becomes its origin.
      auto b = std::make_shared<ui::RadialGradientBrush>(stops, ui::Point{f.X1, f.Y1}, f.R1, f.R1);
      b->SetUrsprung({f.X0, f.Y0});
      b->SetUrsprungsradius(f.R0);
      return b;
    }
    case ColorV1FillKind::SweepGradient:  // no sweep brush: the first stop's colour
      return std::make_shared<ui::SolidColorBrush>(stops.empty() ? ui::Color{} : stops[0].Color);
    default: return std::make_shared<ui::SolidColorBrush>(farbe(f.R, f.G, f.B, f.A));
  }
}

TEST(FarbOrakel, BildDerFarbglyphen) {
  ByteSpan d0(farbschriften::kV0, sizeof farbschriften::kV0);
  ByteSpan d1(farbschriften::kV1, sizeof farbschriften::kV1);
  auto v0 = TrueTypeFont::Parse(d0), v1 = TrueTypeFont::Parse(d1);
  constexpr int kZelle = 110, kSpalten = 10;
  // 1000 font units become 100 pixels, which matches the size set in FreeType below for an em of
  // 1000 units.
  const double mass = 100.0 / 1000;
  ui::DrawingContext dc;
  auto liste = ui::DrawingList::CreateReusable();
  dc.Open(liste);
  const int breite = kZelle * kSpalten, hoehe = kZelle * 4;
  dc.DrawRectangle(std::make_shared<ui::SolidColorBrush>(ui::Color{255, 255, 255, 255}), nullptr,
                   {0, 0, double(breite), double(hoehe)});
  auto zeichne = [&](const TrueTypeFont::Zeiger& font, std::int32_t glyph, const ColorV1Affine& t,
                     std::shared_ptr<ui::Brush> pinsel, double x0, double y0) {
    test::Pfadsammler p;
    // A glyph without an outline returns before anything is pushed, so the transform stack stays
    // balanced and the glyph does not count as drawn.
    if (!GlyphBoundsReader::Create(font)->TryGetOutline(glyph, p)) return false;
    p.b.Close();
    // Font y points up, picture y down, so y is mirrored around a baseline 95 pixels below the
    // cell's top. Point (500, 700) lands at (x0 + 55, y0 + 25). The layer's transform is nested
    // inside, which keeps its shift in font units.
    dc.PushTransform({mass, 0, 0, -mass, x0 + 5, y0 + 95});
    dc.PushTransform({t.XX, t.YX, t.XY, t.YY, t.Dx, t.Dy});
    dc.DrawGeometry(std::move(pinsel), nullptr, p.b.Build(ui::FillRule::Nonzero));
    dc.Pop();
    dc.Pop();
    return true;
  };
  // row 0: the version 0 layers; row 1 stays free for FreeType's rendering of them
  auto paletten = ColorFont::Palettes(v0);
  auto schichten = ColorFont::RawLayers(v0);
  int spalte = 0, gezeichnet = 0;
  std::vector<std::int32_t> basen;
  for (const auto& [basis, liste0] : schichten) {
    // Remembers the column order, so that FreeType's picture of a glyph lands directly below its
    // layers.
    basen.push_back(basis);
    for (const auto& s : liste0) {
      // Opaque black stands in for a palette index outside the palette, such as 0xFFFF, which
      // means the text colour.
      ColorV1Fill f = ColorV1Fill::Solid(0, 0, 0, 1);
      if (s.PaletteIndex < static_cast<std::int32_t>(paletten[0].size())) {
        const auto& c = paletten[0][static_cast<std::size_t>(s.PaletteIndex)];
        f = ColorV1Fill::Solid(c[0], c[1], c[2], c[3]);
      }
      gezeichnet += zeichne(v0, s.GlyphId, {}, Pinsel(f), spalte * kZelle, 0);
    }
    ++spalte;
  }
  // rows 2 and 3: the version 1 glyphs
  spalte = 0;
  for (const auto& [name, g] : farbschriften::kV1Glyphen) {
    if (name.rfind("v1_", 0) != 0) continue;
    // Ten glyphs fill a row: the twelfth, spalte 11, goes to column 1 of row 3, at (110, 330). Two
    // rows hold 20 glyphs; a further one would fall below the picture.
    for (const auto& l : ColorFontV1::Layers(v1, g, 0))
      gezeichnet += zeichne(v1, l.GlyphId, l.Transform, Pinsel(l.Fill), (spalte % kSpalten) * kZelle,
                            (2 + spalte / kSpalten) * kZelle);
    ++spalte;
  }
  dc.Close();
  ui::PixelFlaeche bild(breite, hoehe);
  // This has to run before FreeType's pixels are written, because the recorded white background
  // covers the whole picture.
  ui::Rasterisierer().Zeichne(*liste, bild, 1, bild.Gesamt());
  // FreeType's rendering of the same version 0 glyphs, blended over white
  FreeType ft(d0);
  ASSERT_TRUE(ft.face);
  FT_Set_Pixel_Sizes(ft.face, 0, 100);
  for (std::size_t i = 0; i < basen.size(); ++i) {
    ASSERT_EQ(FT_Load_Glyph(ft.face, static_cast<FT_UInt>(basen[i]), FT_LOAD_COLOR | FT_LOAD_RENDER), 0);
    const auto& b = ft.face->glyph->bitmap;
    ASSERT_EQ(b.pixel_mode, FT_PIXEL_MODE_BGRA);
    // bitmap_left counts right from the origin and bitmap_top up from the baseline. With a top of
    // 70, the bitmap starts at y 110 + 95 − 70 = 135.
    int x0 = static_cast<int>(i) * kZelle + 5 + ft.face->glyph->bitmap_left,
        y0 = kZelle + 95 - ft.face->glyph->bitmap_top;
    for (unsigned y = 0; y < b.rows; ++y)
      for (unsigned x = 0; x < b.width; ++x) {
        const unsigned char* q = b.buffer + y * b.pitch + 4 * x;
        int px = x0 + static_cast<int>(x), py = y0 + static_cast<int>(y);
        if (px < 0 || py < 0 || px >= breite || py >= hoehe) continue;
        auto& z = bild.Pixel()[static_cast<std::size_t>(py * breite + px)];
        std::uint32_t r = 0xFF000000;
        for (int k = 0; k < 3; ++k) {  // premultiplied: c + white × (1 − a)
          // FreeType stores blue, green, red, alpha, so q[2 - k] visits red first, for the highest
          // colour bits. A red of 100 at alpha 128 gives 100 + 127 = 227.
          std::uint32_t c = q[2 - k] + (255 - q[3]);
          r |= std::min<std::uint32_t>(c, 255) << (16 - 8 * k);
        }
        z = r;
      }
  }
  EXPECT_GT(gezeichnet, 25);
  test::SchreibePng(bild, "farbglyphen.png");
}
}  // namespace
}  // namespace varnek::fonts
