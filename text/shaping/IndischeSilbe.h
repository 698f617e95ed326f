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
  std::vector<bool> halb;  // per entry of lookups: the feature "half"
  std::vector<std::int32_t> rphf;
};
Merkmale Vorbereiten(GsubEngine* gsub, std::span<const std::string_view> features, layout::Skriptwahl wahl);

// reph: null where the script forms none. vorZwj: a ZWJ follows the syllable and asks for
// the half form of a final consonant with virama.
std::vector<std::int32_t> ShapeSyllable(std::span<const char32_t> silbe, std::span<const std::uint16_t> kategorien,
                                        const fonts::TrueTypeFont& font, GsubEngine* gsub, const Reph* reph,
                                        const Merkmale& merkmale, bool vorZwj = false);

}  // namespace varnek::text::indisch
