// A toolbar, tabs, a split container and a status bar in a real window on the X server under
// Wine: the window made narrow and wide again hides the last buttons and shows them, each time as
// the headless page of that size; Tab draws the focus frames; the splitter dragged by the mouse
// moves by as much.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/hosts/windows/fenstertest/Pumpe.h"
#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Leistenseite.h"

namespace varnek::ui {
namespace {

class LeistenFenster : public test::Seitenfenster<test::Leistenseite> {
protected:
  LeistenFenster() : Seitenfenster("varnek-leisten", Size{480, 260}) {}
  void SetUp() override {
    Seitenfenster::SetUp();
    if (!Bereit()) return;
    ASSERT_NE(seite->Teiler(), nullptr);
  }
  // The pointer on the second panel's empty part, where nothing changes colour.
  void ZeigerWeg() {
    auto& t = *seite->Teilung;
    Zeiger(fenster->Bildschirm(t, t.Lage().Width - 10, t.Lage().Height - 10));
  }
  void Groesse(Size s) {
    fenster->Fenster().SetzeGroesse(s);
    test::PumpeBis([] { return false; }, std::chrono::milliseconds(300));
    test::PumpeLeer();
  }
  std::vector<bool> Sichtbar() const {
    std::vector<bool> v;
    for (const auto& k : seite->Knoepfe) v.push_back(k->Visibility() == Visibility::Visible);
    return v;
  }
};

TEST_F(LeistenFenster, SchmalUndWiederBreitWieKopflos) {
  ZeigerWeg();
  EXPECT_FALSE(seite->Leiste->HasOverflowItems());
  EXPECT_EQ(Sichtbar(), std::vector<bool>(5, true));
  struct Fall {
    const char* name;
    double breite;
    bool ueberlauf;
  };
  for (const Fall f : {Fall{"leisten-schmal", 240, true}, Fall{"leisten-breit", 480, false}}) {
    SCOPED_TRACE(f.name);
    Groesse({f.breite, 260});
    EXPECT_DOUBLE_EQ(fenster->Fenster().Groesse().Width, f.breite);
    ZeigerWeg();
    EXPECT_EQ(seite->Leiste->HasOverflowItems(), f.ueberlauf);
    const auto sichtbar = Sichtbar();
    if (f.ueberlauf) {
      // From the last button back: the first stays, the last is hidden.
      EXPECT_TRUE(sichtbar.front());
      EXPECT_FALSE(sichtbar.back());
      EXPECT_EQ(seite->Leiste->Ueberlaufelemente().back(), seite->Knoepfe.back().get());
    } else {
      EXPECT_EQ(sichtbar, std::vector<bool>(5, true));
    }
    test::Leistenseite kopie(schriften);
    const auto a = fenster->Vergleiche(f.name, kopie.Wurzel);
    EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  }
}

TEST_F(LeistenFenster, TabZeichnetDieFokusrahmen) {
  ZeigerWeg();
  GridSplitter* teiler = seite->Teiler();
  auto rahmen = teiler->GetTemplateChild<FrameworkElement>(u"PART_Fokus", true);
  EXPECT_EQ(rahmen->Visibility(), Visibility::Hidden);
  // Tab by Tab to the splitter; every control it stops at shows its frame.
  std::vector<EingabeEreignis> tabs;
  int schritte = 0;
  while (!teiler->IsFocused() && schritte < 12) {
    Tab(tabs);
    ++schritte;
    for (const auto& k : seite->Knoepfe) {
      if (k->IsFocused()) {
        EXPECT_TRUE(k->IsFocusVisible()) << schritte;
      }
    }
  }
  ASSERT_TRUE(teiler->IsFocused()) << "Tab reaches the splitter";
  EXPECT_TRUE(teiler->IsFocusVisible());
  EXPECT_EQ(rahmen->Visibility(), Visibility::Visible);
  // The same Tabs on the headless page give the same picture.
  test::Leistenseite kopie(schriften);
  const auto a = fenster->Vergleiche("leisten-fokus", kopie.Wurzel, tabs);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
}

TEST_F(LeistenFenster, DerTeilerFolgtDerMaus) {
  GridSplitter* teiler = seite->Teiler();
  const double vorher = seite->Teilung->SplitterDistance();
  const double mx = teiler->Lage().Width / 2, my = teiler->Lage().Height / 2;
  // Taken before the splitter moves.
  const POINT start = fenster->Bildschirm(*teiler, mx, my), halb = fenster->Bildschirm(*teiler, mx + 30, my),
              ziel = fenster->Bildschirm(*teiler, mx + 60, my), zurueck = fenster->Bildschirm(*teiler, mx - 20, my);
  Zeiger(start);
  Xdo({"mousedown", "1"});
  Zeiger(halb);
  EXPECT_NEAR(seite->Teilung->SplitterDistance(), vorher, 0.0) << "written when the drag ends";
  Zeiger(ziel);
  Xdo({"mouseup", "1"});
  // One screen pixel of rounding at 144 DPI.
  EXPECT_NEAR(seite->Teilung->SplitterDistance(), vorher + 60, 1.0);
  // And back from there past the start.
  Xdo({"mousedown", "1"});
  Zeiger(zurueck);
  Xdo({"mouseup", "1"});
  EXPECT_NEAR(seite->Teilung->SplitterDistance(), vorher - 20, 1.0);
}

}  // namespace
}  // namespace varnek::ui
