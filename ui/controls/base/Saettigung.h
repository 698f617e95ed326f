#pragma once
// Layout sums that leave the finite range stand in as the largest finite double, so that no
// pass hands an infinite or undefined length on.
#include <cmath>
#include <limits>

namespace varnek::ui::Saettigung {

inline constexpr double Hoechstwert = std::numeric_limits<double>::max();

inline double Wert(double v) { return std::isfinite(v) ? v : Hoechstwert; }
inline double Summe(double a, double b) { return Wert(a + b); }
inline double Produkt(double a, double b) { return Wert(a * b); }

}  // namespace varnek::ui::Saettigung
