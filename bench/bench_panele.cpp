// vergleich: ui_controls PkgConfig::VARNEK_GTK4
// The layout panels beside GTK 4 in the same process: a vertical StackPanel of N fixed-size
// children and N × N grids (a star Grid and a UniformGrid, a child per cell), laid out after every
// child was invalidated, after one child changed, and again unchanged, with the allocations per
// iteration (the goals: linear in children, nothing allocated after the first pass).
// GTK's peers do the same work: a vertical GtkBox of fixed-size GtkDrawingAreas and a homogeneous
// GtkGrid, every (or one) child queued for resize, then gtk_widget_measure in both orientations
// and gtk_widget_allocate on the container. Not identical: each GTK widget also computes its CSS
// box (margin, border, padding of the theme) on every measure, where ours read margins and
// alignments from properties; so the ratios compare the same layout job, not the same code.
// GTK needs a display (run under scripts/xvfb); without one the pairs are left out.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "bench/GtkLage.h"
#include "bench/Vergleich.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/UniformGrid.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

constexpr double Kante = 8;   // a child's desired width and height
constexpr double Zelle = 10;  // a grid cell

// A child of a fixed desired size, as a drawing area with a content size is in GTK.
class Kaestchen final : public FrameworkElement {
protected:
  Size MeasureOverride(Size) override { return {Kante, Kante}; }
};

struct Stapel {
  std::shared_ptr<StackPanel> panel = std::make_shared<StackPanel>();
  std::vector<std::shared_ptr<Kaestchen>> kinder;
  Size groesse;
  explicit Stapel(int n) : groesse{200, Kante * n} {
    for (int i = 0; i < n; ++i) {
      kinder.push_back(std::make_shared<Kaestchen>());
      panel->Children().Add(kinder.back());
    }
    LayoutManager::Aktualisiere(panel.get(), groesse);
  }
  void Lege() { LayoutManager::Aktualisiere(panel.get(), groesse); }
};

// A star Grid (n columns and rows of 1*) or a UniformGrid of n × n, a child per cell.
struct Raster {
  std::shared_ptr<Panel> panel;
  std::vector<std::shared_ptr<Kaestchen>> kinder;
  Size groesse;
  Raster(int n, bool uniform) : groesse{Zelle * n, Zelle * n} {
    std::shared_ptr<Grid> grid;
    if (uniform) {
      auto u = std::make_shared<UniformGrid>();
      u->SetColumns(n);
      u->SetRows(n);
      panel = u;
    } else {
      grid = std::make_shared<Grid>();
      for (int i = 0; i < n; ++i) {
        grid->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>(GridLength::Star(1)));
        grid->RowDefinitions().Add(std::make_shared<RowDefinition>(GridLength::Star(1)));
      }
      panel = grid;
    }
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        auto k = std::make_shared<Kaestchen>();
        if (grid) {
          Grid::SetRow(k.get(), r);
          Grid::SetColumn(k.get(), c);
        }
        kinder.push_back(k);
        panel->Children().Add(k);
      }
    LayoutManager::Aktualisiere(panel.get(), groesse);
  }
  void Lege() { LayoutManager::Aktualisiere(panel.get(), groesse); }
};

template <typename T>
void AlleUngueltig(T& t) {
  for (auto& k : t.kinder) k->InvalidateMeasure();
  t.Lege();
}
template <typename T>
void EinesUngueltig(T& t) {
  t.kinder[t.kinder.size() / 2]->InvalidateMeasure();
  t.Lege();
}

void Zaehle(benchmark::State& state, long vorher, std::int64_t kinder) {
  state.counters["allok/iter"] =
      benchmark::Counter(static_cast<double>(anforderungen.load() - vorher) / static_cast<double>(state.iterations()));
  state.SetComplexityN(kinder);
}

template <typename T, typename Bau, typename Schritt>
void Lauf(benchmark::State& state, Bau bau, Schritt schritt, std::int64_t kinder) {
  T t = bau();
  schritt(t);  // the first pass after building may still fill caches
  const long vorher = anforderungen.load();
  for (auto _ : state) schritt(t);
  Zaehle(state, vorher, kinder);
}

void BM_StapelAlle(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  Lauf<Stapel>(
      s, [n] { return Stapel(n); }, AlleUngueltig<Stapel>, n);
}
void BM_StapelEines(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  Lauf<Stapel>(
      s, [n] { return Stapel(n); }, EinesUngueltig<Stapel>, n);
}
void BM_StapelUnveraendert(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  Lauf<Stapel>(
      s, [n] { return Stapel(n); }, [](Stapel& t) { t.Lege(); }, n);
}
BENCHMARK(BM_StapelAlle)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_StapelEines)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_StapelUnveraendert)->RangeMultiplier(10)->Range(1000, 100000);

template <bool Uniform>
void BM_RasterAlle(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  Lauf<Raster>(
      s, [n] { return Raster(n, Uniform); }, AlleUngueltig<Raster>, std::int64_t{n} * n);
}
template <bool Uniform>
void BM_RasterEines(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  Lauf<Raster>(
      s, [n] { return Raster(n, Uniform); }, EinesUngueltig<Raster>, std::int64_t{n} * n);
}
template <bool Uniform>
void BM_RasterUnveraendert(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  Lauf<Raster>(
      s, [n] { return Raster(n, Uniform); }, [](Raster& t) { t.Lege(); }, std::int64_t{n} * n);
}
BENCHMARK(BM_RasterAlle<false>)->Name("BM_SternGridAlle")->Arg(32)->Arg(100)->Arg(316)->Complexity(benchmark::oN);
BENCHMARK(BM_RasterEines<false>)->Name("BM_SternGridEines")->Arg(32)->Arg(100)->Arg(316)->Complexity(benchmark::oN);
BENCHMARK(BM_RasterUnveraendert<false>)->Name("BM_SternGridUnveraendert")->Arg(100);
BENCHMARK(BM_RasterAlle<true>)->Name("BM_UniformGridAlle")->Arg(32)->Arg(100)->Arg(316)->Complexity(benchmark::oN);
BENCHMARK(BM_RasterEines<true>)->Name("BM_UniformGridEines")->Arg(32)->Arg(100)->Arg(316)->Complexity(benchmark::oN);
BENCHMARK(BM_RasterUnveraendert<true>)->Name("BM_UniformGridUnveraendert")->Arg(100);

// --- GTK 4 ---------------------------------------------------------------------------------

GtkWidget* GtkKaestchen() {
  GtkWidget* k = gtk_drawing_area_new();
  gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(k), static_cast<int>(Kante));
  gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(k), static_cast<int>(Kante));
  return k;
}

std::unique_ptr<vergleich::GtkLage> GtkStapel(int n) {
  auto l =
      std::make_unique<vergleich::GtkLage>(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0), 200, static_cast<int>(Kante) * n);
  for (int i = 0; i < n; ++i) {
    l->kinder.push_back(GtkKaestchen());
    gtk_box_append(GTK_BOX(l->wurzel), l->kinder.back());
  }
  l->Lege();
  return l;
}

std::unique_ptr<vergleich::GtkLage> GtkRaster(int n) {
  const int seite = static_cast<int>(Zelle) * n;
  auto l = std::make_unique<vergleich::GtkLage>(gtk_grid_new(), seite, seite);
  gtk_grid_set_row_homogeneous(GTK_GRID(l->wurzel), TRUE);
  gtk_grid_set_column_homogeneous(GTK_GRID(l->wurzel), TRUE);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      l->kinder.push_back(GtkKaestchen());
      gtk_grid_attach(GTK_GRID(l->wurzel), l->kinder.back(), c, r, 1, 1);
    }
  l->Lege();
  return l;
}

void Paare() {
  if (!gtk_init_check()) {
    std::printf("GTK 4 findet keine Anzeige (DISPLAY): die Vergleiche fallen weg.\n");
    return;
  }
  {
    Stapel wir(10000);
    auto sie = GtkStapel(10000);
    vergleich::Paar(
        "Panele StackPanel 10.000, alle ungültig", "GtkBox", [&] { AlleUngueltig(wir); }, [&] { sie->AlleUngueltig(); },
        5);
    vergleich::Paar(
        "Panele StackPanel 10.000, ein Kind geändert", "GtkBox", [&] { EinesUngueltig(wir); },
        [&] { sie->EinesUngueltig(); }, 20);
    vergleich::Paar(
        "Panele StackPanel 10.000, unverändert", "GtkBox", [&] { wir.Lege(); }, [&] { sie->Lege(); }, 20);
  }
  auto sie = GtkRaster(100);
  for (bool uniform : {false, true}) {
    Raster wir(100, uniform);
    const std::string name = uniform ? "Panele UniformGrid 100 × 100" : "Panele Stern-Grid 100 × 100";
    vergleich::Paar(
        name + ", alle ungültig", "GtkGrid", [&] { AlleUngueltig(wir); }, [&] { sie->AlleUngueltig(); }, 5);
    vergleich::Paar(
        name + ", ein Kind geändert", "GtkGrid", [&] { EinesUngueltig(wir); }, [&] { sie->EinesUngueltig(); }, 20);
  }
}

}  // namespace

int main(int argc, char** argv) { return vergleich::Hauptprogramm(argc, argv, &Paare); }
