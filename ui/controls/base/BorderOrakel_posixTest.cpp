// The border's scenes beside cairo's: the same fitted radii, the ring filled even-odd. The
// coverage must agree within a small tolerance (the two approximate the arcs differently and
// cairo samples coverage on a coarser grid): 24 of 255 at a pixel, half a percent in all;
// both rows go into a gallery picture in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Border.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/Rasterisierer.h"

#ifdef VARNEK_CAIRO
#include <cairo.h>
#endif

namespace varnek::ui {
namespace {

class OffenerRand : public Border {
public:
  using Border::OnRender;
};

struct Szene {
  const char* name;
  double breite, hoehe;
  double radius;
  double dicke;  // 0: background only, else the frame only
};

const Szene szenen[] = {
    {"Radius 0", 30, 20, 0, 0},
    {"Radius 4", 30, 20, 4, 0},
    {"Kapsel 20 x 10", 20, 10, 10, 0},
    {"Dicke 1, Radius 4", 30, 20, 4, 1},
};
constexpr double skalierung = 4;

// Coverage 0..255 per pixel of one scene drawn by the border.
std::vector<int> Eigene(const Szene& s, int w, int h) {
  auto b = FrameworkElement::Neu<OffenerRand>();
  b->SetCornerRadius({s.radius, s.radius, s.radius, s.radius});
  auto schwarz = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
  if (s.dicke > 0) {
    b->SetBorderThickness({s.dicke, s.dicke, s.dicke, s.dicke});
    b->SetBorderBrush(schwarz);
  } else {
    b->SetBackground(schwarz);
  }
  b->Measure({s.breite, s.hoehe});
  b->Arrange({0, 0, s.breite, s.hoehe});
  DrawingContext dc;
  dc.Open(DrawingList::CreateReusable());
  b->OnRender(dc);
  auto liste = dc.Close();
  PixelFlaeche f(w, h);
  Rasterisierer r;
  r.Zeichne(*liste, f, skalierung, f.Gesamt());
  std::vector<int> deckung;
  for (std::uint32_t p : f.Pixel()) deckung.push_back(static_cast<int>(p >> 24));
  return deckung;
}

#ifdef VARNEK_CAIRO
void CairoRund(cairo_t* c, double x, double y, double w, double hoehe, double r) {
  if (r <= 0) {
    cairo_rectangle(c, x, y, w, hoehe);
    return;
  }
  cairo_new_sub_path(c);
  cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(c, x + w - r, y + hoehe - r, r, 0, M_PI / 2);
  cairo_arc(c, x + r, y + hoehe - r, r, M_PI / 2, M_PI);
  cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(c);
}

std::vector<int> VonCairo(const Szene& s, int w, int h) {
  cairo_surface_t* flaeche = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* c = cairo_create(flaeche);
  cairo_scale(c, skalierung, skalierung);
  // The same fitting as the border's: one factor for all radii so that no two corners overlap.
  const double r = std::min({s.radius, s.breite / 2, s.hoehe / 2});
  cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
  CairoRund(c, 0, 0, s.breite, s.hoehe, r);
  if (s.dicke > 0)
    CairoRund(c, s.dicke, s.dicke, s.breite - 2 * s.dicke, s.hoehe - 2 * s.dicke, std::max(0.0, r - s.dicke));
  cairo_fill(c);
  cairo_surface_flush(flaeche);
  std::vector<int> deckung;
  const unsigned char* daten = cairo_image_surface_get_data(flaeche);
  const int schritt = cairo_image_surface_get_stride(flaeche);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) deckung.push_back(daten[y * schritt + x]);
  cairo_destroy(c);
  cairo_surface_destroy(flaeche);
  return deckung;
}
#endif

TEST(BorderOrakel, DeckungWieCairo) {
#ifndef VARNEK_CAIRO
  GTEST_SKIP() << "cairo fehlt";
#else
  // The gallery: ours in the upper row, cairo's below, on white.
  constexpr int zelle = 140, rand = 10;
  const int bildW = 4 * zelle, bildH = 2 * (20 * 4 + 2 * rand);
  std::vector<std::uint8_t> bild(static_cast<std::size_t>(bildW) * bildH * 4, 255);
  int spalte = 0;
  for (const Szene& s : szenen) {
    SCOPED_TRACE(s.name);
    const int w = static_cast<int>(s.breite * skalierung) + 2, h = static_cast<int>(s.hoehe * skalierung) + 2;
    const auto eigen = Eigene(s, w, h);
    const auto orakel = VonCairo(s, w, h);
    int groesste = 0;
    long summeEigen = 0, summeOrakel = 0;
    for (std::size_t i = 0; i < eigen.size(); ++i) {
      groesste = std::max(groesste, std::abs(eigen[i] - orakel[i]));
      summeEigen += eigen[i];
      summeOrakel += orakel[i];
    }
    EXPECT_LE(groesste, 24);
    EXPECT_NEAR(static_cast<double>(summeEigen), static_cast<double>(summeOrakel), 0.005 * summeOrakel + 255);
    for (int zeile = 0; zeile < 2; ++zeile) {
      const auto& d = zeile == 0 ? eigen : orakel;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int bx = spalte * zelle + rand + x, by = zeile * (bildH / 2) + rand + y;
          if (bx >= bildW || by >= bildH) continue;
          const auto grau = static_cast<std::uint8_t>(255 - d[static_cast<std::size_t>(y * w + x)]);
          std::uint8_t* p = &bild[(static_cast<std::size_t>(by) * bildW + bx) * 4];
          p[0] = p[1] = p[2] = grau;
        }
    }
    ++spalte;
  }
  basis::test::SchreibePng(basis::test::Ausgabepfad("border_galerie_cairo.png"), bild, bildW, bildH);
#endif
}

}  // namespace
}  // namespace varnek::ui
