#pragma once
// The kernels of AV1 loop restoration on one block of one plane: the Wiener filter and the
// self-guided filter with its box filters. Inside a stripe they read the CDEF output; the rows
// just above and below it come from the deblocked plane.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace varnek::imaging::Av1LoopRestoration {

// Rows and the last column and row of the plane, in plane samples.
struct Streifen {
  std::int32_t StripeStartY = 0;
  std::int32_t StripeEndY = 0;
  std::int32_t PlaneEndX = 0;
  std::int32_t PlaneEndY = 0;

  bool operator==(const Streifen&) const = default;
  std::string Text() const;
};

std::array<std::int32_t, 7> WienerKoeffizienten(std::span<const std::int32_t> coefficients) noexcept;
// (radius, eps) of a parameter set's pass.
std::pair<std::int32_t, std::int32_t> Satzparameter(std::int32_t set, std::int32_t pass) noexcept;

// 1 when the block was written into the destination.
std::int32_t WienerImStreifen(std::span<const std::int32_t> source, std::span<const std::int32_t> deblocked,
                              std::int32_t width, std::int32_t height, std::span<std::int32_t> destination,
                              std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                              std::span<const std::int32_t> verticalFilter,
                              std::span<const std::int32_t> horizontalFilter, std::int32_t bitDepth,
                              const Streifen& stripe);
std::int32_t SelbstgefuehrterFilterImStreifen(std::span<const std::int32_t> source,
                                              std::span<const std::int32_t> deblocked, std::int32_t width,
                                              std::int32_t height, std::span<std::int32_t> destination, std::int32_t x,
                                              std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t set,
                                              std::int32_t w0, std::int32_t w1, std::int32_t bitDepth,
                                              const Streifen& stripe);
// w x h values, or empty when the pass has radius 0 or the arguments are refused.
std::vector<std::int64_t> BoxfilterImStreifen(std::span<const std::int32_t> source,
                                              std::span<const std::int32_t> deblocked, std::int32_t width,
                                              std::int32_t height, std::int32_t x, std::int32_t y, std::int32_t w,
                                              std::int32_t h, std::int32_t set, std::int32_t pass,
                                              std::int32_t bitDepth, const Streifen& stripe);
// The sample at (x, y) as the filters see it; the stripe's plane ends must lie inside both buffers.
std::int32_t Streifenwert(std::span<const std::int32_t> source, std::span<const std::int32_t> deblocked,
                          std::int32_t stride, std::int32_t x, std::int32_t y, const Streifen& stripe) noexcept;
bool BereichGueltig(std::span<const std::int32_t> a, std::span<const std::int32_t> b, std::int32_t width,
                    std::int32_t height, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) noexcept;

}  // namespace varnek::imaging::Av1LoopRestoration
