// vergleich: ui_fluent ui_hosts PkgConfig::VARNEK_GTK4
// 1,000 Fluent buttons with a caption beside GTK 4 in the same process: made, given their theme
// style and template and laid out in a vertical StackPanel; and one hover frame of a window
// showing them (the pointer moves from one button to the next, the frame runs the colour
// transitions' first step and draws the changed rectangles). The allocations are reported per
// button. GTK's peer makes 1,000 GtkButtons with a label in a vertical GtkBox and measures and
// allocates the box, without drawing; GTK allocates through malloc, which is not counted. Not identical: GTK resolves
// CSS per widget where ours resolve styles and build template trees; both shape their captions. GTK needs a display
// (run under scripts/xvfb); without one the pair is left out.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "bench/Vergleich.h"
#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/UIElement.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

constexpr int Anzahl = 1000;
const bool verbunden = (FluentStile::Verbinde(), true);

std::shared_ptr<varnek::text::Schriftbibliothek> Schriften() {
  static const auto b = [] {
    auto neu = std::make_shared<varnek::text::Schriftbibliothek>();
    const char* pfad = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(pfad)) neu->HinzufuegenDatei(pfad, 1);
    return neu;
  }();
  return b;
}

struct Knopfliste {
  std::shared_ptr<Border> wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<StackPanel> spalte = FrameworkElement::Neu<StackPanel>();
  std::vector<std::shared_ptr<Button>> knoepfe;

  Knopfliste() {
    wurzel->SetTheme(Fluent::Standardtheme(false));
    wurzel->SetValue(TextElement::SchriftbibliothekProperty, Schriften());
    wurzel->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    wurzel->SetChild(spalte);
    knoepfe.reserve(Anzahl);
    for (int i = 0; i < Anzahl; ++i) {
      auto k = FrameworkElement::Neu<Button>();
      k->SetContent(u"Knopf " + varnek::basis::Utf16(std::to_string(i + 1), varnek::basis::Schlecht::Ersetzen));
      spalte->Children().Add(k);
      knoepfe.push_back(std::move(k));
    }
    LayoutManager::Aktualisiere(wurzel.get(), {200, 40.0 * Anzahl});
  }
};

void BM_TausendKnoepfe(benchmark::State& state) {
  (void)verbunden;
  { Knopfliste warm; }
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    Knopfliste l;
    benchmark::DoNotOptimize(l.spalte->GemesseneGroesse());
  }
  state.counters["allok/knopf"] = benchmark::Counter(static_cast<double>(anforderungen.load() - vorher) /
                                                     static_cast<double>(state.iterations() * Anzahl));
}
BENCHMARK(BM_TausendKnoepfe)->Unit(benchmark::kMillisecond);

// The list in a headless window; the pointer alternates between two buttons, a frame each.
struct Schwebeprobe {
  Knopfliste liste;
  HeadlessHost host;
  std::shared_ptr<HeadlessFenster> fenster;
  std::unique_ptr<Fensterbindung> bindung;
  std::int64_t zeit = 0;
  int zug = 0;

  Schwebeprobe() {
    FensterOptionen o;
    o.Breite = 400;
    o.Hoehe = 600;
    fenster = host.ErzeugeHeadlessFenster(o);
    bindung = std::make_unique<Fensterbindung>(fenster, liste.wurzel);
    Takt();
  }
  void Takt() {
    zeit += 16;
    fenster->Takte(std::chrono::milliseconds(zeit));
  }
  void Schwebe() {
    const auto& k = liste.knoepfe[static_cast<std::size_t>(zug++ % 2 + 3)];
    const Point p = k->LokalZuWurzel().Transform({k->Lage().Width / 2, k->Lage().Height / 2});
    fenster->Eingabe().Ausloesen(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, p,
                                                         ZeigerTasten::None, ZeigerTasten::None, ModifierKeys::None,
                                                         zeit, 0.5f));
    Takt();
  }
};

void BM_Schwebebild(benchmark::State& state) {
  Schwebeprobe p;
  for (int i = 0; i < 4; ++i) p.Schwebe();
  const long vorher = anforderungen.load();
  for (auto _ : state) p.Schwebe();
  state.counters["allok/bild"] =
      benchmark::Counter(static_cast<double>(anforderungen.load() - vorher) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Schwebebild);

// --- GTK 4 ---------------------------------------------------------------------------------

void GtkKnoepfe() {
  GtkWidget* box = g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
  for (int i = 0; i < Anzahl; ++i) {
    const std::string text = "Knopf " + std::to_string(i + 1);
    gtk_box_append(GTK_BOX(box), gtk_button_new_with_label(text.c_str()));
  }
  int min = 0, nat = 0;
  gtk_widget_measure(box, GTK_ORIENTATION_HORIZONTAL, -1, &min, &nat, nullptr, nullptr);
  const int breite = std::max(nat, 200);
  gtk_widget_measure(box, GTK_ORIENTATION_VERTICAL, breite, &min, &nat, nullptr, nullptr);
  gtk_widget_allocate(box, breite, nat, -1, nullptr);
  g_object_unref(box);
}

void Paare() {
  if (!gtk_init_check()) {
    std::printf("GTK 4 findet keine Anzeige (DISPLAY): die Vergleiche fallen weg.\n");
    return;
  }
  vergleich::Paar(
      "Knöpfe 1.000 mit Text: erzeugen, Vorlage, Layout", "GtkButton in GtkBox", [] { Knopfliste l; },
      [] { GtkKnoepfe(); }, 3);
}

}  // namespace

int main(int argc, char** argv) { return vergleich::Hauptprogramm(argc, argv, &Paare); }
