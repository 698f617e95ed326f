#pragma once
// The table walk both layout engines share: the LookupList with its subtables (extension
// subtables replaced by their targets) and the FeatureList as a map from tag to lookups.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::text {

// One LookupList entry: an extension lookup carries the type it wraps.
struct Lookup {
  std::int32_t Type = 0;
  std::shared_ptr<const std::vector<std::int64_t>> SubOffsets;
  std::uint16_t Flag = 0;    // lookupFlag
  std::int32_t Filter = -1;  // the mark glyph set of UseMarkFilteringSet, -1 for none

  bool operator==(const Lookup& b) const { return Type == b.Type && SubOffsets == b.SubOffsets; }
  std::string Text() const;
};

namespace layout {

// A four-byte tag as one number, first byte highest.
constexpr std::uint32_t Tag(std::string_view t) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | (i < t.size() ? static_cast<unsigned char>(t[i]) : 0x20u);
  return v;
}

// The script tags a run asks for, best first. Empty: every feature record, whatever its
// script (the readers' own tests and fonts without a ScriptList).
using Skriptwahl = std::span<const std::uint32_t>;

struct LayoutTabelle {
  std::vector<Lookup> lookups;
  std::unordered_map<std::string, std::vector<std::int32_t>> features;
  struct Merkmal {
    std::uint32_t tag = 0;
    std::vector<std::int32_t> lookups;
  };
  std::vector<Merkmal> records;  // the FeatureList in stored order
  // Per script tag, the feature records of its default language system (the required one
  // included); a script without one has an empty list.
  std::unordered_map<std::uint32_t, std::vector<std::uint16_t>> skripte;
  bool hatSkriptliste = false;
};

// The feature records a run may use: null for all of them (no choice, or a table without a
// ScriptList); otherwise those of the first script found, then of "DFLT", "dflt", "latn".
const std::vector<std::uint16_t>* Sprachsystem(const LayoutTabelle& t, Skriptwahl wahl);

// What lookup flags ask of "GDEF": glyph classes, mark attachment classes, mark glyph sets.
struct Glyphklassen {
  std::vector<std::uint8_t> klasse;  // by glyph id; 0 where none is stored
  std::int64_t anhang = -1;          // MarkAttachClassDef, -1 for none
  std::vector<std::int64_t> mengen;  // the coverage of each mark glyph set
  std::uint8_t KlasseVon(std::int32_t g) const {
    return g >= 0 && static_cast<std::size_t>(g) < klasse.size() ? klasse[static_cast<std::size_t>(g)] : 0;
  }
};
// The attachment classes and mark glyph sets of the "GDEF" at g beside the glyph classes
// given; a damaged part is left out.
Glyphklassen LiesGlyphklassen(fonts::ByteSpan d, std::int64_t g, std::vector<std::uint8_t> klassen);

// The exact glyph set of a coverage, as bits, where its glyph ids are small enough; without
// one (`offen`) every glyph may pass.
struct Glyphmenge {
  static constexpr std::int32_t kHoechstens = 16384;  // larger ids keep only the masks
  bool offen = true;
  std::vector<std::uint64_t> bits;
  // Per word of bits, the glyphs before it: where the coverage index is each glyph's rank
  // (sorted, and ranges that number on), it is read from here; empty otherwise.
  std::vector<std::uint16_t> vor;
  std::int32_t Rang(std::int32_t g) const {
    const auto u = static_cast<std::uint32_t>(g);
    std::uint64_t x = bits[u >> 6] & ((1ull << (u & 63)) - 1);
    // counted in place: without a popcount instruction in the base set it would be a call
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return vor[u >> 6] + static_cast<std::int32_t>((x * 0x0101010101010101ull) >> 56);
  }
  bool Enthaelt(std::int32_t g) const {
    if (offen) return true;
    const auto u = static_cast<std::uint32_t>(g);
    return (u >> 6) < bits.size() && (bits[u >> 6] >> (u & 63) & 1);
  }
  // From the coverage at o; anything unreadable or too large leaves it open.
  static Glyphmenge Aus(fonts::ByteSpan d, std::int64_t o);
  // Fills `vor` when the coverage at o (sorted without overlaps) numbers its glyphs by rank.
  void Zaehle(fonts::ByteSpan d, std::int64_t o);
  void Vereinige(const Glyphmenge& b);
  // Empty and closed, for a list's glyphs to be taken one by one (ids beyond the limit are in
  // no closed set, so they are left out).
  void Leere();
  void Nimm(std::int32_t g) {
    const auto u = static_cast<std::uint32_t>(g);
    if (u >= static_cast<std::uint32_t>(kHoechstens)) return;
    if (bits.size() <= (u >> 6)) bits.resize((u >> 6) + 1, 0);
    bits[u >> 6] |= 1ull << (u & 63);
  }
  // False when no glyph of `lauf` (a closed set of a list's glyphs) lies in this set.
  bool Schneidet(const Glyphmenge& lauf) const {
    if (offen) return true;
    const std::size_t n = std::min(bits.size(), lauf.bits.size());
    for (std::size_t i = 0; i < n; ++i)
      if (bits[i] & lauf.bits[i]) return true;
    return false;
  }
};

class Suchhilfe;
// The lookup's flags pass over the glyph: a base, ligature or mark it ignores, or a mark
// outside its attachment class or mark glyph set.
bool Uebergeht(fonts::ByteSpan d, const Glyphklassen& k, const Lookup& l, std::int32_t glyph, Suchhilfe* hilfe);
inline bool Filtert(const Lookup& l) { return (l.Flag & 0xFF1E) != 0; }

inline constexpr std::int64_t SubtabellenGrenze = 65536;
inline constexpr std::int64_t FeatureIndexGrenze = 65536;
inline constexpr std::int32_t ArbeitsGrenze = 0x100000;
inline constexpr std::int32_t TiefenGrenze = 16;

// None when the table cannot be read whole, is beyond the limits or has no lookups or
// features.
std::optional<LayoutTabelle> LiesLayout(fonts::ByteSpan d, std::int64_t tabelle, std::uint16_t extensionTyp);
// The ScriptList into t.skripte; a damaged one leaves every record usable.
void LiesSkripte(fonts::ByteSpan d, std::int64_t tabelle, LayoutTabelle& t);

// The lookups of the requested tags, each once, ascending.
std::vector<std::int32_t> LookupMenge(const LayoutTabelle& t, std::span<const std::string_view> features,
                                      Skriptwahl wahl = {});

// Remembers which coverages and class definitions are sorted without overlaps: there a
// binary search gives what the scan in stored order gives. Per engine, so per thread.
class Suchhilfe {
  static constexpr std::size_t kPlaetze = 256;

public:
  bool Sortiert(fonts::ByteSpan d, std::int64_t o, bool klassen) {
    // every coverage search asks: a direct-mapped slot answers before the map
    Platz& p = plaetze_[(static_cast<std::uint64_t>(o) ^ (static_cast<std::uint64_t>(o) >> 9)) % kPlaetze];
    if (p.offset == o && p.klassen == klassen) return p.sortiert;
    const bool s = Pruefe(d, o, klassen);
    p = {o, klassen, s};
    return s;
  }

  // The glyph is in the coverage at o (as CoverageIndex(...) >= 0), from the coverage's bit
  // set where it has one.
  bool Deckt(fonts::ByteSpan d, std::int64_t o, std::int32_t glyph);
  // CoverageIndex(d, o, glyph, this), by rank where the coverage allows.
  std::int32_t Index(fonts::ByteSpan d, std::int64_t o, std::int32_t glyph);

private:
  bool Pruefe(fonts::ByteSpan d, std::int64_t o, bool klassen);
  struct Mengenplatz {
    std::int64_t offset = -1;
    const Glyphmenge* menge = nullptr;
  };
  const Glyphmenge& MengeVon(fonts::ByteSpan d, std::int64_t o);
  Mengenplatz mengenPlaetze_[kPlaetze];
  std::unordered_map<std::int64_t, Glyphmenge> mengen_;
  struct Platz {
    std::int64_t offset = -1;
    bool klassen = false;
    bool sortiert = false;
  };
  Platz plaetze_[kPlaetze];
  std::unordered_map<std::int64_t, bool> sortiert_;
};

// The first match in stored order; -1 when not covered.
std::int32_t CoverageIndex(fonts::ByteSpan d, std::int64_t o, std::int32_t glyph, Suchhilfe* hilfe = nullptr);
// The class of the first range holding the glyph; 0 when none.
std::int32_t ClassOf(fonts::ByteSpan d, std::int64_t o, std::int32_t glyph, Suchhilfe* hilfe = nullptr);

// A quick "certainly not" for a glyph against the coverage a subtable starts with (three
// 64-bit masks over shifted glyph ids). A glyph that fails it makes the subtable not apply,
// as the coverage itself would.
struct Vorfilter {
  std::uint64_t m[3] = {~0ull, ~0ull, ~0ull};
  bool Vielleicht(std::int32_t g) const {
    auto u = static_cast<std::uint32_t>(g);
    return (m[0] >> (u & 63) & 1) && (m[1] >> ((u >> 4) & 63) & 1) && (m[2] >> ((u >> 9) & 63) & 1);
  }
  void Vereinige(const Vorfilter& b) {
    for (int i = 0; i < 3; ++i) m[i] |= b.m[i];
  }
  void Nimm(std::int32_t g) {
    auto u = static_cast<std::uint32_t>(g);
    m[0] |= 1ull << (u & 63);
    m[1] |= 1ull << ((u >> 4) & 63);
    m[2] |= 1ull << ((u >> 9) & 63);
  }
  // False when no glyph of `lauf` (a filter made of a run's glyphs) can pass this one.
  bool Trifft(const Vorfilter& lauf) const { return (m[0] & lauf.m[0]) && (m[1] & lauf.m[1]) && (m[2] & lauf.m[2]); }
  // From the coverage at o; anything unreadable lets every glyph through.
  static Vorfilter Aus(fonts::ByteSpan d, std::int64_t o);
  static Vorfilter Leer() {
    Vorfilter f;
    f.m[0] = f.m[1] = f.m[2] = 0;
    return f;
  }
};

// The union of the filters of a list of lookups: a glyph that fails it starts none of them.
struct Listenfilter {
  Vorfilter alle;
  Glyphmenge genau;
  bool Vielleicht(std::int32_t g) const { return alle.Vielleicht(g) && genau.Enthaelt(g); }
};

// Per lookup, built on first use: the filter of each subtable and their union.
class FilterSpeicher {
public:
  struct Eintrag {
    bool gebaut = false;
    Vorfilter alle;
    std::vector<Vorfilter> je;
    Glyphmenge alleGenau;
    std::vector<Glyphmenge> jeGenau;
    // A glyph the lookup, or its subtable k, may start at.
    bool Vielleicht(std::int32_t g) const { return alle.Vielleicht(g) && alleGenau.Enthaelt(g); }
    bool Vielleicht(std::size_t k, std::int32_t g) const { return je[k].Vielleicht(g) && jeGenau[k].Enthaelt(g); }
  };
  // positionierung: GPOS lookup types, else GSUB
  const Eintrag& Von(fonts::ByteSpan d, const LayoutTabelle& t, std::size_t index, bool positionierung);

private:
  std::vector<Eintrag> eintraege_;
};

// The lookups of a request, kept for the few fixed tag lists the callers use. A request is
// known by its four-byte tags packed into integers: a tag of another length names no feature
// and adds no lookup, so it is left out of the key.
class MengenSpeicher {
public:
  const std::vector<std::int32_t>& Menge(const LayoutTabelle& t, std::span<const std::string_view> features,
                                         Skriptwahl wahl = {});

private:
  struct Eintrag {
    std::vector<std::uint32_t> schluessel;
    std::vector<std::int32_t> menge;
  };
  std::vector<Eintrag> eintraege_;
  std::size_t zuletzt_ = 0;
};

}  // namespace layout
}  // namespace varnek::text

template <>
struct std::hash<varnek::text::Lookup> {
  std::size_t operator()(const varnek::text::Lookup& l) const noexcept {
    return std::hash<std::int32_t>{}(l.Type) * 31 + std::hash<const void*>{}(l.SubOffsets.get());
  }
};
