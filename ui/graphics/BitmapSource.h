#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnek::ui {

class BitmapSource;

// A time span in 100-nanosecond ticks.
using Zeitspanne = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
// The constant time-span form "[-][d.]hh:mm:ss[.fffffff]".
std::string ZeitspanneText(Zeitspanne dauer);

class ImageSource {
public:
  virtual ~ImageSource() = default;
};

struct BitmapFrame {
  std::shared_ptr<const BitmapSource> Image;
  Zeitspanne Duration{};

  bool operator==(const BitmapFrame&) const = default;
  std::size_t Hash() const;
  std::string Text() const;
};

// Premultiplied 32-bit words, alpha in the top byte, row by row from the top. The pixel
// array is shared, never copied: a decoder hands over what it produced, and the renderer
// wraps a layer's surface so that the bitmap shows whatever the surface holds.
class BitmapSource final : public ImageSource {
public:
  using Pixelfeld = std::shared_ptr<std::vector<std::uint32_t>>;

  static constexpr std::int64_t kHoechstePixel = 15360LL * 8640LL;

  BitmapSource(std::int32_t breite, std::int32_t hoehe, Pixelfeld pixel, double dpiX, double dpiY);
  static std::shared_ptr<const BitmapSource> Create(std::int32_t breite, std::int32_t hoehe,
                                                    std::span<const std::uint32_t> pixel, double dpiX, double dpiY);
  // Frames are copied; the result is the first frame's image with all frames attached.
  static std::shared_ptr<const BitmapSource> CreateAnimated(std::span<const BitmapFrame> frames,
                                                            std::int32_t loopCount);

  std::int32_t Breite() const { return breite_; }
  std::int32_t Hoehe() const { return hoehe_; }
  const Pixelfeld& Pixel() const { return pixel_; }
  std::span<const std::uint32_t> Pixeldaten() const { return *pixel_; }
  double DpiX() const { return dpiX_; }
  double DpiY() const { return dpiY_; }
  const std::vector<BitmapFrame>& Frames() const { return frames_; }
  // 0: without end.
  std::int32_t LoopCount() const { return loopCount_; }

private:
  std::int32_t breite_, hoehe_;
  Pixelfeld pixel_;
  double dpiX_, dpiY_;
  std::vector<BitmapFrame> frames_;
  std::int32_t loopCount_ = 0;
};

}  // namespace varnek::ui
