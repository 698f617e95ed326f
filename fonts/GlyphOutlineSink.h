#pragma once
// Where outlines go: font units, y up, absolute coordinates. The readers never call Close; a
// figure ends at the next MoveTo or at the end of the glyph.
namespace varnek::fonts {

class IGlyphOutlineSink {
public:
  virtual ~IGlyphOutlineSink() = default;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void CubicTo(double x1, double y1, double x2, double y2, double x, double y) = 0;
  virtual void Close() = 0;
};

// A sink that takes quadratic segments as they are; others receive them raised to cubics.
class IQuadraticGlyphOutlineSink : public IGlyphOutlineSink {
public:
  virtual void QuadraticTo(double cx, double cy, double x, double y) = 0;
};

}  // namespace varnek::fonts
