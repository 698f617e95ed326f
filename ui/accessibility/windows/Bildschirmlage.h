#pragma once
// Between the tree's window units (device-independent, relative to the client area) and screen
// pixels, for a client origin and a scale factor.
#include "ui/graphics/Point.h"
#include "ui/graphics/Rect.h"

namespace varnek::ui::Bildschirmlage {

// All zero for a rectangle without area.
Rect Bildschirm(const Rect& r, Point ursprung, double skala) noexcept;
// (-1, -1) for a non-finite point or a scale that is not above 0.
Point Einheiten(double x, double y, Point ursprung, double skala) noexcept;

}  // namespace varnek::ui::Bildschirmlage
