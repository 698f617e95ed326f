/*
 * Inverts, hashes and prints an affine 2D transform; IsIdentity goes through the NaN-aware
 * comparison in the header.
 */
#include "ui/graphics/Matrix.h"

#include <cmath>

#include "basis/Textform.h"

namespace varnek::ui {

bool Matrix::IsIdentity() const { return *this == Identity; }

bool Matrix::TryInvert(Matrix& inverse) const {
  const double d = Determinant();
  // An overflowing determinant fails too: a scale of 1e200 on both axes gives 1e400, which is
  // infinity.
  if (d == 0 || !std::isfinite(d)) {
    inverse = Identity;
    return false;
  }
  const double i = 1 / d;
  // Computed in full before the assignment, so inverse may be the matrix itself.
  inverse = {
      M22 * i, -M12 * i, -M21 * i, M11 * i, (M21 * OffsetY - M22 * OffsetX) * i, (M12 * OffsetX - M11 * OffsetY) * i};
  return true;
}

// Equal matrices must hash alike, also when they differ in the sign of a zero.
std::size_t Matrix::Hash() const {
  std::size_t h = HashDouble(M11);
  for (double d : {M12, M21, M22, OffsetX, OffsetY}) h = HashVerbinde(h, HashDouble(d));
  return h;
}

std::string Matrix::Text() const {
  return basis::Textform("Matrix")
      .Feld("M11", M11)
      .Feld("M12", M12)
      .Feld("M21", M21)
      .Feld("M22", M22)
      .Feld("OffsetX", OffsetX)
      .Feld("OffsetY", OffsetY)
      .Feld("IsIdentity", IsIdentity())
      .Feld("Determinant", Determinant())
      .Ende();
}

}  // namespace varnek::ui
