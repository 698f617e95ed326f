/*
 * Keeps a selection as one ordered list with three indices and a mode, and records a message for
 * an action that leaves a net change. The public methods that select or deselect run their body
 * through Aktion, which copies the state first. That body ends in Nimm and Lass, which alter
 * single entries and note each change in the batch. While an action runs, removal only flags an
 * entry; flagged entries are erased at its end. AnzahlVon and ElementVon must be set before a
 * method that looks at the items is called.
 */
#pragma once
// Tests only: a slow selection model written straight from the rules, step by step: linear
// searches instead of sets, and a failing action restores a copy of the whole state instead of
// playing an undo log back. The test and the fuzz target compare Auswahlmodell with it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/controls/base/Auswahlmodell.h"

namespace varnek::ui::test {

class Auswahlreferenz {
public:
  using Liste = std::vector<Objekt>;
  struct Meldung {
    Liste Hinzu, Weg;
  };

  // A throw from one of these inside an action rolls that action back; a throw from the index
  // check before an action reaches the caller.
  std::function<std::int32_t()> AnzahlVon;
  std::function<Objekt(std::int32_t)> ElementVon;
  // Grows by at most one entry per outermost action; nothing in the class empties it.
  std::vector<Meldung> Meldungen;

  struct Stand {
    // The ordered list; a flag marks entries pending removal (only inside an action).
    std::vector<std::pair<Objekt, bool>> Liste;
    // -1 stands for no index. The anchor is the fixed end of a Shift range.
    std::int32_t Aktuell = -1, Anker = -1, Zuletzt = -1;
    SelectionMode Modus = SelectionMode::Single;
  };
  Stand S;

  Liste Gewaehlte() const {
    Liste l;
    for (const auto& [o, weg] : S.Liste)
      if (!weg) l.push_back(o);
    return l;
  }

  void Klicke(std::int32_t index, ModifierKeys m) {
    if (!Gueltig(index)) return;
    Aktion([&] {
      const Objekt e = ElementVon(index);
      const bool shift = Hat(m, ModifierKeys::Shift), strg = Hat(m, ModifierKeys::Control);
      // Without an anchor, Shift has no effect and the click toggles or replaces like a plain one.
      const bool bereich = S.Modus == SelectionMode::Extended && shift && S.Anker >= 0;
      if (S.Modus == SelectionMode::Single) {
        if (strg && Drin(e))
          Lass(e);
        else
          Setze(e, index);
      } else if (S.Modus == SelectionMode::Multiple) {
        Schalte(e, index);
      } else if (bereich) {
        Bereich(S.Anker, index, strg);
      } else if (strg) {
        Schalte(e, index);
      } else {
        Setze(e, index);
      }
      S.Aktuell = index;
      // A range leaves its anchor in place: in Extended mode, a click on 2 and a Shift click on 5
      // select 2 to 5, and a Shift click on 3 then shrinks that to 2 to 3.
      if (!bereich) S.Anker = index;
    });
  }
  void Navigiere(std::int32_t index, ModifierKeys m) {
    const std::int32_t n = Anzahl();
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    Aktion([&] {
      S.Aktuell = index;
      const bool shift = Hat(m, ModifierKeys::Shift), strg = Hat(m, ModifierKeys::Control);
      // Multiple mode moves without selecting, and so does Extended mode with Control, unless
      // Shift finds an anchor to span a range from.
      if (S.Modus == SelectionMode::Multiple) {
        if (!shift) S.Anker = index;
      } else if (S.Modus == SelectionMode::Extended && shift && S.Anker >= 0) {
        Bereich(S.Anker, index, strg);
      } else if (!(S.Modus == SelectionMode::Extended && strg)) {
        Setze(ElementVon(index), index);
        S.Anker = index;
      }
    });
  }
  void Leertaste(ModifierKeys m) {
    const std::int32_t index = S.Aktuell;
    if (!Gueltig(index)) return;
    Aktion([&] {
      const Objekt e = ElementVon(index);
      if (S.Modus == SelectionMode::Multiple || (S.Modus == SelectionMode::Extended && Hat(m, ModifierKeys::Control)))
        Schalte(e, index);
      else
        Setze(e, index);
      S.Anker = index;
    });
  }
  void AlleAuswaehlen() {
    const std::int32_t n = Anzahl();
    if (S.Modus == SelectionMode::Single || n == 0) return;
    Aktion([&] {
      // Items already chosen keep their place in the list and the others are appended in item
      // order. The current index and the anchor don't move.
      Ersetze(nullptr, 0, n - 1, false, false);
      S.Zuletzt = -1;
    });
  }
  bool SetzeAktuell(std::int32_t index) {
    S.Aktuell = Gueltig(index) ? index : -1;
    return S.Aktuell >= 0;
  }
  void Waehle(const Objekt& e, std::int32_t index) {
    Aktion([&] {
      Setze(e, index);
      // With an index outside the items the element is still selected, but the current index and
      // the anchor stay as they were.
      if (Gueltig(index)) S.Aktuell = S.Anker = index;
    });
  }
  void Fuege(const Objekt& e) {
    if (S.Modus == SelectionMode::Single) return Waehle(e, -1);
    Aktion([&] { Nimm(e); });
  }
  void Entferne(const Objekt& e) {
    Aktion([&] { Lass(e); });
  }
  void Leere() {
    // The range 0 to -1 is empty, so nothing is wanted and every entry goes; the indices are left
    // alone.
    Aktion([&] { Ersetze(nullptr, 0, -1, false, false); });
  }
  void SetModus(SelectionMode m) {
    S.Modus = m;
    const Liste g = Gewaehlte();
    // Only the first entry in list order survives. It is passed with -1, so Zuletzt no longer
    // points at an item.
    if (m == SelectionMode::Single && g.size() > 1) Aktion([&] { Setze(g[0], -1); });
  }
  void Verschiebe(std::int32_t bei, std::int32_t delta) {
    for (std::int32_t* i : {&S.Aktuell, &S.Anker, &S.Zuletzt}) {
      if (*i < bei) continue;
      // With bei 2 and delta -3 the indices 2 to 4 lie in the removed stretch and become 1, while
      // 5 becomes 2; with bei 0 the removed ones become -1. The sum is taken in 64 bits so that it
      // can't overflow before the clamp.
      const std::int64_t neu =
          (delta < 0 && *i < std::int64_t{bei} - delta) ? std::int64_t{bei} - 1 : std::int64_t{*i} + delta;
      *i = static_cast<std::int32_t>(std::clamp<std::int64_t>(neu, -1, INT32_MAX));
    }
  }
  void Bereinige(const std::function<bool(const Objekt&)>& nochDa) {
    Aktion([&] {
      Begrenze();
      S.Zuletzt = -1;
      // Lass only sets a flag, so positions stay valid while the loop walks the list.
      for (std::size_t i = 0; i < S.Liste.size(); ++i) {
        const Objekt o = S.Liste[i].first;
        if (!S.Liste[i].second && !nochDa(o)) Lass(o);
      }
    });
  }
  // Asks only about removed elements that are chosen, and one that nochDa still finds stays
  // selected. Unlike the overload above, it keeps Zuletzt if that is within the count.
  void Bereinige(const Liste& entfernte, const std::function<bool(const Objekt&)>& nochDa) {
    Aktion([&] {
      Begrenze();
      for (const Objekt& o : entfernte)
        if (Drin(o) && !nochDa(o)) Lass(o);
    });
  }

private:
  std::int32_t Anzahl() const { return std::max(AnzahlVon(), 0); }
  bool Gueltig(std::int32_t i) const { return i >= 0 && i < Anzahl(); }
  void Begrenze() {
    const std::int32_t n = Anzahl();
    // With 3 items an index of 5 becomes 2, and with none it becomes -1. Zuletzt is dropped
    // instead of moving to another item.
    if (S.Aktuell >= n) S.Aktuell = n - 1;
    if (S.Anker >= n) S.Anker = n - 1;
    if (S.Zuletzt >= n) S.Zuletzt = -1;
  }
  // Also finds entries flagged for removal, which Drin then rules out.
  std::ptrdiff_t Stelle(const Objekt& e) const {
    for (std::size_t i = 0; i < S.Liste.size(); ++i)
      if (S.Liste[i].first == e) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  bool Drin(const Objekt& e) const {
    const auto i = Stelle(e);
    return i >= 0 && !S.Liste[static_cast<std::size_t>(i)].second;
  }
  static bool In(const Liste& l, const Objekt& e) { return std::find(l.begin(), l.end(), e) != l.end(); }

  // The batch: each side a list of items in the order first noted, with a flag telling that
  // the change still stands (an opposite change cancels it, a repeated one revives it in place).
  std::vector<std::pair<Objekt, bool>> hinzu_, weg_;
  bool offen_ = false;

  static std::pair<Objekt, bool>* Suche(std::vector<std::pair<Objekt, bool>>& l, const Objekt& e) {
    for (auto& p : l)
      if (p.first == e) return &p;
    return nullptr;
  }
  void Vermerke(const Objekt& e, bool hinzu) {
    // Removing A and adding it again in one action cancels the note in weg_ and writes none in
    // hinzu_, so A isn't reported; a third change, removing it again, revives the old note at its
    // old position.
    auto* gegen = Suche(hinzu ? weg_ : hinzu_, e);
    if (gegen && gegen->second) {
      gegen->second = false;
      return;
    }
    auto& eigen = hinzu ? hinzu_ : weg_;
    if (auto* p = Suche(eigen, e))
      p->second = true;
    else
      eigen.push_back({e, true});
  }
  static Liste Stehend(const std::vector<std::pair<Objekt, bool>>& l) {
    Liste r;
    for (const auto& [o, steht] : l)
      if (steht) r.push_back(o);
    return r;
  }
  void Nimm(const Objekt& e) {
    const auto i = Stelle(e);
    if (i >= 0 && !S.Liste[static_cast<std::size_t>(i)].second) return;
    // An entry pending removal is revived where it stands, so it keeps its place and the list
    // never holds an element twice.
    if (i >= 0)
      S.Liste[static_cast<std::size_t>(i)].second = false;
    else
      S.Liste.push_back({e, false});
    Vermerke(e, true);
  }
  void Lass(const Objekt& e) {
    const auto i = Stelle(e);
    if (i < 0 || S.Liste[static_cast<std::size_t>(i)].second) return;
    S.Liste[static_cast<std::size_t>(i)].second = true;
    Vermerke(e, false);
  }
  void Setze(const Objekt& e, std::int32_t index) {
    // Set before the early return: choosing the sole selected element again updates the index
    // although no message follows.
    S.Zuletzt = index;
    if (Gewaehlte().size() == 1 && Drin(e)) return;
    Ersetze(e, 0, -1, false, true);
  }
  void Schalte(const Objekt& e, std::int32_t index) {
    if (Drin(e)) {
      Lass(e);
    } else {
      Nimm(e);
      S.Zuletzt = index;
    }
  }
  void Bereich(std::int32_t a, std::int32_t b, bool behalten) {
    Ersetze(nullptr, std::min(a, b), std::max(a, b), behalten, false);
    S.Zuletzt = -1;
  }
  void Ersetze(const Objekt& e, std::int32_t von, std::int32_t bis, bool behalten, bool mit) {
    if (!behalten) {
      Liste gewollt;
      if (mit) gewollt.push_back(e);
      for (std::int32_t i = von; i <= bis; ++i) gewollt.push_back(ElementVon(i));
      // What the new choice also contains is skipped, so it keeps its place and isn't reported.
      // Going from A, B to B, C flags A, leaves B and appends C.
      for (std::size_t i = 0; i < S.Liste.size(); ++i) {
        const Objekt o = S.Liste[i].first;
        if (!S.Liste[i].second && !In(gewollt, o)) Lass(o);
      }
    }
    if (mit) Nimm(e);
    for (std::int32_t i = von; i <= bis; ++i) Nimm(ElementVon(i));
  }

  template <typename F>
  void Aktion(F&& f) {
    // When called while another action runs, the body joins it, so both share one copy of the
    // state and one message.
    if (offen_) return f();
    const Stand vorher = S;
    hinzu_.clear();
    weg_.clear();
    offen_ = true;
    try {
      f();
    } catch (...) {
      offen_ = false;
      // The exception ends here: the caller sees the old state and no message. The half-filled
      // batch is cleared when the next action starts.
      S = vorher;
      return;
    }
    offen_ = false;
    std::erase_if(S.Liste, [](const auto& p) { return p.second; });
    Meldung m{Stehend(hinzu_), Stehend(weg_)};
    if (!m.Hinzu.empty() || !m.Weg.empty()) Meldungen.push_back(std::move(m));
  }
};

}  // namespace varnek::ui::test
