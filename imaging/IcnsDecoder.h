#pragma once
// Apple icon files: planar RGB blocks with their masks, planar ARGB blocks and embedded PNG
// files. A damaged block costs only itself.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/IcnsImage.h"
#include "imaging/RgbaImage.h"

namespace varnek::imaging::IcnsDecoder {

// The largest image, the first in block-type order among equals.
RgbaImage Decode(std::span<const std::uint8_t> bytes);
// Every usable block in block-type order.
std::vector<IcnsImage> DecodeAll(std::span<const std::uint8_t> bytes);

// pixels bytes per plane, the planes one after another: uncompressed and interleaved when
// data holds exactly channels x pixels bytes, else one run-length stream of all planes.
std::vector<std::uint8_t> DecodePlanes(std::span<const std::uint8_t> data, std::int32_t channels, std::int64_t pixels);

}  // namespace varnek::imaging::IcnsDecoder
