#pragma once
// Reads the quantised levels of one AV1 transform block.
#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/av1/Av1TransformSize.h"

namespace varnek::imaging {

class Av1SymbolDecoder;
class Av1CoefficientContext;
struct Av1CoefficientCdfs;

struct Av1Coefficients {
  // min(width, 32) x min(height, 32), row-major.
  std::vector<std::int32_t> Levels;
  std::int32_t Eob = 0;
  std::int32_t CulLevel = 0;
  std::int32_t DcCategory = 0;
  Av1TransformType Type = Av1TransformType::DctDct;
};

namespace Av1CoefficientReader {

// The callback, when given, supplies the transform type once the block is known to hold
// coefficients (it reads the luma type); otherwise type is used.
Av1Coefficients Read(Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs, Av1CoefficientContext* context,
                     std::int32_t plane, std::int32_t x4, std::int32_t y4, Av1TransformSize size, Av1TransformType type,
                     std::int32_t blockWidth, std::int32_t blockHeight,
                     const std::function<Av1TransformType()>& typeCallback);
// The same into out, reusing its level storage.
void Read(Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs, Av1CoefficientContext* context, std::int32_t plane,
          std::int32_t x4, std::int32_t y4, Av1TransformSize size, Av1TransformType type, std::int32_t blockWidth,
          std::int32_t blockHeight, const std::function<Av1TransformType()>& typeCallback, Av1Coefficients& out);
std::int32_t ReadEob(Av1SymbolDecoder& reader, Av1CoefficientCdfs& cdfs, std::int32_t plane, Av1TransformSize size,
                     Av1TransformType type);
std::int32_t Golomb(Av1SymbolDecoder& reader);

}  // namespace Av1CoefficientReader

}  // namespace varnek::imaging
