/*
 * Drives the selection model with gestures, programmatic changes and failures, and compares its
 * ordered selection, its indexes and its announcements with fixed results or a slow reference.
 * Small tests use Modell, which joins a numbered list, a model reading it through callbacks and a
 * log of announcements. The two comparison tests give model and reference the same step and
 * compare them after it. Failures come from the index Boese, which makes a read throw, and from
 * the counter in Heikel, which makes a comparison throw. After a deselection Verdichte has to run
 * before the ordered list is read.
 */
#include "ui/controls/base/Auswahlmodell.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/testhilfe/Auswahlreferenz.h"
#include "ui/controls/base/testhilfe/Meldesenke.h"

namespace varnek::ui {
namespace {

using test::Auswahlreferenz;
constexpr ModifierKeys Keine = ModifierKeys::None, Strg = ModifierKeys::Control, Umschalt = ModifierKeys::Shift;

// A list of numbered items; reading the index `Boese` fails.
struct Liste {
  std::vector<Objekt> Elemente;
  // No item has index -1, so by default no read within the list fails.
  std::int32_t Boese = -1;
  std::int32_t Anzahl() const { return static_cast<std::int32_t>(Elemente.size()); }
  Objekt Element(std::int32_t i) const {
    if (i == Boese) throw std::runtime_error("kaputt");
    return Elemente.at(static_cast<std::size_t>(i));
  }
  static Liste Zahlen(int n) {
    Liste l;
    for (int i = 0; i < n; ++i) l.Elemente.emplace_back(i);
    return l;
  }
};

// Member order matters: L exists before M, whose callbacks read it, and Abo comes last so that it
// is destroyed first, before the model and the log its handler fills. The callbacks capture this,
// which stays valid because Auswahlmodell cannot be copied and so neither can Modell.
struct Modell {
  Liste L;
  Auswahlmodell M{[this] { return L.Anzahl(); }, [this](std::int32_t i) { return L.Element(i); }};
  std::vector<std::pair<std::vector<Objekt>, std::vector<Objekt>>> Meldungen;
  basis::Abo Abo = M.Geaendert().Abonniere([this](const std::vector<Objekt>& h, const std::vector<Objekt>& w) {
    Meldungen.push_back({h, w});
  });
  explicit Modell(int n, SelectionMode modus = SelectionMode::Extended) : L(Liste::Zahlen(n)) { M.SetModus(modus); }
  std::vector<Objekt> Gewaehlt() {
    M.Verdichte();
    return M.Gewaehlte();
  }
};

std::vector<Objekt> Zahlen(std::initializer_list<int> z) {
  std::vector<Objekt> v;
  for (int i : z) v.emplace_back(i);
  return v;
}

TEST(Auswahlmodell, GesturesOfTheRules) {
  {
    SCOPED_TRACE("single: control on the selected item deselects it; on another selects only that");
    Modell m(5, SelectionMode::Single);
    m.M.Klicke(1, Keine);
    m.M.Klicke(1, Strg);
    EXPECT_TRUE(m.Gewaehlt().empty());
    m.M.Klicke(2, Keine);
    m.M.Klicke(3, Strg);
    EXPECT_EQ(m.Gewaehlt(), Zahlen({3}));
  }
  {
    SCOPED_TRACE("extended: shift from anchor 2 to 5, then with control keeps the rest");
    Modell m(8);
    m.M.Klicke(2, Keine);
    m.M.Klicke(5, Umschalt);
    EXPECT_EQ(m.Gewaehlt(), Zahlen({2, 3, 4, 5}));
    EXPECT_EQ(m.M.Anker(), 2);
    // A range leaves no single item as the one selected last, hence -1, while the anchor stays at
    // 2.
    EXPECT_EQ(m.M.ZuletztGewaehlt(), -1);
    m.M.Klicke(7, Keine);
    m.M.Klicke(2, Strg);
    // The plain click left only 7, and Control added 2 and moved the anchor there. The range then
    // adds 3, 4 and 5; with Control held 7 survives, and 7 and 2 keep their places in the order.
    m.M.Klicke(5, Umschalt | Strg);
    EXPECT_EQ(m.Gewaehlt(), Zahlen({7, 2, 3, 4, 5}));
    EXPECT_EQ(m.M.Anker(), 2);
  }
  {
    SCOPED_TRACE("extended: control moves only the current item; control+space toggles it");
    Modell m(5);
    m.M.Klicke(0, Keine);
    m.M.Navigiere(3, Strg);
    EXPECT_EQ(m.M.Aktuell(), 3);
    EXPECT_EQ(m.Gewaehlt(), Zahlen({0}));
    // Acts on the current item, index 3, which the step before reached without selecting it; it
    // goes behind 0 in the order.
    m.M.Leertaste(Strg);
    EXPECT_EQ(m.Gewaehlt(), Zahlen({0, 3}));
  }
  {
    SCOPED_TRACE("multiple: moving never changes the selection");
    Modell m(5, SelectionMode::Multiple);
    m.M.Klicke(1, Keine);
    // The plain move takes the anchor along to 4; the move with Shift leaves it there.
    m.M.Navigiere(4, Keine);
    m.M.Navigiere(0, Umschalt);
    EXPECT_EQ(m.Gewaehlt(), Zahlen({1}));
    EXPECT_EQ(m.M.Anker(), 4);
  }
  {
    SCOPED_TRACE("select and deselect within one action: no event; the order place is kept");
    Modell m(5, SelectionMode::Multiple);
    m.M.Klicke(1, Keine);
    m.M.Klicke(2, Keine);
    m.Meldungen.clear();
    // Both pairs cancel out inside the batch. Item 1 is only pending removal when it is taken
    // again, so it stays ahead of 2 instead of moving to the end.
    m.M.Aktion([&] {
      m.M.Nimm(Objekt(4));
      m.M.Lass(Objekt(4));
      m.M.Lass(Objekt(1));
      m.M.Nimm(Objekt(1));
    });
    EXPECT_TRUE(m.Meldungen.empty());
    EXPECT_EQ(m.Gewaehlt(), Zahlen({1, 2}));
  }
  {
    SCOPED_TRACE("extended to single keeps the first and announces two removals");
    Modell m(5, SelectionMode::Multiple);
    for (int i : {3, 1, 4}) m.M.Klicke(i, Keine);
    m.Meldungen.clear();
    // The item selected first survives, which is 3 and not the lowest index 1. The others go in
    // one announcement, in the order they were selected.
    m.M.SetModus(SelectionMode::Single);
    EXPECT_EQ(m.Gewaehlt(), Zahlen({3}));
    ASSERT_EQ(m.Meldungen.size(), 1u);
    EXPECT_EQ(m.Meldungen[0].second, Zahlen({1, 4}));
  }
  {
    SCOPED_TRACE("empty list: select all and moving do nothing");
    Modell m(0);
    m.M.AlleAuswaehlen();
    m.M.Navigiere(3, Keine);
    EXPECT_EQ(m.M.Aktuell(), -1);
    EXPECT_TRUE(m.Meldungen.empty());
  }
}

TEST(Auswahlmodell, ShiftOfIndexes) {
  Modell m(10);
  m.M.Klicke(4, Keine);
  m.M.SetzeAktuell(7);
  // Takes out indexes 3 and 4. Anchor and last index stood at 4, inside the gap, and land on 3 - 1
  // = 2; the current index 7 lies behind it and becomes 7 - 2 = 5.
  m.M.Verschiebe(3, -2);
  EXPECT_EQ(m.M.Anker(), 2);
  EXPECT_EQ(m.M.Aktuell(), 5);
  EXPECT_EQ(m.M.ZuletztGewaehlt(), 2);
  // Removals covering an index put it before the removed range; sums do not wrap.
  m.M.Verschiebe(0, -5);
  EXPECT_EQ(m.M.Anker(), -1);
  EXPECT_EQ(m.M.Aktuell(), 0);
  m.M.SetzeAktuell(9);
  m.M.Verschiebe(0, INT32_MAX);
  EXPECT_EQ(m.M.Aktuell(), INT32_MAX);
  // The magnitude of INT32_MIN, 2147483648, does not fit 32 bits itself. Removing that many from 0
  // on covers index 2147483647 too, so the result is -1.
  m.M.Verschiebe(0, INT32_MIN);
  EXPECT_EQ(m.M.Aktuell(), -1);
}

TEST(Auswahlmodell, FailureRestoresEverything) {
  test::Meldesenke senke;
  Modell m(10);
  m.M.Klicke(1, Keine);
  m.M.Klicke(8, Strg);
  m.Meldungen.clear();
  m.L.Boese = 5;
  // The range between the anchor 8 and index 2 has to read index 5, where it throws. Items 1 and 8
  // must come back in their old order, and all three indexes must stay at 8.
  m.M.Klicke(2, Umschalt);
  EXPECT_EQ(m.Gewaehlt(), Zahlen({1, 8}));
  EXPECT_EQ(m.M.Aktuell(), 8);
  EXPECT_EQ(m.M.Anker(), 8);
  EXPECT_EQ(m.M.ZuletztGewaehlt(), 8);
  EXPECT_TRUE(m.Meldungen.empty());
  // The error does not leave Klicke; the sink takes it.
  EXPECT_EQ(senke.Meldungen, std::vector<std::string>{"kaputt"});

  // Not handled: raised again, still restored.
  test::Meldesenke nicht(false);
  // Selecting everything reads index 5 too. With a sink that declines the error, it reaches the
  // caller, but only after the rollback.
  EXPECT_THROW(m.M.AlleAuswaehlen(), std::runtime_error);
  EXPECT_EQ(m.Gewaehlt(), Zahlen({1, 8}));
}

TEST(Auswahlmodell, Refusals) {
  Modell m(3);
  // One past the last enumerator. The cast is valid because the enum has a fixed underlying type,
  // so the model has to check the value itself.
  EXPECT_THROW(m.M.SetModus(static_cast<SelectionMode>(3)), basis::BereichFehler);
  EXPECT_EQ(m.M.Modus(), SelectionMode::Extended);
  EXPECT_THROW(Auswahlmodell(nullptr, [](std::int32_t) { return Objekt(); }), basis::ArgumentNullFehler);
  EXPECT_THROW(m.M.Bereinige(nullptr, nullptr), basis::ArgumentNullFehler);
  std::string fremd;
  // The exception is caught inside the thread, since one that escapes a thread function ends the
  // program. Joining before fremd is read avoids a race; without an exception fremd stays empty
  // and the comparison fails.
  std::thread([&] {
    try {
      m.M.Klicke(0, Keine);
    } catch (const basis::OperationFehler& f) {
      fremd = f.what();
    }
  }).join();
  EXPECT_EQ(fremd, "Das Auswahlmodell gehört dem Thread, der es angelegt hat.");
}

// An item whose equality fails once, when the counter runs out; all of them hash alike, so every
// set look-up compares.
struct Heikel {
  int Wert;
  // Comparisons left before the failure: -1 never fails, 0 fails at the next one, 2 lets two pass
  // and throws at the third.
  static inline int Rest = -1;
  friend bool operator==(const Heikel& a, const Heikel& b) {
    if (Rest == 0) {
      // Disarmed before the throw, so that the rollback and later checks can compare again.
      Rest = -1;
      throw std::runtime_error("Vergleich");
    }
    if (Rest > 0) --Rest;
    return a.Wert == b.Wert;
  }
  friend std::u16string Textform(const Heikel& h) { return std::u16string(1, static_cast<char16_t>(u'a' + h.Wert)); }
  friend std::size_t Hashwert(const Heikel&) { return 0; }
};

// The selection after a failing action equals the one before, also when the failure comes
// after a deselection inside the action (the pending item must keep its place).
TEST(Auswahlmodell, FailingEqualityLeavesNoHalfState) {
  test::Meldesenke senke;
  // Each round lets the failure come one comparison later, so it wanders through the steps of the
  // action. Once the limit exceeds the comparisons made, the action succeeds and the else branch
  // below applies.
  for (int grenze = 0; grenze < 120; ++grenze) {
    SCOPED_TRACE(grenze);
    Heikel::Rest = -1;
    std::vector<Objekt> elemente;
    for (int i = 0; i < 6; ++i) elemente.push_back(Objekt::Von(Heikel{i}));
    Auswahlmodell m([&] { return 6; }, [&](std::int32_t i) { return elemente[static_cast<std::size_t>(i)]; });
    m.SetModus(SelectionMode::Extended);
    m.Klicke(0, Keine);
    m.Klicke(2, Strg);
    m.Klicke(4, Strg);
    const std::vector<Objekt> vorher = m.Gewaehlte();
    int meldungen = 0;
    auto abo = m.Geaendert().Abonniere([&](const auto&, const auto&) { ++meldungen; });
    // Armed only now, so that the set-up does not use up the count.
    Heikel::Rest = grenze;
    // A deselection, then a cancelled selection: forming the results compares items.
    m.Aktion([&] {
      m.Lass(elemente[0]);
      m.Nimm(elemente[1]);
      m.Nimm(elemente[3]);
      m.Lass(elemente[1]);
    });
    // A limit that was not reached is still counting, and the checks below compare items too.
    Heikel::Rest = -1;
    m.Verdichte();
    // No announcement means that the action failed and was rolled back. On success item 0 is gone,
    // 1 came and went, and 3 follows 2 and 4, which kept their places.
    if (meldungen == 0) {
      EXPECT_EQ(m.Gewaehlte(), vorher);
    } else {
      EXPECT_EQ(m.Gewaehlte(), (std::vector<Objekt>{elemente[2], elemente[4], elemente[3]}));
    }
    // The ordered list and the set agree.
    for (const Objekt& o : m.Gewaehlte()) EXPECT_TRUE(m.IstGewaehlt(o));
    EXPECT_EQ(m.Zahl(), m.Gewaehlte().size());
  }
}

// Random gestures and changes on items with repeats against the slow reference: selection,
// indexes and every announcement agree.
TEST(Auswahlmodell, EqualsTheReference) {
  test::Meldesenke senke;
  // The seed is fixed, so a failure reported with its run and step can be reproduced.
  std::mt19937 zufall(57);
  for (int lauf = 0; lauf < 300; ++lauf) {
    SCOPED_TRACE(lauf);
    Liste l;
    const int n = static_cast<int>(zufall() % 12);
    // At most 11 items with values 0 to 8, so equal items at several indexes are common; n can
    // also be 0.
    for (int i = 0; i < n; ++i) l.Elemente.emplace_back(static_cast<int>(zufall() % 9));
    Auswahlmodell m([&] { return l.Anzahl(); }, [&](std::int32_t i) { return l.Element(i); });
    std::vector<Auswahlreferenz::Meldung> echt;
    auto abo = m.Geaendert().Abonniere([&](const std::vector<Objekt>& h, const std::vector<Objekt>& w) {
      echt.push_back({h, w});
    });
    Auswahlreferenz r;
    r.AnzahlVon = [&] { return l.Anzahl(); };
    r.ElementVon = [&](std::int32_t i) { return l.Element(i); };
    for (int schritt = 0; schritt < 40; ++schritt) {
      const int was = static_cast<int>(zufall() % 14);
      // Runs from -2 to 13, past both ends of the starting list. The inner cast is needed because
      // subtracting 2 from an unsigned 0 would wrap to a huge value.
      const auto i = static_cast<std::int32_t>(static_cast<int>(zufall() % 16) - 2);
      const auto mod = static_cast<ModifierKeys>((zufall() % 4) * 2);
      // About one step in eight gets a failing index from 0 to 11; behind the end of the list it
      // has no effect.
      l.Boese = zufall() % 8 == 0 ? static_cast<std::int32_t>(zufall() % 12) : -1;
      // A read that fails now changes an item unannounced.
      if (l.Boese >= 0) m.VergissBereich();
      // The list holds values 0 to 8 only, so 9 is an item it never contains.
      const Objekt e = Objekt(static_cast<int>(zufall() % 10));
      switch (was) {
        case 0:
        case 1: m.Klicke(i, mod), r.Klicke(i, mod); break;
        case 2:
        case 3: m.Navigiere(i, mod), r.Navigiere(i, mod); break;
        case 4: m.Leertaste(mod), r.Leertaste(mod); break;
        case 5: m.AlleAuswaehlen(), r.AlleAuswaehlen(); break;
        case 6: EXPECT_EQ(m.SetzeAktuell(i), r.SetzeAktuell(i)); break;
        case 7: m.Waehle(e, i), r.Waehle(e, i); break;
        case 8: m.Fuege(e), r.Fuege(e); break;
        case 9: m.Entferne(e), r.Entferne(e); break;
        case 10: m.Leere(), r.Leere(); break;
        case 11: {
          const auto modus = static_cast<SelectionMode>(zufall() % 3);
          m.SetModus(modus), r.SetModus(modus);
          break;
        }
        case 12: {
          // Items leave the list: shift, then clean up with the removed items.
          if (l.Elemente.empty()) break;
          l.Boese = -1;
          const auto bei = static_cast<std::int32_t>(zufall() % l.Elemente.size());
          const std::vector<Objekt> weg{l.Elemente[static_cast<std::size_t>(bei)]};
          l.Elemente.erase(l.Elemente.begin() + bei);
          // Goes by equality, so it answers true for a removed item as long as an equal one
          // remains at another index.
          const auto nochDa = [&](const Objekt& o) {
            return std::find(l.Elemente.begin(), l.Elemente.end(), o) != l.Elemente.end();
          };
          m.Verschiebe(bei, -1), r.Verschiebe(bei, -1);
          m.Bereinige(&weg, nochDa, nullptr), r.Bereinige(weg, nochDa);
          break;
        }
        default: {
          l.Boese = -1;
          // The size plus one allows a place behind the last item and keeps the modulus above zero
          // for an empty list.
          l.Elemente.insert(l.Elemente.begin() + static_cast<std::ptrdiff_t>(zufall() % (l.Elemente.size() + 1)),
                            Objekt(static_cast<int>(zufall() % 9)));
          const auto nochDa = [&](const Objekt& o) {
            return std::find(l.Elemente.begin(), l.Elemente.end(), o) != l.Elemente.end();
          };
          // This overload gets no removed items, only the predicate, which is false for selected
          // items the list does not hold, such as 9.
          m.Bereinige(nochDa, nullptr), r.Bereinige(nochDa);
          break;
        }
      }
      m.Verdichte();
      // ASSERT ends the test at the first difference, since the steps after it would start from
      // diverged states.
      ASSERT_EQ(m.Gewaehlte(), r.Gewaehlte()) << "Schritt " << schritt << " Art " << was;
      ASSERT_EQ(m.Aktuell(), r.S.Aktuell);
      ASSERT_EQ(m.Anker(), r.S.Anker);
      ASSERT_EQ(m.ZuletztGewaehlt(), r.S.Zuletzt);
      ASSERT_EQ(echt.size(), r.Meldungen.size());
      if (!echt.empty()) {
        // The counts are compared after each step, so checking the newest announcement covers the
        // whole history as long as a step announces at most one.
        ASSERT_EQ(echt.back().Hinzu, r.Meldungen.back().Hinzu);
        ASSERT_EQ(echt.back().Weg, r.Meldungen.back().Weg);
      }
    }
  }
}

// Ranges that grow or shrink go by the difference to the last range where nothing changed
// since, ranges across the anchor walk; selection, order and announcements equal the walk's
// (the reference's), and a step by the difference reads only the items that come or go.
TEST(Auswahlmodell, RangeByDifferenceEqualsTheWalk) {
  enum Art { Klick, Taste, Einfuegen };
  struct Schritt {
    Art art;
    std::int32_t index;
    ModifierKeys mod;
    int lesungen;  // items read at most by the step, -1: not checked
  };
  constexpr ModifierKeys U = ModifierKeys::Shift, S = ModifierKeys::Control, K = ModifierKeys::None;
  const ModifierKeys US = U | S;
  struct Fall {
    const char* name;
    std::vector<std::pair<int, int>> gleich;  // index, index of an equal item
    std::vector<Schritt> schritte;
  };
  // In the first case the range 5 to 20 grows to 22 and reads 21 and 22, hence 2; shrinking to 12
  // reads the leaving items 13 to 22, hence 10. Going on to 2 crosses the anchor 5 and is walked,
  // so its reads are not checked.
  const std::vector<Fall> faelle = {
      {"grow, shrink, across the anchor",
       {},
       {{Klick, 5, K, -1},
        {Taste, 20, U, -1},
        {Taste, 22, U, 2},
        {Taste, 12, U, 10},
        {Taste, 13, U, 1},
        {Taste, 2, U, -1},
        {Taste, 0, U, 2},
        {Taste, 4, U, 4},
        {Klick, 25, U, -1},
        {Taste, 24, U, 1}}},
      {"growing and shrinking below the anchor",
       {},
       {{Klick, 20, K, -1},
        {Taste, 19, U, -1},
        {Taste, 18, U, 1},
        {Taste, 17, U, 1},
        {Taste, 10, U, 7},
        {Taste, 12, U, 2},
        {Taste, 18, U, 6},
        {Taste, 15, U, 3},
        {Taste, 19, U, 4}}},
      {"an item coming in equals one going out, across the anchor",
       {{3, 8}},
       {{Klick, 5, K, -1}, {Taste, 10, U, -1}, {Taste, 2, U, -1}, {Taste, 4, U, -1}, {Taste, 3, U, -1}}},
      {"kept items in their own order",
       {},
       {{Klick, 9, S, -1},
        {Klick, 7, S, -1},
        {Klick, 10, U, -1},
        {Taste, 12, U, 2},
        {Taste, 8, U, 4},
        {Taste, 3, U, -1},
        {Taste, 9, U, -1}}},
      {"equal items at several indexes",
       {{15, 3}, {18, 18}},
       {{Klick, 0, K, -1},
        {Taste, 10, U, -1},
        {Taste, 20, U, -1},
        {Taste, 14, U, -1},
        {Taste, 16, U, -1},
        {Taste, 2, U, -1},
        {Taste, 1, U, -1},
        {Taste, 0, U, -1}}},
      {"an item change in between, keep-others",
       {},
       {{Klick, 0, K, -1},
        {Taste, 10, U, -1},
        {Einfuegen, 5, K, -1},
        {Taste, 12, U, -1},
        {Taste, 13, U, 1},
        {Klick, 20, S, -1},
        {Taste, 15, US, -1},
        {Taste, 16, U, -1},
        {Taste, 17, U, 1}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<Objekt> elemente;
    for (int i = 0; i < 30; ++i) elemente.emplace_back(i);
    for (const auto& [i, j] : f.gleich) elemente[static_cast<std::size_t>(i)] = elemente[static_cast<std::size_t>(j)];
    int gelesen = 0;
    Auswahlmodell m([&] { return static_cast<std::int32_t>(elemente.size()); },
                    [&](std::int32_t i) {
                      // Counts the model's reads only; the reference has a callback of its own.
                      ++gelesen;
                      return elemente.at(static_cast<std::size_t>(i));
                    });
    m.SetModus(SelectionMode::Extended);
    std::vector<Auswahlreferenz::Meldung> echt;
    auto abo = m.Geaendert().Abonniere([&](const std::vector<Objekt>& h, const std::vector<Objekt>& w) {
      echt.push_back({h, w});
    });
    Auswahlreferenz r;
    r.AnzahlVon = [&] { return static_cast<std::int32_t>(elemente.size()); };
    r.ElementVon = [&](std::int32_t i) { return elemente.at(static_cast<std::size_t>(i)); };
    r.SetModus(SelectionMode::Extended);
    for (std::size_t k = 0; k < f.schritte.size(); ++k) {
      const Schritt& s = f.schritte[k];
      SCOPED_TRACE(k);
      gelesen = 0;
      switch (s.art) {
        case Klick: m.Klicke(s.index, s.mod), r.Klicke(s.index, s.mod); break;
        case Taste: m.Navigiere(s.index, s.mod), r.Navigiere(s.index, s.mod); break;
        case Einfuegen:
          // The value 100 lies outside 0 to 29 and so equals no other item. Verschiebe has to
          // follow, because the items from this index on have moved up by one.
          elemente.insert(elemente.begin() + s.index, Objekt(100));
          m.Verschiebe(s.index, 1), r.Verschiebe(s.index, 1);
          break;
      }
      if (s.lesungen >= 0) {
        // Checked before compaction and comparison, so only the gesture's own reads count.
        EXPECT_LE(gelesen, s.lesungen);
      }
      m.Verdichte();
      ASSERT_EQ(m.Gewaehlte(), r.Gewaehlte());
      ASSERT_EQ(m.Anker(), r.S.Anker);
      ASSERT_EQ(m.ZuletztGewaehlt(), r.S.Zuletzt);
      ASSERT_EQ(echt.size(), r.Meldungen.size());
      if (!echt.empty()) {
        EXPECT_EQ(echt.back().Hinzu, r.Meldungen.back().Hinzu);
        EXPECT_EQ(echt.back().Weg, r.Meldungen.back().Weg);
      }
    }
  }
}
}  // namespace
}  // namespace varnek::ui
