#pragma once
#include <cstddef>
#include <string>

#include "ui/graphics/DoppelGleich.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

// Points are row vectors: (x, y) maps to (x·M11 + y·M21 + OffsetX, x·M12 + y·M22 + OffsetY).
// a * b applies a first, then b.
struct Matrix {
  double M11 = 1;
  double M12 = 0;
  double M21 = 0;
  double M22 = 1;
  double OffsetX = 0;
  double OffsetY = 0;

  static const Matrix Identity;

  static constexpr Matrix CreateTranslation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Matrix CreateScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

  double Determinant() const { return M11 * M22 - M12 * M21; }
  bool IsIdentity() const;
  Point Transform(Point p) const { return {p.X * M11 + p.Y * M21 + OffsetX, p.X * M12 + p.Y * M22 + OffsetY}; }
  // False for a singular or non-finite matrix, with the identity as inverse.
  bool TryInvert(Matrix& inverse) const;

  Matrix operator*(const Matrix& b) const {
    return {M11 * b.M11 + M12 * b.M21,
            M11 * b.M12 + M12 * b.M22,
            M21 * b.M11 + M22 * b.M21,
            M21 * b.M12 + M22 * b.M22,
            OffsetX * b.M11 + OffsetY * b.M21 + b.OffsetX,
            OffsetX * b.M12 + OffsetY * b.M22 + b.OffsetY};
  }

  bool operator==(const Matrix& o) const {
    return GleichOderNaN(M11, o.M11) && GleichOderNaN(M12, o.M12) && GleichOderNaN(M21, o.M21) &&
           GleichOderNaN(M22, o.M22) && GleichOderNaN(OffsetX, o.OffsetX) && GleichOderNaN(OffsetY, o.OffsetY);
  }
  std::size_t Hash() const;
  std::string Text() const;
};

inline constexpr Matrix Matrix::Identity{1, 0, 0, 1, 0, 0};

}  // namespace varnek::ui
