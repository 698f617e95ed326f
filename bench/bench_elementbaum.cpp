// vergleich:
// One steady frame over a tree of 10,001 visuals (100 clipping rows of 99 filled cells):
// layout of the clean tree, the render walk into a reused list (whole and culled to one dirty
// rectangle), and 1,000 hit tests, with the allocations per iteration. The side-by-side
// reference is a plain recursive walk over the same tree that only visits every visual.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "ui/core/testhilfe/TestElemente.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

struct Baum {
  std::shared_ptr<test::Reihe> wurzel = test::BaueRaster(100, 99);
  std::shared_ptr<DrawingList> liste = DrawingList::CreateReusable();
  DrawingContext dc;
  Baum() {
    LayoutManager::Aktualisiere(wurzel.get(), {990, 1000});
    dc.Open(liste);
    wurzel->Zeichne(&dc);
    dc.Close();
  }
};

Baum& DerBaum() {
  static Baum baum;
  return baum;
}

void BM_Layout(benchmark::State& state) {
  Baum& b = DerBaum();
  const long vorher = anforderungen.load();
  for (auto _ : state) benchmark::DoNotOptimize(LayoutManager::Aktualisiere(b.wurzel.get(), {990, 1000}));
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(BM_Layout);

void BM_Zeichnen(benchmark::State& state) {
  Baum& b = DerBaum();
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    b.dc.Open(b.liste);
    b.wurzel->Zeichne(&b.dc);
    b.dc.Close();
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(BM_Zeichnen);

void BM_ZeichnenGekappt(benchmark::State& state) {
  Baum& b = DerBaum();
  const Rect schmutz[] = {{0, 0, 50, 50}};
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    b.dc.Open(b.liste);
    b.wurzel->Zeichne(&b.dc, schmutz);
    b.dc.Close();
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(BM_ZeichnenGekappt);

void BM_Treffer1000(benchmark::State& state) {
  Baum& b = DerBaum();
  const long vorher = anforderungen.load();
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(b.wurzel->HitTest({(i * 37) % 990 + 0.5, (i * 53) % 1000 + 0.5}));
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(BM_Treffer1000);

std::int64_t Besuche(const Visual& v) {
  std::int64_t n = 1;
  for (std::int32_t i = 0; i < v.KinderZahl(); ++i) n += Besuche(*v.GetVisualChild(i));
  return n;
}

void BM_VergleichRekursiverBesuch(benchmark::State& state) {
  Baum& b = DerBaum();
  for (auto _ : state) benchmark::DoNotOptimize(Besuche(*b.wurzel));
}
BENCHMARK(BM_VergleichRekursiverBesuch);

}  // namespace

BENCHMARK_MAIN();
