/*
 * Checks the snapshot's lookups and table queries, and the value types its nodes are made of,
 * against small trees built by hand. The builders fill a BarriereStand directly, with no window or
 * peers, and the tests then ask it questions or compare nodes. Child ids without a node, NaN
 * coordinates and null arguments are mixed in, since the queries must cope with them. Several
 * tests run over a table of cases and print the failing case's value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "basis/Fehler.h"
#include "ui/accessibility/baum/BarriereStand.h"

namespace varnek::ui {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Fields without a parameter here keep the defaults of BarriereKnoten; tests set them afterwards.
BarriereKnoten Knoten(std::int32_t id, std::int32_t eltern, Rect r, std::vector<std::int32_t> kinder = {},
                      AutomationRolle rolle = AutomationRolle::Gruppe) {
  BarriereKnoten k;
  k.Id = id;
  k.Eltern = eltern;
  k.Rechteck = r;
  k.Kinder = std::move(kinder);
  k.Rolle = rolle;
  return k;
}

// Root 1 (0,0,100,100) with 2 (0,0,50,50) and 3 (40,40,50,50) overlapping; 4 inside 2; the
// root lists a child 99 that is not in the snapshot.
BarriereStand Ueberlappung() {
  BarriereStand s;
  s.Knoten.Setze(Knoten(4, 2, {10, 10, 10, 10}));
  s.Knoten.Setze(Knoten(2, 1, {0, 0, 50, 50}, {4}));
  s.Knoten.Setze(Knoten(3, 1, {40, 40, 50, 50}));
  s.Wurzel = Knoten(1, 0, {0, 0, 100, 100}, {2, 3, 99}, AutomationRolle::Fenster);
  // The root is kept twice: KnotenBei starts at Wurzel, while lookups by id go through the map.
  s.Knoten.Setze(s.Wurzel);
  return s;
}

TEST(BarriereStand, KnotenBeiFindetDenTiefstenUndSpaeterGewinnt) {
  const BarriereStand s = Ueberlappung();
  struct Fall {
    // Children are tried from the last to the first, so under the root 99 comes up before 3 and 2
    // and is skipped, as it has no node. At (45, 45) node 3 is then met before 2. NaN fails the
    // containment test of the children, which leaves the root as the answer.
    Point p;
    std::int32_t id;
  } faelle[] = {
      {{15, 15}, 4},                     // deepest
      {{45, 45}, 3},                     // 2 and 3 both hold it: the later child wins
      {{5, 5}, 2},       {{20, 20}, 2},  // 4's right and bottom edges are outside
      {{10, 10}, 4},                     // left and top edges inside
      {{95, 5}, 1},                      // no child: the root
      {{500, -3}, 1},                    // outside the root too
      {{kNaN, kNaN}, 1}, {{kInf, -kInf}, 1}, {{1e308, -1e308}, 1},
  };
  for (const Fall& f : faelle) EXPECT_EQ(s.KnotenBei(f.p).Id, f.id) << f.p.Text();
}

TEST(BarriereStand, KnotenBeiSteigtHoechstens256EbenenHinab) {
  BarriereStand s;
  // A chain 2 -> 3 -> ... -> 301, each covering everything.
  for (std::int32_t id = 2; id <= 301; ++id)
    s.Knoten.Setze(
        Knoten(id, id - 1, {0, 0, 10, 10}, id < 301 ? std::vector<std::int32_t>{id + 1} : std::vector<std::int32_t>{}));
  s.Wurzel = Knoten(1, 0, {0, 0, 10, 10}, {2});
  s.Knoten.Setze(s.Wurzel);
  // The root is node 1 and each of the 256 steps goes one id further, so the walk ends at 1 + 256
  // = 257, although the chain goes on to 301.
  EXPECT_EQ(s.KnotenBei({1, 1}).Id, 257);
}

TEST(BarriereStand, KnotenkarteBehaeltDieReihenfolgeBeimEntfernen) {
  Knotenkarte k(4);
  for (std::int32_t id : {5, 3, 9, 7}) k.Setze(Knoten(id, 0, {}));
  // Node 3 sits in slot 1, so its removal moves 9 to slot 1 and 7 to slot 2.
  k.Entferne(3);
  // An id that is not present leaves the map unchanged.
  k.Entferne(42);
  std::vector<std::int32_t> ids;
  for (const auto& n : k) ids.push_back(n.Id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 9, 7}));
  // Finding 7 shows that the index followed the move; its old slot 3 would now lie past the end.
  ASSERT_NE(k.Finde(7), nullptr);
  EXPECT_EQ(k.Finde(7)->Id, 7);
  EXPECT_EQ(k.Finde(3), nullptr);
}

// Without a stored orientation a divider takes it from its shape: 11 by 10 is wider than high and
// gives Horizontal, while the tie at 10 by 10 gives Vertical. An empty or NaN size gives None. A
// stored orientation wins over the shape, as in the 1 by 50 case, and a node that is no divider
// gives None even with one stored.
TEST(BarriereKnoten, TeilerAusrichtung) {
  struct Fall {
    AutomationRolle rolle;
    AutomationOrientation gespeichert;
    Rect r;
    AutomationOrientation erwartet;
  } faelle[] = {
      {AutomationRolle::Teiler, AutomationOrientation::None, {0, 0, 10, 10}, AutomationOrientation::Vertical},
      {AutomationRolle::Teiler, AutomationOrientation::None, {0, 0, 11, 10}, AutomationOrientation::Horizontal},
      {AutomationRolle::Teiler, AutomationOrientation::None, {0, 0, 0, 0}, AutomationOrientation::None},
      {AutomationRolle::Teiler, AutomationOrientation::None, {0, 0, kNaN, 10}, AutomationOrientation::None},
      {AutomationRolle::Teiler, AutomationOrientation::Horizontal, {0, 0, 1, 50}, AutomationOrientation::Horizontal},
      {AutomationRolle::Gruppe, AutomationOrientation::Vertical, {0, 0, 1, 50}, AutomationOrientation::None},
  };
  for (const Fall& f : faelle) {
    BarriereKnoten k = Knoten(1, 0, f.r, {}, f.rolle);
    k.Ausrichtung = f.gespeichert;
    EXPECT_EQ(k.TeilerAusrichtung(), f.erwartet) << f.r.Text();
  }
}

// Table 10 with headers 11 (position 2) and 12 (position 1), a row 13 and a text 14 between
// them; cell 20 in column 1 of the table; cell 21 whose grid is no table, cell 22 without one.
BarriereStand Tabelle() {
  BarriereStand s;
  auto kopf = [](std::int32_t id, std::int32_t pos) {
    // Headers reach their table through Eltern, here 10.
    BarriereKnoten k = Knoten(id, 10, {}, {}, AutomationRolle::Spaltenkopf);
    k.PositionImSatz = pos;
    return k;
  };
  auto zelle = [](std::int32_t id, std::int32_t gitter, std::int32_t spalte) {
    // The parent of a cell is the row 13, but TabelleVon goes by Gitter for cells, so the two
    // links can be tested apart.
    BarriereKnoten k = Knoten(id, 13, {}, {}, AutomationRolle::Tabellenzelle);
    k.Gitter = gitter;
    k.Zeile = 0;
    k.Spalte = spalte;
    return k;
  };
  s.Knoten.Setze(kopf(11, 2));
  s.Knoten.Setze(kopf(12, 1));
  s.Knoten.Setze(Knoten(14, 10, {}, {}, AutomationRolle::Text));
  // Column 1 asks for header position 2, which is node 11.
  s.Knoten.Setze(zelle(20, 10, 1));
  s.Knoten.Setze(zelle(21, 14, 0));
  s.Knoten.Setze(zelle(22, 0, 0));
  s.Knoten.Setze(Knoten(13, 10, {}, {20, 21, 22}, AutomationRolle::Tabellenzeile));
  // 77 has no node, and 11 stands before 12 although its position is higher, so child order and
  // position order give different results.
  s.Knoten.Setze(Knoten(10, 1, {}, {11, 14, 12, 13, 77}, AutomationRolle::Tabelle));
  s.Wurzel = Knoten(1, 0, {}, {10}, AutomationRolle::Fenster);
  s.Knoten.Setze(s.Wurzel);
  return s;
}

TEST(BarriereTabelle, Abfragen) {
  const BarriereStand s = Tabelle();
  const auto* tabelle = s.Knoten.Finde(10);
  // Turns a missing node into 0, an id that no node here has, so that one comparison covers both
  // outcomes.
  auto id = [](const BarriereKnoten* k) { return k ? k->Id : 0; };
  EXPECT_EQ(id(BarriereTabelle::TabelleVon(&s, tabelle)), 10);
  EXPECT_EQ(id(BarriereTabelle::TabelleVon(&s, s.Knoten.Finde(11))), 10);
  EXPECT_EQ(id(BarriereTabelle::TabelleVon(&s, s.Knoten.Finde(13))), 10);
  EXPECT_EQ(id(BarriereTabelle::TabelleVon(&s, s.Knoten.Finde(20))), 10);
  // Grid 14 exists but is a text, and grid 0 of cell 22 has no node; both end in no table.
  EXPECT_EQ(id(BarriereTabelle::TabelleVon(&s, s.Knoten.Finde(21))), 0);
  EXPECT_EQ(id(BarriereTabelle::TabelleVon(&s, s.Knoten.Finde(22))), 0);
  EXPECT_EQ(id(BarriereTabelle::TabelleVon(&s, s.Knoten.Finde(14))), 0);

  // Starts with one entry to show that Koepfe appends: the return value counts the 2 headers
  // added, while the vector holds 3.
  std::vector<const BarriereKnoten*> koepfe{tabelle};
  EXPECT_EQ(BarriereTabelle::Koepfe(&s, tabelle, &koepfe), 2);
  ASSERT_EQ(koepfe.size(), 3u);
  EXPECT_EQ(koepfe[1]->Id, 11);
  EXPECT_EQ(koepfe[2]->Id, 12);

  // Column 0 means position 1, so 12 is found although 11 comes first among the children.
  EXPECT_EQ(id(BarriereTabelle::KopfDerSpalte(&s, tabelle, 0)), 12);
  EXPECT_EQ(id(BarriereTabelle::KopfDerSpalte(&s, tabelle, 1)), 11);
  // Column 2 would need a header at position 3, and there is none.
  EXPECT_EQ(id(BarriereTabelle::KopfDerSpalte(&s, tabelle, 2)), 0);
  EXPECT_EQ(id(BarriereTabelle::KopfDerSpalte(&s, tabelle, -1)), 0);
  EXPECT_EQ(id(BarriereTabelle::Kopf(&s, s.Knoten.Finde(20))), 11);
  EXPECT_EQ(id(BarriereTabelle::Kopf(&s, s.Knoten.Finde(21))), 0);
  // A row belongs to a table but is not a cell, so Kopf returns none before looking for one.
  EXPECT_EQ(id(BarriereTabelle::Kopf(&s, s.Knoten.Finde(13))), 0);
}

TEST(BarriereTabelle, FehlendesNenntDenParameter) {
  const BarriereStand s = Tabelle();
  const auto* t = s.Knoten.Finde(10);
  std::vector<const BarriereKnoten*> ziel;
  // Runs the call and returns the parameter name carried by the null error, or a fixed text when
  // nothing was thrown, so a missing check shows up as a plain string mismatch.
  auto parameter = [](auto&& f) {
    try {
      f();
    } catch (const basis::ArgumentNullFehler& e) {
      return e.Parameter();
    }
    return std::string("kein Fehler");
  };
  EXPECT_EQ(parameter([&] { BarriereTabelle::TabelleVon(nullptr, t); }), "stand");
  EXPECT_EQ(parameter([&] { BarriereTabelle::TabelleVon(&s, nullptr); }), "knoten");
  EXPECT_EQ(parameter([&] { BarriereTabelle::Koepfe(&s, nullptr, &ziel); }), "tabelle");
  EXPECT_EQ(parameter([&] { BarriereTabelle::Koepfe(&s, t, nullptr); }), "ziel");
  EXPECT_EQ(parameter([&] { BarriereTabelle::Kopf(&s, nullptr); }), "zelle");
  EXPECT_EQ(parameter([&] { BarriereTabelle::KopfDerSpalte(&s, nullptr, 0); }), "tabelle");
}

TEST(BarriereWerte, GleichheitMitNaNUndTextform) {
  BarriereBereich a{kNaN, 0, 10, 1, 5, false}, b = a;
  // A plain comparison of doubles would make NaN differ from itself, and an unchanged value would
  // then look changed. These types treat NaN as equal to NaN, and the hash has to agree with that.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  b.NurLesen = true;
  EXPECT_NE(a, b);
  BarriereBildlauf c{kNaN, -1, 100, 50, true, false}, d = c;
  EXPECT_EQ(c, d);
  d.Senkrecht = 0;
  EXPECT_NE(c, d);
  BarriereText t{5, 1, 2, 3, {kNaN, 0, 1, 1}}, u = t;
  EXPECT_EQ(t, u);

  EXPECT_EQ(BarriereBereich({1.5, 0, 10, 1, 5, true}).Text(),
            "BarriereBereich { Wert = 1.5, Minimum = 0, Maximum = 10, KleinerSchritt = 1, GrosserSchritt = 5, "
            "NurLesen = True }");
  BarriereEreignis e{u"Hallo", 7, BarriereEigenschaft::Name | BarriereEigenschaft::Wert,
                     BarriereEreignisArt::LiveGeaendert, AutomationLiveSetting::Polite};
  EXPECT_EQ(Text(e),
            "BarriereEreignis { Text = Hallo, Id = 7, Eigenschaften = Name, Wert, Art = LiveGeaendert, "
            "Dringlichkeit = Polite }");
  // A missing text prints as nothing after the equals sign, and an empty set of properties prints
  // as Keine.
  BarriereEreignis ohne{std::nullopt, 1, BarriereEigenschaft::Keine, BarriereEreignisArt::Neuaufbau,
                        AutomationLiveSetting::Off};
  EXPECT_EQ(Text(ohne),
            "BarriereEreignis { Text = , Id = 1, Eigenschaften = Keine, Art = Neuaufbau, Dringlichkeit = Off }");
  EXPECT_NE(e, ohne);
}

TEST(BarriereKnoten, UnterschiedeNachGruppen) {
  struct Fall {
    void (*aendere)(BarriereKnoten&);
    BarriereEigenschaft erwartet;
  } faelle[] = {
      {[](BarriereKnoten& k) { k.Kinder.push_back(5); }, BarriereEigenschaft::Keine},
      {[](BarriereKnoten& k) { k.Name = u"x"; }, BarriereEigenschaft::Name},
      {[](BarriereKnoten& k) { k.Muster = BarriereMuster::Ausloesen; }, BarriereEigenschaft::Zustand},
      {[](BarriereKnoten& k) { k.Lebendigkeit = AutomationLiveSetting::Polite; }, BarriereEigenschaft::Zustand},
      {[](BarriereKnoten& k) { k.WertNurLesen = true; }, BarriereEigenschaft::Wert},
      {[](BarriereKnoten& k) { k.Rechteck.Width = 3; }, BarriereEigenschaft::Rechteck},
      {[](BarriereKnoten& k) { k.Gitter = 3; }, BarriereEigenschaft::Satz},
      {[](BarriereKnoten& k) { k.Auswahl = {1}; }, BarriereEigenschaft::Auswahl},
      {[](BarriereKnoten& k) { k.Bereich.Wert = kNaN; }, BarriereEigenschaft::Bereich},
      {[](BarriereKnoten& k) {
         k.Rolle = AutomationRolle::Bild;
         k.Text.Caret = 1;
       },
       BarriereEigenschaft::Rolle | BarriereEigenschaft::Text},
  };
  for (const Fall& f : faelle) {
    // Both nodes have a NaN width, so a comparison that took NaN as unequal would add Rechteck to
    // the cases that leave the rectangle alone.
    BarriereKnoten a = Knoten(1, 0, {0, 0, kNaN, 1}), b = a;
    f.aendere(b);
    EXPECT_EQ(BarriereKnoten::Unterschiede(a, b), f.erwartet) << Text(f.erwartet);
    // Swapping the arguments must give the same groups.
    EXPECT_EQ(BarriereKnoten::Unterschiede(b, a), f.erwartet);
  }
}

}  // namespace
}  // namespace varnek::ui
