/*
 * Makes Fill the default stretch of the type and builds the ellipse inscribed in a given
 * rectangle.
 */
#include "ui/controls/base/Ellipse.h"

#include <cmath>
#include <mutex>

namespace varnek::ui {

namespace {
bool Endlich(const Rect& r) {
  return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}
}  // namespace

Ellipse::Ellipse() {
  static std::once_flag einmal;
  std::call_once(einmal, [] { StretchProperty->OverrideMetadata(&KlassenTyp(), ui::Stretch::Fill); });
}

std::shared_ptr<const PathGeometry> Ellipse::BaueGerendert(const Rect& f) {
  auto g = PathGeometry::Ellipse({f.X + f.Width / 2, f.Y + f.Height / 2}, f.Width / 2, f.Height / 2);
  // The results are checked, not the input: finite but huge values can overflow during the
  // computation. Null then stands for no geometry.
  if (!Endlich(g->Bounds())) return nullptr;
  for (const Point& p : g->Points())
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return nullptr;
  return g;
}

}  // namespace varnek::ui
