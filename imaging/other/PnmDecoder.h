#pragma once
// The six classic Netpbm formats, P1 to P6 (plain and binary PBM, PGM and PPM), to 8-bit RGBA.
#include <cstdint>
#include <span>

#include "imaging/RgbaImage.h"

namespace varnek::imaging::PnmDecoder {

RgbaImage Decode(std::span<const std::uint8_t> bytes);

// Skips whitespace and comments, then reads a decimal number of at most 2^31 - 1.
std::int32_t ReadNumber(std::span<const std::uint8_t> bytes, std::size_t& position);

std::uint8_t Scale(std::uint32_t value, std::uint32_t maxval) noexcept;

constexpr bool IsSpace(std::uint8_t b) noexcept { return b == ' ' || (b >= 9 && b <= 13); }

}  // namespace varnek::imaging::PnmDecoder
