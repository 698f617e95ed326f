#pragma once
// GIF87a and GIF89a: the first image on its own, or every image composited on the logical
// screen with the delays, disposal methods and loop count of the GIF89a extensions.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/GifAnimation.h"
#include "imaging/RgbaImage.h"

namespace varnek::imaging::GifDecoder {

// The first image at its own size, not placed on the screen.
RgbaImage Decode(std::span<const std::uint8_t> bytes);
// budget: pixels summed over the frames, each frame counting the larger of screen and image
// area; the first frame is always kept.
GifAnimation DecodeAnimation(std::span<const std::uint8_t> bytes, std::int64_t budget);

// Exactly n colour indices from one LZW stream of minimum code size m (2..8).
std::vector<std::uint8_t> LzwDecode(std::span<const std::uint8_t> data, std::int32_t m, std::int64_t n);

}  // namespace varnek::imaging::GifDecoder
