// vergleich: -lcairo
// Fixed UI scenes rasterised here and by cairo's image backend on the same surface sizes
// (1920 × 1080 at scale 1, 3840 × 2160 at scale 2); ns per pixel as a counter. Each frame
// builds its drawing list and brushes, as cairo builds its paths and patterns; cairo's
// opacity groups are clipped to their shapes, as a cairo user would write them.
// Instructions of one Zeichne at 1920 × 1080 under callgrind (linux-release, 2026-12-27), for
// exact comparison after changes: collected with
//   valgrind --tool=callgrind '--toggle-collect=varnek::ui::Rasterisierer::Zeichne(varnek::ui::DrawingList const*, *'
// around a program drawing one scene three and two times, the difference being one frame with
// warm pools (the first frame also allocates the layer surfaces):
//   Oberflaeche 50,503,023; Strichelung 256,418,454; Verlaeufe 66,389,236; Deckkraftebenen 23,232,832
//   (before the edge setup, accumulator and stroker work: 59,191,023; 279,425,452; 66,388,987;
//   24,170,992; earlier the same day: 74,728,989; 253,662,142; 81,526,067; 26,230,990, and before the
//   span and layer work: 89,405,360; 263,616,093; 81,534,307; 43,469,551). The counts no longer
//   follow the time: rows repeating the row above are compared and copied, layers are sized to
//   their content and destination rows are prefetched, which costs instructions and saves waiting
//   on memory (the layer scene's time halved while its count barely moved).
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Rasterisierer.h"

namespace {

using namespace varnek::ui;

// One picture, drawn twice: `unsere` records it into a drawing list, `cairo` paints it straight
// onto a cairo context. Both work in 1920 × 1080 units and know nothing of the scale, which
// UnserBild hands to Zeichne and CairoBild sets with cairo_scale. The timing compares like with
// like only while both halves draw the same shapes, so a change to one belongs in the other too.
struct Szene {
  const char* name;
  std::function<void(DrawingContext&)> unsere;
  std::function<void(cairo_t*)> cairo;
};

// Leaves a closed path for the caller to fill or stroke. Four quarter arcs run clockwise from the
// top right corner (y points down), and cairo_arc itself adds the straight edge from the end of
// one arc to the start of the next. The new sub-path keeps a leftover current point from being
// joined to the first arc. r must not exceed half of w or h.
void CairoRund(cairo_t* c, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(c);
  cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(c);
}

// Alpha comes first: Voll(255, 60, 120, 200) is the opaque colour the cairo half writes as 60 /
// 255, 120 / 255, 200 / 255.
std::shared_ptr<const Brush> Voll(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<SolidColorBrush>(Color{a, r, g, b});
}

// Built on the first call and kept until the program ends, so references to a scene stay valid.
// The position in the list is the benchmark's first argument.
const std::vector<Szene>& Szenen() {
  static const std::vector<Szene> szenen = {
      {"Oberflaeche",
       [](DrawingContext& dc) {
         auto flaeche = Voll(255, 240, 240, 240), knopf = Voll(255, 60, 120, 200), rand = Voll(255, 20, 50, 100);
         auto stift = std::make_shared<Pen>(rand, 1);
         dc.DrawRectangle(flaeche, nullptr, {0, 0, 1920, 1080});
         for (int i = 0; i < 400; ++i) {
           // 20 columns and 20 rows: the last button, i = 399, starts at 1810, 993 and its bar
           // ends at y = 1040, still inside the picture.
           const double x = (i % 20) * 95 + 5, y = (i / 20) * 52 + 5;
           dc.DrawRoundedRectangle(knopf, stift, {x, y, 88, 40}, 4, 4);
           dc.DrawRectangle(rand, nullptr, {x + 10, y + 45, 70, 2});
         }
       },
       [](cairo_t* c) {
         cairo_set_source_rgb(c, 240 / 255.0, 240 / 255.0, 240 / 255.0);
         cairo_rectangle(c, 0, 0, 1920, 1080);
         cairo_fill(c);
         cairo_set_line_width(c, 1);
         for (int i = 0; i < 400; ++i) {
           const double x = (i % 20) * 95 + 5, y = (i / 20) * 52 + 5;
           CairoRund(c, x, y, 88, 40, 4);
           cairo_set_source_rgb(c, 60 / 255.0, 120 / 255.0, 200 / 255.0);
           // Keeps the path, so that the stroke below follows the same outline; the stroke then
           // empties it for the bar, which reuses the stroke's colour.
           cairo_fill_preserve(c);
           cairo_set_source_rgb(c, 20 / 255.0, 50 / 255.0, 100 / 255.0);
           cairo_stroke(c);
           cairo_rectangle(c, x + 10, y + 45, 70, 2);
           cairo_fill(c);
         }
       }},
      {"Strichelung",
       [](DrawingContext& dc) {
         // Counted in pen widths: 3 and 2 at a width of 2 are the 6 on and 4 off that cairo takes
         // in user units.
         static const double muster[] = {3, 2};
         auto stift =
             std::make_shared<Pen>(Voll(255, 200, 60, 20), 2, PenLineJoin::Miter, PenLineCap::Flat, 10, muster, 0);
         for (int i = 0; i < 300; ++i) dc.DrawLine(stift, {10.0 + i * 6, 10}, {200.0 + i * 5, 1070});
       },
       [](cairo_t* c) {
         const double muster[] = {6, 4};
         cairo_set_dash(c, muster, 2, 0);
         cairo_set_line_width(c, 2);
         cairo_set_source_rgb(c, 200 / 255.0, 60 / 255.0, 20 / 255.0);
         for (int i = 0; i < 300; ++i) {
           cairo_move_to(c, 10.0 + i * 6, 10);
           cairo_line_to(c, 200.0 + i * 5, 1070);
           cairo_stroke(c);
         }
       }},
      {"Verlaeufe",
       [](DrawingContext& dc) {
         static const GradientStop stops[] = {{0, {255, 255, 200, 0}}, {1, {255, 40, 0, 120}}};
         for (int i = 0; i < 40; ++i) {
           const double x = (i % 8) * 240, y = (i / 8) * 216;
           // With eight cells to a row, odd i means odd column, so linear and radial columns
           // alternate, 20 cells of each kind.
           if (i % 2)
             dc.DrawRectangle(std::make_shared<LinearGradientBrush>(stops, Point{x, y}, Point{x + 230, y}), nullptr,
                              {x, y, 230, 206});
           else
             dc.DrawRectangle(std::make_shared<RadialGradientBrush>(stops, Point{x + 115, y + 103}, 115, 103), nullptr,
                              {x, y, 230, 206});
         }
       },
       [](cairo_t* c) {
         for (int i = 0; i < 40; ++i) {
           const double x = (i % 8) * 240, y = (i / 8) * 216;
           cairo_pattern_t* p;
           if (i % 2) {
             p = cairo_pattern_create_linear(x, y, x + 230, y);
           } else {
             // A circle of radius 115, which the matrix below turns into the 115 by 103 ellipse.
             p = cairo_pattern_create_radial(x + 115, y + 103, 0, x + 115, y + 103, 115);
             cairo_matrix_t m;
             // A pattern matrix maps from user space to the pattern, so it stretches y where the
             // ellipse is to look flatter. The call written last acts first: centre to the origin,
             // scale, back again. A point 103 below the centre lands 115 below it, at the final
             // stop.
             cairo_matrix_init_translate(&m, x + 115, y + 103);
             cairo_matrix_scale(&m, 1, 115.0 / 103);
             cairo_matrix_translate(&m, -(x + 115), -(y + 103));
             cairo_pattern_set_matrix(p, &m);
           }
           cairo_pattern_add_color_stop_rgb(p, 0, 1, 200 / 255.0, 0);
           cairo_pattern_add_color_stop_rgb(p, 1, 40 / 255.0, 0, 120 / 255.0);
           cairo_set_source(c, p);
           cairo_rectangle(c, x, y, 230, 206);
           cairo_fill(c);
           // Drops only our reference; the context holds its own while the pattern is its source.
           cairo_pattern_destroy(p);
         }
       }},
      {"Deckkraftebenen",
       [](DrawingContext& dc) {
         auto rot = Voll(255, 255, 0, 0), blau = Voll(255, 0, 0, 255);
         for (int i = 0; i < 60; ++i) {
           const double x = (i % 10) * 190, y = (i / 10) * 178;
           // Both shapes fade as one layer: where they overlap only blue shows, whereas fading
           // each by itself would let red through.
           dc.PushOpacity(0.6);
           dc.DrawRoundedRectangle(rot, nullptr, {x + 5, y + 5, 120, 120}, 20, 20);
           dc.DrawRoundedRectangle(blau, nullptr, {x + 60, y + 50, 120, 120}, 20, 20);
           dc.Pop();
         }
       },
       [](cairo_t* c) {
         for (int i = 0; i < 60; ++i) {
           const double x = (i % 10) * 190, y = (i / 10) * 178;
           cairo_save(c);
           // The box around both shapes: x + 5 to x + 180, y + 5 to y + 170. It has to grow with
           // them, or they are cut off.
           cairo_rectangle(c, x + 5, y + 5, 175, 165);
           cairo_clip(c);
           cairo_push_group(c);
           CairoRund(c, x + 5, y + 5, 120, 120, 20);
           cairo_set_source_rgb(c, 1, 0, 0);
           cairo_fill(c);
           CairoRund(c, x + 60, y + 50, 120, 120, 20);
           cairo_set_source_rgb(c, 0, 0, 1);
           cairo_fill(c);
           cairo_pop_group_to_source(c);
           cairo_paint_with_alpha(c, 0.6);
           // Lifts the clip. Clips only ever intersect, so without this the second cell (from x =
           // 195) would have nothing left of the first (up to x = 180).
           cairo_restore(c);
         }
       }},
  };
  return szenen;
}

// `pixel` is the count for one iteration. The rate multiplies it by the iterations and divides by
// the time, and the inversion gives time per 1e-9 pixels: 2,073,600 pixels in 2.0736 ms read as 1.
void NsJePixel(benchmark::State& state, double pixel) {
  state.counters["ns_je_pixel"] =
      benchmark::Counter(pixel * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void UnserBild(const Szene& s, int faktor, PixelFlaeche& f, Rasterisierer& r) {
  DrawingContext dc;
  auto liste = DrawingList::CreateReusable();
  dc.Open(liste);
  s.unsere(dc);
  dc.Close();
  // The counterpart of cairo's clearing paint, and timed like it. Only the first scene covers the
  // whole surface; the others would draw over their previous frame.
  std::memset(f.Pixel().data(), 0, f.Pixel().size() * 4);
  r.Zeichne(*liste, f, faktor, f.Gesamt());
}

// A new context per frame, so dash, line width and scale of one frame don't reach the next. The
// operator must go back to OVER after clearing, or the scene would erase instead of paint.
void CairoBild(const Szene& s, int faktor, cairo_surface_t* f) {
  cairo_t* c = cairo_create(f);
  cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
  cairo_paint(c);
  cairo_set_operator(c, CAIRO_OPERATOR_OVER);
  cairo_scale(c, faktor, faktor);
  s.cairo(c);
  cairo_destroy(c);
  cairo_surface_flush(f);
}

void Unsere(benchmark::State& state) {
  const Szene& s = Szenen()[static_cast<std::size_t>(state.range(0))];
  const int faktor = static_cast<int>(state.range(1));
  PixelFlaeche f(1920 * faktor, 1080 * faktor);
  Rasterisierer r;
  for (auto _ : state) {
    UnserBild(s, faktor, f, r);
    benchmark::DoNotOptimize(f.Pixel().data());
  }
  state.SetLabel(s.name);
  NsJePixel(state, static_cast<double>(f.Pixel().size()));
}

void Cairo(benchmark::State& state) {
  const Szene& s = Szenen()[static_cast<std::size_t>(state.range(0))];
  const int faktor = static_cast<int>(state.range(1));
  cairo_surface_t* f = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920 * faktor, 1080 * faktor);
  for (auto _ : state) CairoBild(s, faktor, f);
  cairo_surface_destroy(f);
  state.SetLabel(s.name);
  NsJePixel(state, 1920.0 * 1080 * faktor * faktor);
}

// The 4 must match the length of Szenen(): a larger number would index past its end, a smaller one
// leave scenes out. The pairs in main walk the list itself.
void Argumente(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < 4; ++s)
    for (int f : {1, 2}) b->Args({s, f});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Unsere)->Apply(Argumente);
BENCHMARK(Cairo)->Apply(Argumente);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Szene& s : Szenen()) {
    for (int faktor : {1, 2}) {
      // Surfaces and rasteriser are made once per pair, outside the timed frames. The lambdas hold
      // them by reference, so the cairo surface may go only after Paar returns.
      PixelFlaeche f(1920 * faktor, 1080 * faktor);
      Rasterisierer r;
      cairo_surface_t* c = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920 * faktor, 1080 * faktor);
      vergleich::Paar(
          std::string("Raster ") + s.name + ", Faktor " + std::to_string(faktor), "cairo",
          [&] { UnserBild(s, faktor, f, r); }, [&] { CairoBild(s, faktor, c); }, 5);
      cairo_surface_destroy(c);
    }
  }
  return 0;
}
