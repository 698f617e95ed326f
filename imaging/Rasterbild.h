#pragma once
// Bytes of a known format to 8-bit RGBA. JPEG, PNG and TIFF have decoders of their own
// that deliver more than RGBA, so they are not reached through here.
#include <cstdint>
#include <span>
#include <string_view>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

enum class Rasterformat : std::int32_t {
  Jpeg = 0,
  Png = 1,
  Tiff = 2,
  Dng = 3,
  Gif = 4,
  WebP = 5,
  Ani = 6,
  Heif = 7,
  JpegXl = 8,
  Jpeg2000 = 9,
  Ico = 10,
  Psd = 11,
  Pnm = 12,
  Bmp = 13,
  Icns = 14,
  Tga = 15,
};

std::string_view Formatname(Rasterformat format);

namespace Rasterbild {

RgbaImage Dekodiere(Rasterformat format, std::span<const std::uint8_t> bytes);
// A JPEG XL file reduced to 8 bits; fewer than 8 bits per sample are scaled up.
RgbaImage AusJpegXl(std::span<const std::uint8_t> bytes);
// A JPEG 2000 codestream or JP2 file to RGBA: samples brought to 8 bits by their depth, signed
// ones shifted to unsigned first; grey below 3 components, alpha from a fourth of exactly four.
RgbaImage AusJpeg2000(std::span<const std::uint8_t> bytes);
}  // namespace Rasterbild

}  // namespace varnek::imaging
