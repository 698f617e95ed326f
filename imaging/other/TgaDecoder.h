#pragma once
// Truevision TGA, uncompressed and run-length encoded, colour-mapped, true-colour and grey, to
// 8-bit RGBA. The footer, extension and developer areas of TGA 2.0 are not read.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/RgbaImage.h"

namespace varnek::imaging::TgaDecoder {

using Bildpunkt = std::array<std::uint8_t, 4>;

// One pixel value at `position`, which the caller has checked to lie wholly inside `bytes`.
// `attributBits` are the low four bits of the image descriptor: a 16-bit value carries alpha in
// bit 15 only when they are not 0. A grey 16-bit value is a grey byte and an alpha byte.
Bildpunkt ReadPixel(std::span<const std::uint8_t> bytes, std::size_t position, std::int32_t depth,
                    std::int32_t baseType, std::span<const Bildpunkt> palette, std::int32_t attributBits);

RgbaImage Decode(std::span<const std::uint8_t> bytes);

}  // namespace varnek::imaging::TgaDecoder
