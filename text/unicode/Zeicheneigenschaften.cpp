#include "text/unicode/Zeicheneigenschaften.h"

#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/UnicodeTabellen.inc"

namespace varnek::text {

namespace {

const Laufliste& Kategorien() {
  static const Laufliste tabelle(tabellen::kKategorien, 1);
  return tabelle;
}

// Grapheme break values as the generator writes them.
enum Gcb : std::uint8_t { Other, CR, LF, Control, Extend, ZWJ, RI, Prepend, SpacingMark, HL, HV, HT, LV, LVT };
enum InCB : std::uint8_t { KeinIncb, Linker, Consonant, IncbExtend };

struct Graphemwert {
  Gcb gcb;
  bool piktogramm;
  InCB incb;
};

Graphemwert Graphem(char32_t cp) noexcept {
  static const Laufliste tabelle(tabellen::kGraphem, 1);
  const std::uint16_t w = tabelle.Wert(cp);
  return {static_cast<Gcb>(w & 0x0F), (w & 0x10) != 0, static_cast<InCB>((w >> 5) & 3)};
}

}  // namespace

Allgemeinkategorie Zeicheneigenschaften::Kategorie(char32_t codepoint) noexcept {
  return static_cast<Allgemeinkategorie>(Kategorien().Wert(codepoint));
}

bool Zeicheneigenschaften::IstBuchstabe(char32_t codepoint) noexcept {
  const auto k = Kategorie(codepoint);
  return k >= Allgemeinkategorie::Lu && k <= Allgemeinkategorie::Lo;
}

namespace {

// The cluster end from `von`, over a reader that gives the code point at an index and the
// index after it (code points of a span, or UTF-16 code units with unpaired surrogates as
// themselves).
template <typename Leser>
std::size_t NaechsteUeber(const Leser& lies, std::size_t n, std::size_t von) noexcept {
  if (von >= n) return n;
  std::size_t i = von;
  const char32_t erstes = lies(i);
  // Two ASCII characters other than CR LF always part (no ASCII character extends, joins or
  // prepends), which spares Latin text the table lookups.
  if (i < n && erstes < 0x80) {
    std::size_t j = i;
    const char32_t zweites = lies(j);
    if (zweites < 0x80 && !(erstes == 0x0D && zweites == 0x0A)) return i;
  }
  Graphemwert vorher = Graphem(erstes);
  // GB9c: a consonant, then extends and linkers with at least one linker
  bool konsonant = vorher.incb == Consonant;
  bool linker = false;
  // GB11: a pictograph followed by extends, then a ZWJ
  bool piktogramm = vorher.piktogramm;
  int ri = vorher.gcb == RI ? 1 : 0;
  while (i < n) {
    const std::size_t hier = i;
    const Graphemwert jetzt = Graphem(lies(i));
    const Gcb a = vorher.gcb, b = jetzt.gcb;
    bool bruch;
    if (a == CR && b == LF)
      bruch = false;  // GB3
    else if (a == CR || a == LF || a == Control || b == CR || b == LF || b == Control)
      bruch = true;  // GB4, GB5
    else if (a == HL && (b == HL || b == HV || b == LV || b == LVT))
      bruch = false;  // GB6
    else if ((a == LV || a == HV) && (b == HV || b == HT))
      bruch = false;  // GB7
    else if ((a == LVT || a == HT) && b == HT)
      bruch = false;  // GB8
    else if (b == Extend || b == ZWJ || b == SpacingMark || a == Prepend)
      bruch = false;  // GB9, GB9a, GB9b
    else if (jetzt.incb == Consonant && konsonant && linker)
      bruch = false;  // GB9c
    else if (a == ZWJ && jetzt.piktogramm && piktogramm)
      bruch = false;  // GB11
    else if (a == RI && b == RI && ri % 2 == 1)
      bruch = false;  // GB12, GB13
    else
      bruch = true;  // GB999
    if (bruch) return hier;

    // state for the rules that look further back
    if (jetzt.incb == Consonant) {
      konsonant = true;
      linker = false;
    } else if (konsonant && jetzt.incb == Linker) {
      linker = true;
    } else if (konsonant && jetzt.incb != IncbExtend) {
      konsonant = linker = false;
    }
    piktogramm = jetzt.piktogramm || (piktogramm && a != ZWJ && (b == Extend || b == ZWJ));
    ri = b == RI ? ri + 1 : 0;
    vorher = jetzt;
  }
  return n;
}

}  // namespace

std::size_t Graphemgrenzen::Naechste(std::span<const char32_t> text, std::size_t von) noexcept {
  return NaechsteUeber([text](std::size_t& i) { return text[i++]; }, text.size(), von);
}

std::size_t Graphemgrenzen::Naechste(std::u16string_view text, std::size_t von) noexcept {
  return NaechsteUeber(
      [text](std::size_t& i) -> char32_t {
        const char16_t a = text[i++];
        if (a >= 0xD800 && a <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
          return 0x10000 + ((static_cast<char32_t>(a) - 0xD800) << 10) + (static_cast<char32_t>(text[i++]) - 0xDC00);
        return a;
      },
      text.size(), von);
}

std::vector<std::size_t> Graphemgrenzen::Anfaenge(std::span<const char32_t> text) {
  std::vector<std::size_t> aus;
  for (std::size_t i = 0; i < text.size(); i = Naechste(text, i)) aus.push_back(i);
  return aus;
}

}  // namespace varnek::text
