#pragma once
// Reference samples and the planar, DC and angular predictions of one square block.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace varnek::imaging {

struct HevcReferenzen {
  std::vector<std::int32_t> Top;   // 2N values above, from x0 rightwards
  std::vector<std::int32_t> Left;  // 2N values to the left, from y0 downwards
  std::int32_t Corner = 0;
};

namespace HevcReferenceSamples {

enum class Glaettung { Keine, DreiAbgriffe, Stark };

// filter: the three-tap filter; strong: bilinear references for flat 32 × 32 luma blocks.
HevcReferenzen Build(std::span<const std::int32_t> plane, std::int32_t planeWidth, std::int32_t planeHeight,
                     std::int32_t x0, std::int32_t y0, std::int32_t n,
                     const std::function<bool(std::int32_t, std::int32_t)>& isAvailable, bool filter, bool strong,
                     std::int32_t bitDepth);
// The filter decision for a block of size n (luma, or chroma of 4:4:4).
bool FilterFlag(std::int32_t mode, std::int32_t n);

}  // namespace HevcReferenceSamples

namespace HevcIntraPrediction {

std::vector<std::int32_t> Predict(std::int32_t mode, std::int32_t n, const HevcReferenzen& ref,
                                  bool boundaryFiltersDisabled, std::int32_t bitDepth);

}  // namespace HevcIntraPrediction

}  // namespace varnek::imaging
