/*
 * Finds caret and word stops by giving each grapheme cluster the class of its first scalar value
 * and walking over runs of equal class. Forward steps add the cluster's width. Backward steps
 * can't be read off directly, so Sammle goes back to a nearby starting point, walks forward from
 * there and records the starts. The public functions clamp their position first, so negative or
 * oversized values are accepted, and they keep no state between calls.
 */
#include "ui/controls/editing/Wortgrenzen.h"

#include <algorithm>
#include <array>

#include "text/unicode/Zeicheneigenschaften.h"

namespace varnek::ui {

namespace {

using Anfaenge = std::array<std::int32_t, Wortgrenzen::kHoechstAnfaenge>;

// Positions are 32-bit, so a text has to stay below 2^31 units.
std::int32_t Laenge(std::u16string_view text) noexcept { return static_cast<std::int32_t>(text.size()); }

std::int32_t Klemme(std::u16string_view text, std::int32_t position) noexcept {
  return std::clamp(position, 0, Laenge(text));
}

bool IstHoch(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool IstTief(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// Needs an index inside the text. A valid pair is combined: D83D DE00 gives 0x10000 + (0x3D << 10)
// + 0x200 = 0x1F600. A half without its partner becomes U+FFFD.
char32_t Skalar(std::u16string_view text, std::int32_t i) noexcept {
  const char16_t a = text[static_cast<std::size_t>(i)];
  if (IstHoch(a) && i + 1 < Laenge(text) && IstTief(text[static_cast<std::size_t>(i) + 1]))
    return 0x10000 + ((static_cast<char32_t>(a) - 0xD800) << 10) +
           (static_cast<char32_t>(text[static_cast<std::size_t>(i) + 1]) - 0xDC00);
  if (IstHoch(a) || IstTief(a)) return 0xFFFD;
  return a;
}

bool IstWeiss(char32_t c) noexcept {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::uint8_t Wortgrenzen::Von(char32_t zeichen) noexcept {
  // This has to come before the whitespace check, whose list contains CR and LF too. Other
  // separators such as U+2028 remain ordinary whitespace.
  if (zeichen == 0x0A || zeichen == 0x0D) return kZeilenumbruch;
  if (IstWeiss(zeichen)) return kLeerraum;
  using K = text::Allgemeinkategorie;
  switch (text::Zeicheneigenschaften::Kategorie(zeichen)) {
    case K::Lu:
    case K::Ll:
    case K::Lt:
    case K::Lm:
    case K::Lo:
    case K::Mn:
    case K::Mc:
    case K::Me:
    case K::Nd:
    case K::Nl:
    case K::No:
    // Format characters and, below, connector punctuation count as word parts, so a zero-width
    // joiner or an underscore doesn't split a word: foo_bar is one run.
    case K::Cf:
    case K::Pc: return kWort;
    default: return kAnderes;
  }
}

std::uint8_t Wortgrenzen::Art(std::u16string_view text, std::int32_t position) noexcept {
  position = Klemme(text, position);
  // The end of the text counts as whitespace, so the loops that look for whitespace must test for
  // the end themselves.
  if (position >= Laenge(text)) return kLeerraum;
  return Von(Skalar(text, position));
}

std::int32_t Wortgrenzen::GraphemBreite(std::u16string_view text, std::int32_t position) noexcept {
  position = Klemme(text, position);
  if (position >= Laenge(text)) return 0;
  const auto ende = static_cast<std::int32_t>(text::Graphemgrenzen::Naechste(text, static_cast<std::size_t>(position)));
  // At least one unit before the end of the text, so the loops that advance by this width always
  // make progress.
  return std::max(1, ende - position);
}

std::int32_t Wortgrenzen::NaechsteGrenze(std::u16string_view text, std::int32_t position) noexcept {
  position = Klemme(text, position);
  return position + GraphemBreite(text, position);
}

std::int32_t Wortgrenzen::Sammle(std::u16string_view text, std::int32_t position,
                                 std::span<std::int32_t> anfaenge) noexcept {
  position = Klemme(text, position);
  const std::int32_t w = std::max(0, position - kFenster);
  std::int32_t beginn = -1;
  // A line break always starts a cluster, so the nearest one is a reliable place to begin. CR LF
  // is a single cluster and begins at the CR, even if that lies one unit before the window.
  for (std::int32_t i = position; i-- > w;) {
    const char16_t c = text[static_cast<std::size_t>(i)];
    if (c == u'\r' || c == u'\n') {
      beginn = (c == u'\n' && i > 0 && text[static_cast<std::size_t>(i) - 1] == u'\r') ? i - 1 : i;
      break;
    }
  }
  // Without a break, counting begins at the window's edge. If the edge falls on a low surrogate,
  // it moves up one unit, so that half a pair is not taken for a cluster.
  if (beginn < 0) beginn = (position > kFenster && IstTief(text[static_cast<std::size_t>(w)])) ? w + 1 : w;
  std::int32_t anzahl = 0;
  // Only starts before the position count, but the last cluster may reach beyond it.
  for (std::int32_t s = beginn; s < position && anzahl < static_cast<std::int32_t>(anfaenge.size());
       s += GraphemBreite(text, s))
    anfaenge[static_cast<std::size_t>(anzahl++)] = s;
  return anzahl;
}

std::int32_t Wortgrenzen::VorigeGrenze(std::u16string_view text, std::int32_t position) noexcept {
  position = Klemme(text, position);
  if (position == 0) return 0;
  Anfaenge anfaenge;
  const std::int32_t n = Sammle(text, position, anfaenge);
  // The last start found lies before the position. From inside a cluster, that is the cluster's
  // own start.
  return n > 0 ? anfaenge[static_cast<std::size_t>(n) - 1] : 0;
}

std::int32_t Wortgrenzen::ZurueckSolange(std::u16string_view text, std::int32_t position,
                                         std::uint8_t klasse) noexcept {
  position = Klemme(text, position);
  Anfaenge anfaenge;
  // Each round moves back by at least one cluster, and a run longer than a window continues from
  // the earliest start found. In "hello world", from 11 with class kWort, the starts 10 down to 6
  // match, 5 is a space, and the result is 6.
  while (position > 0) {
    const std::int32_t n = Sammle(text, position, anfaenge);
    if (n == 0) return 0;
    for (std::int32_t k = n; k-- > 0;) {
      const std::int32_t s = anfaenge[static_cast<std::size_t>(k)];
      if (Art(text, s) != klasse) return position;
      position = s;
    }
  }
  return 0;
}

std::int32_t Wortgrenzen::NaechstesWort(std::u16string_view text, std::int32_t position) noexcept {
  position = Klemme(text, position);
  const std::int32_t n = Laenge(text);
  if (position >= n) return n;
  const std::uint8_t art = Art(text, position);
  // A break is a stop of its own, and whitespace after it is not skipped along with it.
  if (art == kZeilenumbruch) return NaechsteGrenze(text, position);
  // The run goes first, then the whitespace behind it. In "a, b" from 1, the comma leads to 2 and
  // the space to 3.
  if (art == kWort || art == kAnderes)
    while (position < n && Art(text, position) == art) position = NaechsteGrenze(text, position);
  while (position < n && Art(text, position) == kLeerraum) position = NaechsteGrenze(text, position);
  return position;
}

std::int32_t Wortgrenzen::VorigesWort(std::u16string_view text, std::int32_t position) noexcept {
  position = Klemme(text, position);
  const std::int32_t c = ZurueckSolange(text, position, kLeerraum);
  if (c == 0) return 0;
  const std::int32_t d = VorigeGrenze(text, c);
  const std::uint8_t e = Art(text, d);
  if (e != kZeilenumbruch) return ZurueckSolange(text, c, e);
  // Whitespace after a break is a stop of its own. In "x\n  y", position 4 goes to 2, the start of
  // the line; from 2 nothing was skipped, so the step crosses the break to 1.
  return c == position ? d : c;
}

std::pair<std::int32_t, std::int32_t> Wortgrenzen::WortBei(std::u16string_view text, std::int32_t position) noexcept {
  position = Klemme(text, position);
  const std::int32_t n = Laenge(text);
  if (n == 0) return {0, 0};
  std::int32_t cluster;
  if (position >= n) {
    cluster = VorigeGrenze(text, n);
  } else {
    // Searching back from one unit further on finds the cluster that contains the position, even
    // from its middle.
    cluster = VorigeGrenze(text, position + 1);
    // A position on a break belongs to the word before it: in "ab\ncd", 2 gives (0, 2). If there
    // is nothing before it, or another break, the result is an empty range.
    if (Art(text, cluster) == kZeilenumbruch && cluster > 0) cluster = VorigeGrenze(text, cluster);
  }
  const std::uint8_t art = Art(text, cluster);
  if (art == kZeilenumbruch) return {cluster, cluster};
  std::int32_t ende = cluster;
  while (ende < n && Art(text, ende) == art) ende = NaechsteGrenze(text, ende);
  return {ZurueckSolange(text, cluster, art), ende};
}

}  // namespace varnek::ui
