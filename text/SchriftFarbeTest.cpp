// Colour glyphs of a face: strikes and bitmaps (with a stand-in decoder that reads only the PNG
// header), COLR layers and their brushes.
#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/colour/ColorBitmapFont.h"
#include "text/Schrift.h"
#include "text/testhilfe/Schriftproben.h"
#include "ui/graphics/Brush.h"

namespace varnek::text {
namespace {

using basis::test::ErwarteFehler;

using namespace schriftproben;
using testhilfe::Lade;

class SchriftFarbbild : public ::testing::Test {
protected:
  void SetUp() override {
    Schrift::SetzeBilddecoder([this](std::span<const std::uint8_t> png) {
      ++dekodiert_;
      std::int32_t w = 0, h = 0;
      if (!fonts::ColorBitmapFont::TryReadPngSize(png, w, h)) throw basis::DatenFehler("PNG: kein Bild.");
      return ui::BitmapSource::Create(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h), 96, 96);
    });
  }
  void TearDown() override { Schrift::SetzeBilddecoder(nullptr); }
  int dekodiert_ = 0;
};

TEST_F(SchriftFarbbild, StufenUndWahl) {
  auto schrift = Lade(kCbdt);
  // The font lists 64, 0, 20, 109: only the positive sizes, ascending.
  EXPECT_EQ(schrift->Stufen(), (std::vector<std::int32_t>{20, 64, 109}));
  EXPECT_EQ(&schrift->Stufen(), &schrift->Stufen());
  const std::vector<std::int32_t> stufen = {20, 64, 109};
  struct Fall {
    double groesse;
    std::int32_t stufe;
  } faelle[] = {{20, 20}, {21, 64}, {64, 64}, {200, 109}, {0, 20}, {-5, 20}};
  for (auto f : faelle) {
    SCOPED_TRACE(f.groesse);
    EXPECT_EQ(Schrift::Stufe(stufen, f.groesse), f.stufe);
  }
  EXPECT_TRUE(Lade(kGrund)->Stufen().empty());
}

TEST_F(SchriftFarbbild, LageInSchrifteinheiten) {
  auto schrift = Lade(kCbdt);
  ui::Farbbild bild;
  // Glyph 3: a PNG of ppem / 4 pixels, one pixel right of the origin, on the baseline.
  struct Fall {
    double groesse;
    double s;
    int seite;
  } faelle[] = {{12, 1000.0 / 20, 5}, {30, 1000.0 / 64, 16}, {500, 1000.0 / 109, 27}};
  for (auto f : faelle) {
    SCOPED_TRACE(f.groesse);
    ASSERT_TRUE(schrift->TryGetFarbbild(3, f.groesse, bild));
    EXPECT_EQ(bild.Bild->Breite(), f.seite);
    EXPECT_DOUBLE_EQ(bild.Lage.X, f.s);
    EXPECT_DOUBLE_EQ(bild.Lage.Y, 0);
    EXPECT_DOUBLE_EQ(bild.Lage.Width, f.seite * f.s);
    EXPECT_DOUBLE_EQ(bild.Lage.Height, f.seite * f.s);
  }
  // Glyph 4's metrics give no size: the PNG's 8 x 6 pixels count.
  ASSERT_TRUE(schrift->TryGetFarbbild(4, 64, bild));
  EXPECT_DOUBLE_EQ(bild.Lage.Width, 8 * 1000.0 / 64);
  EXPECT_DOUBLE_EQ(bild.Lage.Height, 6 * 1000.0 / 64);
  EXPECT_TRUE(schrift->HatFarbbild(3));
  // Drawable by its bitmap alone; glyph 5 has neither outline nor a readable image.
  EXPECT_TRUE(schrift->KannZeichnen(U'C'));
  EXPECT_FALSE(schrift->KannZeichnen(U'E'));

  // Each glyph and strike is decoded once.
  const int vorher = dekodiert_;
  ASSERT_TRUE(schrift->TryGetFarbbild(3, 12, bild));
  ASSERT_TRUE(schrift->TryGetFarbbild(3, 19.5, bild));
  EXPECT_EQ(dekodiert_, vorher);
}

TEST_F(SchriftFarbbild, KeinBild) {
  auto schrift = Lade(kCbdt);
  ui::Farbbild bild;
  // Glyph 5's image bytes are damaged: no bitmap, and the answer is kept.
  EXPECT_FALSE(schrift->TryGetFarbbild(5, 20, bild));
  const int vorher = dekodiert_;
  EXPECT_FALSE(schrift->TryGetFarbbild(5, 20, bild));
  EXPECT_EQ(dekodiert_, vorher);
  EXPECT_EQ(bild, ui::Farbbild{});
  EXPECT_FALSE(schrift->HatFarbbild(5));
  for (std::int32_t glyph : {0, 1, 6, -1}) {
    SCOPED_TRACE(glyph);
    EXPECT_FALSE(schrift->TryGetFarbbild(glyph, 20, bild));
  }
  EXPECT_FALSE(Lade(kGrund)->TryGetFarbbild(2, 20, bild));
  // Without a decoder no glyph has a bitmap.
  Schrift::SetzeBilddecoder(nullptr);
  EXPECT_FALSE(Lade(kCbdt)->TryGetFarbbild(3, 20, bild));
}

TEST_F(SchriftFarbbild, Sbix) {
  auto schrift = Lade(kSbix);
  EXPECT_EQ(schrift->Stufen(), std::vector<std::int32_t>{40});
  ui::Farbbild bild;
  ASSERT_TRUE(schrift->TryGetFarbbild(1, 16, bild));
  // 10 x 20 pixels at (2, -3), 25 font units per pixel.
  EXPECT_EQ(bild.Lage, (ui::Rect{50, -75, 250, 500}));
  EXPECT_FALSE(schrift->TryGetFarbbild(2, 16, bild));
}

ui::Color Farbe(const std::shared_ptr<const ui::Brush>& pinsel) {
  auto einfarbig = std::dynamic_pointer_cast<const ui::SolidColorBrush>(pinsel);
  return einfarbig ? einfarbig->Color() : ui::Color{1, 2, 3, 4};
}

constexpr ui::Color kRot{255, 255, 0, 0}, kGruen{255, 0, 128, 0}, kBlau{128, 0, 0, 255};

TEST(SchriftFarbebenen, Colr0MitPalette) {
  auto schrift = Lade(kColr0);
  EXPECT_EQ(schrift->Farbart(), 1);
  std::shared_ptr<const ui::PathGeometry> quadrat, dreieck;
  ASSERT_TRUE(schrift->TryGetGlyphOutline(1, quadrat));
  ASSERT_TRUE(schrift->TryGetGlyphOutline(2, dreieck));
  std::vector<ui::Farbebene> ebenen{{}};
  // b1 (glyph 4): quadrat red, the empty glyph skipped, dreieck green.
  ASSERT_TRUE(schrift->TryGetFarbebenen(4, ebenen));
  ASSERT_EQ(ebenen.size(), 2u);
  EXPECT_EQ(ebenen[0].Umriss, quadrat);
  EXPECT_EQ(Farbe(ebenen[0].Pinsel), kRot);
  EXPECT_EQ(ebenen[1].Umriss, dreieck);
  EXPECT_EQ(Farbe(ebenen[1].Pinsel), kGruen);
  EXPECT_TRUE(ebenen[1].Transform.IsIdentity());
  // b2: the foreground index 0xFFFF and an index past the palette take the text's brush.
  ASSERT_TRUE(schrift->TryGetFarbebenen(5, ebenen));
  ASSERT_EQ(ebenen.size(), 2u);
  EXPECT_EQ(ebenen[0].Pinsel, nullptr);
  EXPECT_EQ(ebenen[1].Pinsel, nullptr);
  // Built once: the same brushes again.
  std::vector<ui::Farbebene> wieder;
  ASSERT_TRUE(schrift->TryGetFarbebenen(5, wieder));
  EXPECT_EQ(wieder, ebenen);
  EXPECT_TRUE(schrift->KannZeichnen(U'D'));  // b1 has no outline of its own

  for (std::int32_t glyph : {1, 6, -1}) {
    SCOPED_TRACE(glyph);
    ebenen.assign(3, {});
    EXPECT_FALSE(schrift->TryGetFarbebenen(glyph, ebenen));
    EXPECT_TRUE(ebenen.empty());
  }
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { schrift->TryGetFarbebenen(4, nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „ebenen“)");
}

TEST(SchriftFarbebenen, Colr0OhnePalette) {
  auto schrift = Lade(kColr0OhnePaletten);
  std::vector<ui::Farbebene> ebenen;
  ASSERT_TRUE(schrift->TryGetFarbebenen(4, ebenen));
  ASSERT_EQ(ebenen.size(), 2u);
  EXPECT_EQ(ebenen[0].Pinsel, nullptr);
  EXPECT_EQ(ebenen[1].Pinsel, nullptr);
}

TEST(SchriftFarbebenen, Colr1Verlaeufe) {
  auto schrift = Lade(kColr1);
  EXPECT_EQ(schrift->Farbart(), 2);
  EXPECT_EQ(Lade(kGrund)->Farbart(), 0);
  std::vector<ui::Farbebene> ebenen;
  // Glyphs: 4 linear, 5 linear with p2 = p0, 6 radial, 7 sweep, 8 layers.
  ASSERT_TRUE(schrift->TryGetFarbebenen(4, ebenen));
  ASSERT_EQ(ebenen.size(), 1u);
  auto linear = std::dynamic_pointer_cast<const ui::LinearGradientBrush>(ebenen[0].Pinsel);
  ASSERT_NE(linear, nullptr);
  // p1 (900, 800) projected onto the normal of p2 - p0 through p0 (100, 0).
  EXPECT_EQ(linear->Startpunkt(), (ui::Point{100, 0}));
  EXPECT_EQ(linear->Endpunkt(), (ui::Point{900, 0}));
  ASSERT_EQ(linear->Stops().size(), 2u);
  EXPECT_EQ(linear->Stops()[0].Color, kRot);
  EXPECT_EQ(linear->Stops()[1].Color, kBlau);

  ASSERT_TRUE(schrift->TryGetFarbebenen(5, ebenen));
  linear = std::dynamic_pointer_cast<const ui::LinearGradientBrush>(ebenen.at(0).Pinsel);
  ASSERT_NE(linear, nullptr);
  EXPECT_EQ(linear->Endpunkt(), (ui::Point{700, 300}));

  ASSERT_TRUE(schrift->TryGetFarbebenen(6, ebenen));
  auto radial = std::dynamic_pointer_cast<const ui::RadialGradientBrush>(ebenen.at(0).Pinsel);
  ASSERT_NE(radial, nullptr);
  EXPECT_EQ(radial->Mitte(), (ui::Point{500, 400}));
  EXPECT_EQ(radial->Ursprung(), (ui::Point{500, 400}));
  EXPECT_DOUBLE_EQ(radial->RadiusX(), 10);
  EXPECT_DOUBLE_EQ(radial->RadiusY(), 10);
  ASSERT_EQ(radial->Stops().size(), 2u);
  EXPECT_DOUBLE_EQ(radial->Stops()[0].Offset, 0.5);
  EXPECT_DOUBLE_EQ(radial->Stops()[1].Offset, 1);

  // A sweep with red, green, blue is drawn in the middle stop's colour.
  ASSERT_TRUE(schrift->TryGetFarbebenen(7, ebenen));
  EXPECT_EQ(Farbe(ebenen.at(0).Pinsel), kGruen);

  ASSERT_TRUE(schrift->TryGetFarbebenen(8, ebenen));
  ASSERT_EQ(ebenen.size(), 2u);  // the empty glyph's layer is skipped
  EXPECT_EQ(Farbe(ebenen[0].Pinsel), (ui::Color{128, 0, 128, 0}));
  EXPECT_EQ(Farbe(ebenen[1].Pinsel), kBlau);
  EXPECT_EQ(ebenen[1].Transform, (ui::Matrix{1, 0, 0, 1, 100, -50}));
  EXPECT_FALSE(schrift->TryGetFarbebenen(1, ebenen));
}

}  // namespace
}  // namespace varnek::text
