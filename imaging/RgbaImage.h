#pragma once
// The neutral hand-off between the image decoders and their users: straight-alpha samples,
// rows top to bottom, no padding. An image keeps the array it is given, never a copy.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

// The most pixels a decoder of a common format accepts in one picture. The fuzz build lowers it
// (VARNEK_PIXELDECKEL), so that a few bytes cannot keep a run busy with a full-size picture.
#ifdef VARNEK_PIXELDECKEL
inline constexpr std::int64_t PixelCap = VARNEK_PIXELDECKEL;
#else
inline constexpr std::int64_t PixelCap = 64'000'000;
#endif

class RgbaImage {
public:
  using Bytefeld = std::shared_ptr<std::vector<std::uint8_t>>;

  RgbaImage(std::int32_t width, std::int32_t height, Bytefeld rgba);

  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  std::span<const std::uint8_t> Rgba() const noexcept { return *rgba_; }
  const Bytefeld& Feld() const noexcept { return rgba_; }
  std::string Text() const;

private:
  std::int32_t width_, height_;
  Bytefeld rgba_;
};

class Rgba64Image {
public:
  using Wertfeld = std::shared_ptr<std::vector<std::uint16_t>>;

  Rgba64Image(std::int32_t width, std::int32_t height, Wertfeld rgba);

  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  std::span<const std::uint16_t> Rgba() const noexcept { return *rgba_; }
  const Wertfeld& Feld() const noexcept { return rgba_; }
  std::string Text() const;

private:
  std::int32_t width_, height_;
  Wertfeld rgba_;
};

// One shown state of an animation: the whole canvas, already composited.
struct AnimationFrame {
  std::shared_ptr<const RgbaImage> Image;
  std::int32_t DelayMilliseconds = 0;

  // Images by identity, like the decoders hand them out.
  bool operator==(const AnimationFrame&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
