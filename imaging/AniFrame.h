#pragma once
// One readable frame of an animated cursor.
#include <cstdint>
#include <memory>
#include <string>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

struct AniFrame {
  std::shared_ptr<const RgbaImage> Image;
  std::int32_t HotspotX = 0, HotspotY = 0;  // of the frame's first icon entry
  std::int32_t DisplayJiffies = 0;          // sixtieths of a second, as the file gives them

  bool operator==(const AniFrame&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
