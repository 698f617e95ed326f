/*
 * Decides for each code point whether a line may, must or must not end after it, from the code
 * point itself and its two neighbours. One rule template runs a fixed order of tests and takes its
 * properties from a callable. `Regel` passes `Direkt`, which works them out each time, while
 * `Bestimme` puts a table for the low code points in front of it. The table is filled by `Direkt`,
 * so both routes give the same answer.
 */
#include "text/unicode/Zeilenumbruch.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "basis/Fehler.h"
#include "text/unicode/Zeicheneigenschaften.h"

namespace varnek::text {

namespace {

bool Gueltig(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// Needs an ascending list. Comparing with the last entry first spares the search for code points
// beyond it.
template <std::size_t N>
bool Unter(const char32_t (&liste)[N], char32_t c) {
  return c <= liste[N - 1] && std::binary_search(std::begin(liste), std::end(liste), c);
}

// sorted
constexpr char32_t kSchliessend[] = {0x21,   0x29,   0x2C,   0x2E,   0x3A,   0x3B,   0x3F,   0x5D,   0x7D,
                                     0x2019, 0x201D, 0x203A, 0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F,
                                     0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E,
                                     0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF63};
constexpr char32_t kOeffnend[] = {0x28,   0x5B,   0x7B,   0xA1,   0xBF,   0x2018, 0x201C, 0x201E,
                                  0x2039, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016,
                                  0x3018, 0x301A, 0xFF08, 0xFF3B, 0xFF5B, 0xFF62};
// An entry put in the wrong place stops the build here; the binary search could otherwise miss
// entries at run time.
static_assert(std::is_sorted(std::begin(kSchliessend), std::end(kSchliessend)));
static_assert(std::is_sorted(std::begin(kOeffnend), std::end(kOeffnend)));

// Ideographs and syllables lie in a gap of both lists, so they skip the search.
template <std::size_t N>
constexpr bool KeinerZwischen(const char32_t (&liste)[N], char32_t von, char32_t bis) {
  return std::none_of(std::begin(liste), std::end(liste), [=](char32_t c) { return c > von && c < bis; });
}
// Both bounds are themselves closing marks, so the gap excludes them and the comparisons must stay
// strict.
constexpr char32_t kLueckeVon = 0x301B, kLueckeBis = 0xFF01;
// A mark added inside the gap would never be found, because `InLuecke` answers before the search;
// this turns that into a build error.
static_assert(KeinerZwischen(kSchliessend, kLueckeVon, kLueckeBis) &&
              KeinerZwischen(kOeffnend, kLueckeVon, kLueckeBis));
bool InLuecke(char32_t c) { return c > kLueckeVon && c < kLueckeBis; }

}  // namespace

bool Zeilenumbruch::IstLeerraum(char32_t c) noexcept {
  // U+2007 is cut out of the range because it is a no-break space; U+00A0 and U+202F are absent
  // for the same effect.
  return c == 0x09 || c == 0x20 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F ||
         c == 0x3000;
}

bool Zeilenumbruch::IstHarterUmbruch(char32_t c) noexcept {
  return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029;
}

bool Zeilenumbruch::IstBuchstabe(char32_t c) noexcept { return Gueltig(c) && Zeicheneigenschaften::IstBuchstabe(c); }

bool Zeilenumbruch::IstKombinierend(char32_t c) noexcept {
  // The emoji skin tones have a symbol category rather than a mark category, so they need a range
  // of their own to stay with the emoji before them.
  if (c >= 0x1F3FB && c <= 0x1F3FF) return true;
  if (!Gueltig(c)) return false;
  const auto k = Zeicheneigenschaften::Kategorie(c);
  return k == Allgemeinkategorie::Mn || k == Allgemeinkategorie::Mc || k == Allgemeinkategorie::Me;
}

bool Zeilenumbruch::IstSchliessend(char32_t c) noexcept { return !InLuecke(c) && Unter(kSchliessend, c); }

bool Zeilenumbruch::IstOeffnend(char32_t c) noexcept { return !InLuecke(c) && Unter(kOeffnend, c); }

bool Zeilenumbruch::IstIdeogramm(char32_t c) noexcept {
  // The ranges leave out the CJK punctuation at U+3000 to U+303F, whose brackets and full stops
  // are handled by the two lists.
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x20000 && c <= 0x3FFFF);
}

namespace {

// What the rule asks of one code point.
struct Merkmale {
  // `Direkt` fills these by position and all are bool, so a changed order here compiles even when
  // the initializer no longer matches.
  bool Hart, Kombinierend, Schliessend, Oeffnend, Leerraum, Buchstabe, Ideogramm;
};

// The rule once, for both the direct properties and the cached ones.
template <class Eigenschaften>
Umbruch RegelUeber(char32_t p, char32_t c, char32_t n, const Eigenschaften& von) noexcept {
  // Between CR and LF there is no break, so the pair ends one line, after the LF.
  if (c == 0x0D) return n == 0x0A ? Umbruch::Keiner : Umbruch::Pflicht;
  if (c == 0x0A || c == 0x2028 || c == 0x2029) return Umbruch::Pflicht;
  const Merkmale mc = von(c), mn = von(n);
  // These bans come before every permission below. In "a", two spaces, "b" the first space is held
  // by the second, so the line may end only after the last one; likewise an ideograph keeps the
  // full stop that follows it.
  if (mn.Hart || mn.Kombinierend || c == 0x200D || n == 0x200D || mn.Schliessend || mn.Leerraum) return Umbruch::Keiner;
  // Must precede the ideograph rule, or a line could end between an opening corner bracket and the
  // ideograph after it.
  if (mc.Oeffnend) return Umbruch::Keiner;
  if (mc.Leerraum) return Umbruch::Erlaubt;
  if (c == 0x200B) return Umbruch::Erlaubt;
  // Letters are needed on both sides, so "x-y" may part after the hyphen while "1-2" may not. At
  // the start of the text `p` is -1, which is no letter, so a leading hyphen stays with its word.
  if ((c == 0x2D || c == 0x2010 || c == 0x2013) && von(p).Buchstabe && mn.Buchstabe) return Umbruch::Erlaubt;
  if (mc.Ideogramm || mn.Ideogramm) return Umbruch::Erlaubt;
  return Umbruch::Keiner;
}

}  // namespace

// Nested in the class so that it may call the private predicates, which the free rule template
// cannot.
class Zeilenumbruch::Direkt {
public:
  Merkmale operator()(char32_t c) const noexcept {
    // One category lookup for both tests: above U+10FFFF it is Cn, for surrogates Cs.
    const auto k = Zeicheneigenschaften::Kategorie(c);
    // Relies on the enum keeping the five letter categories next to each other, from Lu to Lo.
    const bool buchstabe = k >= Allgemeinkategorie::Lu && k <= Allgemeinkategorie::Lo;
    const bool kombinierend = (c >= 0x1F3FB && c <= 0x1F3FF) || k == Allgemeinkategorie::Mn ||
                              k == Allgemeinkategorie::Mc || k == Allgemeinkategorie::Me;
    return {IstHarterUmbruch(c), kombinierend, IstSchliessend(c), IstOeffnend(c),
            IstLeerraum(c),      buchstabe,    IstIdeogramm(c)};
  }
};

Umbruch Zeilenumbruch::Regel(char32_t p, char32_t c, char32_t n) noexcept { return RegelUeber(p, c, n, Direkt{}); }

void Zeilenumbruch::Bestimme(std::span<const char32_t> text, std::span<Umbruch> nach) {
  if (nach.size() < text.size()) throw basis::ArgumentFehler("Der Ergebnispuffer ist kürzer als der Text.", "nach");
  // The properties of the first 2048 code points (Latin, Greek, Cyrillic, Hebrew, Arabic) once,
  // from the same functions; the rest are asked each time.
  static constexpr char32_t kGemerkt = 0x800;
  // Built once, on the first call that gets past the length check; initialization of a local
  // static is thread-safe.
  static const auto tabelle = [] {
    std::array<Merkmale, kGemerkt> t{};
    for (char32_t c = 0; c < kGemerkt; ++c) t[c] = Direkt{}(c);
    return t;
  }();
  const auto von = [](char32_t c) noexcept { return c < kGemerkt ? tabelle[c] : Direkt{}(c); };
  const std::size_t n = text.size();
  // Written as `i + 1 < n` because `n - 1` would wrap around for an empty text. The last code
  // point has no successor and is left to the line after the loop.
  for (std::size_t i = 0; i + 1 < n; ++i)
    nach[i] = RegelUeber(i == 0 ? static_cast<char32_t>(-1) : text[i - 1], text[i], text[i + 1], von);
  // Holds whatever the last character is, even an opening bracket.
  if (n > 0) nach[n - 1] = Umbruch::Pflicht;
}

}  // namespace varnek::text
