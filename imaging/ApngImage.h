#pragma once
// Animated PNG: each frame is rebuilt as a PNG stream of its own, decoded, and painted onto
// the canvas with its blend and dispose operations. A file without animation is one frame.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

struct ApngAnimation {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<AnimationFrame> Frames;
  std::int32_t LoopCount = 0;

  bool operator==(const ApngAnimation&) const = default;
  std::string Text() const;
};

struct FrameControl {
  std::int32_t Width = 0, Height = 0, XOffset = 0, YOffset = 0;
  std::int32_t DelayMilliseconds = 0;
  std::uint8_t DisposeOp = 0;
  std::uint8_t BlendOp = 0;
  std::vector<std::uint8_t> Data;

  bool operator==(const FrameControl&) const = default;
};

namespace ApngImage {

bool IsAnimated(std::span<const std::uint8_t> bytes) noexcept;
// budget: canvas pixels summed over the frames; the first frame is always kept.
ApngAnimation DecodeAnimation(std::span<const std::uint8_t> bytes, std::int64_t budget);

// fcTL data (at least 26 bytes) to its record, sizes and offsets saturated at 2^31 - 1.
FrameControl LiesFrameControl(std::span<const std::uint8_t> daten);
void SchreibeBlock(std::vector<std::uint8_t>& ziel, const char (&typ)[5], std::span<const std::uint8_t> daten);
// Paints bild at (x, y); pixels outside the canvas are skipped. Blend 1 is "over" in
// straight alpha, anything else replaces.
void Male(std::vector<std::uint8_t>& leinwand, std::int32_t breite, std::int32_t hoehe, const RgbaImage& bild,
          std::int32_t x, std::int32_t y, std::uint8_t blendOp);
void Loesche(std::vector<std::uint8_t>& leinwand, std::int32_t breite, std::int32_t hoehe, std::int32_t x,
             std::int32_t y, std::int32_t w, std::int32_t h);
}  // namespace ApngImage

}  // namespace varnek::imaging
