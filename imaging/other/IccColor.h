#pragma once
// Colour arithmetic of the connection space: XYZ and CIE L*a*b* against a white point, the
// table encodings of both, 3 × 3 matrix products and inversion.
#include <array>
#include <string>

namespace varnek::imaging {

struct IccXyz {
  double X = 0;
  double Y = 0;
  double Z = 0;
  bool operator==(const IccXyz&) const = default;
  std::string Text() const;
};

struct IccLab {
  double L = 0;
  double A = 0;
  double B = 0;
  bool operator==(const IccLab&) const = default;
  std::string Text() const;
};

namespace IccColor {

// The connection-space white.
inline constexpr IccXyz D50{0.9642, 1.0, 0.8249};

double LabForward(double t);
double LabInverse(double t);
IccLab XyzToLab(const IccXyz& xyz, const IccXyz& white);
IccXyz LabToXyz(const IccLab& lab, const IccXyz& white);

// Row-major 3 × 3 matrix times a column vector.
std::array<double, 3> MultiplyVector(const std::array<double, 9>& matrix, const std::array<double, 3>& vector);
// Raises DatenFehler when the determinant is nearly zero.
std::array<double, 9> Invert(const std::array<double, 9>& matrix);

// Connection-space values as table values in [0, 1]. legacyLab: the 16-bit lut's L scale.
IccLab DecodeLab(const std::array<double, 3>& s, bool legacyLab);
std::array<double, 3> EncodeLab(const IccLab& lab, bool legacyLab);
IccXyz DecodeXyz(const std::array<double, 3>& s);
std::array<double, 3> EncodeXyz(const IccXyz& xyz);

}  // namespace IccColor

}  // namespace varnek::imaging
