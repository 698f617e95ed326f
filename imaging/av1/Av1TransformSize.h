#pragma once
// Transform sizes and types in the AV1 numbering (TX_SIZES_ALL, DCT_DCT … H_FLIPADST).
#include <cstdint>

namespace varnek::imaging {

enum class Av1TransformSize : std::int32_t {
  Tx4x4,
  Tx8x8,
  Tx16x16,
  Tx32x32,
  Tx64x64,
  Tx4x8,
  Tx8x4,
  Tx8x16,
  Tx16x8,
  Tx16x32,
  Tx32x16,
  Tx32x64,
  Tx64x32,
  Tx4x16,
  Tx16x4,
  Tx8x32,
  Tx32x8,
  Tx16x64,
  Tx64x16,
};

// The first name is the column (vertical) transform, the second the row transform.
enum class Av1TransformType : std::int32_t {
  DctDct,
  AdstDct,
  DctAdst,
  AdstAdst,
  FlipadstDct,
  DctFlipadst,
  FlipadstFlipadst,
  AdstFlipadst,
  FlipadstAdst,
  Idtx,
  VDct,
  HDct,
  VAdst,
  HAdst,
  VFlipadst,
  HFlipadst,
};

}  // namespace varnek::imaging
