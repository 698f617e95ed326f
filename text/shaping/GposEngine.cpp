/*
 * Applies a font's GPOS lookups to a shaped run, chiefly to place marks. Build loads the lookups
 * together with the GDEF glyph classes. Apply copies the run and hands each chosen lookup to
 * ApplyLookup, which walks the glyphs and lets ApplySubtable pick the method for the lookup type;
 * chain contexts come back to ApplySubtable for their nested lookups. Apply sets up members that
 * the methods share, such as the current lookup, the base table and a running advance sum, so an
 * engine can serve only one Apply at a time.
 */
#include "text/shaping/GposEngine.h"

#include <bit>
#include <optional>

#include "text/shaping/Kettenkontext.h"
#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

using namespace layout;

namespace {
// Two bytes for each set bit of the format: 0x0005 gives 4.
std::int64_t ValueRecordSize(std::uint32_t format) { return 2 * std::popcount(format & 0xFFFFu); }

// The anchors of an attaching mark and of the glyph it attaches to, in a mark-to-base or
// mark-to-mark subtable at s (the two lay them out alike); none where either is missing.
struct Ankerpaar {
  std::int64_t x, y;    // the glyph attached to
  std::int64_t mx, my;  // the mark
};

// Both indices are coverage indices. Offsets in the arrays count from the array that holds them,
// not from the subtable.
std::optional<Ankerpaar> Anker(ByteSpan d, std::int64_t s, std::int32_t markIndex, std::int32_t zielIndex) {
  std::int64_t klassen = U16(d, s + 6);
  std::int64_t markArray = s + U16(d, s + 8), zielArray = s + U16(d, s + 10);
  // Mark records follow a 2-byte count and hold a class and an anchor offset, 4 bytes together;
  // record 3 starts at byte 14.
  std::int64_t rec = markArray + 2 + 4 * std::int64_t{markIndex};
  std::int64_t klasse = U16(d, rec);
  std::uint32_t markAnker = U16(d, rec + 2);
  // Offset 0 means no anchor. A class beyond the count would read from the next glyph's row.
  if (markAnker == 0 || klasse >= klassen) return std::nullopt;
  // One row per target glyph, one column per mark class: with 3 classes, row 2 and class 1 give
  // entry 7, at byte 16 of the array.
  std::uint32_t zielAnker = U16(d, zielArray + 2 + 2 * (zielIndex * klassen + klasse));
  if (zielAnker == 0) return std::nullopt;
  Ankerpaar a;
  // An anchor begins with its 2-byte format, so x stands at 2 and y at 4.
  a.x = S16(d, zielArray + zielAnker + 2);
  a.y = S16(d, zielArray + zielAnker + 4);
  a.mx = S16(d, markArray + markAnker + 2);
  a.my = S16(d, markArray + markAnker + 4);
  return a;
}
}  // namespace

// The result is indexed by glyph id and reaches only to the highest glyph with a class; a glyph
// beyond its end has none. A missing table gives an empty list.
std::vector<std::uint8_t> GposEngine::ReadGdefClasses(const fonts::TrueTypeFont& font) {
  std::vector<std::uint8_t> klassen;
  ByteSpan d = font.FontData();
  std::int64_t g = TabellenOffset(font, "GDEF");
  if (g < 0) return klassen;
  auto setze = [&](std::int64_t glyph, std::uint32_t c) {
    if (static_cast<std::size_t>(glyph) >= klassen.size()) klassen.resize(static_cast<std::size_t>(glyph) + 1, 0);
    // A class that does not fit in a byte becomes 0 instead of being cut down: 300 would otherwise
    // turn into 44.
    klassen[static_cast<std::size_t>(glyph)] = static_cast<std::uint8_t>(c > 255 ? 0 : c);
  };
  try {
    std::uint32_t offset = U16(d, g + 4);
    if (offset == 0) return klassen;
    std::int64_t o = g + offset;
    std::uint16_t format = U16(d, o);
    if (format == 1) {
      std::int64_t start = U16(d, o + 2);
      std::uint32_t n = U16(d, o + 4);
      for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t c = U16(d, o + 6 + 2 * std::int64_t{i});
        if (c != 0) setze(start + i, c);
      }
    } else if (format == 2) {
      std::uint32_t n = U16(d, o + 2);
      std::int64_t summe = 0;
      for (std::uint32_t i = 0; i < n; ++i) {
        std::int64_t r = o + 4 + 6 * std::int64_t{i};
        std::int32_t start = U16(d, r), ende = U16(d, r + 2);
        std::uint32_t c = U16(d, r + 4);
        if (c == 0) continue;
        // A reversed range adds nothing here, and the loop below does not run for it.
        if (ende >= start) summe += ende - start + 1;
        // More glyphs than there are 16-bit ids means overlapping ranges. The whole result is then
        // dropped, unlike for a truncated table.
        if (summe > 65536) return {};
        for (std::int32_t x = start; x <= ende; ++x) setze(x, c);
      }
    }
  } catch (const basis::BereichFehler&) {
    // a truncated table: the classes read so far stay
  }
  return klassen;
}

// In GPOS, lookup type 9 is the extension type. The glyph classes are used for LiesGlyphklassen
// first and moved into the engine after that.
std::shared_ptr<GposEngine> GposEngine::Build(const fonts::TrueTypeFont& font) {
  auto t = LiesLayout(font.FontData(), TabellenOffset(font, "GPOS"), 9);
  if (!t) return nullptr;
  auto klassen = ReadGdefClasses(font);
  auto glyphklassen = LiesGlyphklassen(font.FontData(), TabellenOffset(font, "GDEF"), klassen);
  return std::shared_ptr<GposEngine>(
      new GposEngine(font.FontData(), std::move(*t), std::move(klassen), std::move(glyphklassen)));
}

std::vector<ShapedGlyph> GposEngine::Apply(std::span<const ShapedGlyph> glyphs, bool rightToLeft,
                                           std::span<const std::string_view> features, layout::Skriptwahl wahl,
                                           std::span<const std::int32_t> komponenten) {
  rechtsNachLinks_ = rightToLeft;
  // The components are indexed by glyph position, so a list of another length is ignored and
  // ApplyMarkToLigature falls back to the last component.
  komponenten_ = komponenten.size() == glyphs.size() ? komponenten : std::span<const std::int32_t>{};
  // Clears the borrowed pointers on every way out, exceptions included, since the caller's
  // component list may not outlive the call.
  struct Zuruecksetzen {
    GposEngine& e;
    ~Zuruecksetzen() {
      e.lookup_ = nullptr;
      e.komponenten_ = {};
    }
  } zurueck{*this};
  work_ = 0;
  std::vector<ShapedGlyph> g(glyphs.begin(), glyphs.end());
  // ApplyValueRecord derives a glyph's index from this address, so g may not grow or be
  // reallocated while lookups run.
  anfang_ = g.data();
  basisGueltig_ = false;
  // Summaries of the glyph ids in the run, taken once; ApplyLookup uses them to skip lookups that
  // cannot touch any of these glyphs.
  lauf_ = Vorfilter::Leer();
  laufMenge_.Leere();
  for (const ShapedGlyph& x : g) {
    lauf_.Nimm(x.Glyph);
    laufMenge_.Nimm(x.Glyph);
  }
  for (std::int32_t index : mengen_.Menge(tabelle_, features, wahl)) ApplyLookup(index, g);
  return g;
}

void GposEngine::ApplyLookup(std::int32_t index, std::vector<ShapedGlyph>& g) {
  if (index < 0 || index >= static_cast<std::int32_t>(tabelle_.lookups.size())) return;
  const Lookup& l = tabelle_.lookups[static_cast<std::size_t>(index)];
  const auto& filter = filter_.Von(d_, tabelle_, static_cast<std::size_t>(index), true);
  // positioning keeps the glyph ids
  if (!filter.alle.Trifft(lauf_) || !filter.alleGenau.Schneidet(laufMenge_)) return;
  // The running advance sum of ApplyMarkToBase starts anew with each lookup.
  summeBis_ = -1;
  lookup_ = &l;
  for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(g.size()); ++pos) {
    const std::int32_t glyph = g[static_cast<std::size_t>(pos)].Glyph;
    if (!filter.Vielleicht(glyph) || !Sieht(glyph)) continue;
    // The first subtable that applies ends the search at this position. Positions go from front to
    // back, so earlier marks are placed before later ones that attach to them.
    for (std::size_t k = 0; k < l.SubOffsets->size(); ++k)
      if (filter.Vielleicht(k, glyph) && ApplySubtable(l.Type, (*l.SubOffsets)[k], g, pos)) break;
  }
}

// Handles single adjustment (1), mark to base (4), ligature (5) and mark (6), and chained context
// (8). Other types report false, as a subtable that does not match does.
bool GposEngine::ApplySubtable(std::int32_t type, std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos) {
  try {
    switch (type) {
      case 1: return ApplySingle(s, g, pos);
      case 4: return ApplyMarkToBase(s, g, pos);
      case 5: return ApplyMarkToLigature(s, g, pos);
      case 6: return ApplyMarkToMark(s, g, pos);
      case 8: return ApplyChainContext(s, g, pos);
      default: return false;
    }
  } catch (const basis::BereichFehler&) {
    return false;  // a damaged subtable does not apply; what it changed stays
  }
}

// Fields are present only where their bit is set and follow in bit order, so o moves past each one
// found: with format 0x0005 the x-offset is at o and the x-advance at o + 2. The glyph has to be
// an element of the vector that anfang_ points into.
void GposEngine::ApplyValueRecord(std::int64_t o, std::uint32_t format, ShapedGlyph& glyph) {
  // The stored sum covers the advances before summeBis_. Changing one of those makes it stale; a
  // change at or after that index does not.
  if ((format & 0x0004) && &glyph - anfang_ < summeBis_) summeBis_ = -1;
  if (format & 0x0001) {
    glyph.XOffset += S16(d_, o);
    o += 2;
  }
  if (format & 0x0002) {
    glyph.YOffset += S16(d_, o);
    o += 2;
  }
  if (format & 0x0004) glyph.XAdvance += S16(d_, o);
}

// Format 1 has one value record for all covered glyphs, format 2 one per coverage index.
bool GposEngine::ApplySingle(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos) {
  ShapedGlyph& glyph = g[static_cast<std::size_t>(pos)];
  std::int32_t index = Cov(s + U16(d_, s + 2), glyph.Glyph);
  if (index < 0) return false;
  std::uint32_t format = U16(d_, s + 4);
  std::uint16_t posFormat = U16(d_, s);
  if (posFormat == 1) {
    ApplyValueRecord(s + 6, format, glyph);
    return true;
  }
  if (posFormat == 2) {
    if (index >= U16(d_, s + 6)) return false;
    // With index 3 and only the x-advance present, the record starts at s + 14.
    ApplyValueRecord(s + 8 + index * ValueRecordSize(format), format, glyph);
    return true;
  }
  return false;
}

// Sets the mark's offsets outright, so that its anchor falls on that of the nearest non-mark
// before it; earlier values are replaced.
bool GposEngine::ApplyMarkToBase(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos) {
  if (U16(d_, s) != 1) return false;
  ShapedGlyph& mark = g[static_cast<std::size_t>(pos)];
  if (!IsMark(mark.Glyph)) return false;
  std::int32_t markIndex = Cov(s + U16(d_, s + 2), mark.Glyph);
  if (markIndex < 0) return false;
  // Holds for each position the nearest non-mark before it: base, mark, mark, base gives -1, 0, 0,
  // 0. Built once per Apply, which works because lookups here do not change glyph ids.
  if (!basisGueltig_) {
    basisVor_.resize(g.size());
    std::int32_t letzte = -1;
    for (std::size_t i = 0; i < g.size(); ++i) {
      basisVor_[i] = letzte;
      if (!IsMark(g[i].Glyph)) letzte = static_cast<std::int32_t>(i);
    }
    basisGueltig_ = true;
  }
  const std::int32_t basis = basisVor_[static_cast<std::size_t>(pos)];
  if (basis < 0) return false;
  std::int32_t basisIndex = Cov(s + U16(d_, s + 4), g[static_cast<std::size_t>(basis)].Glyph);
  if (basisIndex < 0) return false;
  const auto a = Anker(d_, s, markIndex, basisIndex);
  if (!a) return false;
  std::int64_t summe = 0;
  // From left to right the pen has already moved past the base, so the advances in between are
  // taken back. With anchors at 300 and 100 and a base advance of 600 the offset is -400.
  if (!rechtsNachLinks_) {
    std::int32_t von = basis;
    // Continues the sum of an earlier mark on the same base, so a long row of marks is not added
    // up again from the base each time.
    if (summeBis_ >= 0 && summeBasis_ == basis && summeBis_ <= pos) {
      von = summeBis_;
      summe = summe_;
    }
    for (std::int32_t i = von; i < pos; ++i) summe += g[static_cast<std::size_t>(i)].XAdvance;
    summeBasis_ = basis;
    summeBis_ = pos;
    summe_ = summe;
  }
  mark.XOffset = static_cast<std::int32_t>(a->x - a->mx - summe);
  mark.YOffset = static_cast<std::int32_t>(a->y - a->my);
  return true;
}

// Attaches a mark to the mark before it. That mark's own offsets are added in, so it has to be
// placed already.
bool GposEngine::ApplyMarkToMark(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos) {
  if (U16(d_, s) != 1 || pos == 0) return false;
  ShapedGlyph& mark = g[static_cast<std::size_t>(pos)];
  if (!IsMark(mark.Glyph)) return false;
  // the glyph before it that the lookup sees: marks outside its set are passed over
  std::int32_t v = pos - 1;
  while (v >= 0 && !Sieht(g[static_cast<std::size_t>(v)].Glyph)) --v;
  if (v < 0) return false;
  const ShapedGlyph& vorher = g[static_cast<std::size_t>(v)];
  if (!IsMark(vorher.Glyph)) return false;
  std::int32_t index1 = Cov(s + U16(d_, s + 2), mark.Glyph);
  if (index1 < 0) return false;
  std::int32_t index2 = Cov(s + U16(d_, s + 4), vorher.Glyph);
  if (index2 < 0) return false;
  const auto a = Anker(d_, s, index1, index2);
  if (!a) return false;
  std::int64_t zwischen = 0;
  for (std::int32_t i = v; i < pos; ++i) zwischen += g[static_cast<std::size_t>(i)].XAdvance;
  mark.XOffset = static_cast<std::int32_t>(vorher.XOffset + a->x - a->mx - zwischen);
  mark.YOffset = static_cast<std::int32_t>(vorher.YOffset + a->y - a->my);
  return true;
}

// Like mark to base, but the ligature has a row of anchors for each component, and the mark's
// component picks the row.
bool GposEngine::ApplyMarkToLigature(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos) {
  if (U16(d_, s) != 1) return false;
  ShapedGlyph& mark = g[static_cast<std::size_t>(pos)];
  if (!IsMark(mark.Glyph)) return false;
  std::int32_t markIndex = Cov(s + U16(d_, s + 2), mark.Glyph);
  if (markIndex < 0) return false;
  std::int32_t lig = pos - 1;
  while (lig >= 0 && IsMark(g[static_cast<std::size_t>(lig)].Glyph)) --lig;
  if (lig < 0) return false;
  std::int32_t ligIndex = Cov(s + U16(d_, s + 4), g[static_cast<std::size_t>(lig)].Glyph);
  if (ligIndex < 0) return false;
  const std::int64_t klassen = U16(d_, s + 6);
  const std::int64_t markArray = s + U16(d_, s + 8), ligArray = s + U16(d_, s + 10);
  const std::int64_t rec = markArray + 2 + 4 * std::int64_t{markIndex};
  const std::int64_t klasse = U16(d_, rec);
  const std::uint32_t markAnker = U16(d_, rec + 2);
  if (markAnker == 0 || klasse >= klassen) return false;
  // Each ligature has its own attachment table, found by coverage index: a component count, then
  // the rows of anchor offsets counted from that table.
  const std::int64_t attach = ligArray + U16(d_, ligArray + 2 + 2 * std::int64_t{ligIndex});
  const std::int64_t teile = U16(d_, attach);
  if (teile == 0) return false;
  // The last component is used unless the caller's list names one that the ligature has; -1 there
  // means unknown.
  std::int64_t teil = teile - 1;
  if (!komponenten_.empty()) {
    const std::int32_t k = komponenten_[static_cast<std::size_t>(pos)];
    if (k >= 0 && k < teile) teil = k;
  }
  // With 2 mark classes, component 1 and class 0 give entry 2, at byte 6 of the attachment table.
  // A 0 there means this component takes no such mark.
  const std::uint32_t anker = U16(d_, attach + 2 + 2 * (teil * klassen + klasse));
  if (anker == 0) return false;
  std::int64_t summe = 0;
  if (!rechtsNachLinks_)
    for (std::int32_t i = lig; i < pos; ++i) summe += g[static_cast<std::size_t>(i)].XAdvance;
  mark.XOffset = static_cast<std::int32_t>(S16(d_, attach + anker + 2) - S16(d_, markArray + markAnker + 2) - summe);
  mark.YOffset = static_cast<std::int32_t>(S16(d_, attach + anker + 4) - S16(d_, markArray + markAnker + 4));
  summeBis_ = -1;
  return true;
}

// Only the coverage-based format 3 is handled. A matched context counts as applied even if none of
// its nested lookups changes anything.
bool GposEngine::ApplyChainContext(std::int64_t s, std::vector<ShapedGlyph>& g, std::int32_t pos) {
  if (U16(d_, s) != 3) return false;
  auto sieht = [&](std::int64_t stelle) { return Sieht(g[static_cast<std::size_t>(stelle)].Glyph); };
  // Positioning has no per-glyph feature mask here, so each position passes.
  auto maske = [](std::int64_t) { return true; };
  Kettentreffer treffer;
  if (!KetteFormat3(
          d_, s, pos, static_cast<std::int64_t>(g.size()),
          [&](std::int64_t coverage, std::int64_t stelle) {
            return hilfe_.Deckt(d_, coverage, g[static_cast<std::size_t>(stelle)].Glyph);
          },
          sieht, maske, treffer))
    return false;
  // Depth and work counters are passed along because a nested lookup can be a chained context
  // itself and lead back here.
  WendeVerschachtelteAn(d_, tabelle_, treffer.records, treffer.anzahl, g, treffer, depth_, work_,
                        [&](const Lookup& l, std::int64_t sub, std::int32_t ziel) {
                          const Lookup* aussen = lookup_;
                          // The nested lookup is the current one only while its subtable runs. The
                          // outer one has to return afterwards, because ApplyLookup goes on
                          // walking the run with it.
                          lookup_ = &l;
                          const bool ja = ApplySubtable(l.Type, sub, g, ziel);
                          lookup_ = aussen;
                          return ja;
                        });
  return true;
}

}  // namespace varnek::text
