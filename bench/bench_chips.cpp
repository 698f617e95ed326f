// vergleich: ui_controls PkgConfig::VARNEK_GTK4
// The wrapping chip row beside GTK 4's GtkFlowBox in the same process: 10,000 fixed-size
// children in an 800-wide row, measured and arranged after every child was invalidated, and
// again after only the panel was (the width unchanged). GtkFlowBox gets the same gaps (8), no
// limit of children per line and children of the same outer size (the theme's padding of each
// GtkFlowBoxChild is taken off its drawing area), so both make the same 625 lines. It wraps each
// child in a GtkFlowBoxChild, so it lays out twice as many widgets, and each computes its CSS box
// on every measure: the ratio compares the same layout job, not the same code. Goal: no slower.
// Beside it the toolbar and status-bar panels over 100, 1,000 and 10,000 items (goal: linear),
// with the child measures and allocations per pass: a pass at an unchanged width measures no
// child. The status bar is laid out once with room for all parts and once squeezed.
// GTK needs a display (run under scripts/xvfb); without one the pairs are left out.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/GtkLage.h"
#include "bench/Vergleich.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/more/Chipreihe.h"
#include "ui/controls/more/StatusBar.h"
#include "ui/controls/more/ToolBar.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

constexpr double KindBreite = 40, KindHoehe = 24;  // a child's desired size
constexpr double Reihenbreite = 800;

long messungen = 0;  // MeasureOverride calls of the children

// A chip or status-bar part of a fixed desired size, as a drawing area with a content size is in
// GTK. It takes what it is given up to its own width, as a squeezed part does.
class Kaestchen final : public FrameworkElement {
protected:
  Size MeasureOverride(Size verfuegbar) override {
    ++messungen;
    return {std::min(KindBreite, verfuegbar.Width), KindHoehe};
  }
};

// A toolbar button: it may overflow.
class Knopf final : public ButtonBase {
protected:
  Size MeasureOverride(Size) override {
    ++messungen;
    return {KindBreite, KindHoehe};
  }
};

template <typename P, typename K>
struct Lage {
  std::shared_ptr<P> panel = std::make_shared<P>();
  std::vector<std::shared_ptr<K>> kinder;
  Size groesse;
  Lage(int n, Size g) : groesse(g) {
    for (int i = 0; i < n; ++i) {
      kinder.push_back(std::make_shared<K>());
      panel->Children().Add(kinder.back());
    }
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(panel.get(), groesse); }
  void AlleUngueltig() {
    for (auto& k : kinder) k->InvalidateMeasure();
    Lege();
  }
  // A parent asks again at the same width: the children's last answers stand.
  void NurPanel() {
    panel->InvalidateMeasure();
    Lege();
  }
};

// 10,000 chips of 40 make 16 to a line in 800: 625 lines.
using Chips = Lage<Chipreihe, Kaestchen>;
Chips ChipLage(int n) {
  const double zeilen = (n + 15) / 16;
  return Chips(n, {Reihenbreite, zeilen * KindHoehe + (zeilen - 1) * Chipreihe::Abstand});
}
// A toolbar with room for four in five items: the last fifth overflows.
using Leiste = Lage<ToolBarPanel, Knopf>;
Leiste LeistenLage(int n) { return Leiste(n, {KindBreite * n * 0.8, KindHoehe}); }
// A status bar with room for all parts, and one with room for half of them.
using Statusleiste = Lage<StatusBarPanel, Kaestchen>;
Statusleiste StatusLage(int n, double anteil) { return Statusleiste(n, {KindBreite * n * anteil, KindHoehe}); }

template <typename T, typename Bau, typename Schritt>
void Lauf(benchmark::State& state, Bau bau, Schritt schritt) {
  T t = bau(static_cast<int>(state.range(0)));
  schritt(t);  // the first pass after building may still fill caches
  const long allok = anforderungen.load();
  const long gemessen = messungen;
  for (auto _ : state) schritt(t);
  const double iter = static_cast<double>(state.iterations());
  state.counters["allok/iter"] = benchmark::Counter(static_cast<double>(anforderungen.load() - allok) / iter);
  state.counters["messungen/iter"] = benchmark::Counter(static_cast<double>(messungen - gemessen) / iter);
  state.SetComplexityN(state.range(0));
}

template <typename T>
void Alle(T& t) {
  t.AlleUngueltig();
}
template <typename T>
void NurPanel(T& t) {
  t.NurPanel();
}

void BM_ChipreiheAlle(benchmark::State& s) { Lauf<Chips>(s, ChipLage, Alle<Chips>); }
void BM_ChipreiheUnveraendert(benchmark::State& s) { Lauf<Chips>(s, ChipLage, NurPanel<Chips>); }
void BM_ToolBarPanelAlle(benchmark::State& s) { Lauf<Leiste>(s, LeistenLage, Alle<Leiste>); }
void BM_ToolBarPanelUnveraendert(benchmark::State& s) { Lauf<Leiste>(s, LeistenLage, NurPanel<Leiste>); }
template <int Prozent>
void BM_StatusBarPanelAlle(benchmark::State& s) {
  Lauf<Statusleiste>(
      s, [](int n) { return StatusLage(n, Prozent / 100.0); }, Alle<Statusleiste>);
}
template <int Prozent>
void BM_StatusBarPanelUnveraendert(benchmark::State& s) {
  Lauf<Statusleiste>(
      s, [](int n) { return StatusLage(n, Prozent / 100.0); }, NurPanel<Statusleiste>);
}

BENCHMARK(BM_ChipreiheAlle)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);
BENCHMARK(BM_ChipreiheUnveraendert)->RangeMultiplier(10)->Range(100, 10000);
BENCHMARK(BM_ToolBarPanelAlle)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);
BENCHMARK(BM_ToolBarPanelUnveraendert)->RangeMultiplier(10)->Range(100, 10000);
BENCHMARK(BM_StatusBarPanelAlle<100>)
    ->Name("BM_StatusBarPanelAlle/Platz")
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StatusBarPanelUnveraendert<100>)
    ->Name("BM_StatusBarPanelUnveraendert/Platz")
    ->RangeMultiplier(10)
    ->Range(100, 10000);
BENCHMARK(BM_StatusBarPanelAlle<50>)
    ->Name("BM_StatusBarPanelAlle/gequetscht")
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StatusBarPanelUnveraendert<50>)
    ->Name("BM_StatusBarPanelUnveraendert/gequetscht")
    ->RangeMultiplier(10)
    ->Range(100, 10000);

// --- GTK 4 ---------------------------------------------------------------------------------

// A GtkFlowBox of n fixed-size children, as wide as our row.
std::unique_ptr<vergleich::GtkLage> GtkReihe(int n) {
  auto l = std::make_unique<vergleich::GtkLage>(gtk_flow_box_new(), static_cast<int>(Reihenbreite));
  GtkFlowBox* box = GTK_FLOW_BOX(l->wurzel);
  gtk_flow_box_set_selection_mode(box, GTK_SELECTION_NONE);
  gtk_flow_box_set_homogeneous(box, FALSE);
  gtk_flow_box_set_column_spacing(box, static_cast<guint>(Chipreihe::Abstand));
  gtk_flow_box_set_row_spacing(box, static_cast<guint>(Chipreihe::Abstand));
  gtk_flow_box_set_min_children_per_line(box, 1);
  gtk_flow_box_set_max_children_per_line(box, static_cast<guint>(n));
  // The theme pads each GtkFlowBoxChild: the drawing areas are smaller by that, so that the
  // children take 40 by 24 as ours do and the lines come out the same.
  int randB = 0, randH = 0;
  for (int i = 0; i < n; ++i) {
    GtkWidget* k = gtk_drawing_area_new();
    gtk_flow_box_append(box, k);
    if (i == 0) {
      gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(k), static_cast<int>(KindBreite));
      gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(k), static_cast<int>(KindHoehe));
      int min = 0, b = 0, h = 0;
      gtk_widget_measure(gtk_widget_get_parent(k), GTK_ORIENTATION_HORIZONTAL, -1, &min, &b, nullptr, nullptr);
      gtk_widget_measure(gtk_widget_get_parent(k), GTK_ORIENTATION_VERTICAL, -1, &min, &h, nullptr, nullptr);
      randB = b - static_cast<int>(KindBreite);
      randH = h - static_cast<int>(KindHoehe);
    }
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(k), static_cast<int>(KindBreite) - randB);
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(k), static_cast<int>(KindHoehe) - randH);
    l->kinder.push_back(k);
  }
  l->Lege();
  return l;
}

void Paare() {
  if (!gtk_init_check()) {
    std::printf("GTK 4 findet keine Anzeige (DISPLAY): die Vergleiche fallen weg.\n");
    return;
  }
  Chips wir = ChipLage(10000);
  const auto sie = GtkReihe(10000);
  // Same lines on both sides, or the figures compare different layouts.
  if (sie->gemessen != static_cast<int>(wir.panel->GemesseneGroesse().Height))
    std::printf("Chipreihe %g hoch, GtkFlowBox %d: die Zeilen weichen ab.\n", wir.panel->GemesseneGroesse().Height,
                sie->gemessen);
  vergleich::Paar(
      "Chipreihe 10.000 Chips, alle ungültig", "GtkFlowBox", [&] { wir.AlleUngueltig(); },
      [&] { sie->AlleUngueltig(); }, 5);
  vergleich::Paar(
      "Chipreihe 10.000 Chips, nur die Reihe ungültig", "GtkFlowBox", [&] { wir.NurPanel(); },
      [&] { sie->NurWurzel(); }, 5);
}

}  // namespace

int main(int argc, char** argv) { return vergleich::Hauptprogramm(argc, argv, &Paare); }
