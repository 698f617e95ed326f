#pragma once
// Version texts of two to four non-negative decimal components ("2.4", "2.4.0.17").
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::basis {

struct Version {
  std::vector<std::uint32_t> Teile;  // 2 to 4 components

  // None for anything that is not exactly that form (no blanks, no signs, no empty parts).
  static std::optional<Version> Lies(std::string_view text);

  // Component by component from the left; a missing component sorts below a present one,
  // so 2.4 < 2.4.0.
  std::strong_ordering operator<=>(const Version& andere) const;
  bool operator==(const Version& andere) const = default;

  // The components joined by dots, as many as were given.
  std::string Text() const;
};

}  // namespace varnek::basis
