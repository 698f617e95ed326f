#include "imaging/av1/Av1FramePlane.h"

#include <algorithm>

namespace varnek::imaging {

Av1FramePlane::Av1FramePlane(std::int32_t width, std::int32_t height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      samples_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

std::int32_t Av1FramePlane::At(std::int32_t x, std::int32_t y) const noexcept {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return samples_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Av1FramePlane::Set(std::int32_t x, std::int32_t y, std::int32_t value) noexcept {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  samples_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = value;
}

}  // namespace varnek::imaging
