#pragma once
#include <memory>
#include <vector>

#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

// Assembles a PathGeometry; also fed by the font readers.
class PathBuilder {
public:
  // Opens a figure; an earlier open figure simply stays open.
  PathBuilder& MoveTo(double x, double y);
  PathBuilder& LineTo(double x, double y);
  PathBuilder& QuadraticTo(double cx, double cy, double x, double y);
  PathBuilder& CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  PathBuilder& Close();
  // Copies what was added so far; the builder keeps it.
  std::shared_ptr<PathGeometry> Build(FillRule fillRule) const;

private:
  void PruefeOffen() const;

  std::vector<PathVerb> verbs_;
  std::vector<Point> points_;
  bool offen_ = false;
};

}  // namespace varnek::ui
