/*
 * Draws small command lists into small surfaces and compares the resulting pixels, read as
 * premultiplied 0xAARRGGBB values. Liste builds the commands, and Lauf with Testschrift supplies
 * glyph runs whose pixels can be worked out by hand. Expected values are either such worked
 * numbers or a second result reached by a simpler route, such as a direct coverage pass,
 * single-pixel rectangles or a cleared surface. Many tests keep one rasteriser over several
 * drawings, so that state left in its pools, caches or clip stack would show in the next result.
 * The tests at the end check that layers sized to their content lose no pixel, by comparing them
 * with layers of the full clip bounds.
 */
#include "ui/graphics/Rasterisierer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/graphics/Mischmodi.h"
#include "ui/graphics/PathBuilder.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// The components are in the order alpha, red, green, blue, so Rot reads back as 0xFFFF0000.
constexpr Color Rot{255, 255, 0, 0}, Blau{255, 0, 0, 255}, Schwarz{255, 0, 0, 0};

std::shared_ptr<const Brush> Voll(Color c) { return std::make_shared<SolidColorBrush>(c); }

// Each call appends one command and returns the list itself, so calls can be chained. The commands
// are filled in directly and nothing is checked, which lets tests build a Pop without a Push or an
// opacity of 2.
struct Liste {
  std::vector<DrawingCommand> befehle;

  Liste& Fuelle(std::shared_ptr<const PathGeometry> g, std::shared_ptr<const Brush> b,
                std::shared_ptr<const Pen> stift = nullptr) {
    DrawingCommand c;
    c.Kind = DrawingCommandKind::DrawGeometry;
    c.Geometry = std::move(g);
    c.Brush = std::move(b);
    c.Pen = std::move(stift);
    befehle.push_back(c);
    return *this;
  }
  Liste& Rechteck(Rect r, Color farbe) { return Fuelle(PathGeometry::Rectangle(r), Voll(farbe)); }
  // Serves the kinds that need no geometry or matrix, and Pop as well. The arguments a kind has no
  // use for keep their defaults.
  Liste& Push(DrawingCommandKind art, double deckkraft = 1, BlendMode modus = BlendMode::Normal,
              std::shared_ptr<const OpacityMask> maske = nullptr) {
    DrawingCommand c;
    c.Kind = art;
    c.Opacity = deckkraft;
    c.Blend = modus;
    c.Mask = std::move(maske);
    befehle.push_back(c);
    return *this;
  }
  Liste& Transform(Matrix m) {
    DrawingCommand c;
    c.Kind = DrawingCommandKind::PushTransform;
    c.Transform = m;
    befehle.push_back(c);
    return *this;
  }
  Liste& Clip(std::shared_ptr<const PathGeometry> g) {
    DrawingCommand c;
    c.Kind = DrawingCommandKind::PushClip;
    c.Geometry = std::move(g);
    befehle.push_back(c);
    return *this;
  }
  Liste& Pop() { return Push(DrawingCommandKind::Pop); }
  Liste& Bild(std::shared_ptr<const BitmapSource> bild, Rect ziel, BitmapScalingMode modus) {
    DrawingCommand c;
    c.Kind = DrawingCommandKind::DrawImage;
    c.Geometry = PathGeometry::Rectangle(ziel);
    c.Image = std::move(bild);
    c.Scaling = modus;
    // Maps the unit square onto the target. ZeichneBild puts the scale 1 / image size in front of
    // it, so a 2 × 2 image with a 2 × 2 target ends up at scale 1 and can be copied pixel for
    // pixel.
    c.Transform = {ziel.Width, 0, 0, ziel.Height, ziel.X, ziel.Y};
    befehle.push_back(c);
    return *this;
  }
  Liste& Glyphen(std::shared_ptr<const GlyphRun> lauf, std::shared_ptr<const Brush> b) {
    DrawingCommand c;
    c.Kind = DrawingCommandKind::DrawGlyphRun;
    c.GlyphRun = std::move(lauf);
    c.Brush = std::move(b);
    befehle.push_back(c);
    return *this;
  }
  // Hands over a copy of the commands, so the same Liste can be finished several times, as the
  // tests with tables of cases do.
  DrawingList Fertig() const { return DrawingList(befehle); }
};

// Rows lie one after another without gaps. Nothing checks x and y, so they must lie inside the
// surface.
std::uint32_t At(const PixelFlaeche& f, int x, int y) {
  return f.Pixel()[static_cast<std::size_t>(y * f.Breite() + x)];
}
int Alpha(const PixelFlaeche& f, int x, int y) { return static_cast<int>(At(f, x, y) >> 24); }

TEST(RasterisiererTest, Argumente) {
  Rasterisierer r;
  PixelFlaeche f(4, 4);
  const DrawingList leer = Liste().Fertig();
  // NaN and infinity are in the list because a plain test for s <= 0 would let both through.
  for (double s : {0.0, -1.0, static_cast<double>(NAN), static_cast<double>(INFINITY)}) {
    EXPECT_EQ(ErwarteFehler<basis::BereichFehler>([&] { r.Zeichne(leer, f, s, f.Gesamt()); }),
              "Die Skalierung muss endlich und grösser als 0 sein. (Parameter „skalierung“)")
        << s;
  }
  // Only the overload that takes pointers can be given null, so it is called here directly, once
  // for each argument.
  EXPECT_THROW(r.Zeichne(nullptr, &f, 1, f.Gesamt()), basis::ArgumentNullFehler);
  EXPECT_THROW(r.Zeichne(&leer, nullptr, 1, f.Gesamt()), basis::ArgumentNullFehler);
}

TEST(RasterisiererTest, PixelgenaueRechteckeUndBereich) {
  Rasterisierer r;
  PixelFlaeche f(8, 8);
  const auto liste = Liste().Rechteck({2, 2, 3, 2}, Color{255, 10, 20, 30}).Rechteck({0, 0, 8, 8}, Rot).Fertig();
  r.Zeichne(liste, f, 1, {20, 20, 5, 5});  // outside: nothing
  r.Zeichne(liste, f, 1, {0, 0, 0, 5});    // empty: nothing
  for (std::uint32_t p : f.Pixel()) EXPECT_EQ(p, 0u);
  // One rectangle on whole pixels must give its exact colour inside and leave zeros around it,
  // with no soft border.
  const auto eins = Liste().Rechteck({2, 2, 3, 2}, Color{255, 10, 20, 30}).Fertig();
  r.Zeichne(eins, f, 1, f.Gesamt());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(At(f, x, y), (x >= 2 && x < 5 && y >= 2 && y < 4) ? 0xFF0A141Eu : 0u) << x << "," << y;
  // Only the pixels of bereich are touched, also by a scaled list.
  PixelFlaeche g(8, 8);
  // Scaled by 2 the rectangle covers the whole surface, so only the region can limit it. The
  // region counts in surface pixels and is not scaled: columns 1 … 3 and rows 1 … 2 are painted.
  r.Zeichne(Liste().Rechteck({0, 0, 4, 4}, Rot).Fertig(), g, 2, {1, 1, 3, 2});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(g, x, y), (x >= 1 && x < 4 && y >= 1 && y < 3) ? 0xFFFF0000u : 0u);
}

TEST(RasterisiererTest, DeckungAmRand) {
  Rasterisierer r;
  PixelFlaeche f(4, 2);
  // The rectangle spans x 0.5 … 2.5, so columns 0 and 2 are half covered. 0.5 × 255 rounded gives
  // 128.
  r.Zeichne(Liste().Rechteck({0.5, 0, 2, 2}, Schwarz).Fertig(), f, 1, f.Gesamt());
  EXPECT_EQ(Alpha(f, 0, 0), 128);
  EXPECT_EQ(Alpha(f, 1, 0), 255);
  EXPECT_EQ(Alpha(f, 2, 1), 128);
  EXPECT_EQ(Alpha(f, 3, 1), 0);
  // Translucent: (c × a) blended with the one-value memory gives the same as a plain blend.
  PixelFlaeche g(3, 1);
  g.Pixel() = {0xFF0000FFu, 0xFF0000FFu, 0u};
  r.Zeichne(Liste().Rechteck({0, 0, 3, 1}, Color{128, 255, 0, 0}).Fertig(), g, 1, g.Gesamt());
  EXPECT_EQ(At(g, 0, 0), At(g, 1, 0));
  // Red at alpha 128 is 0x80 when premultiplied and leaves 127 of 255 parts of the blue below,
  // which is 0x7F; the alpha comes back to 255.
  EXPECT_EQ(At(g, 0, 0), 0xFF80007Fu);
  EXPECT_EQ(At(g, 2, 0), 0x80800000u);
}

TEST(RasterisiererTest, BaenderGleichenEinemDurchgang) {
  // A tall rotated triangle crosses many 32-row bands; the result must equal one direct pass.
  Rasterisierer r;
  PixelFlaeche f(60, 100);
  auto dreieck = PathBuilder().MoveTo(3.3, 1.7).LineTo(57.1, 40.2).LineTo(12.9, 98.6).Close().Build(FillRule::Nonzero);
  r.Zeichne(Liste().Fuelle(dreieck, Voll(Schwarz)).Fertig(), f, 1, f.Gesamt());
  // The reference takes the three edges by hand, closing edge included, and asks for the coverage
  // of each row without any bands in between.
  Akkumulator a;
  a.Beginne(60, 100);
  a.Kante(3.3, 1.7, 57.1, 40.2);
  a.Kante(57.1, 40.2, 12.9, 98.6);
  a.Kante(12.9, 98.6, 3.3, 1.7);
  std::vector<float> zeile(60);
  int abweichungen = 0;
  for (int y = 0; y < 100; ++y) {
    a.Deckung(y, FillRule::Nonzero, zeile.data());
    for (int x = 0; x < 60; ++x) {
      // Coverage below 1/512 is expected to leave the pixel untouched, the rest is rounded to a
      // byte. One step of difference is tolerated, since edges cut at band borders may round
      // differently.
      const int soll = zeile[x] < 1.0f / 512 ? 0 : static_cast<int>(zeile[x] * 255 + 0.5f);
      if (std::abs(Alpha(f, x, y) - soll) > 1) ++abweichungen;
    }
  }
  EXPECT_EQ(abweichungen, 0);
}

TEST(RasterisiererTest, DurchscheinendUeberBuntemGrund) {
  // A translucent colour through the coverage path (edges off the pixel grid): where no edge
  // reaches, each pixel is still blended with what lies below it, at full and at half coverage.
  const std::uint32_t grund[] = {0u, 0xFF0000FFu, 0x80400000u, 0xFF808080u, 0x40102030u, 0xFFFFFFFFu, 0x20000010u};
  auto bunt = [&](int breite, int hoehe) {
    PixelFlaeche f(breite, hoehe);
    for (std::size_t i = 0; i < f.Pixel().size(); ++i) f.Pixel()[i] = grund[i % 7];
    return f;
  };
  const Color farbe{128, 255, 40, 0};
  Rasterisierer r;
  PixelFlaeche f = bunt(64, 4), voll = bunt(64, 4);
  // The rectangle covers x 0.5 … 60.5 and y 0.5 … 3.5. Row 0 is therefore half covered and row 1
  // fully, and columns 1 … 59 are untouched by the side edges.
  r.Zeichne(Liste().Rechteck({0.5, 0.5, 60, 3}, farbe).Fertig(), f, 1, f.Gesamt());
  Liste einzeln;
  // The reference paints the same pixels as separate rectangles on the pixel grid, where no
  // partial coverage is involved.
  for (int x = 1; x < 60; ++x) einzeln.Rechteck({static_cast<double>(x), 1, 1, 1}, farbe);
  r.Zeichne(einzeln.Fertig(), voll, 1, voll.Gesamt());
  for (int x = 1; x < 60; ++x) EXPECT_EQ(At(f, x, 1), At(voll, x, 1)) << x;
  // Half coverage: the same destination gives the same pixel, and every pixel changed.
  for (int x = 1; x < 60; ++x) {
    // The background repeats after seven pixels, so x = 8 must equal x = 1, x = 9 must equal x =
    // 2, and so on. A result carried over from a neighbour with another background would break
    // this.
    EXPECT_EQ(At(f, x, 0), At(f, 1 + (x - 1) % 7, 0)) << x;
    EXPECT_NE(At(f, x, 0), grund[x % 7]) << x;
  }
}

TEST(RasterisiererTest, GleicheZeilenUeberVerschiedenemGrund) {
  // Rows of one coverage (the straight sides of these shapes) are taken from the row above only
  // where the destination repeats too. Row y over a background of rows must equal row y of the
  // same drawing over a plain background of that row's colour.
  const std::uint32_t farben[] = {0xFF204060u, 0xFF204061u, 0x80102030u, 0u, 0xFFFFFFFFu};
  struct Fall {
    const char* name;
    std::vector<int> zeilen;  // background colour index per row
  };
  std::vector<int> eine(70, 0), streifen(70), dreier(70), wechsel(70, 0);
  for (int y = 0; y < 70; ++y) {
    streifen[static_cast<std::size_t>(y)] = y % 2;
    // Groups of three rows share a colour: rows 0 … 2 have index 0, rows 3 … 5 index 1. Repeating
    // rows and changes of background thus both occur within the straight sides.
    dreier[static_cast<std::size_t>(y)] = (y / 3) % 5;
  }
  wechsel[40] = 1;  // one row differing in its lowest bit
  const Fall faelle[] = {
      {"einfarbig", eine}, {"Streifen", streifen}, {"Dreierstreifen", dreier}, {"eine Zeile", wechsel}};
  auto stift = std::make_shared<Pen>(Voll(Color{255, 10, 20, 30}), 1.5);
  const Color farben2[] = {Color{255, 60, 120, 200}, Color{140, 200, 30, 60}};
  for (const Color farbe : farben2) {
    Liste liste;
    // The half-pixel sides keep this on partial coverage from y 2.25 to 66.25, with the same
    // coverage in row after row between the two ends.
    liste.Fuelle(PathGeometry::Rectangle({10.5, 2.25, 90, 64}), Voll(farbe));
    liste.Fuelle(PathGeometry::RoundedRectangle({20.5, 6.5, 50, 55}, 6, 6), Voll(farbe), stift);
    liste.Fuelle(PathGeometry::Ellipse({70, 35}, 3.5, 30), Voll(farbe));
    const DrawingList zeichnung = liste.Fertig();
    for (const Fall& fall : faelle) {
      SCOPED_TRACE(std::string(fall.name) + ", Alpha " + std::to_string(farbe.A));
      Rasterisierer r;
      PixelFlaeche f(112, 70);
      for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 112; ++x)
          f.Pixel()[static_cast<std::size_t>(y * 112 + x)] = farben[fall.zeilen[static_cast<std::size_t>(y)]];
      r.Zeichne(zeichnung, f, 1, f.Gesamt());
      // For each row the drawing is made once more on a surface filled with that row's colour, and
      // only this row is compared. The rows above it there have the same background, so taking
      // over a row is correct.
      for (int y = 0; y < 70; ++y) {
        PixelFlaeche eben(112, 70);
        std::fill(eben.Pixel().begin(), eben.Pixel().end(), farben[fall.zeilen[static_cast<std::size_t>(y)]]);
        r.Zeichne(zeichnung, eben, 1, eben.Gesamt());
        for (int x = 0; x < 112; ++x) ASSERT_EQ(At(f, x, y), At(eben, x, y)) << x << ", " << y;
      }
    }
  }
}

TEST(RasterisiererTest, RingGeradeUngeradeUndNichtNull) {
  // Both squares run in the same direction, so the inner one has winding number 2. Even-odd leaves
  // it open, non-zero fills it.
  auto ring = [](FillRule regel) {
    return PathBuilder()
        .MoveTo(1, 1)
        .LineTo(7, 1)
        .LineTo(7, 7)
        .LineTo(1, 7)
        .Close()
        .MoveTo(3, 3)
        .LineTo(5, 3)
        .LineTo(5, 5)
        .LineTo(3, 5)
        .Close()
        .Build(regel);
  };
  Rasterisierer r;
  PixelFlaeche f(8, 8), g(8, 8);
  // A background that is neither empty nor opaque shows whether the hole is really left alone:
  // blending with coverage 0 and rounding could already change a bit.
  f.Pixel().assign(64, 0x11223344u);
  g.Pixel().assign(64, 0x11223344u);
  r.Zeichne(Liste().Fuelle(ring(FillRule::EvenOdd), Voll(Rot)).Fertig(), f, 1, f.Gesamt());
  r.Zeichne(Liste().Fuelle(ring(FillRule::Nonzero), Voll(Rot)).Fertig(), g, 1, g.Gesamt());
  EXPECT_EQ(At(f, 3, 3), 0x11223344u);  // the hole keeps its pixels exactly
  EXPECT_EQ(At(f, 4, 4), 0x11223344u);
  EXPECT_EQ(At(f, 1, 1), 0xFFFF0000u);
  EXPECT_EQ(At(f, 6, 4), 0xFFFF0000u);
  EXPECT_EQ(At(f, 0, 0), 0x11223344u);
  EXPECT_EQ(At(g, 3, 3), 0xFFFF0000u);  // same direction: non-zero fills the hole
}

TEST(RasterisiererTest, DeckkraftebeneWirdEinmalVerschmolzen) {
  Rasterisierer r;
  PixelFlaeche f(10, 4);
  r.Zeichne(Liste()
                .Push(DrawingCommandKind::PushOpacity, 0.5)
                .Rechteck({0, 0, 6, 4}, Schwarz)
                .Rechteck({4, 0, 6, 4}, Schwarz)
                .Pop()
                .Fertig(),
            f, 1, f.Gesamt());
  // The rectangles overlap in columns 4 and 5. Faded one by one they would reach an alpha of about
  // 0.75 there; merged first and faded once, the overlap has the same 0x80 as the rest.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(f, x, 1), 0x80000000u) << x;
  EXPECT_EQ(r.Ebenen(), 1u);  // the layer went back to the pool
  // Nested layers, drawn with the pooled surfaces: nothing of the earlier layer shows.
  PixelFlaeche g(10, 4);
  r.Zeichne(Liste()
                .Push(DrawingCommandKind::PushOpacity, 0.5)
                .Push(DrawingCommandKind::PushOpacity, 0.5)
                .Rechteck({8, 0, 2, 4}, Schwarz)
                .Pop()
                .Rechteck({0, 0, 1, 1}, Schwarz)
                .Pop()
                .Fertig(),
            g, 1, g.Gesamt());
  // The two opacities multiply, 0.5 × 0.5 = 0.25, which is 0x40. The single pixel at (0, 0) lies
  // only in the outer layer and keeps 0x80.
  EXPECT_EQ(At(g, 9, 3), 0x40000000u);
  EXPECT_EQ(At(g, 0, 0), 0x80000000u);
  for (int x = 1; x < 8; ++x) EXPECT_EQ(At(g, x, 1), 0u) << x;
  // Both layers were open at once, so the one pooled surface was not enough and a second joined
  // it.
  EXPECT_EQ(r.Ebenen(), 2u);

  // A layer around culled drawing never gets a surface.
  Rasterisierer s;
  s.Zeichne(Liste().Push(DrawingCommandKind::PushOpacity, 0.5).Rechteck({100, 100, 5, 5}, Schwarz).Pop().Fertig(), f, 1,
            f.Gesamt());
  EXPECT_EQ(s.Ebenen(), 0u);
}

// Opacities outside [0, 1] reach the rasteriser only through lists taken over as commands; they
// count as DrawingContext would have clamped them, on every pixel of a row (eight-wide blocks and
// the row's end alike).
TEST(RasterisiererTest, DeckkraftAusserhalbWirdBegrenzt) {
  // Infinity is limited to 1 and gives opaque black; NaN counts as 0 like the negative values and
  // leaves the surface empty. The width of 21 makes two blocks of eight and five single pixels.
  const struct {
    double deckkraft;
    std::uint32_t soll;
  } faelle[] = {{std::numeric_limits<double>::infinity(), 0xFF000000u},
                {2.0, 0xFF000000u},
                {std::numeric_limits<double>::quiet_NaN(), 0u},
                {-1.0, 0u},
                {-std::numeric_limits<double>::infinity(), 0u}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.deckkraft);
    Rasterisierer r;
    PixelFlaeche f(21, 2);
    r.Zeichne(
        Liste().Push(DrawingCommandKind::PushOpacity, fall.deckkraft).Rechteck({0, 0, 21, 2}, Schwarz).Pop().Fertig(),
        f, 1, f.Gesamt());
    for (int x = 0; x < 21; ++x) EXPECT_EQ(At(f, x, 1), fall.soll) << x;
  }
}

TEST(RasterisiererTest, MischebeneUndMaske) {
  Rasterisierer r;
  PixelFlaeche f(4, 1);
  f.Pixel().assign(4, 0xFF336699u);
  r.Zeichne(Liste()
                .Push(DrawingCommandKind::PushBlendMode, 1, BlendMode::Multiply)
                .Rechteck({0, 0, 4, 1}, Color{255, 128, 255, 0})
                .Pop()
                .Fertig(),
            f, 1, f.Gesamt());
  std::uint32_t soll = 0xFF336699u;
  // The expected pixel comes from the blend function itself, given the colour as fractions of 1.
  // What is tested is that the way through the layer adds no change of its own.
  Mischmodi::Mische(soll, 128 * 0.003921569f, 1, 0, 1, BlendMode::Multiply);
  EXPECT_EQ(At(f, 0, 0), soll);

  // Alpha mask covering the left half: only that half of the content shows.
  auto inhalt = std::make_shared<DrawingList>(Liste().Rechteck({0, 0, 2, 1}, Color{255, 1, 2, 3}).befehle);
  // With false only the alpha of the mask content counts, so its nearly black colour does not
  // darken the red.
  auto maske = std::make_shared<OpacityMask>(OpacityMask{inhalt, false});
  PixelFlaeche g(4, 1);
  r.Zeichne(Liste()
                .Push(DrawingCommandKind::PushOpacityMask, 1, BlendMode::Normal, maske)
                .Rechteck({0, 0, 4, 1}, Rot)
                .Pop()
                .Fertig(),
            g, 1, g.Gesamt());
  EXPECT_EQ(At(g, 1, 0), 0xFFFF0000u);
  EXPECT_EQ(At(g, 2, 0), 0u);
  // A luminance mask of mid grey halves the content.
  auto grau = std::make_shared<DrawingList>(Liste().Rechteck({0, 0, 4, 1}, Color{255, 128, 128, 128}).befehle);
  PixelFlaeche h(4, 1);
  r.Zeichne(Liste()
                .Push(DrawingCommandKind::PushOpacityMask, 1, BlendMode::Normal,
                      std::make_shared<OpacityMask>(OpacityMask{grau, true}))
                .Rechteck({0, 0, 4, 1}, Rot)
                .Pop()
                .Fertig(),
            h, 1, h.Gesamt());
  EXPECT_EQ(At(h, 3, 0), 0x80800000u);
}

TEST(RasterisiererTest, GedrehterClipUndWiederherstellung) {
  Rasterisierer r;
  PixelFlaeche f(20, 20);
  // A diamond clip (a rectangle rotated by 45°) then a full rectangle after the pop.
  auto raute = PathBuilder().MoveTo(10, 2).LineTo(18, 10).LineTo(10, 18).LineTo(2, 10).Close().Build(FillRule::Nonzero);
  r.Zeichne(Liste().Clip(raute).Rechteck({0, 0, 20, 20}, Schwarz).Pop().Rechteck({0, 0, 20, 1}, Rot).Fertig(), f, 1,
            f.Gesamt());
  EXPECT_EQ(Alpha(f, 10, 10), 255);
  EXPECT_EQ(Alpha(f, 3, 3), 0);
  EXPECT_EQ(Alpha(f, 19, 19), 0);
  EXPECT_EQ(Alpha(f, 6, 6), 255);
  EXPECT_EQ(Alpha(f, 5, 6), 128);  // cut in half by the diagonal border
  for (int x = 0; x < 20; ++x) EXPECT_EQ(At(f, x, 0), 0xFFFF0000u) << "mask and bounds restored";
  EXPECT_EQ(r.Masken(), 1);  // the clip mask went back to the pool

  // A pixel-aligned clip under a scale only narrows the bounds; nested clips multiply.
  PixelFlaeche g(10, 10);
  r.Zeichne(Liste().Clip(PathGeometry::Rectangle({1, 1, 2, 2})).Rechteck({0, 0, 10, 10}, Rot).Pop().Fertig(), g, 2,
            g.Gesamt());
  // At scale 2 the clip covers 2 … 6 in both directions, so pixel 5 is the last one painted and 6
  // stays empty.
  EXPECT_EQ(At(g, 2, 2), 0xFFFF0000u);
  EXPECT_EQ(At(g, 5, 5), 0xFFFF0000u);
  EXPECT_EQ(At(g, 6, 6), 0u);
  EXPECT_EQ(At(g, 1, 1), 0u);
  PixelFlaeche h(4, 1);
  r.Zeichne(Liste()
                .Clip(PathGeometry::Rectangle({0, 0, 2.5, 1}))
                .Clip(PathGeometry::Rectangle({1.5, 0, 3, 1}))
                .Rechteck({0, 0, 4, 1}, Schwarz)
                .Pop()
                .Pop()
                .Fertig(),
            h, 1, h.Gesamt());
  EXPECT_EQ(Alpha(h, 0, 0), 0);
  // The outer clip ends at 2.5 and the inner one begins at 1.5. Pixel 1 is full in the first and
  // half in the second, pixel 2 the other way round, so both products are one half.
  EXPECT_EQ(Alpha(h, 1, 0), 128);
  EXPECT_EQ(Alpha(h, 2, 0), 128);
  EXPECT_EQ(Alpha(h, 3, 0), 0);
}

// The second Pop has no Push to close and must throw. The same rasteriser is then used for an
// ordinary list, which would come out wrong if layers, clips or bounds of the failed call had
// survived.
TEST(RasterisiererTest, PopOhnePushUndWiederverwendung) {
  Rasterisierer r;
  PixelFlaeche f(4, 4);
  EXPECT_THROW(
      r.Zeichne(Liste().Push(DrawingCommandKind::PushOpacity, 0.5).Rechteck({0, 0, 4, 4}, Schwarz).Pop().Pop().Fertig(),
                f, 1, f.Gesamt()),
      basis::BereichFehler);
  // An error inside an open layer drops it without compositing; the next call starts clean.
  PixelFlaeche g(4, 4);
  r.Zeichne(Liste().Rechteck({0, 0, 4, 4}, Rot).Fertig(), g, 1, g.Gesamt());
  EXPECT_EQ(At(g, 3, 3), 0xFFFF0000u);
}

TEST(RasterisiererTest, StrichUndVerlauf) {
  Rasterisierer r;
  PixelFlaeche f(40, 20);
  auto stift = std::make_shared<Pen>(Voll(Schwarz), 2);
  // Under a scale of 2 the width becomes 4: rows 8 … 11 between x 10 and 30.
  r.Zeichne(Liste().Fuelle(PathGeometry::Linie({5, 5}, {15, 5}), nullptr, stift).Fertig(), f, 2, f.Gesamt());
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      EXPECT_EQ(Alpha(f, x, y), (y >= 8 && y < 12 && x >= 10 && x < 30) ? 255 : 0) << x << "," << y;

  const GradientStop stops[] = {{0, Rot}, {1, Blau}};
  auto verlauf = std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{16, 0});
  PixelFlaeche g(16, 1);
  r.Zeichne(Liste().Fuelle(PathGeometry::Rectangle({0, 0, 16, 1}), verlauf).Fertig(), g, 1, g.Gesamt());
  // The expected colours come from the sampler at pixel centres, hence x + 0.5. Both stops are
  // opaque and without green, so only red and blue need to be put together.
  Abtaster a;
  Abtaster::Erzeuge(verlauf, Matrix::Identity, a);
  for (int x = 0; x < 16; ++x) {
    const Farbe4 c = a.Farbe(x + 0.5, 0.5);
    EXPECT_EQ(At(g, x, 0), 0xFF000000u | (static_cast<std::uint32_t>(c.R * 255 + 0.5f) << 16) |
                               static_cast<std::uint32_t>(c.B * 255 + 0.5f));
  }
}

TEST(RasterisiererTest, VerlaufGleichtEinzelnenPixeln) {
  // A gradient over a busy destination equals blending each pixel's table colour on its own:
  // opaque entries replace the pixel, translucent ones blend, beyond the end nothing changes.
  // Without a transform the rectangle path fills; under a rotation the coverage path does.
  const GradientStop stops[] = {{0, Rot}, {0.5, Color{255, 30, 160, 90}}, {1, Color{90, 0, 0, 255}}};
  auto linear = std::make_shared<LinearGradientBrush>(stops, Point{3, 0}, Point{70, 9});
  // Beyond the end of the linear gradient nothing is to be painted; this gives the test pixels
  // that must keep their background.
  linear->SetNachEnde(false);
  auto rund = std::make_shared<RadialGradientBrush>(stops, Point{40, 12}, 30, 9);
  // A pure rotation, since 0.96² + 0.28² = 1. The large rectangle still covers the whole surface
  // when turned, so no edge reaches a pixel and only the gradient decides.
  const Matrix gedreht{0.96, 0.28, -0.28, 0.96, 2, -3};
  auto bunt = [] {
    PixelFlaeche f(80, 24);
    // The unsigned product wraps around, for example to 0x00804020 for the factor 2, and gives
    // seven different backgrounds.
    for (std::size_t i = 0; i < f.Pixel().size(); ++i) f.Pixel()[i] = 0x80402010u * static_cast<std::uint32_t>(i % 7);
    return f;
  };
  for (const std::shared_ptr<const Brush>& pinsel :
       {std::shared_ptr<const Brush>(linear), std::shared_ptr<const Brush>(rund)})
    for (const Matrix& m : {Matrix::Identity, gedreht}) {
      PixelFlaeche ist = bunt(), soll = bunt();
      Rasterisierer r;
      r.Zeichne(Liste().Transform(m).Fuelle(PathGeometry::Rectangle({-40, -40, 160, 110}), pinsel).Pop().Fertig(), ist,
                1, ist.Gesamt());
      Abtaster a;
      ASSERT_TRUE(Abtaster::Erzeuge(pinsel, m, a));
      ASSERT_TRUE(a.Tabelle);
      const auto& farben = a.Tabelle->Vormultiplizierte();
      Liste einzeln;
      int ohne = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) {
          const Farbe4 c = a.Farbe(x + 0.5, y + 0.5);
          // The sampler returns entries of the table unchanged, so an exact comparison finds the
          // index. That index then leads to the same entry as a plain colour, which can be drawn
          // as a rectangle of one pixel.
          const auto k = static_cast<std::size_t>(std::find(farben.begin(), farben.end(), c) - farben.begin());
          if (k == farben.size()) {
            // A colour that is not in the table may only be the empty one, from beyond the
            // gradient's end. Such a pixel gets no rectangle and so keeps its background in the
            // reference.
            ASSERT_EQ(c, Farbe4{});
            ++ohne;
            continue;
          }
          einzeln.Rechteck({static_cast<double>(x), static_cast<double>(y), 1, 1}, a.Tabelle->Eintraege()[k]);
        }
      if (pinsel == linear) {
        // Makes sure that the linear gradient really leaves pixels out; otherwise that case would
        // go untested.
        EXPECT_GT(ohne, 0);
      }
      r.Zeichne(einzeln.Fertig(), soll, 1, soll.Gesamt());
      EXPECT_EQ(ist.Pixel(), soll.Pixel());
    }
}

// Holds one opaque, one translucent, one transparent and one white pixel, in rows from the top, so
// that copying, blending and skipping each occur once or more.
std::shared_ptr<const BitmapSource> Bild2x2() {
  return std::make_shared<const BitmapSource>(2, 2,
                                              std::make_shared<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{
                                                  0xFF102030u, 0x80402010u, 0u, 0xFFFFFFFFu}),
                                              96, 96);
}

TEST(RasterisiererTest, Bilder) {
  Rasterisierer r;
  PixelFlaeche f(4, 4);
  f.Pixel().assign(16, 0xFF0000FFu);
  r.Zeichne(Liste().Bild(Bild2x2(), {1, 1, 2, 2}, BitmapScalingMode::NearestNeighbor).Fertig(), f, 1, f.Gesamt());
  EXPECT_EQ(At(f, 1, 1), 0xFF102030u);  // copied bit for bit
  EXPECT_EQ(At(f, 2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(At(f, 1, 2), 0xFF0000FFu);  // transparent: skipped
  // The pixel is premultiplied, so its parts are added as they are: blue becomes 0x10 + 255 × 127
  // / 255 = 143 = 0x8F, and red and green stay 0x40 and 0x20.
  EXPECT_EQ(At(f, 2, 1), 0xFF40208Fu);  // translucent: blended
  EXPECT_EQ(At(f, 0, 0), 0xFF0000FFu);
  // Half a pixel off: sampled instead, the covered border pixels get partial coverage.
  PixelFlaeche g(4, 4);
  r.Zeichne(Liste().Bild(Bild2x2(), {0.5, 0.5, 2, 2}, BitmapScalingMode::NearestNeighbor).Fertig(), g, 1, g.Gesamt());
  EXPECT_EQ(Alpha(g, 0, 0), 64);        // a quarter of an opaque pixel
  EXPECT_EQ(At(g, 1, 1), 0xFFFFFFFFu);  // nearest on the border: the pixel right and below
  EXPECT_EQ(Alpha(g, 2, 2), 64);
}

// Against clearing the region first and drawing after: opaque blocks of 32, 8 and single
// pixels, holes of every kind, clips, layers and lists that fail, rows reached from above and
// below, opaque rectangles across whole rows, on one reused rasteriser.
TEST(RasterisiererTest, GrundiertGleichtFuellenUndZeichnen) {
  // A width of 45 is 32 + 8 + 5, so one opaque row goes through the large blocks, the small block
  // and the single pixels. Rows 0 and 5 stay fully opaque; the other four get one disturbed pixel
  // each.
  std::vector<std::uint32_t> pixel(45 * 6, 0xFF336699u);
  pixel[1 * 45 + 3] = 0;             // transparent inside the first block of 32
  pixel[2 * 45 + 36] = 0x80402010u;  // translucent in the block of 8
  pixel[3 * 45 + 43] = 0x7F000000u;  // in the last pixels
  pixel[4 * 45 + 0] = 0xFE112233u;   // alpha one short
  auto bild = std::make_shared<const BitmapSource>(45, 6, std::make_shared<std::vector<std::uint32_t>>(pixel), 96, 96);
  const auto nn = BitmapScalingMode::NearestNeighbor;
  const auto rund = PathGeometry::RoundedRectangle({4, 3, 40, 6}, 3, 3);
  const Color halb{128, 100, 0, 60};
  struct Fall {
    const char* name;
    Liste liste;
    PixelRechteck bereich;
  } faelle[] = {
      {"Bild zuerst, Bereich mit Rand", Liste().Bild(bild, {5, 4, 45, 6}, nn), {4, 3, 47, 8}},
      {"Bild unter Verschiebung und Rechteckclip",
       Liste()
           .Transform(Matrix::CreateTranslation(2, 1))
           .Clip(PathGeometry::Rectangle({3, 3, 30, 4}))
           .Bild(bild, {1, 2, 45, 6}, nn)
           .Pop()
           .Pop(),
       {0, 0, 60, 16}},
      {"Bild im runden Clip", Liste().Clip(rund).Bild(bild, {2, 2, 45, 6}, nn).Pop(), {0, 0, 60, 16}},
      {"Bild unter Deckkraft",
       Liste().Push(DrawingCommandKind::PushOpacity, 0.5).Bild(bild, {2, 2, 45, 6}, nn).Pop(),
       {0, 0, 60, 16}},
      {"Bild nach einem Rechteck", Liste().Rechteck({0, 0, 9, 9}, Rot).Bild(bild, {2, 2, 45, 6}, nn), {0, 0, 60, 16}},
      {"zwei Bilder", Liste().Bild(bild, {2, 2, 45, 6}, nn).Bild(bild, {10, 5, 45, 6}, nn), {0, 0, 60, 16}},
      {"Bild nur zum Teil im Bereich", Liste().Bild(bild, {-20, 12, 45, 6}, nn), {1, 1, 30, 14}},
      {"Bild ausserhalb des Bereichs", Liste().Bild(bild, {40, 0, 45, 6}, nn), {0, 8, 30, 8}},
      {"Bild auf halben Pixeln", Liste().Bild(bild, {2.5, 2, 45, 6}, nn), {0, 0, 60, 16}},
      {"Bild geglaettet", Liste().Bild(bild, {2, 2, 45, 6}, BitmapScalingMode::HighQuality), {0, 0, 60, 16}},
      {"Bereich ueber die Flaeche hinaus", Liste().Bild(bild, {30, 12, 45, 6}, nn), {20, 10, 80, 80}},
      {"leere Liste", Liste(), {3, 3, 20, 5}},
      {"nur Push und Pop", Liste().Push(DrawingCommandKind::PushOpacity, 0.5).Clip(rund).Pop().Pop(), {3, 3, 20, 5}},
      {"Fehler vor dem Bild", Liste().Pop().Bild(bild, {2, 2, 45, 6}, nn), {0, 0, 60, 16}},
      {"volle deckende Zeilen, dann darueber und darunter",
       Liste().Rechteck({-5, 5, 70, 4}, Rot).Fuelle(PathGeometry::Ellipse({30, 8}, 25, 6), Voll(halb)),
       {0, 0, 60, 16}},
      {"volle Zeilen von unten nach oben",
       Liste()
           .Rechteck({0, 10, 60, 3}, Rot)
           .Rechteck({0, 2, 60, 3}, Blau)
           .Fuelle(PathGeometry::Ellipse({30, 8}, 25, 6), Voll(halb)),
       {0, 0, 60, 16}},
      {"volle Zeilen im Bereich mit Rand",
       Liste().Rechteck({0, 0, 60, 6}, Rot).Rechteck({0, 9, 60, 3}, Blau),
       {4, 3, 47, 8}},
      {"Zeilen fast ganz", Liste().Rechteck({1, 4, 59, 4}, Rot), {0, 0, 60, 16}},
      {"durchscheinende volle Zeilen", Liste().Rechteck({0, 4, 60, 4}, halb), {0, 0, 60, 16}},
      {"volle Zeilen unter Deckkraft",
       Liste().Push(DrawingCommandKind::PushOpacity, 0.5).Rechteck({0, 4, 60, 4}, Rot).Pop(),
       {0, 0, 60, 16}},
      {"volle Zeilen im runden Clip", Liste().Clip(rund).Rechteck({0, 0, 60, 16}, Rot).Pop(), {0, 0, 60, 16}},
      {"Fehler nach vollen Zeilen", Liste().Rechteck({0, 4, 60, 4}, Rot).Pop(), {0, 0, 60, 16}},
  };
  // Both are kept over the whole table, including the cases that throw, so a background or layer
  // left over from one case would spoil a later one.
  Rasterisierer r, vergleich;
  for (const std::uint32_t grund : {0xFFFFFFFFu, 0u, 0x80402010u}) {
    for (const auto& fall : faelle) {
      SCOPED_TRACE(std::string(fall.name) + " auf " + std::to_string(grund));
      const DrawingList liste = fall.liste.Fertig();
      PixelFlaeche erwartet(60, 16), f(60, 16);
      // The odd factor gives each pixel a colour different from the others. A write outside the
      // region, or a pixel moved to the wrong place, therefore shows up.
      for (std::size_t i = 0; i < erwartet.Pixel().size(); ++i)
        erwartet.Pixel()[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
      f.Pixel() = erwartet.Pixel();
      // The region may reach beyond the surface: {20, 10, 80, 80} is cut to 40 × 6 pixels before
      // the reference is cleared by hand.
      const PixelRechteck b = fall.bereich.Schnitt(erwartet.Gesamt());
      for (std::int32_t y = b.Y; y < b.Unten(); ++y)
        for (std::int32_t x = b.X; x < b.Rechts(); ++x) erwartet.Pixel()[static_cast<std::size_t>(y * 60 + x)] = grund;
      bool fehler = false, fehlerErwartet = false;
      // An error is part of some cases. The pixels are compared afterwards all the same, since
      // what was drawn before the error and the whole background must be there.
      try {
        vergleich.Zeichne(liste, erwartet, 1, fall.bereich);
      } catch (const basis::BereichFehler&) {
        fehlerErwartet = true;
      }
      // In the case with the error before the image, the image is still the first writing command,
      // as Pop writes nothing. The background then waits for an image that is never reached and
      // has to be written on the way out.
      try {
        r.ZeichneGrundiert(liste, f, 1, fall.bereich, grund);
      } catch (const basis::BereichFehler&) {
        fehler = true;
      }
      EXPECT_EQ(fehler, fehlerErwartet);
      EXPECT_EQ(f.Pixel(), erwartet.Pixel());
    }
  }
}

// Glyph 1 is a square of 500 × 500 units; 1000 units per em. Glyph 2 has a colour layer
// without a brush of its own.
class Testschrift : public IGlyphTypeface {
public:
  // Any other glyph has no outline, so a run with glyph 2 can only show something through its
  // colour layer.
  bool TryGetGlyphOutline(std::int32_t glyph, std::shared_ptr<const PathGeometry>& o) const override {
    if (glyph != 1) return false;
    o = PathBuilder().MoveTo(0, 0).LineTo(500, 0).LineTo(500, 500).LineTo(0, 500).Close().Build(FillRule::Nonzero);
    return true;
  }
  bool TryGetFarbebenen(std::int32_t glyph, std::vector<Farbebene>& ebenen) const override {
    // The caller hands in the same vector for glyph after glyph, so it may still hold the layers
    // of the one before.
    ebenen.clear();
    if (glyph != 2) return false;
    ebenen.push_back(
        {PathBuilder().MoveTo(0, 0).LineTo(500, 0).LineTo(500, 500).LineTo(0, 500).Close().Build(FillRule::Nonzero),
         nullptr, Matrix::Identity});
    return true;
  }
};

// A run of a single glyph whose position is the origin itself. By default each call makes its own
// typeface; a test in which several runs are to share cache entries has to pass one in.
std::shared_ptr<const GlyphRun> Lauf(double em, Point ursprung, std::int32_t glyphe = 1,
                                     std::shared_ptr<const IGlyphTypeface> s = std::make_shared<Testschrift>()) {
  const std::int32_t g[] = {glyphe};
  const Point p[] = {{0, 0}};
  return std::make_shared<GlyphRun>(std::move(s), em, ursprung, g, p);
}

TEST(RasterisiererTest, GlyphenAusDemCache) {
  Rasterisierer r;
  PixelFlaeche f(40, 20);
  const auto schrift = std::make_shared<Testschrift>();
  // 16-pixel em: an 8 × 8 square standing on the baseline.
  r.Zeichne(Liste().Glyphen(Lauf(16, {10, 15}, 1, schrift), Voll(Schwarz)).Fertig(), f, 1, f.Gesamt());
  EXPECT_EQ(r.Cache().Anzahl(), 1u);
  EXPECT_EQ(Alpha(f, 10, 7), 255);
  EXPECT_EQ(Alpha(f, 17, 14), 255);
  EXPECT_EQ(Alpha(f, 18, 14), 0);
  EXPECT_EQ(Alpha(f, 10, 15), 0);
  // Quarter-pixel steps: 10.25 is a second entry, 20 reuses the first, 10.9 snaps to 11 step 0.
  for (double x : {20.0, 10.25, 10.9})
    r.Zeichne(Liste().Glyphen(Lauf(16, {x, 15.4}, 1, schrift), Voll(Schwarz)).Fertig(), f, 1, f.Gesamt());
  // Only x is cached in steps. The y of 15.4 is rounded to row 15 when drawing and adds no entry,
  // so the four runs need just step 0 and step 1.
  EXPECT_EQ(r.Cache().Anzahl(), 2u);
  PixelFlaeche g(40, 20);
  r.Zeichne(Liste().Glyphen(Lauf(16, {10.5, 5.5}), Voll(Schwarz)).Fertig(), g, 1, g.Gesamt());
  EXPECT_EQ(Alpha(g, 10, 5), 128);  // step 2: half a pixel in
  EXPECT_EQ(Alpha(g, 10, 6), 0);    // y 5.5 snaps to row 6: rows −2 … 5
  EXPECT_EQ(Alpha(g, 11, 0), 255);
  EXPECT_EQ(Alpha(g, 11, 5), 255);
}

TEST(RasterisiererTest, GlyphenOhneCache) {
  Rasterisierer r;
  PixelFlaeche f(400, 400);
  // Rotated: never the cache; filled from the outline.
  r.Zeichne(Liste().Transform({0, 1, -1, 0, 100, 0}).Glyphen(Lauf(16, {10, 15}), Voll(Schwarz)).Pop().Fertig(), f, 1,
            f.Gesamt());
  EXPECT_EQ(r.Cache().Anzahl(), 0u);
  EXPECT_EQ(Alpha(f, 90, 13), 255);  // (10..18, 7..15) turned: x 85..93, y 10..18
  // 300-pixel em: outline, no cache.
  r.Zeichne(Liste().Glyphen(Lauf(300, {0, 390}), Voll(Schwarz)).Fertig(), f, 1, f.Gesamt());
  EXPECT_EQ(r.Cache().Anzahl(), 0u);
  // Half of 300 units per em gives a square of 150 pixels: columns 0 … 149 and rows 240 … 389. The
  // tested pixel lies in its last column near the top.
  EXPECT_EQ(Alpha(f, 149, 241), 255);
  // No outlines: nothing; colour layers without a brush: the run's brush.
  PixelFlaeche g(20, 20);
  r.Zeichne(Liste().Glyphen(Lauf(16, {2, 15}, 1, GlyphRun::OhneUmrisse()), Voll(Schwarz)).Fertig(), g, 1, g.Gesamt());
  for (std::uint32_t p : g.Pixel()) EXPECT_EQ(p, 0u);
  r.Zeichne(Liste().Glyphen(Lauf(16, {2, 15}, 2), Voll(Rot)).Fertig(), g, 1, g.Gesamt());
  // The layer square spans x 2 … 10 and y 7 … 15, and its missing brush is replaced by the red one
  // of the run.
  EXPECT_EQ(At(g, 5, 10), 0xFFFF0000u);
}

TEST(RasterisiererTest, ZufaelligeListenBleibenImBereich) {
  // Damaged and extreme values anywhere: nothing may fail or write outside bereich.
  std::mt19937 z(99);
  const double werte[] = {0, 1.5, -3, 7.25, 15.9, 40, -1e12, 1e12, 1e300, NAN, INFINITY, -INFINITY, 1e-300, 3.49999};
  auto wert = [&] { return werte[z() % std::size(werte)] * (z() % 2 ? 1 : 0.37); };
  // Points mostly lie on or near the surface, so that something is really drawn; about one in
  // eight gets an extreme value added.
  auto punkt = [&] { return std::uniform_real_distribution<double>(-4, 24)(z) + (z() % 8 == 0 ? wert() : 0); };
  auto geometrie = [&] {
    PathBuilder b;
    const int figuren = 1 + static_cast<int>(z() % 3);
    for (int f = 0; f < figuren; ++f) {
      b.MoveTo(punkt(), punkt());
      for (int i = 0, n = static_cast<int>(z() % 6); i < n; ++i) {
        switch (z() % 3) {
          case 0: b.LineTo(punkt(), punkt()); break;
          case 1: b.QuadraticTo(punkt(), punkt(), punkt(), punkt()); break;
          default: b.CubicTo(punkt(), punkt(), punkt(), punkt(), punkt(), punkt()); break;
        }
      }
      if (z() % 2) b.Close();
    }
    return b.Build(z() % 2 ? FillRule::Nonzero : FillRule::EvenOdd);
  };
  const GradientStop stops[] = {{0, Rot}, {0.5, Color{0, 0, 0, 0}}, {1, Blau}};
  std::vector<std::shared_ptr<const Brush>> pinsel = {
      Voll(Rot), Voll(Color{90, 10, 200, 30}), std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{20, 5}),
      std::make_shared<RadialGradientBrush>(stops, Point{8, 8}, 6, 3), nullptr};
  Rasterisierer r;
  for (int fall = 0; fall < 300; ++fall) {
    Liste l;
    // Counts the open pushes. Pop is only chosen while one is open and the rest are closed after
    // the loop, because a Pop too many would throw and end the test for the wrong reason.
    int tiefe = 0;
    for (int i = 0, n = 2 + static_cast<int>(z() % 12); i < n; ++i) {
      switch (z() % 9) {
        case 0: l.Transform({wert() + 1, wert() * 0.1, wert() * 0.1, 1 + wert(), wert(), wert()}), ++tiefe; break;
        case 1: l.Clip(geometrie()), ++tiefe; break;
        case 2: l.Push(DrawingCommandKind::PushOpacity, std::fabs(wert()) * 0.1), ++tiefe; break;
        case 3: l.Push(DrawingCommandKind::PushBlendMode, 1, static_cast<BlendMode>(z() % 18)), ++tiefe; break;
        case 4:
          if (tiefe > 0) l.Pop(), --tiefe;
          break;
        case 5: {
          std::uniform_real_distribution<double> endlich(0, 6);
          const double muster[] = {endlich(z) * 0.2, endlich(z) * 0.1};
          auto stift =
              std::make_shared<Pen>(pinsel[z() % 4], endlich(z) * (z() % 9 ? 0.3 : 1e6),
                                    static_cast<PenLineJoin>(z() % 3), static_cast<PenLineCap>(z() % 3), 1 + endlich(z),
                                    std::span<const double>(muster, z() % 2 ? 2 : 0), endlich(z) - 3);
          l.Fuelle(geometrie(), pinsel[z() % pinsel.size()], stift);
          break;
        }
        case 6: l.Bild(Bild2x2(), {punkt(), punkt(), punkt(), punkt()}, static_cast<BitmapScalingMode>(z() % 4)); break;
        default: l.Fuelle(geometrie(), pinsel[z() % 4]); break;
      }
    }
    while (tiefe-- > 0) l.Pop();
    PixelFlaeche f(20, 16);
    // The region may begin up to two pixels outside the surface, reach beyond its far sides or be
    // empty.
    const PixelRechteck bereich{static_cast<std::int32_t>(z() % 10) - 2, static_cast<std::int32_t>(z() % 8) - 2,
                                static_cast<std::int32_t>(z() % 20), static_cast<std::int32_t>(z() % 16)};
    r.Zeichne(l.Fertig(), f, fall % 5 ? 1 : 1.75, bereich);
    const PixelRechteck innen = bereich.Schnitt(f.Gesamt());
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x)
        if (!(x >= innen.X && x < innen.Rechts() && y >= innen.Y && y < innen.Unten())) {
          // Only pixels outside the region are checked; they must still be 0. What is drawn inside
          // is not judged here, only that it happens without an error.
          ASSERT_EQ(At(f, x, y), 0u) << "Fall " << fall << " Pixel " << x << "," << y;
        }
  }
}

TEST(RasterisiererTest, Farbbildglyphe) {
  // A 2 × 2 colour bitmap over the em square: its top row lands at the top of the glyph.
  class Bildschrift : public IGlyphTypeface {
  public:
    bool TryGetGlyphOutline(std::int32_t, std::shared_ptr<const PathGeometry>&) const override { return false; }
    bool TryGetFarbbild(std::int32_t, double, Farbbild& bild) const override {
      const std::uint32_t px[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
      // The bitmap covers the full em of 1000 units, which at 16 pixels and the origin (4, 20) is
      // x 4 … 20 and y 4 … 20. Each bitmap pixel becomes 8 × 8 pixels.
      bild = {BitmapSource::Create(2, 2, px, 96, 96), {0, 0, 1000, 1000}};
      return true;
    }
  };
  Rasterisierer r;
  PixelFlaeche f(40, 40);
  r.Zeichne(Liste().Glyphen(Lauf(16, {4, 20}, 7, std::make_shared<Bildschrift>()), Voll(Schwarz)).Fertig(), f, 1,
            f.Gesamt());
  EXPECT_EQ(At(f, 5, 5), 0xFFFF0000u);   // top left
  EXPECT_EQ(At(f, 18, 5), 0xFF00FF00u);  // top right
  EXPECT_EQ(At(f, 5, 18), 0xFF0000FFu);  // bottom left
  EXPECT_EQ(At(f, 4, 3), 0u);            // above the em
  // The colour bitmap is tried before the cached mask, so the cache is never asked for this glyph.
  EXPECT_EQ(r.Cache().Anzahl(), 0u);
}

}  // namespace
}  // namespace varnek::ui

namespace varnek::ui {
namespace {

// Names the kinds that open a layer of their own. Transforms and clips are left out, as they only
// change how the following commands are drawn.
bool IstEbene(DrawingCommandKind k) {
  return k == DrawingCommandKind::PushOpacity || k == DrawingCommandKind::PushBlendMode ||
         k == DrawingCommandKind::PushOpacityMask;
}

// The same list with a glyph run that draws nothing at the start of every layer: no box can be
// told for a run, so each layer takes its whole clip bounds, as before layers were sized.
DrawingList Ganz(const Liste& l) {
  std::vector<DrawingCommand> aus;
  for (const DrawingCommand& c : l.befehle) {
    aus.push_back(c);
    if (!IstEbene(c.Kind)) continue;
    // The run stands directly behind the push, also in nested layers, so each layer meets it
    // before its real content. Its typeface without outlines keeps it from changing a pixel.
    DrawingCommand g;
    g.Kind = DrawingCommandKind::DrawGlyphRun;
    g.GlyphRun = Lauf(16, {3, 3}, 1, GlyphRun::OhneUmrisse());
    g.Brush = Voll(Schwarz);
    aus.push_back(g);
  }
  return DrawingList(std::move(aus));
}

// A geometry whose points were rewritten after its bounds were taken: it draws beyond them.
std::shared_ptr<const PathGeometry> VeralteteGrenzen(Rect alt, Rect neu) {
  // The second call replaces the corners after Fertig. With {30, 20, 4, 4} and {3, 2, 55, 40} the
  // geometry claims x 30 … 34 but paints x 3 … 58.
  auto g = PathGeometry::EigenerPuffer(false, 1, FillRule::Nonzero);
  g->SetzeRechteck(0, alt.X, alt.Y, alt.X + alt.Width, alt.Y + alt.Height);
  g->Fertig();
  g->SetzeRechteck(0, neu.X, neu.Y, neu.X + neu.Width, neu.Y + neu.Height);
  return g;
}

// Blocks of 3 × 2 pixels in opaque, translucent and empty colours, so a layer composited with an
// offset or over the wrong pixels shows up.
void Grund(PixelFlaeche& f) {
  const std::uint32_t muster[] = {0xFF336699u, 0x80402010u, 0u, 0xFFFFFFFFu, 0x40104020u};
  for (int y = 0; y < f.Hoehe(); ++y)
    for (int x = 0; x < f.Breite(); ++x)
      f.Pixel()[static_cast<std::size_t>(y * f.Breite() + x)] = muster[(x / 3 + y / 2) % 5];
}

// Layers hold only what their commands can reach; whatever they reach, with transforms, strokes,
// clips, nesting, masks, glyphs, images, and bounds that lie, not one pixel may differ from a
// layer of the whole clip bounds. One rasteriser draws all cases in turn, so its pooled
// surfaces of other sizes and places are reused; the reference is fresh each time.
TEST(RasterisiererTest, EbenenSchneidenNichtsAb) {
  // The cosine of 30°. With 0.85 = 1.7 × sin 30° the matrix below turns by 30° and enlarges by
  // 1.7.
  const double w = std::numbers::sqrt3 / 2;
  auto rund = [](Rect r) { return PathGeometry::RoundedRectangle(r, 4, 4); };
  auto dreieck = PathBuilder().MoveTo(5, 40).LineTo(50, 36).LineTo(5, 33).Close().Build(FillRule::Nonzero);
  auto schraeg =
      PathBuilder().MoveTo(20, 2).LineTo(44, 14).LineTo(30, 40).LineTo(6, 28).Close().Build(FillRule::Nonzero);
  // At a width of 5 the stroke reaches 2.5 beyond the geometry, and mitres and square ends reach
  // farther still. A layer sized by the geometry's bounds alone would cut it off.
  auto stift =
      std::make_shared<Pen>(Voll(Blau), 5, PenLineJoin::Miter, PenLineCap::Square, 10, std::span<const double>(), 0);
  auto maske = std::make_shared<OpacityMask>(
      OpacityMask{std::make_shared<DrawingList>(Liste().Rechteck({0, 0, 30, 48}, Color{200, 1, 2, 3}).befehle), false});
  const GradientStop stops[] = {{0, Rot}, {1, Color{60, 0, 40, 20}}};
  auto verlauf = std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{40, 10});
  using K = DrawingCommandKind;
  const struct {
    const char* name;
    Liste liste;
    PixelRechteck bereich;
  } faelle[] = {
      {"Rechtecke",
       Liste()
           .Push(K::PushOpacity, 0.6)
           .Fuelle(rund({5, 5, 30, 30}), Voll(Rot))
           .Fuelle(rund({20, 15, 30, 30}), Voll(Blau))
           .Pop(),
       {0, 0, 64, 48}},
      {"gedreht und gestreckt in der Ebene",
       Liste()
           .Push(K::PushOpacity, 0.5)
           .Transform({1.7 * w, 0.85, -0.85, 1.7 * w, 30.25, 3.5})
           .Fuelle(rund({0, 0, 14, 9}), verlauf)
           .Pop()
           .Pop(),
       {0, 0, 64, 48}},
      {"verschoben um die Ebene",
       Liste()
           .Transform({1, 0, 0, 1, 10.5, 7.25})
           .Push(K::PushOpacity, 0.7)
           .Fuelle(PathGeometry::Ellipse({20, 15}, 18, 9), Voll(Color{180, 20, 160, 40}))
           .Pop()
           .Pop(),
       {0, 0, 64, 48}},
      {"breiter Strich mit Gehrung und eckigen Enden",
       Liste()
           .Push(K::PushOpacity, 0.8)
           .Fuelle(dreieck, nullptr, stift)
           .Fuelle(PathGeometry::Linie({40, 5}, {58, 20}), nullptr, stift)
           .Pop(),
       {0, 0, 64, 48}},
      {"Clip in der Ebene",
       Liste()
           .Push(K::PushOpacity, 0.6)
           .Clip(schraeg)
           .Rechteck({0, 0, 64, 48}, Rot)
           .Pop()
           .Rechteck({50, 40, 6, 6}, Blau)
           .Pop(),
       {0, 0, 64, 48}},
      {"Clip um die Ebene, Inhalt darüber hinaus",
       Liste()
           .Clip(PathGeometry::Rectangle({8, 6, 30, 20}))
           .Push(K::PushOpacity, 0.5)
           .Rechteck({0, 0, 64, 48}, Rot)
           .Pop()
           .Pop(),
       {0, 0, 64, 48}},
      {"verschachtelt mit Mischmodus",
       Liste()
           .Push(K::PushOpacity, 0.7)
           .Rechteck({2, 2, 10, 10}, Rot)
           .Transform({1, 0, 0, 1, 30, 20})
           .Push(K::PushBlendMode, 1, BlendMode::Multiply)
           .Rechteck({0, 0, 20, 20}, Color{255, 128, 200, 40})
           .Push(K::PushOpacity, 0.5)
           .Fuelle(PathGeometry::Ellipse({-10, 5}, 12, 6), Voll(Blau))
           .Pop()
           .Pop()
           .Pop()
           .Rechteck({50, 2, 8, 8}, Blau)
           .Pop(),
       {0, 0, 64, 48}},
      {"Deckkraftmaske",
       Liste().Push(K::PushOpacityMask, 0.9, BlendMode::Normal, maske).Fuelle(rund({10, 8, 40, 30}), verlauf).Pop(),
       {0, 0, 64, 48}},
      {"Glyphen",
       Liste().Push(K::PushOpacity, 0.6).Glyphen(Lauf(32, {20, 40}), Voll(Rot)).Rechteck({2, 2, 5, 5}, Blau).Pop(),
       {0, 0, 64, 48}},
      {"Bilder",
       Liste()
           .Push(K::PushOpacity, 0.6)
           .Bild(Bild2x2(), {40, 30, 2, 2}, BitmapScalingMode::NearestNeighbor)
           .Bild(Bild2x2(), {3.5, 20.25, 17, 9}, BitmapScalingMode::Linear)
           .Pop(),
       {0, 0, 64, 48}},
      {"Grenzen kleiner als der Inhalt",
       Liste().Push(K::PushOpacity, 0.6).Fuelle(VeralteteGrenzen({30, 20, 4, 4}, {3, 2, 55, 40}), Voll(Rot)).Pop(),
       {0, 0, 64, 48}},
      {"innere Ebene wächst, dann die äussere",
       Liste()
           .Push(K::PushOpacity, 0.8)
           .Rechteck({40, 30, 4, 4}, Blau)
           .Push(K::PushOpacity, 0.5)
           .Rechteck({42, 32, 3, 3}, Rot)
           .Fuelle(VeralteteGrenzen({42, 32, 2, 2}, {1, 1, 60, 44}), Voll(Color{255, 0, 200, 0}))
           .Pop()
           .Pop(),
       {0, 0, 64, 48}},
      {"Teilbereich, Inhalt über den Rand",
       Liste().Push(K::PushOpacity, 0.6).Fuelle(PathGeometry::Ellipse({0, 0}, 40, 30), Voll(Rot)).Pop(),
       {5, 4, 30, 20}},
  };
  Rasterisierer r;
  // In the second round the pool already holds surfaces from the first, so even the early cases
  // are drawn into used ones.
  for (int runde = 0; runde < 2; ++runde)
    for (const auto& fall : faelle)
      for (double skalierung : {1.0, 1.5}) {
        SCOPED_TRACE(std::string(fall.name) + (skalierung == 1 ? ", einfach" : ", anderthalbfach"));
        PixelFlaeche ist(64, 48), soll(64, 48), grund(64, 48);
        Grund(ist), Grund(soll), Grund(grund);
        r.Zeichne(fall.liste.Fertig(), ist, skalierung, fall.bereich);
        Rasterisierer frisch;
        frisch.Zeichne(Ganz(fall.liste), soll, skalierung, fall.bereich);
        // Two untouched surfaces would be equal as well, so the reference must differ from the
        // plain background for the comparison to mean anything.
        EXPECT_NE(soll.Pixel(), grund.Pixel());  // the case draws something
        for (int y = 0; y < 48; ++y)
          for (int x = 0; x < 64; ++x)
            if (At(ist, x, y) != At(soll, x, y)) {
              ADD_FAILURE() << "Pixel " << x << "," << y << ": " << std::hex << At(ist, x, y) << " statt "
                            << At(soll, x, y);
              // Leaves the outer loop too, so a failing case reports its first differing pixel
              // instead of thousands.
              y = 48;
              break;
            }
      }
}

TEST(RasterisiererTest, EbeneSoGrossWieIhrInhalt) {
  PixelFlaeche f(400, 300);
  const auto klein = Liste().Push(DrawingCommandKind::PushOpacity, 0.5).Rechteck({100, 50, 20, 10}, Rot).Pop();
  Rasterisierer r;
  r.Zeichne(klein.Fertig(), f, 1, f.Gesamt());
  // The rectangle and one pixel around it that culling allows for.
  EXPECT_EQ(r.Ebenenpixel(), 22 * 12);
  // Clipped by the drawn region.
  Rasterisierer s;
  s.Zeichne(klein.Fertig(), f, 1, {110, 0, 100, 55});
  // The region begins at x = 110 and ends at y = 55. Of the 22 × 12 box this leaves 110 … 121 by
  // 49 … 55, which is 11 × 6.
  EXPECT_EQ(s.Ebenenpixel(), 11 * 6);
  // Where nothing can be told, and where a command reaches beyond what was told: the whole
  // clip bounds (the grown layer's first surface goes back to the pool too).
  Rasterisierer t;
  t.Zeichne(Ganz(klein), f, 1, f.Gesamt());
  EXPECT_EQ(t.Ebenenpixel(), 400 * 300);
  Rasterisierer u;
  u.Zeichne(Liste()
                .Push(DrawingCommandKind::PushOpacity, 0.5)
                .Rechteck({100, 50, 20, 10}, Rot)
                .Fuelle(VeralteteGrenzen({100, 50, 2, 2}, {100, 50, 200, 100}), Voll(Blau))
                .Pop()
                .Fertig(),
            f, 1, f.Gesamt());
  // The layer starts with 22 × 12 pixels, as the claimed bounds lie inside the rectangle. The blue
  // shape reaches beyond, so a surface of the full size joins it, and the sum counts both.
  EXPECT_EQ(u.Ebenenpixel(), 400 * 300 + 22 * 12);
  // The last pixel of the blue shape, which spans 100 … 300 by 50 … 150. It lies far outside the
  // first surface, so its half-transparent blue proves that the layer grew.
  EXPECT_EQ(At(f, 299, 149), 0x80000080u);
}

}  // namespace
}  // namespace varnek::ui
