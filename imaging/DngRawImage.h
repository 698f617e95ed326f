#pragma once
// The colour-filter-array data of a DNG file and what its development needs.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnek::imaging {

struct DngRawImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // One value per sensor cell, rows top to bottom; cells no data block covers stay 0.
  std::shared_ptr<const std::vector<std::uint16_t>> Samples;
  // Colour of cell (x, y) at (y mod 2) * 2 + (x mod 2): 0 red, 1 green, 2 blue.
  std::array<std::int32_t, 4> Pattern{0, 1, 1, 2};
  double BlackLevel = 0;
  // Always above BlackLevel.
  double WhiteLevel = 65535;
  std::optional<std::array<double, 3>> AsShotNeutral;
  // XYZ to camera, row-major.
  std::optional<std::array<double, 9>> ColorMatrix;
  std::optional<std::string> CameraModel;

  // Samples by identity.
  bool operator==(const DngRawImage&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
