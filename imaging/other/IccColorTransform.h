#pragma once
// The two halves of a conversion through the connection space (XYZ against D50): device
// values to XYZ from an A2B table or the matrix/TRC model, and XYZ to device values from a
// B2A table. No chromatic adaptation, no black-point compensation.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/other/IccColor.h"
#include "imaging/other/IccMultiLut.h"
#include "imaging/other/IccProfile.h"
#include "imaging/other/IccToneCurve.h"

namespace varnek::imaging {

class IccColorTransform {
public:
  // None when the profile has neither a readable A2B tag for the intent nor an RGB
  // matrix/TRC model. ArgumentNullFehler for a null profile.
  static std::optional<IccColorTransform> Create(const IccProfile* profile, IccRenderingIntent intent);
  static std::optional<IccColorTransform> FromMatrixTrc(const IccProfile* profile);
  // The colorant of an 'XYZ ' tag; DatenFehler when it is missing, short or of another type.
  static IccXyz ColumnXyz(const IccProfile& profile, std::string_view signature);

  std::int32_t Channels() const noexcept { return channels_; }
  const std::optional<IccMultiLut>& Lut() const noexcept { return lut_; }
  IccColorSpace ConnectionSpace() const noexcept { return connectionSpace_; }
  bool LegacyLab() const noexcept { return legacyLab_; }
  const std::vector<IccToneCurve>& Curves() const noexcept { return curves_; }
  const std::array<double, 9>& Matrix() const noexcept { return matrix_; }
  const std::array<double, 9>& InverseMatrix() const noexcept { return inverseMatrix_; }

  // ArgumentFehler for "device" when the count differs from Channels.
  IccXyz ToConnectionSpace(std::span<const double> device) const;

private:
  IccColorTransform() = default;

  std::int32_t channels_ = 3;
  std::optional<IccMultiLut> lut_;
  IccColorSpace connectionSpace_ = IccColorSpace::Xyz;
  bool legacyLab_ = false;
  std::vector<IccToneCurve> curves_;
  std::array<double, 9> matrix_{};
  std::array<double, 9> inverseMatrix_{};
};

class IccBackwardTransform {
public:
  // None when the profile lacks a readable B2A tag for the intent; there is no fallback.
  static std::optional<IccBackwardTransform> Create(const IccProfile* profile, IccRenderingIntent intent);

  const IccMultiLut& Lut() const noexcept { return lut_; }
  IccColorSpace ConnectionSpace() const noexcept { return connectionSpace_; }
  bool LegacyLab() const noexcept { return legacyLab_; }

  std::vector<double> FromConnectionSpace(const IccXyz& xyz) const;
  // The same into `device` (the table's OutputChannels values), without allocating.
  void FromConnectionSpaceInto(const IccXyz& xyz, std::span<double> device) const;

private:
  IccBackwardTransform(IccMultiLut lut, IccColorSpace connectionSpace, bool legacyLab)
      : lut_(std::move(lut)), connectionSpace_(connectionSpace), legacyLab_(legacyLab) {}

  IccMultiLut lut_;
  IccColorSpace connectionSpace_ = IccColorSpace::Xyz;
  bool legacyLab_ = false;
};

}  // namespace varnek::imaging
