// vergleich: ui_hosts -lcairo
// Frames of the window renderer over one window-sized element tree (300 rounded, stroked buttons
// and a scroll element of 60 rows kept in a scroll layer), at 1920 × 1080 (scale 1) and
// 3840 × 2160 (scale 2): a full frame (the scroll layer redrawn too), a partial frame after one
// button was recoloured, and a scroll by 10 device pixels. Cairo's image backend redraws the
// same scene: whole for the full frame, clipped to the changed rectangle for the partial frame
// and to the scroll element for the scroll, as a cairo program without a retained tree would.
// A scroll by whole pixels of the opaque scroll layer moves the window surface's pixels under it
// as the layer's are moved, and rasterises only the exposed strip (and the rim of the viewer's
// dirty report). The fourth kind scrolls as a window that moves its presented pixels would: the
// window then gets the move and the strip to present; cairo's program moves its pixels by the
// same row copies and redraws the strip. The extra pair after the four kinds sets the plain
// scroll beside that cairo program (the goal: at most 1.2 times its time).
// Medians of five interleaved rounds on the shared machine (2026-12-30), ours / cairo: the
// plain scroll 0.47 (1920 × 1080) and 0.79 (3840 × 2160) of cairo's redraw of the scroll area,
// and 0.55 and 1.6 of cairo's move-and-strip program; at 3840 × 2160 both the layer's and the
// window's pixels are moved (11 MB each), where cairo moves only its surface's. The pixel-
// moving kind 1.04 and 2.8 (the window's own move of the presented pixels comes on top).
// The callgrind figures below were measured before the window surface's pixels moved with the
// layer.
// Instructions of one frame under callgrind (release build, 2026-12-27), 1920 × 1080 / 3840 × 2160:
//   valgrind --tool=callgrind '--toggle-collect=*Schritt*'
//            bench_darstellung --benchmark_filter='Unsere/0/1$' --benchmark_min_time=0
//   full 38,796,074 / 76,259,547 (39,964,345 / 81,485,606 before the background was cleared
//   eight pixels a step and row by row as the drawing reaches the rows, and the destination
//   rows asked for four rows ahead; 46,623,660 / 91,617,273 before the edge setup, accumulator
//   and stroker work); one button 550,374 / 688,343 (670,251 / 827,369 before translations and
//   the parent's direction took the short way through culling and extents); 10-pixel scroll
//   1,589,043 / 3,772,943 (1,694,047 / 3,875,483 before that; 3,157,224 / 10,178,828 before
//   the scroll area was written once per pixel).
//   A steady frame (the fourth of a row of equal steps) costs 1.50 M / 3.68 M for the scroll
//   and 2.64 M / 7.76 M for the pixel-moving scroll, whose first frame also clears its new
//   page; 0.49 M / 0.64 M for one button. Of the steady scroll at 1920 × 1080: 0.69 M copy the
//   layer into the window (eight opaque pixels per step), 0.26 M shift the layer, 0.05 M clear
//   the 1-pixel rim, 0.06 M rasterise the strip, 0.04 M lay out and 0.45 M record the tree
//   (was 0.6 M): culling the 300 buttons costs 0.36 M (was 0.47 M), half of it merging their
//   extents anew, as the scroll drops those of the viewer's ancestors; the pixel-moving
//   scroll adds the page (copied and shifted in one pass) and its comparison with the new
//   pixels. Interleaved medians ours / cairo on the shared machine (medians of seven to nine
//   processes: from one process to the next both sides' times move by up to a third together):
//   full frame 0.93-0.95 and 1.06-1.10 (1.00 and 1.20 measured so before the background's
//   clearing by rows and the prefetch four rows ahead); scroll 0.45-0.50 (was 0.77-0.87) and
//   0.75-1.10 (was 1.6-1.9); pixel-moving scroll 1.5-2.1 (was 3.3-5.1) and 4.3-6.1 (was
//   6.1-10.5): at 3840 × 2160 page, comparison and the window's own move each cost about half
//   of what the plain scroll costs. At 3840 × 2160 cairo's fill of the surface is a third of
//   its frame and ours a seventh; what is left over is the scroll layer (drawn, then copied into
//   the window: a tenth of the frame) and the rows' edge sums and blends.
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/Pen.h"
#include "ui/hosts/Darstellung.h"

namespace {

using namespace varnek::ui;

constexpr int Spalten = 15, Reihen = 20, Zeilen = 60;
constexpr Rect Rollbereich{1240, 10, 660, 1060};

Rect Knopf(int i) { return {10.0 + (i % Spalten) * 80, 10.0 + (i / Spalten) * 52, 72, 40}; }

std::shared_ptr<const Brush> Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<SolidColorBrush>(Color{255, r, g, b});
}

struct Zeilenfarbe {
  std::uint8_t r, g, b;
};
Zeilenfarbe Zeile(int i) { return {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i * 3), 120}; }

// Moves the pixels of `r` inside one surface by whole pixels (no temporary copy).
void SchiebeInPlace(std::uint32_t* pixel, std::int32_t breite, PixelRechteck r, std::int32_t dx, std::int32_t dy) {
  const std::int32_t w = r.Breite - std::abs(dx), h = r.Hoehe - std::abs(dy);
  if (w <= 0 || h <= 0) return;
  const std::int32_t vonX = r.X + std::max(0, -dx), nachX = r.X + std::max(0, dx);
  auto zeile = [&](std::int32_t i) {
    const std::int32_t von = r.Y + std::max(0, -dy) + i, nach = r.Y + std::max(0, dy) + i;
    std::memmove(pixel + static_cast<std::size_t>(nach) * breite + nachX,
                 pixel + static_cast<std::size_t>(von) * breite + vonX, static_cast<std::size_t>(w) * 4);
  };
  if (dy > 0)
    for (std::int32_t i = h - 1; i >= 0; --i) zeile(i);
  else
    for (std::int32_t i = 0; i < h; ++i) zeile(i);
}

// What the window shows: the renderer's pixel moves and presented rectangles applied to it.
struct Schirm {
  void Zeige(const Darstellung& d, std::span<const PixelRechteck> bereiche) {
    const PixelFlaeche& f = *d.Flaeche();
    if (pixel.size() != f.Pixel().size()) {
      pixel.assign(f.Pixel().begin(), f.Pixel().end());
      breite = f.Breite();
    }
    if (const auto& zug = d.VorbereiteteVerschiebung(); zug.Da)
      SchiebeInPlace(pixel.data(), breite, zug.Bereich, zug.Dx, zug.Dy);
    for (const auto& b : bereiche) {
      const PixelRechteck r = b.Schnitt(f.Gesamt());
      for (std::int32_t i = 0; i < r.Hoehe; ++i)
        std::memcpy(pixel.data() + static_cast<std::size_t>(r.Y + i) * breite + r.X,
                    f.Pixel().data() + static_cast<std::size_t>(r.Y + i) * breite + r.X,
                    static_cast<std::size_t>(r.Breite) * 4);
    }
  }
  std::vector<std::uint32_t> pixel;
  std::int32_t breite = 0;
};

// The tree and its renderer.
struct Fenster {
  explicit Fenster(double s) : skalierung(s) {
    auto leinwand = std::make_shared<test::Leinwand>();
    auto rand = std::make_shared<Pen>(Farbe(20, 50, 100), 1.0);
    for (int i = 0; i < Spalten * Reihen; ++i) {
      auto k = leinwand->Setze(test::Knoten::Neu(), Knopf(i));
      auto f = Farbe(60, 120, 200);
      k->Malen = [f, rand](DrawingContext& dc) { dc.DrawRoundedRectangle(f, rand, {0.5, 0.5, 71, 39}, 4, 4); };
      knoepfe.push_back(k);
    }
    rollfeld = leinwand->Setze(std::make_shared<test::Rollfeld>(), Rollbereich);
    auto inhalt = std::make_shared<test::Leinwand>();
    auto innen = Farbe(40, 40, 40);
    for (int i = 0; i < Zeilen; ++i) {
      auto z = inhalt->Setze(test::Knoten::Neu(), {0, 24.0 * i, 660, 24});
      const Zeilenfarbe c = Zeile(i);
      auto f = Farbe(c.r, c.g, c.b);
      z->Malen = [f, innen](DrawingContext& dc) {
        dc.DrawRectangle(f, nullptr, {0, 0, 660, 24});
        dc.DrawRectangle(innen, nullptr, {8, 6, 200, 12});
      };
    }
    rollfeld->SetzeInhalt(inhalt, {660, 24.0 * Zeilen});
    wurzel = std::make_shared<Fensterwurzel>(leinwand);
    d = std::make_unique<Darstellung>(wurzel);
    Rolle();
    Bild();
    Bild();
    farben[0] = Farbe(60, 120, 200);
    farben[1] = Farbe(200, 80, 60);
    knoepfe[0]->Malen = [this, rand](DrawingContext& dc) {
      dc.DrawRoundedRectangle(farben[welche], rand, {0.5, 0.5, 71, 39}, 4, 4);
    };
  }
  void Bild() { d->Zeichne({1920, 1080}, skalierung); }
  void Voll() {
    d->SetzeVollNeu();
    if (auto* e = rollfeld->Ebene()) e->SetGueltig(false);
    Bild();
  }
  void Teil() {
    welche ^= 1;
    knoepfe[0]->InvalidateVisual();
    Bild();
  }
  void Rolle() {
    versatz = versatz > 100 ? 0 : versatz + 10 / skalierung;
    rollfeld->ScrolleZu({0, versatz});
    Bild();
  }
  void RolleVerschiebend() {
    versatz = versatz > 100 ? 0 : versatz + 10 / skalierung;
    rollfeld->ScrolleZu({0, versatz});
    d->SetzeKannVerschieben(true);
    schirm.Zeige(*d, d->Zeichne({1920, 1080}, skalierung));
    d->SetzeKannVerschieben(false);
  }

  double skalierung;
  Schirm schirm;
  std::vector<std::shared_ptr<test::Knoten>> knoepfe;
  std::shared_ptr<test::Rollfeld> rollfeld;
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<Darstellung> d;
  std::shared_ptr<const Brush> farben[2];
  int welche = 0;
  double versatz = 0;
};

void CairoRund(cairo_t* c, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(c);
  cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(c);
}

// The scene in cairo, clipped to `ausschnitt` (device-independent units).
struct CairoFenster {
  explicit CairoFenster(double s) : skalierung(s) {
    flaeche = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(1920 * s), static_cast<int>(1080 * s));
  }
  ~CairoFenster() { cairo_surface_destroy(flaeche); }
  void Zeichne(const Rect& ausschnitt, double versatz) {
    cairo_t* c = cairo_create(flaeche);
    cairo_scale(c, skalierung, skalierung);
    cairo_rectangle(c, ausschnitt.X, ausschnitt.Y, ausschnitt.Width, ausschnitt.Height);
    cairo_clip(c);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
    cairo_set_line_width(c, 1);
    for (int i = 0; i < Spalten * Reihen; ++i) {
      const Rect k = Knopf(i);
      CairoRund(c, k.X + 0.5, k.Y + 0.5, 71, 39, 4);
      if (i == 0 && welche)
        cairo_set_source_rgb(c, 200 / 255.0, 80 / 255.0, 60 / 255.0);
      else
        cairo_set_source_rgb(c, 60 / 255.0, 120 / 255.0, 200 / 255.0);
      cairo_fill_preserve(c);
      cairo_set_source_rgb(c, 20 / 255.0, 50 / 255.0, 100 / 255.0);
      cairo_stroke(c);
    }
    cairo_rectangle(c, Rollbereich.X, Rollbereich.Y, Rollbereich.Width, Rollbereich.Height);
    cairo_clip(c);
    for (int i = 0; i < Zeilen; ++i) {
      const double y = Rollbereich.Y + 24.0 * i - versatz;
      if (y + 24 < Rollbereich.Y || y > Rollbereich.Y + Rollbereich.Height) continue;
      const Zeilenfarbe f = Zeile(i);
      cairo_set_source_rgb(c, f.r / 255.0, f.g / 255.0, f.b / 255.0);
      cairo_rectangle(c, Rollbereich.X, y, 660, 24);
      cairo_fill(c);
      cairo_set_source_rgb(c, 40 / 255.0, 40 / 255.0, 40 / 255.0);
      cairo_rectangle(c, Rollbereich.X + 8, y + 6, 200, 12);
      cairo_fill(c);
    }
    cairo_destroy(c);
    cairo_surface_flush(flaeche);
  }
  void Voll() { Zeichne({0, 0, 1920, 1080}, versatz); }
  void Teil() {
    welche ^= 1;
    Zeichne(Knopf(0), versatz);
  }
  void Rolle() {
    versatz = versatz > 100 ? 0 : versatz + 10 / skalierung;
    Zeichne(Rollbereich, versatz);
  }
  // Moves the scroll area up by the step and redraws the strip below, at the same offsets.
  void RolleVerschiebend() {
    if (versatz > 100) {
      Rolle();
      return;
    }
    versatz += 10 / skalierung;
    const std::int32_t dy = 10;
    const PixelRechteck r{static_cast<std::int32_t>(Rollbereich.X * skalierung),
                          static_cast<std::int32_t>(Rollbereich.Y * skalierung),
                          static_cast<std::int32_t>(Rollbereich.Width * skalierung),
                          static_cast<std::int32_t>(Rollbereich.Height * skalierung)};
    cairo_surface_flush(flaeche);
    SchiebeInPlace(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(flaeche)),
                   cairo_image_surface_get_stride(flaeche) / 4, r, 0, -dy);
    cairo_surface_mark_dirty(flaeche);
    const double streifen = dy / skalierung;
    Zeichne({Rollbereich.X, Rollbereich.Y + Rollbereich.Height - streifen, Rollbereich.Width, streifen}, versatz);
  }

  double skalierung;
  cairo_surface_t* flaeche;
  int welche = 0;
  double versatz = 0;
};

const char* const Arten[] = {"voll", "ein Knopf", "10 Pixel gerollt", "10 Pixel gerollt, Pixel verschoben"};

template <typename F>
[[gnu::noinline]] void Schritt(F& f, int art) {
  if (art == 0) f.Voll();
  if (art == 1) f.Teil();
  if (art == 2) f.Rolle();
  if (art == 3) f.RolleVerschiebend();
}

void Unsere(benchmark::State& state) {
  Fenster f(static_cast<double>(state.range(1)));
  const int art = static_cast<int>(state.range(0));
  for (auto _ : state) Schritt(f, art);
  state.SetLabel(Arten[art]);
}

void Cairo(benchmark::State& state) {
  CairoFenster f(static_cast<double>(state.range(1)));
  const int art = static_cast<int>(state.range(0));
  for (auto _ : state) Schritt(f, art);
  state.SetLabel(Arten[art]);
}

void Argumente(benchmark::internal::Benchmark* b) {
  for (int a = 0; a < 4; ++a)
    for (int s : {1, 2}) b->Args({a, s});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Unsere)->Apply(Argumente);
BENCHMARK(Cairo)->Apply(Argumente);

}  // namespace

int main(int argc, char** argv) {
  const bool gefiltert = vergleich::Gefiltert(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gefiltert) return 0;
  for (int s : {1, 2}) {
    Fenster f(s);
    CairoFenster c(s);
    const std::string groesse = s == 1 ? "1920 × 1080" : "3840 × 2160";
    for (int art = 0; art < 4; ++art)
      vergleich::Paar(
          std::string("Fensterbild ") + Arten[art] + ", " + groesse, "cairo", [&] { Schritt(f, art); },
          [&] { Schritt(c, art); }, art == 0 ? 3 : 50);
    // The plain scroll beside cairo's program that moves its pixels and draws the strip.
    Fenster f2(s);
    CairoFenster c2(s);
    vergleich::Paar(
        std::string("Fensterbild 10 Pixel gerollt neben Verschieben und Streifen, ") + groesse, "cairo",
        [&] { Schritt(f2, 2); }, [&] { Schritt(c2, 3); }, 50);
  }
  return 0;
}
