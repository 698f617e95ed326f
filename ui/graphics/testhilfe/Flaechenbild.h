#pragma once
// Tests only: a drawn surface as a PNG for a person to look at (colours un-premultiplied).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "basis/testhilfe/Png.h"
#include "ui/graphics/PixelFlaeche.h"

namespace varnek::ui::test {

inline std::vector<std::uint8_t> AlsRgba(const PixelFlaeche& f) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(f.Pixel().size() * 4);
  for (const std::uint32_t p : f.Pixel()) {
    const std::uint32_t a = p >> 24;
    for (int s : {16, 8, 0})
      rgba.push_back(
          static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, (((p >> s) & 255) * 255 + a / 2) / a) : 0));
    rgba.push_back(static_cast<std::uint8_t>(a));
  }
  return rgba;
}

inline void SchreibePng(const PixelFlaeche& f, const std::filesystem::path& name) {
  basis::test::SchreibePng(name, AlsRgba(f), f.Breite(), f.Hoehe());
}

}  // namespace varnek::ui::test
