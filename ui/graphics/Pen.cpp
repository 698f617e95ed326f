/*
 * Builds a pen and refuses bad values with an exception, so later stroke code can rely on finite
 * numbers, a thickness of at least 0 and a miter limit of at least 1.
 */
#include "ui/graphics/Pen.h"

#include <cmath>

#include "basis/Fehler.h"

namespace varnek::ui {

Pen::Pen(std::shared_ptr<const ui::Brush> brush, double thickness, PenLineJoin lineJoin, PenLineCap lineCap,
         double miterLimit, std::span<const double> dashArray, double dashOffset)
    : brush_(std::move(brush)),
      thickness_(thickness),
      join_(lineJoin),
      cap_(lineCap),
      miterLimit_(miterLimit),
      dashOffset_(dashOffset) {
  // Tests the member, because the parameter has already been moved from.
  if (!brush_) throw basis::ArgumentNullFehler("brush");
  if (!(std::isfinite(thickness) && thickness >= 0))
    throw basis::BereichFehler("Die Strichbreite muss endlich und nicht negativ sein.", "thickness");
  if (!(std::isfinite(miterLimit) && miterLimit >= 1))
    throw basis::BereichFehler("Die Gehrungsgrenze muss endlich und mindestens 1 sein.", "miterLimit");
  if (!std::isfinite(dashOffset)) throw basis::BereichFehler("Der Musterversatz muss endlich sein.", "dashOffset");
  for (double d : dashArray)
    if (!(std::isfinite(d) && d >= 0))
      throw basis::BereichFehler("Strichlängen müssen endlich und nicht negativ sein.", "dashArray");
  // The span owns nothing, so the lengths are copied, and only once all of them have passed.
  dashes_.assign(dashArray.begin(), dashArray.end());
}

}  // namespace varnek::ui
