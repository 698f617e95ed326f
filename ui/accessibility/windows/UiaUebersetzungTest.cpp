#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/accessibility/windows/UiaUebersetzung.h"

namespace varnek::ui {
namespace {

using R = AutomationRolle;
using M = BarriereMuster;
using E = BarriereEigenschaft;
using Z = AutomationZustand;

BarriereKnoten Knoten(R rolle, M muster = M::Keine) {
  BarriereKnoten k;
  k.Id = 17;
  k.Rolle = rolle;
  k.Muster = muster;
  return k;
}

TEST(UiaUebersetzung, MusterIdsGebenIhrBitUndSonstKeines) {
  const std::pair<std::int32_t, M> faelle[] = {
      {10000, M::Ausloesen},
      {10001, M::Auswahl},
      {10002, M::Wert},
      {10003, M::Bereich},
      {10004, M::Bildlauf},
      {10005, M::Klappen},
      {10006, M::Gitter},
      {10007, M::Gittereintrag},
      {10010, M::Auswahleintrag},
      {10012, M::Tabelle},
      {10013, M::Tabelleneintrag},
      {10014, M::Text},
      {10015, M::Umschalten},
      {10016, M::Verschieben},
      {10017, M::Bildlaufeintrag},
      {10008, M::Keine},  // MultipleView
      {10009, M::Keine},
      {10011, M::Keine},
      {10018, M::Keine},
      {0, M::Keine},
      {-1, M::Keine},
      {99999, M::Keine},
  };
  for (const auto& [id, bit] : faelle) EXPECT_EQ(UiaUebersetzung::Muster(id), bit) << id;
}

TEST(UiaUebersetzung, RollenGebenSteuerelementarten) {
  const std::pair<R, std::int32_t> faelle[] = {
      {R::Keine, 50025},
      {R::Fenster, 50032},
      {R::Dialog, 50032},
      {R::Gruppe, 50026},
      {R::Optionsgruppe, 50026},
      {R::Benachrichtigung, 50026},
      {R::Text, 50020},
      {R::Schaltflaeche, 50000},
      {R::Umschaltflaeche, 50000},
      {R::Kontrollkaestchen, 50002},
      {R::Schalter, 50002},
      {R::Optionsfeld, 50013},
      {R::Eingabefeld, 50004},
      {R::Kennwortfeld, 50004},
      {R::Suchfeld, 50004},
      {R::Liste, 50008},
      {R::Listeneintrag, 50007},
      {R::Baum, 50023},
      {R::Baumeintrag, 50024},
      {R::Registerkarte, 50019},
      {R::Menue, 50009},
      {R::Menueeintrag, 50011},
      {R::Bildlaufleiste, 50014},
      {R::Schieberegler, 50015},
      {R::Fortschritt, 50012},
      {R::Bild, 50006},
      {R::QuickInfo, 50022},
      {R::Kombinationsfeld, 50003},
      {R::Drehfeld, 50016},
      {R::Registerliste, 50018},
      {R::Menueleiste, 50010},
      {R::Trennlinie, 50038},
      {R::Bildlaufbereich, 50033},
      {R::Tabelle, 50028},
      {R::Tabellenzeile, 50029},
      {R::Tabellenzelle, 50029},
      {R::Spaltenkopf, 50035},
      {R::Verweis, 50005},
      {R::Teiler, 50027},
      {R::Kalender, 50001},
      {R::Teilknopf, 50031},
      {R::Werkzeugleiste, 50021},
      {R::Statusleiste, 50017},
      {static_cast<R>(44), 50025},
      {static_cast<R>(255), 50025},
  };
  for (const auto& [rolle, art] : faelle)
    EXPECT_EQ(UiaUebersetzung::Steuerelementart(Knoten(rolle)), art) << static_cast<int>(rolle);
  // A date field is a combo box only while it can drop down.
  EXPECT_EQ(UiaUebersetzung::Steuerelementart(Knoten(R::Datumsfeld)), 50026);
  EXPECT_EQ(UiaUebersetzung::Steuerelementart(Knoten(R::Datumsfeld, M::Klappen | M::Wert)), 50003);
}

TEST(UiaUebersetzung, EigenschaftenDerTabelle) {
  BarriereKnoten k = Knoten(R::Kontrollkaestchen);
  k.Name = u"Dienst starten";
  k.Zustand = Z::Aktiv;
  k.Rechteck = {10, 10, 50, 20};
  k.PositionImSatz = 2;
  k.Lebendigkeit = AutomationLiveSetting::Assertive;
  const Rect fenster{0, 0, 400, 300};
  struct Fall {
    std::int32_t eigenschaft;
    UiaWert wert;
  } faelle[] = {
      {30003, std::int32_t{50002}},
      {30004, UiaWert{}},
      {30005, std::u16string(u"Dienst starten")},
      {30008, true},
      {30009, false},
      {30010, true},
      {30011, std::u16string(u"k17")},
      {30012, std::u16string(u"Varnek.UI.Kontrollkaestchen")},
      {30013, UiaWert{}},  // no help text
      {30159, UiaWert{}},
      {30016, true},
      {30017, true},
      {30019, false},
      {30022, false},
      {30023, UiaWert{}},  // not a splitter
      {30024, std::u16string(u"Varnek.UI")},
      {30135, std::int32_t{2}},
      {30152, std::int32_t{2}},
      {30153, UiaWert{}},  // 0 is no size
      {30154, UiaWert{}},
      {30174, UiaWert{}},
      {0, UiaWert{}},
      {-1, UiaWert{}},
      {99999, UiaWert{}},
      {30045, UiaWert{}},  // the value pattern's own property is not in the table
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(UiaUebersetzung::Wert(k, f.eigenschaft, true, fenster), f.wert) << f.eigenschaft;
}

TEST(UiaUebersetzung, RollenabhaengigeEigenschaften) {
  const Rect fenster{0, 0, 400, 300};
  BarriereKnoten such = Knoten(R::Suchfeld);
  EXPECT_EQ(UiaUebersetzung::Wert(such, 30004, false, fenster), UiaWert(std::u16string(u"Suchfeld")));
  BarriereKnoten dialog = Knoten(R::Dialog);
  dialog.Hilfetext = u"Hilfe";
  EXPECT_EQ(UiaUebersetzung::Wert(dialog, 30174, false, fenster), UiaWert(true));
  EXPECT_EQ(UiaUebersetzung::Wert(dialog, 30013, false, fenster), UiaWert(std::u16string(u"Hilfe")));
  EXPECT_EQ(UiaUebersetzung::Wert(dialog, 30159, false, fenster), UiaWert(std::u16string(u"Hilfe")));
  for (R rolle : {R::Bildlaufleiste, R::Trennlinie, R::Teiler})
    EXPECT_EQ(UiaUebersetzung::Wert(Knoten(rolle), 30017, false, fenster), UiaWert(false));
  BarriereKnoten teiler = Knoten(R::Teiler);
  teiler.Ausrichtung = AutomationOrientation::Vertical;
  EXPECT_EQ(UiaUebersetzung::Wert(teiler, 30023, false, fenster), UiaWert(std::int32_t{2}));
  teiler.Ausrichtung = AutomationOrientation::Horizontal;
  EXPECT_EQ(UiaUebersetzung::Wert(teiler, 30023, false, fenster), UiaWert(std::int32_t{1}));
  EXPECT_EQ(UiaUebersetzung::Klassenname(static_cast<R>(200)), u"Varnek.UI.200");
}

TEST(UiaUebersetzung, AusserhalbBrauchtFlaecheUndEchteUeberlappung) {
  const Rect fenster{0, 0, 100, 100};
  struct Fall {
    Rect r;
    bool aussen;
  } faelle[] = {
      {{10, 10, 20, 20}, false}, {{10, 10, 20, 0}, true},    // no height: off screen even inside
      {{10, 10, 0, 20}, true},   {{100, 10, 20, 20}, true},  // touching the right edge is no overlap
      {{-20, 10, 20, 20}, true}, {{-20, 10, 21, 20}, false}, {{10, 150, 20, 20}, true},
  };
  for (const Fall& f : faelle) EXPECT_EQ(UiaUebersetzung::Ausserhalb(f.r, fenster), f.aussen) << f.r.Text();
  // Inside property events the reference is empty: everything with area is off screen.
  EXPECT_TRUE(UiaUebersetzung::Ausserhalb({10, 10, 20, 20}, Rect{}));
}

TEST(UiaUebersetzung, AenderungsgruppenGebenEigenschaftsIdsInReihenfolge) {
  BarriereKnoten eintrag = Knoten(R::Listeneintrag, M::Auswahleintrag);
  BarriereKnoten kennwort = Knoten(R::Kennwortfeld, M::Wert | M::Text);
  kennwort.IstKennwort = true;
  BarriereKnoten feld = Knoten(R::Eingabefeld, M::Wert | M::Text);
  struct Fall {
    const BarriereKnoten* k;
    E g;
    std::vector<std::int32_t> ids;
  } faelle[] = {
      {&eintrag, E::Name | E::Zustand, {30005, 30010, 30079}},
      {&feld, E::Zustand, {30010}},  // no selection item: no IsSelected
      {&kennwort, E::Wert, {}},
      {&feld, E::Wert, {30045}},
      {&feld, E::Klappen | E::Umschalten | E::Bereich | E::Hilfetext, {30013, 30047, 30086, 30070}},
      {&feld, E::Rolle | E::Bildlauf | E::Rechteck | E::Satz | E::Auswahl | E::Text, {}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(UiaUebersetzung::Eigenschaften(*f.k, f.g), f.ids) << Text(f.g);
}

TEST(UiaUebersetzung, NeueWerteDerAenderungsereignisse) {
  BarriereKnoten k = Knoten(R::Listeneintrag, M::Auswahleintrag);
  k.Wert = u"abc";
  k.Bereich.Wert = 2.5;
  k.Klappzustand = ExpandCollapseState::Expanded;
  k.Umschaltzustand = ToggleState::Indeterminate;
  k.Zustand = Z::Ausgewaehlt;
  k.Rechteck = {1, 1, 5, 5};
  EXPECT_EQ(UiaUebersetzung::NeuerWert(k, 30045, false), UiaWert(std::u16string(u"abc")));
  EXPECT_EQ(UiaUebersetzung::NeuerWert(k, 30047, false), UiaWert(2.5));
  EXPECT_EQ(UiaUebersetzung::NeuerWert(k, 30070, false), UiaWert(std::int32_t{1}));
  EXPECT_EQ(UiaUebersetzung::NeuerWert(k, 30079, false), UiaWert(true));
  EXPECT_EQ(UiaUebersetzung::NeuerWert(k, 30086, false), UiaWert(std::int32_t{2}));
  EXPECT_EQ(UiaUebersetzung::NeuerWert(k, 30010, false), UiaWert(false));
  EXPECT_EQ(UiaUebersetzung::NeuerWert(k, 30008, true), UiaWert(true));
}

TEST(UiaUebersetzung, EinAngekreuztesOptionsfeldIstGewaehlt) {
  struct Fall {
    R rolle;
    Z zustand;
    bool gewaehlt;
  };
  for (const Fall& f : {Fall{R::Listeneintrag, Z::Ausgewaehlt, true}, Fall{R::Listeneintrag, Z::Angekreuzt, false},
                        Fall{R::Optionsfeld, Z::Angekreuzt, true}, Fall{R::Optionsfeld, Z::Keiner, false},
                        Fall{R::Kontrollkaestchen, Z::Angekreuzt, false}}) {
    BarriereKnoten k = Knoten(f.rolle, M::Auswahleintrag);
    k.Zustand = f.zustand;
    EXPECT_EQ(UiaUebersetzung::Gewaehlt(k), f.gewaehlt) << static_cast<int>(f.rolle);
    EXPECT_EQ(UiaUebersetzung::NeuerWert(k, 30079, false), UiaWert(f.gewaehlt));
  }
}

}  // namespace
}  // namespace varnek::ui
