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

  // Component by component from the left, a missing trailing component counting as 0: the
  // installer's own version has four components and the packages of the same release three,
  // so 2.5.0 == 2.5.0.0 and 2.5 < 2.5.0.1. Weak: equal versions may be written differently.
  std::weak_ordering operator<=>(const Version& andere) const;
  bool operator==(const Version& andere) const { return (*this <=> andere) == 0; }

  // Two version texts as versions when both are ones ("2.05.0" equals "2.5.0.0"), otherwise
  // as texts ("unbekannt" equals only itself).
  static bool Gleich(std::string_view a, std::string_view b);

  // The components joined by dots, as many as were given.
  std::string Text() const;
};

}  // namespace varnek::basis
