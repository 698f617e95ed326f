#pragma once
// Mark attachment data of "GPOS" read into maps once: the displacement that puts a mark on a
// base, a ligature component or the mark before it is then a few lookups. Anchors stay with
// the subtable that holds them: a font may keep a mark's lower anchors in one lookup and its
// upper ones in another, under the same class number.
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
    std::int32_t stelle = 0;  // the subtable, counted in lookup order
    std::int32_t lookup = 0;
    std::int32_t klasse = 0, x = 0, y = 0;
  };
  struct Platz {
    std::int32_t x = 0, y = 0;
    bool da = false;
  };
  using MarkKarte = std::unordered_map<std::int32_t, std::vector<MarkAnker>>;
  // key: subtable and glyph (Schluessel)
  using BasisKarte = std::unordered_map<std::uint64_t, std::vector<Platz>>;
  using LigaturKarte = std::unordered_map<std::uint64_t, std::vector<std::vector<Platz>>>;

  // features empty: "mark" alone. None when no mark-to-base or mark-to-ligature entry was
  // read. Raises the data error of a font whose tables ask for more entries than any real
  // font needs.
  static std::shared_ptr<const MarkPositioning> Build(const fonts::TrueTypeFont& font,
                                                      const std::vector<std::string>& features = {});

  // The lookups in their order each put the mark where their first fitting subtable says;
  // the last lookup that fits wins, as when they run one after the other. komponente: the
  // ligature component the mark belongs to, -1 for the last.
  bool TryOffset(std::int32_t base, std::int32_t mark, std::int32_t& dx, std::int32_t& dy,
                 std::int32_t komponente = -1) const;
  bool TryMarkOffset(std::int32_t previousMark, std::int32_t mark, std::int32_t& dx, std::int32_t& dy) const;
  // The glyph has a mark anchor for attaching to a base or a ligature.
  bool IstMarke(std::int32_t glyph) const { return marken_.find(glyph) != marken_.end(); }
  // The glyph has ligature anchors: marks on it attach to one of its components.
  bool IstLigatur(std::int32_t glyph) const { return ligaturGlyphen_.find(glyph) != ligaturGlyphen_.end(); }

  static std::uint64_t Schluessel(std::int32_t stelle, std::int32_t glyph) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(stelle)) << 32 | static_cast<std::uint32_t>(glyph);
  }

private:
  MarkKarte marken_, mark1_;
  BasisKarte basen_, mark2_;
  LigaturKarte ligaturen_;
  std::unordered_map<std::int32_t, bool> ligaturGlyphen_;
  friend struct AnkerLeser;
};

}  // namespace varnek::text
