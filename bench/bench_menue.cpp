// vergleich: ui_fluent PkgConfig::VARNEK_GTK4
// Menus and tooltips. A Fluent context menu of 10 … 10,000 entries "Eintrag <i>" built, opened
// at a target in an 800 by 600 window, laid out and closed again, per round (goal: linear); beside
// it GTK 4 building a GtkPopoverMenu from a GMenu of the same labels, its content (a hidden popover
// measures as nothing) measured across and down and allocated at its natural width and at most
// 600 high, then dropped (no drawing on either side).
// The pair at 1,000 entries: ours no slower.
// Then pointer moves between two leaves that carry a tooltip, in a window of N elements whose two
// leaves sit at depth D: each move leaves one chain of D elements and enters the other, and the
// tooltip service looks for the owner among the ancestors. The other elements lie beneath the two
// chains, away from the pointer, so the hit test meets them nowhere either: what grows with N is
// only what the input manager or the tooltip service does with the whole tree (goal: none).
// GTK needs a display (run under scripts/xvfb); without one its cases and the pair are left out.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/Vergleich.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/ToolTip.h"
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
constexpr Size Fenstergroesse{800, 600};

std::vector<std::u16string> Koepfe(int n) {
  std::vector<std::u16string> k;
  k.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const std::string s = "Eintrag " + std::to_string(i);
    k.emplace_back(s.begin(), s.end());
  }
  return k;
}

// --- the menu -------------------------------------------------------------------------------

struct Menuefenster {
  std::shared_ptr<Border> Ziel = FrameworkElement::Neu<Border>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::vector<std::u16string> Eintraege;
  Size Gemessen{};

  explicit Menuefenster(int n) : Eintraege(Koepfe(n)) {
    (void)verbunden;
    Wurzel = std::make_shared<Fensterwurzel>(Ziel);
    Wurzel->SetTheme(Fluent::Standardtheme(false));
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    LayoutManager::Aktualisiere(Wurzel.get(), Fenstergroesse);
  }
  // One round: built, opened, laid out, closed; the menu dies at the end.
  void Runde() {
    auto menue = FrameworkElement::Neu<ContextMenu>();
    for (const std::u16string& kopf : Eintraege) {
      auto e = FrameworkElement::Neu<MenuItem>();
      e->SetHeader(Objekt(kopf));
      menue->Items().Add(Objekt(e));
    }
    ContextMenuService::Oeffne(*menue, Ziel.get(), PlacementMode::Bottom, {});
    LayoutManager::Aktualisiere(Wurzel.get(), Fenstergroesse);
    Gemessen = menue->GemesseneGroesse();
    menue->SetIsOpen(false);
  }
};

void BM_MenueBauenUndLegen(benchmark::State& state) {
  Menuefenster f(static_cast<int>(state.range(0)));
  f.Runde();  // templates and text caches of the first opening
  if (!(f.Gemessen.Width > 0 && f.Gemessen.Height > 0)) state.SkipWithError("Das Menü hat keine Größe.");
  const long vorher = anforderungen.load();
  for (auto _ : state) f.Runde();
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MenueBauenUndLegen)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// --- GTK 4 ----------------------------------------------------------------------------------

bool gtkDa = false;

struct GtkMenue {
  GMenu* Modell = g_menu_new();
  int Breite = 0, Hoehe = 0;

  explicit GtkMenue(int n) {
    for (const std::u16string& k : Koepfe(n)) {
      const std::string s(k.begin(), k.end());
      g_menu_append(Modell, s.c_str(), "app.eintrag");
    }
  }
  ~GtkMenue() { g_object_unref(Modell); }
  GtkMenue(const GtkMenue&) = delete;
  GtkMenue& operator=(const GtkMenue&) = delete;

  void Runde() {
    GtkWidget* p = g_object_ref_sink(gtk_popover_menu_new_from_model(G_MENU_MODEL(Modell)));
    // A hidden popover measures as nothing, and showing it needs a parent on screen: its content
    // (the scrolled stack of item rows) is what gets laid out.
    GtkWidget* inhalt = gtk_popover_get_child(GTK_POPOVER(p));
    int min = 0, nat = 0;
    gtk_widget_measure(inhalt, GTK_ORIENTATION_HORIZONTAL, -1, &min, &Breite, nullptr, nullptr);
    gtk_widget_measure(inhalt, GTK_ORIENTATION_VERTICAL, Breite, &min, &nat, nullptr, nullptr);
    Hoehe = std::max(min, std::min(nat, static_cast<int>(Fenstergroesse.Height)));
    gtk_widget_allocate(inhalt, Breite, Hoehe, -1, nullptr);
    g_object_unref(p);
  }
};

void BM_GtkPopoverMenu(benchmark::State& state) {
  if (!gtkDa) {
    state.SkipWithError("GTK 4 findet keine Anzeige.");
    return;
  }
  GtkMenue g(static_cast<int>(state.range(0)));
  g.Runde();
  for (auto _ : state) g.Runde();
  state.SetComplexityN(state.range(0));
}
// Not 10,000: GTK's popover menu grows faster than linearly there and takes minutes.
BENCHMARK(BM_GtkPopoverMenu)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// --- tooltip pointer moves ------------------------------------------------------------------

struct Baumfenster {
  std::shared_ptr<Grid> Inhalt = FrameworkElement::Neu<Grid>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::int32_t Elemente = 0;
  std::int64_t Zeit = 0;
  bool Links = false;

  // Two chains of `tiefe` elements side by side, their leaves with a tooltip; the rest of
  // `anzahl` elements beneath them.
  Baumfenster(int tiefe, int anzahl) {
    (void)verbunden;
    auto unten = FrameworkElement::Neu<StackPanel>();
    auto arme = FrameworkElement::Neu<StackPanel>();
    arme->SetOrientation(Orientation::Horizontal);
    Elemente = 3;
    for (int a = 0; a < 2; ++a) {
      auto blatt = FrameworkElement::Neu<Border>();
      blatt->SetWidth(100);
      blatt->SetHeight(100);
      ToolTipService::SetToolTip(blatt.get(), Objekt(std::u16string(a ? u"rechts" : u"links")));
      std::shared_ptr<UIElement> oben = blatt;
      for (int d = 1; d < tiefe; ++d) {
        auto huelle = FrameworkElement::Neu<Border>();
        huelle->SetChild(oben);
        oben = huelle;
      }
      arme->Children().Add(oben);
      Elemente += tiefe;
    }
    for (; Elemente < anzahl; ++Elemente) {
      auto f = FrameworkElement::Neu<Border>();
      f->SetHeight(0.05);
      unten->Children().Add(f);
    }
    Inhalt->Children().Add(unten);
    Inhalt->Children().Add(arme);
    Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
    Wurzel->SetTheme(Fluent::Standardtheme(false));
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    LayoutManager::Aktualisiere(Wurzel.get(), Fenstergroesse);
  }
  void Bewege() {
    Links = !Links;
    Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus,
                                                   {Links ? 50.0 : 150.0, 50}, ZeigerTasten::None, ZeigerTasten::None,
                                                   ModifierKeys::None, ++Zeit, 0.5f));
  }
};

void BM_ToolTipZeigerWechsel(benchmark::State& state) {
  const auto tiefe = static_cast<int>(state.range(0));
  Baumfenster b(tiefe, static_cast<int>(state.range(1)));
  b.Bewege();
  b.Bewege();
  const long vorher = anforderungen.load();
  for (auto _ : state) b.Bewege();
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.counters["elemente"] = b.Elemente;
}
BENCHMARK(BM_ToolTipZeigerWechsel)
    ->ArgNames({"tiefe", "n"})
    ->ArgsProduct({{4, 16, 64, 256}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMicrosecond);

void Paare() {
  if (!gtkDa) {
    std::printf("GTK 4 findet keine Anzeige (DISPLAY): der Vergleich fällt weg.\n");
    return;
  }
  Menuefenster wir(1000);
  GtkMenue sie(1000);
  wir.Runde();
  sie.Runde();
  std::printf("Menü 1.000 Einträge: wir %g × %g, GtkPopoverMenu %d × %d\n", wir.Gemessen.Width, wir.Gemessen.Height,
              sie.Breite, sie.Hoehe);
  vergleich::Paar(
      "ContextMenu 1.000 Einträge bauen und legen", "GtkPopoverMenu", [&] { wir.Runde(); }, [&] { sie.Runde(); }, 3);
}

}  // namespace

int main(int argc, char** argv) {
  gtkDa = gtk_init_check();
  return vergleich::Hauptprogramm(argc, argv, &Paare);
}
