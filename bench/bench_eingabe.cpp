// vergleich:
// Pointer moves through a window's input manager over a tree of 10,001 elements (100 clipping
// rows of 99 filled cells): each move is one hit test, a hover change when the cell changes and
// one event pair. Beside it the bare hit test at the same points, and a key press routed to a
// focused element 200 levels deep; allocations per iteration are counted.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace {

using namespace varnek::ui;
using varnek::basis::allokationen::anforderungen;

struct Fenster {
  std::shared_ptr<test::Reihe> raster = test::BaueRaster(100, 99);
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<EingabeVerwaltung> m;
  std::shared_ptr<test::Knoten> tief;
  Fenster() {
    std::shared_ptr<test::Knoten> k = raster;
    for (int i = 0; i < 200; ++i) {
      auto n = FrameworkElement::Neu<test::Knoten>();
      k->AddVisualChild(n);
      k = n;
    }
    tief = k;
    tief->SetFocusable(true);
    wurzel = std::make_shared<Fensterwurzel>(raster);
    m = std::make_unique<EingabeVerwaltung>(wurzel.get());
    LayoutManager::Aktualisiere(wurzel.get(), {990, 1000});
    m->Fokussiere(tief.get());
  }
};

Fenster& DasFenster() {
  static Fenster f;
  return f;
}

Point Stelle(int i) { return {(i * 37) % 990 + 0.5, (i * 53) % 1000 + 0.5}; }

void Zaehle(benchmark::State& state, long vorher, double je) {
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.counters["ns/Bewegung"] = benchmark::Counter(static_cast<double>(state.iterations()) * je,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Zeigerbewegung1000(benchmark::State& state) {
  Fenster& f = DasFenster();
  for (int i = 0; i < 1000; ++i)
    f.m->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, Stelle(i), ZeigerTasten::None,
                                            ZeigerTasten::None, ModifierKeys::None, i, 0.5f));
  const long vorher = anforderungen.load();
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(f.m->Verarbeite(
          EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, Stelle(i), ZeigerTasten::None,
                                  ZeigerTasten::None, ModifierKeys::None, i, 0.5f)));
  Zaehle(state, vorher, 1000);
}
BENCHMARK(BM_Zeigerbewegung1000);

void BM_VergleichTrefferAllein1000(benchmark::State& state) {
  Fenster& f = DasFenster();
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(f.wurzel->HitTest(Stelle(i)));
}
BENCHMARK(BM_VergleichTrefferAllein1000);

void BM_TasteZumTiefenFokus(benchmark::State& state) {
  Fenster& f = DasFenster();
  const auto taste = EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, false, 0, 30);
  f.m->Verarbeite(taste);
  const long vorher = anforderungen.load();
  for (auto _ : state) benchmark::DoNotOptimize(f.m->Verarbeite(taste));
  Zaehle(state, vorher, 1);
}
BENCHMARK(BM_TasteZumTiefenFokus);

}  // namespace

BENCHMARK_MAIN();
