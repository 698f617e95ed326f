#pragma once
// Thai runs: SARA AM split with its NIKHAHIT before the tone marks, then the font's own
// substitutions (its small and narrow mark forms) and positioning where it has mark lookups
// for Thai; else marks above and below with no advance, placed by the font's mark anchors
// where it has them for the pair and over glyph bounds otherwise; marks above stack.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/TrueTypeFont.h"
#include "text/shaping/MarkPositioning.h"
#include "text/shaping/ShapedGlyph.h"

namespace varnek::text {

class ThaiShaper {
public:
  using Font = std::shared_ptr<const fonts::TrueTypeFont>;

  // Reads the anchors anew; places marks by anchors and bounds alone.
  static ThaiShaper For(const Font& font);
  // Over the calling thread's engines and anchors for this font (MotorSpeicher): the font's
  // own lookups where it has mark lookups for Thai, else as For.
  static ThaiShaper Gespeichert(const Font& font);
  // Over anchors read before for the same font (none: the bounds alone).
  ThaiShaper(Font font, std::shared_ptr<const MarkPositioning> marken);

  std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const char32_t> codepoints,
                                                  std::vector<std::int32_t>* tracking) const;
  std::vector<ShapedGlyph> ShapePositionedTracked(const std::vector<char32_t>* codepoints,
                                                  std::vector<std::int32_t>* tracking) const;

  // The heuristic's heights for a mark over or under the base glyph.
  std::int32_t AboveOffset(std::int32_t base) const;
  std::int32_t BelowOffset(std::int32_t base) const;
  std::int32_t Gap() const;

  static bool IsAboveMark(char32_t c);
  static bool IsBelowMark(char32_t c);

private:
  // Through the font's own lookups where it positions Thai marks; false without them.
  bool OpenType(std::span<const char32_t> codepoints, std::vector<std::int32_t>* tracking,
                std::vector<ShapedGlyph>& aus) const;
  bool Box(std::int32_t glyph, fonts::GlyphBox& box) const;
  Font font_;
  std::shared_ptr<const MarkPositioning> marken_;
  std::shared_ptr<const fonts::GlyphBoundsReader> bounds_;
  bool lookups_ = false;
};

}  // namespace varnek::text
