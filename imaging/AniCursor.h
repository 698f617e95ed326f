#pragma once
// An animated cursor: its readable frames in file order and the order they play in.
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/AniFrame.h"

namespace varnek::imaging {

struct AniCursor {
  std::int32_t Width = 0, Height = 0;
  std::vector<AniFrame> Frames;
  std::vector<std::int32_t> Sequence;  // indices into Frames

  bool operator==(const AniCursor&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
