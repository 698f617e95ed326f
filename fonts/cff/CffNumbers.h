#pragma once
// Number conversions shared by the CFF and CFF2 readers and the CFF writer.
#include <cmath>
#include <cstdint>
#include <limits>

namespace varnek::fonts::cff {

// Truncation toward zero, saturated to 32 bits; NaN gives 0.
inline std::int32_t Ganzzahl(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace varnek::fonts::cff
