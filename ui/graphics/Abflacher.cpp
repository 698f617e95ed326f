#include "ui/graphics/Abflacher.h"

#include <algorithm>
#include <cmath>

namespace varnek::ui {

namespace {
double Laenge(double x, double y) { return std::sqrt(x * x + y * y); }
}  // namespace

int Abflacher::Teile(double x) {
  if (!std::isfinite(x)) return 1000;
  const double n = std::ceil(std::sqrt(x));
  if (!(n >= 1)) return 1;
  return n > 1000 ? 1000 : static_cast<int>(n);
}

void Abflacher::Fuege(Konturen& aus, Point p) {
  auto klemme = [](double v) { return std::isnan(v) ? v : std::clamp(v, -10000000.0, 10000000.0); };
  aus.Punkt(static_cast<float>(klemme(p.X)), static_cast<float>(klemme(p.Y)));
}

void Abflacher::Quadratisch(Konturen& aus, Point p0, Point p1, Point p2) {
  const int n = Teile(Laenge(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y) / 0.4);
  for (int i = 1; i < n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    Fuege(aus, {u * u * p0.X + 2 * u * t * p1.X + t * t * p2.X, u * u * p0.Y + 2 * u * t * p1.Y + t * t * p2.Y});
  }
  Fuege(aus, p2);
}

void Abflacher::Kubisch(Konturen& aus, Point p0, Point p1, Point p2, Point p3) {
  const double d1 = Laenge(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y);
  const double d2 = Laenge(p1.X - 2 * p2.X + p3.X, p1.Y - 2 * p2.Y + p3.Y);
  const int n = Teile((std::max(d1, d2) * 0.75) / 0.1);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    Fuege(aus, {a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y});
  }
}

bool Abflacher::Flache(const PathGeometry& geometrie, const Matrix& m, Konturen& aus) {
  aus.Leere();
  const auto& verbs = geometrie.Verbs();
  const auto punkte = geometrie.Points();
  std::size_t j = 0;
  bool begonnen = false, mitSegmenten = false;
  std::int32_t start = 0;
  Point c;
  auto hole = [&]() -> Point { return j < punkte.size() ? m.Transform(punkte[j++]) : Point{NAN, NAN}; };
  auto beende = [&](bool geschlossen) {
    if (!begonnen) return;
    begonnen = false;
    if (mitSegmenten)
      aus.BeendeKontur(start, geschlossen);
    else
      aus.Anzahl = start;
  };
  for (const PathVerb verb : verbs) {
    switch (verb) {
      case PathVerb::MoveTo:
        beende(false);
        start = aus.Anzahl;
        c = hole();
        Fuege(aus, c);
        begonnen = true;
        mitSegmenten = false;
        break;
      case PathVerb::LineTo:
        c = hole();
        Fuege(aus, c);
        mitSegmenten = true;
        break;
      case PathVerb::QuadraticTo: {
        const Point p1 = hole(), p2 = hole();
        Quadratisch(aus, c, p1, p2);
        c = p2;
        mitSegmenten = true;
        break;
      }
      case PathVerb::CubicTo: {
        const Point p1 = hole(), p2 = hole(), p3 = hole();
        Kubisch(aus, c, p1, p2, p3);
        c = p3;
        mitSegmenten = true;
        break;
      }
      case PathVerb::Close: beende(true); break;
    }
    if (aus.Anzahl > HoechstePunktzahl) {
      aus.Leere();
      return false;
    }
  }
  beende(false);
  if (aus.Anzahl == 0) return false;
  for (std::int32_t i = 0; i < aus.Anzahl; ++i) {
    if (std::isnan(aus.XWerte[static_cast<std::size_t>(i)]) || std::isnan(aus.YWerte[static_cast<std::size_t>(i)])) {
      aus.Leere();
      return false;
    }
  }
  return true;
}

}  // namespace varnek::ui
