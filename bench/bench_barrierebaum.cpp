// vergleich:
// The accessibility tree over windows of 1,000 and 9,990 named buttons (rows of nine under a group
// each; a tree keeps at most 10,000 nodes): a whole build, the comparison of two equal snapshots,
// an update after one name changed (build, compare, one event) and an update with nothing marked.
// Build and compare grow with the nodes at a constant number of allocations per node; the idle
// update costs the same at both sizes and allocates nothing. Beside it the plain form: a walk that
// only copies every element's name into a reused list.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/daten/AutomationDaten.h"
#include "ui/core/Fensterwurzel.h"

namespace {

using namespace varnek::ui;

using varnek::basis::allokationen::anforderungen;

class Element : public FrameworkElement {
public:
  VARNEK_TYP(Element, FrameworkElement)
  Element(AutomationRolle rolle, std::u16string name) {
    Automation().Setze(AutomationFeld::Rolle, rolle);
    Automation().Setze(AutomationFeld::Name, std::move(name));
  }
};

// A window whose content group holds `elemente` elements: groups of one plus nine buttons.
struct Fenster {
  std::shared_ptr<Element> inhalt = std::make_shared<Element>(AutomationRolle::Gruppe, u"Inhalt");
  std::vector<std::shared_ptr<Element>> knoepfe;
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<Barrierebaum> baum;

  explicit Fenster(std::int64_t elemente) {
    for (std::int64_t i = 0; i < elemente / 10; ++i) {
      auto reihe = std::make_shared<Element>(AutomationRolle::Gruppe, u"Reihe " + Zahl(i));
      for (int j = 0; j < 9; ++j) {
        auto k = std::make_shared<Element>(AutomationRolle::Schaltflaeche, u"Knopf " + Zahl(i * 9 + j));
        reihe->AddVisualChild(k);
        knoepfe.push_back(std::move(k));
      }
      inhalt->AddVisualChild(reihe);
    }
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
    baum = std::make_unique<Barrierebaum>(wurzel.get());
  }
  ~Fenster() {
    baum->Deaktiviere();
    baum.reset();
    wurzel->LoeseInhalt();
  }
  static std::u16string Zahl(std::int64_t n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
  }
};

void Zaehle(benchmark::State& state, long vorher, std::size_t knoten) {
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.counters["allok/Knoten"] = benchmark::Counter(state.counters["allok/iter"] / static_cast<double>(knoten));
  state.counters["Knoten"] = benchmark::Counter(static_cast<double>(knoten));
  state.SetComplexityN(static_cast<std::int64_t>(knoten));
}

void Baue(benchmark::State& state) {
  Fenster f(state.range(0));
  // The first build creates the peers; the ones measured find them cached.
  const std::size_t knoten = f.baum->Baue()->Knoten.Anzahl();
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    auto stand = f.baum->Baue();
    benchmark::DoNotOptimize(stand.get());
  }
  Zaehle(state, vorher, knoten);
}
BENCHMARK(Baue)->Arg(1000)->Arg(9990)->ArgName("Elemente")->Unit(benchmark::kMicrosecond)->Complexity();

void Vergleiche(benchmark::State& state) {
  Fenster f(state.range(0));
  const auto alt = f.baum->Baue();
  const auto neu = f.baum->Baue();
  f.baum->Vergleiche(*alt, *neu);
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    f.baum->Vergleiche(*alt, *neu);
    benchmark::DoNotOptimize(f.baum->Ereignisliste().data());
  }
  Zaehle(state, vorher, neu->Knoten.Anzahl());
}
BENCHMARK(Vergleiche)->Arg(1000)->Arg(9990)->ArgName("Elemente")->Unit(benchmark::kMicrosecond)->Complexity();

void NachNamensaenderung(benchmark::State& state) {
  Fenster f(state.range(0));
  f.baum->Aktiviere();
  AutomationDaten& d = f.knoepfe[f.knoepfe.size() / 2]->Automation();
  const std::u16string namen[2] = {u"Programmordner wählen", u"Briefordner auswählen"};
  std::size_t i = 0;
  std::size_t ereignisse = 0;
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    d.Setze(AutomationFeld::Name, namen[i]);
    i ^= 1;
    benchmark::DoNotOptimize(f.baum->Aktualisiere());
    ereignisse += f.baum->Ereignisliste().size();
  }
  Zaehle(state, vorher, f.baum->Stand()->Knoten.Anzahl());
  state.counters["Ereignisse/Iteration"] =
      benchmark::Counter(static_cast<double>(ereignisse) / static_cast<double>(state.iterations()));
}
BENCHMARK(NachNamensaenderung)->Arg(1000)->Arg(9990)->ArgName("Elemente")->Unit(benchmark::kMicrosecond)->Complexity();

void OhneMarke(benchmark::State& state) {
  Fenster f(state.range(0));
  f.baum->Aktiviere();
  const long vorher = anforderungen.load();
  for (auto _ : state) benchmark::DoNotOptimize(f.baum->Aktualisiere());
  Zaehle(state, vorher, f.baum->Stand()->Knoten.Anzahl());
}
BENCHMARK(OhneMarke)->Arg(1000)->Arg(9990)->ArgName("Elemente");

void NurNamenKopieren(std::vector<std::u16string>& ziel, std::size_t& n, const Visual& v) {
  if (const auto* e = dynamic_cast<const UIElement*>(&v)) {
    if (n == ziel.size()) ziel.emplace_back();
    ziel[n++] = e->Automation().Name();
  }
  for (std::int32_t i = 0; i < v.KinderZahl(); ++i)
    if (const Visual* k = v.GetVisualChild(i)) NurNamenKopieren(ziel, n, *k);
}

void VergleichNurWalk(benchmark::State& state) {
  Fenster f(state.range(0));
  std::vector<std::u16string> namen;
  std::size_t n = 0;
  NurNamenKopieren(namen, n, *f.inhalt);
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    n = 0;
    NurNamenKopieren(namen, n, *f.inhalt);
    benchmark::DoNotOptimize(namen.data());
  }
  Zaehle(state, vorher, n);
}
BENCHMARK(VergleichNurWalk)->Arg(1000)->Arg(9990)->ArgName("Elemente")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
