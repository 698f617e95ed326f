#pragma once
// Variable OpenType fonts: the axes of fvar and static instances as new font bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fonts/variable/MutableGlyph.h"

namespace varnek::fonts {

struct VariationAxis {
  std::string Tag;
  double Min = 0;
  double Default = 0;
  double Max = 0;
  bool operator==(const VariationAxis& o) const;
  std::string Text() const;
};

class VariableFont {
public:
  // Axis tag to user-space value; tags the font lacks are ignored.
  using Koordinaten = std::map<std::string, double, std::less<>>;

  // Points plus shifts collected for one composite, nested components included. Real
  // composites collect a few hundred; components that fan out would cost exponential time.
  static constexpr std::int64_t kVisitBudget = std::int64_t{1} << 20;

  class BoundsAccumulator {
  public:
    void Add(double x, double y);
    const std::vector<std::pair<double, double>>& Points() const noexcept { return punkte_; }
    bool HasPoints() const noexcept { return !punkte_.empty(); }
    double MinX() const noexcept { return minX_; }
    double MinY() const noexcept { return minY_; }
    double MaxX() const noexcept { return maxX_; }
    double MaxY() const noexcept { return maxY_; }

  private:
    std::vector<std::pair<double, double>> punkte_;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  };

  struct Transform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  };

  static bool IsVariable(const TrueTypeFont& font) { return font.HatTabelle("fvar"); }
  // fvar order; empty without fvar. An axis whose minimum lies above its maximum is damaged data.
  static std::vector<VariationAxis> Axes(const TrueTypeFont& font);

  static std::vector<std::uint8_t> Instantiate(const TrueTypeFont::Zeiger& font, const Koordinaten& userCoords);
  static std::vector<std::uint8_t> InstantiateCore(const TrueTypeFont::Zeiger& font, const Koordinaten& userCoords);

  static double Normalize(const VariationAxis& axis, double value);
  static void ApplyAvar(const TrueTypeFont& font, std::vector<double>& coords);
  static std::vector<std::pair<std::vector<double>, std::vector<double>>> AvarSegments(const TrueTypeFont& font);
  static double RemapSegment(const std::vector<double>& from, const std::vector<double>& to, double value);
  static double Fixed(ByteSpan bytes, std::int64_t offset);
  // To the F2Dot14 grid, ties to even.
  static double Runde(double v);

  // `budget` counts down the points and components this composite may still collect.
  static void VisitPoints(std::int32_t glyph, const std::vector<MutableGlyph>& glyphs, const Transform& t,
                          BoundsAccumulator& acc, std::int32_t depth, std::int64_t& budget);
};

}  // namespace varnek::fonts

template <>
struct std::hash<varnek::fonts::VariationAxis> {
  std::size_t operator()(const varnek::fonts::VariationAxis& a) const noexcept;
};
