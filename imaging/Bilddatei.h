#pragma once
// Image bytes of unknown format to a UI bitmap, still or animated. Bad bytes surface only
// as invalid-data, not-supported or out-of-memory errors.
#include <cstdint>
#include <memory>
#include <span>

#include "imaging/DecodedImage.h"
#include "imaging/RgbaImage.h"
#include "ui/graphics/BitmapSource.h"

namespace varnek::imaging {

class Bilddatei {
public:
  Bilddatei() = delete;

  static constexpr std::int64_t Animationsbudget = 32'000'000;

  static std::shared_ptr<const ui::BitmapSource> Dekodiere(std::span<const std::uint8_t> bytes);
  static std::shared_ptr<const ui::BitmapSource> AusRgba(const RgbaImage& bild);
  // Grey, RGB, or CMYK with 0 = no ink; opaque.
  static std::shared_ptr<const ui::BitmapSource> AusJpeg(const DecodedImage& bild);
  static std::shared_ptr<const ui::BitmapSource> AusFolge(std::span<const AnimationFrame> frames,
                                                          std::int32_t loopCount);
};

}  // namespace varnek::imaging
