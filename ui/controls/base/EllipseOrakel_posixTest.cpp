// Ellipses against cairo drawing the same four cubic arcs with the same pen: coverage agrees,
// and so do the hit tests away from the edges. Writes the gallery, ours beside cairo's.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Ellipse.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rasterisierer.h"

namespace varnek::ui {
namespace {

// Size in pixels of one test picture; both renderers use it, so their coverage arrays match index
// by index.
constexpr int Zelle = 120, Hoehe = 80;

struct Fall {
  Stretch Art;
  double Dicke;
  PenLineJoin Fuge = PenLineJoin::Miter;
  PenLineCap Kappe = PenLineCap::Flat;
  bool Fuellung = true;
  bool Strich = true;
  // Dash lengths and Versatz are in multiples of the pen thickness; Stift converts them for cairo.
  std::vector<double> Muster = {};
  double Versatz = 0;
};

// Gives 24 cases: 12 from three stretches with four thicknesses, 9 dashed ones from each join with
// each cap, and 3 single ones for fill only, stroke only and a dotted round pen.
std::vector<Fall> Faelle() {
  std::vector<Fall> f;
  for (Stretch art : {Stretch::Fill, Stretch::Uniform, Stretch::UniformToFill})
    for (double dicke : {0.0, 1.0, 4.0, 40.0}) f.push_back({art, dicke});
  for (PenLineJoin j : {PenLineJoin::Miter, PenLineJoin::Bevel, PenLineJoin::Round})
    for (PenLineCap c : {PenLineCap::Flat, PenLineCap::Square, PenLineCap::Round})
      f.push_back({Stretch::Fill, 6, j, c, false, true, {3, 2}, 0.5});
  f.push_back({Stretch::Fill, 4, PenLineJoin::Miter, PenLineCap::Flat, true, false});
  f.push_back({Stretch::Fill, 4, PenLineJoin::Miter, PenLineCap::Flat, false, true});
  f.push_back({Stretch::Uniform, 10, PenLineJoin::Round, PenLineCap::Round, false, true, {1, 1.5}, 1});
  return f;
}

std::shared_ptr<Ellipse> Baue(const Fall& f) {
  auto e = std::make_shared<Ellipse>();
  e->SetUseLayoutRounding(false);
  e->SetStretch(f.Art);
  // The fill is half transparent and the stroke opaque, so the alpha value also shows where one
  // covers the other.
  if (f.Fuellung) e->SetFill(std::make_shared<SolidColorBrush>(Color{128, 0, 0, 0}));
  if (f.Strich) e->SetStroke(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}));
  e->SetStrokeThickness(f.Dicke);
  e->SetStrokeLineJoin(f.Fuge);
  e->SetStrokeLineCap(f.Kappe);
  if (!f.Muster.empty()) e->SetStrokeDashArray(std::make_shared<DoubleCollection>(std::span<const double>(f.Muster)));
  e->SetStrokeDashOffset(f.Versatz);
  test::Lege(*e, {Zelle, Hoehe});
  return e;
}

// Our coverage (alpha) of the shape's own drawing.
std::vector<std::uint8_t> Unsere(Ellipse& e) {
  PixelFlaeche flaeche(Zelle, Hoehe);
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(liste);
  e.Zeichne(&dc);
  dc.Close();
  Rasterisierer().Zeichne(*liste, flaeche, 1, flaeche.Gesamt());
  std::vector<std::uint8_t> a;
  // Alpha is the top byte of the pixel: 0x80000000 gives 128.
  for (std::uint32_t p : flaeche.Pixel()) a.push_back(static_cast<std::uint8_t>(p >> 24));
  return a;
}

// Replays the geometry's verbs in cairo. The index i runs through the shared point array and must
// advance by what each verb uses: one point for a move or line, three for a cubic, none for a
// close.
void Pfad(cairo_t* cr, const PathGeometry& g) {
  cairo_new_path(cr);
  const auto punkte = g.Points();
  std::size_t i = 0;
  for (PathVerb v : g.Verbs()) {
    switch (v) {
      case PathVerb::MoveTo:
        cairo_move_to(cr, punkte[i].X, punkte[i].Y);
        ++i;
        break;
      case PathVerb::LineTo:
        cairo_line_to(cr, punkte[i].X, punkte[i].Y);
        ++i;
        break;
      case PathVerb::CubicTo:
        cairo_curve_to(cr, punkte[i].X, punkte[i].Y, punkte[i + 1].X, punkte[i + 1].Y, punkte[i + 2].X,
                       punkte[i + 2].Y);
        i += 3;
        break;
      case PathVerb::QuadraticTo:
        ADD_FAILURE() << "unexpected quadratic segment";
        // Still skips the two points, so that the verbs after the reported failure read their own
        // points.
        i += 2;
        break;
      case PathVerb::Close: cairo_close_path(cr); break;
    }
  }
}

// Sets cairo's pen from ours. Our dashes count in pen thicknesses and cairo's in user units:
// thickness 6 with pattern 3, 2 and offset 0.5 becomes 18, 12 and 3. An empty pattern, or muster
// set to false, passes a count of zero, which turns dashing off in cairo.
void Stift(cairo_t* cr, const Pen& p, bool muster = true) {
  cairo_set_line_width(cr, p.Thickness());
  cairo_set_line_join(cr, p.LineJoin() == PenLineJoin::Miter   ? CAIRO_LINE_JOIN_MITER
                          : p.LineJoin() == PenLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                               : CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, p.LineCap() == PenLineCap::Flat     ? CAIRO_LINE_CAP_BUTT
                         : p.LineCap() == PenLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                             : CAIRO_LINE_CAP_ROUND);
  cairo_set_miter_limit(cr, p.MiterLimit());
  std::vector<double> laengen;
  if (muster)
    for (double d : p.DashArray()) laengen.push_back(d * p.Thickness());
  cairo_set_dash(cr, laengen.data(), static_cast<int>(laengen.size()), p.DashOffset() * p.Thickness());
}

// The counterpart of Unsere: the same geometry and pen drawn by cairo, returned as alpha values
// row by row. Without a geometry all values stay 0.
std::vector<std::uint8_t> Cairos(Ellipse& e) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Zelle, Hoehe);
  cairo_t* cr = cairo_create(s);
  if (auto g = e.Gerendert()) {
    // This stretch can make the shape larger than its area, so cairo is clipped to the element's
    // bounds.
    if (e.Stretch() == Stretch::UniformToFill) {
      cairo_rectangle(cr, 0, 0, e.Lage().Width, e.Lage().Height);
      cairo_clip(cr);
    }
    if (e.Fill()) {
      cairo_set_source_rgba(cr, 0, 0, 0, 128 / 255.0);
      Pfad(cr, *g);
      cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    if (auto p = e.HoleStift()) {
      // Filling consumed cairo's current path, so it has to be laid again for the stroke.
      Pfad(cr, *g);
      Stift(cr, *p);
      cairo_stroke(cr);
    }
  }
  // Pending drawing must be finished before the pixel memory is read directly.
  cairo_surface_flush(s);
  std::vector<std::uint8_t> a;
  const unsigned char* daten = cairo_image_surface_get_data(s);
  const int schritt = cairo_image_surface_get_stride(s);
  for (int y = 0; y < Hoehe; ++y)
    for (int x = 0; x < Zelle; ++x) {
      std::uint32_t p;
      // Rows are stepped by the stride, which may be longer than the visible width. An ARGB32
      // pixel is a native 32-bit value with alpha on top, so copying it whole works for either
      // byte order.
      std::memcpy(&p, daten + y * schritt + x * 4, 4);
      a.push_back(static_cast<std::uint8_t>(p >> 24));
    }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return a;
}

// Cairo's own hit answer in element coordinates. The stroke hit test is that of the widened
// solid outline, dashes or not, so cairo is asked without them.
bool CairoTrifft(Ellipse& e, double x, double y) {
  auto g = e.Gerendert();
  if (!g) return false;
  // One pixel is enough: the fill and stroke queries are answered from the path alone and ignore
  // the surface size.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  bool treffer = false;
  Pfad(cr, *g);
  if (e.Fill()) treffer = cairo_in_fill(cr, x, y);
  if (!treffer)
    if (auto p = e.HoleStift()) {
      Stift(cr, *p, false);
      treffer = cairo_in_stroke(cr, x, y);
    }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return treffer;
}

// For each case compares coverage pixel by pixel, then the hit answers on a grid, and finally
// paints both pictures into the gallery.
TEST(EllipseOrakel, CoverageAndHitsAgreeWithCairo) {
  const auto faelle = Faelle();
  const int spalten = 4;
  // Rounds up, so 24 cases in 4 columns give (24 + 3) / 4 = 6 rows.
  const int zeilen = static_cast<int>((faelle.size() + spalten - 1) / spalten);
  // A column holds two pictures and a gap, so the gallery is 4 * 252 = 1008 pixels wide and 6 * 88
  // = 528 high.
  const int bildB = spalten * (2 * Zelle + 12), bildH = zeilen * (Hoehe + 8);
  std::vector<std::uint8_t> galerie(static_cast<std::size_t>(bildB) * bildH * 4, 255);
  for (std::size_t n = 0; n < faelle.size(); ++n) {
    const Fall& f = faelle[n];
    SCOPED_TRACE(testing::Message() << "Fall " << n << ": Stretch " << int(f.Art) << ", Dicke " << f.Dicke << ", Fuge "
                                    << int(f.Fuge) << ", Kappe " << int(f.Kappe));
    auto e = Baue(f);
    const auto unsere = Unsere(*e), cairos = Cairos(*e);
    double summe = 0;
    int grob = 0;
    for (std::size_t i = 0; i < unsere.size(); ++i) {
      const int d = std::abs(int(unsere[i]) - int(cairos[i]));
      summe += d;
      // The mean catches a slight difference spread over the picture, this count a strong one
      // confined to a few pixels.
      if (d > 64) ++grob;
    }
    // Dashes are laid along the flattened curve, cairo's along its own: their ends drift by
    // a fraction of a pixel, which shows at a few dash ends.
    const bool gestrichelt = !f.Muster.empty();
    EXPECT_LT(summe / unsere.size(), gestrichelt ? 4.0 : 1.0) << "mean coverage difference";
    EXPECT_LE(grob, gestrichelt ? 160 : 12) << "pixels far apart";
    // Hits at points where cairo's answer is the same 1.5 px around.
    int geprueft = 0;
    // The grid has 27 * 40 = 1080 points. Those near an edge are skipped, because there a tiny
    // difference in the outline may rightly change the answer.
    for (double y = 1; y < Hoehe; y += 3)
      for (double x = 1; x < Zelle; x += 3) {
        const bool c = CairoTrifft(*e, x, y);
        if (CairoTrifft(*e, x - 1.5, y) != c || CairoTrifft(*e, x + 1.5, y) != c || CairoTrifft(*e, x, y - 1.5) != c ||
            CairoTrifft(*e, x, y + 1.5) != c)
          continue;
        if (e->Stretch() == Stretch::UniformToFill && (y >= Hoehe || x >= Zelle)) continue;
        ++geprueft;
        EXPECT_EQ(e->TrifftSelbst({x, y}), c) << x << ", " << y;
      }
    // Guards against a filter that skips nearly everything and lets the test pass without checking
    // hits.
    EXPECT_GT(geprueft, 500);
    // Case 5 lands in column 1, row 1, so its top left corner is at 252, 88.
    const int gx = static_cast<int>(n % spalten) * (2 * Zelle + 12), gy = static_cast<int>(n / spalten) * (Hoehe + 8);
    for (int y = 0; y < Hoehe; ++y)
      for (int x = 0; x < Zelle; ++x)
        for (int seite = 0; seite < 2; ++seite) {
          const std::uint8_t a = (seite ? cairos : unsere)[static_cast<std::size_t>(y * Zelle + x)];
          // Byte offset at four bytes per pixel; cairo's picture stands to the right of ours with
          // a gap of 4 pixels.
          const std::size_t o = (static_cast<std::size_t>(gy + y) * bildB + gx + seite * (Zelle + 4) + x) * 4;
          // More coverage gives a darker pixel, with different factors per side to tell the two
          // apart. The fourth byte keeps its initial 255.
          const std::uint8_t hell = static_cast<std::uint8_t>(255 - a * (seite ? 200 : 230) / 255);
          galerie[o] = seite ? hell : static_cast<std::uint8_t>(255 - a * 220 / 255);
          galerie[o + 1] = hell;
          galerie[o + 2] = seite ? static_cast<std::uint8_t>(255 - a * 120 / 255) : hell;
        }
  }
  basis::test::SchreibePng(basis::test::Ausgabepfad("ellipsen-neben-cairo.png"), galerie, bildB, bildH);
}

}  // namespace
}  // namespace varnek::ui
