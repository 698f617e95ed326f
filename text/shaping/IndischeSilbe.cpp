#include "text/shaping/IndischeSilbe.h"

#include "text/unicode/Eigenschaftstabellen.h"

namespace varnek::text::indisch {

namespace {
constexpr std::string_view kRphf[] = {"rphf"};

std::uint16_t Silbe(std::uint16_t k) { return k & 0x3F; }
bool BeginntKonsonantensilbe(std::uint16_t k) { return Silbe(k) >= 1 && Silbe(k) <= 3; }
bool BeginntVokalsilbe(std::uint16_t k) { return Silbe(k) == 14 || Silbe(k) == 15; }
bool IstNukta(std::uint16_t k) { return Silbe(k) == 20; }
bool IstNachzeichen(std::uint16_t k) {
  switch (Silbe(k)) {
    case 16:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
    case 27: return true;
    default: return false;
  }
}
// A vowel sign written before its consonant: positional category Left.
bool IstVorVokalzeichen(std::uint16_t k) { return Silbe(k) == 16 && (k >> 6) == 1; }
}  // namespace

std::vector<std::uint16_t> Kategorien(std::span<const char32_t> zeichen) {
  std::vector<std::uint16_t> k;
  k.reserve(zeichen.size());
  for (char32_t c : zeichen) k.push_back(IndicCategory::Raw(c));
  return k;
}

bool IstKonsonant(std::uint16_t k) {
  auto s = Silbe(k);
  return (s >= 1 && s <= 3) || s == 6 || s == 7;
}
bool IstVirama(std::uint16_t k) { return Silbe(k) >= 17 && Silbe(k) <= 19; }

std::size_t SyllableEnd(std::span<const std::uint16_t> k, std::size_t start) {
  const std::size_t n = k.size();
  std::size_t i;
  if (BeginntKonsonantensilbe(k[start])) {
    i = start + 1;
    if (i < n && IstNukta(k[i])) ++i;
    while (i < n && IstVirama(k[i])) {
      if (i + 1 < n && IstKonsonant(k[i + 1])) {
        i += 2;
        if (i < n && IstNukta(k[i])) ++i;
      } else {
        ++i;
        break;
      }
    }
  } else if (BeginntVokalsilbe(k[start])) {
    i = start + 1;
  } else {
    return start + 1;
  }
  while (i < n && IstNachzeichen(k[i])) ++i;
  return i;
}

std::size_t GebrochenBis(std::span<const std::uint16_t> k, std::size_t start) {
  // only signs after no letter of the script at all: within a word the syllable rules of
  // fonts and users differ too widely to call a sign broken
  if (start > 0 && Silbe(k[start - 1]) != 0) return start;
  std::size_t i = start;
  while (i < k.size() && (IstNachzeichen(k[i]) || IstVirama(k[i]))) ++i;
  return i;
}

Merkmale Vorbereiten(GsubEngine* gsub, std::span<const std::string_view> features, layout::Skriptwahl wahl) {
  Merkmale m;
  if (!gsub) return m;
  for (const std::string_view& f : features)
    if (auto l = gsub->LookupsOf({&f, 1}, wahl); !l.empty()) {
      m.lookups.push_back(std::move(l));
      m.halb.push_back(f == "half");
    }
  m.rphf = gsub->LookupsOf(kRphf, wahl);
  return m;
}

std::vector<std::int32_t> ShapeSyllable(std::span<const char32_t> silbe, std::span<const std::uint16_t> kategorien,
                                        const fonts::TrueTypeFont& font, GsubEngine* gsub, const Reph* reph,
                                        const Merkmale& merkmale, bool vorZwj) {
  std::span<const char32_t> z = silbe;
  std::span<const std::uint16_t> k = kategorien;
  std::int32_t rephGlyph = -1;
  if (reph && gsub && z.size() >= 3 && z[0] == reph->ra && IstVirama(k[1]) && IstKonsonant(k[2])) {
    std::vector<std::int32_t> paar = {font.GidForCodepoint(reph->ra), font.GidForCodepoint(reph->virama)};
    gsub->ApplyLookups(paar, nullptr, merkmale.rphf);
    if (paar.size() == 1) {
      rephGlyph = paar[0];
      z = z.subspan(2);
      k = k.subspan(2);
    }
  }
  // pre-base vowel signs move, in their order, before the first consonant
  std::vector<std::int32_t> glyphen;
  glyphen.reserve(z.size() + 1);
  std::size_t f = 0;
  while (f < z.size() && !IstKonsonant(k[f])) ++f;
  for (std::size_t i = 0; i < f; ++i) glyphen.push_back(font.GidForCodepoint(z[i]));
  if (f < z.size()) {
    for (std::size_t i = f + 1; i < z.size(); ++i)
      if (IstVorVokalzeichen(k[i])) glyphen.push_back(font.GidForCodepoint(z[i]));
    glyphen.push_back(font.GidForCodepoint(z[f]));
    for (std::size_t i = f + 1; i < z.size(); ++i)
      if (!IstVorVokalzeichen(k[i])) glyphen.push_back(font.GidForCodepoint(z[i]));
  }
  // A consonant with a virama that ends the syllable (or stands before ZWNJ) keeps its
  // visible virama: no half form there, which only a following consonant or a ZWJ asks for.
  std::size_t schwanz = glyphen.size();
  if (gsub && !vorZwj && z.size() >= 2 && glyphen.size() == z.size()) {
    std::size_t ende = z.size();
    if (z[ende - 1] == 0x200C) --ende;
    if (ende >= 2 && IstVirama(k[ende - 1]) && IstKonsonant(k[ende - 2]) && ende - 2 >= f) schwanz = ende - 2;
  }
  if (gsub) {
    std::vector<std::int32_t> hinten(glyphen.begin() + static_cast<std::ptrdiff_t>(schwanz), glyphen.end());
    glyphen.resize(schwanz);
    for (std::size_t m = 0; m < merkmale.lookups.size(); ++m) {
      if (!glyphen.empty()) gsub->ApplyLookups(glyphen, nullptr, merkmale.lookups[m]);
      if (!hinten.empty() && !merkmale.halb[m]) gsub->ApplyLookups(hinten, nullptr, merkmale.lookups[m]);
    }
    glyphen.insert(glyphen.end(), hinten.begin(), hinten.end());
  }
  if (rephGlyph >= 0) glyphen.push_back(rephGlyph);
  return glyphen;
}

}  // namespace varnek::text::indisch
