/*
 * Holds positioned glyphs in two kinds of run: one built from data and fixed afterwards, and one
 * built from a capacity and refilled through Setze. Both ways of taking in glyphs pass Pruefe
 * before a member is assigned, so a call rejected there leaves an existing run as it was. The
 * colour layer and bitmap records hash their shared objects by address.
 */
#include "ui/graphics/GlyphRun.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::ui {

namespace {

class KeineUmrisse final : public IGlyphTypeface {
public:
  bool TryGetGlyphOutline(std::int32_t, std::shared_ptr<const PathGeometry>& outline) const override {
    // Clears the caller's pointer so that an outline from an earlier glyph cannot be mistaken for
    // this one's.
    outline.reset();
    return false;
  }
};

// The order decides which error is reported when several arguments are wrong: typeface, then em
// size, then counts.
void Pruefe(const std::shared_ptr<const IGlyphTypeface>& typeface, double emSize, std::size_t glyphen,
            std::size_t positionen) {
  if (!typeface) throw basis::ArgumentNullFehler("typeface");
  if (!(std::isfinite(emSize) && emSize > 0))
    throw basis::BereichFehler("Die Em-Grösse muss endlich und grösser als 0 sein.", "emSize");
  if (glyphen != positionen) throw basis::ArgumentFehler("Je Glyphe ist genau eine Position nötig.", "positions");
}

}  // namespace

// Hashing addresses matches the defaulted equality, which compares the shared pointers and not
// what they point to.
std::size_t Farbebene::Hash() const {
  std::size_t h = std::hash<const void*>()(Umriss.get());
  h = HashVerbinde(h, std::hash<const void*>()(Pinsel.get()));
  return HashVerbinde(h, Transform.Hash());
}

std::string Farbebene::Text() const {
  return basis::Textform("Farbebene")
      .Feld("Umriss", Umriss ? "PathGeometry" : "")
      .Feld("Pinsel", Pinsel ? std::string(Pinsel->Typname()) : std::string())
      .Feld("Transform", Transform)
      .Ende();
}

std::size_t Farbbild::Hash() const { return HashVerbinde(std::hash<const void*>()(Bild.get()), Lage.Hash()); }

std::string Farbbild::Text() const {
  return basis::Textform("Farbbild").Feld("Bild", Bild ? "BitmapSource" : "").Feld("Lage", Lage).Ende();
}

const std::shared_ptr<const IGlyphTypeface>& GlyphRun::OhneUmrisse() {
  // One instance serves every caller, so code can recognise this typeface by comparing pointers.
  static const std::shared_ptr<const IGlyphTypeface> ohne = std::make_shared<const KeineUmrisse>();
  return ohne;
}

GlyphRun::GlyphRun(std::shared_ptr<const IGlyphTypeface> typeface, double emSize, Point origin,
                   std::span<const std::int32_t> glyphs, std::span<const Point> positions) {
  Pruefe(typeface, emSize, glyphs.size(), positions.size());
  typeface_ = std::move(typeface);
  emSize_ = emSize;
  origin_ = origin;
  glyphs_.assign(glyphs.begin(), glyphs.end());
  positions_.assign(positions.begin(), positions.end());
  count_ = static_cast<std::int32_t>(glyphs.size());
}

GlyphRun::GlyphRun(std::int32_t kapazitaet) : typeface_(OhneUmrisse()), wiederverwendbar_(true) {
  // Has to precede the casts below, which would turn a negative capacity into a huge size. count_
  // stays 0 until Setze runs.
  if (kapazitaet < 0) throw basis::BereichFehler("kapazitaet");
  glyphs_.resize(static_cast<std::size_t>(kapazitaet));
  positions_.resize(static_cast<std::size_t>(kapazitaet));
}

void GlyphRun::Setze(std::shared_ptr<const IGlyphTypeface> typeface, double emSize, Point origin,
                     std::span<const std::int32_t> glyphs, std::span<const Point> positions) {
  if (!wiederverwendbar_) throw basis::OperationFehler("Ein öffentlich erzeugter GlyphRun ist unveränderlich.");
  Pruefe(typeface, emSize, glyphs.size(), positions.size());
  const std::size_t n = glyphs.size();
  if (glyphs_.size() < n) {
    // Grows to the request or to double the old size, whichever is larger: 4 slots asked for 10
    // become 10, 3 slots asked for 4 become 6.
    const std::size_t neu = std::min<std::size_t>(std::max(n, 2 * glyphs_.size()), 2147483591u);
    glyphs_ = std::vector<std::int32_t>(neu);
    positions_ = std::vector<Point>(neu);
  }
  // Slots from n onwards keep their old values, so readers must stop at Count and not at the
  // vector's size.
  std::copy(glyphs.begin(), glyphs.end(), glyphs_.begin());
  std::copy(positions.begin(), positions.end(), positions_.begin());
  count_ = static_cast<std::int32_t>(n);
  typeface_ = std::move(typeface);
  emSize_ = emSize;
  origin_ = origin;
}

}  // namespace varnek::ui
