#pragma once
// The sample kernels of the AV1 deblocking filter over one plane held as a flat array of
// width x height samples. Every kernel refuses a position whose taps would leave the plane.
#include <cstdint>
#include <span>
#include <string>

namespace varnek::imaging::Av1Deblocking {

struct Filterstaerke {
  std::int32_t Limit = 0;
  std::int32_t Blimit = 0;
  std::int32_t Thresh = 0;

  bool operator==(const Filterstaerke&) const = default;
  std::string Text() const;
};

// The mask bits of Masken.
constexpr std::uint32_t HevMaske = 1u << 0;
constexpr std::uint32_t FilterMaske = 1u << 8;
constexpr std::uint32_t FlachMaske = 1u << 16;
constexpr std::uint32_t Flach2Maske = 1u << 24;

Filterstaerke Staerke(std::int32_t level, std::int32_t sharpness) noexcept;
std::int32_t Filtergroesse(std::int32_t sizeA, std::int32_t sizeB, bool chroma) noexcept;
std::int32_t Filterlaenge(std::int32_t filterSize, bool chroma) noexcept;

// (x, y) is the first sample after the edge; (dx, dy) the step across it, (1, 0) or (0, 1).
bool Erreichbar(std::span<const std::int32_t> samples, std::int32_t width, std::int32_t height, std::int32_t x,
                std::int32_t y, std::int32_t dx, std::int32_t dy, std::int32_t filterSize,
                std::int32_t filterLength) noexcept;
std::uint32_t Masken(std::span<const std::int32_t> samples, std::int32_t width, std::int32_t height, std::int32_t x,
                     std::int32_t y, std::int32_t dx, std::int32_t dy, std::int32_t filterSize, bool chroma,
                     const Filterstaerke& strength, std::int32_t bitDepth) noexcept;
// 1 when a filter changed (or may have changed) the samples, 0 otherwise.
std::int32_t FiltereKante(std::span<std::int32_t> samples, std::int32_t width, std::int32_t height, std::int32_t x,
                          std::int32_t y, std::int32_t dx, std::int32_t dy, std::int32_t filterSize, std::int32_t plane,
                          const Filterstaerke& strength, std::int32_t bitDepth) noexcept;

// The two filters at a position already checked by Erreichbar.
void SchmalerFilter(std::span<std::int32_t> samples, std::int32_t width, std::int32_t x, std::int32_t y,
                    std::int32_t dx, std::int32_t dy, bool hev, std::int32_t bitDepth) noexcept;
void BreiterFilter(std::span<std::int32_t> samples, std::int32_t width, std::int32_t x, std::int32_t y, std::int32_t dx,
                   std::int32_t dy, std::int32_t log2Size, std::int32_t plane) noexcept;

}  // namespace varnek::imaging::Av1Deblocking
