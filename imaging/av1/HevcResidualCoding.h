#pragma once
// residual_coding() of HEVC version 1 for one transform block, the QP delta and the scans.
#include <cstdint>
#include <utility>
#include <vector>

#include "imaging/av1/HevcCabacDecoder.h"

namespace varnek::imaging {

namespace HevcScanOrder {

// 0 up-right diagonal, 1 horizontal, 2 vertical; (x, y) pairs.
std::vector<std::pair<std::int32_t, std::int32_t>> Build(std::int32_t scanIdx, std::int32_t blkSize);

}  // namespace HevcScanOrder

namespace HevcResidualCoding {

struct Optionen {
  bool SignDataHidingEnabled = false;
  bool TransformSkipEnabled = false;
  // Lossless coding units: no transform skip flag, no hidden signs.
  bool TransquantBypass = false;
};

// The levels of one block in raster order (index y × size + x).
std::vector<std::int32_t> DecodeResidual(HevcCabacDecoder& cabac, HevcContextModels& ctx, std::int32_t log2TrafoSize,
                                         std::int32_t cIdx, std::int32_t scanIdx, const Optionen& optionen,
                                         bool& transformSkip);
std::int32_t DecodeCuQpDeltaAbs(HevcCabacDecoder& cabac, HevcContextModels& ctx);
std::int32_t ScanIndex(std::int32_t log2TrafoSize, std::int32_t predModeIntra, bool chroma, bool format444);

}  // namespace HevcResidualCoding

}  // namespace varnek::imaging
