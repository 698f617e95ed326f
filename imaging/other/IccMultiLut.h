#pragma once
// A multi-dimensional ICC table ('mft1', 'mft2', 'mAB '): matrix, curves, a CLUT with
// multilinear interpolation, curves and matrix after it, on values in [0, 1].
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "imaging/other/IccToneCurve.h"

namespace varnek::imaging {

class IccMultiLut {
public:
  static constexpr std::int64_t MaxGridPoints = 16'777'216;
  static constexpr std::int32_t MaxChannels = 15;

  // DatenFehler for damaged tags and for every other type ('mBA ' included).
  static IccMultiLut Parse(std::span<const std::uint8_t> tag);

  std::int32_t InputChannels() const noexcept { return inputChannels_; }
  std::int32_t OutputChannels() const noexcept { return outputChannels_; }
  const std::vector<std::int32_t>& GridPoints() const noexcept { return gridPoints_; }
  const std::vector<double>& Clut() const noexcept { return clut_; }
  const std::optional<std::array<double, 9>>& InputMatrix() const noexcept { return inputMatrix_; }
  const std::vector<IccToneCurve>& InputCurves() const noexcept { return inputCurves_; }
  const std::optional<std::vector<IccToneCurve>>& ClutCurves() const noexcept { return clutCurves_; }
  const std::optional<std::array<double, 12>>& Matrix() const noexcept { return matrix_; }
  const std::optional<std::vector<IccToneCurve>>& OutputCurves() const noexcept { return outputCurves_; }

  // ArgumentFehler for "input" when the count differs from InputChannels.
  std::vector<double> Evaluate(std::span<const double> input) const;
  // The same into `output` (OutputChannels values), without allocating.
  void EvaluateInto(std::span<const double> input, std::span<double> output) const;

private:
  IccMultiLut() = default;
  static IccMultiLut ParseLut(std::span<const std::uint8_t> tag, bool sechzehnBit);
  static IccMultiLut ParseLutAtoB(std::span<const std::uint8_t> tag);
  static std::vector<IccToneCurve> ReadCurves(std::span<const std::uint8_t> tag, std::int64_t offset,
                                              std::int32_t count);
  void ReadClutElement(std::span<const std::uint8_t> tag, std::int64_t offset);
  static std::array<double, 12> ReadMatrix(std::span<const std::uint8_t> tag, std::int64_t offset);
  void InterpolateClut(const double* input, double* output) const noexcept;

  std::int32_t inputChannels_ = 0;
  std::int32_t outputChannels_ = 0;
  std::vector<std::int32_t> gridPoints_;
  std::vector<double> clut_;
  std::optional<std::array<double, 9>> inputMatrix_;
  std::vector<IccToneCurve> inputCurves_;
  std::optional<std::vector<IccToneCurve>> clutCurves_;
  std::optional<std::array<double, 12>> matrix_;
  std::optional<std::vector<IccToneCurve>> outputCurves_;
};

}  // namespace varnek::imaging
