/*
 * Both DrawTextLayout overloads check their pointers and pass Zeichne a function that picks the
 * brush for a run. Zeichne walks the lines and their runs and records the glyphs at origin plus
 * line and run offset. Zurueck may push a transform before a line, which Zeichne pops after its
 * last run, so the context's stack ends as it began.
 */
#include "text/TextZeichner.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"

namespace varnek::text {

// Mirrors about the line's own middle, so the line keeps its place: for x 10 and width 100 the
// offset is 120, which sends 10 to 110 and 110 to 10. Returns true only if a transform was pushed
// and the caller owes a Pop.
bool TextZeichner::Zurueck(ui::DrawingContext& dc, double x, double breite) {
  if (!dc.IstGespiegelt() || !std::isfinite(x) || !std::isfinite(breite)) return false;
  ui::Matrix m;
  m.M11 = -1;
  m.M12 = 0;
  m.M21 = 0;
  m.M22 = 1;
  m.OffsetX = 2 * x + breite;
  m.OffsetY = 0;
  dc.PushTransform(m);
  return true;
}

template <typename Wahl>
void TextZeichner::Zeichne(ui::DrawingContext& dc, const TextLayout& layout, const ui::Point& origin, Wahl&& pinsel) {
  for (const TextZeile& zeile : layout.Zeilen()) {
    const bool geschoben = Zurueck(dc, origin.X + zeile.X(), zeile.Breite());
    for (const GlyphenLauf& lauf : zeile.Laeufe())
      dc.DrawGlyphRun(pinsel(lauf), lauf.AlsGlyphRun({origin.X + zeile.X() + lauf.X(), origin.Y + zeile.Grundlinie()}));
    if (geschoben) dc.Pop();
  }
}

void TextZeichner::DrawTextLayout(ui::DrawingContext* dc, const std::shared_ptr<const ui::Brush>& brush,
                                  const TextLayout* layout, const ui::Point& origin) {
  if (!dc) throw basis::ArgumentNullFehler("dc");
  if (!brush) throw basis::ArgumentNullFehler("brush");
  if (!layout) throw basis::ArgumentNullFehler("layout");
  Zeichne(*dc, *layout, origin, [&](const GlyphenLauf&) -> const std::shared_ptr<const ui::Brush>& { return brush; });
}

void TextZeichner::DrawTextLayout(ui::DrawingContext* dc, std::span<const std::shared_ptr<const ui::Brush>> brushes,
                                  const TextLayout* layout, const ui::Point& origin) {
  if (!dc) throw basis::ArgumentNullFehler("dc");
  if (!layout) throw basis::ArgumentNullFehler("layout");
  // Nothing to draw with; this also keeps the clamp's upper bound at 0 or more. With three
  // brushes, tag 9 takes the last and tag -1 the first.
  if (brushes.empty()) return;
  const auto letzter = static_cast<std::int32_t>(brushes.size()) - 1;
  Zeichne(*dc, *layout, origin, [&](const GlyphenLauf& lauf) -> const std::shared_ptr<const ui::Brush>& {
    return brushes[static_cast<std::size_t>(std::clamp(lauf.Kennung(), 0, letzter))];
  });
}

}  // namespace varnek::text
