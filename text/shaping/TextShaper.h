#pragma once
// The single entry of the shaping stack: code points and a font in, positioned glyphs in
// visual order out. Resolves bidi levels, cuts level and script runs, shapes each run by its
// script's path and orders the runs visually. Holds no state.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/ShapedGlyph.h"

namespace varnek::text {

class TextShaper {
public:
  TextShaper() = delete;
  using Font = std::shared_ptr<const fonts::TrueTypeFont>;

  // direction: 0 left-to-right, 1 right-to-left, anything else the first strong character.
  static std::vector<ShapedGlyph> ShapeVisual(std::span<const char32_t> codepoints, const Font& font,
                                              std::int32_t direction, bool applyFeatures);
  static std::vector<ShapedGlyph> ShapeVisual(const std::vector<char32_t>* codepoints, const Font& font,
                                              std::int32_t direction, bool applyFeatures);
  static std::int32_t ResolveParagraphBaseDirection(std::span<const char32_t> codepoints);
  static std::int32_t ResolveParagraphBaseDirection(const std::vector<char32_t>* codepoints);

  // One level run; glyphs in logical order, clusters relative to the run.
  static std::vector<ShapedGlyph> ShapeRun(std::span<const char32_t> codepoints, std::int32_t level, const Font& font,
                                           bool applyFeatures);
  static std::vector<std::int32_t> Nominal(std::span<const char32_t> codepoints, const fonts::TrueTypeFont& font,
                                           std::vector<std::int32_t>& tracking);
  static std::vector<ShapedGlyph> Position(std::span<const ShapedGlyph> glyphs, const Font& font, bool rightToLeft);

  // Rule L2 over whole runs: the run shown at each visual position.
  static std::vector<std::int32_t> ReorderRuns(std::span<const std::int32_t> levels);
  // Drops the directional controls; `map` receives each kept position's index in the input.
  static std::vector<char32_t> FilterInvisibleFormatControls(std::span<const char32_t> codepoints,
                                                             std::vector<std::int32_t>& map);
  static bool IsInvisibleFormatControl(char32_t codepoint);
  static bool IsCombining(char32_t codepoint);
  static bool IsDefaultIgnorable(char32_t codepoint);
  static bool IstPiktogramm(char32_t codepoint);
  static bool IstVariationsselektor(char32_t codepoint);
  // The glyph of a variation sequence from the font's format 14 character map, -1 when the
  // font does not list it (then the selector is shaped, and hidden, on its own).
  static std::int32_t VariantenGlyph(const fonts::TrueTypeFont& font, char32_t basis, char32_t selektor);
  // Ignorables take part in substitution (ZWJ and VS16 join emoji sequences) but are never
  // drawn: their glyphs become the font's space with no advance, or go where it has none.
  static void VerbergeIgnorierbare(std::vector<ShapedGlyph>& glyphs, std::vector<std::int32_t>& tracking,
                                   std::span<const char32_t> codepoints, const fonts::TrueTypeFont& font);
  // Clusters of the glyphs from `first` on, produced by the script run at `runStart` of the
  // kept code points.
  static void AssignClusters(std::vector<ShapedGlyph>& result, std::size_t first,
                             std::span<const std::int32_t> tracking, std::int32_t runStart,
                             std::span<const std::int32_t> map, std::span<const char32_t> levelRun);

private:
  // ShapeRun after the filter: `behalten` the kept code points, `map` their positions.
  static std::vector<ShapedGlyph> ShapeKept(std::span<const char32_t> codepoints, std::span<const char32_t> behalten,
                                            std::span<const std::int32_t> map, std::int32_t level, const Font& font,
                                            bool applyFeatures);
};

}  // namespace varnek::text
