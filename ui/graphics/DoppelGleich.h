#pragma once
// Equality and hashing of doubles as the value records need it: equal when == holds or both
// are NaN, so 0 equals -0 and a NaN record equals a copy of itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace varnek::ui {

inline bool GleichOderNaN(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

inline std::size_t HashDouble(double d) {
  if (d == 0) d = 0;                 // -0 hashes as 0
  if (std::isnan(d)) return 0x7ff8;  // every NaN alike
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return static_cast<std::size_t>(bits ^ (bits >> 29));
}

inline std::size_t HashVerbinde(std::size_t h, std::size_t wert) {
  return h ^ (wert + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

}  // namespace varnek::ui
