/*
 * Collects verbs and points step by step and turns them into a PathGeometry. The drawing steps and
 * Close check for an open figure before they add anything, so a throw there leaves the two lists
 * matching, as the geometry's constructor demands.
 */
#include "ui/graphics/PathBuilder.h"

#include "basis/Fehler.h"

namespace varnek::ui {

void PathBuilder::PruefeOffen() const {
  if (!offen_) throw basis::OperationFehler("Vor LineTo, QuadraticTo, CubicTo und Close muss MoveTo stehen.");
}

PathBuilder& PathBuilder::MoveTo(double x, double y) {
  verbs_.push_back(PathVerb::MoveTo);
  points_.push_back({x, y});
  offen_ = true;
  return *this;
}

PathBuilder& PathBuilder::LineTo(double x, double y) {
  PruefeOffen();
  verbs_.push_back(PathVerb::LineTo);
  points_.push_back({x, y});
  return *this;
}

PathBuilder& PathBuilder::QuadraticTo(double cx, double cy, double x, double y) {
  PruefeOffen();
  verbs_.push_back(PathVerb::QuadraticTo);
  points_.insert(points_.end(), {Point{cx, cy}, Point{x, y}});
  return *this;
}

PathBuilder& PathBuilder::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  PruefeOffen();
  verbs_.push_back(PathVerb::CubicTo);
  points_.insert(points_.end(), {Point{c1x, c1y}, Point{c2x, c2y}, Point{x, y}});
  return *this;
}

PathBuilder& PathBuilder::Close() {
  PruefeOffen();
  verbs_.push_back(PathVerb::Close);
  // A drawing step after Close therefore throws until the next MoveTo.
  offen_ = false;
  return *this;
}

std::shared_ptr<PathGeometry> PathBuilder::Build(FillRule fillRule) const {
  // The verbs are copied into a new table, so later steps on this builder do not reach the
  // geometry.
  return std::make_shared<PathGeometry>(std::make_shared<const std::vector<PathVerb>>(verbs_), points_, fillRule);
}

}  // namespace varnek::ui
