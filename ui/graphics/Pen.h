/*
 * Holds how an outline is stroked: brush, thickness, joins, caps, miter limit and dashes. Values
 * enter through the constructors, where they are checked, and there are no setters.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/graphics/Brush.h"

namespace varnek::ui {

enum class PenLineJoin : std::int32_t { Miter = 0, Bevel = 1, Round = 2 };
enum class PenLineCap : std::int32_t { Flat = 0, Square = 1, Round = 2 };

// The stroke description. Dash lengths and offset are in units of the thickness.
class Pen {
public:
  // Throws on a null brush, a non-finite number, a negative thickness or dash length, or a miter
  // limit below 1.
  Pen(std::shared_ptr<const ui::Brush> brush, double thickness, PenLineJoin lineJoin, PenLineCap lineCap,
      double miterLimit, std::span<const double> dashArray, double dashOffset);
  // Miter join, flat cap, limit 10, no dashes.
  Pen(std::shared_ptr<const ui::Brush> brush, double thickness)
      : Pen(std::move(brush), thickness, PenLineJoin::Miter, PenLineCap::Flat, 10, {}, 0) {}

  // The method hides the type of the same name inside the class, hence ui::Brush throughout.
  const std::shared_ptr<const ui::Brush>& Brush() const { return brush_; }
  double Thickness() const { return thickness_; }
  PenLineJoin LineJoin() const { return join_; }
  PenLineCap LineCap() const { return cap_; }
  double MiterLimit() const { return miterLimit_; }
  const std::vector<double>& DashArray() const { return dashes_; }
  double DashOffset() const { return dashOffset_; }

private:
  std::shared_ptr<const ui::Brush> brush_;
  double thickness_;
  PenLineJoin join_;
  PenLineCap cap_;
  double miterLimit_;
  // Empty means a solid line.
  std::vector<double> dashes_;
  double dashOffset_;
};

}  // namespace varnek::ui
