#pragma once
// One usable block of an Apple icon file.
#include <memory>
#include <string>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

struct IcnsImage {
  std::shared_ptr<const RgbaImage> Image;
  std::string OsType;  // the block's four type bytes

  bool operator==(const IcnsImage&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
