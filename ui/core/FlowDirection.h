#pragma once
#include <cstdint>

namespace varnek::ui {

enum class FlowDirection : std::uint8_t {
  LeftToRight = 0,
  RightToLeft = 1,
  MatchParent = 2,
};

}  // namespace varnek::ui
