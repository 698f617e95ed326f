#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/graphics/BitmapSource.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/Matrix.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/graphics/Point.h"
#include "ui/graphics/Rect.h"

namespace varnek::ui {

// One coloured outline layer of a colour glyph.
struct Farbebene {
  std::shared_ptr<const PathGeometry> Umriss;
  // None: the glyph run's own brush.
  std::shared_ptr<const Brush> Pinsel;
  // Maps the layer's outline into the glyph's font-unit space.
  Matrix Transform;

  bool operator==(const Farbebene&) const = default;
  std::size_t Hash() const;
  std::string Text() const;
};

// A colour bitmap of a glyph; Lage is in font units, y up, X and Y the lower left corner.
struct Farbbild {
  std::shared_ptr<const BitmapSource> Bild;
  Rect Lage;

  bool operator==(const Farbbild&) const = default;
  std::size_t Hash() const;
  std::string Text() const;
};

// What the drawing model asks of a typeface; the text stack implements it.
class IGlyphTypeface {
public:
  virtual ~IGlyphTypeface() = default;
  // The outline in font units, y up; false without one.
  virtual bool TryGetGlyphOutline(std::int32_t glyph, std::shared_ptr<const PathGeometry>& outline) const = 0;
  virtual bool TryGetFarbbild(std::int32_t glyph, double emSize, Farbbild& bild) const {
    bild = {};
    return false;
  }
  // Font units per em; bounds of runs of other typefaces count 1000.
  virtual double EinheitenJeEm() const { return 1000; }
  // Coloured outline layers of a glyph, filled into a list the caller reuses.
  virtual bool TryGetFarbebenen(std::int32_t glyph, std::vector<Farbebene>& ebenen) const { return false; }
};

// Positioned glyphs of one typeface. Glyph i is placed by (s, 0, 0, -s, Origin + Positions[i])
// with s = EmSize / units per em.
class GlyphRun {
public:
  GlyphRun(std::shared_ptr<const IGlyphTypeface> typeface, double emSize, Point origin,
           std::span<const std::int32_t> glyphs, std::span<const Point> positions);
  // A reusable run, refilled by Setze without allocating once its arrays are large enough.
  explicit GlyphRun(std::int32_t kapazitaet);

  void Setze(std::shared_ptr<const IGlyphTypeface> typeface, double emSize, Point origin,
             std::span<const std::int32_t> glyphs, std::span<const Point> positions);

  // The shared typeface without outlines.
  static const std::shared_ptr<const IGlyphTypeface>& OhneUmrisse();

  const std::shared_ptr<const IGlyphTypeface>& Typeface() const { return typeface_; }
  double EmSize() const { return emSize_; }
  Point Origin() const { return origin_; }
  // Both may be longer than Count in a reusable run.
  const std::vector<std::int32_t>& Glyphs() const { return glyphs_; }
  const std::vector<Point>& Positions() const { return positions_; }
  std::int32_t Count() const { return count_; }
  bool Wiederverwendbar() const { return wiederverwendbar_; }

private:
  std::shared_ptr<const IGlyphTypeface> typeface_;
  double emSize_ = 1;
  Point origin_{};
  std::vector<std::int32_t> glyphs_;
  std::vector<Point> positions_;
  std::int32_t count_ = 0;
  bool wiederverwendbar_ = false;
};

}  // namespace varnek::ui
