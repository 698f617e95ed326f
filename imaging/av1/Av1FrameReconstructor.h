#pragma once
// Rebuilds one AV1 intra frame into sample planes. So far: the refusals of tools this decoder
// leaves out, the planes, and the residual step that adds one transform block to them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "imaging/av1/Av1FrameHeader.h"
#include "imaging/av1/Av1FramePlane.h"
#include "imaging/av1/Av1SequenceHeader.h"
#include "imaging/av1/Av1TransformSize.h"

namespace varnek::imaging {

class Av1FrameReconstructor {
public:
  // Refuses, as a text, what would be decoded wrongly or would take too much memory; checked
  // before the constructor allocates anything.
  static std::optional<std::string> Unsupported(const Av1SequenceHeader& sequence, const Av1FrameHeader& frame);

  // Raises the refusal of Unsupported rather than allocating planes for it.
  Av1FrameReconstructor(const Av1SequenceHeader& sequence, const Av1FrameHeader& frame);

  std::int32_t PlaneCount() const noexcept { return static_cast<std::int32_t>(planes_.size()); }
  std::int32_t SubsamplingX() const noexcept { return subX_; }
  std::int32_t SubsamplingY() const noexcept { return subY_; }
  std::int32_t BitDepth() const noexcept { return bitDepth_; }
  const std::vector<Av1FramePlane>& Planes() const noexcept { return planes_; }
  std::vector<Av1FramePlane>& Planes() noexcept { return planes_; }

  // (DC qindex, AC qindex) of a plane, not clamped: the lookups clamp.
  std::pair<std::int32_t, std::int32_t> QuantIndices(std::int32_t plane) const;

  // Adds the residual of the levels (row-major, stride min(width, 32)) to the prediction at
  // sample (x, y) of the plane; samples outside the plane are neither read nor written.
  void Reconstruct(std::int32_t plane, std::int32_t x, std::int32_t y, Av1TransformSize size,
                   std::span<const std::int32_t> coefficients, Av1TransformType type);

  static std::int32_t Log2(std::int64_t n) noexcept;
  static std::int64_t Round2(std::int64_t x, std::int32_t n) noexcept;

private:
  Av1FramePlane& Plane(std::int32_t plane);

  Av1FrameHeader frame_;
  std::int32_t bitDepth_;
  std::int32_t subX_;
  std::int32_t subY_;
  std::vector<Av1FramePlane> planes_;
};

}  // namespace varnek::imaging
