/*
 * Converts colours between XYZ and L*a*b* relative to a given white, and maps both to and from the
 * [0, 1] numbers that profile tables hold. XyzToLab and LabToXyz rest on one pair of curves,
 * LabForward and LabInverse, which undo each other piece by piece. The Encode functions clamp to
 * [0, 1] and the Decode functions do not, so encoding and decoding returns only colours inside the
 * encodable range. The functions share no mutable state.
 */
#include "imaging/other/IccColor.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::imaging {

std::string IccXyz::Text() const { return basis::Textform("IccXyz").Feld("X", X).Feld("Y", Y).Feld("Z", Z).Ende(); }

std::string IccLab::Text() const { return basis::Textform("IccLab").Feld("L", L).Feld("A", A).Feld("B", B).Ende(); }

namespace IccColor {

namespace {

constexpr double kEpsilon = 0.008856451679035631;  // (6/29)^3
constexpr double kKappa = 0.12841854934601665;     // 3 (6/29)^2
constexpr double kVersatz = 0.13793103448275862;   // 4/29
constexpr double kDelta = 0.20689655172413793;     // 6/29
constexpr double kLegacyL = 100.390625;            // 0xFF00 of a 16-bit lut is L 100
constexpr double kLegacyAb = 65535.0 / 256.0;      // and 0x8000 is a 0, 0xFF00 a 127

double Einheit(double v) {
  if (!(v > 0)) return 0;  // NaN too
  return v > 1 ? 1 : v;
}

}  // namespace

double LabForward(double t) { return t > kEpsilon ? std::cbrt(t) : t / kKappa + kVersatz; }

// The cut is LabForward's cut seen from the other side: (6/29)^3 / (3 (6/29)^2) + 4/29 = 2/29 +
// 4/29 = 6/29, so the two branches join without a step.
double LabInverse(double t) { return t > kDelta ? t * t * t : (t - kVersatz) * kKappa; }

IccLab XyzToLab(const IccXyz& xyz, const IccXyz& white) {
  // The components of white are divisors and must not be zero.
  const double fx = LabForward(xyz.X / white.X);
  const double fy = LabForward(xyz.Y / white.Y);
  const double fz = LabForward(xyz.Z / white.Z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

IccXyz LabToXyz(const IccLab& lab, const IccXyz& white) {
  const double fy = (lab.L + 16) / 116;
  return {white.X * LabInverse(fy + lab.A / 500), white.Y * LabInverse(fy), white.Z * LabInverse(fy - lab.B / 200)};
}

std::array<double, 3> MultiplyVector(const std::array<double, 9>& m, const std::array<double, 3>& v) {
  return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
          m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}

std::array<double, 9> Invert(const std::array<double, 9>& m) {
  const double c00 = m[4] * m[8] - m[5] * m[7];
  const double c01 = m[5] * m[6] - m[3] * m[8];
  const double c02 = m[3] * m[7] - m[4] * m[6];
  const double det = m[0] * c00 + m[1] * c01 + m[2] * c02;
  // Written as a negation so that a NaN determinant is refused along with a tiny one.
  if (!(std::fabs(det) >= 1e-12))
    throw basis::DatenFehler("Die Matrix ist nicht invertierbar (Determinante nahe null).");
  // The first-row cofactors of m form the first column of the inverse, so c00, c01 and c02 serve
  // twice.
  return {c00 / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
          c01 / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
          c02 / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
}

IccLab DecodeLab(const std::array<double, 3>& s, bool legacyLab) {
  const double ab = legacyLab ? kLegacyAb : 255.0;
  return {s[0] * (legacyLab ? kLegacyL : 100.0), ab * s[1] - 128, ab * s[2] - 128};
}

std::array<double, 3> EncodeLab(const IccLab& lab, bool legacyLab) {
  // Zero sits at 128 / ab: 128 / 255 normally, and 128 / (65535 / 256) = 0x8000 / 65535 on the
  // legacy scale.
  const double ab = legacyLab ? kLegacyAb : 255.0;
  return {Einheit(lab.L / (legacyLab ? kLegacyL : 100.0)), Einheit((lab.A + 128) / ab), Einheit((lab.B + 128) / ab)};
}

IccXyz DecodeXyz(const std::array<double, 3>& s) {
  // 1.0 is stored as 32768, so a table value of 1 means 65535 / 32768, just under 2.
  constexpr double f = 65535.0 / 32768.0;
  return {s[0] * f, s[1] * f, s[2] * f};
}

std::array<double, 3> EncodeXyz(const IccXyz& xyz) {
  constexpr double f = 32768.0 / 65535.0;
  return {Einheit(xyz.X * f), Einheit(xyz.Y * f), Einheit(xyz.Z * f)};
}

}  // namespace IccColor

}  // namespace varnek::imaging
