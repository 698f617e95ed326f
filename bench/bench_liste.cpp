// vergleich: ui_fluent PkgConfig::VARNEK_GTK4
// A Fluent list box over 10^3 … 10^6 items "Eintrag <i>" (seven digits, so that every count
// shapes texts of one length) of an indexed source (made on each read), in a 400 by 600 viewport of 32-pixel rows, laid
// out after each step. Per step the time and the allocations; goal: the same at every count (10^6 within 1.2× of 10^3):
// - bring-up: list box, window root and first layout (the source exists already); besides the
//   allocations the heap bytes still held afterwards (glibc's in-use figure), which must not
//   grow with the count;
// - Page Down (from the top again at the end), End (from the top each time), a click on a row;
// - Shift+Down and Shift+Up in turn at the end of a range of half the items (500,000 at 10^6)
//   from an anchor at 0: the range grows and shrinks by one item; the first range, which
//   announces every item, is made outside the time;
// - the forced walks (Ctrl+A, and the click that drops the items again), per item.
// Beside it GTK 4: a GtkListView over a GtkStringList of the same labels, rows of GtkLabel 32
// high, in a GtkScrolledWindow of the same viewport, laid out only (no drawing): bring-up (the
// string list exists already) and one page of scrolling. Pairs at 10^6: ours at most 2× its time.
// GTK needs a display (run under scripts/xvfb); without one its cases and the pairs are left out.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <malloc.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"
#include "bench/GtkLage.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/Vergleich.h"
#include "ui/controls/base/Elementquelle.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

const bool verbunden = (FluentStile::Verbinde(), true);
constexpr Size Fenster{400, 600};
constexpr double Zeilenhoehe = 32;

std::string Beschriftung(std::int32_t index) {
  char text[24];
  std::snprintf(text, sizeof text, "Eintrag %07d", static_cast<int>(index));
  return text;
}

// Items "Eintrag <index>", made on each read as a data source does; IndexOf reads the number back.
class Quelle final : public IIndexQuelle {
public:
  explicit Quelle(std::int32_t anzahl) : anzahl_(anzahl) {}
  std::int32_t Count() const override { return anzahl_; }
  Objekt Element(std::int32_t index) const override {
    const std::string s = Beschriftung(index);
    return Objekt(std::u16string(s.begin(), s.end()));
  }
  std::int32_t IndexOf(const Objekt& element) const override {
    const std::u16string* text = element.Text();
    if (!text) return -1;
    const std::u16string& t = *text;
    constexpr std::size_t vorsatz = 8;
    if (t.size() <= vorsatz || t.compare(0, vorsatz, u"Eintrag ") != 0) return -1;
    std::int64_t i = 0;
    for (std::size_t k = vorsatz; k < t.size(); ++k) {
      if (t[k] < u'0' || t[k] > u'9' || i > anzahl_) return -1;
      i = i * 10 + (t[k] - u'0');
    }
    return i < anzahl_ ? static_cast<std::int32_t>(i) : -1;
  }
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return true; }
  void Insert(std::int32_t, Objekt) override {}
  void RemoveAt(std::int32_t) override {}

private:
  std::int32_t anzahl_;
};

struct Liste {
  std::shared_ptr<ListBox> Box = FrameworkElement::Neu<ListBox>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::int64_t Zeit = 0;

  explicit Liste(const std::shared_ptr<Quelle>& quelle, SelectionMode modus = SelectionMode::Single) {
    (void)verbunden;
    Box->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
      auto p = std::make_shared<VirtualizingStackPanel>();
      p->SetZeilenhoehe(Zeilenhoehe);
      return std::static_pointer_cast<Panel>(p);
    }));
    Box->SetSelectionMode(modus);
    Box->SetItemsSource(quelle);
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Wurzel->SetTheme(Fluent::Standardtheme(false));
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), Fenster); }
  void Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    KeyEventArgs e(UIElement::KeyDownEvent);
    e.SetKey(k);
    e.SetModifikatoren(m);
    Box->RaiseEvent(e);
    Lege();
  }
  // A left click through the input manager at a point of the viewport.
  void Klick(double y) {
    for (const EingabeArt art : {EingabeArt::ZeigerGedrueckt, EingabeArt::ZeigerLosgelassen})
      Verwaltung->Verarbeite(
          EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, {100, y},
                                  art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None,
                                  ZeigerTasten::Links, ModifierKeys::None, Zeit += 1000, 0.5f));
    Lege();
  }
};

std::int32_t Anzahl(const benchmark::State& state) { return static_cast<std::int32_t>(state.range(0)); }

void BM_Aufbau(benchmark::State& state) {
  const auto quelle = std::make_shared<Quelle>(Anzahl(state));
  { Liste warm(quelle); }
  const long vorher = anforderungen.load();
  double gehalten = 0;
  for (auto _ : state) {
    const std::size_t frei = mallinfo2().uordblks;
    Liste l(quelle);
    state.PauseTiming();
    gehalten = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(frei);
    state.ResumeTiming();
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.counters["bytes"] = gehalten;
}
BENCHMARK(BM_Aufbau)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);

void BM_BildAb(benchmark::State& state) {
  Liste l(std::make_shared<Quelle>(Anzahl(state)));
  l.Taste(Key::PageDown);
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    if (l.Box->Modell().Aktuell() >= Anzahl(state) - 100) {
      state.PauseTiming();
      l.Taste(Key::Home);
      state.ResumeTiming();
    }
    l.Taste(Key::PageDown);
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(BM_BildAb)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);

void BM_Ende(benchmark::State& state) {
  Liste l(std::make_shared<Quelle>(Anzahl(state)));
  l.Taste(Key::End);
  l.Taste(Key::Home);
  const long vorher = anforderungen.load();
  long pause = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long a = anforderungen.load();
    l.Taste(Key::Home);
    pause += anforderungen.load() - a;
    state.ResumeTiming();
    l.Taste(Key::End);
  }
  state.counters["allok/iter"] = benchmark::Counter(static_cast<double>(anforderungen.load() - vorher - pause) /
                                                    static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Ende)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);

// Clicks on two rows in turn, in the middle of the list.
void BM_Klick(benchmark::State& state) {
  Liste l(std::make_shared<Quelle>(Anzahl(state)));
  l.Box->SetSelectedIndex(Anzahl(state) / 2);
  l.Box->ScrollIntoView(l.Box->SelectedItem());
  l.Lege();
  l.Klick(100);
  l.Klick(200);
  const long vorher = anforderungen.load();
  bool oben = false;
  for (auto _ : state) l.Klick((oben = !oben) ? 100 : 200);
  vergleich::AllokationenJeDurchlauf(state, vorher);
  if (l.Box->Modell().Zahl() != 1) state.SkipWithError("Der Klick hat nicht gewählt.");
}
BENCHMARK(BM_Klick)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);

void BM_BereichUmschaltRunter(benchmark::State& state) {
  const std::int32_t n = Anzahl(state), bereich = n / 2;
  Liste l(std::make_shared<Quelle>(n), SelectionMode::Extended);
  l.Klick(10);  // anchor 0
  l.Box->Modell().Navigiere(bereich - 1, ModifierKeys::Shift);
  l.Box->BringIndexIntoView(bereich - 1);
  l.Lege();
  l.Taste(Key::Down, ModifierKeys::Shift);
  l.Taste(Key::Up, ModifierKeys::Shift);
  const long vorher = anforderungen.load();
  bool runter = false;
  for (auto _ : state) l.Taste((runter = !runter) ? Key::Down : Key::Up, ModifierKeys::Shift);
  vergleich::AllokationenJeDurchlauf(state, vorher);
  l.Box->Modell().Verdichte();
  const auto z = static_cast<std::int64_t>(l.Box->Modell().Zahl());
  if (z != bereich && z != bereich + 1) state.SkipWithError("Der Bereich stimmt nicht.");
  state.counters["gewaehlt"] = static_cast<double>(z);
}
BENCHMARK(BM_BereichUmschaltRunter)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);

// The forced walks: Ctrl+A announces every item, the click after it drops all but one; their
// cost per item (goal: the same at every count, hashed, never quadratic).
void BM_AlleUndKlick(benchmark::State& state) {
  const std::int32_t n = Anzahl(state);
  Liste l(std::make_shared<Quelle>(n), SelectionMode::Extended);
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    l.Taste(Key::A, ModifierKeys::Control);
    l.Klick(10);
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.counters["allok/element"] = benchmark::Counter(static_cast<double>(anforderungen.load() - vorher) /
                                                       static_cast<double>(state.iterations()) / n);
  state.counters["s/element"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AlleUndKlick)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMillisecond);

// --- GTK 4 ----------------------------------------------------------------------------------

bool gtkDa = false;

void Einrichten(GtkSignalListItemFactory*, GObject* eintrag, gpointer) {
  GtkWidget* l = gtk_label_new(nullptr);
  gtk_widget_set_size_request(l, -1, static_cast<int>(Zeilenhoehe));
  gtk_label_set_xalign(GTK_LABEL(l), 0);
  gtk_list_item_set_child(GTK_LIST_ITEM(eintrag), l);
}
void Binden(GtkSignalListItemFactory*, GObject* eintrag, gpointer) {
  GtkWidget* l = gtk_list_item_get_child(GTK_LIST_ITEM(eintrag));
  auto* s = GTK_STRING_OBJECT(gtk_list_item_get_item(GTK_LIST_ITEM(eintrag)));
  gtk_label_set_text(GTK_LABEL(l), gtk_string_object_get_string(s));
}

struct GtkModell {
  GtkStringList* Liste = gtk_string_list_new(nullptr);
  explicit GtkModell(int n) {
    for (int i = 0; i < n; ++i) gtk_string_list_append(Liste, Beschriftung(i).c_str());
  }
  ~GtkModell() { g_object_unref(Liste); }
  GtkModell(const GtkModell&) = delete;
  GtkModell& operator=(const GtkModell&) = delete;
};

struct GtkListe {
  vergleich::GtkLage Lage{gtk_scrolled_window_new(), static_cast<int>(Fenster.Width), static_cast<int>(Fenster.Height)};
  GtkWidget* Ansicht;
  GtkAdjustment* Senkrecht;

  explicit GtkListe(GtkModell& m) {
    GtkListItemFactory* f = gtk_signal_list_item_factory_new();
    g_signal_connect(f, "setup", G_CALLBACK(Einrichten), nullptr);
    g_signal_connect(f, "bind", G_CALLBACK(Binden), nullptr);
    auto* auswahl = gtk_single_selection_new(G_LIST_MODEL(g_object_ref(m.Liste)));
    Ansicht = gtk_list_view_new(GTK_SELECTION_MODEL(auswahl), f);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(Lage.wurzel), Ansicht);
    Senkrecht = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(Ansicht));
    Lege();
  }

  void Lege() { Lage.Lege(); }
  // One page down, back to the top at the end.
  void BildAb() {
    const double seite = gtk_adjustment_get_page_size(Senkrecht);
    double neu = gtk_adjustment_get_value(Senkrecht) + seite;
    if (neu > gtk_adjustment_get_upper(Senkrecht) - 2 * seite) neu = 0;
    gtk_adjustment_set_value(Senkrecht, neu);
    Lege();
  }
};

void BM_GtkAufbau(benchmark::State& state) {
  if (!gtkDa) {
    state.SkipWithError("GTK 4 findet keine Anzeige.");
    return;
  }
  GtkModell m(static_cast<int>(state.range(0)));
  { GtkListe warm(m); }
  for (auto _ : state) GtkListe l(m);
}
BENCHMARK(BM_GtkAufbau)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);

void BM_GtkBildAb(benchmark::State& state) {
  if (!gtkDa) {
    state.SkipWithError("GTK 4 findet keine Anzeige.");
    return;
  }
  GtkModell m(static_cast<int>(state.range(0)));
  GtkListe l(m);
  l.BildAb();
  for (auto _ : state) l.BildAb();
}
BENCHMARK(BM_GtkBildAb)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);

void Paare() {
  if (!gtkDa) {
    std::printf("GTK 4 findet keine Anzeige (DISPLAY): der Vergleich fällt weg.\n");
    return;
  }
  constexpr int n = 1'000'000;
  const auto quelle = std::make_shared<Quelle>(n);
  GtkModell m(n);
  vergleich::Paar(
      "ListBox 10^6 Einträge aufbauen und legen", "GtkListView", [&] { Liste l(quelle); }, [&] { GtkListe l(m); }, 20);
  Liste wir(quelle);
  GtkListe sie(m);
  vergleich::Paar(
      "ListBox 10^6 Einträge Bild ab", "GtkListView",
      [&] {
        if (wir.Box->Modell().Aktuell() >= n - 100) wir.Taste(Key::Home);
        wir.Taste(Key::PageDown);
      },
      [&] { sie.BildAb(); }, 200);
}

}  // namespace

int main(int argc, char** argv) {
  gtkDa = gtk_init_check();
  return vergleich::Hauptprogramm(argc, argv, &Paare);
}
