/*
 * Ties a size and a colour space to one shared sample array, whose length the constructor checks
 * once.
 */
#pragma once
// The JPEG decoders' result: 8-bit samples, interleaved, grey, RGB or four components.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

enum class JpegColorSpace : std::int32_t { Gray = 0, Rgb = 1, Cmyk = 2 };

class DecodedImage {
public:
  using Bytefeld = std::shared_ptr<std::vector<std::uint8_t>>;

  // Keeps the array it is given.
  DecodedImage(std::int32_t width, std::int32_t height, JpegColorSpace colorSpace, Bytefeld pixels);

  static std::int32_t ComponentsOf(JpegColorSpace colorSpace);

  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  JpegColorSpace ColorSpace() const noexcept { return colorSpace_; }
  std::int32_t Components() const noexcept { return components_; }
  // The view borrows from the array and is valid no longer than the array lives unresized.
  std::span<const std::uint8_t> Pixels() const noexcept { return *pixels_; }
  // Gives access to the mutable array itself, so changes made through it show in this image too.
  const Bytefeld& Feld() const noexcept { return pixels_; }
  std::string Text() const;

private:
  std::int32_t width_, height_;
  JpegColorSpace colorSpace_;
  std::int32_t components_;
  Bytefeld pixels_;
};

}  // namespace varnek::imaging
