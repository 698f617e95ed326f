#pragma once
// What the two Indic syllable shapers share: the character classes, the syllable end and the
// shaping of one syllable. Classes work on the raw Indic categories of the characters.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/GsubEngine.h"

namespace varnek::text::indisch {

std::vector<std::uint16_t> Kategorien(std::span<const char32_t> zeichen);

bool IstKonsonant(std::uint16_t kategorie);
bool IstVirama(std::uint16_t kategorie);
// A vowel sign written before its consonant: positional category Left.
bool IstVorVokalzeichen(std::uint16_t kategorie);

std::size_t SyllableEnd(std::span<const std::uint16_t> kategorien, std::size_t start);
// The end of the signs at `start` that follow no letter of the script (a broken cluster), or
// `start` when there are none. They are shown on a dotted circle, as users know them.
std::size_t GebrochenBis(std::span<const std::uint16_t> kategorien, std::size_t start);
inline constexpr char32_t Punktkreis = 0x25CC;

struct Reph {
  char32_t ra;
  char32_t virama;
};

// The lookups of each substitution feature and of "rphf", found once per shaper: each feature
// remains one engine call per syllable. Features without lookups are left out.
struct Merkmale {
  std::vector<std::vector<std::int32_t>> lookups;
  std::vector<bool> halb;     // per entry of lookups: the feature "half"
  std::vector<bool> vorPres;  // per entry of lookups: applied before "init"
  // per entry of lookups: the glyphs that may start one of them
  std::vector<layout::Listenfilter> filter;
  std::vector<std::int32_t> rphf;
  std::vector<std::int32_t> init;  // empty where the script takes no initial forms
  bool nachLage = false;           // signs after the base in the order of their places
};
// mitInit: the script's pre-base vowel signs take the feature "init" at the start of a word.
// nachLage: the signs after the base are put in the order of their places (Bengali).
Merkmale Vorbereiten(GsubEngine* gsub, std::span<const std::string_view> features, layout::Skriptwahl wahl,
                     bool mitInit = false, bool nachLage = false);
// The vowel letter and sign stand for another vowel letter, which is to be used instead: the
// sign is shown apart, on a dotted circle.
bool Gesperrt(char32_t vokal, char32_t zeichen);
// A syllable after this character starts a word: it is no letter, mark or format character.
bool BeginntWort(char32_t vorher);

// reph: null where the script forms none. vorZwj: a ZWJ follows the syllable and asks for
// the half form of a final consonant with virama. wortanfang: the syllable starts a word, so
// a pre-base vowel sign at its front takes "init".
std::vector<std::int32_t> ShapeSyllable(std::span<const char32_t> silbe, std::span<const std::uint16_t> kategorien,
                                        const fonts::TrueTypeFont& font, GsubEngine* gsub, const Reph* reph,
                                        const Merkmale& merkmale, bool vorZwj = false, bool wortanfang = false);

}  // namespace varnek::text::indisch
