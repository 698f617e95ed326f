#pragma once
// The platform's Unicode services of the text stack: general category, the letter test and
// extended grapheme clusters (UAX #29), from the Unicode 17.0 data.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace varnek::text {

enum class Allgemeinkategorie : std::uint8_t {
  Cn,
  Lu,
  Ll,
  Lt,
  Lm,
  Lo,
  Mn,
  Mc,
  Me,
  Nd,
  Nl,
  No,
  Pc,
  Pd,
  Ps,
  Pe,
  Pi,
  Pf,
  Po,
  Sm,
  Sc,
  Sk,
  So,
  Zs,
  Zl,
  Zp,
  Cc,
  Cf,
  Cs,
  Co
};

namespace Zeicheneigenschaften {

// Values above U+10FFFF are unassigned (Cn).
Allgemeinkategorie Kategorie(char32_t codepoint) noexcept;
// Lu, Ll, Lt, Lm or Lo.
bool IstBuchstabe(char32_t codepoint) noexcept;
}  // namespace Zeicheneigenschaften

namespace Graphemgrenzen {

// The end of the extended grapheme cluster that starts at `von` (text length at the end).
std::size_t Naechste(std::span<const char32_t> text, std::size_t von) noexcept;
// The same over UTF-16 code units; an unpaired surrogate is a code point of its own.
std::size_t Naechste(std::u16string_view text, std::size_t von) noexcept;
// Start index of every cluster, in order.
std::vector<std::size_t> Anfaenge(std::span<const char32_t> text);
}  // namespace Graphemgrenzen

}  // namespace varnek::text
