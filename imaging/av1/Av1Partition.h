#pragma once
// AV1 block sizes and the sizes a partition splits a block into; transform-size classes.
#include <cstdint>
#include <optional>

#include "imaging/av1/Av1TransformSize.h"

namespace varnek::imaging {

enum class Av1BlockSize : std::int32_t {
  Block4x4,
  Block4x8,
  Block8x4,
  Block8x8,
  Block8x16,
  Block16x8,
  Block16x16,
  Block16x32,
  Block32x16,
  Block32x32,
  Block32x64,
  Block64x32,
  Block64x64,
  Block64x128,
  Block128x64,
  Block128x128,
  Block4x16,
  Block16x4,
  Block8x32,
  Block32x8,
  Block16x64,
  Block64x16,
};

enum class Av1PartitionType : std::int32_t {
  None,
  Horizontal,
  Vertical,
  Split,
  HorizontalA,
  HorizontalB,
  VerticalA,
  VerticalB,
  Horizontal4,
  Vertical4,
};

namespace Av1Partition {

// In samples.
std::int32_t Width(Av1BlockSize b);
std::int32_t Height(Av1BlockSize b);
std::optional<Av1BlockSize> Find(std::int32_t width, std::int32_t height) noexcept;
// Empty where the partition cannot apply to the block.
std::optional<Av1BlockSize> Subsize(Av1PartitionType partition, Av1BlockSize b);

}  // namespace Av1Partition

namespace Av1TransformSizeInfo {

// 0 .. 4 for 4 .. 64: the shorter and the longer side.
std::int32_t Square(Av1TransformSize s);
std::int32_t SquareUp(Av1TransformSize s);
std::int32_t SizeContext(Av1TransformSize s);
std::int32_t Log2(std::int64_t n) noexcept;

}  // namespace Av1TransformSizeInfo

}  // namespace varnek::imaging
