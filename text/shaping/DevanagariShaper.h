#pragma once
// Devanagari syllable by syllable: a reph where ra and virama lead a conjunct, pre-base vowel
// signs before the first consonant, then the substitution features one call each. The
// pipeline positions the glyphs.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/GposEngine.h"
#include "text/shaping/GsubEngine.h"
#include "text/shaping/IndischeSilbe.h"

namespace varnek::text {

class DevanagariShaper {
public:
  using Font = std::shared_ptr<const fonts::TrueTypeFont>;
  static constexpr char32_t Ra = 0x0930;
  static constexpr char32_t Virama = 0x094D;
  static const std::string_view SubstitutionFeatures[18];
  static const std::string_view PositioningFeatures[5];

  // The engines come from the calling thread's cache.
  static DevanagariShaper For(const Font& font);

  std::vector<std::int32_t> ShapeTracked(std::span<const char32_t> codepoints,
                                         std::vector<std::int32_t>* tracking) const;
  std::vector<std::int32_t> ShapeTracked(const std::vector<char32_t>* codepoints,
                                         std::vector<std::int32_t>* tracking) const;
  std::vector<std::int32_t> ShapeSyllable(std::span<const char32_t> silbe) const;

  static std::size_t SyllableEnd(std::span<const char32_t> characters, std::size_t start);
  static bool IsConsonant(char32_t c);
  static bool IsVirama(char32_t c);

  // The font tags of Devanagari, new model first.
  static layout::Skriptwahl Skripte();
  GsubEngine* Gsub() const { return gsub_; }
  GposEngine* Gpos() const { return gpos_; }

private:
  DevanagariShaper(Font font, GsubEngine* gsub, GposEngine* gpos)
      : font_(std::move(font)),
        gsub_(gsub),
        gpos_(gpos),
        merkmale_(indisch::Vorbereiten(gsub, SubstitutionFeatures, Skripte(), true)) {}
  std::vector<std::int32_t> Silbe(std::span<const char32_t> silbe, std::span<const std::uint16_t> kategorien,
                                  bool vorZwj = false, bool wortanfang = false) const;
  Font font_;
  GsubEngine* gsub_;
  GposEngine* gpos_;
  indisch::Merkmale merkmale_;
};

}  // namespace varnek::text
