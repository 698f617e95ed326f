#pragma once
// The kernels of AV1's constrained directional enhancement filter: the direction search on an
// 8 x 8 luma block and the filter of one block from an unchanged source into a destination.
#include <cstdint>
#include <span>
#include <string>

namespace varnek::imaging::Av1Cdef {

struct Suchergebnis {
  std::int32_t Richtung = 0;
  std::int64_t Varianz = 0;

  bool operator==(const Suchergebnis&) const = default;
  std::string Text() const;
};

// (0, 0) when the block does not lie wholly inside the plane.
Suchergebnis Richtungssuche(std::span<const std::int32_t> luma, std::int32_t width, std::int32_t height, std::int32_t x,
                            std::int32_t y, std::int32_t bitDepth) noexcept;
std::int32_t ChromaRichtung(std::int32_t subsamplingX, std::int32_t subsamplingY, std::int32_t lumaDirection) noexcept;
std::int32_t PrimaerstaerkeNachVarianz(std::int32_t strength, std::int64_t variance) noexcept;
std::int32_t Beschraenke(std::int32_t difference, std::int32_t strength, std::int32_t damping) noexcept;
// Taps outside columns firstColumn .. endColumn - 1 or rows firstRow .. endRow - 1 (and outside
// the plane) are left out. 1 when the block was filtered, 0 when refused.
std::int32_t FiltereBlock(std::span<const std::int32_t> source, std::span<std::int32_t> destination, std::int32_t width,
                          std::int32_t height, std::int32_t x0, std::int32_t y0, std::int32_t blockWidth,
                          std::int32_t blockHeight, std::int32_t primaryStrength, std::int32_t secondaryStrength,
                          std::int32_t damping, std::int32_t direction, std::int32_t bitDepth, std::int32_t firstColumn,
                          std::int32_t firstRow, std::int32_t endColumn, std::int32_t endRow) noexcept;
// FiltereBlock without the AVX2 rows it takes when the processor has them; both give the same
// samples (the test compares them).
std::int32_t FiltereBlockSkalar(std::span<const std::int32_t> source, std::span<std::int32_t> destination,
                                std::int32_t width, std::int32_t height, std::int32_t x0, std::int32_t y0,
                                std::int32_t blockWidth, std::int32_t blockHeight, std::int32_t primaryStrength,
                                std::int32_t secondaryStrength, std::int32_t damping, std::int32_t direction,
                                std::int32_t bitDepth, std::int32_t firstColumn, std::int32_t firstRow,
                                std::int32_t endColumn, std::int32_t endRow) noexcept;
bool Vektorisiert() noexcept;
std::int32_t GanzzahligerLogarithmus(std::int64_t n) noexcept;

}  // namespace varnek::imaging::Av1Cdef
