#include "ui/accessibility/windows/Bildschirmlage.h"

#include <cmath>

namespace varnek::ui::Bildschirmlage {

Rect Bildschirm(const Rect& r, Point ursprung, double s) noexcept {
  if (!(r.Width > 0 && r.Height > 0)) return {};
  return {ursprung.X + r.X * s, ursprung.Y + r.Y * s, r.Width * s, r.Height * s};
}

Point Einheiten(double x, double y, Point ursprung, double s) noexcept {
  if (!std::isfinite(x) || !std::isfinite(y) || !(s > 0)) return {-1, -1};
  return {(x - ursprung.X) / s, (y - ursprung.Y) / s};
}

}  // namespace varnek::ui::Bildschirmlage
