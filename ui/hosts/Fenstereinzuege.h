#pragma once
// Clamps system insets and the keyboard area against a window's client size.
#include <utility>

#include "ui/graphics/Point.h"
#include "ui/graphics/Thickness.h"

namespace varnek::ui {

namespace Fenstereinzuege {

// 0 unless finite and above 0; else the smaller of wert and grenze (NaN grenze gives NaN).
double Seite(double wert, double grenze) noexcept;
// 0 unless finite and above 0; else at most 100000.
double Kante(double wert) noexcept;
// Right and bottom are limited by what left and top leave of the size.
Thickness Begrenze(const Thickness& einzuege, double breite, double hoehe) noexcept;
Thickness Normiert(const Thickness& einzuege) noexcept;
// The system insets and the keyboard insets, each clamped against the size.
std::pair<Thickness, Thickness> Begrenzt(const Thickness& system, const Thickness& tastatur,
                                         const Size& groesse) noexcept;
}  // namespace Fenstereinzuege

}  // namespace varnek::ui
