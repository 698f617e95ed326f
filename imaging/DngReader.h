#pragma once
// The raw sensor data of a DNG file and its one fixed development to 8-bit sRGB: levels,
// as-shot white balance, bilinear demosaicing, the camera-to-sRGB matrix, the sRGB curve.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "imaging/DngRawImage.h"
#include "imaging/RgbaImage.h"
#include "imaging/other/TiffDirectory.h"

namespace varnek::imaging::DngReader {

// Sensor cells of one raw image (lowered in the fuzz build with PixelCap).
inline constexpr std::int64_t Zellendeckel = PixelCap;

DngRawImage ReadRaw(std::span<const std::uint8_t> data);
// Works in bands of rows: only the samples and the result are whole-image arrays.
RgbaImage Develop(const DngRawImage& raw);

std::array<double, 3> Weissabgleich(const DngRawImage& raw);
std::array<double, 9> KameraNachSrgb(const DngRawImage& raw);
// Red, green and blue gains; 1, 1, 1 without three positive values.
std::array<double, 3> WhiteBalanceGain(const std::optional<std::array<double, 3>>& neutral);
// The identity without a matrix or where it degenerates.
std::array<double, 9> CameraToSrgb(const std::optional<std::array<double, 9>>& colorMatrix);
std::optional<std::array<double, 9>> Invert3x3(const std::array<double, 9>& m);
double SrgbCurve(double linear);
// SrgbCurve(linear) x 255 rounded half to even and clamped, the same byte without the power.
std::uint8_t Kodiere8(double linear);

// The steps of ReadRaw, for the tests.
struct Rohverzeichnis {
  TiffDirectory::Directory Directory;
  std::int64_t Width = 0;
  std::int64_t Height = 0;
};
Rohverzeichnis FindRawDirectory(std::span<const std::uint8_t> data, const TiffDirectory::Directory& ifd0,
                                bool bigEndian, bool bigTiff);
std::vector<std::uint16_t> ReadSamples(std::span<const std::uint8_t> data, const TiffDirectory::Directory& raw,
                                       bool bigEndian, std::int32_t w, std::int32_t h, std::int32_t bits);
void CopyPacked(std::span<const std::uint8_t> block, std::vector<std::uint16_t>& samples, std::int32_t w,
                std::int32_t h, std::int64_t x0, std::int64_t y0, std::int64_t bw, std::int64_t bh, std::int32_t bits,
                bool bigEndian);
// Bits beyond the data read as 0.
std::uint32_t ReadBitsBigEndian(std::span<const std::uint8_t> row, std::uint64_t bitPosition, std::int32_t bits);
// `werte`: how many more values the raw image's blocks may still decode; lowered by this block's.
void CopyLosslessJpeg(std::span<const std::uint8_t> block, std::vector<std::uint16_t>& samples, std::int32_t w,
                      std::int32_t h, std::int64_t x0, std::int64_t y0, std::int64_t bw, std::int64_t bh,
                      std::int64_t& werte);
std::array<std::int32_t, 4> ReadPattern(std::span<const std::uint8_t> data, const TiffDirectory::Directory& raw);
// Black and white, white raised above black.
std::array<double, 2> ReadLevels(std::span<const std::uint8_t> data, const TiffDirectory::Directory& raw,
                                 bool bigEndian, std::int32_t bits);
std::optional<std::string> ReadAscii(std::span<const std::uint8_t> data, const TiffDirectory::Directory& directory,
                                     std::uint16_t tag);

}  // namespace varnek::imaging::DngReader
