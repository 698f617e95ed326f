#pragma once
// Side-by-side pairs for the table at the end of `make bench`: ours and the peer run in turn,
// a few rounds each, and the median of the per-round ratios is reported. Taking turns
// spreads clock changes and neighbours' load over both sides alike.
//
// Each pair prints one line "Tabelle<TAB>hot path<TAB>peer<TAB>ratio<TAB>ms ours<TAB>ms peer";
// the Makefile collects those lines into one table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace vergleich {

using Schritt = std::function<void()>;

// `vorher` runs before each call, outside the time (e.g. removing the last run's output).
inline double Sekunden(const Schritt& tun, const Schritt& vorher, int wiederholungen) {
  double summe = 0;
  for (int i = 0; i < wiederholungen; ++i) {
    if (vorher) vorher();
    const auto start = std::chrono::steady_clock::now();
    tun();
    summe += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return summe / wiederholungen;
}

inline double Median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  const std::size_t n = werte.size();
  return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

// `wiederholungen` calls make one timed round per side; `runden` rounds (7 unless the
// environment's VARNEK_BENCH_RUNDEN says otherwise).
inline void Paar(const std::string& pfad, const std::string& peer, const Schritt& eigen, const Schritt& fremd,
                 int wiederholungen = 1, const Schritt& vorher = {}) {
  int runden = 7;
  if (const char* r = std::getenv("VARNEK_BENCH_RUNDEN")) runden = std::max(1, std::atoi(r));
  for (const Schritt* s : {&eigen, &fremd}) {  // warm caches and lazily built data on both sides
    if (vorher) vorher();
    (*s)();
  }
  std::vector<double> verhaeltnisse, wir, sie;
  for (int i = 0; i < runden; ++i) {
    // Alternate which side goes first, so neither always meets a warm or cold cache.
    double e, f;
    if (i % 2) {
      f = Sekunden(fremd, vorher, wiederholungen);
      e = Sekunden(eigen, vorher, wiederholungen);
    } else {
      e = Sekunden(eigen, vorher, wiederholungen);
      f = Sekunden(fremd, vorher, wiederholungen);
    }
    verhaeltnisse.push_back(e / f);
    wir.push_back(e);
    sie.push_back(f);
  }
  std::printf("Tabelle\t%s\t%s\t%.2f\t%.3f\t%.3f\n", pfad.c_str(), peer.c_str(), Median(verhaeltnisse),
              Median(wir) * 1e3, Median(sie) * 1e3);
  std::fflush(stdout);
}

// Whether a benchmark filter was given (one case under callgrind): the pairs are left out then.
inline bool Gefiltert(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--benchmark_filter", 0) == 0) return true;
  return false;
}

// The main of a bench of Google Benchmark cases followed by its pairs.
inline int Hauptprogramm(int argc, char** argv, void (*paare)()) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  paare();
  return 0;
}

}  // namespace vergleich
