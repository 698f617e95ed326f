/*
 * Replaces glyphs in a list by running the lookups of a font's "GSUB" over it, chosen by feature
 * or given by index. Both ways end in the four-argument ApplyLookups, which ties the caller's
 * parallel lists (clusters, masks, components) to members and runs the lookups in order.
 * ApplyLookup drops a lookup whose filter rules out a match, then walks the list and hands
 * positions to ApplySubtable; ligature lookups instead build a new list in ApplyLigaturLookup.
 * Contexts match first, then send their nested lookups back through ApplySubtable. This per-run
 * state in members means one engine cannot serve two threads at once.
 */
#include "text/shaping/GsubEngine.h"

#include <algorithm>

#include "text/shaping/GposEngine.h"
#include "text/shaping/Kettenkontext.h"
#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

using namespace layout;

namespace {
constexpr std::size_t kKurz = 16;  // glyphs of a list that is checked glyph by glyph
}

// Null when LiesLayout yields nothing for the font's "GSUB", so callers must test the result. The
// glyph classes come from "GDEF" through the same reader the positioning engine uses, so both
// engines agree on what a mark is.
std::shared_ptr<GsubEngine> GsubEngine::Build(const fonts::TrueTypeFont& font) {
  auto t = LiesLayout(font.FontData(), TabellenOffset(font, "GSUB"), 7);
  if (!t) return nullptr;
  auto klassen = LiesGlyphklassen(font.FontData(), TabellenOffset(font, "GDEF"), GposEngine::ReadGdefClasses(font));
  return std::shared_ptr<GsubEngine>(new GsubEngine(font.FontData(), std::move(*t), std::move(klassen)));
}

// Works on a copy of the glyphs, but tracking is edited in place: afterwards it matches the
// returned list, no longer the input.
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

// Without a mask list there is nothing to tell glyphs apart by, so the full set of mask bits is
// passed.
void GsubEngine::ApplyLookups(std::vector<std::int32_t>& liste, std::vector<std::int32_t>* tracking,
                              std::span<const std::int32_t> lookups) {
  ApplyLookups(liste, Spuren{tracking, nullptr, nullptr}, lookups, ~0u);
}

// Unites the filters of several lookups, so that a caller can rule out the whole group with one
// question. Both parts start out empty; with no valid index in the list they stay that way.
// Indices outside the lookup list are passed over, as in ApplyLookup.
layout::Listenfilter GsubEngine::FilterVon(std::span<const std::int32_t> lookups) {
  layout::Listenfilter f;
  f.alle = Vorfilter::Leer();
  f.genau.offen = false;
  for (std::int32_t index : lookups) {
    if (index < 0 || index >= static_cast<std::int32_t>(tabelle_.lookups.size())) continue;
    const auto& e = filter_.Von(d_, tabelle_, static_cast<std::size_t>(index), false);
    f.alle.Vereinige(e.alle);
    f.genau.Vereinige(e.alleGenau);
  }
  return f;
}

// The lookups run in the order given, each on what the previous one left. The lists in spuren must
// have one entry per glyph, because substitutions erase and insert at the same positions in all of
// them; the sizes are checked before any state is set.
void GsubEngine::ApplyLookups(std::vector<std::int32_t>& liste, const Spuren& spuren,
                              std::span<const std::int32_t> lookups, std::uint32_t maske) {
  if (spuren.tracking && spuren.tracking->size() != liste.size())
    throw basis::ArgumentFehler("Je Glyphe ist genau ein Cluster noetig.", "cluster");
  if ((spuren.masken && spuren.masken->size() != liste.size()) ||
      (spuren.komponenten && spuren.komponenten->size() != liste.size()))
    throw basis::ArgumentFehler("Je Glyphe ist genau ein Eintrag noetig.", "spuren");
  // The members point into lists owned by the caller. The destructor clears them on every way out,
  // exceptions included, so that no pointer outlives the call.
  struct Zuruecksetzen {
    GsubEngine& e;
    ~Zuruecksetzen() {
      e.tracking_ = nullptr;
      e.masken_ = nullptr;
      e.komponenten_ = nullptr;
      e.lookup_ = nullptr;
    }
  } zurueck{*this};
  tracking_ = spuren.tracking;
  masken_ = spuren.masken;
  komponenten_ = spuren.komponenten;
  maske_ = maske;
  work_ = 0;
  // The glyph sets kept in lauf_ and laufMenge_ may describe the list of an earlier call.
  laufGueltig_ = false;
  for (std::int32_t index : lookups) ApplyLookup(index, liste);
}

// One pass of a single lookup from left to right. At a position the first subtable that applies
// wins, and the pass goes on behind its output, so the lookup does not feed on what it has just
// produced there.
void GsubEngine::ApplyLookup(std::int32_t index, std::vector<std::int32_t>& glyphs) {
  if (index < 0 || index >= static_cast<std::int32_t>(tabelle_.lookups.size())) return;
  const Lookup& l = tabelle_.lookups[static_cast<std::size_t>(index)];
  const auto& filter = filter_.Von(d_, tabelle_, static_cast<std::size_t>(index), false);
  // no glyph of the list can start a match: a short list (a syllable) is asked glyph by
  // glyph, a long one through the sets of its glyphs
  if (glyphs.size() <= kKurz) {
    if (std::none_of(glyphs.begin(), glyphs.end(), [&](std::int32_t g) { return filter.Vielleicht(g); })) return;
  } else {
    // The sets are gathered on first need and shared by the following lookups until a substitution
    // clears laufGueltig_. Code that changes the list without clearing it could make a later
    // lookup be skipped wrongly.
    if (!laufGueltig_) {
      lauf_ = Vorfilter::Leer();
      laufMenge_.Leere();
      for (std::int32_t g : glyphs) {
        lauf_.Nimm(g);
        laufMenge_.Nimm(g);
      }
      laufGueltig_ = true;
    }
    if (!filter.alle.Trifft(lauf_) || !filter.alleGenau.Schneidet(laufMenge_)) return;
  }
  // Must be set before any matching, since the flags of the current lookup decide which glyphs are
  // seen.
  lookup_ = &l;
  if (l.Type == 4) return ApplyLigaturLookup(l, filter, glyphs);
  // Bounds the pass by the length at its start, since substitutions can lengthen the list while it
  // runs: 10 glyphs allow 56 steps. Once they are used up, the remaining glyphs stay as they are.
  const std::int64_t budget = 4 * static_cast<std::int64_t>(glyphs.size()) + 16;
  std::int32_t pos = 0;
  for (std::int64_t schritte = 0; pos < static_cast<std::int32_t>(glyphs.size()) && schritte < budget; ++schritte) {
    std::int32_t weiter = 0;
    const std::int32_t glyph = glyphs[static_cast<std::size_t>(pos)];
    if (Maske(static_cast<std::size_t>(pos)) && filter.Vielleicht(glyph) && Sieht(glyph)) {
      for (std::size_t k = 0; k < l.SubOffsets->size(); ++k) {
        if (!filter.Vielleicht(k, glyph)) continue;
        weiter = ApplySubtable(l.Type, (*l.SubOffsets)[k], glyphs, pos);
        if (weiter > 0) break;
      }
    }
    // A step of at least one keeps the pass moving when nothing applied.
    pos += weiter > 0 ? weiter : 1;
  }
}

// Returns how many positions to move on, or 0 when the subtable does not apply. Both the pass of
// ApplyLookup and the nested records of contexts rely on this meaning of 0.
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

// Swaps one glyph for another, so the length and the parallel lists stay untouched. Format 1 adds
// one delta to all covered glyphs, format 2 looks the replacement up by coverage index.
std::int32_t GsubEngine::ApplySingle(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  auto& g = glyphs[static_cast<std::size_t>(pos)];
  std::int32_t index = Cov(s + U16(d_, s + 2), g);
  if (index < 0) return 0;
  std::uint16_t format = U16(d_, s);
  if (format == 1) {
    // The mask makes the unsigned delta act as a signed one: glyph 5 with a stored 65533 (that is,
    // -3) gives 65538, and masked 2.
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

// Replaces one glyph by a sequence. An empty sequence deletes the glyph and still reports 1, since
// 0 would mean that the subtable did not apply.
std::int32_t GsubEngine::ApplyMultiple(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  if (U16(d_, s) != 1) return 0;
  std::int32_t index = Cov(s + U16(d_, s + 2), glyphs[static_cast<std::size_t>(pos)]);
  if (index < 0 || index >= U16(d_, s + 4)) return 0;
  std::int64_t seq = s + U16(d_, s + 6 + 2 * std::int64_t{index});
  std::int32_t n = U16(d_, seq);
  // Caps the resulting list at 65536 glyphs: at exactly that length a sequence of one still fits,
  // a sequence of two is refused.
  if (static_cast<std::int64_t>(n) + static_cast<std::int64_t>(glyphs.size()) - 1 > 65536) return 0;
  std::vector<std::int32_t> ersatz;
  ersatz.reserve(static_cast<std::size_t>(n));
  // The whole sequence is read before the list is touched, so a range failure here leaves glyphs
  // and parallel lists in step.
  for (std::int32_t i = 0; i < n; ++i) ersatz.push_back(U16(d_, seq + 2 + 2 * std::int64_t{i}));
  auto stelle = glyphs.begin() + pos;
  stelle = glyphs.erase(stelle);
  glyphs.insert(stelle, ersatz.begin(), ersatz.end());
  // Each new glyph inherits the entry of the one it came from. The value is copied first because
  // the erase removes the element it is read from.
  auto vervielfache = [&](auto& spur) {
    auto t = spur.begin() + pos;
    auto wert = *t;
    t = spur.erase(t);
    spur.insert(t, static_cast<std::size_t>(n), wert);
  };
  if (tracking_) vervielfache(*tracking_);
  if (masken_) vervielfache(*masken_);
  if (komponenten_) vervielfache(*komponenten_);
  return n == 0 ? 1 : n;
}

// Looks for a ligature starting at pos without changing the list. On success it returns the
// component count, sets ligatur and leaves the component positions in stellen_, which stay valid
// until the next call. Ligatures are tried in stored order and the first fit wins, so a longer one
// is found only if it stands before its shorter prefix.
std::int32_t GsubEngine::LigaturAn(std::int64_t s, const std::vector<std::int32_t>& glyphs, std::int32_t pos,
                                   std::int32_t& ligatur) {
  if (U16(d_, s) != 1) return 0;
  std::int32_t index = Cov(s + U16(d_, s + 2), glyphs[static_cast<std::size_t>(pos)]);
  if (index < 0 || index >= U16(d_, s + 4)) return 0;
  std::int64_t set = s + U16(d_, s + 6 + 2 * std::int64_t{index});
  std::uint32_t anzahl = U16(d_, set);
  const auto n = static_cast<std::int64_t>(glyphs.size());
  const std::int64_t rest = n - pos;
  auto sieht = [&](std::int64_t stelle) { return Sieht(glyphs[static_cast<std::size_t>(stelle)]); };
  for (std::uint32_t j = 0; j < anzahl; ++j) {
    std::int64_t lig = set + U16(d_, set + 2 + 2 * std::int64_t{j});
    std::int32_t teile = U16(d_, lig + 2);
    // The count includes the first glyph. Too few glyphs left rules the ligature out before any
    // comparison.
    if (teile == 0 || teile > rest) continue;
    stellen_.clear();
    stellen_.push_back(pos);
    std::int64_t stelle = pos;
    bool passt = true;
    for (std::int32_t k = 1; k < teile && passt; ++k) {
      // Glyphs the lookup does not see, such as ignored marks, are stepped over, so components
      // need not be neighbours. A negative position means the list ended, and has to be tested
      // before it is used as an index.
      stelle = Naechste(stelle, n, 1, sieht);
      passt = stelle >= 0 && Maske(static_cast<std::size_t>(stelle)) &&
              glyphs[static_cast<std::size_t>(stelle)] == U16(d_, lig + 2 + 2 * std::int64_t{k});
      stellen_.push_back(static_cast<std::int32_t>(stelle));
    }
    if (!passt) continue;
    ligatur = U16(d_, lig);
    return teile;
  }
  return 0;
}

// The in-place form, reached when a context names a ligature lookup in its nested records; a
// top-level ligature lookup goes through ApplyLigaturLookup. Changes to the handling of clusters
// or components belong in both.
std::int32_t GsubEngine::ApplyLigature(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  std::int32_t ligatur = 0;
  const std::int32_t teile = LigaturAn(s, glyphs, pos, ligatur);
  if (teile == 0) return 0;
  const auto letzte = static_cast<std::size_t>(stellen_.back());
  if (tracking_) {
    // The ligature takes the smallest cluster of its components: clusters 6, 5 and 7 give 5.
    std::int32_t kleinstes = (*tracking_)[static_cast<std::size_t>(pos)];
    for (std::int32_t k : stellen_) kleinstes = std::min(kleinstes, (*tracking_)[static_cast<std::size_t>(k)]);
    (*tracking_)[static_cast<std::size_t>(pos)] = kleinstes;
  }
  glyphs[static_cast<std::size_t>(pos)] = ligatur;
  if (komponenten_) (*komponenten_)[static_cast<std::size_t>(pos)] = -1;
  // what the lookup passed over between the components stays, after the ligature; a mark
  // remembers the component it followed
  std::size_t w = static_cast<std::size_t>(pos) + 1;
  // teil counts the components passed so far. With components at 3, 4 and 6 and a mark at 5, the
  // mark moves to 4 and is stored with component 1, counted from 0; positions 5 and 6 are then
  // erased and the result is 2.
  std::size_t teil = 1;
  for (std::size_t j = static_cast<std::size_t>(pos) + 1; j <= letzte; ++j) {
    if (teil < stellen_.size() && j == static_cast<std::size_t>(stellen_[teil])) {
      ++teil;
      continue;
    }
    glyphs[w] = glyphs[j];
    if (tracking_) (*tracking_)[w] = (*tracking_)[j];
    if (masken_) (*masken_)[w] = (*masken_)[j];
    if (komponenten_) (*komponenten_)[w] = static_cast<std::int32_t>(teil) - 1;
    ++w;
  }
  const auto bis = static_cast<std::ptrdiff_t>(letzte) + 1;
  glyphs.erase(glyphs.begin() + static_cast<std::ptrdiff_t>(w), glyphs.begin() + bis);
  if (tracking_) tracking_->erase(tracking_->begin() + static_cast<std::ptrdiff_t>(w), tracking_->begin() + bis);
  if (masken_) masken_->erase(masken_->begin() + static_cast<std::ptrdiff_t>(w), masken_->begin() + bis);
  if (komponenten_)
    komponenten_->erase(komponenten_->begin() + static_cast<std::ptrdiff_t>(w), komponenten_->begin() + bis);
  // Counts the ligature and the glyphs kept behind it, so the caller goes on after the last
  // component.
  return static_cast<std::int32_t>(w) - pos;
}

void GsubEngine::ApplyLigaturLookup(const Lookup& l, const layout::FilterSpeicher::Eintrag& filter,
                                    std::vector<std::int32_t>& glyphs) {
  // The same steps as ApplyLookup's loop: a ligature at an output position reads the
  // input glyphs after it, which the in-place form has not changed yet either.
  const std::int32_t n = static_cast<std::int32_t>(glyphs.size());
  // Each step moves pos on by at least one and the input keeps its length, so this pass reaches
  // the end before the budget does.
  const std::int64_t budget = 4 * static_cast<std::int64_t>(n) + 16;
  // The result is built aside and swapped in at the end, which spares shifting the tail once per
  // ligature. After the swap the buffers hold the former lists, so their storage can be used
  // again.
  aus_.clear();
  ausSpur_.clear();
  ausMasken_.clear();
  ausKomponenten_.clear();
  auto kopiere = [&](std::int32_t j, std::int32_t komponente) {
    const auto i = static_cast<std::size_t>(j);
    aus_.push_back(glyphs[i]);
    if (tracking_) ausSpur_.push_back((*tracking_)[i]);
    if (masken_) ausMasken_.push_back((*masken_)[i]);
    if (komponenten_) ausKomponenten_.push_back(komponente);
  };
  // the glyphs from `offen` on that no ligature touched are copied in one piece, when the next
  // ligature or the end comes; a list without one is left alone
  auto kopiereBis = [&](std::int32_t offen, std::int32_t bis) {
    const auto von = static_cast<std::ptrdiff_t>(offen), zu = static_cast<std::ptrdiff_t>(bis);
    aus_.insert(aus_.end(), glyphs.begin() + von, glyphs.begin() + zu);
    if (tracking_) ausSpur_.insert(ausSpur_.end(), tracking_->begin() + von, tracking_->begin() + zu);
    if (masken_) ausMasken_.insert(ausMasken_.end(), masken_->begin() + von, masken_->begin() + zu);
    if (komponenten_)
      ausKomponenten_.insert(ausKomponenten_.end(), komponenten_->begin() + von, komponenten_->begin() + zu);
  };
  bool geaendert = false;
  // First input glyph not yet copied to the output. pos, offen and stellen_ all refer to the
  // unchanged input, not to positions in aus_.
  std::int32_t offen = 0;
  std::int32_t pos = 0;
  for (std::int64_t schritte = 0; pos < n && schritte < budget; ++schritte) {
    const std::int32_t glyph = glyphs[static_cast<std::size_t>(pos)];
    std::int32_t teile = 0, ligatur = 0;
    if (Maske(static_cast<std::size_t>(pos)) && filter.Vielleicht(glyph) && Sieht(glyph)) {
      for (std::size_t k = 0; k < l.SubOffsets->size() && teile == 0; ++k) {
        if (!filter.Vielleicht(k, glyph)) continue;
        // This path does not go through ApplySubtable, so it catches range failures itself; the
        // next subtable still gets its turn.
        try {
          teile = LigaturAn((*l.SubOffsets)[k], glyphs, pos, ligatur);
        } catch (const basis::BereichFehler&) {
          teile = 0;  // a damaged subtable does not apply
        }
      }
    }
    if (teile == 0) {
      ++pos;
      continue;
    }
    geaendert = true;
    kopiereBis(offen, pos);
    // Copying the first component first gives the ligature that glyph's mask and cluster; then the
    // glyph id is overwritten and the cluster lowered to the smallest one.
    kopiere(pos, -1);
    aus_.back() = ligatur;
    if (tracking_)
      for (std::int32_t k : stellen_)
        ausSpur_.back() = std::min(ausSpur_.back(), (*tracking_)[static_cast<std::size_t>(k)]);
    // With components at 2 and 4, glyph 3 follows the ligature with component 0, and the pass goes
    // on at 5. Glyph 3 is not tried as a start of its own in this lookup.
    std::size_t teil = 1;
    for (std::int32_t j = pos + 1; j <= stellen_.back(); ++j) {
      if (teil < stellen_.size() && j == stellen_[teil]) {
        ++teil;
        continue;
      }
      kopiere(j, static_cast<std::int32_t>(teil) - 1);
    }
    pos = stellen_.back() + 1;
    offen = pos;
  }
  if (!geaendert) return;
  // Only reached after a ligature was formed; an unchanged list keeps its gathered sets for the
  // next lookup.
  laufGueltig_ = false;
  kopiereBis(offen, n);
  glyphs.swap(aus_);
  if (tracking_) tracking_->swap(ausSpur_);
  if (masken_) masken_->swap(ausMasken_);
  if (komponenten_) komponenten_->swap(ausKomponenten_);
}

// Matches a run of input glyphs without surroundings, then applies the nested lookups to it.
// Formats 1 and 2 pick a set of rules by the first glyph, by coverage index or by class, and use
// the first rule that fits; format 3 is a single rule with one coverage per position.
std::int32_t GsubEngine::ApplyContext(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  const auto n = static_cast<std::int64_t>(glyphs.size());
  const std::uint16_t format = U16(d_, s);
  auto sieht = [&](std::int64_t stelle) { return Sieht(glyphs[static_cast<std::size_t>(stelle)]); };
  // Local, unlike stellen_, because a nested record can enter another context while this match is
  // still in use.
  Kettentreffer t;
  // a rule: glyphCount, substCount, the input after the first, the records
  auto regel = [&](std::int64_t r, std::int64_t klassen) -> std::int32_t {
    // The result -1 means the rule does not match. It has to differ from 0, which a matched rule
    // can yield when its nested lookups shrink the run; the callers raise that to 1 to show that
    // it applied.
    const std::int32_t input = U16(d_, r);
    const std::uint32_t records = U16(d_, r + 2);
    if (input == 0 || pos + input > n) return -1;
    auto passt = [&](std::int32_t k, std::int64_t stelle) {
      std::int32_t g = glyphs[static_cast<std::size_t>(stelle)];
      // The first glyph is not stored in the rule, as coverage or class has already matched it;
      // position k therefore reads value k - 1.
      std::int32_t wert = U16(d_, r + 4 + 2 * std::int64_t{k - 1});
      return Maske(static_cast<std::size_t>(stelle)) && (klassen >= 0 ? Klasse(klassen, g) : g) == wert;
    };
    if (!Eingabe(pos, n, input, sieht, passt, t)) return -1;
    return ApplyNestedRecords(r + 4 + 2 * std::int64_t{input - 1}, records, glyphs, t) - pos;
  };
  const std::int32_t glyph = glyphs[static_cast<std::size_t>(pos)];
  if (format == 1 || format == 2) {
    std::int32_t index = Cov(s + U16(d_, s + 2), glyph);
    if (index < 0) return 0;
    // A negative class offset makes the rules compare glyph ids instead of classes.
    std::int64_t klassen = format == 2 ? s + U16(d_, s + 4) : -1;
    std::int64_t tabelle = format == 2 ? s + 6 : s + 4;
    std::int32_t eintrag = format == 2 ? Klasse(klassen, glyph) : index;
    if (eintrag >= U16(d_, tabelle)) return 0;
    std::uint32_t setOffset = U16(d_, tabelle + 2 + 2 * std::int64_t{eintrag});
    // A zero offset stands for a class without rules; following it would read the subtable's own
    // header as a rule set.
    if (setOffset == 0) return 0;
    std::int64_t set = s + setOffset;
    std::uint32_t regeln = U16(d_, set);
    for (std::uint32_t r = 0; r < regeln; ++r)
      if (std::int32_t m = regel(set + U16(d_, set + 2 + 2 * std::int64_t{r}), klassen); m >= 0) return std::max(m, 1);
    return 0;
  }
  if (format != 3) return 0;
  const std::int32_t input = U16(d_, s + 2);
  const std::uint32_t records = U16(d_, s + 4);
  if (input == 0 || pos + input > n) return 0;
  // Tests the first glyph alone before the rest of the input is collected.
  if (Cov(s + U16(d_, s + 6), glyph) < 0) return 0;
  auto passt = [&](std::int32_t k, std::int64_t stelle) {
    return Maske(static_cast<std::size_t>(stelle)) &&
           hilfe_.Deckt(d_, s + U16(d_, s + 6 + 2 * std::int64_t{k}), glyphs[static_cast<std::size_t>(stelle)]);
  };
  if (!Eingabe(pos, n, input, sieht, passt, t)) return 0;
  // The records follow the coverage offsets: with an input of 2 they start at s + 10.
  return std::max(ApplyNestedRecords(s + 6 + 2 * std::int64_t{input}, records, glyphs, t) - pos, 1);
}

// Chained contexts also look at the glyphs before and after the input. All three formats keep the
// return meaning of ApplySubtable.
std::int32_t GsubEngine::ApplyChainContext(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  switch (U16(d_, s)) {
    case 1: return ApplyChainFormat1(s, glyphs, pos);
    case 2: return ApplyChainFormat2(s, glyphs, pos);
    case 3: return ApplyChainFormat3(s, glyphs, pos);
    default: return 0;
  }
}

// The coverage index of the first glyph picks the rule set, and the null pointer makes ApplyRule
// compare glyph ids.
std::int32_t GsubEngine::ApplyChainFormat1(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  std::int32_t index = Cov(s + U16(d_, s + 2), glyphs[static_cast<std::size_t>(pos)]);
  if (index < 0 || index >= U16(d_, s + 4)) return 0;
  std::int64_t set = s + U16(d_, s + 6 + 2 * std::int64_t{index});
  std::uint32_t regeln = U16(d_, set);
  for (std::uint32_t r = 0; r < regeln; ++r) {
    std::int32_t n = ApplyRule(set + U16(d_, set + 2 + 2 * std::int64_t{r}), glyphs, pos, nullptr);
    if (n >= 0) return std::max(n, 1);
  }
  return 0;
}

// Coverage only admits the first glyph; its class in the input table picks the rule set. The three
// tables may class the same glyph differently, so ApplyRule has to use the one that belongs to the
// part it compares.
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
    if (n >= 0) return std::max(n, 1);
  }
  return 0;
}

// Tests one chained rule and applies its records; returns -1 if it does not match, otherwise the
// distance from pos to the end of the treated run. The mask is asked for input glyphs only, so
// surrounding glyphs may lie outside the requested range.
std::int32_t GsubEngine::ApplyRule(std::int64_t r, std::vector<std::int32_t>& glyphs, std::int32_t pos,
                                   const std::int64_t* classes) {
  const auto n = static_cast<std::int64_t>(glyphs.size());
  // classes: backtrack, input, lookahead class definitions
  auto gleich = [&](std::int64_t stelle, std::int32_t wert, int art) {
    std::int32_t g = glyphs[static_cast<std::size_t>(stelle)];
    return classes ? Klasse(classes[art], g) == wert : g == wert;
  };
  auto sieht = [&](std::int64_t stelle) { return Sieht(glyphs[static_cast<std::size_t>(stelle)]); };
  // Each part's place depends on the counts before it. With one backtrack value, an input of 2 and
  // one lookahead value, the counts lie at r, r + 4, r + 8 and r + 12, and the records start at r
  // + 14.
  std::uint32_t backtrack = U16(d_, r);
  std::int64_t o = r + 2;
  std::int64_t backtrackAt = o;
  o += 2 * std::int64_t{backtrack};
  std::int32_t input = U16(d_, o);
  std::int64_t inputAt = o + 2;
  // Keeps an input count of 0 from moving the offset backwards; such a rule is refused below.
  o = inputAt + 2 * std::int64_t{std::max(input - 1, 0)};
  std::uint32_t lookahead = U16(d_, o);
  std::int64_t lookaheadAt = o + 2;
  o = lookaheadAt + 2 * std::int64_t{lookahead};
  std::uint32_t records = U16(d_, o);
  if (input == 0 || pos + input > n) return -1;
  Kettentreffer t;
  if (!Eingabe(
          pos, n, input, sieht,
          [&](std::int32_t k, std::int64_t stelle) {
            return Maske(static_cast<std::size_t>(stelle)) &&
                   gleich(stelle, U16(d_, inputAt + 2 * std::int64_t{k - 1}), 1);
          },
          t))
    return -1;
  // Walks backwards from pos, so the first backtrack value belongs to the nearest seen glyph
  // before it.
  if (!Umfeld(pos, n, -1, backtrack, sieht, [&](std::uint32_t k, std::int64_t stelle) {
        return gleich(stelle, U16(d_, backtrackAt + 2 * std::int64_t{k}), 0);
      }))
    return -1;
  // Starts at the last matched input glyph rather than at pos + input - 1, because passed-over
  // glyphs can push the input further right.
  if (!Umfeld(t.stellen[input - 1], n, 1, lookahead, sieht, [&](std::uint32_t k, std::int64_t stelle) {
        return gleich(stelle, U16(d_, lookaheadAt + 2 * std::int64_t{k}), 2);
      }))
    return -1;
  return ApplyNestedRecords(o + 2, records, glyphs, t) - pos;
}

// KetteFormat3 does the matching through the callbacks and leaves the place and count of the
// nested records in treffer.
std::int32_t GsubEngine::ApplyChainFormat3(std::int64_t s, std::vector<std::int32_t>& glyphs, std::int32_t pos) {
  auto sieht = [&](std::int64_t stelle) { return Sieht(glyphs[static_cast<std::size_t>(stelle)]); };
  auto maske = [&](std::int64_t stelle) { return Maske(static_cast<std::size_t>(stelle)); };
  Kettentreffer treffer;
  if (!KetteFormat3(
          d_, s, pos, static_cast<std::int64_t>(glyphs.size()),
          [&](std::int64_t coverage, std::int64_t stelle) {
            return hilfe_.Deckt(d_, coverage, glyphs[static_cast<std::size_t>(stelle)]);
          },
          sieht, maske, treffer))
    return 0;
  return std::max(ApplyNestedRecords(treffer.records, treffer.anzahl, glyphs, treffer) - pos, 1);
}

// Returns a position in the changed list, from which callers subtract pos to get their step.
// depth_ and work_ belong to the engine, so contexts nested in one another hand on the same two
// counters.
std::int32_t GsubEngine::ApplyNestedRecords(std::int64_t records, std::uint32_t count,
                                            std::vector<std::int32_t>& glyphs, Kettentreffer& t) {
  return WendeVerschachtelteAn(d_, tabelle_, records, count, glyphs, t, depth_, work_,
                               [&](const Lookup& l, std::int64_t s, std::int32_t ziel) {
                                 // A nested lookup matches by its own flags. The outer one must be
                                 // put back afterwards, or the remaining matching of the outer
                                 // pass would skip the wrong glyphs.
                                 const Lookup* aussen = lookup_;
                                 lookup_ = &l;
                                 const bool ja = ApplySubtable(l.Type, s, glyphs, ziel) > 0;
                                 lookup_ = aussen;
                                 return ja;
                               });
}

}  // namespace varnek::text
