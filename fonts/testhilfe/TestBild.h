#pragma once
// For the pictures the font tests write: outlines collected into a path, PNG files of
// opaque surfaces.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/GlyphOutlineSink.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::fonts::test {

namespace fs = std::filesystem;

struct Pfadsammler : IQuadraticGlyphOutlineSink {
  ui::PathBuilder b;
  bool offen = false;
  void MoveTo(double x, double y) override {
    if (offen) b.Close();
    b.MoveTo(x, y);
    offen = true;
  }
  void LineTo(double x, double y) override { b.LineTo(x, y); }
  void QuadraticTo(double cx, double cy, double x, double y) override { b.QuadraticTo(cx, cy, x, y); }
  void CubicTo(double a, double c, double d, double e, double x, double y) override { b.CubicTo(a, c, d, e, x, y); }
  void Close() override {}
};

// One glyph filled at (x, baseline) with font units scaled by `mass`, y up; false when the
// glyph has no outline.
inline bool ZeichneGlyph(ui::DrawingContext& dc, const GlyphBoundsReader& leser, std::int32_t glyph, double x,
                         double grundlinie, double mass, const std::shared_ptr<ui::SolidColorBrush>& tinte) {
  Pfadsammler p;
  if (!leser.TryGetOutline(glyph, p)) return false;
  p.b.Close();
  dc.PushTransform({mass, 0, 0, -mass, x, grundlinie});
  dc.DrawGeometry(tinte, nullptr, p.b.Build(ui::FillRule::Nonzero));
  dc.Pop();
  return true;
}

inline std::vector<std::uint8_t> Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

// Opaque surfaces in the test binary's build folder (ui/graphics/testhilfe/Flaechenbild.h).
using ui::test::SchreibePng;

}  // namespace varnek::fonts::test
