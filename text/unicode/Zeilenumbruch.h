#pragma once
// Where a line may or must end: a small rule set of its own, not the full UAX #14.
#include <cstdint>
#include <span>

namespace varnek::text {

enum class Umbruch : std::uint8_t {
  Keiner = 0,   // no break after this code point
  Erlaubt = 1,  // a line may end after it
  Pflicht = 2,  // a line must end after it
};

class Zeilenumbruch {
public:
  Zeilenumbruch() = delete;

  // One class per code point of `text` into `nach`; the last code point gets Pflicht.
  // A shorter `nach` raises ArgumentFehler for "nach".
  static void Bestimme(std::span<const char32_t> text, std::span<Umbruch> nach);

  static bool IstLeerraum(char32_t codepoint) noexcept;
  static bool IstHarterUmbruch(char32_t codepoint) noexcept;

private:
  friend class ZeilenumbruchPruefung;
  class Direkt;
  // The opportunity between `c` and `n`; `p` is -1 at the start of the text.
  static Umbruch Regel(char32_t p, char32_t c, char32_t n) noexcept;
  static bool IstBuchstabe(char32_t codepoint) noexcept;
  static bool IstKombinierend(char32_t codepoint) noexcept;
  static bool IstSchliessend(char32_t codepoint) noexcept;
  static bool IstOeffnend(char32_t codepoint) noexcept;
  static bool IstIdeogramm(char32_t codepoint) noexcept;
};

}  // namespace varnek::text
