#pragma once
// One positioned glyph of a shaping result, in font design units.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace varnek::text {

struct ShapedGlyph {
  std::int32_t Glyph = 0;
  std::int32_t XAdvance = 0;
  std::int32_t XOffset = 0;
  std::int32_t YOffset = 0;  // positive upwards
  std::int32_t Cluster = 0;  // index of the code point the glyph is attributed to

  bool operator==(const ShapedGlyph&) const = default;
  std::string Text() const;
};

}  // namespace varnek::text

template <>
struct std::hash<varnek::text::ShapedGlyph> {
  std::size_t operator()(const varnek::text::ShapedGlyph& g) const noexcept {
    std::size_t h = 17;
    for (std::int32_t v : {g.Glyph, g.XAdvance, g.XOffset, g.YOffset, g.Cluster})
      h = h * 31 + std::hash<std::int32_t>{}(v);
    return h;
  }
};
