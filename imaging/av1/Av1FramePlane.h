/*
 * Stores samples row by row in one vector, so (x, y) lies at y * width + x. Samples hands out that
 * vector to filters that do their own bounds handling, while At and Set check the coordinates on
 * each call. Av1DecodedFrame carries the finished planes with the format and colour values.
 */
#pragma once
// One plane of AV1 samples at the stream's bit depth; reads outside repeat the edge.
#include <cstdint>
#include <vector>

namespace varnek::imaging {

class Av1FramePlane {
public:
  Av1FramePlane(std::int32_t width, std::int32_t height);

  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  const std::vector<std::int32_t>& Samples() const noexcept { return samples_; }
  std::vector<std::int32_t>& Samples() noexcept { return samples_; }

  // Inline: the predictors and filters call these per sample.
  std::int32_t At(std::int32_t x, std::int32_t y) const noexcept {
    x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    return samples_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  }
  void Set(std::int32_t x, std::int32_t y, std::int32_t value) noexcept {
    // Dropped silently, so that a block may hang over the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    samples_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = value;
  }

private:
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::int32_t> samples_;
};

struct Av1DecodedFrame {
  // One plane for monochrome, otherwise three. They can be larger than Width by Height.
  std::vector<Av1FramePlane> Planes;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t BitDepth = 8;
  std::int32_t SubsamplingX = 1;
  std::int32_t SubsamplingY = 1;
  std::int32_t MatrixCoefficients = 2;
  bool Monochrome = false;
  bool FullRangeColor = false;
};

}  // namespace varnek::imaging
