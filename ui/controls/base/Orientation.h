/*
 * Pairs a two-value enum with its names, stored so that an enumerator's value is its name's index.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace varnek::ui {

enum class Orientation : std::uint8_t { Horizontal = 0, Vertical = 1 };

inline std::span<const std::string_view> Namen(Orientation) {
  static constexpr std::string_view namen[] = {"Horizontal", "Vertical"};
  return namen;
}

}  // namespace varnek::ui
