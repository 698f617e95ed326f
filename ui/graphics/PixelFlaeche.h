#pragma once
// The toolkit's one pixel format: premultiplied ARGB words, alpha in bits 24-31, red 16-23,
// green 8-15, blue 0-7; in memory a top-down BGRA bitmap.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/graphics/Color.h"
#include "ui/graphics/PixelRechteck.h"

namespace varnek::ui {

class PixelFlaeche {
public:
  static constexpr std::int64_t HoechstePixelzahl = 132710400;  // 15,360 × 8,640

  PixelFlaeche(std::int32_t breite, std::int32_t hoehe);

  std::int32_t Breite() const { return breite_; }
  std::int32_t Hoehe() const { return hoehe_; }
  // Row by row from the top, no padding; (x, y) is element y × Breite + x.
  std::vector<std::uint32_t>& Pixel() { return *pixel_; }
  const std::vector<std::uint32_t>& Pixel() const { return *pixel_; }
  // The same array, shared, so that a bitmap can show the surface without a copy.
  const std::shared_ptr<std::vector<std::uint32_t>>& Pixelfeld() const { return pixel_; }
  PixelRechteck Gesamt() const { return {0, 0, breite_, hoehe_}; }

  static std::uint32_t Vormultipliziert(Color farbe);

private:
  std::shared_ptr<std::vector<std::uint32_t>> pixel_;
  std::int32_t breite_;
  std::int32_t hoehe_;
};

}  // namespace varnek::ui
