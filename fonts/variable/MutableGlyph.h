/*
 * Holds one glyph as parallel coordinate vectors plus whatever is needed to write it back. A glyph
 * starts in Parse or Empty, changes through ApplyDeltas or the mutable X and Y, and leaves through
 * Encode. The box of a composite depends on other glyphs, so the caller supplies it with SetBounds
 * before encoding.
 */
#pragma once
// One glyf glyph whose coordinates can be varied and written back, with the four phantom
// points that carry its horizontal metrics after the outline points.
#include <cstdint>
#include <string>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

class MutableGlyph {
public:
  // A copy of one component's values; changing it does not touch the glyph.
  struct Component {
    std::int32_t GlyphIndex = 0;
    // Maps a point to (A*x + C*y, B*x + D*y); the defaults are the identity.
    double A = 1, B = 0, C = 0, D = 1;
    // An offset if IsXy is set, otherwise two point numbers: Ex in the parent, Ey in the
    // component.
    std::int32_t Ex = 0, Ey = 0;
    bool IsXy = false;
    bool ArgsAreWords = false;
    bool operator==(const Component& o) const;
    std::string Text() const;
  };

  static MutableGlyph Parse(ByteSpan font, std::int64_t offset, std::int32_t advance, std::int32_t lsb);
  static MutableGlyph ParseComposite(ByteSpan font, std::int64_t offset, std::int32_t advance, std::int32_t lsb);
  static MutableGlyph Empty(std::int32_t advance);

  bool IsComposite() const noexcept { return composite_; }
  bool IsEmpty() const noexcept { return leer_; }
  std::int32_t NumberOfContours() const noexcept { return numberOfContours_; }
  const std::vector<std::int32_t>& EndPoints() const noexcept { return endPoints_; }
  const std::vector<std::uint8_t>& Instructions() const noexcept { return instructions_; }
  // Leaves out the phantom points; for a composite it is the number of components.
  std::int32_t PointCount() const noexcept { return pointCount_; }
  // Holds PointCount() + 4 values; callers may change them but must keep the length.
  std::vector<std::int32_t>& X() noexcept { return x_; }
  std::vector<std::int32_t>& Y() noexcept { return y_; }
  const std::vector<std::int32_t>& X() const noexcept { return x_; }
  const std::vector<std::int32_t>& Y() const noexcept { return y_; }
  const std::vector<bool>& OnCurve() const noexcept { return onCurve_; }
  // Fixed while parsing; ApplyDeltas does not update it.
  std::int32_t XMin() const noexcept { return xMin_; }

  bool HasBounds() const noexcept { return hasBounds_; }
  std::int32_t BoundsXMin() const noexcept { return bounds_[0]; }
  std::int32_t BoundsYMin() const noexcept { return bounds_[1]; }
  std::int32_t BoundsXMax() const noexcept { return bounds_[2]; }
  std::int32_t BoundsYMax() const noexcept { return bounds_[3]; }
  // Only EncodeComposite uses this box; Encode computes that of a simple glyph from its points.
  void SetBounds(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax);

  // Adds ⌊d + 0.5⌋ to every coordinate, phantom points included; NaN adds nothing, results
  // saturate at the 32-bit range.
  void ApplyDeltas(const std::vector<double>& dx, const std::vector<double>& dy);

  std::vector<std::uint8_t> Encode() const;
  std::vector<std::uint8_t> EncodeComposite() const;
  std::vector<Component> Components() const;

  static std::int32_t Min(const std::vector<std::int32_t>& values, std::int32_t count);
  static std::int32_t Max(const std::vector<std::int32_t>& values, std::int32_t count);
  static void WriteI16(std::vector<std::uint8_t>& stream, std::int32_t value);
  static void WriteU16(std::vector<std::uint8_t>& stream, std::uint32_t value);

private:
  // A component record as read. Varied offsets live in x_ and y_, not in arg1 and arg2.
  struct Eintrag {
    std::uint16_t flags = 0;
    std::uint16_t glyphIndex = 0;
    std::int32_t arg1 = 0, arg2 = 0;
    bool argsAreWords = false;
    bool isXy = false;
    double a = 1, b = 0, c = 0, d = 1;
    // 0, 2, 4 or 8 bytes, depending on the transform flags.
    std::vector<std::uint8_t> transformBytes;
  };

  void Phantome(std::int32_t advance, std::int32_t lsb);

  bool composite_ = false;
  bool leer_ = false;
  std::int32_t numberOfContours_ = 0;
  std::vector<std::int32_t> endPoints_;
  std::vector<std::uint8_t> instructions_;
  std::int32_t pointCount_ = 0;
  std::vector<std::int32_t> x_, y_;
  std::vector<bool> onCurve_;
  std::int32_t xMin_ = 0;
  std::vector<Eintrag> eintraege_;
  bool hasBounds_ = false;
  std::int32_t bounds_[4] = {0, 0, 0, 0};
};

}  // namespace varnek::fonts
