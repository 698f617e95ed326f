#include "text/shaping/GsubEngine.h"

#include <algorithm>

#include "text/shaping/Kettenkontext.h"
#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

using namespace layout;

std::shared_ptr<GsubEngine> GsubEngine::Build(const fonts::TrueTypeFont& font) {
  auto t = LiesLayout(font.FontData(), TabellenOffset(font, "GSUB"), 7);
  if (!t) return nullptr;
  return std::shared_ptr<GsubEngine>(new GsubEngine(font.FontData(), std::move(*t)));
}

std::vector<std::int32_t> GsubEngine::ApplyTracked(std::span<const std::int32_t> glyphs,
                                                   std::vector<std::int32_t>* tracking,
                                                   std::span<const std::string_view> features,
                                                   layout::Skriptwahl wahl) {
  std::vector<std::int32_t> liste(glyphs.begin(), glyphs.end());
  ApplyInPlace(liste, tracking, features, wahl);
  return liste;
}

void GsubEngine::ApplyInPlace(std::vector<std::int32_t>& liste, std::vector<std::int32_t>* tracking,
                              std::span<const std::string_view> features, layout::Skriptwahl wahl) {
  ApplyLookups(liste, tracking, mengen_.Menge(tabelle_, features, wahl));
}

void GsubEngine::ApplyLookups(std::vector<std::int32_t>& liste, std::vector<std::int32_t>* tracking,
                              std::span<const std::int32_t> lookups) {
  if (tracking && tracking->size() != liste.size())
    throw basis::ArgumentFehler("Je Glyphe ist genau ein Cluster noetig.", "cluster");
  struct Zuruecksetzen {
    GsubEngine& e;
    ~Zuruecksetzen() { e.tracking_ = nullptr; }
  } zurueck{*this};
  tracking_ = tracking;
  work_ = 0;
  laufGueltig_ = false;
  for (std::int32_t index : lookups) ApplyLookup(index, liste);
}

void GsubEngine::ApplyLookup(std::int32_t index, std::vector<std::int32_t>& glyphs) {
  if (index < 0 || index >= static_cast<std::int32_t>(tabelle_.lookups.size())) return;
  const Lookup& l = tabelle_.lookups[static_cast<std::size_t>(index)];
  const auto& filter = filter_.Von(d_, tabelle_, static_cast<std::size_t>(index), false);
  if (!laufGueltig_) {
    lauf_ = Vorfilter::Leer();
    for (std::int32_t g : glyphs) lauf_.Nimm(g);
    laufGueltig_ = true;
  }
  if (!filter.alle.Trifft(lauf_)) return;  // no glyph of the list can start a match
  if (l.Type == 4) return ApplyLigaturLookup(l, filter, glyphs);
  const std::int64_t budget = 4 * static_cast<std::int64_t>(glyphs.size()) + 16;
  std::int32_t pos = 0;
  for (std::int64_t schritte = 0; pos < static_cast<std::int32_t>(glyphs.size()) && schritte < budget; ++schritte) {
    std::int32_t weiter = 0;
    const std::int32_t glyph = glyphs[static_cast<std::size_t>(pos)];
    if (filter.alle.Vielleicht(glyph)) {
      for (std::size_t k = 0; k < l.SubOffsets->size(); ++k) {
        if (!filter.je[k].Vielleicht(glyph)) continue;
        weiter = ApplySubtable(l.Type, (*l.SubOffsets)[k], glyphs, pos);
        if (weiter > 0) break;
      }
    }
    pos += weiter > 0 ? weiter : 1;
  }
}

std::int32_t GsubEngine::ApplySubtable(std::int32_t type, std::int64_t s, std::vector<std::int32_t>& glyphs,
                                       std::int32_t pos) {
  try {
    std::int32_t r = 0;
    switch (type) {
      case 1: r = ApplySingle(s, glyphs, pos); break;
      case 2: r = ApplyMultiple(s, glyphs, pos); break;
      case 4: r = ApplyLigature(s, glyphs, pos); break;
      case 5: return ApplyContext(s, glyphs, pos);       // as the chained ones below
      case 6: return ApplyChainContext(s, glyphs, pos);  // its nested lookups come back here
      default: return 0;
    }
    if (r > 0) laufGueltig_ = false;  // these change the list exactly when they apply
    return r;
  } catch (const basis::BereichFehler&) {
    return 0;  // a damaged subtable does not apply; what it changed stays
  }
}

std::int32_t GsubEngine::ApplySingle(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  auto& g = glyphs[static_cast<std::size_t>(pos)];
  std::int32_t index = Cov(s + U16(d_, s + 2), g);
  if (index < 0) return 0;
  std::uint16_t format = U16(d_, s);
  if (format == 1) {
    g = (g + U16(d_, s + 4)) & 0xFFFF;
    return 1;
  }
  if (format == 2) {
    if (index >= U16(d_, s + 4)) return 0;
    g = U16(d_, s + 6 + 2 * std::int64_t{index});
    return 1;
  }
  return 0;
}

std::int32_t GsubEngine::ApplyMultiple(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  if (U16(d_, s) != 1) return 0;
  std::int32_t index = Cov(s + U16(d_, s + 2), glyphs[static_cast<std::size_t>(pos)]);
  if (index < 0 || index >= U16(d_, s + 4)) return 0;
  std::int64_t seq = s + U16(d_, s + 6 + 2 * std::int64_t{index});
  std::int32_t n = U16(d_, seq);
  if (static_cast<std::int64_t>(n) + static_cast<std::int64_t>(glyphs.size()) - 1 > 65536) return 0;
  std::vector<std::int32_t> ersatz;
  ersatz.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) ersatz.push_back(U16(d_, seq + 2 + 2 * std::int64_t{i}));
  auto stelle = glyphs.begin() + pos;
  stelle = glyphs.erase(stelle);
  glyphs.insert(stelle, ersatz.begin(), ersatz.end());
  if (tracking_) {
    auto t = tracking_->begin() + pos;
    std::int32_t wert = *t;
    t = tracking_->erase(t);
    tracking_->insert(t, static_cast<std::size_t>(n), wert);
  }
  return n == 0 ? 1 : n;
}

std::int32_t GsubEngine::LigaturAn(std::int64_t s, const std::vector<std::int32_t>& glyphs, std::int32_t pos,
                                   std::int32_t& ligatur) {
  if (U16(d_, s) != 1) return 0;
  std::int32_t index = Cov(s + U16(d_, s + 2), glyphs[static_cast<std::size_t>(pos)]);
  if (index < 0 || index >= U16(d_, s + 4)) return 0;
  std::int64_t set = s + U16(d_, s + 6 + 2 * std::int64_t{index});
  std::uint32_t anzahl = U16(d_, set);
  const std::int64_t rest = static_cast<std::int64_t>(glyphs.size()) - pos;
  for (std::uint32_t j = 0; j < anzahl; ++j) {
    std::int64_t lig = set + U16(d_, set + 2 + 2 * std::int64_t{j});
    std::int32_t teile = U16(d_, lig + 2);
    if (teile == 0 || teile > rest) continue;
    bool passt = true;
    for (std::int32_t k = 1; k < teile && passt; ++k)
      passt = glyphs[static_cast<std::size_t>(pos + k)] == U16(d_, lig + 2 + 2 * std::int64_t{k});
    if (!passt) continue;
    ligatur = U16(d_, lig);
    return teile;
  }
  return 0;
}

std::int32_t GsubEngine::ApplyLigature(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  std::int32_t ligatur = 0;
  const std::int32_t teile = LigaturAn(s, glyphs, pos, ligatur);
  if (teile == 0) return 0;
  if (tracking_) {
    auto von = tracking_->begin() + pos;
    std::int32_t kleinstes = *std::min_element(von, von + teile);
    *von = kleinstes;
    tracking_->erase(von + 1, von + teile);
  }
  glyphs[static_cast<std::size_t>(pos)] = ligatur;
  glyphs.erase(glyphs.begin() + pos + 1, glyphs.begin() + pos + teile);
  return 1;
}

void GsubEngine::ApplyLigaturLookup(const Lookup& l, const layout::FilterSpeicher::Eintrag& filter,
                                    std::vector<std::int32_t>& glyphs) {
  // The same steps as ApplyLookup's loop: a ligature at an output position reads the
  // input glyphs after it, which the in-place form has not changed yet either.
  const std::int32_t n = static_cast<std::int32_t>(glyphs.size());
  const std::int64_t budget = 4 * static_cast<std::int64_t>(n) + 16;
  aus_.clear();
  ausSpur_.clear();
  bool geaendert = false;
  std::int32_t pos = 0;
  for (std::int64_t schritte = 0; pos < n && schritte < budget; ++schritte) {
    const std::int32_t glyph = glyphs[static_cast<std::size_t>(pos)];
    std::int32_t teile = 0, ligatur = 0;
    if (filter.alle.Vielleicht(glyph)) {
      for (std::size_t k = 0; k < l.SubOffsets->size() && teile == 0; ++k) {
        if (!filter.je[k].Vielleicht(glyph)) continue;
        try {
          teile = LigaturAn((*l.SubOffsets)[k], glyphs, pos, ligatur);
        } catch (const basis::BereichFehler&) {
          teile = 0;  // a damaged subtable does not apply
        }
      }
    }
    if (teile == 0) {
      aus_.push_back(glyph);
      if (tracking_) ausSpur_.push_back((*tracking_)[static_cast<std::size_t>(pos)]);
      ++pos;
      continue;
    }
    geaendert = true;
    aus_.push_back(ligatur);
    if (tracking_) {
      auto von = tracking_->begin() + pos;
      ausSpur_.push_back(*std::min_element(von, von + teile));
    }
    pos += teile;
  }
  if (!geaendert) return;
  laufGueltig_ = false;
  aus_.insert(aus_.end(), glyphs.begin() + pos, glyphs.end());
  glyphs.swap(aus_);
  if (tracking_) {
    ausSpur_.insert(ausSpur_.end(), tracking_->begin() + pos, tracking_->end());
    tracking_->swap(ausSpur_);
  }
}

std::int32_t GsubEngine::ApplyContext(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  const std::int32_t n = static_cast<std::int32_t>(glyphs.size());
  const std::uint16_t format = U16(d_, s);
  // a rule: glyphCount, substCount, the input after the first, the records
  auto regel = [&](std::int64_t r, std::int64_t klassen) -> std::int32_t {
    const std::int32_t input = U16(d_, r);
    const std::uint32_t records = U16(d_, r + 2);
    if (input == 0 || pos + input > n) return -1;
    for (std::int32_t k = 1; k < input; ++k) {
      std::int32_t g = glyphs[static_cast<std::size_t>(pos + k)];
      std::int32_t wert = U16(d_, r + 4 + 2 * std::int64_t{k - 1});
      if ((klassen >= 0 ? Klasse(klassen, g) : g) != wert) return -1;
    }
    ApplyNestedRecords(r + 4 + 2 * std::int64_t{input - 1}, records, glyphs, pos);
    return input;
  };
  const std::int32_t glyph = glyphs[static_cast<std::size_t>(pos)];
  if (format == 1 || format == 2) {
    std::int32_t index = Cov(s + U16(d_, s + 2), glyph);
    if (index < 0) return 0;
    std::int64_t klassen = format == 2 ? s + U16(d_, s + 4) : -1;
    std::int64_t tabelle = format == 2 ? s + 6 : s + 4;
    std::int32_t eintrag = format == 2 ? Klasse(klassen, glyph) : index;
    if (eintrag >= U16(d_, tabelle)) return 0;
    std::uint32_t setOffset = U16(d_, tabelle + 2 + 2 * std::int64_t{eintrag});
    if (setOffset == 0) return 0;
    std::int64_t set = s + setOffset;
    std::uint32_t regeln = U16(d_, set);
    for (std::uint32_t r = 0; r < regeln; ++r)
      if (std::int32_t m = regel(set + U16(d_, set + 2 + 2 * std::int64_t{r}), klassen); m >= 0) return m;
    return 0;
  }
  if (format != 3) return 0;
  const std::int32_t input = U16(d_, s + 2);
  const std::uint32_t records = U16(d_, s + 4);
  if (input == 0 || pos + input > n) return 0;
  for (std::int32_t k = 0; k < input; ++k)
    if (Cov(s + U16(d_, s + 6 + 2 * std::int64_t{k}), glyphs[static_cast<std::size_t>(pos + k)]) < 0) return 0;
  ApplyNestedRecords(s + 6 + 2 * std::int64_t{input}, records, glyphs, pos);
  return input;
}

std::int32_t GsubEngine::ApplyChainContext(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  switch (U16(d_, s)) {
    case 1: return ApplyChainFormat1(s, glyphs, pos);
    case 2: return ApplyChainFormat2(s, glyphs, pos);
    case 3: return ApplyChainFormat3(s, glyphs, pos);
    default: return 0;
  }
}

std::int32_t GsubEngine::ApplyChainFormat1(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  std::int32_t index = Cov(s + U16(d_, s + 2), glyphs[static_cast<std::size_t>(pos)]);
  if (index < 0 || index >= U16(d_, s + 4)) return 0;
  std::int64_t set = s + U16(d_, s + 6 + 2 * std::int64_t{index});
  std::uint32_t regeln = U16(d_, set);
  for (std::uint32_t r = 0; r < regeln; ++r) {
    std::int32_t n = ApplyRule(set + U16(d_, set + 2 + 2 * std::int64_t{r}), glyphs, pos, nullptr);
    if (n >= 0) return n;
  }
  return 0;
}

std::int32_t GsubEngine::ApplyChainFormat2(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  if (Cov(s + U16(d_, s + 2), glyphs[static_cast<std::size_t>(pos)]) < 0) return 0;
  const std::int64_t klassen[3] = {s + U16(d_, s + 4), s + U16(d_, s + 6), s + U16(d_, s + 8)};
  std::int32_t klasse = Klasse(klassen[1], glyphs[static_cast<std::size_t>(pos)]);
  if (klasse >= U16(d_, s + 10)) return 0;
  std::uint32_t setOffset = U16(d_, s + 12 + 2 * std::int64_t{klasse});
  if (setOffset == 0) return 0;
  std::int64_t set = s + setOffset;
  std::uint32_t regeln = U16(d_, set);
  for (std::uint32_t r = 0; r < regeln; ++r) {
    std::int32_t n = ApplyRule(set + U16(d_, set + 2 + 2 * std::int64_t{r}), glyphs, pos, klassen);
    if (n >= 0) return n;
  }
  return 0;
}

std::int32_t GsubEngine::ApplyRule(std::int64_t r, std::vector<std::int32_t>& glyphs, std::int32_t pos,
                                   const std::int64_t* classes) {
  const std::int32_t n = static_cast<std::int32_t>(glyphs.size());
  // classes: backtrack, input, lookahead class definitions
  auto gleich = [&](std::int32_t stelle, std::int32_t wert, int art) {
    std::int32_t g = glyphs[static_cast<std::size_t>(stelle)];
    return classes ? Klasse(classes[art], g) == wert : g == wert;
  };
  std::uint32_t backtrack = U16(d_, r);
  std::int64_t o = r + 2;
  std::int64_t backtrackAt = o;
  o += 2 * std::int64_t{backtrack};
  std::int32_t input = U16(d_, o);
  std::int64_t inputAt = o + 2;
  o = inputAt + 2 * std::int64_t{std::max(input - 1, 0)};
  std::uint32_t lookahead = U16(d_, o);
  std::int64_t lookaheadAt = o + 2;
  o = lookaheadAt + 2 * std::int64_t{lookahead};
  std::uint32_t records = U16(d_, o);
  if (pos + input > n) return -1;
  for (std::int32_t k = 1; k < input; ++k)
    if (!gleich(pos + k, U16(d_, inputAt + 2 * std::int64_t{k - 1}), 1)) return -1;
  for (std::uint32_t k = 0; k < backtrack; ++k) {
    std::int32_t stelle = pos - 1 - static_cast<std::int32_t>(k);
    if (stelle < 0 || !gleich(stelle, U16(d_, backtrackAt + 2 * std::int64_t{k}), 0)) return -1;
  }
  for (std::uint32_t k = 0; k < lookahead; ++k) {
    std::int64_t stelle = std::int64_t{pos} + input + k;
    if (stelle >= n || !gleich(static_cast<std::int32_t>(stelle), U16(d_, lookaheadAt + 2 * std::int64_t{k}), 2))
      return -1;
  }
  ApplyNestedRecords(o + 2, records, glyphs, pos);
  return input;
}

std::int32_t GsubEngine::ApplyChainFormat3(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  const auto treffer = KetteFormat3(d_, s, pos, static_cast<std::int64_t>(glyphs.size()),
                                    [&](std::int64_t coverage, std::int64_t stelle) {
                                      return Cov(coverage, glyphs[static_cast<std::size_t>(stelle)]) >= 0;
                                    });
  if (!treffer) return 0;
  ApplyNestedRecords(treffer->records, treffer->anzahl, glyphs, pos);
  return treffer->eingabe;
}

void GsubEngine::ApplyNestedRecords(std::int64_t records, std::uint32_t count, std::vector<std::int32_t>& glyphs,
                                    std::int32_t pos) {
  WendeVerschachtelteAn(
      d_, tabelle_, records, count, glyphs, pos, depth_, work_,
      [&](std::int32_t type, std::int64_t s, std::int32_t ziel) { return ApplySubtable(type, s, glyphs, ziel) > 0; });
}

}  // namespace varnek::text
