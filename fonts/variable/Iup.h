#pragma once
// Infers the deltas of the points a tuple variation leaves out, contour by contour.
#include <cstdint>
#include <vector>

#include "fonts/variable/MutableGlyph.h"

namespace varnek::fonts {

namespace Iup {

// Uses the glyph's unvaried coordinates; phantom points belong to no contour.
void Interpolate(const MutableGlyph& glyph, std::vector<double>& dx, std::vector<double>& dy,
                 const std::vector<bool>& touched);
void InterpolateContour(const std::vector<std::int32_t>& coords, std::vector<double>& deltas,
                        const std::vector<bool>& touched, std::int32_t start, std::int32_t end);
double Segment(double a, double c1, double e1, double c2, double e2);
}  // namespace Iup

}  // namespace varnek::fonts
