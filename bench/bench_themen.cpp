// vergleich:
// Building a whole Fluent theme (base colours, measures, every family's colours and measures)
// and looking keys up in a built one, with the allocations per iteration. The side-by-side
// reference is the plain form: a hash map from key name to value, filled with as many entries
// and searched by name.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace {

using namespace varnek::ui;

using varnek::basis::allokationen::anforderungen;

void ThemeBauen(benchmark::State& state) {
  const bool dunkel = state.range(0) != 0;
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    auto theme = Fluent::Baue(dunkel, {}, u"Segoe UI Variable");
    benchmark::DoNotOptimize(theme.get());
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(ThemeBauen)->Arg(0)->Arg(1);

// The reference: as many named entries into a plain map, each a new brush or a number.
void NamenstabelleFuellen(benchmark::State& state) {
  std::vector<std::string> namen;
  for (const auto& s : ThemeFarben::Alle()) namen.push_back(NameVon(s));
  for (const auto& s : ThemeMasse::Alle()) namen.push_back(NameVon(s));
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    std::unordered_map<std::string, std::shared_ptr<const void>> tabelle;
    for (std::size_t i = 0; i < namen.size(); ++i)
      tabelle[namen[i]] = std::make_shared<const SolidColorBrush>(Color{0xFF, static_cast<std::uint8_t>(i), 0, 0});
    benchmark::DoNotOptimize(tabelle.size());
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(NamenstabelleFuellen);

void PinselNachschlagen(benchmark::State& state) {
  const auto& d = Fluent::Hell()->Ressourcen();
  const auto alle = ThemeFarben::Alle();
  std::shared_ptr<const Brush> pinsel;
  std::size_t i = 0;
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    const auto* schluessel = std::get<const themeschluessel::Pinsel*>(alle[i]);
    benchmark::DoNotOptimize(d.TryGet(schluessel, pinsel));
    i = (i + 1) % 142;
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(PinselNachschlagen);

void MassNachschlagen(benchmark::State& state) {
  const auto& d = Fluent::Hell()->Ressourcen();
  double wert = 0;
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.TryGet(&ThemeMasse::Schaltflaechenhoehe, wert));
    benchmark::DoNotOptimize(d.TryGet(&ThemeMasse::FeldHoehe, wert));
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(MassNachschlagen);

void NamenstabelleNachschlagen(benchmark::State& state) {
  std::unordered_map<std::string, std::shared_ptr<const void>> tabelle;
  std::vector<std::string> namen;
  for (const auto& s : ThemeFarben::Alle()) namen.push_back(NameVon(s));
  for (const auto& n : namen) tabelle[n] = std::make_shared<const SolidColorBrush>(Color{});
  std::size_t i = 0;
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    auto gefunden = tabelle.find(namen[i]);
    benchmark::DoNotOptimize(gefunden);
    i = (i + 1) % namen.size();
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(NamenstabelleNachschlagen);

}  // namespace

BENCHMARK_MAIN();
