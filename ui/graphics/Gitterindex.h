#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/graphics/Brush.h"

namespace varnek::ui {

// A uniform grid over the triangles of a mesh gradient, built once per brush.
class Gitterindex {
public:
  explicit Gitterindex(const MeshGradientBrush& gitter);
  static std::shared_ptr<const Gitterindex> Fuer(const std::shared_ptr<const MeshGradientBrush>& gitter);

  // The straight colour at a point; later triangles lie on top of earlier ones.
  bool Farbe(Point p, Color& farbe) const;
  std::int32_t Spalten() const { return spalten_; }
  std::int32_t Reihen() const { return reihen_; }

private:
  std::vector<MeshTriangle> dreiecke_;
  std::vector<double> nenner_;
  std::vector<std::vector<std::int32_t>> zellen_;
  double minX_ = 0, minY_ = 0, zelleX_ = 1, zelleY_ = 1;
  std::int32_t spalten_ = 0, reihen_ = 0;
};

}  // namespace varnek::ui
