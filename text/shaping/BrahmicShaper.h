#pragma once
// Tamil, Bengali, Malayalam, Telugu, Kannada, Khmer and Myanmar syllable by syllable, chosen by
// a variant number: split vowel signs decomposed, a reph for Bengali alone, pre-base vowel
// signs before the first consonant, the substitution features one call each, then one
// positioning call. No pair kerning.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/GposEngine.h"
#include "text/shaping/GsubEngine.h"
#include "text/shaping/IndischeSilbe.h"
#include "text/shaping/ShapedGlyph.h"

namespace varnek::text {

class BrahmicShaper {
public:
  using Font = std::shared_ptr<const fonts::TrueTypeFont>;
  static const std::string_view SubstitutionFeatures[17];
  static const std::string_view PositioningFeatures[5];

  // variant: 0 Tamil, 1 Bengali, 2 Malayalam, 3 Telugu, 4 Kannada, 5 Khmer, any other Myanmar.
  static BrahmicShaper For(std::int32_t variant, const Font& font);

  std::vector<std::int32_t> ShapeTracked(std::span<const char32_t> codepoints,
                                         std::vector<std::int32_t>* tracking) const;
  std::vector<std::int32_t> ShapeTracked(const std::vector<char32_t>* codepoints,
                                         std::vector<std::int32_t>* tracking) const;
  std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const char32_t> codepoints,
                                                  std::vector<std::int32_t>* tracking) const;
  std::vector<ShapedGlyph> ShapePositionedTracked(const std::vector<char32_t>* codepoints,
                                                  std::vector<std::int32_t>* tracking) const;
  std::vector<std::int32_t> ShapeSyllable(std::span<const char32_t> silbe) const;

  // The parts of a split vowel sign, empty for any other character.
  static std::span<const char32_t> Decomposition(std::int32_t variant, char32_t c);
  static char32_t Ra(std::int32_t variant);
  static char32_t Virama(std::int32_t variant);
  static std::size_t SyllableEnd(std::span<const char32_t> characters, std::size_t start);
  static bool IsConsonant(char32_t c);
  static bool IsVirama(char32_t c);

  std::int32_t Variant() const { return variant_; }
  // The font tags of a variant's script, new model first.
  static layout::Skriptwahl Skripte(std::int32_t variant);

private:
  BrahmicShaper(std::int32_t variant, Font font, GsubEngine* gsub, GposEngine* gpos)
      : variant_(variant),
        font_(std::move(font)),
        gsub_(gsub),
        gpos_(gpos),
        merkmale_(indisch::Vorbereiten(gsub, SubstitutionFeatures, Skripte(variant), variant >= 0 && variant <= 4,
                                       variant == 1)) {}
  std::vector<std::int32_t> Silbe(std::span<const char32_t> silbe, std::span<const std::uint16_t> kategorien,
                                  bool vorZwj = false, bool wortanfang = false) const;
  std::int32_t variant_;
  Font font_;
  GsubEngine* gsub_;
  GposEngine* gpos_;
  indisch::Merkmale merkmale_;
};

}  // namespace varnek::text
