#pragma once
// Glyph substitution over a font's "GSUB": single, multiple, ligature, contextual and
// chained-context lookups of chosen features in the run's language system, keeping a cluster
// tracking list in step. Lookup flags and mark glyph sets decide which glyphs a lookup sees;
// per-glyph feature masks which glyphs it may change. One engine serves one thread at a time
// (per-call state).
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/Kettenkontext.h"
#include "text/shaping/LayoutTabelle.h"

namespace varnek::text {

class GsubEngine {
public:
  using Lookup = text::Lookup;

  // None when the font has no usable "GSUB". The engine reads the font's bytes in place:
  // the font must outlive it.
  static std::shared_ptr<GsubEngine> Build(const fonts::TrueTypeFont& font);

  bool HasAny() const { return !tabelle_.features.empty() && !tabelle_.lookups.empty(); }
  const std::vector<Lookup>& Lookups() const { return tabelle_.lookups; }
  const std::unordered_map<std::string, std::vector<std::int32_t>>& Features() const { return tabelle_.features; }

  // tracking: the caller's cluster tracking list, changed in place, or null.
  // wahl: the run's script tags; the features come from its language system.
  std::vector<std::int32_t> ApplyTracked(std::span<const std::int32_t> glyphs, std::vector<std::int32_t>* tracking,
                                         std::span<const std::string_view> features, layout::Skriptwahl wahl = {});
  // The same on the caller's list, changed in place.
  void ApplyInPlace(std::vector<std::int32_t>& glyphs, std::vector<std::int32_t>* tracking,
                    std::span<const std::string_view> features, layout::Skriptwahl wahl = {});
  // A request's lookups, found once for callers that repeat it on many short lists.
  std::vector<std::int32_t> LookupsOf(std::span<const std::string_view> features, layout::Skriptwahl wahl = {}) {
    return mengen_.Menge(tabelle_, features, wahl);
  }
  void ApplyLookups(std::vector<std::int32_t>& glyphs, std::vector<std::int32_t>* tracking,
                    std::span<const std::int32_t> lookups);
  // The union of the lookups' filters: a list none of whose glyphs passes it is left as it is.
  layout::Listenfilter FilterVon(std::span<const std::int32_t> lookups);

  // Lists kept in step with the glyphs, each optional: the cluster tracking list; per glyph
  // the features it takes as bits (a lookup changes only glyphs its mask meets, as an input
  // glyph or where it starts); per glyph the ligature component a mark stood after (-1: the
  // last component, or no ligature).
  struct Spuren {
    std::vector<std::int32_t>* tracking = nullptr;
    std::vector<std::uint32_t>* masken = nullptr;
    std::vector<std::int32_t>* komponenten = nullptr;
  };
  void ApplyLookups(std::vector<std::int32_t>& glyphs, const Spuren& spuren, std::span<const std::int32_t> lookups,
                    std::uint32_t maske);
  const layout::Glyphklassen& Klassen() const { return klassen_; }

private:
  GsubEngine(fonts::ByteSpan d, layout::LayoutTabelle t, layout::Glyphklassen k)
      : d_(d), tabelle_(std::move(t)), klassen_(std::move(k)) {}
  // The current lookup sees the glyph (its flags do not pass over it).
  bool Sieht(std::int32_t glyph) {
    return !lookup_ || !layout::Filtert(*lookup_) || !layout::Uebergeht(d_, klassen_, *lookup_, glyph, &hilfe_);
  }
  bool Maske(std::size_t stelle) const { return !masken_ || ((*masken_)[stelle] & maske_) != 0; }
  void ApplyLookup(std::int32_t index, std::vector<std::int32_t>& glyphs);
  std::int32_t ApplySubtable(std::int32_t type, std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  std::int32_t ApplySingle(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  std::int32_t ApplyMultiple(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  std::int32_t ApplyLigature(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  // The components of the first ligature of subtable s that matches at pos (0 for none).
  std::int32_t LigaturAn(std::int64_t s, const std::vector<std::int32_t>& glyphs, std::int32_t pos,
                         std::int32_t& ligatur);
  // A ligature lookup at the top: the output is built in one pass, not erased from the middle.
  void ApplyLigaturLookup(const Lookup& l, const layout::FilterSpeicher::Eintrag& filter,
                          std::vector<std::int32_t>& glyphs);
  std::int32_t ApplyContext(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  std::int32_t ApplyChainContext(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  std::int32_t ApplyChainFormat1(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  std::int32_t ApplyChainFormat2(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  std::int32_t ApplyChainFormat3(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos);
  // Rule at r (format 1 or 2): -1 without a match, else how far the lookup moves on; classes: the three class
  // definitions, or null for glyph ids.
  std::int32_t ApplyRule(std::int64_t r, std::vector<std::int32_t>& glyphs, std::int32_t pos,
                         const std::int64_t* classes);
  // The position after the rule's input, once its records ran.
  std::int32_t ApplyNestedRecords(std::int64_t records, std::uint32_t count, std::vector<std::int32_t>& glyphs,
                                  layout::Kettentreffer& t);

  std::int32_t Cov(std::int64_t o, std::int32_t glyph) { return hilfe_.Index(d_, o, glyph); }
  std::int32_t Klasse(std::int64_t o, std::int32_t glyph) { return layout::ClassOf(d_, o, glyph, &hilfe_); }

  fonts::ByteSpan d_;
  layout::LayoutTabelle tabelle_;
  layout::Suchhilfe hilfe_;
  layout::MengenSpeicher mengen_;
  layout::FilterSpeicher filter_;
  layout::Glyphklassen klassen_;
  const Lookup* lookup_ = nullptr;  // whose flags decide what matching sees
  std::vector<std::uint32_t>* masken_ = nullptr;
  std::uint32_t maske_ = ~0u;
  std::vector<std::int32_t>* komponenten_ = nullptr;
  std::vector<std::int32_t> stellen_;  // the components of the ligature last matched
  std::vector<std::uint32_t> ausMasken_;
  std::vector<std::int32_t> ausKomponenten_;
  layout::Vorfilter lauf_;  // the current glyphs, or more, while lauf_Gueltig_ holds
  layout::Glyphmenge laufMenge_;
  bool laufGueltig_ = false;
  std::vector<std::int32_t>* tracking_ = nullptr;
  std::vector<std::int32_t> aus_, ausSpur_;  // kept between calls
  std::int32_t depth_ = 0;
  std::int32_t work_ = 0;
};

}  // namespace varnek::text
