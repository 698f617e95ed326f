#pragma once
// Records a TextLayout into a drawing context: one glyph-run command per run, on the line's
// baseline. In a mirrored context each line is mirrored back, so text never reads reversed.
#include <memory>
#include <span>

#include "text/TextLayout.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/DrawingContext.h"

namespace varnek::text {

class TextZeichner {
public:
  TextZeichner() = delete;

  static void DrawTextLayout(ui::DrawingContext* dc, const std::shared_ptr<const ui::Brush>& brush,
                             const TextLayout* layout, const ui::Point& origin);
  // The brush of a run is brushes[Kennung], the tag clamped into the list.
  static void DrawTextLayout(ui::DrawingContext* dc, std::span<const std::shared_ptr<const ui::Brush>> brushes,
                             const TextLayout* layout, const ui::Point& origin);

private:
  static bool Zurueck(ui::DrawingContext& dc, double x, double breite);
  template <typename Wahl>
  static void Zeichne(ui::DrawingContext& dc, const TextLayout& layout, const ui::Point& origin, Wahl&& pinsel);
};

}  // namespace varnek::text
