#pragma once
// What the two Indic syllable shapers share: the character classes, the syllable end and the
// shaping of one syllable.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/GsubEngine.h"

namespace varnek::text::indisch {

std::uint16_t Silbenklasse(char32_t c);
bool IstLinks(char32_t c);  // positional category Left
bool BeginntKonsonantensilbe(char32_t c);
bool IstKonsonant(char32_t c);
bool IstVirama(char32_t c);
bool BeginntVokalsilbe(char32_t c);
bool IstNachzeichen(char32_t c);
bool IstVorVokalzeichen(char32_t c);

std::size_t SyllableEnd(std::span<const char32_t> zeichen, std::size_t start);

struct Reph {
  char32_t ra;
  char32_t virama;
};

// reph: null where the script forms none; features: the substitution list in order.
std::vector<std::int32_t> ShapeSyllable(std::span<const char32_t> silbe, const fonts::TrueTypeFont& font,
                                        GsubEngine* gsub, const Reph* reph,
                                        std::span<const std::string_view> features);

}  // namespace varnek::text::indisch
