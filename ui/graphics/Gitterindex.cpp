/*
 * Looks up the colour of a mesh gradient at a point without testing each triangle. The constructor
 * computes a divisor per triangle and enters the triangle's index in the grid cells its bounding
 * box touches; Farbe then maps a point to one cell and tests that cell's list alone. Fuer goes
 * through one table shared by all callers and keyed by the brush, and yields null for a null
 * brush.
 */
#include "ui/graphics/Gitterindex.h"

#include <algorithm>
#include <cmath>

#include "ui/graphics/SchwacheTabelle.h"

namespace varnek::ui {

namespace {
SchwacheTabelle<Gitterindex>& Tabellen() {
  static SchwacheTabelle<Gitterindex> t;
  return t;
}
bool Endlich(Point p) { return std::isfinite(p.X) && std::isfinite(p.Y); }
}  // namespace

Gitterindex::Gitterindex(const MeshGradientBrush& gitter) : dreiecke_(gitter.Dreiecke()) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const MeshTriangle& d : dreiecke_) {
    // Twice the signed area, the common divisor of the weights in Farbe: A (0,0), B (4,0), C (0,4)
    // gives 16. Degenerate triangles get an entry too, so that nenner_ and dreiecke_ share their
    // indices.
    nenner_.push_back((d.B.Y - d.C.Y) * (d.A.X - d.C.X) + (d.C.X - d.B.X) * (d.A.Y - d.C.Y));
    for (Point p : {d.A, d.B, d.C})
      if (Endlich(p)) x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
  }
  // Without a finite corner the bounds stay inverted; zellen_ then stays empty and Farbe answers
  // false.
  if (!(x0 <= x1)) return;
  // Roughly one cell per triangle: 100 triangles give 10 × 10 cells, and from 4096 on the grid
  // stays at 64 × 64.
  const auto n = static_cast<std::int32_t>(std::clamp(std::sqrt(static_cast<double>(dreiecke_.size())), 1.0, 64.0));
  spalten_ = reihen_ = n;
  minX_ = x0;
  minY_ = y0;
  // The lower limit avoids a division by zero when all corners share one x or y.
  zelleX_ = std::max(1e-9, (x1 - x0) / n);
  zelleY_ = std::max(1e-9, (y1 - y0) / n);
  zellen_.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  auto zelle = [n](double v, double min, double groesse) {
    if (!std::isfinite(v)) return 0;
    // A corner on the far edge computes to n and is clamped into the last cell, n - 1.
    return static_cast<int>(std::clamp((v - min) / groesse, 0.0, static_cast<double>(n - 1)));
  };
  for (std::size_t i = 0; i < dreiecke_.size(); ++i) {
    // Written as a negation so that a NaN divisor is skipped along with the near-zero ones.
    if (!(std::fabs(nenner_[i]) >= 1e-12)) continue;
    const MeshTriangle& d = dreiecke_[i];
    const double ax = std::min({d.A.X, d.B.X, d.C.X}), bx = std::max({d.A.X, d.B.X, d.C.X});
    const double ay = std::min({d.A.Y, d.B.Y, d.C.Y}), by = std::max({d.A.Y, d.B.Y, d.C.Y});
    const int c0 = zelle(ax, minX_, zelleX_), c1 = zelle(bx, minX_, zelleX_);
    const int r0 = zelle(ay, minY_, zelleY_), r1 = zelle(by, minY_, zelleY_);
    // Because i ascends, each cell's list stays sorted by triangle order, which Farbe depends on.
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        zellen_[static_cast<std::size_t>(r * n + c)].push_back(static_cast<std::int32_t>(i));
  }
}

std::shared_ptr<const Gitterindex> Gitterindex::Fuer(const std::shared_ptr<const MeshGradientBrush>& gitter) {
  if (!gitter) return nullptr;
  return Tabellen().Hole(gitter, [&] { return std::make_shared<const Gitterindex>(*gitter); });
}

bool Gitterindex::Farbe(Point p, Color& farbe) const {
  if (zellen_.empty() || !Endlich(p)) return false;
  const double e = (p.X - minX_) / zelleX_, f = (p.Y - minY_) / zelleY_;
  const double n = spalten_;
  if (e < -1e-9 || f < -1e-9 || e > n + 1e-9 || f > n + 1e-9) return false;
  const int c = std::clamp(static_cast<int>(e), 0, spalten_ - 1), r = std::clamp(static_cast<int>(f), 0, reihen_ - 1);
  const auto& liste = zellen_[static_cast<std::size_t>(r * spalten_ + c)];
  // Walking backwards lets the last triangle added win where several overlap.
  for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
    const MeshTriangle& d = dreiecke_[static_cast<std::size_t>(*it)];
    const double nn = nenner_[static_cast<std::size_t>(*it)];
    const double wa = ((d.B.Y - d.C.Y) * (p.X - d.C.X) + (d.C.X - d.B.X) * (p.Y - d.C.Y)) / nn;
    const double wb = ((d.A.X - d.C.X) * (p.Y - d.C.Y) + (d.C.Y - d.A.Y) * (p.X - d.C.X)) / nn;
    const double wc = 1 - wa - wb;
    // The small tolerance keeps rounding from opening gaps along an edge shared by two triangles.
    if (wa < -1e-6 || wb < -1e-6 || wc < -1e-6) continue;
    auto kanal = [&](std::uint8_t a, std::uint8_t b, std::uint8_t cc) {
      // Weights may be slightly negative or above 1 here, so the sum is clamped before the
      // narrowing cast.
      return static_cast<std::uint8_t>(std::clamp(std::nearbyint(a * wa + b * wb + cc * wc), 0.0, 255.0));
    };
    farbe = {kanal(d.ColorA.A, d.ColorB.A, d.ColorC.A), kanal(d.ColorA.R, d.ColorB.R, d.ColorC.R),
             kanal(d.ColorA.G, d.ColorB.G, d.ColorC.G), kanal(d.ColorA.B, d.ColorB.B, d.ColorC.B)};
    return true;
  }
  return false;
}

}  // namespace varnek::ui
