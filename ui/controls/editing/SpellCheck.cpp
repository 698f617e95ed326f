#include "ui/controls/editing/SpellCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/graphics/Brush.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Pen.h"

namespace varnek::ui {

void SpellCheck::Welle(DrawingContext& kontext, const Rect& r) {
  if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Width) || !std::isfinite(r.Height) || r.Width <= 0)
    return;
  static const std::shared_ptr<const Pen> stift = [] {
    const auto rot = std::make_shared<const SolidColorBrush>(Color{255, 0xE8, 0x11, 0x23});
    return std::make_shared<const Pen>(rot, 1.0);
  }();
  const double b = r.Y + r.Height - 1;
  const double ende = r.X + r.Width;
  PathBuilder pfad;
  pfad.MoveTo(r.X, b);
  double x = r.X;
  for (std::int32_t i = 0; i < kHoechstSegmente && x < ende; ++i) {
    const double weiter = std::min(x + 2, ende);
    pfad.LineTo(weiter, i % 2 == 0 ? b - 2 : b);
    x = weiter;
  }
  kontext.DrawGeometry(nullptr, stift, pfad.Build(FillRule::EvenOdd));
}

}  // namespace varnek::ui
