#include "text/shaping/GlyphSubstitution.h"

#include <algorithm>

#include "basis/Textform.h"
#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

using namespace layout;

std::string GlyphSubstitution::Run::Text() const {
  return basis::Textform("Run").Feld("Glyph", Glyph).Feld("FirstIndex", FirstIndex).Feld("Length", Length).Ende();
}

struct LigaturLeser {
  ByteSpan d;
  GlyphSubstitution& s;
  Ausdehnung budget;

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
        if (teile == 0) continue;
        budget.Nimm(teile);
        GlyphSubstitution::Ligatur eintrag;
        eintrag.glyph = glyph;
        for (std::uint32_t k = 1; k < teile; ++k) eintrag.rest.push_back(U16(d, lig + 2 + 2 * std::int64_t{k}));
        s.karte_[glyphen[i]].push_back(std::move(eintrag));
      }
    }
  }

  void Gsub(std::int64_t g, const std::vector<std::string>& tags) {
    Subtabellen(
        d, g, 4, 7, [&](std::string_view t) { return EnthaeltTag(tags, t); }, budget,
        [&](std::int64_t sub) { LigatureSubst(sub); });
  }
};

std::shared_ptr<const GlyphSubstitution> GlyphSubstitution::Build(const fonts::TrueTypeFont& font,
                                                                  const std::vector<std::string>& features) {
  std::vector<std::string> tags = features.empty() ? std::vector<std::string>{"liga"} : features;
  auto s = std::make_shared<GlyphSubstitution>();
  LigaturLeser leser{font.FontData(), *s, {}};
  if (std::int64_t g = TabellenOffset(font, "GSUB"); g >= 0) {
    try {
      leser.Gsub(g, tags);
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

bool GlyphSubstitution::MergeOnce(std::vector<Run>& runs) const {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    auto it = karte_.find(runs[i].Glyph);
    if (it == karte_.end()) continue;
    for (const auto& lig : it->second) {
      std::size_t n = lig.rest.size();
      if (i + n >= runs.size()) continue;
      bool passt = true;
      for (std::size_t k = 0; k < n && passt; ++k) passt = runs[i + 1 + k].Glyph == lig.rest[k];
      if (!passt) continue;
      Run neu{lig.glyph, runs[i].FirstIndex, 0};
      for (std::size_t k = 0; k <= n; ++k) neu.Length += runs[i + k].Length;
      runs[i] = neu;
      runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i + 1),
                 runs.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
      return true;
    }
  }
  return false;
}

std::vector<GlyphSubstitution::Run> GlyphSubstitution::Apply(std::span<const std::int32_t> glyphs) const {
  std::vector<Run> runs;
  runs.reserve(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) runs.push_back({glyphs[i], static_cast<std::int32_t>(i), 1});
  for (std::size_t schritt = 0; schritt <= glyphs.size() && MergeOnce(runs); ++schritt) {
  }
  return runs;
}

}  // namespace varnek::text
