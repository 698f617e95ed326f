#pragma once
// A CFF2 font at given axis values: every glyph's outline, and the static CFF font made of
// them. The normalisation is its own: no F2Dot14 rounding, and a cut avar stops quietly.
#include <cstdint>
#include <string>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fonts/cff/Cff2CharstringInterpreter.h"
#include "fonts/variable/VariableFont.h"

namespace varnek::fonts {

struct Cff2InstanceResult {
  std::vector<Cff2GlyphOutline> Glyphs;
  // The normalised coordinates the glyphs were run at, for the advance variations.
  std::vector<double> Coordinates;
  bool operator==(const Cff2InstanceResult&) const = default;
  std::string Text() const;
};

namespace Cff2Instancer {

Cff2InstanceResult Instantiate(const TrueTypeFont::Zeiger& font, const VariableFont::Koordinaten& userCoords);
std::vector<double> NormalizeCoords(const TrueTypeFont& font, const std::vector<VariationAxis>& axes,
                                    const VariableFont::Koordinaten& userCoords);
// An axis whose minimum lies above its maximum is damaged data.
double NormalizeAxis(const VariationAxis& axis, double value);
void ApplyAvar(const TrueTypeFont& font, std::vector<double>& coordinates);
double PiecewiseMap(double x, const std::vector<double>& from, const std::vector<double>& to);
double F2Dot14(ByteSpan span, std::int64_t position);
}  // namespace Cff2Instancer

namespace Cff2StaticFontBuilder {

std::vector<std::uint8_t> Build(const TrueTypeFont& font, const Cff2InstanceResult& instance);

std::vector<std::uint8_t> BuildCff(const Cff2InstanceResult& instance, const std::vector<std::int32_t>& widths,
                                   const std::string& name);
std::string SanitizeName(const std::string& name);
std::vector<std::uint8_t> BuildCharset(std::size_t glyphCount);
std::vector<std::uint8_t> BuildTopDict(std::int32_t charset, std::int32_t charStrings, std::int32_t privat);
void WriteDictInt(std::vector<std::uint8_t>& out, std::int32_t value);
std::vector<std::uint8_t> EncodeCharString(const Cff2GlyphOutline& outline, std::int32_t width);
Cff2Point Round(Cff2Point p);
void EncodeNumber(std::vector<std::uint8_t>& out, std::int32_t value);
std::vector<std::uint8_t> EncodeIndex(const std::vector<std::vector<std::uint8_t>>& items);
void WriteOffset(std::vector<std::uint8_t>& out, std::uint32_t value, int offSize);
// The instance's advances: the default ones, moved by HVAR when the font has one.
std::vector<std::int32_t> Advances(const TrueTypeFont& font, const Cff2InstanceResult& instance);
}  // namespace Cff2StaticFontBuilder

}  // namespace varnek::fonts
