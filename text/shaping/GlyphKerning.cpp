/*
 * Turns a font's kerning data into lookup structures and applies them to shaped runs. Build reads
 * the pair lookups of GPOS and then the kern table through KerningLeser into a map of single glyph
 * pairs and a list of class matrices, and then notes which glyphs can start a pair. Of keeps the
 * result, or the data error that Build raised, in the font. Kerne fetches it from there, asks
 * Between for each pair of neighbours and adds the answer to an advance. GPOS has to be read
 * before kern, because kern only fills in pairs that are still absent.
 */
#include "text/shaping/GlyphKerning.h"

#include "text/shaping/GposEngine.h"

#include <bit>
#include <exception>

#include "basis/Textform.h"
#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

using namespace layout;

// The collections are named by kind and not by content, so different subtables can give the same
// text.
std::string GlyphKerning::ClassPairs::Text() const {
  return basis::Textform("ClassPairs")
      .Feld("Coverage", "HashSet")
      .Feld("Class1", "Dictionary")
      .Feld("Class2", "Dictionary")
      .Feld("Class1Count", Class1Count)
      .Feld("Class2Count", Class2Count)
      .Feld("Values", "Array")
      .Ende();
}

// Fills the private maps of one GlyphKerning. Offsets count from the start of the font data d, not
// from a table, and one budget is drawn on by both tables together.
struct KerningLeser {
  ByteSpan d;
  GlyphKerning& k;
  Ausdehnung budget;

  // Maps glyphs to their non-zero classes. Class 0 is not stored because Between takes a missing
  // glyph as class 0; an unknown format therefore gives an empty map, which puts every glyph in
  // class 0.
  std::unordered_map<std::int32_t, std::int32_t> ClassDef(std::int64_t o) {
    std::unordered_map<std::int32_t, std::int32_t> karte;
    std::uint16_t format = U16(d, o);
    if (format == 1) {
      std::int32_t start = U16(d, o + 2);
      std::uint32_t n = U16(d, o + 4);
      budget.Nimm(n);
      for (std::uint32_t i = 0; i < n; ++i) {
        std::int32_t c = U16(d, o + 6 + 2 * std::int64_t{i});
        // With start 10, the entry at i = 2 belongs to glyph 12.
        if (c != 0) karte[start + static_cast<std::int32_t>(i)] = c;
      }
    } else if (format == 2) {
      std::uint32_t n = U16(d, o + 2);
      std::int64_t inTabelle = 0;
      for (std::uint32_t i = 0; i < n; ++i) {
        std::int64_t r = o + 4 + 6 * std::int64_t{i};
        std::int32_t start = U16(d, r), ende = U16(d, r + 2), c = U16(d, r + 4);
        budget.Nimm(1);
        // A reversed range such as 5 to 3 would have length -1 and lower the running total, so it
        // is dropped before it is counted.
        if (start > ende) continue;
        inTabelle += ende - start + 1;
        // Overlapping ranges count in full each time, so the total bounds the work of the inner
        // loop and not the number of distinct glyphs.
        if (inTabelle > Ausdehnung::JeTabelle) Ausdehnung::Zuviel();
        budget.Nimm(ende - start + 1);
        for (std::int32_t g = start; g <= ende; ++g) {
          // A later range overrides an earlier one, so class 0 has to remove entries: 5 to 10 in
          // class 2 followed by 7 to 8 in class 0 leaves 5, 6, 9 and 10.
          if (c != 0)
            karte[g] = c;
          else
            karte.erase(g);
        }
      }
    }
    return karte;
  }

  void PairPos(std::int64_t s) {
    budget.Nimm(1);
    std::uint16_t format = U16(d, s);
    std::int64_t coverage = s + U16(d, s + 2);
    std::uint32_t vf1 = U16(d, s + 4), vf2 = U16(d, s + 6);
    // Each set bit of a value format stands for one 2-byte field. With vf1 = 0x0005 and vf2 = 0
    // the values take 4 bytes and the x-advance lies 2 bytes into them.
    std::int64_t paarGroesse = 2 * (std::popcount(vf1) + std::popcount(vf2));
    // XAdvance lies behind the placements present in the first value record.
    std::int64_t xAdvance = (vf1 & 0x0004) ? 2 * std::popcount(vf1 & 0x0003u) : -1;
    if (format == 1) {
      auto glyphen = CoverageListe(d, coverage, budget);
      std::uint32_t sets = U16(d, s + 8);
      // Pair set i belongs to the i-th covered glyph, so the shorter of the two lists ends the
      // loop.
      for (std::uint32_t i = 0; i < sets && i < glyphen.size(); ++i) {
        std::int64_t set = s + U16(d, s + 10 + 2 * std::int64_t{i});
        std::uint32_t n = U16(d, set);
        budget.Nimm(n);
        for (std::uint32_t j = 0; j < n; ++j) {
          // A record is the second glyph's 2 bytes plus the values. With one value field the step
          // is 4, so record 3 starts 14 bytes into the set.
          std::int64_t rec = set + 2 + j * (2 + paarGroesse);
          std::int32_t zweite = U16(d, rec);
          std::int32_t wert = xAdvance >= 0 ? S16(d, rec + 2 + xAdvance) : 0;
          if (wert != 0) k.paare_[GlyphKerning::Schluessel(glyphen[i], zweite)] = wert;
        }
      }
    } else if (format == 2) {
      std::int64_t cd1 = s + U16(d, s + 8), cd2 = s + U16(d, s + 10);
      std::int32_t c1 = U16(d, s + 12), c2 = U16(d, s + 14);
      // Charged before the reserve below, so that a huge matrix is refused before memory is taken.
      // The product needs 64 bits: 65535 * 65535 does not fit in 32 signed bits.
      budget.Nimm(std::int64_t{c1} * c2);
      auto werte = std::make_shared<std::vector<std::int32_t>>();
      werte->reserve(static_cast<std::size_t>(c1) * static_cast<std::size_t>(c2));
      // Between relies on this row order: with c2 = 3, row 2 and column 1 land at index 7.
      for (std::int32_t a = 0; a < c1; ++a)
        for (std::int32_t b = 0; b < c2; ++b)
          werte->push_back(xAdvance >= 0 ? S16(d, s + 16 + (std::int64_t{c2} * a + b) * paarGroesse + xAdvance) : 0);
      auto liste = CoverageListe(d, coverage, budget);
      GlyphKerning::ClassPairs paare;
      paare.Coverage = std::make_shared<const std::unordered_set<std::int32_t>>(liste.begin(), liste.end());
      paare.Class1 = std::make_shared<const std::unordered_map<std::int32_t, std::int32_t>>(ClassDef(cd1));
      paare.Class2 = std::make_shared<const std::unordered_map<std::int32_t, std::int32_t>>(ClassDef(cd2));
      paare.Class1Count = c1;
      paare.Class2Count = c2;
      paare.Values = std::move(werte);
      // Appended only once all parts are read. A range error on the way leaves no half-filled
      // entry, whose null pointers Between would dereference.
      k.klassen_.push_back(std::move(paare));
    }
  }

  // Starts true and is combined with each pair lookup's flag, so it says something only when
  // gelesen is above 0; Build checks both.
  bool alleOhneMarken = true;
  std::int32_t gelesen = 0;

  void Gpos(std::int64_t g) {
    std::int64_t featureList = g + U16(d, g + 6), lookupList = g + U16(d, g + 8);
    auto indizes = FeatureLookups(
        d, featureList, [](std::string_view t) { return t == "kern"; }, budget);
    std::uint32_t lookupCount = U16(d, lookupList);
    for (std::int32_t index : indizes) {
      // An index past the count would take bytes behind the offset list for a lookup offset.
      if (index >= static_cast<std::int32_t>(lookupCount)) continue;
      std::int64_t lookup = lookupList + U16(d, lookupList + 2 + 2 * std::int64_t{index});
      // Type 2 is pair adjustment. Other lookups add no pairs and have no say in whether marks are
      // passed over.
      if (U16(d, lookup) != 2) continue;
      const bool ohneMarken = (U16(d, lookup + 2) & 0x0008) != 0;
      alleOhneMarken = alleOhneMarken && ohneMarken;
      ++gelesen;
      std::uint32_t n = U16(d, lookup + 4);
      for (std::uint32_t j = 0; j < n; ++j) PairPos(lookup + U16(d, lookup + 6 + 2 * std::int64_t{j}));
    }
  }

  void Kern(std::int64_t t) {
    std::uint32_t n = U16(d, t + 2);
    std::int64_t s = t + 4;
    for (std::uint32_t i = 0; i < n; ++i) {
      budget.Nimm(1);
      std::uint32_t laenge = U16(d, s + 2), coverage = U16(d, s + 4);
      // The high byte is the subtable format and bit 0 marks horizontal data: 0x0001 is read,
      // 0x0201 is not.
      if ((coverage >> 8) == 0 && (coverage & 1)) {
        std::uint32_t paare = U16(d, s + 6);
        budget.Nimm(paare);
        for (std::uint32_t j = 0; j < paare; ++j) {
          // The pairs follow a 6-byte subtable header and 8 bytes of count and search fields, 6
          // bytes each; pair 2 starts at s + 26.
          std::int64_t p = s + 14 + 6 * std::int64_t{j};
          std::int32_t links = U16(d, p), rechts = U16(d, p + 2), wert = S16(d, p + 4);
          // Does not overwrite, so a pair already stored from GPOS keeps its value.
          if (wert != 0) k.paare_.try_emplace(GlyphKerning::Schluessel(links, rechts), wert);
        }
      }
      // A length of 0 would leave s on the same subtable, so the step is then the bare header.
      s += laenge == 0 ? 6 : laenge;
    }
  }
};

std::shared_ptr<const GlyphKerning> GlyphKerning::Build(const fonts::TrueTypeFont& font) {
  auto k = std::make_shared<GlyphKerning>();
  KerningLeser leser{font.FontData(), *k, {}};
  try {
    if (std::int64_t g = TabellenOffset(font, "GPOS"); g >= 0) leser.Gpos(g);
    if (std::int64_t t = TabellenOffset(font, "kern"); t >= 0) leser.Kern(t);
  } catch (const basis::BereichFehler&) {
    // a truncated table: what was read stays
  }
  // the kern table's pairs pass over marks; GPOS pairs where their lookups say so
  k->ueberMarken_ = leser.gelesen == 0 || leser.alleOhneMarken;
  if (!k->HasAny()) return nullptr;
  // Grows the bit list only as far as the highest glyph seen: glyph 40 makes it 41 long. Between
  // has to check the size before it indexes.
  auto merke = [&](std::int32_t g) {
    if (g < 0) return;
    if (static_cast<std::size_t>(g) >= k->erste_.size()) k->erste_.resize(static_cast<std::size_t>(g) + 1, false);
    k->erste_[static_cast<std::size_t>(g)] = true;
  };
  // The first glyph sits in the upper 32 bits of the key. A first glyph left out here would never
  // kern, since Between gives up on unmarked glyphs.
  for (const auto& [schluessel, wert] : k->paare_) merke(static_cast<std::int32_t>(schluessel >> 32));
  for (const auto& c : k->klassen_)
    for (std::int32_t g : *c.Coverage) merke(g);
  return k;
}

namespace {
// Tells a font without kerning (both members null) from one whose reading failed, so neither is
// read again.
struct KerningErgebnis {
  std::shared_ptr<const GlyphKerning> kerning;
  std::exception_ptr fehler;
};
}  // namespace

std::shared_ptr<const GlyphKerning> GlyphKerning::Of(const fonts::TrueTypeFont& font) {
  auto eintrag = font.Kerning();
  if (!eintrag) {
    auto ergebnis = std::make_shared<KerningErgebnis>();
    try {
      ergebnis->kerning = Build(font);
    } catch (const basis::DatenFehler&) {
      // Only data errors are kept. Any other exception leaves nothing in the font, and the next
      // call builds again.
      ergebnis->fehler = std::current_exception();
    }
    eintrag = font.SetzeKerning(std::move(ergebnis));
  }
  // The font holds the entry without its type; the cast is right only as long as nothing but a
  // KerningErgebnis is put there.
  auto ergebnis = std::static_pointer_cast<const KerningErgebnis>(eintrag->wert);
  if (ergebnis->fehler) std::rethrow_exception(ergebnis->fehler);
  return ergebnis->kerning;
}

// Single pairs are asked before class matrices, and the matrices in the order they were read; the
// first non-zero value is the answer.
std::int32_t GlyphKerning::Between(std::int32_t first, std::int32_t second) const {
  if (first < 0 || static_cast<std::size_t>(first) >= erste_.size() || !erste_[static_cast<std::size_t>(first)])
    return 0;
  if (auto it = paare_.find(Schluessel(first, second)); it != paare_.end()) return it->second;
  for (const auto& k : klassen_) {
    if (!k.Coverage->count(first)) continue;
    auto a = k.Class1->find(first);
    auto b = k.Class2->find(second);
    std::int32_t c1 = a == k.Class1->end() ? 0 : a->second;
    std::int32_t c2 = b == k.Class2->end() ? 0 : b->second;
    // The class definitions may name classes the matrix has no row or column for; indexing with
    // them would leave Values.
    if (c1 >= k.Class1Count || c2 >= k.Class2Count) continue;
    std::int32_t wert = (*k.Values)[static_cast<std::size_t>(c1) * k.Class2Count + c2];
    if (wert != 0) return wert;
  }
  return 0;
}

void GlyphKerning::Kerne(std::vector<ShapedGlyph>& g, const fonts::TrueTypeFont& font, bool rechtsNachLinks,
                         const GposEngine* gpos) {
  auto kerning = Of(font);
  if (!kerning) return;
  // marks do not part a pair: the base before them kerns with the glyph after them
  const bool ueber = gpos && kerning->UeberMarken();
  auto marke = [&](std::size_t k) { return ueber && gpos->IsMark(g[k].Glyph); };
  for (std::size_t i = 0; i + 1 < g.size(); ++i) {
    // A mark that is passed over may not start a pair either.
    if (marke(i)) continue;
    std::size_t j = i + 1;
    while (j < g.size() && marke(j)) ++j;
    // Nothing but marks follows, so no later position can start a pair.
    if (j == g.size()) break;
    // The font's pairs are in logical order; in a right-to-left run the gap between them is
    // set by the advance of the later glyph, which stands to the left once the run is reversed.
    if (rechtsNachLinks)
      g[j].XAdvance += kerning->Between(g[i].Glyph, g[j].Glyph);
    else
      g[i].XAdvance += kerning->Between(g[i].Glyph, g[j].Glyph);
  }
}

}  // namespace varnek::text
