#include "ui/controls/more/Schiene.h"

#include <algorithm>

#include "ui/controls/more/Slider.h"
#include "ui/graphics/DrawingContext.h"

namespace varnek::ui {

bool Schiene::Waagrecht() const {
  const Visual* v = VisualParent();
  for (int i = 0; v && i < HoechsteVorfahren; ++i, v = v->VisualParent())
    if (const auto* regler = dynamic_cast<const Slider*>(v)) return regler->Orientation() == Orientation::Horizontal;
  return Lage().Height <= Lage().Width;
}

Rect Schiene::Balken() const {
  const double w = Lage().Width, h = Lage().Height, d = Dicke();
  if (!(w > 0) || !(h > 0) || !(d > 0)) return {};
  // A rail thicker than its box stays inside it.
  if (Waagrecht()) return {0, std::max((h - d) / 2, 0.0), w, std::min(d, h)};
  return {std::max((w - d) / 2, 0.0), 0, std::min(d, w), h};
}

void Schiene::OnRender(DrawingContext& kontext) {
  const std::shared_ptr<const Brush> pinsel = Fuellung();
  if (!pinsel) return;
  const Rect r = Balken();
  if (!(r.Width > 0) || !(r.Height > 0)) return;
  const double radius = Dicke() / 2;
  kontext.DrawRoundedRectangle(pinsel, nullptr, r, radius, radius);
}

}  // namespace varnek::ui
