#pragma once
// The intra prediction of one AV1 transform block from its edge samples: pure functions, no
// knowledge of frames or block syntax. Chroma-from-luma is the caller's.
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

enum class Av1IntraMode : std::int32_t {
  Dc,
  Vertical,
  Horizontal,
  Directional45,
  Directional135,
  Directional113,
  Directional157,
  Directional203,
  Directional67,
  Smooth,
  SmoothVertical,
  SmoothHorizontal,
  Paeth,
};

namespace Av1IntraPrediction {

// above and left hold width + height samples each (shorter spans repeat their last one);
// aboveInside and leftInside count the samples inside the frame (0 or less: the block's side).
std::vector<std::int32_t> Predict(Av1IntraMode mode, std::int32_t width, std::int32_t height,
                                  std::span<const std::int32_t> above, std::span<const std::int32_t> left,
                                  std::int32_t corner, bool haveAbove, bool haveLeft, std::int32_t bitDepth,
                                  std::int32_t angleDelta, bool enableIntraEdgeFilter, std::int32_t filterType,
                                  std::int32_t aboveInside, std::int32_t leftInside);

std::vector<std::int32_t> PredictFilterIntra(std::int32_t filterMode, std::int32_t width, std::int32_t height,
                                             std::span<const std::int32_t> above, std::span<const std::int32_t> left,
                                             std::int32_t corner, std::int32_t bitDepth);

// The same into out (resized to width x height), so that a caller can keep its storage.
void Predict(Av1IntraMode mode, std::int32_t width, std::int32_t height, std::span<const std::int32_t> above,
             std::span<const std::int32_t> left, std::int32_t corner, bool haveAbove, bool haveLeft,
             std::int32_t bitDepth, std::int32_t angleDelta, bool enableIntraEdgeFilter, std::int32_t filterType,
             std::int32_t aboveInside, std::int32_t leftInside, std::vector<std::int32_t>& out);
void PredictFilterIntra(std::int32_t filterMode, std::int32_t width, std::int32_t height,
                        std::span<const std::int32_t> above, std::span<const std::int32_t> left, std::int32_t corner,
                        std::int32_t bitDepth, std::vector<std::int32_t>& out);

std::int32_t EdgeStrength(std::int32_t width, std::int32_t height, std::int32_t filterType,
                          std::int32_t delta) noexcept;
bool UseUpsample(std::int32_t width, std::int32_t height, std::int32_t filterType, std::int32_t delta) noexcept;

}  // namespace Av1IntraPrediction

}  // namespace varnek::imaging
