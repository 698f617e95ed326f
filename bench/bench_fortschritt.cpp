// vergleich: ui_fluent ui_hosts -lcairo
// One frame of an indeterminate Fluent progress bar in a window-sized tree (1280 × 800: 240
// rounded, bordered boxes and the 800-wide bar, at scales 1 and 2): the frame tick moves the
// bar, the arrangement places it, the renderer records the tree and rasterises only where the
// indicator was and is, inside the track. Cairo's image backend redraws the track alone, as a
// program that knows what moved would: the window's background in the track's rectangle, the
// hairline and the rounded indicator clipped to the track. Goal: at most 1.2 × cairo.
// Allocations and presented pixels per frame beside ours (the goal: no allocation).
// Measured (release build, 2026-12-30, shared machine at load 7): ours / cairo 1.48-1.54 at
// scale 1 and 1.31-1.37 at scale 2 (11-13 µs beside 7-8 µs; 12-15 µs beside 10-12 µs); no
// allocation; 1,660 and 5,288 pixels presented. Instructions of one frame under callgrind
// (--toggle-collect=*Schritt*, scale 1): 66 k, of them 16 k the arrangement (the bar's own 6 k,
// the rest the walk from the window's root down to it), 22 k recording the tree (culling the
// 240 boxes is 11 k) and 24 k rasterising.
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/ProgressBar.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/hosts/Darstellung.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

constexpr double Breite = 1280, Hoehe = 800;
constexpr int Spalten = 16, Reihen = 15;
constexpr double Balkenbreite = 800;

Color Farbe(const std::shared_ptr<const Brush>& b) {
  const auto* voll = dynamic_cast<const SolidColorBrush*>(b.get());
  return voll ? voll->Color() : Color{255, 0, 0, 0};
}

struct Fenster {
  explicit Fenster(double s) : skalierung(s) {
    FluentStile::Verbinde();
    auto feld = FrameworkElement::Neu<Border>();
    feld->SetTheme(Fluent::Standardtheme(false));
    hintergrund = FluentVorlagen::Pinsel(*feld, Fluent_Farben::FensterHintergrund);
    feld->SetBackground(hintergrund);
    auto stapel = FrameworkElement::Neu<StackPanel>();
    feld->SetChild(stapel);
    auto raster = FrameworkElement::Neu<Grid>();
    for (int i = 0; i < Spalten; ++i)
      raster->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
    for (int i = 0; i < Reihen; ++i)
      raster->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Pixel(48)));
    auto rand = std::make_shared<SolidColorBrush>(Color{255, 20, 50, 100});
    for (int i = 0; i < Spalten * Reihen; ++i) {
      auto k = FrameworkElement::Neu<Border>();
      k->SetMargin({4, 4, 4, 4});
      k->SetCornerRadius({4, 4, 4, 4});
      k->SetBorderThickness({1, 1, 1, 1});
      k->SetBorderBrush(rand);
      k->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 60, static_cast<std::uint8_t>(i), 200}));
      Grid::SetColumn(k.get(), i % Spalten);
      Grid::SetRow(k.get(), i / Spalten);
      raster->Children().Add(k);
    }
    stapel->FuegeHinzu(raster);
    balken = FrameworkElement::Neu<ProgressBar>();
    balken->SetWidth(Balkenbreite);
    balken->SetMargin({0, 24, 0, 0});
    balken->SetIsIndeterminate(true);
    stapel->FuegeHinzu(balken);
    wurzel = std::make_shared<Fensterwurzel>(feld);
    verwaltung = std::make_unique<EingabeVerwaltung>(wurzel.get());
    d = std::make_unique<Darstellung>(wurzel);
    // Two periods warm every pool and the clip.
    for (int i = 0; i < 250; ++i) Bild();
  }
  void Bild() {
    verwaltung->Takt(zeit);
    flaeche = 0;
    for (const PixelRechteck& r : d->Zeichne({Breite, Hoehe}, skalierung)) flaeche += std::int64_t{r.Breite} * r.Hoehe;
    zeit += 16;
  }
  // The track's rectangle in window units, and the colours the template chose.
  Rect Spur() const {
    auto* spur = balken->GetTemplateChild<FrameworkElement>(u"PART_Track", true).get();
    const Point a = spur->LokalZuWurzel().Transform({0, 0});
    return {a.X, a.Y, spur->Lage().Width, spur->Lage().Height};
  }

  double skalierung;
  std::shared_ptr<const Brush> hintergrund;
  std::shared_ptr<ProgressBar> balken;
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<EingabeVerwaltung> verwaltung;
  std::unique_ptr<Darstellung> d;
  std::int64_t zeit = 0;
  std::int64_t flaeche = 0;  // device pixels the last frame presented
};

// The same track in cairo: the bar's run over 2 s (the indicator 40 % of the track, from −40 %
// to 100 %), redrawn inside the track's rectangle only.
struct CairoFenster {
  CairoFenster(double s, const Fenster& vorbild) : skalierung(s), spur(vorbild.Spur()) {
    flaeche =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(Breite * s), static_cast<int>(Hoehe * s));
    grund = Farbe(vorbild.hintergrund);
    linie = Farbe(FluentVorlagen::Pinsel(*vorbild.balken, Fluent_Farben::RandStark));
    akzent = Farbe(FluentVorlagen::Pinsel(*vorbild.balken, Fluent_Farben::Akzent));
  }
  ~CairoFenster() { cairo_surface_destroy(flaeche); }
  CairoFenster(const CairoFenster&) = delete;
  CairoFenster& operator=(const CairoFenster&) = delete;
  static void Quelle(cairo_t* c, Color f) {
    cairo_set_source_rgba(c, f.R / 255.0, f.G / 255.0, f.B / 255.0, f.A / 255.0);
  }
  void Bild() {
    const double phase = static_cast<double>(zeit % 2000) / 2000;
    zeit += 16;
    cairo_t* c = cairo_create(flaeche);
    cairo_scale(c, skalierung, skalierung);
    cairo_rectangle(c, spur.X, spur.Y, spur.Width, spur.Height);
    cairo_clip(c);
    Quelle(c, grund);
    cairo_paint(c);
    Quelle(c, linie);
    cairo_rectangle(c, spur.X, spur.Y + (spur.Height - 1) / 2, spur.Width, 1);
    cairo_fill(c);
    const double w = 0.4 * spur.Width, h = 3, r = 1.5;
    const double x = spur.X + (phase * 1.4 - 0.4) * spur.Width, y = spur.Y + (spur.Height - h) / 2;
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(c);
    Quelle(c, akzent);
    cairo_fill(c);
    cairo_destroy(c);
    cairo_surface_flush(flaeche);
  }

  double skalierung;
  Rect spur;
  cairo_surface_t* flaeche;
  Color grund, linie, akzent;
  std::int64_t zeit = 0;
};

// Kept out of line for callgrind's --toggle-collect=*Schritt*.
template <typename F>
[[gnu::noinline]] void Schritt(F& f) {
  f.Bild();
}

void Unser(benchmark::State& state) {
  Fenster f(static_cast<double>(state.range(0)));
  const long vorher = anforderungen.load();
  for (auto _ : state) Schritt(f);
  state.counters["allok/iter"] =
      benchmark::Counter(static_cast<double>(anforderungen.load() - vorher) / static_cast<double>(state.iterations()));
  // Within the track: where the indicator was and is, a pixel of smoothing above and below.
  state.counters["pixel/bild"] = static_cast<double>(f.flaeche);
}

void Cairo(benchmark::State& state) {
  const double s = static_cast<double>(state.range(0));
  Fenster vorbild(s);
  CairoFenster c(s, vorbild);
  for (auto _ : state) Schritt(c);
}

BENCHMARK(Unser)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Cairo)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const bool gefiltert = vergleich::Gefiltert(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gefiltert) return 0;
  for (int s : {1, 2}) {
    Fenster f(s);
    CairoFenster c(s, f);
    vergleich::Paar(
        std::string("Unbestimmter Fortschritt, ein Bild, ") + (s == 1 ? "1280 × 800" : "2560 × 1600"), "cairo",
        [&] { f.Bild(); }, [&] { c.Bild(); }, 200);
  }
  return 0;
}
