#pragma once
// The level and dc-sign contexts of one AV1 tile's coefficients, kept per plane by absolute
// 4-sample position, and the context derivations of the coefficient elements.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/av1/Av1TransformSize.h"

namespace varnek::imaging {

enum class Av1TransformClass : std::int32_t { TwoD = 0, Horizontal = 1, Vertical = 2 };

class Av1CoefficientContext {
public:
  Av1CoefficientContext(std::int32_t planes, std::int32_t miCols, std::int32_t miRows, std::int32_t subsamplingX,
                        std::int32_t subsamplingY);

  void Reset();

  // w4/h4: transform size in 4-sample units; the residual block's width and height in samples.
  std::int32_t AllZeroContext(std::int32_t plane, Av1TransformSize size, std::int32_t x4, std::int32_t y4,
                              std::int32_t blockWidth, std::int32_t blockHeight) const;
  std::int32_t DcSignContext(std::int32_t plane, Av1TransformSize size, std::int32_t x4, std::int32_t y4) const;
  // Levels of the adjusted size, row-major with stride its width.
  static std::int32_t BaseContext(std::span<const std::int32_t> levels, Av1TransformSize size, Av1TransformClass klasse,
                                  std::int32_t pos);
  static std::int32_t BaseEobContext(Av1TransformSize size, std::int32_t c);
  static std::int32_t BrContext(std::span<const std::int32_t> levels, Av1TransformSize size, Av1TransformClass klasse,
                                std::int32_t pos);
  void Update(std::int32_t plane, Av1TransformSize size, std::int32_t x4, std::int32_t y4, std::int32_t culLevel,
              std::int32_t dcCategory);
  // Clears the contexts of units [x4, x4end) above and [y4, y4end) left.
  void Clear(std::int32_t plane, std::int32_t x4, std::int32_t x4end, std::int32_t y4, std::int32_t y4end);

  static Av1TransformClass ClassOf(Av1TransformType type) noexcept;
  static Av1TransformSize Adjusted(Av1TransformSize size);
  static const std::array<std::array<std::int8_t, 5>, 5>& OffsetsFor(Av1TransformSize size);

private:
  struct Ebene {
    std::vector<std::int32_t> ObenStufe;
    std::vector<std::int32_t> ObenDc;
    std::vector<std::int32_t> LinksStufe;
    std::vector<std::int32_t> LinksDc;
  };
  const Ebene& EbeneVon(std::int32_t plane) const;
  std::int32_t GrenzeX(std::int32_t plane) const noexcept;
  std::int32_t GrenzeY(std::int32_t plane) const noexcept;

  std::vector<Ebene> ebenen_;
  std::int32_t miCols_;
  std::int32_t miRows_;
  std::int32_t subX_;
  std::int32_t subY_;
};

}  // namespace varnek::imaging
