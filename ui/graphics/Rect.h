#pragma once
#include <cstddef>
#include <string>

#include "ui/graphics/DoppelGleich.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

struct Rect {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;

  double Left() const { return X; }
  double Top() const { return Y; }
  double Right() const { return X + Width; }
  double Bottom() const { return Y + Height; }
  // A NaN side makes the rectangle empty.
  bool IsEmpty() const { return !(Width > 0 && Height > 0); }
  // Left and top edges inside, right and bottom outside.
  bool Contains(Point p) const { return X <= p.X && p.X < X + Width && Y <= p.Y && p.Y < Y + Height; }
  Rect Union(const Rect& other) const;
  static Rect Union(const Rect& a, const Rect& b) { return a.Union(b); }

  bool operator==(const Rect& o) const {
    return GleichOderNaN(X, o.X) && GleichOderNaN(Y, o.Y) && GleichOderNaN(Width, o.Width) &&
           GleichOderNaN(Height, o.Height);
  }
  std::size_t Hash() const;
  std::string Text() const;
};

// Minimum and maximum that let a NaN through (std::min/max would drop it on one side).
inline double MinNaN(double a, double b) { return (a != a || b != b) ? a + b : (b < a ? b : a); }
inline double MaxNaN(double a, double b) { return (a != a || b != b) ? a + b : (b > a ? b : a); }

}  // namespace varnek::ui
