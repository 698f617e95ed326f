#pragma once
// PNG stills of every standard colour type, depth and interlace method to 8-bit RGBA.
// Only IHDR, PLTE, tRNS, IDAT and IEND are read; CRCs are not checked, colour chunks ignored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

struct PngChunks {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t BitDepth = 0;
  std::int32_t ColorType = 0;
  bool Interlaced = false;
  std::optional<std::vector<std::uint8_t>> Palette;
  std::optional<std::vector<std::uint8_t>> Transparency;
  std::vector<std::uint8_t> Idat;

  std::int32_t Channels() const noexcept;
  bool operator==(const PngChunks&) const = default;
  std::string Text() const;
};

namespace PngDecoder {

inline constexpr std::int64_t IdatBudget = 67'108'864;
inline constexpr std::int64_t InflateBudget = 134'217'728;

bool IsPng(std::span<const std::uint8_t> bytes) noexcept;
PngChunks ReadChunks(std::span<const std::uint8_t> bytes);
// One byte per sample (16-bit samples keep their high byte), row-major.
std::vector<std::uint8_t> DecodeRaw(const PngChunks& chunks);
RgbaImage Decode(std::span<const std::uint8_t> bytes);

std::uint8_t Paeth(std::uint8_t links, std::uint8_t oben, std::uint8_t obenLinks) noexcept;
std::uint8_t ScaleKey(std::uint16_t wert, std::int32_t tiefe) noexcept;
}  // namespace PngDecoder

}  // namespace varnek::imaging
