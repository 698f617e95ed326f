/*
 * Runs ColorFontV1 over fonts embedded as byte arrays and compares the flattened layers with
 * expected ones, looking glyphs up by name. Some expectations are worked out in the tests, among
 * them transforms, compositing order and the limits on depth and visits. Others, such as the
 * variation deltas and the flattened static graphs, come from the farbschriften tables, whose
 * element order has to match the order in which the tests read them.
 */
#include "fonts/colour/ColorFontV1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "basis/Fehler.h"
#include "fonts/colour/Farbschriften.inc"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using M = ColorV1CompositeMode;

template <std::size_t N>
TrueTypeFont::Zeiger Fest(const unsigned char (&d)[N]) {
  return TrueTypeFont::Parse(ByteSpan(d, N));
}

const ColorV1Fill kRot = ColorV1Fill::Solid(1, 0, 0, 1);
constexpr double kGruen = 128 / 255.0, kBlauA = 128 / 255.0;

// The offsets get the wider bound: they can be products with centre coordinates in the hundreds,
// which magnify a small difference in the matrix.
void Nahe(const ColorV1Affine& a, const ColorV1Affine& b) {
  EXPECT_NEAR(a.XX, b.XX, 1e-4);
  EXPECT_NEAR(a.YX, b.YX, 1e-4);
  EXPECT_NEAR(a.XY, b.XY, 1e-4);
  EXPECT_NEAR(a.YY, b.YY, 1e-4);
  EXPECT_NEAR(a.Dx, b.Dx, 1e-3);
  EXPECT_NEAR(a.Dy, b.Dy, 1e-3);
}

// GoogleTest builds a new fixture for each test, so the font is parsed again each time. at throws
// on an unknown name, which fails the test instead of quietly asking for another glyph.
class V1 : public ::testing::Test {
protected:
  TrueTypeFont::Zeiger font = Fest(farbschriften::kV1);
  std::vector<ColorV1Layer> Von(const char* name, std::int32_t palette = 0) {
    return ColorFontV1::Layers(font, farbschriften::kV1Glyphen.at(name), palette);
  }
  std::int32_t G(const char* name) { return farbschriften::kV1Glyphen.at(name); }
};

TEST_F(V1, EinfacheFuellungen) {
  EXPECT_TRUE(ColorFontV1::IsColorV1(font));
  auto s = Von("v1_solid");
  ASSERT_EQ(s.size(), 1u);
  // The empty braces are the identity transform. Whole layers can be compared here because solid
  // fills share one empty stop vector.
  EXPECT_EQ(s[0], (ColorV1Layer{G("quadrat"), ColorV1Fill::Solid(1, 0, 0, 0.5), {}, M::SrcOver}));

  auto l = Von("v1_linear");
  ASSERT_EQ(l.size(), 1u);
  const auto& f = l[0].Fill;
  EXPECT_EQ(f.Kind, ColorV1FillKind::LinearGradient);
  EXPECT_EQ(std::vector<double>({f.R, f.G, f.B, f.A, f.X0, f.Y0, f.X1, f.Y1, f.X2, f.Y2, f.R0, f.R1}),
            std::vector<double>({0, 0, 0, 1, 100, 0, 900, 800, 100, 800, 0, 0}));
  EXPECT_EQ(f.Extend, ColorV1Extend::Repeat);
  // The stops are compared by content, since the pointers would differ. The last alpha is the
  // palette's 128/255 times the stop's 0.5, about 0.251.
  EXPECT_EQ(*f.Stops, (std::vector<ColorV1Stop>{{0, 1, 0, 0, 1}, {0.5, 0, kGruen, 0, 1}, {1, 0, 0, 1, kBlauA * 0.5}}));

  auto r = Von("v1_radial");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Fill.Kind, ColorV1FillKind::RadialGradient);
  EXPECT_EQ(r[0].Fill.Extend, ColorV1Extend::Reflect);
  EXPECT_EQ(std::vector<double>({r[0].Fill.X0, r[0].Fill.Y0, r[0].Fill.R0, r[0].Fill.X1, r[0].Fill.Y1, r[0].Fill.R1}),
            std::vector<double>({500, 400, 0, 500, 400, 400}));

  auto w = Von("v1_sweep");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].Fill.Kind, ColorV1FillKind::SweepGradient);
  EXPECT_EQ(w[0].Fill.X1, 180);
  EXPECT_EQ(w[0].Fill.Y1, 360);
}

TEST_F(V1, SchichtenVerweiseUndZusammensetzung) {
  auto s = Von("v1_schichten");
  std::vector<ColorV1Layer> erwartet = {{G("quadrat"), ColorV1Fill::Solid(0, 0, 1, kBlauA), {}, M::SrcOver},
                                        {G("dreieck"), ColorV1Fill::Solid(0, kGruen, 0, 0.75), {}, M::SrcOver},
                                        {G("balken"), ColorV1Fill::Solid(0, 0, 0, 1), {}, M::SrcOver}};
  EXPECT_EQ(s, erwartet);
  EXPECT_EQ(Von("v1_verweis"), erwartet);
  // the second palette
  EXPECT_EQ(Von("v1_schichten", 1)[0].Fill, ColorV1Fill::Solid(0, 0, 0, 64 / 255.0));
  // There is no palette 7, so palette 0 is used.
  EXPECT_EQ(Von("v1_schichten", 7), erwartet);
  // backdrop under the inherited mode, then the source under the composite's
  auto z = Von("v1_zusammen");
  ASSERT_EQ(z.size(), 2u);
  EXPECT_EQ(z[0], (ColorV1Layer{G("quadrat"), kRot, {}, M::SrcOver}));
  EXPECT_EQ(z[1], (ColorV1Layer{G("dreieck"), ColorV1Fill::Solid(0, kGruen, 0, 1), {}, M::Multiply}));
  // a glyph that draws itself ends at the depth limit: PaintColrLayers at 0, 2, ... 32
  auto selbst = Von("v1_selbst");
  // The glyph paints in between, at 1, 3 and so on to 31, add one layer each, which makes 16; the
  // children of the paint at 32 would be at 33 and are dropped.
  EXPECT_EQ(selbst.size(), 16u);
  EXPECT_TRUE(ColorFontV1::Layers(font, G("quadrat"), 0).empty());
}

TEST_F(V1, Transformationen) {
  double w = std::sqrt(0.5);
  double s225 = std::sin(std::numbers::pi / 8), c225 = std::cos(std::numbers::pi / 8);
  // Expected matrices in the order XX, YX, XY, YY, Dx, Dy. About a centre, the offset is the
  // centre minus its scaled or turned image: scales 0.5 and 1.5 about (500, 400) give 500 - 250 =
  // 250 and 400 - 600 = -200.
  struct Fall {
    const char* glyph;
    ColorV1Affine erwartet;
  } faelle[] = {
      {"v1_transform", {0.5, 0.25, -0.25, 0.5, 100, 50}},
      {"v1_verschoben", {1, 0, 0, 1, 100, -50}},
      {"v1_skala", {1, 0, 0, 0.5, 0, 0}},
      {"v1_skaliert", {0.5, 0, 0, 1.5, 250, -200}},
      {"v1_gleich", {0.75, 0, 0, 0.75, 0, 0}},
      {"v1_gleich_mitte", {0.5, 0, 0, 0.5, 250, 225}},
      {"v1_drehung", {0, 1, -1, 0, 0, 0}},
      {"v1_gedreht", {c225, s225, -s225, c225, 500 - c225 * 500 + s225 * 450, 450 - s225 * 500 - c225 * 450}},
      {"v1_schief", {1, 0, -1, 1, 0, 0}},
      {"v1_schief_mitte",
       {1, std::tan(std::numbers::pi / 16), std::tan(std::numbers::pi / 8), 1, -std::tan(std::numbers::pi / 8) * 400,
        -std::tan(std::numbers::pi / 16) * 500}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.glyph);
    auto l = Von(f.glyph);
    ASSERT_EQ(l.size(), 1u);
    Nahe(l[0].Transform, f.erwartet);
  }
  // A quarter turn takes (1, 0) to (0, 1). cos(pi / 2) is not exactly 0 in floating point, hence
  // the tolerance.
  auto [x, y] = Von("v1_drehung")[0].Transform.Apply(1, 0);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  (void)w;
}

TEST_F(V1, TransformationenInDerFuellung) {
  // a transform below the PaintGlyph moves the fill's geometry only
  auto r = Von("v1_radial_skaliert");
  ASSERT_EQ(r.size(), 1u);
  // The layer itself stays untransformed; the scaling shows in the fill's numbers. A centre of
  // (500, 400) scaled by 1.5 and 0.5 lands at (750, 200), and a radius of 400 takes the mean
  // scale, about 346.4.
  EXPECT_EQ(r[0].Transform, ColorV1Affine::Identity());
  EXPECT_DOUBLE_EQ(r[0].Fill.X0, 750);
  EXPECT_DOUBLE_EQ(r[0].Fill.Y0, 200);
  EXPECT_DOUBLE_EQ(r[0].Fill.R1, 400 * std::sqrt(0.75));
  auto s = Von("v1_fuellung_gedreht");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].Fill.X1, 180);
  EXPECT_EQ(s[0].Fill.Y1, 360);
  // A quarter of a half turn, 45 degrees, takes (500, 450) to about (35.4, 671.8).
  auto m = ColorFontV1::Rotate(0.25);
  auto [cx, cy] = m.Apply(500, 450);
  EXPECT_NEAR(s[0].Fill.X0, cx, 1e-9);
  EXPECT_NEAR(s[0].Fill.Y0, cy, 1e-9);
}

TEST(ColorFontV1, Affinrechnung) {
  // Stretching by 2 and shrinking by 0.5 keeps the area, so the mean scale is 1; the next matrix
  // has the determinant 9 and scales by 3.
  EXPECT_DOUBLE_EQ((ColorV1Affine{2, 0, 0, 0.5, 3, 4}.MeanScale()), 1);
  EXPECT_DOUBLE_EQ((ColorV1Affine{0, -3, 3, 0, 0, 0}.MeanScale()), 3);
  EXPECT_DOUBLE_EQ(ColorFontV1::Skew(0.25, 0).XY, -1);
  auto a = ColorV1Affine{1, 0, 0, 1, 10, 0}, b = ColorV1Affine{2, 0, 0, 2, 0, 0};
  // b first, then a
  EXPECT_EQ(ColorFontV1::Compose(a, b).Apply(1, 1), (std::pair<double, double>{12, 2}));
  EXPECT_EQ(ColorFontV1::AroundCenter(b, 5, 5).Apply(5, 5), (std::pair<double, double>{5, 5}));
  // The last named mode is 27, so 40 prints as a number.
  EXPECT_EQ(Text(static_cast<M>(40)), "40");
  EXPECT_EQ(Text(M::Multiply), "Multiply");
}

TEST(ColorFontV1, TiefeUndBudget) {
  auto tief = Fest(farbschriften::kTief);
  // The depth limit is inclusive: this chain still gives its layer, while the next one goes a step
  // too deep and gives an empty list without an error.
  auto k32 = ColorFontV1::Layers(tief, farbschriften::kTiefGlyphen.at("kette32"), 0);
  ASSERT_EQ(k32.size(), 1u);
  EXPECT_EQ(k32[0].Fill, ColorV1Fill::Solid(0, kGruen, 0, 1));
  EXPECT_TRUE(ColorFontV1::Layers(tief, farbschriften::kTiefGlyphen.at("kette33"), 0).empty());
  // 3 x 255 x 255 layers: the budget of 200,000 visits cuts the walk
  auto f = Fest(farbschriften::kFaecher);
  auto l = ColorFontV1::Layers(f, farbschriften::kFaecherGlyphen.at("f_oben"), 0);
  // The count stays below the budget because paints that lead to others spend visits too and add
  // no layer themselves.
  EXPECT_EQ(l.size(), 198433u);
}

TEST(ColorFontV1, Variationen) {
  auto font = Fest(farbschriften::kVariabel);
  auto g = [](const char* n) { return farbschriften::kVariabelGlyphen.at(n); };
  // D holds one delta per variation index, in raw units. The indices below rise from paint to
  // paint: 0 is the solid alpha, 5 to 10 are the linear gradient's six coordinates.
  for (const auto& [koord, D] : farbschriften::kVariabelDeltas) {
    SCOPED_TRACE(koord);
    std::vector<double> k = {koord};
    auto solid = ColorFontV1::Layers(font, g("var_solid"), 0, k);
    ASSERT_EQ(solid.size(), 1u);
    // Alpha, stop offsets, angles and scale factors are F2DOT14, so their deltas are divided by
    // 16384; matrix entries use 65536, and coordinates and radii take the delta as it is.
    EXPECT_DOUBLE_EQ(solid[0].Fill.A, 0.5 + D[0] / 16384);
    auto lin = ColorFontV1::Layers(font, g("var_linear"), 0, k);
    ASSERT_EQ(lin.size(), 1u);
    EXPECT_DOUBLE_EQ(lin[0].Fill.X0, 100 + D[5]);
    EXPECT_DOUBLE_EQ(lin[0].Fill.Y2, 800 + D[10]);
    ASSERT_EQ(lin[0].Fill.Stops->size(), 2u);
    EXPECT_DOUBLE_EQ((*lin[0].Fill.Stops)[1].Offset, 1 + D[3] / 16384);
    EXPECT_DOUBLE_EQ((*lin[0].Fill.Stops)[1].A, 1 + D[4] / 16384);
    auto rad = ColorFontV1::Layers(font, g("var_radial"), 0, k);
    ASSERT_EQ(rad.size(), 1u);
    EXPECT_DOUBLE_EQ(rad[0].Fill.R0, 10 + D[17]);
    EXPECT_DOUBLE_EQ(rad[0].Fill.R1, 400 + D[20]);
    auto sw = ColorFontV1::Layers(font, g("var_sweep"), 0, k);
    ASSERT_EQ(sw.size(), 1u);
    EXPECT_DOUBLE_EQ(sw[0].Fill.X0, 500 + D[25]);
    // The stored angles are 0 and 0.5, which is 180 and 270 degrees before the deltas.
    EXPECT_DOUBLE_EQ(sw[0].Fill.X1, (0 + D[27] / 16384 + 1) * 180);
    EXPECT_DOUBLE_EQ(sw[0].Fill.Y1, (0.5 + D[28] / 16384 + 1) * 180);
    auto tr = ColorFontV1::Layers(font, g("var_translate"), 0, k);
    ASSERT_EQ(tr.size(), 1u);
    EXPECT_EQ(tr[0].Transform, (ColorV1Affine{1, 0, 0, 1, 10 + D[29], 20 + D[30]}));
    auto af = ColorFontV1::Layers(font, g("var_transform"), 0, k);
    ASSERT_EQ(af.size(), 1u);
    EXPECT_EQ(af[0].Transform, (ColorV1Affine{1 + D[31] / 65536, D[32] / 65536, D[33] / 65536, 1 + D[34] / 65536,
                                              D[35] / 65536, D[36] / 65536}));
    auto ro = ColorFontV1::Layers(font, g("var_rotate"), 0, k);
    ASSERT_EQ(ro.size(), 1u);
    Nahe(ro[0].Transform,
         ColorFontV1::AroundCenter(ColorFontV1::Rotate(0.25 + D[37] / 16384), 500 + D[38], 450 + D[39]));
    auto sk = ColorFontV1::Layers(font, g("var_scale"), 0, k);
    ASSERT_EQ(sk.size(), 1u);
    Nahe(sk[0].Transform,
         ColorFontV1::AroundCenter({1 + D[40] / 16384, 0, 0, 0.5 + D[41] / 16384, 0, 0}, 500 + D[42], 400 + D[43]));
    auto sch = ColorFontV1::Layers(font, g("var_skew"), 0, k);
    ASSERT_EQ(sch.size(), 1u);
    Nahe(sch[0].Transform,
         ColorFontV1::AroundCenter(ColorFontV1::Skew(0.125 + D[44] / 16384, D[45] / 16384), 500 + D[46], 400 + D[47]));
  }
  // no coordinates: no variation
  auto ohne = ColorFontV1::Layers(font, g("var_solid"), 0);
  // With no coordinates Layers does not parse the variation store, so the stored alpha comes back
  // exactly.
  ASSERT_EQ(ohne.size(), 1u);
  EXPECT_EQ(ohne[0].Fill.A, 0.5);
}

TEST(ColorFontV1, StoreGegenFontTools) {
  auto font = Fest(farbschriften::kVariabel);
  std::int32_t o, l;
  ASSERT_TRUE(font->TryGetTable("COLR", o, l));
  auto d = font->FontData();
  // Both offsets count from the start of COLR: byte 30 holds the store's, byte 26 the index map's.
  auto store = ItemVariationStore::Parse(d, o + lesen::U32(d, o + 30), o + lesen::U32(d, o + 26));
  for (const auto& [koord, D] : farbschriften::kVariabelDeltas) {
    SCOPED_TRACE(koord);
    std::vector<double> k = {koord};
    auto skalare = store.RegionScalars(k);
    for (std::size_t i = 0; i < D.size(); ++i) {
      // Checks the direct path and then the one Context::Delta takes, which looks up the row and
      // reuses scalars computed once per coordinate.
      EXPECT_DOUBLE_EQ(store.Delta(static_cast<std::int64_t>(i), k), D[i]) << i;
      EXPECT_DOUBLE_EQ(store.RowDelta(store.Row(static_cast<std::int64_t>(i)), skalare), D[i]) << i;
    }
  }
}

}  // namespace
}  // namespace varnek::fonts

namespace varnek::fonts {
namespace {

// fontTools' reading of the static graphs, flattened by tools/farbschriften.py.
TEST(ColorFontV1, StatischeGraphenGegenFontTools) {
  auto font = TrueTypeFont::Parse(ByteSpan(farbschriften::kV1, sizeof farbschriften::kV1));
  // Guards against a shortened table, with which the loop would pass after checking less.
  ASSERT_EQ(farbschriften::kV1Flach.size(), 20u);
  for (const auto& [name, erwartet] : farbschriften::kV1Flach) {
    SCOPED_TRACE(name);
    auto l = ColorFontV1::Layers(font, farbschriften::kV1Glyphen.at(name), 0);
    ASSERT_EQ(l.size(), erwartet.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
      const auto& e = erwartet[i];
      const auto& f = l[i].Fill;
      const auto& t = l[i].Transform;
      EXPECT_EQ(l[i].GlyphId, e.glyph);
      EXPECT_EQ(static_cast<int>(l[i].BlendMode), e.modus);
      const double tw[] = {t.XX, t.YX, t.XY, t.YY, t.Dx, t.Dy};
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(tw[k], e.t[static_cast<std::size_t>(k)], 1e-9) << k;
      EXPECT_EQ(static_cast<int>(f.Kind), e.art);
      const double fw[] = {f.R, f.G, f.B, f.A, f.X0, f.Y0, f.X1, f.Y1, f.X2, f.Y2, f.R0, f.R1};
      for (int k = 0; k < 12; ++k) EXPECT_NEAR(fw[k], e.f[static_cast<std::size_t>(k)], 1e-9) << k;
      EXPECT_EQ(static_cast<int>(f.Extend), e.extend);
      // The expected stops are one flat list with five numbers per stop, so stop k starts at 5 *
      // k. The size check has to end the test before an index could run past the list.
      ASSERT_EQ(f.Stops->size() * 5, e.stops.size());
      for (std::size_t k = 0; k < f.Stops->size(); ++k) {
        const auto& s = (*f.Stops)[k];
        const double sw[] = {s.Offset, s.R, s.G, s.B, s.A};
        for (std::size_t j = 0; j < 5; ++j) EXPECT_NEAR(sw[j], e.stops[k * 5 + j], 1e-9);
      }
    }
  }
}

}  // namespace
}  // namespace varnek::fonts
