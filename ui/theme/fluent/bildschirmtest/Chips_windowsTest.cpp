// Chips and a segment bar in a real window on the X server under Wine: a click toggles the
// checkable chip and the screen then shows its check mark as the headless page does; a press 11
// units right of the close button's centre closes, 13 units misses; a click selects a segment;
// Tab draws the focus frames as on the headless page.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "ui/controls/more/Schliessknopf.h"
#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Chipseite.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

class ChipsFenster : public test::Seitenfenster<test::Chipseite> {
protected:
  ChipsFenster() : Seitenfenster("varnek-chips", Size{320, 200}) {}
  void SetUp() override {
    Seitenfenster::SetUp();
    if (!Bereit()) return;
    seite->Schliessbar->AddHandler(Chip::CloseIconClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                                                  [this](UIElement&, RoutedEventArgs&) { ++zu; }));
  }
  void KlickeAuf(POINT g) {
    Zeiger(g);
    Xdo({"click", "1"});
  }

  int zu = 0;
};

TEST_F(ChipsFenster, KlickSetztDenHakenWieKopflos) {
  KlickeAuf(fenster->Mitte(*seite->Waehlbar));
  ASSERT_EQ(seite->Waehlbar->IsChecked(), true);
  EXPECT_TRUE(seite->Waehlbar->HakenSichtbar());
  // Away from every control, so that no hover colour is in the picture.
  const POINT weg = fenster->Bildschirm(*seite->Wurzel, 300, 190);
  Xdo({"mousemove", weg.x, weg.y});
  test::Chipseite kopie(schriften);
  kopie.Waehlbar->SetIsChecked(true);
  const auto a = fenster->Vergleiche("chips-gewaehlt", kopie.Wurzel);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  KlickeAuf(fenster->Mitte(*seite->Waehlbar));
  EXPECT_EQ(seite->Waehlbar->IsChecked(), false);
}

TEST_F(ChipsFenster, SchliesszoneElfTrifftDreizehnNicht) {
  auto knopf = seite->Schliessbar->GetTemplateChild<Schliessknopf>(u"PART_Schliessknopf", true);
  ASSERT_TRUE(knopf);
  const double mx = knopf->Lage().Width / 2, my = knopf->Lage().Height / 2;
  KlickeAuf(fenster->Bildschirm(*knopf, mx + 11, my));
  EXPECT_EQ(zu, 1);
  KlickeAuf(fenster->Bildschirm(*knopf, mx + 13, my));
  EXPECT_EQ(zu, 1);
  EXPECT_EQ(seite->Schliessbar->IsChecked(), false) << "the chip is not checkable";
}

TEST_F(ChipsFenster, KlickWaehltEinSegment) {
  KlickeAuf(fenster->Mitte(*seite->Segmente[1]));
  EXPECT_EQ(seite->Leiste->SelectedIndex(), 1);
  KlickeAuf(fenster->Mitte(*seite->Segmente[2]));
  EXPECT_EQ(seite->Leiste->SelectedIndex(), 2);
}

TEST_F(ChipsFenster, TabZeichnetDieFokusrahmen) {
  const POINT weg = fenster->Bildschirm(*seite->Wurzel, 300, 190);
  Xdo({"mousemove", weg.x, weg.y});
  // Tab by Tab through the chips to a segment; each stop shows its frame.
  std::vector<EingabeEreignis> tabs;
  std::vector<Control*> halte;
  auto imSegment = [&] {
    for (const auto& s : seite->Segmente)
      if (s->IsFocused()) return true;
    return false;
  };
  for (int i = 0; i < 6 && !imSegment(); ++i) {
    Tab(tabs);
    for (Control* c : {static_cast<Control*>(seite->Waehlbar.get()), static_cast<Control*>(seite->Schliessbar.get())})
      if (c->IsFocused()) {
        halte.push_back(c);
        EXPECT_TRUE(c->IsFocusVisible());
      }
  }
  EXPECT_EQ(halte, (std::vector<Control*>{seite->Waehlbar.get(), seite->Schliessbar.get()}));
  ASSERT_TRUE(imSegment()) << "Tab reaches the segments";
  EXPECT_TRUE(seite->Segmente[0]->IsFocused());
  EXPECT_TRUE(seite->Segmente[0]->IsFocusVisible());
  test::Chipseite kopie(schriften);
  const auto a = fenster->Vergleiche("chips-fokus", kopie.Wurzel, tabs);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
}

}  // namespace
}  // namespace varnek::ui
