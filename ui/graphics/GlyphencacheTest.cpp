#include "ui/graphics/Glyphencache.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/graphics/PathBuilder.h"

namespace varnek::ui {
namespace {

// Glyph 1: a square of 500 × 500 units from (100, 0); glyph 2: an outline without contours;
// glyph 3: none at all; 1000 units per em.
class Quadratschrift : public IGlyphTypeface {
public:
  bool TryGetGlyphOutline(std::int32_t glyph, std::shared_ptr<const PathGeometry>& outline) const override {
    ++Abfragen;
    if (glyph == 1)
      outline = PathBuilder().MoveTo(100, 0).LineTo(600, 0).LineTo(600, 500).LineTo(100, 500).Close().Build(
          FillRule::Nonzero);
    else if (glyph == 2)
      outline = PathBuilder().Build(FillRule::Nonzero);
    else
      return false;
    return true;
  }
  mutable int Abfragen = 0;
};

TEST(GlyphencacheTest, MaskeUndLage) {
  auto schrift = std::make_shared<Quadratschrift>();
  Glyphencache cache(4194304);
  // 16-pixel em: the square spans x 1.6 … 9.6 and y −8 … 0 (font units point up).
  const GlyphMaske* m = cache.Hole(schrift, 1, 0.016, -0.016, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->X, 1);
  EXPECT_EQ(m->Y, -8);
  EXPECT_EQ(m->Breite, 9);
  EXPECT_EQ(m->Hoehe, 8);
  EXPECT_EQ(m->Maske[0], 102);  // 0.4 coverage
  EXPECT_EQ(m->Maske[1], 255);
  EXPECT_EQ(m->Maske[8], 153);  // 0.6
  // Step 2 shifts by half a pixel: 2.1 … 10.1.
  m = cache.Hole(schrift, 1, 0.016, -0.016, 2);
  EXPECT_EQ(m->X, 2);
  EXPECT_EQ(m->Breite, 9);
  EXPECT_EQ(m->Maske[0], 230);  // 0.9
  EXPECT_EQ(cache.Anzahl(), 2u);
  EXPECT_EQ(cache.Kosten(), 2 * (72 + 128));
}

TEST(GlyphencacheTest, GrenzenDerGroesse) {
  auto schrift = std::make_shared<Quadratschrift>();
  Glyphencache cache(4194304);
  EXPECT_NE(cache.Hole(schrift, 1, 0.256, -0.256, 0), nullptr);  // exactly 256 pixels
  EXPECT_EQ(cache.Hole(schrift, 1, 0.257, -0.257, 0), nullptr);
  EXPECT_EQ(cache.Hole(schrift, 1, NAN, -0.016, 0), nullptr);
  EXPECT_EQ(cache.Anzahl(), 1u);  // refused ems never reach the table
  // Zero and minus zero are one key.
  cache.Hole(schrift, 1, 0.0, -0.016, 0);
  cache.Hole(schrift, 1, -0.0, -0.016, 0);
  EXPECT_EQ(cache.Anzahl(), 2u);
  // A space and a glyph without outline: empty entries of cost 128.
  const GlyphMaske* leer = cache.Hole(schrift, 2, 0.016, -0.016, 0);
  ASSERT_NE(leer, nullptr);
  EXPECT_EQ(leer->Breite, 0);
  EXPECT_EQ(cache.Hole(schrift, 3, 0.016, -0.016, 0)->Breite, 0);
  EXPECT_EQ(cache.Hole(GlyphRun::OhneUmrisse(), 1, 0.016, -0.016, 0)->Breite, 0);
}

TEST(GlyphencacheTest, VerdraengungUndBudget) {
  auto schrift = std::make_shared<Quadratschrift>();
  // 9 × 8 mask + 128 = 200 bytes per entry at 16 pixels.
  Glyphencache cache(1000);
  for (int stufe = 0; stufe < 4; ++stufe) cache.Hole(schrift, 1, 0.016, -0.016, stufe);
  cache.Hole(schrift, 2, 0.016, -0.016, 0);  // 128
  EXPECT_EQ(cache.Kosten(), 928);
  const int vorher = schrift->Abfragen;
  cache.Hole(schrift, 1, 0.016, -0.016, 0);  // a hit moves it to the front
  EXPECT_EQ(schrift->Abfragen, vorher);
  cache.Hole(schrift, 1, 0.020, -0.020, 0);  // 10 × 10 + 128 = 228: evicts the oldest, step 1
  EXPECT_EQ(cache.Kosten(), 956);
  EXPECT_EQ(cache.Anzahl(), 5u);
  cache.Hole(schrift, 1, 0.016, -0.016, 0);
  EXPECT_EQ(schrift->Abfragen, vorher + 1);  // still cached
  cache.Hole(schrift, 1, 0.016, -0.016, 1);
  EXPECT_EQ(schrift->Abfragen, vorher + 2);  // evicted, rasterised again
  // Larger than the whole budget: served but not kept.
  Glyphencache klein(300);
  const GlyphMaske* gross = klein.Hole(schrift, 1, 0.05, -0.05, 0);
  ASSERT_NE(gross, nullptr);
  EXPECT_EQ(gross->Breite, 25);
  EXPECT_EQ(klein.Anzahl(), 0u);
  EXPECT_EQ(klein.Kosten(), 0);
  cache.Leere();
  EXPECT_EQ(cache.Anzahl(), 0u);
  EXPECT_EQ(cache.Kosten(), 0);
}

TEST(GlyphencacheTest, ZuGrosseGrenzen) {
  // A 200-pixel em of a glyph reaching far beyond the em: bounds above 512 pixels.
  class Lang : public IGlyphTypeface {
  public:
    bool TryGetGlyphOutline(std::int32_t, std::shared_ptr<const PathGeometry>& o) const override {
      o = PathBuilder().MoveTo(0, 0).LineTo(3000, 0).LineTo(3000, 10).Close().Build(FillRule::Nonzero);
      return true;
    }
  };
  auto schrift = std::make_shared<Lang>();
  Glyphencache cache(4194304);
  EXPECT_EQ(cache.Hole(schrift, 1, 0.2, -0.2, 0), nullptr);
  EXPECT_EQ(cache.Anzahl(), 1u);  // kept, so the next request answers at once
  EXPECT_EQ(cache.Kosten(), 128);
}

TEST(GlyphencacheTest, Schluessel) {
  auto s = std::make_shared<Quadratschrift>();
  const GlyphSchluessel a{s, 5, 0.0, NAN, 1}, b{s, 5, -0.0, NAN, 1};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_NE(a, (GlyphSchluessel{s, 5, 0.0, NAN, 2}));
  EXPECT_EQ((GlyphSchluessel{nullptr, 1, 2, 3, 0}).Text(),
            "GlyphSchluessel { Schrift = , Glyphe = 1, Sx = 2, Sy = 3, StufeX = 0 }");
}

}  // namespace
}  // namespace varnek::ui
