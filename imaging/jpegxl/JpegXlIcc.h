#pragma once
// The ICC profile of a JPEG XL image header: an entropy-coded, predicted byte stream.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"

namespace varnek::imaging::JpegXlIcc {

std::vector<std::uint8_t> Read(JpegXlBitReader& reader);
// The prediction step alone, on the decoded stream bytes.
std::vector<std::uint8_t> Unpredict(std::span<const std::uint8_t> encoded);

}  // namespace varnek::imaging::JpegXlIcc
