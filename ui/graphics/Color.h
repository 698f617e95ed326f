#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace varnek::ui {

// Straight (not premultiplied) alpha and colour channels.
struct Color {
  std::uint8_t A = 0;
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;

  bool operator==(const Color&) const = default;
  std::size_t Hash() const { return (std::size_t{A} << 24) | (std::size_t{R} << 16) | (std::size_t{G} << 8) | B; }
  std::string Text() const;
};

}  // namespace varnek::ui
