#pragma once
// The one vector shape type: figures of lines, quadratic and cubic Bézier segments with a
// fill rule. Ready shapes share one static verb table per kind, so recognising a shape is a
// pointer comparison and a shape costs one point array.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/graphics/Point.h"
#include "ui/graphics/Rect.h"

namespace varnek::ui {

class Pen;

enum class PathVerb : std::uint8_t { MoveTo = 0, LineTo = 1, QuadraticTo = 2, CubicTo = 3, Close = 4 };

// Every consumer treats exactly 1 as non-zero and any other value as even-odd.
enum class FillRule : std::int32_t { EvenOdd = 0, Nonzero = 1 };

// Kind of a ready shape; any value above 2 counts as Linie.
enum class Form : std::uint8_t { Rechteck = 0, RundesRechteck = 1, Ellipse = 2, Linie = 3 };

using VerbListe = std::shared_ptr<const std::vector<PathVerb>>;

class PathGeometry {
public:
  // Keeps both arrays as given.
  PathGeometry(VerbListe verbs, std::vector<Point> points, ui::FillRule fillRule);
  PathGeometry(const PathGeometry&) = delete;
  PathGeometry& operator=(const PathGeometry&) = delete;

  static std::shared_ptr<PathGeometry> Rectangle(const Rect& rect);
  static std::shared_ptr<PathGeometry> RoundedRectangle(const Rect& rect, double rx, double ry);
  static std::shared_ptr<PathGeometry> Ellipse(Point mitte, double rx, double ry);
  static std::shared_ptr<PathGeometry> Linie(Point a, Point b);
  // Radii clamped to half the sides; NaN stays NaN.
  static std::pair<double, double> Radien(const Rect& rect, double rx, double ry);
  // Reusable geometries, rewritten in place by their single owner.
  static std::shared_ptr<PathGeometry> Eigene(Form form);
  static std::shared_ptr<PathGeometry> EigenerPuffer(bool rund, int teilfiguren, ui::FillRule fillRule);
  // The path mini-language; damaged text raises basis::DatenFehler.
  static std::shared_ptr<const PathGeometry> Parse(std::u16string_view daten);

  bool IstForm(Form form) const;
  std::shared_ptr<PathGeometry> Kopie() const;

  PathGeometry& AlsRechteck(const Rect& rect);
  PathGeometry& AlsRundesRechteck(const Rect& rect, double rx, double ry);
  PathGeometry& AlsEllipse(Point mitte, double rx, double ry);
  PathGeometry& AlsLinie(Point a, Point b);
  // Figure-wise writes into a buffer; Fertig ends the series.
  void SetzeRechteck(int figur, double left, double top, double right, double bottom);
  void SetzeRund(int figur, double left, double top, double right, double bottom, double tlx, double tly, double trx,
                 double try_, double brx, double bry, double blx, double bly);
  void Fertig();

  const std::vector<PathVerb>& Verbs() const { return *verbs_; }
  const VerbListe& VerbTabelle() const { return verbs_; }
  std::span<const Point> Points() const { return points_; }
  ui::FillRule FillRule() const { return fillRule_; }
  bool IstEigen() const { return istEigen_; }
  // The rectangle spanned by all points, control points included.
  const Rect& Bounds() const { return bounds_; }

  // Tight bounds of the curves themselves, cached until the next in-place edit.
  Rect EngeGrenzen() const;
  // Fill hit test by winding number under the fill rule.
  bool Contains(Point p) const;
  // Whether p lies on the outline stroked with the pen (dashes ignored).
  bool StrokeContains(const Pen* pen, Point p) const;
  bool StrokeContains(const Pen& pen, Point p) const { return StrokeContains(&pen, p); }

private:
  void Bearbeitet();
  void PruefeIndex(std::size_t bis) const;

  VerbListe verbs_;
  std::vector<Point> points_;
  ui::FillRule fillRule_;
  bool istEigen_ = false;
  mutable bool engGueltig_ = false;
  mutable Rect eng_;
  Rect bounds_;
};

// The control bounds: (0, 0, 0, 0) without points; a NaN coordinate makes the result NaN.
Rect Umschliessende(std::span<const Point> points);

}  // namespace varnek::ui
