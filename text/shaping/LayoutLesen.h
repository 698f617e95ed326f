#pragma once
// What the layout-table readers share: the checked big-endian reads, the table lookup, the
// feature walk and coverage lists expanded under a budget.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "basis/Fehler.h"
#include "fonts/Bytes.h"
#include "fonts/TrueTypeFont.h"
#include "text/shaping/LayoutTabelle.h"

namespace varnek::text::layout {

using fonts::ByteSpan;

inline std::uint16_t U16(ByteSpan d, std::int64_t o) { return fonts::lesen::U16(d, o); }
inline std::int16_t S16(ByteSpan d, std::int64_t o) { return fonts::lesen::S16(d, o); }
inline std::uint32_t U32(ByteSpan d, std::int64_t o) { return fonts::lesen::U32(d, o); }

// Absolute offset of a table in the font's bytes, -1 when the font has none.
std::int64_t TabellenOffset(const fonts::TrueTypeFont& font, std::string_view tag);

// Ranges in a coverage or class definition ask for one entry per glyph; a few hundred bytes
// of ranges can ask for billions. Every reader build counts what it expands or visits here.
class Ausdehnung {
public:
  static constexpr std::int64_t JeTabelle = 65536;
  static constexpr std::int64_t Gesamt = std::int64_t{1} << 22;

  void Nimm(std::int64_t n) {
    gesamt_ += n;
    if (gesamt_ > Gesamt) Zuviel();
  }
  [[noreturn]] static void Zuviel();

private:
  std::int64_t gesamt_ = 0;
};

// Coverage format 1 in order, format 2 range by range; any other format gives nothing.
std::vector<std::int32_t> CoverageListe(ByteSpan d, std::int64_t o, Ausdehnung& budget);

// The lookup list indices of every FeatureRecord whose tag `gewollt` accepts, each once, in
// the order of first appearance.
// The FeatureRecords a run of the script may use, by index (the default language system of
// the first script tag found, then "DFLT", "dflt", "latn"); empty when the table has no
// readable ScriptList or one without scripts, so every record may be used.
std::vector<char> ErlaubteRecords(ByteSpan d, std::int64_t tabelle, Skriptwahl wahl);

template <typename Pruefung>
std::vector<std::int32_t> FeatureLookups(ByteSpan d, std::int64_t featureList, Pruefung gewollt, Ausdehnung& budget,
                                         const std::vector<char>* erlaubt = nullptr) {
  std::vector<std::int32_t> reihe;
  std::vector<bool> gesehen(65536, false);
  std::uint32_t anzahl = U16(d, featureList);
  for (std::uint32_t r = 0; r < anzahl; ++r) {
    std::int64_t rec = featureList + 2 + 6 * std::int64_t{r};
    char tag[4];
    for (int i = 0; i < 4; ++i) tag[i] = static_cast<char>(fonts::lesen::U8(d, rec + i));
    if (!gewollt(std::string_view(tag, 4))) continue;
    if (erlaubt && !erlaubt->empty() && (r >= erlaubt->size() || !(*erlaubt)[r])) continue;
    std::int64_t feature = featureList + U16(d, rec + 4);
    std::uint32_t n = U16(d, feature + 2);
    budget.Nimm(n);
    for (std::uint32_t k = 0; k < n; ++k) {
      std::uint16_t index = U16(d, feature + 4 + 2 * std::int64_t{k});
      if (!gesehen[index]) {
        gesehen[index] = true;
        reihe.push_back(index);
      }
    }
  }
  return reihe;
}

// Each subtable of lookup type `typ` in the lookups of the wanted features of the layout
// table at g, extension subtables (lookup type `erweiterung`: 7 in "GSUB", 9 in "GPOS")
// opened, in feature order; every subtable counts against the budget. A visitor that takes
// two arguments learns the lookup index too.
template <typename Pruefung, typename Besuch>
void Subtabellen(ByteSpan d, std::int64_t g, std::uint16_t typ, std::uint16_t erweiterung, Pruefung gewollt,
                 Ausdehnung& budget, Besuch besuche, const std::vector<char>* erlaubt = nullptr) {
  std::int64_t featureList = g + U16(d, g + 6), lookupList = g + U16(d, g + 8);
  auto indizes = FeatureLookups(d, featureList, gewollt, budget, erlaubt);
  std::uint32_t lookupCount = U16(d, lookupList);
  for (std::int32_t index : indizes) {
    if (index >= static_cast<std::int32_t>(lookupCount)) continue;
    std::int64_t lookup = lookupList + U16(d, lookupList + 2 + 2 * std::int64_t{index});
    std::uint16_t art = U16(d, lookup);
    std::uint32_t n = U16(d, lookup + 4);
    for (std::uint32_t j = 0; j < n; ++j) {
      budget.Nimm(1);
      std::int64_t sub = lookup + U16(d, lookup + 6 + 2 * std::int64_t{j});
      std::int64_t ziel = -1;
      if (art == typ)
        ziel = sub;
      else if (art == erweiterung && U16(d, sub + 2) == typ)
        ziel = sub + U32(d, sub + 4);
      if (ziel < 0) continue;
      if constexpr (std::is_invocable_v<Besuch, std::int64_t, std::int32_t>)
        besuche(ziel, index);
      else
        besuche(ziel);
    }
  }
}

// The tag of a wanted set, exact comparison.
inline bool EnthaeltTag(const std::vector<std::string>& tags, std::string_view tag) {
  for (const auto& t : tags)
    if (t == tag) return true;
  return false;
}

}  // namespace varnek::text::layout
