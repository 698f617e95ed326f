#pragma once
// JPEG 2000 Part 1, bare codestream or JP2 file, to one plane of integer samples per component.
// Decodes tile by tile on the calling thread; refuses subsampling, code-block styles other than
// the default, and markers that change coding per component, per tile or the packet order.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

struct Jpeg2000Image {
  std::int32_t Width = 0, Height = 0, Components = 0;
  // Per component Width x Height samples, row-major. Unsigned ones lie in 0..2^depth - 1, signed
  // ones in -2^(depth-1)..2^(depth-1) - 1.
  std::shared_ptr<const std::vector<std::vector<std::int32_t>>> Samples;
  std::string Text() const;
};

namespace Jpeg2000ImageDecoder {

// Components x width x height samples at most, over all components.
inline constexpr std::int64_t SampleCap = 4 * 64'000'000;  // 4 x PixelCap

Jpeg2000Image Decode(std::span<const std::uint8_t> data);

}  // namespace Jpeg2000ImageDecoder

}  // namespace varnek::imaging
