#pragma once
// The counters that basis/Allokationszaehler.h fills; readable from every file of a binary
// that includes the counter once.
#include <atomic>

namespace varnek::basis::allokationen {

inline std::atomic<bool> zaehlen{false};
inline std::atomic<long> anforderungen{0};
// The bytes those requests asked for.
inline std::atomic<long long> bytes{0};

}  // namespace varnek::basis::allokationen
