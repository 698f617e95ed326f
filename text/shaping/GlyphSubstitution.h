#pragma once
// The ligature substitutions of chosen features, applied to adjacent glyphs, with the input
// glyphs each output glyph stands for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/LayoutTabelle.h"

namespace varnek::text {

class GlyphSubstitution {
public:
  struct Run {
    std::int32_t Glyph = 0;
    std::int32_t FirstIndex = 0;
    std::int32_t Length = 0;
    bool operator==(const Run&) const = default;
    std::string Text() const;
  };
  struct Ligatur {
    std::vector<std::int32_t> rest;  // the components after the first
    std::int32_t glyph = 0;
    bool ohneMarken = false;  // the lookup's IgnoreMarks: marks between the components are passed over
  };

  // features empty: "liga" alone. Null when no ligature was found. skripte: the run's script
  // tags, whose default language system chooses the feature records (empty: all of them).
  static std::shared_ptr<const GlyphSubstitution> Build(const fonts::TrueTypeFont& font,
                                                        const std::vector<std::string>& features = {},
                                                        layout::Skriptwahl skripte = {});
  std::vector<Run> Apply(std::span<const std::int32_t> glyphs) const;
  // klassen: the font's GDEF glyph classes; marks (class 3) between the components of a
  // ligature whose lookup ignores marks stay, after the ligature. komponente receives per
  // run the component of the ligature before it that the mark stood after, else -1.
  std::vector<Run> Apply(std::span<const std::int32_t> glyphs, std::span<const std::uint8_t> klassen,
                         std::vector<std::int32_t>* komponente) const;

private:
  bool MergeOnce(std::vector<Run>& runs, std::span<const std::uint8_t> klassen,
                 std::vector<std::int32_t>& komponente) const;
  std::unordered_map<std::int32_t, std::vector<Ligatur>> karte_;
  friend struct LigaturLeser;
};

}  // namespace varnek::text

template <>
struct std::hash<varnek::text::GlyphSubstitution::Run> {
  std::size_t operator()(const varnek::text::GlyphSubstitution::Run& r) const noexcept {
    std::size_t h = std::hash<std::int32_t>{}(r.Glyph);
    h = h * 31 + std::hash<std::int32_t>{}(r.FirstIndex);
    return h * 31 + std::hash<std::int32_t>{}(r.Length);
  }
};
