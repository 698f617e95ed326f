#pragma once
// The entry of the JPEG XL decoder: one still image as integer samples.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

struct JpegXlDecodedImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t ColourChannels = 3;
  std::int32_t ExtraChannels = 0;
  std::int32_t BitsPerSample = 8;
  std::shared_ptr<const std::vector<std::int32_t>> Samples;
  std::int32_t AlphaChannel = -1;
  std::int32_t SamplesPerPixel() const { return ColourChannels + ExtraChannels; }
  std::string Text() const;
};

namespace JpegXlDecoder {
// The most samples (pixels times channels) one image or frame may hold.
std::int64_t Deckel();
// zeilenweise = false: a lone frame that could go to the samples row by row goes through full-size
// planes too, as every other image does; both give the same samples.
JpegXlDecodedImage Decode(std::span<const std::uint8_t> data, bool dither, bool zeilenweise = true);
}  // namespace JpegXlDecoder

}  // namespace varnek::imaging
