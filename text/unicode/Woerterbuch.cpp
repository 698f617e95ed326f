/*
 * Splits UTF-16 text into words on demand. Each iterator keeps just its current span, and `Suche`
 * finds the next one by scanning on from that span's end.
 */
#include "text/unicode/Woerterbuch.h"

#include "text/unicode/Zeicheneigenschaften.h"

namespace varnek::text {

namespace {

// Marks and `extra` characters do not count here, so a hyphen right after a combining accent ends
// the word, although the accent itself belongs to it.
bool BuchstabeOderZiffer(char16_t e) noexcept {
  const Allgemeinkategorie k = Zeicheneigenschaften::Kategorie(e);
  return k == Allgemeinkategorie::Lu || k == Allgemeinkategorie::Ll || k == Allgemeinkategorie::Lt ||
         k == Allgemeinkategorie::Lm || k == Allgemeinkategorie::Lo || k == Allgemeinkategorie::Nd;
}

bool Verbinder(char16_t e) noexcept { return e == u'\'' || e == u'-' || e == u'.' || e == u'\u2019'; }

}  // namespace

bool Woerterbuch::Wortzeichen(char16_t einheit, std::u16string_view extra) noexcept {
  if (BuchstabeOderZiffer(einheit)) return true;
  const Allgemeinkategorie k = Zeicheneigenschaften::Kategorie(einheit);
  return k == Allgemeinkategorie::Mn || k == Allgemeinkategorie::Mc || extra.find(einheit) != std::u16string_view::npos;
}

Woerterbuch::Woerter Woerterbuch::Zerlege(std::u16string_view text, std::u16string_view extra) {
  return Woerter(text, extra);
}

void Woerterbuch::Woerter::iterator::Suche(std::size_t p) noexcept {
  const std::size_t n = text_.size();
  while (p < n && !Wortzeichen(text_[p], extra_)) ++p;
  const std::size_t start = p;
  while (p < n) {
    if (Wortzeichen(text_[p], extra_)) {
      // A connector needs a letter or digit on both sides: "z.B." keeps its first full stop and
      // loses the last, and "a--b" splits.
      ++p;
    } else if (Verbinder(text_[p]) && p > start && BuchstabeOderZiffer(text_[p - 1]) && p + 1 < n &&
               BuchstabeOderZiffer(text_[p + 1])) {
      ++p;
    } else {
      break;
    }
  }
  // With no word left, the span equals that of a default iterator, which ends a loop against
  // `end()`.
  wort_ = p > start ? Wortspanne{static_cast<std::int32_t>(start), static_cast<std::int32_t>(p - start)}
                    : Wortspanne{-1, 0};
}

}  // namespace varnek::text
