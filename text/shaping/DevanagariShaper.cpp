/*
 * Turns Devanagari text into glyph ids, syllable by syllable. ShapeTracked determines the
 * categories of the whole text once, walks it from the front and gives each syllable or broken
 * cluster to Silbe, which calls indisch::ShapeSyllable with the engine and the features prepared
 * by the constructor. Nothing is decomposed, so one index serves text, categories and tracking
 * alike. Positions are not computed here; the header only hands out the positioning engine and its
 * feature list.
 */
#include "text/shaping/DevanagariShaper.h"

#include "basis/Fehler.h"
#include "text/shaping/IndischeSilbe.h"
#include "text/shaping/MotorSpeicher.h"
#include "text/shaping/Skripttags.h"
#include "text/unicode/Eigenschaftstabellen.h"

namespace varnek::text {

// Differs from the list in BrahmicShaper by abvf, between blwf and half. The constructor hands it
// to indisch::Vorbereiten.
const std::string_view DevanagariShaper::SubstitutionFeatures[18] = {"ccmp", "locl", "nukt", "akhn", "rkrf", "blwf",
                                                                     "abvf", "half", "pstf", "vatu", "cjct", "pres",
                                                                     "abvs", "blws", "psts", "haln", "calt", "clig"};
const std::string_view DevanagariShaper::PositioningFeatures[5] = {"dist", "abvm", "blwm", "mark", "mkmk"};

layout::Skriptwahl DevanagariShaper::Skripte() { return Skripttags::Von(33); }

DevanagariShaper DevanagariShaper::For(const Font& font) {
  // Checked before the cache is asked, so a null font raises the argument error here.
  if (!font) throw basis::ArgumentNullFehler("font");
  return DevanagariShaper(font, MotorSpeicher::Gsub(font), MotorSpeicher::Gpos(font));
}

std::size_t DevanagariShaper::SyllableEnd(std::span<const char32_t> characters, std::size_t start) {
  return indisch::SyllableEnd(indisch::Kategorien(characters), start);
}
bool DevanagariShaper::IsConsonant(char32_t c) { return indisch::IstKonsonant(IndicCategory::Raw(c)); }
bool DevanagariShaper::IsVirama(char32_t c) { return indisch::IstVirama(IndicCategory::Raw(c)); }

std::vector<std::int32_t> DevanagariShaper::Silbe(std::span<const char32_t> silbe,
                                                  std::span<const std::uint16_t> kategorien, bool vorZwj,
                                                  bool wortanfang) const {
  // Static, so the pointer passed on stays valid, and every syllable is shaped with a reph rule.
  static constexpr indisch::Reph kReph{Ra, Virama};
  return indisch::ShapeSyllable(silbe, kategorien, *font_, gsub_, &kReph, merkmale_, vorZwj, wortanfang);
}

// Both context flags stay false, so the result can differ from what ShapeTracked gives for the
// same syllable inside a word or before a joiner.
std::vector<std::int32_t> DevanagariShaper::ShapeSyllable(std::span<const char32_t> silbe) const {
  return Silbe(silbe, indisch::Kategorien(silbe));
}

std::vector<std::int32_t> DevanagariShaper::ShapeTracked(const std::vector<char32_t>* codepoints,
                                                         std::vector<std::int32_t>* tracking) const {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ShapeTracked(std::span<const char32_t>(*codepoints), tracking);
}

std::vector<std::int32_t> DevanagariShaper::ShapeTracked(std::span<const char32_t> codepoints,
                                                         std::vector<std::int32_t>* tracking) const {
  const auto kategorien = indisch::Kategorien(codepoints);
  const std::span<const std::uint16_t> k(kategorien);
  std::vector<std::int32_t> aus;
  bool nachKreis = false;  // the glyph before is a dotted circle
  for (std::size_t start = 0; start < codepoints.size();) {
    // Besides the text start and a word boundary, a circle that ended up last also opens a word
    // for what follows.
    const bool wortanfang = start == 0 || indisch::BeginntWort(codepoints[start - 1]) || nachKreis;
    nachKreis = false;
    // If the font lacks the dotted circle, the cluster is shaped as an ordinary syllable further
    // down.
    if (std::size_t bis = indisch::GebrochenBis(k, start); bis > start && font_->GidForCodepoint(indisch::Punktkreis)) {
      std::vector<char32_t> mitKreis{indisch::Punktkreis};
      mitKreis.insert(mitKreis.end(), codepoints.begin() + static_cast<std::ptrdiff_t>(start),
                      codepoints.begin() + static_cast<std::ptrdiff_t>(bis));
      // Computed anew because the inserted circle moves each character one place on.
      const auto km = indisch::Kategorien(mitKreis);
      auto g = Silbe(mitKreis, km, false, wortanfang);
      aus.insert(aus.end(), g.begin(), g.end());
      if (tracking) tracking->insert(tracking->end(), g.size(), static_cast<std::int32_t>(start));
      // the dotted circle ends up last when every sign went before it
      nachKreis = true;
      // One sign of another kind is enough to clear the flag. The range is never empty here, since
      // bis is greater than start.
      for (std::size_t i = start; i < bis; ++i) nachKreis = nachKreis && indisch::IstVorVokalzeichen(k[i]);
      start = bis;
      continue;
    }
    std::size_t ende = indisch::SyllableEnd(k, start);
    // The first character of a blocked pair stands alone, and the second starts the next syllable.
    if (ende > start + 1 && indisch::Gesperrt(codepoints[start], codepoints[start + 1])) ende = start + 1;
    // Looks one character past the syllable; the bounds check covers a syllable that ends the
    // text.
    const bool vorZwj = ende < codepoints.size() && codepoints[ende] == 0x200D;
    auto g = Silbe(codepoints.subspan(start, ende - start), k.subspan(start, ende - start), vorZwj, wortanfang);
    aus.insert(aus.end(), g.begin(), g.end());
    if (tracking) tracking->insert(tracking->end(), g.size(), static_cast<std::int32_t>(start));
    start = ende;
  }
  return aus;
}

}  // namespace varnek::text
