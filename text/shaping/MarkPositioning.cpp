/*
 * Reads the mark attachment lookups of a font's GPOS table into hash maps and answers from them
 * how far to shift a mark. Build sends one AnkerLeser over lookup types 4, 5 and 6; it stores mark
 * anchors per glyph and target anchors under a key of subtable number and glyph. That subtable
 * number is the link between the two sides: a mark entry finds its base, ligature or earlier mark
 * only through the number it was read with. TryOffset and TryMarkOffset hand Suche a finder for
 * their own maps. After Build the object is handed out as const and the queries change nothing.
 */
#include "text/shaping/MarkPositioning.h"

#include <algorithm>

#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

using namespace layout;

// One reader serves all three passes of Build, so stelle keeps counting from one lookup type to
// the next and no two subtables share a number. The budget is likewise shared by everything read
// from the font.
struct AnkerLeser {
  ByteSpan d;
  Ausdehnung budget;
  MarkPositioning& m;
  std::int32_t stelle = 0;

  // The format word at a is skipped: x and y sit at the same place in all anchor formats, and what
  // follows them is not read. The true marks the slot as filled, which tells a real anchor at (0,
  // 0) from a missing one.
  MarkPositioning::Platz Anker(std::int64_t a) { return {S16(d, a + 2), S16(d, a + 4), true}; }

  // The MarkArray of a subtable at s, under its subtable number.
  void Marken(std::int64_t s, std::int32_t lookup, MarkPositioning::MarkKarte& marken) {
    auto markGlyphen = CoverageListe(d, s + U16(d, s + 2), budget);
    std::int64_t markArray = s + U16(d, s + 8);
    std::uint32_t markCount = U16(d, markArray);
    // The i-th record belongs to the i-th covered glyph. Count and coverage are separate data in
    // the font and may disagree, so the shorter one ends the loop.
    for (std::uint32_t i = 0; i < markCount && i < markGlyphen.size(); ++i) {
      // A record is four bytes, class then anchor offset, after the two-byte count: record 3
      // starts at markArray + 14.
      std::int64_t rec = markArray + 2 + 4 * std::int64_t{i};
      std::int32_t klasse = U16(d, rec);
      std::uint32_t anker = U16(d, rec + 2);
      // A zero offset means no anchor; the glyph gets no entry from this subtable.
      if (anker == 0) continue;
      auto p = Anker(markArray + anker);
      marken[markGlyphen[i]].push_back({stelle, lookup, klasse, p.x, p.y});
    }
  }

  // An array of records of `klassen` anchor offsets each, relative to `basis`.
  std::vector<MarkPositioning::Platz> Plaetze(std::int64_t basis, std::int64_t zeilen, std::uint32_t klassen) {
    // The class count comes from the font, so it is charged before memory is allocated for it.
    budget.Nimm(klassen);
    std::vector<MarkPositioning::Platz> plaetze(klassen);
    for (std::uint32_t j = 0; j < klassen; ++j)
      if (std::uint32_t anker = U16(d, zeilen + 2 * std::int64_t{j}); anker != 0) plaetze[j] = Anker(basis + anker);
    return plaetze;
  }

  // Mark-to-base and mark-to-mark share their layout.
  void MarkToBase(std::int64_t s, std::int32_t lookup, MarkPositioning::MarkKarte& marken,
                  MarkPositioning::BasisKarte& basen) {
    budget.Nimm(1);
    // An unknown format is left out before stelle moves on, so numbers are given to the subtables
    // that were read.
    if (U16(d, s) != 1) return;
    Marken(s, lookup, marken);
    std::uint32_t klassen = U16(d, s + 6);
    std::int64_t basisArray = s + U16(d, s + 10);
    auto basisGlyphen = CoverageListe(d, s + U16(d, s + 4), budget);
    std::uint32_t basisCount = U16(d, basisArray);
    // Rows hold one two-byte offset per class: with 3 classes, row 2 starts at basisArray + 2 +
    // 12. Anchor offsets count from basisArray, not from the row.
    for (std::uint32_t i = 0; i < basisCount && i < basisGlyphen.size(); ++i)
      basen[MarkPositioning::Schluessel(stelle, basisGlyphen[i])] =
          Plaetze(basisArray, basisArray + 2 + 2 * std::int64_t{i} * klassen, klassen);
    // Raised after both sides are stored, so marks and bases of the subtable carry the same
    // number.
    ++stelle;
  }

  void MarkToLigature(std::int64_t s, std::int32_t lookup) {
    budget.Nimm(1);
    if (U16(d, s) != 1) return;
    // These marks join those of mark-to-base in one map, so that TryOffset can weigh both kinds in
    // lookup order.
    Marken(s, lookup, m.marken_);
    std::uint32_t klassen = U16(d, s + 6);
    std::int64_t ligArray = s + U16(d, s + 10);
    auto ligGlyphen = CoverageListe(d, s + U16(d, s + 4), budget);
    std::uint32_t ligCount = U16(d, ligArray);
    for (std::uint32_t i = 0; i < ligCount && i < ligGlyphen.size(); ++i) {
      std::int64_t attach = ligArray + U16(d, ligArray + 2 + 2 * std::int64_t{i});
      std::uint32_t komponenten = U16(d, attach);
      // Components are charged on their own, because Plaetze charges for classes and their count
      // may be zero.
      budget.Nimm(komponenten);
      std::vector<std::vector<MarkPositioning::Platz>> alle;
      for (std::uint32_t k = 0; k < komponenten; ++k)
        alle.push_back(Plaetze(attach, attach + 2 + 2 * std::int64_t{k} * klassen, klassen));
      m.ligaturen_[MarkPositioning::Schluessel(stelle, ligGlyphen[i])] = std::move(alle);
      m.ligaturGlyphen_[ligGlyphen[i]] = true;
    }
    ++stelle;
  }

  // Subtables are gathered first and read after sorting, so that stelle rises with the lookup
  // index. The sort is stable because the order within a lookup decides which subtable fits first.
  template <typename Pruefung>
  void Gpos(std::int64_t g, Pruefung gewollt, std::uint16_t typ) {
    struct Sub {
      std::int32_t lookup;
      std::int64_t offset;
    };
    std::vector<Sub> subs;
    // 9 is the extension lookup type of GPOS, which wraps subtables of the other types.
    Subtabellen(d, g, typ, 9, gewollt, budget, [&](std::int64_t sub, std::int32_t lookup) {
      subs.push_back({lookup, sub});
    });
    // lookups run in the order of the LookupList, whatever the features' order
    std::stable_sort(subs.begin(), subs.end(), [](const Sub& a, const Sub& b) { return a.lookup < b.lookup; });
    for (const Sub& s : subs) {
      if (typ == 4) MarkToBase(s.offset, s.lookup, m.marken_, m.basen_);
      if (typ == 5) MarkToLigature(s.offset, s.lookup);
      if (typ == 6) MarkToBase(s.offset, s.lookup, m.mark1_, m.mark2_);
    }
  }
};

std::shared_ptr<const MarkPositioning> MarkPositioning::Build(const fonts::TrueTypeFont& font,
                                                              const std::vector<std::string>& features) {
  std::vector<std::string> tags = features.empty() ? std::vector<std::string>{"mark"} : features;
  auto m = std::make_shared<MarkPositioning>();
  // Without a GPOS table the maps stay empty and the check at the end returns null.
  if (std::int64_t g = TabellenOffset(font, "GPOS"); g >= 0) {
    AnkerLeser leser{font.FontData(), {}, *m};
    auto gewollt = [&](std::string_view t) { return EnthaeltTag(tags, t); };
    try {
      leser.Gpos(g, gewollt, 4);
      leser.Gpos(g, gewollt, 5);
      // Mark-to-mark is read under "mkmk" whatever features the caller asked for.
      leser.Gpos(
          g, [](std::string_view t) { return t == "mkmk"; }, 6);
    } catch (const basis::BereichFehler&) {
      // a truncated table: the entries read so far stay
    }
  }
  // Types 4 and 5 were read one after the other, so a list may hold lookup 7 before lookup 2.
  // Suche needs equal lookups side by side and in rising order. mark1_ comes from a single pass
  // and is in order already.
  for (auto& [glyph, liste] : m->marken_)
    std::stable_sort(liste.begin(), liste.end(), [](const MarkAnker& a, const MarkAnker& b) {
      return a.lookup < b.lookup || (a.lookup == b.lookup && a.stelle < b.stelle);
    });
  if (m->marken_.empty() || (m->basen_.empty() && m->ligaturen_.empty())) return nullptr;
  return m;
}

namespace {
// Over the mark's entries in lookup order: the first fitting subtable of each lookup, the
// last such lookup winning.
template <typename Finde>
bool Suche(const MarkPositioning::MarkKarte& marken, std::int32_t mark, std::int32_t& dx, std::int32_t& dy,
           Finde finde) {
  dx = dy = 0;
  auto it = marken.find(mark);
  if (it == marken.end()) return false;
  bool gefunden = false;
  std::int32_t lookup = -1;
  for (const auto& a : it->second) {
    // This lookup has already placed the mark; its later subtables no longer count.
    if (gefunden && a.lookup == lookup) continue;
    const MarkPositioning::Platz* p = finde(a);
    if (!p || !p->da) continue;
    // The shift lays the mark's anchor on the target's: target (300, 700) and mark (120, 500) give
    // (180, 200). A later lookup that fits overwrites it.
    dx = p->x - a.x;
    dy = p->y - a.y;
    gefunden = true;
    lookup = a.lookup;
  }
  return gefunden;
}

// Null for a class outside the row, which Suche takes as a subtable that does not fit.
const MarkPositioning::Platz* Slot(const std::vector<MarkPositioning::Platz>& plaetze, std::int32_t klasse) {
  if (klasse < 0 || klasse >= static_cast<std::int32_t>(plaetze.size())) return nullptr;
  return &plaetze[static_cast<std::size_t>(klasse)];
}
}  // namespace

bool MarkPositioning::TryOffset(std::int32_t base, std::int32_t mark, std::int32_t& dx, std::int32_t& dy,
                                std::int32_t komponente) const {
  return Suche(marken_, mark, dx, dy, [&](const MarkAnker& a) -> const Platz* {
    // A subtable number belongs to either a base or a ligature table, so a hit here makes the
    // ligature search needless.
    if (auto b = basen_.find(Schluessel(a.stelle, base)); b != basen_.end()) return Slot(b->second, a.klasse);
    auto l = ligaturen_.find(Schluessel(a.stelle, base));
    if (l == ligaturen_.end() || l->second.empty()) return nullptr;
    const auto n = static_cast<std::int32_t>(l->second.size());
    // With 3 components, -1 and 5 both give index 2, while 1 stays 1.
    std::int32_t k = komponente < 0 || komponente >= n ? n - 1 : komponente;
    return Slot(l->second[static_cast<std::size_t>(k)], a.klasse);
  });
}

bool MarkPositioning::TryMarkOffset(std::int32_t previousMark, std::int32_t mark, std::int32_t& dx,
                                    std::int32_t& dy) const {
  return Suche(mark1_, mark, dx, dy, [&](const MarkAnker& a) -> const Platz* {
    auto b = mark2_.find(Schluessel(a.stelle, previousMark));
    return b == mark2_.end() ? nullptr : Slot(b->second, a.klasse);
  });
}

}  // namespace varnek::text
