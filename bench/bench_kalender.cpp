// vergleich: ui_fluent ui_hosts PkgConfig::VARNEK_GTK4
// The Fluent calendar: its template applied over 1, 2, 6 and 12 month blocks (a new calendar
// laid out each time; the cost should grow linearly with the blocks), and one page step —
// refresh, layout and the frame rasterised — with its allocations. Then the pair: a one-block
// calendar paging a month and drawing its frame beside GTK 4's GtkCalendar selecting a day of the
// next month, measured, allocated, snapshot and the snapshot drawn into an image surface by cairo
// (both sides end with pixels; GTK's calendar is smaller and shows one month as ours does).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"
#include "bench/Schriftbibliothek.h"
#include "bench/Vergleich.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "ui/controls/base/TextElement.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/hosts/Darstellung.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace {

using namespace varnek::ui;
using varnek::basis::allokationen::anforderungen;

const bool verbunden = (FluentStile::Verbinde(), true);
bool gtkDa = false;

// The block grids the template cost is read at: columns × rows.
constexpr std::int32_t Raster[][2] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}};

std::shared_ptr<Calendar> Neuer(std::int32_t spalten, std::int32_t zeilen) {
  (void)verbunden;
  auto k = FrameworkElement::Neu<Calendar>();
  k->SetValue(TextElement::SchriftbibliothekProperty, vergleich::DejaVuBibliothek());
  k->SetzeMonatsraster(spalten, zeilen);
  k->SetDisplayDate(*DatumZeit::Aus(2026, 6, 1));
  return k;
}

struct Kalenderfenster {
  std::shared_ptr<Calendar> K;
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<Darstellung> Bild;
  Size Groesse;
  bool Vor = true;

  Kalenderfenster(std::int32_t spalten, std::int32_t zeilen)
      : K(Neuer(spalten, zeilen)), Wurzel(std::make_shared<Fensterwurzel>(K)) {
    Wurzel->SetTheme(Fluent::Standardtheme(false));
    LayoutManager::Aktualisiere(Wurzel.get(), {4000, 4000});
    Groesse = K->GemesseneGroesse();
    Bild = std::make_unique<Darstellung>(Wurzel);
    Bild->Zeichne(Groesse, 1);
  }
  // Forth and back in turn, so that every step shows a month the calendar has shown before.
  void Schritt() {
    K->Blaettere(Vor ? 1 : -1);
    Vor = !Vor;
    Bild->Zeichne(Groesse, 1);
  }
};

// A new calendar in a themed window root, its template applied and laid out.
void BM_VorlageAnwenden(benchmark::State& state) {
  const auto* r = Raster[state.range(0)];
  auto wurzel = std::make_shared<Fensterwurzel>(FrameworkElement::Neu<Border>());
  wurzel->SetTheme(Fluent::Standardtheme(false));
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    auto k = Neuer(r[0], r[1]);
    auto w = std::make_shared<Fensterwurzel>(k);
    w->SetTheme(Fluent::Standardtheme(false));
    LayoutManager::Aktualisiere(w.get(), {4000, 4000});
    benchmark::DoNotOptimize(k->Bloecke().size());
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.counters["bloecke"] = r[0] * r[1];
  state.counters["je_block"] = benchmark::Counter(static_cast<double>(state.iterations()) * r[0] * r[1],
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VorlageAnwenden)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One page step: the refresh of every block, layout and the frame.
void BM_Seitenschritt(benchmark::State& state) {
  const auto* r = Raster[state.range(0)];
  Kalenderfenster f(r[0], r[1]);
  f.Schritt();
  f.Schritt();
  const long vorher = anforderungen.load();
  for (auto _ : state) f.Schritt();
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.counters["bloecke"] = r[0] * r[1];
}
BENCHMARK(BM_Seitenschritt)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// GtkCalendar in a shown window (an unmapped widget snapshots nothing), driven by hand: a day
// of the next or previous month selected, the widget measured and allocated, its snapshot taken
// and drawn.
struct GtkKalender {
  GtkWidget* Fenster = gtk_window_new();
  GtkWidget* Kal = gtk_calendar_new();
  cairo_surface_t* Flaeche = nullptr;
  int Breite = 0, Hoehe = 0;
  int Monat = 6;

  GtkKalender() {
    gtk_window_set_child(GTK_WINDOW(Fenster), Kal);
    gtk_window_present(GTK_WINDOW(Fenster));
    for (int i = 0; i < 500 && !gtk_widget_get_mapped(Kal); ++i) g_main_context_iteration(nullptr, FALSE);
    int min = 0;
    gtk_widget_measure(Kal, GTK_ORIENTATION_HORIZONTAL, -1, &min, &Breite, nullptr, nullptr);
    gtk_widget_measure(Kal, GTK_ORIENTATION_VERTICAL, Breite, &min, &Hoehe, nullptr, nullptr);
    Flaeche = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Breite, Hoehe);
  }
  ~GtkKalender() {
    cairo_surface_destroy(Flaeche);
    gtk_window_destroy(GTK_WINDOW(Fenster));
  }
  GtkKalender(const GtkKalender&) = delete;
  GtkKalender& operator=(const GtkKalender&) = delete;

  bool Gezeigt() const { return gtk_widget_get_mapped(Kal); }

  void Schritt() {
    Monat = Monat == 6 ? 7 : 6;
    GDateTime* tag = g_date_time_new_local(2026, Monat, 1, 0, 0, 0);
    gtk_calendar_select_day(GTK_CALENDAR(Kal), tag);
    g_date_time_unref(tag);
    int min = 0, nat = 0;
    gtk_widget_measure(Kal, GTK_ORIENTATION_HORIZONTAL, -1, &min, &nat, nullptr, nullptr);
    gtk_widget_measure(Kal, GTK_ORIENTATION_VERTICAL, Breite, &min, &nat, nullptr, nullptr);
    gtk_widget_allocate(Kal, Breite, Hoehe, -1, nullptr);
    GtkSnapshot* s = gtk_snapshot_new();
    gtk_widget_snapshot_child(Fenster, Kal, s);
    GskRenderNode* knoten = gtk_snapshot_free_to_node(s);
    if (knoten) {
      cairo_t* cr = cairo_create(Flaeche);
      gsk_render_node_draw(knoten, cr);
      cairo_destroy(cr);
      gsk_render_node_unref(knoten);
    }
  }
};

void Paare() {
  if (!gtkDa) {
    std::printf("GTK 4 findet keine Anzeige (DISPLAY): der Vergleich fällt weg.\n");
    return;
  }
  Kalenderfenster wir(1, 1);
  GtkKalender sie;
  if (!sie.Gezeigt()) {
    std::printf("GtkCalendar wird nicht gezeigt: der Vergleich fällt weg.\n");
    return;
  }
  std::printf("Kalender, ein Monat: wir %g × %g, GtkCalendar %d × %d\n", wir.Groesse.Width, wir.Groesse.Height,
              sie.Breite, sie.Hoehe);
  vergleich::Paar(
      "Calendar einen Monat blättern, legen und zeichnen", "GtkCalendar", [&] { wir.Schritt(); },
      [&] { sie.Schritt(); }, 50);
}

}  // namespace

int main(int argc, char** argv) {
  gtkDa = gtk_init_check();
  return vergleich::Hauptprogramm(argc, argv, &Paare);
}
