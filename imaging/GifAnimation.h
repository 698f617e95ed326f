#pragma once
// Every state of a GIF's logical screen, with the loop count of its NETSCAPE2.0 extension.
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

struct GifAnimation {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<AnimationFrame> Frames;
  std::int32_t LoopCount = 0;
  bool HasLoopExtension = false;

  bool operator==(const GifAnimation&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
