// vergleich:
// The accessibility record's hot path: a name set on an element (each call a change, so each
// reaches the hook) and the hook alone, at depths 1 and 1,000, with no tree active and with one
// active in another window. With no tree active the cost does not depend on the depth; nothing
// allocates. Beside it the plain form: the same text stored without any hook.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <memory>
#include <string>
#include <vector>

#include "ui/accessibility/daten/AutomationDaten.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IBarrierebeobachter.h"

namespace {

using namespace varnek::ui;

using varnek::basis::allokationen::anforderungen;

class Element : public FrameworkElement {
public:
  VARNEK_TYP(Element, FrameworkElement)
};

class Baum : public IBarrierebeobachter {
public:
  bool Aktiv() const noexcept override { return true; }
  void ElementGeaendert() override { ++anfragen; }
  long anfragen = 0;
};

// An element `tiefe` steps below a window root without a tree; with `aktiv` another window's
// tree is switched on.
struct Aufbau {
  std::vector<std::shared_ptr<Element>> kette;
  std::shared_ptr<Fensterwurzel> wurzel;
  std::shared_ptr<Fensterwurzel> andere = std::make_shared<Fensterwurzel>(std::make_shared<Element>());
  Baum baum;
  bool aktiv;

  Aufbau(std::int64_t tiefe, bool aktiv_) : aktiv(aktiv_) {
    kette.push_back(std::make_shared<Element>());
    while (static_cast<std::int64_t>(kette.size()) < tiefe) {
      auto k = std::make_shared<Element>();
      kette.back()->AddVisualChild(k);
      kette.push_back(k);
    }
    wurzel = std::make_shared<Fensterwurzel>(kette.front());
    andere->SetBeobachter(&baum);
    if (aktiv) AutomationBeobachtung::Zaehle(+1);
  }
  ~Aufbau() {
    if (aktiv) AutomationBeobachtung::Zaehle(-1);
    andere->SetBeobachter(nullptr);
    wurzel->LoeseInhalt();
    for (std::size_t i = kette.size(); i-- > 1;) kette[i - 1]->RemoveVisualChild(kette[i]);
  }
  Element& Tiefstes() const { return *kette.back(); }
};

void SetzeName(benchmark::State& state) {
  Aufbau a(state.range(0), state.range(1) != 0);
  AutomationDaten& d = a.Tiefstes().Automation();
  const std::u16string namen[2] = {u"Programmordner wählen", u"Briefordner auswählen"};
  d.Setze(AutomationFeld::Name, namen[1]);
  std::size_t i = 0;
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    d.Setze(AutomationFeld::Name, namen[i]);
    i ^= 1;
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(SetzeName)->ArgsProduct({{1, 1000}, {0, 1}})->ArgNames({"Tiefe", "Aktiv"});

void Geaendert(benchmark::State& state) {
  Aufbau a(state.range(0), state.range(1) != 0);
  UIElement* e = &a.Tiefstes();
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(e);
    AutomationBeobachtung::Geaendert(e);
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(Geaendert)->ArgsProduct({{1, 1000}, {0, 1}})->ArgNames({"Tiefe", "Aktiv"});

void VergleichNurSpeichern(benchmark::State& state) {
  std::u16string feld = u"Briefordner auswählen";
  const std::u16string namen[2] = {u"Programmordner wählen", u"Briefordner auswählen"};
  std::size_t i = 0;
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    if (feld != namen[i]) feld = namen[i];
    benchmark::DoNotOptimize(feld.data());
    i ^= 1;
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(VergleichNurSpeichern);

}  // namespace

BENCHMARK_MAIN();
