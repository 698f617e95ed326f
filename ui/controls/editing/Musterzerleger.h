#pragma once
// Splits a date pattern into fields (a letter and its run length) and literal ranges.
#include <cstdint>
#include <optional>
#include <string_view>

namespace varnek::ui {

struct Mustertoken {
  bool feld = false;
  char16_t buchstabe = 0;   // fields only
  std::int32_t anzahl = 0;  // fields only: the run length
  // Literals: the characters to copy, [literalStart, literalEnde) of the pattern.
  std::int32_t literalStart = 0;
  std::int32_t literalEnde = 0;
  // The pattern range the token covers; the next token starts at `ende`.
  std::int32_t start = 0;
  std::int32_t ende = 0;

  bool operator==(const Mustertoken&) const = default;
};

namespace Musterzerleger {
bool IstFeld(char16_t c) noexcept;
std::int32_t MaxLauf(char16_t c) noexcept;
// The token at `position`, or none at (or past) the end of the pattern.
std::optional<Mustertoken> Naechster(std::u16string_view muster, std::int32_t position,
                                     bool vollesJahr = false) noexcept;
}  // namespace Musterzerleger

}  // namespace varnek::ui
