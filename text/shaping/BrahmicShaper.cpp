/*
 * Turns text of one of seven scripts into glyph ids and, on request, into positioned glyphs.
 * ShapeTracked first replaces split vowel signs by their parts, remembering the input index of
 * each part, then cuts the result into syllables and broken clusters, hands each to Silbe and
 * appends the glyphs in text order. ShapePositionedTracked builds on those ids: it adds advances,
 * passes them through GlyphKerning and finishes with the positioning engine if the font has one.
 * The engines are raw pointers handed out by MotorSpeicher, and the shaper never frees them.
 */
#include "text/shaping/BrahmicShaper.h"

#include "basis/Fehler.h"
#include "text/shaping/GlyphKerning.h"
#include "text/shaping/IndischeSilbe.h"
#include "text/shaping/MotorSpeicher.h"
#include "text/shaping/Skripttags.h"
#include "text/unicode/Eigenschaftstabellen.h"

namespace varnek::text {

// The constructor passes this list to indisch::Vorbereiten. The bound is repeated in the header,
// so a tag added here has to change both; unlike the Devanagari list it has no abvf.
const std::string_view BrahmicShaper::SubstitutionFeatures[17] = {"ccmp", "locl", "nukt", "akhn", "rkrf", "blwf",
                                                                  "half", "pstf", "vatu", "cjct", "pres", "abvs",
                                                                  "blws", "psts", "haln", "calt", "clig"};
const std::string_view BrahmicShaper::PositioningFeatures[5] = {"dist", "abvm", "blwm", "mark", "mkmk"};

namespace {

// One split sign with its parts in logical order. Only the first anzahl entries of teile count,
// the rest are zero.
struct Zerlegung {
  char32_t zeichen;
  char32_t teile[3];
  std::size_t anzahl;
};

// The spans point at the constexpr arrays below and are empty for the last two scripts, whose text
// therefore passes through unsplit.
struct Variante {
  char32_t ra, virama;
  std::span<const Zerlegung> zerlegungen;
  std::uint8_t skript;  // code of ScriptTable
};

constexpr Zerlegung kTamil[] = {
    {0x0BCA, {0x0BC6, 0x0BBE}, 2}, {0x0BCB, {0x0BC7, 0x0BBE}, 2}, {0x0BCC, {0x0BC6, 0x0BD7}, 2}};
constexpr Zerlegung kBengali[] = {{0x09CB, {0x09C7, 0x09BE}, 2}, {0x09CC, {0x09C7, 0x09D7}, 2}};
constexpr Zerlegung kMalayalam[] = {
    {0x0D4A, {0x0D46, 0x0D3E}, 2}, {0x0D4B, {0x0D47, 0x0D3E}, 2}, {0x0D4C, {0x0D46, 0x0D57}, 2}};
constexpr Zerlegung kTelugu[] = {{0x0C48, {0x0C46, 0x0C56}, 2}};
// Parts are listed down to the last one, because the result of a split is not split again: 0x0CCB
// gives three characters at once, not 0x0CCA and a length mark.
constexpr Zerlegung kKannada[] = {{0x0CC0, {0x0CBF, 0x0CD5}, 2},
                                  {0x0CC7, {0x0CC6, 0x0CD5}, 2},
                                  {0x0CC8, {0x0CC6, 0x0CD6}, 2},
                                  {0x0CCA, {0x0CC6, 0x0CC2}, 2},
                                  {0x0CCB, {0x0CC6, 0x0CC2, 0x0CD5}, 3}};

// The row order is the variant numbering. Any number outside 0 to 5 falls to row 6, so -1 and 42
// both give the last row.
const Variante& VarianteVon(std::int32_t v) {
  static const Variante kVarianten[] = {
      {0x0BB0, 0x0BCD, kTamil, 154},  {0x09B0, 0x09CD, kBengali, 11}, {0x0D30, 0x0D4D, kMalayalam, 85},
      {0x0C30, 0x0C4D, kTelugu, 157}, {0x0CB0, 0x0CCD, kKannada, 64}, {0x179A, 0x17D2, {}, 70},
      {0x101B, 0x1039, {}, 100},
  };
  return kVarianten[v >= 0 && v <= 5 ? v : 6];
}

}  // namespace

BrahmicShaper BrahmicShaper::For(std::int32_t variant, const Font& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  return BrahmicShaper(variant, font, MotorSpeicher::Gsub(font), MotorSpeicher::Gpos(font));
}

// The span points into static data and stays valid after the call. ShapeTracked takes an empty
// result to mean that the character stays as it is.
std::span<const char32_t> BrahmicShaper::Decomposition(std::int32_t variant, char32_t c) {
  for (const Zerlegung& z : VarianteVon(variant).zerlegungen)
    if (z.zeichen == c) return {z.teile, z.anzahl};
  return {};
}
layout::Skriptwahl BrahmicShaper::Skripte(std::int32_t variant) { return Skripttags::Von(VarianteVon(variant).skript); }
char32_t BrahmicShaper::Ra(std::int32_t variant) { return VarianteVon(variant).ra; }
char32_t BrahmicShaper::Virama(std::int32_t variant) { return VarianteVon(variant).virama; }
std::size_t BrahmicShaper::SyllableEnd(std::span<const char32_t> characters, std::size_t start) {
  return indisch::SyllableEnd(indisch::Kategorien(characters), start);
}
bool BrahmicShaper::IsConsonant(char32_t c) { return indisch::IstKonsonant(IndicCategory::Raw(c)); }
bool BrahmicShaper::IsVirama(char32_t c) { return indisch::IstVirama(IndicCategory::Raw(c)); }

// Only variant 1 passes a reph. It lives on the stack, so the pointer must not be kept beyond the
// call.
std::vector<std::int32_t> BrahmicShaper::Silbe(std::span<const char32_t> silbe,
                                               std::span<const std::uint16_t> kategorien, bool vorZwj,
                                               bool wortanfang) const {
  const indisch::Reph reph{Ra(variant_), Virama(variant_)};
  return indisch::ShapeSyllable(silbe, kategorien, *font_, gsub_, variant_ == 1 ? &reph : nullptr, merkmale_, vorZwj,
                                wortanfang);
}

// Takes the characters as one syllable, without splitting vowel signs and with both context flags
// false, so the caller has to decompose first.
std::vector<std::int32_t> BrahmicShaper::ShapeSyllable(std::span<const char32_t> silbe) const {
  return Silbe(silbe, indisch::Kategorien(silbe));
}

std::vector<std::int32_t> BrahmicShaper::ShapeTracked(const std::vector<char32_t>* codepoints,
                                                      std::vector<std::int32_t>* tracking) const {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ShapeTracked(std::span<const char32_t>(*codepoints), tracking);
}

std::vector<std::int32_t> BrahmicShaper::ShapeTracked(std::span<const char32_t> codepoints,
                                                      std::vector<std::int32_t>* tracking) const {
  std::vector<char32_t> zeichen;
  std::vector<std::int32_t> herkunft;
  zeichen.reserve(codepoints.size());
  herkunft.reserve(codepoints.size());
  // Both vectors grow in step. With variant 0, 0x0BCA at index 1 appends 0x0BC6 and 0x0BBE to
  // zeichen and 1, 1 to herkunft.
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    auto teile = Decomposition(variant_, codepoints[i]);
    if (teile.empty()) {
      zeichen.push_back(codepoints[i]);
      herkunft.push_back(static_cast<std::int32_t>(i));
    } else {
      zeichen.insert(zeichen.end(), teile.begin(), teile.end());
      herkunft.insert(herkunft.end(), teile.size(), static_cast<std::int32_t>(i));
    }
  }
  // Categories come from the split text, so k is indexed like zeichen and not like codepoints.
  const auto kategorien = indisch::Kategorien(zeichen);
  const std::span<const std::uint16_t> k(kategorien);
  std::vector<std::int32_t> aus;
  bool nachKreis = false;  // the glyph before is a dotted circle
  for (std::size_t start = 0; start < zeichen.size();) {
    const bool wortanfang = start == 0 || indisch::BeginntWort(zeichen[start - 1]) || nachKreis;
    nachKreis = false;
    // A broken cluster gets a dotted circle as its base only if the font has a glyph for it;
    // otherwise it goes through the ordinary syllable path below.
    if (std::size_t bis = indisch::GebrochenBis(k, start); bis > start && font_->GidForCodepoint(indisch::Punktkreis)) {
      std::vector<char32_t> mitKreis{indisch::Punktkreis};
      mitKreis.insert(mitKreis.end(), zeichen.begin() + static_cast<std::ptrdiff_t>(start),
                      zeichen.begin() + static_cast<std::ptrdiff_t>(bis));
      // The circle shifts every character by one place, so the matching slice of k would no longer
      // line up.
      const auto km = indisch::Kategorien(mitKreis);
      auto g = Silbe(mitKreis, km, false, wortanfang);
      aus.insert(aus.end(), g.begin(), g.end());
      // All glyphs of a cluster carry the input index of its first character. Entries are
      // appended, so whatever the caller's list held before stays in front.
      if (tracking) tracking->insert(tracking->end(), g.size(), herkunft[start]);
      // the dotted circle ends up last when every sign went before it
      nachKreis = true;
      for (std::size_t i = start; i < bis; ++i) nachKreis = nachKreis && indisch::IstVorVokalzeichen(k[i]);
      start = bis;
      continue;
    }
    std::size_t ende = indisch::SyllableEnd(k, start);
    // A blocked pair is torn apart: the first character is shaped alone and the second opens the
    // next round.
    if (ende > start + 1 && indisch::Gesperrt(zeichen[start], zeichen[start + 1])) ende = start + 1;
    // The joiner lies outside the syllable, so Silbe can learn of it only through this flag.
    const bool vorZwj = ende < zeichen.size() && zeichen[ende] == 0x200D;
    auto g = Silbe(std::span<const char32_t>(zeichen).subspan(start, ende - start), k.subspan(start, ende - start),
                   vorZwj, wortanfang);
    aus.insert(aus.end(), g.begin(), g.end());
    if (tracking) tracking->insert(tracking->end(), g.size(), herkunft[start]);
    start = ende;
  }
  return aus;
}

std::vector<ShapedGlyph> BrahmicShaper::ShapePositionedTracked(const std::vector<char32_t>* codepoints,
                                                               std::vector<std::int32_t>* tracking) const {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ShapePositionedTracked(std::span<const char32_t>(*codepoints), tracking);
}

std::vector<ShapedGlyph> BrahmicShaper::ShapePositionedTracked(std::span<const char32_t> codepoints,
                                                               std::vector<std::int32_t>* tracking) const {
  auto ids = ShapeTracked(codepoints, tracking);
  std::vector<ShapedGlyph> g;
  g.reserve(ids.size());
  for (std::int32_t id : ids) g.push_back({id, font_->AdvanceWidth(id), 0, 0, 0});
  GlyphKerning::Kerne(g, *font_, false, gpos_);
  // Without a positioning engine the glyphs go back as GlyphKerning left them.
  if (gpos_) return gpos_->Apply(g, false, PositioningFeatures, Skripte(variant_));
  return g;
}

}  // namespace varnek::text
