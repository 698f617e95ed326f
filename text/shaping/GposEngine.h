#pragma once
// Glyph positioning over a font's "GPOS": single adjustments, mark-to-base, mark-to-ligature
// and mark-to-mark attachment and chained contexts (format 3) of chosen features; marks are
// known through the "GDEF" glyph classes, and lookup flags and mark glyph sets decide which
// glyphs a lookup sees. Pair adjustments are left to GlyphKerning. One engine serves one
// thread at a time (per-call state).
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/LayoutTabelle.h"
#include "text/shaping/ShapedGlyph.h"

namespace varnek::text {

class GposEngine {
public:
  using Lookup = text::Lookup;

  // None when the font has no usable "GPOS". Reads the font's bytes in place: the font must
  // outlive the engine.
  static std::shared_ptr<GposEngine> Build(const fonts::TrueTypeFont& font);

  bool HasAny() const { return !tabelle_.features.empty() && !tabelle_.lookups.empty(); }
  bool IsMark(std::int32_t glyph) const { return KlasseVon(glyph) == 3; }
  std::int32_t KlasseVon(std::int32_t glyph) const {
    return glyph >= 0 && static_cast<std::size_t>(glyph) < klassen_.size() ? klassen_[static_cast<std::size_t>(glyph)]
                                                                           : 0;
  }
  const std::vector<Lookup>& Lookups() const { return tabelle_.lookups; }
  // A request's lookups in the language system of the script tags.
  std::vector<std::int32_t> LookupsOf(std::span<const std::string_view> features, layout::Skriptwahl wahl = {}) {
    return mengen_.Menge(tabelle_, features, wahl);
  }

  // komponenten: per glyph the ligature component a mark stood after (-1 or none: the last).
  std::vector<ShapedGlyph> Apply(std::span<const ShapedGlyph> glyphs, bool rightToLeft,
                                 std::span<const std::string_view> features, layout::Skriptwahl wahl = {},
                                 std::span<const std::int32_t> komponenten = {});

  // The "GDEF" glyph classes of a font (index: glyph id; 0 where none is stored).
  static std::vector<std::uint8_t> ReadGdefClasses(const fonts::TrueTypeFont& font);

private:
  GposEngine(fonts::ByteSpan d, layout::LayoutTabelle t, std::vector<std::uint8_t> k, layout::Glyphklassen gk)
      : d_(d), tabelle_(std::move(t)), klassen_(std::move(k)), glyphklassen_(std::move(gk)) {}
  bool Sieht(std::int32_t glyph) {
    return !lookup_ || !layout::Filtert(*lookup_) || !layout::Uebergeht(d_, glyphklassen_, *lookup_, glyph, &hilfe_);
  }
  bool ApplyMarkToLigature(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos);
  void ApplyLookup(std::int32_t index, std::vector<ShapedGlyph>& g);
  bool ApplySubtable(std::int32_t type, std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos);
  bool ApplySingle(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos);
  bool ApplyMarkToBase(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos);
  bool ApplyMarkToMark(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos);
  bool ApplyChainContext(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos);
  void ApplyValueRecord(std::int64_t o, std::uint32_t format, ShapedGlyph& glyph);

  std::int32_t Cov(std::int64_t o, std::int32_t glyph) { return hilfe_.Index(d_, o, glyph); }
  std::int32_t Klasse(std::int64_t o, std::int32_t glyph) { return layout::ClassOf(d_, o, glyph, &hilfe_); }

  fonts::ByteSpan d_;
  layout::LayoutTabelle tabelle_;
  layout::Suchhilfe hilfe_;
  layout::MengenSpeicher mengen_;
  layout::FilterSpeicher filter_;
  std::vector<std::uint8_t> klassen_;
  layout::Glyphklassen glyphklassen_;
  const Lookup* lookup_ = nullptr;  // whose flags decide what matching sees
  std::span<const std::int32_t> komponenten_;
  layout::Vorfilter lauf_;  // the glyphs of the current call
  layout::Glyphmenge laufMenge_;
  bool rechtsNachLinks_ = false;
  // Linear mark attachment: the base before every position (positioning keeps the glyph
  // ids, so it is found once per call), and the advances from that base up to the last mark
  // attached in this lookup, valid while no advance before that mark changes.
  std::vector<std::int32_t> basisVor_;
  bool basisGueltig_ = false;
  const ShapedGlyph* anfang_ = nullptr;
  std::int32_t summeBasis_ = -1, summeBis_ = -1;
  std::int64_t summe_ = 0;
  std::int32_t depth_ = 0;
  std::int32_t work_ = 0;
};

}  // namespace varnek::text
