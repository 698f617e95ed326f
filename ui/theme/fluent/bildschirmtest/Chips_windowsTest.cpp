// Chips and a segment bar in a real window on the X server under Wine: a click toggles the
// checkable chip and the screen then shows its check mark as the headless page does; a press 11
// units right of the close button's centre closes, 13 units misses; a click selects a segment.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/more/Schliessknopf.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/KopfloseVorlage.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Chipseite.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

const bool verbunden = (FluentStile::Verbinde(), true);

HWND H(const std::shared_ptr<WindowsFenster>& f) { return static_cast<HWND>(f->Griff()); }

class ChipsFenster : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(verbunden);
    treiber = test::Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    schriften = test::Probebibliothek();
    if (!schriften) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
    seite = std::make_unique<test::Chipseite>(schriften);
    FensterOptionen o;
    o.Titel = u"varnek-chips";
    o.Breite = 320;
    o.Hoehe = 200;
    fenster = WindowsFenster::Erzeuge(o);
    fenster->Zeige();
    fenster->Aktiviere();
    test::PumpeLeer();
    bindung = std::make_shared<Fensterbindung>(fenster, seite->Wurzel);
    ASSERT_TRUE(test::PumpeBis([&] { return fenster->Zaehlerstand().Blits > 0; }));
    test::PumpeLeer();
    treiber->Xdotool({"windowfocus", "--sync", "{fenster:varnek-chips}"});
    test::PumpeLeer();
    seite->Schliessbar->AddHandler(Chip::CloseIconClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                                                  [this](UIElement&, RoutedEventArgs&) { ++zu; }));
  }
  void TearDown() override {
    if (bindung) bindung->Dispose();
    if (fenster && fenster->Griff()) fenster->Dispose();
    test::PumpeLeer();
  }
  POINT Bildschirm(const FrameworkElement& e, double x, double y) const {
    const Point p = e.LokalZuWurzel().Transform({x, y});
    const double s = fenster->Skalierung();
    POINT g{static_cast<LONG>(std::lround(p.X * s)), static_cast<LONG>(std::lround(p.Y * s))};
    ClientToScreen(H(fenster), &g);
    return g;
  }
  POINT Mitte(const FrameworkElement& e) const { return Bildschirm(e, e.Lage().Width / 2, e.Lage().Height / 2); }
  void Xdo(std::initializer_list<nlohmann::json> args) {
    const auto a = treiber->Xdotool(nlohmann::json(args));
    EXPECT_EQ(a.value("rc", -1), 0) << a.dump();
    test::PumpeBis([] { return false; }, 300ms);
    test::PumpeLeer();
  }
  void KlickeAuf(POINT g) {
    Xdo({"mousemove", g.x, g.y});
    Xdo({"click", "1"});
  }

  std::optional<test::Treiber> treiber;
  std::shared_ptr<text::Schriftbibliothek> schriften;
  std::unique_ptr<test::Chipseite> seite;
  std::shared_ptr<WindowsFenster> fenster;
  std::shared_ptr<Fensterbindung> bindung;
  int zu = 0;
};

TEST_F(ChipsFenster, KlickSetztDenHakenWieKopflos) {
  KlickeAuf(Mitte(*seite->Waehlbar));
  ASSERT_EQ(seite->Waehlbar->IsChecked(), true);
  EXPECT_TRUE(seite->Waehlbar->HakenSichtbar());
  // Away from every control, so that no hover colour is in the picture.
  Xdo({"mousemove", Bildschirm(*seite->Wurzel, 300, 190).x, Bildschirm(*seite->Wurzel, 300, 190).y});
  test::Chipseite kopie(schriften);
  kopie.Waehlbar->SetIsChecked(true);
  const test::KopfloseVorlage vorlage(kopie.Wurzel, fenster->Groesse(), fenster->Skalierung());
  auto a = treiber->Foto("chips-gewaehlt", H(fenster), vorlage.Bild());
  for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
    test::PumpeBis([] { return false; }, 500ms);
    a = treiber->Foto("chips-gewaehlt-" + std::to_string(versuch), H(fenster), vorlage.Bild());
  }
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  KlickeAuf(Mitte(*seite->Waehlbar));
  EXPECT_EQ(seite->Waehlbar->IsChecked(), false);
}

TEST_F(ChipsFenster, SchliesszoneElfTrifftDreizehnNicht) {
  auto knopf = seite->Schliessbar->GetTemplateChild<Schliessknopf>(u"PART_Schliessknopf", true);
  ASSERT_TRUE(knopf);
  const double mx = knopf->Lage().Width / 2, my = knopf->Lage().Height / 2;
  KlickeAuf(Bildschirm(*knopf, mx + 11, my));
  EXPECT_EQ(zu, 1);
  KlickeAuf(Bildschirm(*knopf, mx + 13, my));
  EXPECT_EQ(zu, 1);
  EXPECT_EQ(seite->Schliessbar->IsChecked(), false) << "the chip is not checkable";
}

TEST_F(ChipsFenster, KlickWaehltEinSegment) {
  KlickeAuf(Mitte(*seite->Segmente[1]));
  EXPECT_EQ(seite->Leiste->SelectedIndex(), 1);
  KlickeAuf(Mitte(*seite->Segmente[2]));
  EXPECT_EQ(seite->Leiste->SelectedIndex(), 2);
}

}  // namespace
}  // namespace varnek::ui
