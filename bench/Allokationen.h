#pragma once
// Allocations counted in a bench: the counter of basis/Allokationszaehler.h (which replaces
// operator new, so only a bench's own translation unit includes it) switched on from the start,
// and a case's allocations per iteration as a counter.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"

namespace vergleich {

inline const bool allokationenGezaehlt = (varnek::basis::allokationen::zaehlen = true);

inline void AllokationenJeDurchlauf(benchmark::State& state, long vorher) {
  state.counters["allok/iter"] =
      benchmark::Counter(static_cast<double>(varnek::basis::allokationen::anforderungen.load() - vorher) /
                         static_cast<double>(state.iterations()));
}

}  // namespace vergleich
