#pragma once
// One usable entry of an icon or cursor file.
#include <cstdint>
#include <memory>
#include <string>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

struct IconImage {
  std::shared_ptr<const RgbaImage> Image;
  std::int32_t HotspotX = 0;  // 0 in icon files
  std::int32_t HotspotY = 0;

  bool operator==(const IconImage&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
