// Date and time fields in a real window on the X server under Wine, driven by xdotool: a click
// on a segment, digits, month letters, arrows and the wheel in the date-and-time field; Tab into
// the time field and its digits and day-half letter. Every step is written down as the window's
// input and given to the headless page too, whose picture the screenshot must equal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Datumsseite.h"

namespace varnek::ui {
namespace {

class DatumFenster : public test::Seitenfenster<test::Datumsseite> {
protected:
  DatumFenster() : Seitenfenster("varnek-datum", Size{340, 170}) {}

  Point Lokal(const FrameworkElement& e, double x, double y) const { return e.LokalZuWurzel().Transform({x, y}); }
  void Zeigerereignis(EingabeArt art, Point p) {
    const ZeigerTasten gehalten = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None;
    const ZeigerTasten geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
    eingaben.push_back(
        EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, gehalten, geaendert, ModifierKeys::None, 0, 0.5f));
  }
  void Klicke(const FrameworkElement& e) {
    const Point p = Lokal(e, e.Lage().Width / 2, e.Lage().Height / 2);
    Zeiger(Mitte(e));
    Xdo({"click", "1"});
    Zeigerereignis(EingabeArt::ZeigerBewegt, p);
    Zeigerereignis(EingabeArt::ZeigerGedrueckt, p);
    Zeigerereignis(EingabeArt::ZeigerLosgelassen, p);
  }
  // A key by its X name; `zeichen` is the text it types, 0 for none.
  void Druecke(const char* name, Key key, char16_t zeichen = 0) {
    Xdo({"key", name});
    eingaben.push_back(EingabeEreignis::Taste(true, key, ModifierKeys::None, false, 0, 0));
    if (zeichen) eingaben.push_back(EingabeEreignis::Text(zeichen, ModifierKeys::None, 0));
    eingaben.push_back(EingabeEreignis::Taste(false, key, ModifierKeys::None, false, 0, 0));
  }
  // One notch of the wheel towards the user (X button 5) over the element.
  void RadRunter(const FrameworkElement& e) {
    const Point p = Lokal(e, e.Lage().Width / 2, e.Lage().Height / 2);
    Zeiger(Mitte(e));
    Xdo({"click", "5"});
    Zeigerereignis(EingabeArt::ZeigerBewegt, p);
    eingaben.push_back(EingabeEreignis::Rad(1, p, 0, -1, ModifierKeys::None, 0));
  }
  // Off every control, so that no hover colour is in the picture.
  void Weg() {
    Zeiger(Bildschirm(*seite->Wurzel, 330, 165));
    Zeigerereignis(EingabeArt::ZeigerBewegt, {330, 165});
  }

  std::vector<EingabeEreignis> eingaben;
};

TEST_F(DatumFenster, KlickZiffernMonatsbuchstabenPfeileUndRad) {
  auto& feld = *seite->Termfeld;
  Klicke(*feld.Zelle(0));
  ASSERT_TRUE(feld.HatTastaturfokus());
  EXPECT_EQ(feld.Aktiv(), 0);
  Druecke("2", Key::D2, u'2');
  Druecke("7", Key::D7, u'7');
  EXPECT_EQ(feld.Wert().Tag(), 27);
  EXPECT_EQ(feld.Aktiv(), 2) << "two digits of the day move on to the month";
  Druecke("m", Key::M, u'm');
  Druecke("a", Key::A, u'a');
  EXPECT_EQ(feld.Wert().Monat(), 5) << "\"ma\" is May, not March (\"Mä\")";
  Druecke("Right", Key::Right);
  EXPECT_EQ(feld.Aktiv(), 4);
  Druecke("Up", Key::Up);
  EXPECT_EQ(feld.Wert().Jahr(), 2026);
  RadRunter(*feld.Zelle(4));
  EXPECT_EQ(feld.Wert().Jahr(), 2025);
  Druecke("Right", Key::Right);
  Druecke("1", Key::D1, u'1');
  Druecke("7", Key::D7, u'7');
  EXPECT_EQ(feld.Wert(), *DatumZeit::Aus(2025, 5, 27, 17, 30));
  EXPECT_EQ(feld.Aktiv(), 8);
  Weg();
  test::Datumsseite kopie(schriften);
  const auto a = fenster->Vergleiche("datum-getippt", kopie.Wurzel, eingaben);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  EXPECT_EQ(kopie.Termfeld->Wert(), feld.Wert()) << "the headless page took the same input";
  EXPECT_EQ(kopie.Termfeld->Aktiv(), 8);
}

TEST_F(DatumFenster, TabInsZeitfeldZiffernUndTageshaelfte) {
  auto& zeit = *seite->Zeitfeld;
  Klicke(*seite->Termfeld->Zelle(0));
  for (int i = 0; i < 6 && !zeit.HatTastaturfokus(); ++i) Druecke("Tab", Key::Tab);
  ASSERT_TRUE(zeit.HatTastaturfokus()) << "Tab reaches the time field";
  EXPECT_TRUE(seite->Uhrzeit->SegmentFokus());
  EXPECT_FALSE(seite->Termin->SegmentFokus());
  EXPECT_EQ(zeit.Aktiv(), 0);
  Druecke("7", Key::D7, u'7');
  EXPECT_EQ(zeit.Aktiv(), 2) << "7 cannot grow into an hour of 1 to 12";
  Druecke("4", Key::D4, u'4');
  Druecke("5", Key::D5, u'5');
  EXPECT_EQ(zeit.Aktiv(), 4);
  Druecke("p", Key::P, u'p');
  EXPECT_EQ(zeit.Wert(), *DatumZeit::Aus(2025, 3, 14, 19, 45));
  Weg();
  test::Datumsseite kopie(schriften);
  const auto a = fenster->Vergleiche("zeit-getippt", kopie.Wurzel, eingaben);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  EXPECT_EQ(kopie.Zeitfeld->Wert(), zeit.Wert());
}

}  // namespace
}  // namespace varnek::ui
