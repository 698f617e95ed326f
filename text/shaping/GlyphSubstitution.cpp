/*
 * Collects a font's ligatures and merges glyph sequences with them. Build reads the ligature
 * subtables of the chosen features through LigaturLeser into lists keyed by the first glyph and
 * sorts each list longest first. Apply starts with one run per input glyph and calls MergeOnce
 * until no ligature matches. A second vector records where passed-over marks stood and has to stay
 * parallel to the runs through every merge.
 */
#include "text/shaping/GlyphSubstitution.h"

#include <algorithm>

#include "basis/Textform.h"
#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

using namespace layout;

std::string GlyphSubstitution::Run::Text() const {
  return basis::Textform("Run").Feld("Glyph", Glyph).Feld("FirstIndex", FirstIndex).Feld("Length", Length).Ende();
}

// Reads ligature subtables into the private map of one GlyphSubstitution, with offsets counted
// from the start of the font data.
struct LigaturLeser {
  ByteSpan d;
  GlyphSubstitution& s;
  Ausdehnung budget;

  // Belongs to the lookup being read: Gsub sets it before each LigatureSubst call, which copies it
  // into the entries.
  bool ohneMarken = false;

  void LigatureSubst(std::int64_t t) {
    budget.Nimm(1);
    if (U16(d, t) != 1) return;
    auto glyphen = CoverageListe(d, t + U16(d, t + 2), budget);
    std::uint32_t sets = U16(d, t + 4);
    for (std::uint32_t i = 0; i < sets && i < glyphen.size(); ++i) {
      std::int64_t set = t + U16(d, t + 6 + 2 * std::int64_t{i});
      std::uint32_t n = U16(d, set);
      budget.Nimm(n);
      for (std::uint32_t j = 0; j < n; ++j) {
        std::int64_t lig = set + U16(d, set + 2 + 2 * std::int64_t{j});
        std::int32_t glyph = U16(d, lig);
        std::uint32_t teile = U16(d, lig + 2);
        // The count includes the first component, which coverage already gives. A count of 3
        // leaves two glyphs in rest, a count of 1 leaves none and replaces a single glyph.
        if (teile == 0) continue;
        budget.Nimm(teile);
        GlyphSubstitution::Ligatur eintrag;
        eintrag.glyph = glyph;
        eintrag.ohneMarken = ohneMarken;
        for (std::uint32_t k = 1; k < teile; ++k) eintrag.rest.push_back(U16(d, lig + 2 + 2 * std::int64_t{k}));
        s.karte_[glyphen[i]].push_back(std::move(eintrag));
      }
    }
  }

  // In GSUB, lookup type 4 is ligature substitution and 7 the extension type that can wrap it.
  void Gsub(std::int64_t g, const std::vector<std::string>& tags, const std::vector<char>& erlaubt) {
    std::int64_t lookupList = g + U16(d, g + 8);
    Subtabellen(
        d, g, 4, 7, [&](std::string_view t) { return EnthaeltTag(tags, t); }, budget,
        [&](std::int64_t sub, std::int32_t lookup) {
          // The flags stand in the lookup table and not in the subtable, so the lookup is located
          // again from its index.
          std::int64_t l = lookupList + U16(d, lookupList + 2 + 2 * std::int64_t{lookup});
          ohneMarken = (U16(d, l + 2) & 0x0008) != 0;
          LigatureSubst(sub);
        },
        &erlaubt);
  }
};

std::shared_ptr<const GlyphSubstitution> GlyphSubstitution::Build(const fonts::TrueTypeFont& font,
                                                                  const std::vector<std::string>& features,
                                                                  layout::Skriptwahl skripte) {
  std::vector<std::string> tags = features.empty() ? std::vector<std::string>{"liga"} : features;
  auto s = std::make_shared<GlyphSubstitution>();
  LigaturLeser leser{font.FontData(), *s, {}};
  if (std::int64_t g = TabellenOffset(font, "GSUB"); g >= 0) {
    try {
      leser.Gsub(g, tags, ErlaubteRecords(font.FontData(), g, skripte));
    } catch (const basis::BereichFehler&) {
      // a truncated table: what was read is used
    }
  }
  // Longest first; the order among equal lengths is not defined, a stable sort keeps the file's.
  for (auto& [erste, liste] : s->karte_)
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Ligatur& a, const Ligatur& b) { return a.rest.size() > b.rest.size(); });
  if (s->karte_.empty()) return nullptr;
  return s;
}

// Makes at most one merge, at the leftmost run where an entry matches, and returns true for it.
// The caller then starts from the front again, so a fresh ligature can itself become a component
// of another.
bool GlyphSubstitution::MergeOnce(std::vector<Run>& runs, std::span<const std::uint8_t> klassen,
                                  std::vector<std::int32_t>& komponente) const {
  auto istMarke = [&](std::int32_t g) {
    return g >= 0 && static_cast<std::size_t>(g) < klassen.size() && klassen[static_cast<std::size_t>(g)] == 3;
  };
  // Positions of the matched components after the first; whatever lies between them is a
  // passed-over mark.
  std::vector<std::size_t> stellen;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    auto it = karte_.find(runs[i].Glyph);
    if (it == karte_.end()) continue;
    for (const auto& lig : it->second) {
      std::size_t n = lig.rest.size();
      stellen.clear();
      std::size_t j = i + 1;
      bool passt = true;
      for (std::size_t k = 0; k < n && passt; ++k) {
        while (lig.ohneMarken && j < runs.size() && istMarke(runs[j].Glyph)) ++j;
        passt = j < runs.size() && runs[j].Glyph == lig.rest[k];
        // j ends just behind the last component, so marks after the ligature are not touched.
        if (passt) stellen.push_back(j++);
      }
      if (!passt) continue;
      Run neu{lig.glyph, runs[i].FirstIndex, runs[i].Length};
      std::vector<Run> marken;
      std::vector<std::int32_t> markenKomponente;
      // For base, mark, base with ligature marks ignored, stellen is {2} and j is 3. The mark at 1
      // is set aside with component 0, and the base at 2 raises Length to 2. Length counts merged
      // glyphs, so with marks between them it is not a contiguous input range.
      std::size_t s = 0;
      for (std::size_t x = i + 1; x < j; ++x) {
        if (s < stellen.size() && stellen[s] == x) {
          neu.Length += runs[x].Length;
          ++s;
        } else {
          marken.push_back(runs[x]);
          markenKomponente.push_back(static_cast<std::int32_t>(s));
        }
      }
      runs[i] = neu;
      komponente[i] = -1;
      // Both vectors get the same erase and insert; otherwise the component numbers would slip to
      // other runs.
      runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i + 1), runs.begin() + static_cast<std::ptrdiff_t>(j));
      komponente.erase(komponente.begin() + static_cast<std::ptrdiff_t>(i + 1),
                       komponente.begin() + static_cast<std::ptrdiff_t>(j));
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i + 1), marken.begin(), marken.end());
      komponente.insert(komponente.begin() + static_cast<std::ptrdiff_t>(i + 1), markenKomponente.begin(),
                        markenKomponente.end());
      return true;
    }
  }
  return false;
}

// Without classes no glyph counts as a mark, so components have to be directly adjacent.
std::vector<GlyphSubstitution::Run> GlyphSubstitution::Apply(std::span<const std::int32_t> glyphs) const {
  return Apply(glyphs, {}, nullptr);
}

std::vector<GlyphSubstitution::Run> GlyphSubstitution::Apply(std::span<const std::int32_t> glyphs,
                                                             std::span<const std::uint8_t> klassen,
                                                             std::vector<std::int32_t>* komponente) const {
  std::vector<Run> runs;
  runs.reserve(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) runs.push_back({glyphs[i], static_cast<std::int32_t>(i), 1});
  std::vector<std::int32_t> k(glyphs.size(), -1);
  // Single-component entries do not shorten the list and could turn two glyphs into each other
  // forever. The bound stops this: three glyphs allow at most four merges.
  for (std::size_t schritt = 0; schritt <= glyphs.size() && MergeOnce(runs, klassen, k); ++schritt) {
  }
  if (komponente) *komponente = std::move(k);
  return runs;
}

}  // namespace varnek::text
