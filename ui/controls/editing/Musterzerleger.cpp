/*
 * Reads a pattern one token at a time and keeps no state: the caller passes a position and goes on
 * at the token's `ende` until none comes back. Each token covers at least one character, so such a
 * walk ends.
 */
#include "ui/controls/editing/Musterzerleger.h"

#include <algorithm>
#include <limits>

namespace varnek::ui::Musterzerleger {

bool IstFeld(char16_t c) noexcept {
  switch (c) {
    case u'd':
    case u'h':
    case u'm':
    case u's':
    case u't':
    case u'y':
    case u'H':
    case u'M': return true;
    default: return false;
  }
}

// A longer run splits: "ddddd" gives a field of four and then one of one. Letters are
// case-sensitive, as "M" and "m" show.
std::int32_t MaxLauf(char16_t c) noexcept {
  if (c == u'M' || c == u'd') return 4;
  if (c == u'y') return 5;
  return 2;
}

std::optional<Mustertoken> Naechster(std::u16string_view muster, std::int32_t position, bool vollesJahr) noexcept {
  // Capped so that positions fit 32 bits.
  const auto laenge =
      static_cast<std::int64_t>(std::min<std::size_t>(muster.size(), std::numeric_limits<std::int32_t>::max()));
  if (position < 0 || position >= laenge) return std::nullopt;
  const auto n = static_cast<std::int32_t>(laenge);
  const std::int32_t p = position;
  const char16_t c = muster[static_cast<std::size_t>(p)];
  Mustertoken t;
  t.start = p;
  auto literal = [&](std::int32_t von, std::int32_t bis, std::int32_t ende) {
    t.literalStart = von;
    t.literalEnde = bis;
    t.ende = ende;
    return t;
  };
  if (c == u'\'' || c == u'"') {
    std::int32_t q = p + 1;
    while (q < n && muster[static_cast<std::size_t>(q)] != c) ++q;
    // An unclosed quote makes the rest of the pattern literal; an empty pair gives an empty range.
    if (q >= n) return literal(p + 1, n, n);
    return literal(p + 1, q, q + 1);
  }
  if (c == u'%') {
    // Forces a single-letter field: "%dd" gives "d" and then another "d". A percent sign before
    // anything else yields no text.
    if (p + 1 < n && IstFeld(muster[static_cast<std::size_t>(p + 1)])) {
      t.feld = true;
      t.buchstabe = muster[static_cast<std::size_t>(p + 1)];
      t.anzahl = 1;
      t.ende = p + 2;
      return t;
    }
    return literal(p + 1, p + 1, p + 1);
  }
  if (c == u'\\') {
    // The escaped character is copied without its backslash; a backslash at the very end is copied
    // itself.
    if (p + 1 < n) return literal(p + 1, p + 2, p + 2);
    return literal(p, p + 1, p + 1);
  }
  if (IstFeld(c)) {
    const std::int32_t grenze = vollesJahr && c == u'y' ? std::numeric_limits<std::int32_t>::max() : MaxLauf(c);
    std::int32_t q = p + 1;
    while (q < n && muster[static_cast<std::size_t>(q)] == c && q - p < grenze) ++q;
    t.feld = true;
    t.buchstabe = c;
    t.anzahl = q - p;
    t.ende = q;
    return t;
  }
  return literal(p, p + 1, p + 1);
}

}  // namespace varnek::ui::Musterzerleger
