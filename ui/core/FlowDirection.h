/*
 * Defines the layout directions and a name table whose positions match the enumerator values, so
 * both change together.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace varnek::ui {

enum class FlowDirection : std::uint8_t {
  LeftToRight = 0,
  RightToLeft = 1,
  MatchParent = 2,
};

inline std::span<const std::string_view> Namen(FlowDirection) {
  static constexpr std::string_view namen[] = {"LeftToRight", "RightToLeft", "MatchParent"};
  return namen;
}

}  // namespace varnek::ui
