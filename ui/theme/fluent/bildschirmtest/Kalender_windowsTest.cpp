// The Fluent calendar in a real window on the X server under Wine, driven by xdotool: days
// clicked plain, with Shift and with Control in the multiple-range mode; the title up to the
// year view and a month cell back; the arrows; Tab onto the roving day and Space. Every step is
// written down as the window's input and given to the headless page too, whose picture the
// screenshot must equal. "Today" is fixed by a test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/editing/testhilfe/Testzeitquelle.h"
#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Kalenderseite.h"

namespace varnek::ui {
namespace {

using test::Kalenderseite;

// Installed before the page is built, so that both pages read the same today.
struct FesteUhr {
  std::shared_ptr<test::Testzeitquelle> quelle = std::make_shared<test::Testzeitquelle>();
  FesteUhr() {
    quelle->utc = Kalenderseite::Heute().Ticks();
    Ortszeitquelle::Setze(quelle);
  }
  ~FesteUhr() { Ortszeitquelle::Setze(nullptr); }
};

class KalenderFenster : public test::Seitenfenster<Kalenderseite> {
protected:
  KalenderFenster() : Seitenfenster("varnek-kalender", Size{340, 380}) {}
  void SetUp() override {
    Seitenfenster::SetUp();
    if (!Bereit()) return;
    ZeigerWeg();
  }

  Calendar& K() const { return *seite->Kalender; }
  // The day cell of `datum` in the shown month.
  CalendarDayButton& Zelle(DatumZeit datum) const {
    for (const auto& z : K().Bloecke()[0].tage)
      if (z->HatDatum() && !z->IsInactive() && z->Datum() == datum) return *z;
    ADD_FAILURE() << "kein Tag " << datum.Tag();
    return *K().Bloecke()[0].tage[0];
  }
  void Zeigerereignis(EingabeArt art, Point p, ModifierKeys mod = ModifierKeys::None) {
    const ZeigerTasten gehalten = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None;
    const ZeigerTasten geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
    eingaben.push_back(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, gehalten, geaendert, mod, 0, 0.5f));
  }
  // A left click in the element's middle, with Shift or Control held around it (`taste` its X
  // name, `key` the key the window sees).
  void Klicke(const FrameworkElement& e, ModifierKeys mod = ModifierKeys::None, const char* taste = nullptr,
              Key key = Key::None) {
    const Point p = e.LokalZuWurzel().Transform({e.Lage().Width / 2, e.Lage().Height / 2});
    Zeiger(Mitte(e));
    Zeigerereignis(EingabeArt::ZeigerBewegt, p);
    if (taste) {
      Xdo({"keydown", taste});
      eingaben.push_back(EingabeEreignis::Taste(true, key, mod, false, 0, 0));
    }
    Xdo({"click", "1"});
    Zeigerereignis(EingabeArt::ZeigerGedrueckt, p, mod);
    Zeigerereignis(EingabeArt::ZeigerLosgelassen, p, mod);
    if (taste) {
      Xdo({"keyup", taste});
      eingaben.push_back(EingabeEreignis::Taste(false, key, ModifierKeys::None, false, 0, 0));
    }
  }
  void Leertaste() {
    Xdo({"key", "space"});
    eingaben.push_back(EingabeEreignis::Taste(true, Key::Space, ModifierKeys::None, false, 0, 0));
    eingaben.push_back(EingabeEreignis::Text(u' ', ModifierKeys::None, 0));
    eingaben.push_back(EingabeEreignis::Taste(false, Key::Space, ModifierKeys::None, false, 0, 0));
  }
  // The pointer on the page's empty corner, over nothing that changes its look.
  void ZeigerWeg() {
    auto& w = *seite->Wurzel;
    const Point p{w.Lage().Width - 6, w.Lage().Height - 6};
    Zeiger(Bildschirm(w, p.X, p.Y));
    Zeigerereignis(EingabeArt::ZeigerBewegt, p);
  }
  // The screen against a fresh headless page given the same input; its calendar for checks.
  std::unique_ptr<Kalenderseite> WieKopflos(const std::string& name) {
    ZeigerWeg();
    auto kopie = std::make_unique<Kalenderseite>(schriften);
    const auto a = fenster->Vergleiche(name, kopie->Wurzel, eingaben);
    EXPECT_TRUE(a.value("gleich", false)) << a.dump();
    return kopie;
  }
  static std::vector<int> Tage(const Calendar& k) {
    std::vector<int> t;
    for (std::int32_t i = 0; i < k.SelectedDates().Count(); ++i) t.push_back(k.SelectedDates()[i].Tag());
    return t;
  }

  FesteUhr uhr;
  std::vector<EingabeEreignis> eingaben;
};

TEST_F(KalenderFenster, RuheMitFestemHeute) {
  EXPECT_TRUE(Zelle(Kalenderseite::Tag(2026, 6, 15)).IsToday());
  EXPECT_TRUE(Zelle(Kalenderseite::Tag(2026, 6, 25)).IsBlackedOut());
  WieKopflos("kalender-ruhe");
}

TEST_F(KalenderFenster, TageMitUmschaltUndSteuerung) {
  using T = Kalenderseite;
  Klicke(Zelle(T::Tag(2026, 6, 3)));
  EXPECT_EQ(K().SelectedDate(), T::Tag(2026, 6, 3));
  Klicke(Zelle(T::Tag(2026, 6, 7)), ModifierKeys::Shift, "shift", Key::LeftShift);
  EXPECT_EQ(Tage(K()), (std::vector<int>{3, 4, 5, 6, 7})) << "Shift extends from the anchor";
  Klicke(Zelle(T::Tag(2026, 6, 10)), ModifierKeys::Control, "ctrl", Key::LeftCtrl);
  Klicke(Zelle(T::Tag(2026, 6, 5)), ModifierKeys::Control, "ctrl", Key::LeftCtrl);
  auto gewaehlt = Tage(K());
  std::sort(gewaehlt.begin(), gewaehlt.end());
  EXPECT_EQ(gewaehlt, (std::vector<int>{3, 4, 6, 7, 10})) << "Control adds a day and takes a chosen one away";
  EXPECT_TRUE(Zelle(T::Tag(2026, 6, 10)).IsSelected());
  EXPECT_FALSE(Zelle(T::Tag(2026, 6, 5)).IsSelected());
  auto kopie = WieKopflos("kalender-tage");
  auto dort = Tage(*kopie->Kalender);
  std::sort(dort.begin(), dort.end());
  EXPECT_EQ(dort, gewaehlt) << "the headless page took the same input";
}

TEST_F(KalenderFenster, TitelMonatszelleUndPfeile) {
  Klicke(*K().Bloecke()[0].titel);
  ASSERT_EQ(K().DisplayMode(), CalendarMode::Year);
  EXPECT_EQ(WieKopflos("kalender-jahr")->Kalender->DisplayMode(), CalendarMode::Year);
  ASSERT_NE(K().Monatszelle(8), nullptr);
  Klicke(*K().Monatszelle(8));
  ASSERT_EQ(K().DisplayMode(), CalendarMode::Month);
  EXPECT_EQ(K().DisplayDate().Monat(), 9) << "the September cell opens September";
  WieKopflos("kalender-september");
  Klicke(*K().Bloecke()[0].vor);
  EXPECT_EQ(K().DisplayDate().Monat(), 10);
  Klicke(*K().Bloecke()[0].zurueck);
  Klicke(*K().Bloecke()[0].zurueck);
  EXPECT_EQ(K().DisplayDate(), Kalenderseite::Tag(2026, 8, 1));
  auto kopie = WieKopflos("kalender-august");
  EXPECT_EQ(kopie->Kalender->DisplayDate(), K().DisplayDate());
}

TEST_F(KalenderFenster, TabAufDenTagUndLeertaste) {
  for (int i = 0; i < 6 && !K().FokusImGitter(); ++i) Tab(eingaben);
  ASSERT_TRUE(K().FokusImGitter()) << "Tab reaches the roving day";
  const DatumZeit fokus = K().Fokusdatum();
  EXPECT_FALSE(K().SelectedDate());
  Leertaste();
  EXPECT_EQ(K().SelectedDate(), fokus) << "Space selects the focused day";
  auto kopie = WieKopflos("kalender-tab-leertaste");
  EXPECT_EQ(kopie->Kalender->SelectedDate(), fokus);
}

}  // namespace
}  // namespace varnek::ui
