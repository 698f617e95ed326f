#pragma once
// Image bytes of unknown format to a UI bitmap, still or animated. Bad bytes surface only
// as invalid-data, not-supported or out-of-memory errors.
#include <cstdint>
#include <memory>
#include <span>

#include "imaging/DecodedImage.h"
#include "imaging/GifAnimation.h"
#include "imaging/RgbaImage.h"
#include "ui/graphics/BitmapSource.h"

namespace varnek::imaging {

namespace Bilddatei {

inline constexpr std::int64_t Animationsbudget = 32'000'000;

std::shared_ptr<const ui::BitmapSource> Dekodiere(std::span<const std::uint8_t> bytes);
std::shared_ptr<const ui::BitmapSource> AusRgba(const RgbaImage& bild);
std::shared_ptr<const ui::BitmapSource> AusFolge(std::span<const AnimationFrame> frames, std::int32_t loopCount);
// Grey, RGB or CMYK (0 = no ink) samples of 8 bits, opaque.
std::shared_ptr<const ui::BitmapSource> AusJpeg(const DecodedImage& bild);
// No loop extension plays once, 0 endlessly, n repeats n times after the first showing.
std::shared_ptr<const ui::BitmapSource> AusGif(const GifAnimation& animation);
}  // namespace Bilddatei

}  // namespace varnek::imaging
