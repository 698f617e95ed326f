// vergleich:
// The property system's hot paths, with the allocations per iteration. The side-by-side
// reference is the plain form a small object might use instead: a hash map from property
// index to value.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/core/VarnekObject.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

// Reports its children to the property system so that inherited values can travel down the tree.
class Knoten : public VarnekObject {
public:
  VARNEK_TYP(Knoten, VarnekObject)
  std::int32_t VererbungsKinderAnzahl() const override { return static_cast<std::int32_t>(kinder.size()); }
  VarnekObject* VererbungsKind(std::int32_t i) const override { return kinder[static_cast<std::size_t>(i)]; }
  // Not owned: the benchmark that builds a tree keeps the nodes alive in a list of its own.
  std::vector<Knoten*> kinder;
};

// The static list registers the 16 properties once, however often the benchmark functions are
// called; later calls get a copy of the same pointers. Each has the default 1.5.
std::vector<VarnekProperty<double>*> Eigenschaften() {
  static const auto alle = [] {
    std::vector<VarnekProperty<double>*> v;
    for (int i = 0; i < 16; ++i)
      v.push_back(VarnekProperty<double>::Register<Knoten>("Wert" + std::to_string(i), PropertyMetadata<double>(1.5)));
    return v;
  }();
  return alle;
}

VarnekProperty<double>* Geerbt() {
  static auto* p = VarnekProperty<double>::Register<Knoten>("Geerbt", PropertyMetadata<double>().MitVererbt());
  return p;
}

// Reads one property of an object on which all 16 are set. The allocation count is taken after the
// setup, so only the loop is charged.
void GetValueGesetzt(benchmark::State& state) {
  const auto e = Eigenschaften();
  Knoten o;
  for (auto* p : e) o.SetValue(p, 2.0);
  const long vorher = anforderungen.load();
  for (auto _ : state) benchmark::DoNotOptimize(o.GetValue(e[11]));
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(GetValueGesetzt);

void GetValueStandard(benchmark::State& state) {
  const auto e = Eigenschaften();
  Knoten o;
  // Only the even indices are set. The property read below has index 11, so the lookup must miss
  // among eight stored values and yield the default.
  for (std::size_t i = 0; i < e.size(); i += 2) o.SetValue(e[i], 2.0);
  const long vorher = anforderungen.load();
  for (auto _ : state) benchmark::DoNotOptimize(o.GetValue(e[11]));
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(GetValueStandard);

void VergleichHashTabelle(benchmark::State& state) {
  std::unordered_map<std::int32_t, double> werte;
  for (int i = 0; i < 16; ++i) werte[i] = 2.0;
  const long vorher = anforderungen.load();
  for (auto _ : state) benchmark::DoNotOptimize(werte.find(11)->second);
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(VergleichHashTabelle);

void SetValueEinAbonnent(benchmark::State& state) {
  const auto e = Eigenschaften();
  Knoten o;
  double summe = 0;
  auto abo = o.Abonniere(e[3], [&](VarnekObject&, const double&, const double& neu) { summe += neu; });
  double wert = 0;
  const long vorher = anforderungen.load();
  // The value grows on every pass, so each call is a real change that the subscriber is told
  // about.
  for (auto _ : state) o.SetValue(e[3], wert += 1);
  vergleich::AllokationenJeDurchlauf(state, vorher);
  benchmark::DoNotOptimize(summe);
}
BENCHMARK(SetValueEinAbonnent);

// A tree of 1,000 objects, ten children per node, the value set at the root each time.
void VererbungTausend(benchmark::State& state) {
  std::vector<std::unique_ptr<Knoten>> alle;
  alle.push_back(std::make_unique<Knoten>());
  for (std::size_t i = 1; i < 1000; ++i) {
    alle.push_back(std::make_unique<Knoten>());
    // Nodes 1 to 10 hang below node 0, nodes 11 to 20 below node 1. Node 999 has the ancestors 99,
    // 9 and 0, so the value travels three levels to reach it.
    Knoten& eltern = *alle[(i - 1) / 10];
    eltern.kinder.push_back(alle.back().get());
    // Both directions must be linked: the parent lists the child, and the child knows its parent.
    alle.back()->SetzeVererbungsEltern(&eltern);
  }
  auto* p = Geerbt();
  double wert = 0;
  alle.front()->SetValue(p, wert += 1);  // the first push creates the children's stores
  const long vorher = anforderungen.load();
  for (auto _ : state) alle.front()->SetValue(p, wert += 1);
  vergleich::AllokationenJeDurchlauf(state, vorher);
  // Reading the last node, on the deepest level, confirms that the loop really carried the value
  // through the tree.
  if (alle.back()->GetValue(p) != wert) state.SkipWithError("Der Wert kam nicht an.");
}
BENCHMARK(VererbungTausend);

}  // namespace

BENCHMARK_MAIN();
