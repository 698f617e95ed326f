/*
 * Reads coverage tables and the script choice directly from a font's layout-table bytes.
 * CoverageListe charges its work to an Ausdehnung handed in by the caller, which throws once too
 * much is asked for, while ErlaubteRecords treats an unreadable script list as no restriction at
 * all.
 */
#include "text/shaping/LayoutLesen.h"

namespace varnek::text::layout {

std::int64_t TabellenOffset(const fonts::TrueTypeFont& font, std::string_view tag) {
  std::int32_t offset = 0, laenge = 0;
  if (!font.TryGetTable(tag, offset, laenge) || offset < 0) return -1;
  return offset;
}

void Ausdehnung::Zuviel() { throw basis::DatenFehler("OpenType: Die Layouttabellen der Schrift sind zu umfangreich."); }

std::vector<std::int32_t> CoverageListe(ByteSpan d, std::int64_t o, Ausdehnung& budget) {
  std::vector<std::int32_t> glyphen;
  std::uint16_t format = U16(d, o);
  if (format == 1) {
    std::uint32_t n = U16(d, o + 2);
    budget.Nimm(n);
    for (std::uint32_t i = 0; i < n; ++i) glyphen.push_back(U16(d, o + 4 + 2 * std::int64_t{i}));
  } else if (format == 2) {
    std::uint32_t n = U16(d, o + 2);
    std::int64_t inTabelle = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::int64_t r = o + 4 + 6 * std::int64_t{i};
      std::int32_t start = U16(d, r), ende = U16(d, r + 2);
      budget.Nimm(1);
      // A reversed range gives no glyphs but has already cost one unit of the budget.
      if (start > ende) continue;
      inTabelle += ende - start + 1;
      // The sum runs over all ranges, so overlaps count again: 0-65535 alone just reaches the
      // limit, and a single glyph more throws before it is stored.
      if (inTabelle > Ausdehnung::JeTabelle) Ausdehnung::Zuviel();
      budget.Nimm(ende - start + 1);
      for (std::int32_t g = start; g <= ende; ++g) glyphen.push_back(g);
    }
  }
  return glyphen;
}

// An empty result and one full of zeros mean opposite things: empty lifts the restriction, zeros
// (no script found, or no default language system) shut out each record. FeatureLookups relies on
// this.
std::vector<char> ErlaubteRecords(ByteSpan d, std::int64_t g, Skriptwahl wahl) {
  if (wahl.empty()) return {};
  try {
    std::uint32_t liste = U16(d, g + 4);
    if (liste == 0) return {};
    std::uint32_t featureCount = U16(d, g + U16(d, g + 6));
    std::vector<char> erlaubt(featureCount, 0);
    std::int64_t sl = g + liste;
    std::uint32_t anzahl = U16(d, sl);
    if (anzahl == 0) return {};  // a list without scripts chooses nothing: every record
    auto finde = [&](std::uint32_t tag) -> std::int64_t {
      for (std::uint32_t r = 0; r < anzahl; ++r)
        if (U32(d, sl + 2 + 6 * std::int64_t{r}) == tag) return sl + U16(d, sl + 2 + 6 * std::int64_t{r} + 4);
      return -1;
    };
    std::int64_t skript = -1;
    for (std::uint32_t tag : wahl)
      if (skript < 0) skript = finde(tag);
    for (std::uint32_t tag : {Tag("DFLT"), Tag("dflt"), Tag("latn")})
      if (skript < 0) skript = finde(tag);
    if (skript < 0) return erlaubt;
    std::uint32_t standard = U16(d, skript);
    if (standard == 0) return erlaubt;
    std::int64_t ls = skript + standard;
    std::uint16_t pflicht = U16(d, ls + 2);
    // 0xFFFF, which stands for no required feature, drops out here by itself, since a 16-bit count
    // is at most 65535.
    if (pflicht < featureCount) erlaubt[pflicht] = 1;
    std::uint32_t n = U16(d, ls + 4);
    for (std::uint32_t k = 0; k < n; ++k)
      if (std::uint16_t f = U16(d, ls + 6 + 2 * std::int64_t{k}); f < featureCount) erlaubt[f] = 1;
    return erlaubt;
  } catch (const basis::BereichFehler&) {
    return {};  // an unreadable ScriptList: every record, as without one
  }
}

}  // namespace varnek::text::layout
