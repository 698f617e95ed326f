#pragma once
// Mark attachment data of "GPOS" read into maps once: the displacement that puts a mark on a
// base, or on the mark before it, is then one lookup.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fonts/TrueTypeFont.h"

namespace varnek::text {

class MarkPositioning {
public:
  struct MarkAnker {
    std::int32_t klasse = 0, x = 0, y = 0;
  };
  struct Platz {
    std::int32_t x = 0, y = 0;
    bool da = false;
  };
  using MarkKarte = std::unordered_map<std::int32_t, MarkAnker>;
  using BasisKarte = std::unordered_map<std::int32_t, std::vector<Platz>>;

  // features empty: "mark" alone. None when no mark-to-base entry was read. Raises the data
  // error of a font whose tables ask for more entries than any real font needs.
  static std::shared_ptr<const MarkPositioning> Build(const fonts::TrueTypeFont& font,
                                                      const std::vector<std::string>& features = {});

  bool TryOffset(std::int32_t base, std::int32_t mark, std::int32_t& dx, std::int32_t& dy) const;
  bool TryMarkOffset(std::int32_t previousMark, std::int32_t mark, std::int32_t& dx, std::int32_t& dy) const;
  // The glyph has a mark anchor for attaching to a base.
  bool IstMarke(std::int32_t glyph) const { return marken_.find(glyph) != marken_.end(); }

private:
  static bool Suche(const MarkKarte& marken, const BasisKarte& basen, std::int32_t base, std::int32_t mark,
                    std::int32_t& dx, std::int32_t& dy);
  MarkKarte marken_, mark1_;
  BasisKarte basen_, mark2_;
  friend struct AnkerLeser;
};

}  // namespace varnek::text
