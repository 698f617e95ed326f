#pragma once
// The fixed-size command record of a drawing list: references plus a few plain values, so a
// list is an array that can be refilled without allocating.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/graphics/BitmapSource.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/GlyphRun.h"
#include "ui/graphics/Matrix.h"
#include "ui/graphics/OpacityMask.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/graphics/Pen.h"

namespace varnek::ui {

class DrawingList;

// Readers that do not need the child-list markers skip every kind above 8.
enum class DrawingCommandKind : std::uint8_t {
  DrawGeometry = 0,
  PushTransform = 1,
  PushClip = 2,
  PushOpacity = 3,
  Pop = 4,
  DrawGlyphRun = 5,
  DrawImage = 6,
  PushBlendMode = 7,
  PushOpacityMask = 8,
  VerweisAnfang = 200,
  VerweisEnde = 201,
};

enum class BitmapScalingMode : std::uint8_t { Unspecified = 0, NearestNeighbor = 1, Linear = 2, HighQuality = 3 };

enum class BlendMode : std::uint8_t {
  Normal = 0,
  Multiply = 1,
  Screen = 2,
  Overlay = 3,
  Darken = 4,
  Lighten = 5,
  ColorDodge = 6,
  ColorBurn = 7,
  HardLight = 8,
  SoftLight = 9,
  Difference = 10,
  Exclusion = 11,
  Hue = 12,
  Saturation = 13,
  Color = 14,
  Luminosity = 15,
};

std::string Text(DrawingCommandKind kind);
std::string Text(BitmapScalingMode mode);
std::string Text(BlendMode mode);

struct DrawingCommand {
  DrawingCommandKind Kind = DrawingCommandKind::DrawGeometry;
  // The shape, the clip, or an image's destination rectangle.
  std::shared_ptr<const PathGeometry> Geometry;
  std::shared_ptr<const ui::Brush> Brush;
  std::shared_ptr<const ui::Pen> Pen;
  // The pushed transform; for an image the map of the unit square onto the destination.
  Matrix Transform = Matrix::Identity;
  double Opacity = 1;
  std::shared_ptr<const ui::GlyphRun> GlyphRun;
  // For an animated bitmap the frame current at recording time.
  std::shared_ptr<const BitmapSource> Image;
  BitmapScalingMode Scaling = BitmapScalingMode::Unspecified;
  BlendMode Blend = BlendMode::Normal;
  std::shared_ptr<const OpacityMask> Mask;
  // The child list a VerweisAnfang opens; for the recorder and the renderer only, not in the text form.
  std::shared_ptr<const DrawingList> Verweis;

  bool operator==(const DrawingCommand& o) const;
  std::size_t Hash() const;
  std::string Text() const;
};

}  // namespace varnek::ui
