// The Fluent ring, glyphs and focus frame beside cairo's drawing of the same shapes: coverage
// (and the ring's gradient colours) must agree within 24 of 255 at a pixel and half a percent
// in all; the gallery of both, and of a templated control in light and dark at scales 1 and
// 1.5, goes into the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Grid.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentRand.h"
#include "ui/theme/fluent/FluentVorlagen.h"
#include "ui/theme/fluent/testhilfe/Orakelblatt.h"

#ifdef VARNEK_CAIRO
#include <cairo.h>
#endif

namespace varnek::ui {
namespace {

// Pixels per unit in the comparison. A 40 by 20 shape with 4 units of room on each side is 48 by
// 28 units, thus 192 by 112 pixels.
constexpr double skala = 4;
constexpr double rand = 4;  // units of room around each shape, for the focus frame

using Bild = test::Orakelbild;

Bild AusFlaeche(const PixelFlaeche& f) { return {f.Breite(), f.Hoehe(), f.Pixel()}; }

std::shared_ptr<const SolidColorBrush> Voll(std::uint32_t argb) { return Fluent::Pinsel(argb); }

// Lays an element out without a window, measuring before arranging, and hands the same pointer
// back so that calls can be chained.
template <typename E>
std::shared_ptr<E> Gelegt(std::shared_ptr<E> e, double w, double h) {
  e->Measure({w, h});
  e->Arrange({0, 0, w, h});
  return e;
}

// One shape drawn two ways: Baue makes the laid-out element, Cairo draws the reference in the
// element's own units with its top left corner at the origin. W and H must match the size used in
// both.
struct Fall {
  std::string Name;
  double W, H;
  std::function<std::shared_ptr<FrameworkElement>()> Baue;
#ifdef VARNEK_CAIRO
  std::function<void(cairo_t*)> Cairo;
#endif
  bool Farbe = false;  // compare the colour channels, not only coverage
  // Stroked: the rasteriser's round caps and joins stand out up to 0.1 unit beyond cairo's at a
  // few pixels of the curve; those may differ by up to 112.
  bool Gestrichen = false;
};

// Leaves Cairo unset and both flags false. A case has to set Cairo before the comparison, since
// calling an empty std::function throws.
Fall Neu(std::string name, double w, double h, std::function<std::shared_ptr<FrameworkElement>()> baue) {
  Fall f;
  f.Name = std::move(name);
  f.W = w;
  f.H = h;
  f.Baue = std::move(baue);
  return f;
}

#ifdef VARNEK_CAIRO
// Adds a rounded rectangle to the current path without filling it. The radius is limited to half
// the shorter side: 30 in a 40 by 20 box becomes 10, which makes the ends half circles.
void Rund(cairo_t* c, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  if (r <= 0) {
    cairo_rectangle(c, x, y, w, h);
    return;
  }
  // Without a new subpath cairo would join the previous current point to the first arc with a
  // line. The straight edges need no calls, as cairo_arc itself connects each arc to the one
  // before.
  cairo_new_sub_path(c);
  cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(c);
}
// Outer and inner outline run the same way round, so the even-odd rule is what leaves the middle
// empty. The inner radius shrinks by the thickness and stops at zero: radius 4 with thickness 2
// gives 2, radius 0 with thickness 1 gives square inner corners.
void Ring(cairo_t* c, double x, double y, double w, double h, double r, double t) {
  const double passend = std::min({r, w / 2, h / 2});
  cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
  Rund(c, x, y, w, h, passend);
  Rund(c, x + t, y + t, w - 2 * t, h - 2 * t, std::max(0.0, passend - t));
  cairo_fill(c);
}

Bild VonCairo(const Fall& f, int w, int h, double s) {
  cairo_surface_t* flaeche = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* c = cairo_create(flaeche);
  // Scaling comes first, so the shift counts in units: 4 units at scale 4 put the shape's origin
  // at pixel 16.
  cairo_scale(c, s, s);
  cairo_translate(c, rand, rand);
  f.Cairo(c);
  // Pending drawing has to reach the memory before the pixels are read directly.
  cairo_surface_flush(flaeche);
  Bild b{w, h, {}};
  const unsigned char* daten = cairo_image_surface_get_data(flaeche);
  // Rows are addressed by the stride, which cairo may make larger than 4 * w. Each pixel is a
  // native 32-bit word with alpha in the top byte.
  const int schritt = cairo_image_surface_get_stride(flaeche);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Pixel.push_back(*reinterpret_cast<const std::uint32_t*>(daten + y * schritt + 4 * x));
  // The pixel memory belongs to the surface; it was copied into the result above, so both objects
  // can go now.
  cairo_destroy(c);
  cairo_surface_destroy(flaeche);
  return b;
}
#endif

std::shared_ptr<FrameworkElement> RingElement(double w, double h, double r, double t, std::uint32_t oben,
                                              std::uint32_t unten) {
  auto e = FrameworkElement::Neu<FluentRand>(4);
  e->SetCornerRadius({r, r, r, r});
  e->SetDicke(t);
  e->SetRand(Voll(oben));
  // An unten of 0 means no second brush, which leaves the ring in one colour.
  if (unten) e->SetUnten(Voll(unten));
  return Gelegt(e, w, h);
}

std::shared_ptr<FrameworkElement> GlyphenElement(GlyphenForm form, double w, double h) {
  auto g = FrameworkElement::Neu<FluentGlyphe>();
  g->SetForm(form);
  g->SetFuellung(Voll(0xFF000000));
  return Gelegt(g, w, h);
}

// A content control whose template holds a border, a ring, the presenter and the focus frame.
std::shared_ptr<ContentControl> Vorlagenprobe(std::shared_ptr<Theme> theme, bool fokus) {
  auto c = FrameworkElement::Neu<ContentControl>();
  c->SetTheme(std::move(theme));
  c->SetCornerRadius({4, 4, 4, 4});
  c->SetTemplate(ControlTemplate::Fuer<ContentControl>([](ContentControl&, VorlagenKontext& k) {
    auto wurzel = FrameworkElement::Neu<Grid>();
    auto flaeche = k.Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
    // The list given last names the properties whose change re-evaluates the brush. The
    // pointer-over state is set after the template is built, so the hover colour depends on it.
    // The two ring brushes below read no state and need no list.
    k.Binde<std::shared_ptr<const Brush>>(
        flaeche.get(), Border::BackgroundProperty,
        [](Control& c) {
          return FluentVorlagen::Pinsel(
              c, FluentVorlagen::Von(c) == 1 ? Fluent_Farben::FlaecheUeber : Fluent_Farben::Flaeche);
        },
        FluentVorlagen::Knopfzustaende());
    k.Binde(flaeche.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
    auto ring = k.Teil(u"PART_Rand", FrameworkElement::Neu<FluentRand>(4));
    k.Binde(ring.get(), FluentRand::CornerRadiusProperty, Control::CornerRadiusProperty);
    k.Binde<std::shared_ptr<const Brush>>(ring.get(), FluentRand::RandProperty,
                                          [](Control& c) { return FluentVorlagen::Pinsel(c, Fluent_Farben::Rand); });
    k.Binde<std::shared_ptr<const Brush>>(ring.get(), FluentRand::UntenProperty, [](Control& c) {
      return FluentVorlagen::Pinsel(c, Fluent_Farben::RandUnten);
    });
    // Later children of the grid draw over earlier ones: surface, ring, content, and the focus
    // frame on top.
    wurzel->Children().Add(flaeche);
    wurzel->Children().Add(ring);
    wurzel->Children().Add(ContentControl::Darsteller(&k));
    wurzel->Children().Add(FluentVorlagen::Fokusrahmen(&k));
    return wurzel;
  }));
  if (fokus) c->SetValue(Control::IsFocusVisiblePropertyKey, true);
  return Gelegt(c, 72, 28);
}

// The focus frame alone, one of its two rings black, the other missing.
std::shared_ptr<FrameworkElement> Rahmen(bool aussen) {
  auto woerterbuch = ResourceDictionary::Neu();
  // Just one of the two keys gets a brush, so each ring can be compared with cairo alone.
  woerterbuch->Setze(aussen ? &Fluent_Farben::FokusAussen : &Fluent_Farben::FokusInnen,
                     std::shared_ptr<const Brush>(Voll(0xFF000000)));
  auto c = FrameworkElement::Neu<ContentControl>();
  c->SetTheme(Theme::Neu("Leer"));
  c->SetResources(woerterbuch);
  c->SetCornerRadius({4, 4, 4, 4});
  c->SetTemplate(ControlTemplate::Fuer<ContentControl>([](ContentControl&, VorlagenKontext& k) {
    auto wurzel = FrameworkElement::Neu<Grid>();
    wurzel->Children().Add(FluentVorlagen::Fokusrahmen(&k));
    return wurzel;
  }));
  c->SetValue(Control::IsFocusVisiblePropertyKey, true);
  return Gelegt(c, 40, 20);
}

// Yields 38 cases: five plain rings, one with a gradient, six glyphs in each of five boxes, and
// the two focus rings.
std::vector<Fall> Faelle() {
  std::vector<Fall> faelle;
  struct RingFall {
    double r, t;
  };
  // Covers square corners, a radius larger than the thickness, and a radius of 30 that must be
  // limited to 10. The lambdas capture by value because they run after the loop has ended.
  for (RingFall rf : {RingFall{0, 1}, RingFall{4, 1}, RingFall{4, 2}, RingFall{30, 2}, RingFall{0, 2}}) {
    Fall f = Neu("Ring r" + std::to_string(static_cast<int>(rf.r)) + " d" + std::to_string(static_cast<int>(rf.t)), 40,
                 20, [rf] { return RingElement(40, 20, rf.r, rf.t, 0xFF000000, 0); });
#ifdef VARNEK_CAIRO
    f.Cairo = [rf](cairo_t* c) { Ring(c, 0, 0, 40, 20, rf.r, rf.t); };
#endif
    faelle.push_back(f);
  }
  {
    Fall f = Neu("Ring mit Verlauf", 40, 20, [] { return RingElement(40, 20, 4, 2, 0xFFC80000, 0xFF0000C8); });
#ifdef VARNEK_CAIRO
    f.Cairo = [](cairo_t* c) {
      // The gradient fills the bottom three units. Above y = 17 cairo repeats the first colour; at
      // 18.5 both colours are mixed half and half, about (100, 0, 100).
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 17, 0, 20);
      cairo_pattern_add_color_stop_rgba(p, 0, 200 / 255.0, 0, 0, 1);
      cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 200 / 255.0, 1);
      cairo_set_source(c, p);
      Ring(c, 0, 0, 40, 20, 4, 2);
      // The context holds its own reference to the pattern; this drops the one from its creation.
      cairo_pattern_destroy(p);
    };
#endif
    // Coverage alone would not notice a wrong gradient, as both colours are opaque.
    f.Farbe = true;
    faelle.push_back(f);
  }
  struct Punkt {
    double x, y;
  };
  // Outlines in a box of 20 by 20, indexed by the glyph form's value minus one, so the order must
  // follow the enum. The first two are open lines, the other four triangles.
  const std::vector<Punkt> formen[] = {
      {{5.5, 10.5}, {8.5, 13.5}, {14.5, 6.5}}, {{6, 10}, {14, 10}},
      {{10, 7.5}, {14, 12.5}, {6, 12.5}},      {{10, 12.5}, {6, 7.5}, {14, 7.5}},
      {{7.5, 10}, {12.5, 6}, {12.5, 14}},      {{12.5, 10}, {7.5, 14}, {7.5, 6}},
  };
  struct Box {
    double w, h;
  };
  for (Box box : {Box{12, 12}, Box{16, 16}, Box{20, 20}, Box{24, 24}, Box{16, 40}})
    for (int n = 1; n <= 6; ++n) {
      const auto form = static_cast<GlyphenForm>(n);
      Fall f = Neu("Glyphe " + std::to_string(n) + " in " + std::to_string(static_cast<int>(box.w)) + "x" +
                       std::to_string(static_cast<int>(box.h)),
                   box.w, box.h, [form, box] { return GlyphenElement(form, box.w, box.h); });
#ifdef VARNEK_CAIRO
      f.Cairo = [pts = formen[n - 1], box, n](cairo_t* c) {
        // The outline scales with the shorter side and is centred. In 16 by 40, s is 0.8, ox 0 and
        // oy 12, so the second form's line runs from (4.8, 20) to (11.2, 20).
        const double s = std::min(box.w, box.h) / 20, ox = (box.w - 20 * s) / 2, oy = (box.h - 20 * s) / 2;
        cairo_move_to(c, ox + s * pts[0].x, oy + s * pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(c, ox + s * pts[i].x, oy + s * pts[i].y);
        if (n <= 2) {
          // The width is scaled along with the points: 1.5 units in a box of 20, 0.9 in one of 12.
          cairo_set_line_width(c, 1.5 * s);
          cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
          cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
          cairo_stroke(c);
        } else {
          cairo_close_path(c);
          cairo_fill(c);
        }
      };
#endif
      f.Gestrichen = n <= 2;
      faelle.push_back(f);
    }
  for (bool aussen : {true, false}) {
    Fall f = Neu(aussen ? "Fokusrahmen aussen" : "Fokusrahmen innen", 40, 20, [aussen] { return Rahmen(aussen); });
#ifdef VARNEK_CAIRO
    // For a control of 40 by 20 with corner radius 4, the outer ring covers 3 to 1 units outside
    // the edge and the inner one the last unit up to it. Their radii are 4 + 3 and 4 + 1, which
    // keeps the curves concentric with the control's corners.
    f.Cairo = [aussen](cairo_t* c) {
      if (aussen)
        Ring(c, -3, -3, 46, 26, 7, 2);
      else
        Ring(c, -1, -1, 42, 22, 5, 1);
    };
#endif
    faelle.push_back(f);
  }
  return faelle;
}

TEST(FluentOrakel, DeckungWieCairo) {
#ifndef VARNEK_CAIRO
  GTEST_SKIP() << "cairo fehlt";
#else
  const auto faelle = Faelle();
  // Cells fit the largest shape, 40 units with its room: 48 * 4 + 8 = 200 pixels.
  const int zelleW = static_cast<int>((40 + 2 * rand) * skala) + 8;
  const int zelleH = static_cast<int>((40 + 2 * rand) * skala) + 8;
  const int spalten = 6;
  // Rounds up, so 38 cases in 6 columns take 7 rows. Each row is two cells high, the element's
  // drawing above cairo's.
  const int zeilen = static_cast<int>((faelle.size() + spalten - 1) / spalten);
  const int blattW = spalten * zelleW, blattH = zeilen * 2 * zelleH;
  std::vector<std::uint8_t> blatt(static_cast<std::size_t>(blattW) * blattH * 4, 255);
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    SCOPED_TRACE(f.Name);
    const int w = static_cast<int>((f.W + 2 * rand) * skala), h = static_cast<int>((f.H + 2 * rand) * skala);
    auto element = f.Baue();
    const Bild eigen = test::Gezeichnet(*element, w, h, skala, rand);
    const Bild orakel = VonCairo(f, w, h, skala);
    int groesste = 0, abweichend = 0;
    double summeEigen = 0, summeOrakel = 0;
    for (std::size_t p = 0; p < eigen.Pixel.size(); ++p) {
      // Channels 0 to 2 are red, green and blue at shifts 16, 8 and 0; channel 3 is alpha at 24.
      // Without Farbe the loop starts at 3 and compares alpha alone.
      for (int kanal = f.Farbe ? 0 : 3; kanal < 4; ++kanal) {
        const int verschiebung = kanal == 3 ? 24 : 16 - 8 * kanal;
        const int a = static_cast<int>((eigen.Pixel[p] >> verschiebung) & 255);
        const int b = static_cast<int>((orakel.Pixel[p] >> verschiebung) & 255);
        groesste = std::max(groesste, std::abs(a - b));
        if (std::abs(a - b) > 24) ++abweichend;
        if (kanal == 3) {
          summeEigen += a;
          summeOrakel += b;
        }
      }
    }
    // A stroked case may exceed 24 at up to 12 pixels, none by more than 112; the others may not
    // exceed it anywhere.
    if (f.Gestrichen) {
      EXPECT_LE(groesste, 112);
      EXPECT_LE(abweichend, 12);
    } else {
      EXPECT_LE(groesste, 24);
    }
    // Catches a small deviation spread over many pixels, which the limit per pixel would let pass.
    // The added 255, one fully covered pixel, keeps small shapes from failing on rounding.
    EXPECT_NEAR(summeEigen, summeOrakel, 0.005 * summeOrakel + 255);
    const int x0 = static_cast<int>(i % spalten) * zelleW + 4;
    const int y0 = static_cast<int>(i / spalten) * 2 * zelleH + 4;
    test::Setze(blatt, blattW, eigen, x0, y0);
    test::Setze(blatt, blattW, orakel, x0, y0 + zelleH);
  }
  basis::test::SchreibePng(basis::test::Ausgabepfad("fluent_galerie_cairo.png"), blatt, blattW, blattH);
#endif
}

TEST(FluentOrakel, VorlagenHellUndDunkel) {
  // Rows: light and dark; columns: scale 1 and 1.5, focus frame off and on, pointer over.
  const double skalen[] = {1, 1.5};
  // Cells are sized for the larger scale: 80 * 1.5 + 8 = 128 wide and 36 * 1.5 + 8 = 62 high. The
  // 12 glyph columns follow to the right of the six control cells.
  const int zelleW = static_cast<int>((72 + 2 * rand) * 1.5) + 8, zelleH = static_cast<int>((28 + 2 * rand) * 1.5) + 8;
  const int glyphW = static_cast<int>((20 + 2 * rand) * 1.5) + 4;
  const int blattW = 6 * zelleW + 12 * glyphW, blattH = 2 * zelleH;
  std::vector<std::uint8_t> blatt(static_cast<std::size_t>(blattW) * blattH * 4, 255);
  for (int zeile = 0; zeile < 2; ++zeile) {
    auto theme = Fluent::Standardtheme(zeile == 1);
    std::shared_ptr<const Brush> hintergrund;
    theme->Ressourcen().TryGet(&Fluent_Farben::FensterHintergrund, hintergrund);
    int spalte = 0;
    for (double s : skalen)
      for (int zustand = 0; zustand < 3; ++zustand) {
        auto c = Vorlagenprobe(theme, zustand == 1);
        // Set on a finished template, so the colour has to change through the binding; the layout
        // is then run once more before drawing.
        if (zustand == 2) c->SetValue(UIElement::IsPointerOverKey, true);
        Gelegt(c, 72, 28);
        const int w = static_cast<int>((72 + 2 * rand) * s), h = static_cast<int>((28 + 2 * rand) * s);
        DrawingContext dc;
        dc.Open(DrawingList::CreateReusable());
        dc.DrawRectangle(hintergrund, nullptr, {0, 0, 72 + 2 * rand, 28 + 2 * rand});
        // The list is recorded in units, room included; the rasteriser applies the scale, so the
        // same drawing code serves both sizes.
        dc.PushTransform(Matrix::CreateTranslation(rand, rand));
        c->Zeichne(&dc);
        dc.Pop();
        auto liste = dc.Close();
        PixelFlaeche f(w, h);
        Rasterisierer r;
        r.Zeichne(*liste, f, s, f.Gesamt());
        const Bild b = AusFlaeche(f);
        // The frame draws outside the control: the pixels 2 units outside its left edge.
        if (zustand == 1) {
          // At scale 1 this is pixel (2, 18), at 1.5 it is (3, 27): inside the outer focus ring
          // and at half the control's height. The first pixel of the same row lies beyond the ring
          // and shows bare background.
          const int x = static_cast<int>((rand - 2) * s), y = static_cast<int>((rand + 14) * s);
          EXPECT_NE(b.Pixel[static_cast<std::size_t>(y * w + x)], b.Pixel[static_cast<std::size_t>(y * w)]);
        }
        test::Setze(blatt, blattW, b, spalte * zelleW + 4, zeile * zelleH + 4);
        ++spalte;
      }
    // The six glyphs in the theme's text colour, at both scales.
    std::shared_ptr<const Brush> text;
    theme->Ressourcen().TryGet(&Fluent_Farben::TextPrimaer, text);
    // Counts on across both scales, giving columns 0 to 11, and starts again for the dark row.
    int n = 0;
    for (double s : skalen)
      for (int form = 1; form <= 6; ++form, ++n) {
        auto g = FrameworkElement::Neu<FluentGlyphe>();
        g->SetForm(static_cast<GlyphenForm>(form));
        g->SetFuellung(text);
        Gelegt(g, 20, 20);
        DrawingContext dc;
        dc.Open(DrawingList::CreateReusable());
        dc.DrawRectangle(hintergrund, nullptr, {0, 0, 20 + 2 * rand, 20 + 2 * rand});
        dc.PushTransform(Matrix::CreateTranslation(rand, rand));
        g->Zeichne(&dc);
        dc.Pop();
        auto liste = dc.Close();
        const int w = static_cast<int>((20 + 2 * rand) * s);
        PixelFlaeche f(w, w);
        Rasterisierer r;
        r.Zeichne(*liste, f, s, f.Gesamt());
        test::Setze(blatt, blattW, AusFlaeche(f), 6 * zelleW + n * glyphW, zeile * zelleH + 4);
      }
  }
  basis::test::SchreibePng(basis::test::Ausgabepfad("fluent_vorlagen.png"), blatt, blattW, blattH);
}

}  // namespace
}  // namespace varnek::ui
