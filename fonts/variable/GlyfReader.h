#pragma once
// The table side of a TrueType instance: glyphs and metrics of the source, and the rebuilt
// static font.
#include <cstdint>
#include <utility>
#include <vector>

#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/variable/MutableGlyph.h"

namespace varnek::fonts {

class GlyfReader {
public:
  // A single font: a collection member is made standalone first.
  explicit GlyfReader(TrueTypeFont::Zeiger font);

  bool LongLoca() const noexcept { return longLoca_; }
  std::int32_t NumberOfHMetrics() const noexcept { return numberOfHMetrics_; }
  std::int32_t NumGlyphs() const noexcept { return numGlyphs_; }

  std::int32_t AdvanceWidth(std::int32_t glyph) const;
  std::int32_t LeftSideBearing(std::int32_t glyph) const;
  std::pair<std::int64_t, std::int64_t> GlyphRange(std::int32_t glyph) const;
  MutableGlyph Read(std::int32_t glyph) const;

  // The three arrays are indexed by glyph id and have NumGlyphs entries.
  std::vector<std::uint8_t> Rebuild(const std::vector<std::vector<std::uint8_t>>& glyphs,
                                    const std::vector<std::int32_t>& advances,
                                    const std::vector<std::int32_t>& sideBearings) const;

  static std::vector<std::uint8_t> BuildLoca(const std::vector<std::uint32_t>& offsets, bool longFormat);
  static std::vector<std::uint8_t> BuildHmtx(const std::vector<std::int32_t>& advances,
                                             const std::vector<std::int32_t>& sideBearings);
  // Sorts the tables by tag and writes them with the source's sfnt version.
  static std::vector<std::uint8_t> Assemble(ByteSpan source, const std::vector<SfntWriter::Tabelle>& tables);
  static std::uint32_t TableChecksum(ByteSpan bytes) { return SfntWriter::Checksum(bytes, 0, bytes.size()); }

  static bool IstVariationstabelle(std::string_view tag);

private:
  TrueTypeFont::Zeiger font_;
  ByteSpan daten_;
  std::int64_t glyf_ = -1, loca_ = -1, hmtx_ = -1;
  bool longLoca_ = false;
  std::int32_t numberOfHMetrics_ = 0;
  std::int32_t numGlyphs_ = 0;
};

}  // namespace varnek::fonts
