/*
 * Defines the stretch modes and their names.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace varnek::ui {

enum class Stretch : std::uint8_t { None = 0, Fill = 1, Uniform = 2, UniformToFill = 3 };

inline std::span<const std::string_view> Namen(Stretch) {
  // Indexed by enum value, so Uniform = 2 is namen[2]; static storage keeps the returned span
  // valid.
  static constexpr std::string_view namen[] = {"None", "Fill", "Uniform", "UniformToFill"};
  return namen;
}

}  // namespace varnek::ui
