#pragma once
// The separable 8 x 8 integer inverse DCT (Loeffler, Ligtenberg and Moschytz, 13-bit constants,
// 64-bit intermediates) with DC-only shortcuts and a wrapping range-limit table.
#include <array>
#include <cstdint>
#include <span>

namespace varnek::imaging::JpegIdct {

// 4 x 2^b entries, indexed by value AND (length - 1): v + 2^(b-1) clamped for |v| < 2^(b+1).
std::span<const std::int32_t> Begrenzung(std::int32_t bits);
std::array<std::int64_t, 8> Rechne(const std::array<std::int64_t, 8>& in, std::int32_t shift) noexcept;
inline std::int64_t Descale(std::int64_t x, std::int32_t n) noexcept { return (x + (std::int64_t(1) << (n - 1))) >> n; }
// Input in natural order (8 * row + column), output samples row by row.
void TransformRoh(std::span<const std::int32_t, 64> in, std::span<std::int32_t, 64> out,
                  std::int32_t precision) noexcept;
void Transform(std::span<const std::int32_t, 64> in, std::span<std::uint8_t, 64> out, std::int32_t precision) noexcept;

}  // namespace varnek::imaging::JpegIdct
