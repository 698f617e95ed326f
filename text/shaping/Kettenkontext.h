#pragma once
// What substitution and positioning share of chained contexts: the coverage form of a rule
// (format 3) and the nested lookups a matched rule applies.
#include <cstdint>
#include <optional>

#include "text/shaping/LayoutLesen.h"
#include "text/shaping/LayoutTabelle.h"

namespace varnek::text::layout {

// A matched rule: its input length and its nested lookup records.
struct Kettentreffer {
  std::int32_t eingabe = 0;
  std::int64_t records = 0;
  std::uint32_t anzahl = 0;
};

// The format 3 rule at s, matched at `pos` of `n` glyphs; gedeckt(coverage, stelle) says
// whether the glyph at stelle is in the coverage at that offset. None without a match.
template <typename Gedeckt>
std::optional<Kettentreffer> KetteFormat3(ByteSpan d, std::int64_t s, std::int64_t pos, std::int64_t n,
                                          Gedeckt&& gedeckt) {
  const std::uint32_t backtrack = U16(d, s + 2);
  const std::int64_t backtrackAt = s + 4;
  std::int64_t o = backtrackAt + 2 * std::int64_t{backtrack};
  const std::int32_t input = U16(d, o);
  const std::int64_t inputAt = o + 2;
  o = inputAt + 2 * std::int64_t{input};
  const std::uint32_t lookahead = U16(d, o);
  const std::int64_t lookaheadAt = o + 2;
  o = lookaheadAt + 2 * std::int64_t{lookahead};
  const std::uint32_t records = U16(d, o);
  if (pos + input > n) return std::nullopt;
  for (std::int64_t k = 0; k < input; ++k)
    if (!gedeckt(s + U16(d, inputAt + 2 * k), pos + k)) return std::nullopt;
  for (std::int64_t k = 0; k < backtrack; ++k) {
    const std::int64_t stelle = pos - 1 - k;
    if (stelle < 0 || !gedeckt(s + U16(d, backtrackAt + 2 * k), stelle)) return std::nullopt;
  }
  for (std::int64_t k = 0; k < lookahead; ++k) {
    const std::int64_t stelle = pos + input + k;
    if (stelle >= n || !gedeckt(s + U16(d, lookaheadAt + 2 * k), stelle)) return std::nullopt;
  }
  return Kettentreffer{input, o + 2, records};
}

// Applies `anzahl` nested lookup records at `records` of a rule matched at `pos` of `glyphs`:
// per record the first subtable of its lookup that applies at its position; anwenden(type,
// subtable, stelle) says whether one applied. Substitution may change the list's length on
// the way, so it is asked each time. `tiefe` and `arbeit` hold over the engine's whole call.
template <typename Liste, typename Anwenden>
void WendeVerschachtelteAn(ByteSpan d, const LayoutTabelle& tabelle, std::int64_t records, std::uint32_t anzahl,
                           const Liste& glyphs, std::int32_t pos, std::int32_t& tiefe, std::int32_t& arbeit,
                           Anwenden&& anwenden) {
  if (tiefe >= TiefenGrenze) return;
  struct Tiefe {
    std::int32_t& t;
    explicit Tiefe(std::int32_t& x) : t(x) { ++t; }
    ~Tiefe() { --t; }
  } tiefer(tiefe);
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    if (arbeit >= ArbeitsGrenze) return;
    ++arbeit;
    const std::int64_t rec = records + 4 * std::int64_t{i};
    const std::int64_t ziel = std::int64_t{pos} + U16(d, rec);
    const std::uint32_t index = U16(d, rec + 2);
    if (ziel >= static_cast<std::int64_t>(glyphs.size()) || index >= tabelle.lookups.size()) continue;
    const Lookup& l = tabelle.lookups[index];
    for (std::int64_t s : *l.SubOffsets) {
      if (arbeit >= ArbeitsGrenze) return;
      ++arbeit;
      if (anwenden(l.Type, s, static_cast<std::int32_t>(ziel))) break;
    }
  }
}

}  // namespace varnek::text::layout
