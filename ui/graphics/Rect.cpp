/*
 * Joins, hashes and prints rectangles. The hash mixes just the four stored fields that operator==
 * compares, while the text also lists the derived edges.
 */
#include "ui/graphics/Rect.h"

#include "basis/Textform.h"

namespace varnek::ui {

Rect Rect::Union(const Rect& other) const {
  if (IsEmpty()) return other;
  if (!(other.Width > 0 && other.Height > 0)) return *this;
  const double x = MinNaN(X, other.X);
  const double y = MinNaN(Y, other.Y);
  // Far edges are compared, then turned back into a size: {0, 0, 10, 10} with {5, -5, 10, 10}
  // gives Right 15, hence Width 15.
  return {x, y, MaxNaN(Right(), other.Right()) - x, MaxNaN(Bottom(), other.Bottom()) - y};
}

std::size_t Rect::Hash() const {
  std::size_t h = HashDouble(X);
  h = HashVerbinde(h, HashDouble(Y));
  h = HashVerbinde(h, HashDouble(Width));
  return HashVerbinde(h, HashDouble(Height));
}

std::string Rect::Text() const {
  return basis::Textform("Rect")
      .Feld("X", X)
      .Feld("Y", Y)
      .Feld("Width", Width)
      .Feld("Height", Height)
      .Feld("Left", Left())
      .Feld("Top", Top())
      .Feld("Right", Right())
      .Feld("Bottom", Bottom())
      .Feld("IsEmpty", IsEmpty())
      .Ende();
}

}  // namespace varnek::ui
