#pragma once
// Turns path geometry into device-pixel polygons; every curve becomes chords within 0.1 pixel
// of the true curve, with the count taken from a closed-form bound.
#include "ui/graphics/Konturen.h"
#include "ui/graphics/Matrix.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

namespace Abflacher {

inline constexpr std::int32_t HoechstePunktzahl = 1000000;

// True when at least one point resulted and all are numbers; otherwise the buffer is empty.
bool Flache(const PathGeometry& geometrie, const Matrix& transform, Konturen& aus);
// Clamps to ±10,000,000 (NaN stays NaN) and appends.
void Fuege(Konturen& aus, Point p);
// The chord end points of one curve, without p0.
void Quadratisch(Konturen& aus, Point p0, Point p1, Point p2);
void Kubisch(Konturen& aus, Point p0, Point p1, Point p2, Point p3);
int Teile(double x);
}  // namespace Abflacher

}  // namespace varnek::ui
