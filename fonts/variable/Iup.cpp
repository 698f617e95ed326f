/*
 * Gives the points a tuple leaves out a delta taken from the touched points of the same contour.
 * Interpolate goes through the contours and handles x and y separately, and InterpolateContour
 * passes the points of each gap to Segment. Only untouched entries are overwritten, in place.
 */
#include "fonts/variable/Iup.h"

#include <stdexcept>
#include <utility>

namespace varnek::fonts {

double Iup::Segment(double a, double c1, double e1, double c2, double e2) {
  if (c1 == c2) return e1 == e2 ? e1 : 0.0;
  if (c1 > c2) {
    std::swap(c1, c2);
    std::swap(e1, e2);
  }
  // Clamped outside the references. Between them the delta is linear: a = 50 between 0 and 100,
  // with deltas 0 and 20, gives 10.
  if (a <= c1) return e1;
  if (a >= c2) return e2;
  return e1 + (e2 - e1) * (a - c1) / (c2 - c1);
}

void Iup::InterpolateContour(const std::vector<std::int32_t>& coords, std::vector<double>& deltas,
                             const std::vector<bool>& touched, std::int32_t start, std::int32_t end) {
  if (end < start) return;
  // End points come from the file: a contour past the points is damaged data.
  const auto ende = static_cast<std::size_t>(end);
  if (start < 0 || ende >= coords.size() || ende >= deltas.size() || ende >= touched.size())
    throw std::out_of_range("contour");
  std::vector<std::int32_t> beruehrt;
  for (std::int32_t i = start; i <= end; ++i)
    if (touched[static_cast<std::size_t>(i)]) beruehrt.push_back(i);
  if (beruehrt.empty()) return;
  if (beruehrt.size() == 1) {
    const double d = deltas[static_cast<std::size_t>(beruehrt[0])];
    for (std::int32_t i = start; i <= end; ++i)
      if (!touched[static_cast<std::size_t>(i)]) deltas[static_cast<std::size_t>(i)] = d;
    return;
  }
  for (std::size_t k = 0; k < beruehrt.size(); ++k) {
    const auto t = static_cast<std::size_t>(beruehrt[k]);
    // The last touched point pairs with the first, so the gap across the contour's end is filled
    // too.
    const auto u = static_cast<std::size_t>(beruehrt[(k + 1) % beruehrt.size()]);
    const double c1 = coords[t], e1 = deltas[t], c2 = coords[u], e2 = deltas[u];
    std::size_t i = t;
    while (true) {
      i = i == ende ? static_cast<std::size_t>(start) : i + 1;
      if (i == u) break;
      deltas[i] = Segment(coords[i], c1, e1, c2, e2);
    }
  }
}

void Iup::Interpolate(const MutableGlyph& glyph, std::vector<double>& dx, std::vector<double>& dy,
                      const std::vector<bool>& touched) {
  std::int32_t start = 0;
  for (std::int32_t ende : glyph.EndPoints()) {
    // Phantom points lie past PointCount and belong to no contour, so they keep their deltas.
    if (ende >= glyph.PointCount()) throw std::out_of_range("contour");
    InterpolateContour(glyph.X(), dx, touched, start, ende);
    InterpolateContour(glyph.Y(), dy, touched, start, ende);
    start = ende + 1;
  }
}

}  // namespace varnek::fonts
