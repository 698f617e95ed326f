#pragma once
// Outlines and bounding boxes of the glyphs of one font.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/GlyphOutlineSink.h"
#include "fonts/TrueTypeFont.h"

namespace varnek::fonts {

struct GlyphBox {
  std::int32_t xMin = 0;
  std::int32_t yMin = 0;
  std::int32_t xMax = 0;
  std::int32_t yMax = 0;
  bool operator==(const GlyphBox&) const = default;
  std::string Text() const;
};

struct GlyphPunkt {
  double x = 0;
  double y = 0;
  bool operator==(const GlyphPunkt&) const = default;
};

class GlyphBoundsReader {
public:
  // Composites nest at most this deep.
  static constexpr int kMaxTiefe = 10;
  static constexpr int kMaxPunkteEinfach = 20000;
  // One request's work: fanning composites would otherwise decode the same parts
  // exponentially often. Far above what real fonts need.
  static constexpr std::int64_t kMaxTeileJeAuftrag = 4096;
  static constexpr std::int64_t kMaxPunkteJeAuftrag = 1000000;

  // A CFF-outline font is served in CFF mode once that side is part of the library; until
  // then, and when its table is damaged, in glyf mode, which finds nothing in such a font.
  static std::shared_ptr<const GlyphBoundsReader> Create(TrueTypeFont::Zeiger font);
  explicit GlyphBoundsReader(TrueTypeFont::Zeiger font);

  bool TryGetBounds(std::int32_t glyph, GlyphBox& box) const;
  bool TryGetOutline(std::int32_t glyph, IGlyphOutlineSink& sink) const;
  // Every point of a glyph in point order (on- and off-curve, composites placed), none for a
  // damaged glyph; what point matching and the variation readers work on.
  std::optional<std::vector<GlyphPunkt>> GlyphPoints(std::int32_t glyph) const;

  const TrueTypeFont& Font() const noexcept { return *font_; }
  bool IstCff() const noexcept { return cff_; }

private:
  struct Auftrag;
  struct Transform;
  struct Teil;
  struct Einfach;

  bool TryGetGlyfBounds(std::int32_t glyph, GlyphBox& box) const;
  bool FeedGlyf(std::int32_t glyph, Auftrag& a, const Transform& t, int depth) const;
  bool FeedSimpleGlyf(Einfach& g, Auftrag& a, const Transform& t) const;
  bool TryDecodeSimple(std::int64_t offset, std::int64_t length, std::int32_t contours, Einfach& g, Auftrag& a) const;
  void EmitContour(const std::vector<GlyphPunkt>& alle, const std::vector<std::uint8_t>& flags, std::int64_t erster,
                   std::int64_t letzter, Auftrag& a) const;
  bool FeedComposite(std::int64_t offset, std::int64_t length, Auftrag& a, const Transform& t, int depth) const;
  std::vector<Teil> ResolveComponents(std::int64_t offset, std::int64_t length, Auftrag& a, int depth) const;
  std::vector<GlyphPunkt> PunkteDerTeile(const std::vector<Teil>& teile, Auftrag& a, int depth) const;
  std::optional<std::vector<GlyphPunkt>> GlyphPoints(std::int32_t glyph, Auftrag& a, int depth) const;

  TrueTypeFont::Zeiger font_;
  bool cff_ = false;
};

}  // namespace varnek::fonts
