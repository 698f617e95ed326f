#pragma once
// Tests and benchmarks only: counts the heap allocations of this program while `zaehlen`
// is set. Include it in exactly one source file of a binary: it replaces the global
// allocation functions. Other files of the binary read the counters from basis/Allokationen.h.
#include <atomic>
#include <cstdlib>
#include <new>

#include "basis/Allokationen.h"

namespace varnek::basis::allokationen {

inline void* Hole(std::size_t n) {
  if (zaehlen.load(std::memory_order_relaxed)) {
    anforderungen.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

inline void* HoleOhneAusnahme(std::size_t n) noexcept {
  try {
    return Hole(n);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace varnek::basis::allokationen

void* operator new(std::size_t n) { return varnek::basis::allokationen::Hole(n); }
void* operator new[](std::size_t n) { return varnek::basis::allokationen::Hole(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return varnek::basis::allokationen::HoleOhneAusnahme(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return varnek::basis::allokationen::HoleOhneAusnahme(n);
}
// Not inlined: GCC would otherwise see the free() of memory that `new` returned in any file
// whose code deletes, and warn (-Wmismatched-new-delete).
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
