#pragma once
// COLR version 0 layers and CPAL palettes, read as plain data; the face turns them into
// outlines and brushes and caches them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fonts/TrueTypeFont.h"

namespace varnek::fonts {

struct ColorLayer {
  std::int32_t GlyphId = 0;
  double R = 0, G = 0, B = 0, A = 0;
  bool operator==(const ColorLayer& o) const;
  std::string Text() const;
};

struct ColorGlyphLayer {
  std::int32_t GlyphId = 0;
  std::int32_t PaletteIndex = 0;
  bool operator==(const ColorGlyphLayer&) const = default;
  std::string Text() const;
};

// A run of one shared array. Lists that overlap in the file share their elements, so the
// memory stays proportional to the table however often a range is referred to.
template <class T>
class GeteilteListe {
public:
  GeteilteListe() = default;
  GeteilteListe(std::shared_ptr<const std::vector<T>> alle, std::size_t start, std::size_t anzahl)
      : alle_(std::move(alle)), start_(start), anzahl_(anzahl) {}
  std::size_t size() const noexcept { return anzahl_; }
  bool empty() const noexcept { return anzahl_ == 0; }
  const T& operator[](std::size_t i) const { return (*alle_)[start_ + i]; }
  const T* begin() const noexcept { return alle_ ? alle_->data() + start_ : nullptr; }
  const T* end() const noexcept { return begin() + anzahl_; }
  std::vector<T> Kopie() const { return {begin(), end()}; }

private:
  std::shared_ptr<const std::vector<T>> alle_;
  std::size_t start_ = 0, anzahl_ = 0;
};

namespace ColorFont {

using Farbe = std::array<double, 4>;  // R, G, B, A
using Palette = GeteilteListe<Farbe>;
using LayerMap = std::map<std::int32_t, GeteilteListe<ColorGlyphLayer>>;

bool IsColor(const TrueTypeFont::Zeiger& font);
std::vector<Palette> Palettes(const TrueTypeFont::Zeiger& font);
LayerMap RawLayers(const TrueTypeFont::Zeiger& font);
std::vector<ColorLayer> ReadPalette(ByteSpan data, std::int64_t cpalOffset, std::int64_t paletteIndex);

// The table's absolute offset, -1 when absent or negative.
std::int64_t Tabelle(const TrueTypeFont& font, std::string_view tag, std::int64_t* laenge = nullptr);
}  // namespace ColorFont

}  // namespace varnek::fonts
