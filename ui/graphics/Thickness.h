/*
 * Holds four side lengths with their sums per axis, a finite check, equality and a hash.
 */
#pragma once
#include <cmath>
#include <cstddef>
#include <string>

#include "ui/graphics/DoppelGleich.h"

namespace varnek::ui {

// Per-side lengths in layout units: margins, spacing, border widths, insets.
struct Thickness {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  double Waagrecht() const { return Left + Right; }
  double Senkrecht() const { return Top + Bottom; }
  bool IstEndlich() const {
    return std::isfinite(Left) && std::isfinite(Top) && std::isfinite(Right) && std::isfinite(Bottom);
  }

  // Goes through GleichOderNaN because plain == would make a thickness with a NaN side unequal to
  // itself.
  bool operator==(const Thickness& o) const {
    return GleichOderNaN(Left, o.Left) && GleichOderNaN(Top, o.Top) && GleichOderNaN(Right, o.Right) &&
           GleichOderNaN(Bottom, o.Bottom);
  }
  std::size_t Hash() const;
  std::string Text() const;
};

}  // namespace varnek::ui
