#pragma once
// Windows bitmaps: the OS/2 core header and the Windows headers up to 124 bytes; 1, 4, 8, 16,
// 24 and 32 bits per pixel; uncompressed, RLE8, RLE4 and bit fields; either row order.
#include <cstdint>
#include <span>

#include "imaging/RgbaImage.h"

namespace varnek::imaging::BmpDecoder {

struct ChannelMasks {
  std::uint32_t Red = 0, Green = 0, Blue = 0, Alpha = 0;

  // The field of mask in v scaled to 0..255: wide fields keep their top 8 bits, narrow ones
  // are stretched with rounding. A mask of 0 gives 0.
  static std::uint8_t Extract(std::uint32_t v, std::uint32_t mask) noexcept;
  bool operator==(const ChannelMasks&) const = default;
};

RgbaImage Decode(std::span<const std::uint8_t> bytes);

}  // namespace varnek::imaging::BmpDecoder
