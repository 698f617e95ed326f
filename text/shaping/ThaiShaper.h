#pragma once
// Thai runs: SARA AM split, marks above and below with no advance, placed by the font's mark
// anchors where it has them for the pair and else over glyph bounds; marks above stack.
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

  // Reads the anchors anew.
  static ThaiShaper For(const Font& font);
  // Over the anchors the calling thread read for this font before (MotorSpeicher).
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
  bool Box(std::int32_t glyph, fonts::GlyphBox& box) const;
  Font font_;
  std::shared_ptr<const MarkPositioning> marken_;
  std::shared_ptr<const fonts::GlyphBoundsReader> bounds_;
};

}  // namespace varnek::text
