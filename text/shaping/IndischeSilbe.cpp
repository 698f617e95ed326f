#include "text/shaping/IndischeSilbe.h"

#include "text/unicode/Eigenschaftstabellen.h"

namespace varnek::text::indisch {

namespace {
constexpr std::string_view kRphf[] = {"rphf"};
}

std::uint16_t Silbenklasse(char32_t c) { return IndicCategory::Raw(c) & 0x3F; }
bool IstLinks(char32_t c) { return (IndicCategory::Raw(c) >> 6) == 1; }

bool BeginntKonsonantensilbe(char32_t c) {
  auto k = Silbenklasse(c);
  return k == 1 || k == 2 || k == 3;
}
bool IstKonsonant(char32_t c) {
  auto k = Silbenklasse(c);
  return k == 1 || k == 2 || k == 3 || k == 6 || k == 7;
}
bool IstVirama(char32_t c) {
  auto k = Silbenklasse(c);
  return k == 17 || k == 18 || k == 19;
}
bool BeginntVokalsilbe(char32_t c) {
  auto k = Silbenklasse(c);
  return k == 14 || k == 15;
}
bool IstNachzeichen(char32_t c) {
  switch (Silbenklasse(c)) {
    case 16: case 20: case 21: case 22: case 24: case 25: case 26: case 27: return true;
    default: return false;
  }
}
bool IstVorVokalzeichen(char32_t c) { return Silbenklasse(c) == 16 && IstLinks(c); }

std::size_t SyllableEnd(std::span<const char32_t> z, std::size_t start) {
  const std::size_t n = z.size();
  std::size_t i;
  if (BeginntKonsonantensilbe(z[start])) {
    i = start + 1;
    if (i < n && Silbenklasse(z[i]) == 20) ++i;
    while (i < n && IstVirama(z[i])) {
      if (i + 1 < n && IstKonsonant(z[i + 1])) {
        i += 2;
        if (i < n && Silbenklasse(z[i]) == 20) ++i;
      } else {
        ++i;
        break;
      }
    }
  } else if (BeginntVokalsilbe(z[start])) {
    i = start + 1;
  } else {
    return start + 1;
  }
  while (i < n && IstNachzeichen(z[i])) ++i;
  return i;
}

std::vector<std::int32_t> ShapeSyllable(std::span<const char32_t> silbe, const fonts::TrueTypeFont& font,
                                        GsubEngine* gsub, const Reph* reph,
                                        std::span<const std::string_view> features) {
  std::vector<char32_t> z(silbe.begin(), silbe.end());
  std::int32_t rephGlyph = -1;
  if (reph && gsub && z.size() >= 3 && z[0] == reph->ra && IstVirama(z[1]) && IstKonsonant(z[2])) {
    std::int32_t paar[2] = {font.GidForCodepoint(reph->ra), font.GidForCodepoint(reph->virama)};
    auto aus = gsub->ApplyTracked(paar, nullptr, kRphf);
    if (aus.size() == 1) {
      rephGlyph = aus[0];
      z.erase(z.begin(), z.begin() + 2);
    }
  }
  std::size_t f = 0;
  while (f < z.size() && !IstKonsonant(z[f])) ++f;
  if (f < z.size()) {
    std::vector<char32_t> vor, rest;
    for (std::size_t k = f + 1; k < z.size(); ++k) (IstVorVokalzeichen(z[k]) ? vor : rest).push_back(z[k]);
    if (!vor.empty()) {
      std::vector<char32_t> neu(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(f));
      neu.insert(neu.end(), vor.begin(), vor.end());
      neu.push_back(z[f]);
      neu.insert(neu.end(), rest.begin(), rest.end());
      z = std::move(neu);
    }
  }
  std::vector<std::int32_t> glyphen;
  glyphen.reserve(z.size() + 1);
  for (char32_t c : z) glyphen.push_back(font.GidForCodepoint(c));
  if (gsub)
    for (const std::string_view& feature : features) gsub->ApplyInPlace(glyphen, nullptr, {&feature, 1});
  if (rephGlyph >= 0) glyphen.push_back(rephGlyph);
  return glyphen;
}

}  // namespace varnek::text::indisch
