#pragma once
// Zeroing of secret working memory (keys, passwords, edited text) that the optimiser may not
// drop as a dead store.
#include <cstddef>
#include <cstring>
#include <span>

namespace varnek::basis {

inline void Nullen(void* ziel, std::size_t laenge) noexcept {
  if (laenge == 0) return;
  std::memset(ziel, 0, laenge);
  // The empty asm claims to read the memory, so the memset must really happen.
  __asm__ __volatile__("" : : "r"(ziel) : "memory");
}

template <typename T, std::size_t N>
void Nullen(std::span<T, N> bereich) noexcept {
  Nullen(bereich.data(), bereich.size_bytes());
}

}  // namespace varnek::basis
