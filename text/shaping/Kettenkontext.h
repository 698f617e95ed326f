#pragma once
// What substitution and positioning share of contexts: the glyphs a lookup sees (its flags
// pass over others), the coverage form of a chained rule (format 3) and the nested lookups a
// matched rule applies at its matched positions.
#include <cstdint>

#include "text/shaping/LayoutLesen.h"
#include "text/shaping/LayoutTabelle.h"

namespace varnek::text::layout {

// Longer input sequences do not match: no font needs them, and the positions fit in place.
inline constexpr std::int32_t KontextGrenze = 64;

// A matched rule: the positions of its input glyphs, the position after the last of them and
// its nested lookup records.
struct Kettentreffer {
  std::int32_t eingabe = 0;
  std::int32_t stellen[KontextGrenze];  // the first `eingabe` are set; left unset, as a call tries many rules
  std::int64_t records = 0;
  std::uint32_t anzahl = 0;
};

// The next glyph after `stelle` (before it, with schritt -1) that `sieht` does not pass
// over; -1 when there is none.
template <typename Sieht>
std::int64_t Naechste(std::int64_t stelle, std::int64_t n, int schritt, Sieht& sieht) {
  for (stelle += schritt; stelle >= 0 && stelle < n; stelle += schritt)
    if (sieht(stelle)) return stelle;
  return -1;
}

// The input of a rule at `pos`: glyph k + 1 of the input passes `passt(k, stelle)`; glyphs
// that `sieht` passes over lie between. Fills t.stellen and t.eingabe; false without a match.
template <typename Sieht, typename Passt>
bool Eingabe(std::int64_t pos, std::int64_t n, std::int32_t input, Sieht& sieht, Passt&& passt, Kettentreffer& t) {
  if (input < 1 || input > KontextGrenze) return false;
  t.eingabe = input;
  t.stellen[0] = static_cast<std::int32_t>(pos);
  std::int64_t stelle = pos;
  for (std::int32_t k = 1; k < input; ++k) {
    stelle = Naechste(stelle, n, 1, sieht);
    if (stelle < 0 || !passt(k, stelle)) return false;
    t.stellen[k] = static_cast<std::int32_t>(stelle);
  }
  return true;
}

// Backtrack (schritt -1, from the rule's first input glyph) or lookahead (schritt 1, from its
// last): `anzahl` glyphs that `passt(k, stelle)`.
template <typename Sieht, typename Passt>
bool Umfeld(std::int64_t von, std::int64_t n, int schritt, std::uint32_t anzahl, Sieht& sieht, Passt&& passt) {
  std::int64_t stelle = von;
  for (std::uint32_t k = 0; k < anzahl; ++k) {
    stelle = Naechste(stelle, n, schritt, sieht);
    if (stelle < 0 || !passt(k, stelle)) return false;
  }
  return true;
}

// The format 3 rule at s, matched at `pos` of `n` glyphs; gedeckt(coverage, stelle) says
// whether the glyph at stelle is in the coverage at that offset, sieht(stelle) whether the
// lookup sees it, maske(stelle) whether an input glyph after the first carries the lookup's
// feature. The match goes into t; false without one.
template <typename Gedeckt, typename Sieht, typename Maske>
bool KetteFormat3(ByteSpan d, std::int64_t s, std::int64_t pos, std::int64_t n, Gedeckt&& gedeckt, Sieht& sieht,
                  Maske& maske, Kettentreffer& t) {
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
  if (input == 0 || pos + input > n) return false;
  if (!gedeckt(s + U16(d, inputAt), pos)) return false;
  if (!Eingabe(
          pos, n, input, sieht,
          [&](std::int32_t k, std::int64_t stelle) {
            return maske(stelle) && gedeckt(s + U16(d, inputAt + 2 * std::int64_t{k}), stelle);
          },
          t))
    return false;
  if (!Umfeld(pos, n, -1, backtrack, sieht, [&](std::uint32_t k, std::int64_t stelle) {
        return gedeckt(s + U16(d, backtrackAt + 2 * std::int64_t{k}), stelle);
      }))
    return false;
  if (!Umfeld(t.stellen[input - 1], n, 1, lookahead, sieht, [&](std::uint32_t k, std::int64_t stelle) {
        return gedeckt(s + U16(d, lookaheadAt + 2 * std::int64_t{k}), stelle);
      }))
    return false;
  t.records = o + 2;
  t.anzahl = records;
  return true;
}

// Applies `anzahl` nested lookup records at `records` of a rule matched at `t.stellen` of
// `glyphs`: per record the first subtable of its lookup that applies at its position;
// anwenden(lookup, subtable, stelle) says whether one applied. Substitution may change the
// list's length on the way: the positions after the record's own move with it. Returns the
// position after the rule's last input glyph. `tiefe` and `arbeit` hold over the engine's
// whole call.
template <typename Liste, typename Anwenden>
std::int32_t WendeVerschachtelteAn(ByteSpan d, const LayoutTabelle& tabelle, std::int64_t records, std::uint32_t anzahl,
                                   const Liste& glyphs, Kettentreffer& t, std::int32_t& tiefe, std::int32_t& arbeit,
                                   Anwenden&& anwenden) {
  std::int32_t ende = t.stellen[t.eingabe - 1] + 1;
  if (tiefe >= TiefenGrenze) return ende;
  struct Tiefe {
    std::int32_t& t;
    explicit Tiefe(std::int32_t& x) : t(x) { ++t; }
    ~Tiefe() { --t; }
  } tiefer(tiefe);
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    if (arbeit >= ArbeitsGrenze) return ende;
    ++arbeit;
    const std::int64_t rec = records + 4 * std::int64_t{i};
    const std::uint32_t folge = U16(d, rec);
    const std::uint32_t index = U16(d, rec + 2);
    if (folge >= static_cast<std::uint32_t>(t.eingabe) || index >= tabelle.lookups.size()) continue;
    const std::int64_t ziel = t.stellen[folge];
    if (ziel >= static_cast<std::int64_t>(glyphs.size())) continue;
    const Lookup& l = tabelle.lookups[index];
    const auto vorher = static_cast<std::int64_t>(glyphs.size());
    for (std::int64_t s : *l.SubOffsets) {
      if (arbeit >= ArbeitsGrenze) return ende;
      ++arbeit;
      if (anwenden(l, s, static_cast<std::int32_t>(ziel))) break;
    }
    const std::int64_t delta = static_cast<std::int64_t>(glyphs.size()) - vorher;
    if (delta == 0) continue;
    // the positions after the changed one move with the list; those it swallowed go
    ende = static_cast<std::int32_t>(std::max<std::int64_t>(ende + delta, t.stellen[folge] + 1));
    std::int32_t k = static_cast<std::int32_t>(folge) + 1;
    std::int32_t behalten = static_cast<std::int32_t>(folge) + 1;
    for (; k < t.eingabe; ++k) {
      const std::int64_t neu = t.stellen[k] + delta;
      if (neu <= t.stellen[behalten - 1]) continue;
      t.stellen[behalten++] = static_cast<std::int32_t>(neu);
    }
    t.eingabe = behalten;
  }
  return ende;
}

}  // namespace varnek::text::layout
