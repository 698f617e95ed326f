/*
 * Builds a zero-filled plane of at least one sample, so that clamped reads have something to
 * return.
 */
#include "imaging/av1/Av1FramePlane.h"

#include <algorithm>

namespace varnek::imaging {

Av1FramePlane::Av1FramePlane(std::int32_t width, std::int32_t height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      samples_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

}  // namespace varnek::imaging
