#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnek::basis {

struct Guid {
  std::array<std::uint8_t, 16> Bytes{};

  // A random version-4 identifier from the system's cryptographic source.
  static Guid Neu();
  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in either letter case; none for anything else.
  static std::optional<Guid> Lies(std::string_view text);

  bool operator==(const Guid&) const = default;
  auto operator<=>(const Guid&) const = default;
  // The hyphenated form in lower case.
  std::string Text() const;
};

}  // namespace varnek::basis
