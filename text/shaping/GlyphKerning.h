#pragma once
// Simple pair kerning: the x-advance of the first glyph of a pair, from the "kern" feature's
// pair adjustments in "GPOS" and from the format 0 subtables of the older "kern" table.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/ShapedGlyph.h"

namespace varnek::text {

class GposEngine;

class GlyphKerning {
public:
  // One class-pair subtable. Values holds Class1Count rows of Class2Count adjustments, row
  // after row.
  struct ClassPairs {
    std::shared_ptr<const std::unordered_set<std::int32_t>> Coverage;
    std::shared_ptr<const std::unordered_map<std::int32_t, std::int32_t>> Class1;
    std::shared_ptr<const std::unordered_map<std::int32_t, std::int32_t>> Class2;
    std::int32_t Class1Count = 0;
    std::int32_t Class2Count = 0;
    std::shared_ptr<const std::vector<std::int32_t>> Values;

    bool operator==(const ClassPairs&) const = default;
    std::string Text() const;
  };

  // Null when neither table gives a pair. Raises the data error of a font whose tables ask
  // for more entries than any real font needs.
  static std::shared_ptr<const GlyphKerning> Build(const fonts::TrueTypeFont& font);
  // The font's kerning, built on first use and kept in the font (also an absence or a
  // failure, which is raised again).
  static std::shared_ptr<const GlyphKerning> Of(const fonts::TrueTypeFont& font);

  std::int32_t Between(std::int32_t first, std::int32_t second) const;
  // Adds the font's pairs to the advances of a run in logical order; marks (by `gpos`'s
  // glyph classes) are passed over where the font's lookups pass over them.
  static void Kerne(std::vector<ShapedGlyph>& glyphen, const fonts::TrueTypeFont& font, bool rechtsNachLinks,
                    const GposEngine* gpos);
  bool HasAny() const { return !paare_.empty() || !klassen_.empty(); }
  // Every pair lookup read passes over marks (IgnoreMarks): a base kerns with the glyph
  // after its marks.
  bool UeberMarken() const { return ueberMarken_; }
  const std::vector<ClassPairs>& Klassenpaare() const { return klassen_; }

private:
  static std::uint64_t Schluessel(std::int32_t a, std::int32_t b) {
    return (std::uint64_t{static_cast<std::uint32_t>(a)} << 32) | static_cast<std::uint32_t>(b);
  }
  std::unordered_map<std::uint64_t, std::int32_t> paare_;
  std::vector<ClassPairs> klassen_;
  // Every glyph that starts a pair or is covered by a class-pair subtable: the rest give 0
  // at once.
  std::vector<bool> erste_;
  bool ueberMarken_ = false;

  friend struct KerningLeser;
};

}  // namespace varnek::text
