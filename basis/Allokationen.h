#pragma once
// The counters that basis/Allokationszaehler.h fills; readable from every file of a binary
// that includes the counter once.
#include <atomic>

namespace varnek::basis::allokationen {

inline std::atomic<bool> zaehlen{false};
inline std::atomic<long> anforderungen{0};
// The bytes those requests asked for.
inline std::atomic<long long> bytes{0};

struct Zaehlung {
  long Anforderungen = 0;
  long long Bytes = 0;
};

// What `f` allocates; the counter must be compiled into the binary.
template <typename F>
Zaehlung Zaehle(F&& f) {
  anforderungen = 0;
  bytes = 0;
  struct Aus {
    ~Aus() { zaehlen = false; }
  };
  {
    const Aus aus;
    zaehlen = true;
    f();
  }
  return {anforderungen.load(), bytes.load()};
}

}  // namespace varnek::basis::allokationen
