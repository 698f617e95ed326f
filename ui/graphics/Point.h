/*
 * Plain pairs of doubles for positions and extents, with equality, hash and text.
 */
#pragma once
#include <cstddef>
#include <string>

#include "ui/graphics/DoppelGleich.h"

namespace varnek::ui {

struct Point {
  double X = 0;
  double Y = 0;

  bool operator==(const Point& o) const { return GleichOderNaN(X, o.X) && GleichOderNaN(Y, o.Y); }
  // Uses the same two fields as operator==; a field added to one must go into the other, or equal
  // points could hash differently.
  std::size_t Hash() const { return HashVerbinde(HashDouble(X), HashDouble(Y)); }
  std::string Text() const;
};

// Negative and NaN sides are kept as given.
struct Size {
  double Width = 0;
  double Height = 0;

  bool operator==(const Size& o) const { return GleichOderNaN(Width, o.Width) && GleichOderNaN(Height, o.Height); }
  std::size_t Hash() const { return HashVerbinde(HashDouble(Width), HashDouble(Height)); }
  std::string Text() const;
};

}  // namespace varnek::ui
