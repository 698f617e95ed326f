#include "text/shaping/DevanagariShaper.h"

#include "basis/Fehler.h"
#include "text/shaping/IndischeSilbe.h"
#include "text/shaping/MotorSpeicher.h"

namespace varnek::text {

const std::string_view DevanagariShaper::SubstitutionFeatures[18] = {
    "ccmp", "locl", "nukt", "akhn", "rkrf", "blwf", "abvf", "half", "pstf",
    "vatu", "cjct", "pres", "abvs", "blws", "psts", "haln", "calt", "clig"};
const std::string_view DevanagariShaper::PositioningFeatures[5] = {"dist", "abvm", "blwm", "mark", "mkmk"};

DevanagariShaper DevanagariShaper::For(const Font& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  return DevanagariShaper(font, MotorSpeicher::Gsub(font), MotorSpeicher::Gpos(font));
}

std::size_t DevanagariShaper::SyllableEnd(std::span<const char32_t> characters, std::size_t start) {
  return indisch::SyllableEnd(characters, start);
}
bool DevanagariShaper::IsConsonant(char32_t c) { return indisch::IstKonsonant(c); }
bool DevanagariShaper::IsVirama(char32_t c) { return indisch::IstVirama(c); }

std::vector<std::int32_t> DevanagariShaper::ShapeSyllable(std::span<const char32_t> silbe) const {
  static constexpr indisch::Reph kReph{Ra, Virama};
  return indisch::ShapeSyllable(silbe, *font_, gsub_, &kReph, SubstitutionFeatures);
}

std::vector<std::int32_t> DevanagariShaper::ShapeTracked(const std::vector<char32_t>* codepoints,
                                                         std::vector<std::int32_t>* tracking) const {
  if (!codepoints) throw basis::ArgumentNullFehler("codepoints");
  return ShapeTracked(std::span<const char32_t>(*codepoints), tracking);
}

std::vector<std::int32_t> DevanagariShaper::ShapeTracked(std::span<const char32_t> codepoints,
                                                         std::vector<std::int32_t>* tracking) const {
  std::vector<std::int32_t> aus;
  for (std::size_t start = 0; start < codepoints.size();) {
    std::size_t ende = SyllableEnd(codepoints, start);
    auto g = ShapeSyllable(codepoints.subspan(start, ende - start));
    aus.insert(aus.end(), g.begin(), g.end());
    if (tracking) tracking->insert(tracking->end(), g.size(), static_cast<std::int32_t>(start));
    start = ende;
  }
  return aus;
}

}  // namespace varnek::text
