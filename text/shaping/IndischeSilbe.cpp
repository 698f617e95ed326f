#include "text/shaping/IndischeSilbe.h"

#include <algorithm>
#include <initializer_list>

#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/Zeicheneigenschaften.h"

namespace varnek::text::indisch {

namespace {
constexpr std::string_view kRphf[] = {"rphf"};
constexpr std::string_view kInit[] = {"init"};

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

// Where a sign after the base sits, in the order the Bengali fonts take them: vowel signs
// below, vowel signs to the right, then the rest of the syllable.
int NachBasisLage(std::uint16_t k) {
  if (Silbe(k) == 16) return (k >> 6) == 4 ? 1 : (k >> 6) == 2 ? 2 : 3;
  if (IstKonsonant(k)) return 1;  // a subjoined letter stays below
  return 3;
}

// A bindu, visarga or tone mark.
bool IstModifikator(std::uint16_t k) {
  const std::uint16_t s = Silbe(k);
  return s == 21 || s == 22 || s == 24 || s == 25 || s == 26 || s == 27;
}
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
bool IstVorVokalzeichen(std::uint16_t k) { return Silbe(k) == 16 && (k >> 6) == 1; }

std::size_t SyllableEnd(std::span<const std::uint16_t> k, std::size_t start) {
  const std::size_t n = k.size();
  std::size_t i;
  bool schlussVirama = false;  // a virama ends the letters: no vowel sign after it
  if (BeginntKonsonantensilbe(k[start])) {
    i = start + 1;
    if (i < n && IstNukta(k[i])) ++i;
    while (i < n && IstVirama(k[i])) {
      if (i + 1 < n && IstKonsonant(k[i + 1])) {
        i += 2;
        if (i < n && IstNukta(k[i])) ++i;
      } else {
        ++i;
        schlussVirama = true;
        break;
      }
    }
  } else if (BeginntVokalsilbe(k[start])) {
    i = start + 1;
    if (i < n && IstNukta(k[i])) ++i;
    if (i < n && IstVirama(k[i])) {
      ++i;
      schlussVirama = true;
    }
  } else {
    return start + 1;
  }
  // The signs in the order a syllable has them: up to four vowel signs (each with a nukta
  // and a virama of its own), then up to two bindus or visargas, then cantillation and tone
  // marks. A sign out of that order begins a syllable of its own.
  int vokale = 0, modifikatoren = 0;
  bool toene = false;
  while (i < n) {
    const std::uint16_t s = Silbe(k[i]);
    if (s == 16 && !schlussVirama && modifikatoren == 0 && !toene && vokale < 4) {
      ++vokale;
      ++i;
      if (i < n && IstNukta(k[i])) ++i;
      if (i < n && IstVirama(k[i])) ++i;
    } else if ((s == 21 || s == 22 || s == 26) && !toene && modifikatoren < 2) {
      ++modifikatoren;
      ++i;
    } else if (s == 24 || s == 25 || s == 27) {
      toene = true;
      ++i;
    } else {
      break;
    }
  }
  return i;
}

std::size_t GebrochenBis(std::span<const std::uint16_t> k, std::size_t start) {
  // a syllable that begins with a sign: the signs that a letter would have taken, in their
  // order (the syllable's own end, as if a placeholder stood before them)
  if (start >= k.size() || !(IstNachzeichen(k[start]) || IstVirama(k[start]))) return start;
  // only signs: a letter after them begins its own syllable
  std::size_t zeichen = start;
  while (zeichen < k.size() && (IstNachzeichen(k[zeichen]) || IstVirama(k[zeichen]))) ++zeichen;
  std::vector<std::uint16_t> mitTraeger;
  mitTraeger.reserve(zeichen - start + 1);
  mitTraeger.push_back(3);  // Consonant_Placeholder, as U+25CC itself
  mitTraeger.insert(mitTraeger.end(), k.begin() + static_cast<std::ptrdiff_t>(start),
                    k.begin() + static_cast<std::ptrdiff_t>(zeichen));
  return start + SyllableEnd(mitTraeger, 0) - 1;
}

Merkmale Vorbereiten(GsubEngine* gsub, std::span<const std::string_view> features, layout::Skriptwahl wahl,
                     bool mitInit, bool nachLage) {
  Merkmale m;
  m.nachLage = nachLage;
  if (!gsub) return m;
  bool vorPres = true;
  for (const std::string_view& f : features) {
    vorPres = vorPres && f != "pres";
    if (auto l = gsub->LookupsOf({&f, 1}, wahl); !l.empty()) {
      m.lookups.push_back(std::move(l));
      m.halb.push_back(f == "half");
      m.vorPres.push_back(vorPres);
      m.filter.push_back(gsub->FilterVon(m.lookups.back()));
    }
  }
  m.rphf = gsub->LookupsOf(kRphf, wahl);
  if (mitInit) m.init = gsub->LookupsOf(kInit, wahl);
  return m;
}

bool Gesperrt(char32_t vokal, char32_t zeichen) {
  auto in = [&](std::initializer_list<char32_t> l) {
    for (char32_t x : l)
      if (x == zeichen) return true;
    return false;
  };
  switch (vokal) {
    // Devanagari: the letters a and aa with a sign that makes another vowel letter
    case 0x0905:
      return in({0x093A, 0x093B, 0x093E, 0x0945, 0x0946, 0x0949, 0x094A, 0x094B, 0x094C, 0x094F, 0x0956, 0x0957});
    case 0x0906: return in({0x093A, 0x0945, 0x0946, 0x0947, 0x0948});
    case 0x090F: return in({0x0945, 0x0946, 0x0947});
    // Bengali
    case 0x0985: return zeichen == 0x09BE;
    case 0x098B: return zeichen == 0x09C3;
    case 0x098C: return zeichen == 0x09E2;
    default: return false;
  }
}

bool BeginntWort(char32_t vorher) {
  using K = Allgemeinkategorie;
  switch (Zeicheneigenschaften::Kategorie(vorher)) {
    case K::Cf:
    case K::Cn:
    case K::Co:
    case K::Cs:
    case K::Lu:
    case K::Ll:
    case K::Lt:
    case K::Lm:
    case K::Lo:
    case K::Mn:
    case K::Mc:
    case K::Me: return false;
    default: return true;
  }
}

std::vector<std::int32_t> ShapeSyllable(std::span<const char32_t> silbe, std::span<const std::uint16_t> kategorien,
                                        const fonts::TrueTypeFont& font, GsubEngine* gsub, const Reph* reph,
                                        const Merkmale& merkmale, bool vorZwj, bool wortanfang) {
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
  if (f == z.size() && !z.empty() && BeginntVokalsilbe(k[0])) f = 0;  // the vowel is the base
  for (std::size_t i = 0; i < f; ++i) glyphen.push_back(font.GidForCodepoint(z[i]));
  bool vornVokalzeichen = false;
  if (f < z.size()) {
    // several pre-base signs come out last first, as the fonts' users write them; a nukta of
    // a sign goes with it
    auto gehoertZuVorzeichen = [&](std::size_t j) {
      while (j > f + 1 && IstNukta(k[j])) {
        --j;
        if (IstVorVokalzeichen(k[j])) return true;
      }
      return false;
    };
    for (std::size_t i = z.size(); i-- > f + 1;)
      if (IstVorVokalzeichen(k[i])) {
        vornVokalzeichen = vornVokalzeichen || glyphen.empty();
        glyphen.push_back(font.GidForCodepoint(z[i]));
        for (std::size_t j = i + 1; j < z.size() && IstNukta(k[j]); ++j) glyphen.push_back(font.GidForCodepoint(z[j]));
      }
    glyphen.push_back(font.GidForCodepoint(z[f]));
    const std::size_t nachBasis = glyphen.size();
    std::vector<std::pair<int, std::int32_t>> reihe;  // by place, then in order
    int letzte = 0;
    for (std::size_t i = f + 1; i < z.size(); ++i)
      if (!IstVorVokalzeichen(k[i]) && !gehoertZuVorzeichen(i)) {
        glyphen.push_back(font.GidForCodepoint(z[i]));
        if (merkmale.nachLage) {
          // a virama or nukta keeps to the sign before it
          // and nothing moves back over a bindu or visarga that is not a candrabindu
          letzte = IstVirama(k[i]) || IstNukta(k[i]) || letzte == 3 ? letzte : NachBasisLage(k[i]);
          reihe.push_back({letzte, glyphen.back()});
        }
      }
    if (merkmale.nachLage && reihe.size() > 1) {
      std::stable_sort(reihe.begin(), reihe.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (std::size_t i = 0; i < reihe.size(); ++i) glyphen[nachBasis + i] = reihe[i].second;
    }
  }
  // A consonant with a virama that ends the syllable (or stands before ZWNJ) keeps its
  // visible virama: no half form there, which only a following consonant or a ZWJ asks for.
  std::size_t schwanz = glyphen.size();
  if (gsub && !vorZwj && z.size() >= 2 && glyphen.size() == z.size()) {
    std::size_t ende = z.size();
    if (z[ende - 1] == 0x200C) --ende;
    // bindus, visargas and tone marks after the virama leave it final
    while (ende >= 3 && IstModifikator(k[ende - 1])) --ende;
    if (ende >= 2 && IstVirama(k[ende - 1])) {
      std::size_t c = ende - 2;
      if (c >= 1 && IstNukta(k[c])) --c;
      if (IstKonsonant(k[c]) && c >= f) schwanz = c;
    }
  }
  if (gsub) {
    std::vector<std::int32_t> hinten(glyphen.begin() + static_cast<std::ptrdiff_t>(schwanz), glyphen.end());
    glyphen.resize(schwanz);
    // "init" takes only the vowel sign at the front of a word's first syllable
    const bool init = wortanfang && vornVokalzeichen && !merkmale.init.empty();
    bool initDurch = !init;
    for (std::size_t m = 0; m < merkmale.lookups.size(); ++m) {
      if (!initDurch && !merkmale.vorPres[m]) {
        std::vector<std::uint32_t> masken(glyphen.size(), 1u);
        masken[0] |= 2u;
        gsub->ApplyLookups(glyphen, GsubEngine::Spuren{nullptr, &masken, nullptr}, merkmale.init, 2u);
        initDurch = true;
      }
      // a feature none of whose lookups any glyph can start costs no engine call
      auto kann = [&](const std::vector<std::int32_t>& liste) {
        return m >= merkmale.filter.size() || std::any_of(liste.begin(), liste.end(), [&](std::int32_t g) {
                 return merkmale.filter[m].Vielleicht(g);
               });
      };
      if (!glyphen.empty() && kann(glyphen)) gsub->ApplyLookups(glyphen, nullptr, merkmale.lookups[m]);
      if (!hinten.empty() && !merkmale.halb[m] && kann(hinten))
        gsub->ApplyLookups(hinten, nullptr, merkmale.lookups[m]);
    }
    if (!initDurch) {
      std::vector<std::uint32_t> masken(glyphen.size(), 1u);
      masken[0] |= 2u;
      gsub->ApplyLookups(glyphen, GsubEngine::Spuren{nullptr, &masken, nullptr}, merkmale.init, 2u);
    }
    glyphen.insert(glyphen.end(), hinten.begin(), hinten.end());
  }
  if (rephGlyph >= 0) glyphen.push_back(rephGlyph);
  return glyphen;
}

}  // namespace varnek::text::indisch
