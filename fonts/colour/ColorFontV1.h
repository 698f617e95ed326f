#pragma once
// The COLR version 1 paint graph of a glyph, flattened into painting order: each layer is a
// glyph outline with one fill under one transform, tagged with its composite mode.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fonts/colour/ColorFont.h"
#include "fonts/colour/ItemVariationStore.h"

namespace varnek::fonts {

// The byte is carried over unchecked, so values above Luminosity occur.
enum class ColorV1CompositeMode : std::uint8_t {
  Clear,
  Src,
  Dest,
  SrcOver,
  DestOver,
  SrcIn,
  DestIn,
  SrcOut,
  DestOut,
  SrcAtop,
  DestAtop,
  Xor,
  Plus,
  Screen,
  Overlay,
  Darken,
  Lighten,
  ColorDodge,
  ColorBurn,
  HardLight,
  SoftLight,
  Difference,
  Exclusion,
  Multiply,
  Hue,
  Saturation,
  Color,
  Luminosity
};
std::string Text(ColorV1CompositeMode m);

struct ColorV1Affine {
  double XX = 1, YX = 0, XY = 0, YY = 1, Dx = 0, Dy = 0;
  static constexpr ColorV1Affine Identity() { return {}; }
  std::pair<double, double> Apply(double x, double y) const { return {XX * x + XY * y + Dx, YX * x + YY * y + Dy}; }
  double MeanScale() const;
  bool operator==(const ColorV1Affine& o) const;
  std::string Text() const;
};

enum class ColorV1FillKind : std::uint8_t { Solid = 0, LinearGradient = 1, RadialGradient = 2, SweepGradient = 3 };
enum class ColorV1Extend : std::uint8_t { Pad = 0, Repeat = 1, Reflect = 2 };

struct ColorV1Stop {
  double Offset = 0, R = 0, G = 0, B = 0, A = 0;
  bool operator==(const ColorV1Stop& o) const;
  std::string Text() const;
};

struct ColorV1Fill {
  ColorV1FillKind Kind = ColorV1FillKind::Solid;
  double R = 0, G = 0, B = 0, A = 0;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, R0 = 0, R1 = 0;
  // Shared by every fill that uses the same colour line; compared as a reference.
  std::shared_ptr<const std::vector<ColorV1Stop>> Stops = Leer();
  ColorV1Extend Extend = ColorV1Extend::Pad;

  static ColorV1Fill Solid(double r, double g, double b, double a);
  static ColorV1Fill Sweep(double cx, double cy, double startDegrees, double endDegrees,
                           std::shared_ptr<const std::vector<ColorV1Stop>> stops, ColorV1Extend extend);
  bool operator==(const ColorV1Fill& o) const;
  std::string Text() const;
  static std::shared_ptr<const std::vector<ColorV1Stop>> Leer();
};

struct ColorV1Layer {
  std::int32_t GlyphId = 0;
  ColorV1Fill Fill;
  ColorV1Affine Transform;
  ColorV1CompositeMode BlendMode = ColorV1CompositeMode::SrcOver;
  bool operator==(const ColorV1Layer&) const = default;
  std::string Text() const;
};

class ColorFontV1 {
public:
  static constexpr std::int32_t kMaxTiefe = 32;
  static constexpr std::int32_t kBudget = 200000;

  struct Context {
    ByteSpan Data;
    std::vector<ColorLayer> Palette;
    std::vector<ColorV1Layer> Result;
    std::optional<ItemVariationStore> Store;
    std::vector<double> Coordinates;
    std::int64_t BaseGlyphList = 0;
    std::int64_t LayerList = -1;
    std::int32_t Budget = kBudget;
    // Every colour line is read once per call, keyed by offset and form.
    std::map<std::pair<std::int64_t, bool>, std::pair<std::shared_ptr<const std::vector<ColorV1Stop>>, ColorV1Extend>>
        Farbverlaeufe;

    // Each region's scalar once per call and each row's delta once: a row may be thousands of
    // columns wide and named by every variable field of the graph.
    std::vector<double> Scalars;
    mutable std::map<std::pair<std::int64_t, std::int64_t>, double> Zeilen;

    // The stop bytes of the distinct colour lines read so far: lines that overlap (offsets a
    // few bytes apart) may together claim no more than the data hold.
    std::int64_t StopBytes = 0;

    double Delta(std::uint32_t varIndexBase, std::int64_t k) const;
  };

  static bool IsColorV1(const TrueTypeFont::Zeiger& font);
  static std::vector<ColorV1Layer> Layers(const TrueTypeFont::Zeiger& font, std::int32_t glyphId,
                                          std::int32_t paletteIndex, std::span<const double> coordinates = {});
  static std::int64_t FindBaseGlyphPaint(ByteSpan data, std::int64_t baseGlyphListOffset, std::int32_t glyphId);
  static void Walk(Context& c, std::int64_t pos, const ColorV1Affine& transform, std::int32_t depth,
                   ColorV1CompositeMode mode);

  static double Fixed(ByteSpan d, std::int64_t pos);
  static double F2Dot14(ByteSpan d, std::int64_t pos);
  static std::int64_t U24(ByteSpan d, std::int64_t pos);
  static ColorV1Affine ReadAffine(ByteSpan d, std::int64_t pos);
  static ColorV1Affine Compose(const ColorV1Affine& a, const ColorV1Affine& b);
  static ColorV1Affine Rotate(double angle);
  static ColorV1Affine Skew(double xAngle, double yAngle);
  static ColorV1Affine AroundCenter(const ColorV1Affine& m, double cx, double cy);

  static bool TryReadTransform(ByteSpan d, std::int64_t pos, std::int64_t& child, ColorV1Affine& transform);
  static bool TryReadVarTransform(const Context& c, std::int64_t pos, std::int64_t& child, ColorV1Affine& transform);
  static bool TryResolveFill(Context& c, std::int64_t pos, const ColorV1Affine& transform, std::int32_t depth,
                             ColorV1Fill& fill);
  static std::shared_ptr<const std::vector<ColorV1Stop>> ReadColorLine(Context& c, std::int64_t pos, bool variable,
                                                                       ColorV1Extend& extend);
};

}  // namespace varnek::fonts
