#pragma once
// The ready-made mixes of the transitions: numbers, thicknesses and brushes.
#include "ui/controls/base/PinselPuffer.h"
#include "ui/graphics/Thickness.h"

namespace varnek::ui {

// How two values of a type are mixed; the brush mix works premultiplied.
namespace Interpolationen {
double Zahl(const double& a, const double& b, double t);
Pinsel Pinselmischung(const Pinsel& a, const Pinsel& b, double t);
Thickness Randmischung(const Thickness& a, const Thickness& b, double t);
// Solid brushes mix their colours (none counts as the other's colour, transparent); any other
// brush switches at t = 0.5. With a buffer the result is one of its brushes.
Pinsel MischePinsel(const Pinsel& a, const Pinsel& b, double t, PinselPuffer* puffer);
Color Mische(Color a, Color b, double t);
}  // namespace Interpolationen

}  // namespace varnek::ui
