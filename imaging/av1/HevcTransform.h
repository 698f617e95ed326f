#pragma once
// Flat-matrix dequantisation, the inverse DST and DCTs, transform skip and reconstruction.
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

namespace HevcDequant {

std::vector<std::int32_t> Dequantize(std::span<const std::int32_t> levels, std::int32_t n, std::int32_t qp,
                                     std::int32_t bitDepth);

}  // namespace HevcDequant

namespace HevcTransform {

// N × N, row k the basis function of frequency k.
std::span<const std::int8_t> Matrix(std::int32_t n, bool dst);
std::vector<std::int32_t> Inverse(std::span<const std::int32_t> coeffs, std::int32_t n, bool dst,
                                  std::int32_t bitDepth);
std::vector<std::int32_t> InverseSkip(std::span<const std::int32_t> coeffs, std::int32_t n, std::int32_t bitDepth);

}  // namespace HevcTransform

namespace HevcReconstruction {

std::vector<std::int32_t> AddResidual(std::span<const std::int32_t> prediction, std::span<const std::int32_t> residual,
                                      std::int32_t bitDepth);

struct Rgb {
  std::int32_t R, G, B;
  bool operator==(const Rgb&) const = default;
};
// Full-range BT.601 in 16.16 fixed point, 8 bits.
Rgb YuvToRgb(std::int32_t y, std::int32_t cb, std::int32_t cr);

}  // namespace HevcReconstruction

}  // namespace varnek::imaging
