/*
 * Checks the matrix for product order, inversion, equality together with its hash, and text form.
 * Results are compared exactly where the inputs allow it and with a tolerance where the reciprocal
 * of the determinant is inexact.
 */
#include "ui/graphics/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnek::ui {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(Matrix, ProduktWendetLinksZuerstAn) {
  // t * s moves (1, 1) to (11, 1) and then doubles it to (22, 2); s * t doubles first and ends at
  // (12, 2).
  const Matrix t = Matrix::CreateTranslation(10, 0), s = Matrix::CreateScale(2, 2);
  EXPECT_EQ((t * s).Transform({1, 1}), (Point{22, 2}));
  EXPECT_EQ((s * t).Transform({1, 1}), (Point{12, 2}));
  // Every component of the product, against composing the maps by hand.
  const Matrix a{1, 2, 3, 4, 5, 6}, b{-2, 0.5, 7, 1, -3, 9};
  // Three of the points fix an affine map completely: the origin gives the offset, the two unit
  // points the rows.
  for (Point p : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{-2.5, 4}})
    EXPECT_EQ((a * b).Transform(p), b.Transform(a.Transform(p)));
}

TEST(Matrix, TryInvert) {
  struct Fall {
    Matrix m;
    bool ok;
    Matrix inverse;
  } faelle[] = {
      {Matrix::CreateScale(0, 1), false, Matrix::Identity},
      {Matrix::CreateScale(2, 4), true, {0.5, 0, 0, 0.25, 0, 0}},
      {{1, 0, 0, NaN, 0, 0}, false, Matrix::Identity},
      {{1e200, 0, 0, 1e200, 0, 0}, false, Matrix::Identity},  // determinant overflows
      {Matrix::CreateTranslation(3, -4), true, Matrix::CreateTranslation(-3, 4)},
  };
  for (const auto& f : faelle) {
    // Filled with nines so that the failing cases prove the identity was written.
    Matrix inv{9, 9, 9, 9, 9, 9};
    EXPECT_EQ(f.m.TryInvert(inv), f.ok) << f.m.Text();
    EXPECT_EQ(inv, f.inverse) << f.m.Text();
  }
  // The determinant is 2·3 − 1·(−1) = 7, and 1/7 has no exact double, hence the tolerance below.
  const Matrix m{2, 1, -1, 3, 5, 7};
  Matrix inv;
  ASSERT_TRUE(m.TryInvert(inv));
  const Point p = (m * inv).Transform({3, -8});
  EXPECT_NEAR(p.X, 3, 1e-12);
  EXPECT_NEAR(p.Y, -8, 1e-12);
}

// Negative zero equals zero and NaN equals NaN here, and the hashes must follow, even for a NaN of
// the other sign.
TEST(Matrix, GleichheitMitNaNUndNull) {
  EXPECT_TRUE((Matrix{1, -0.0, 0, 1, 0, 0}).IsIdentity());
  const Matrix n{1, 0, 0, 1, NaN, 0};
  EXPECT_FALSE(n.IsIdentity());
  EXPECT_EQ(n, (Matrix{1, 0, 0, 1, NaN, 0}));
  EXPECT_NE(n, Matrix::Identity);
  EXPECT_EQ((Matrix{1, -0.0, 0, 1, 0, 0}).Hash(), Matrix::Identity.Hash());
  EXPECT_EQ(n.Hash(), (Matrix{1, 0, 0, 1, -NaN, 0}).Hash());
}

TEST(Matrix, Textform) {
  EXPECT_EQ(Matrix::CreateScale(2, 0.5).Text(),
            "Matrix { M11 = 2, M12 = 0, M21 = 0, M22 = 0.5, OffsetX = 0, OffsetY = 0, IsIdentity = False, "
            "Determinant = 1 }");
}

}  // namespace
}  // namespace varnek::ui
