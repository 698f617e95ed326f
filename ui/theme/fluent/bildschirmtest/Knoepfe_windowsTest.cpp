// The Fluent button page in a real window on the X server under Wine: its screenshot equals the
// page drawn on a headless window, and input from xdotool works the buttons: a click, a press
// dragged out and back before the release, Space and Enter on the focused button, Tab to the
// next one and the arrow keys inside the radio group.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/KopfloseVorlage.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfseite.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

const bool verbunden = (FluentStile::Verbinde(), true);

HWND H(const std::shared_ptr<WindowsFenster>& f) { return static_cast<HWND>(f->Griff()); }

class KnoepfeFenster : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(verbunden);
    treiber = test::Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    schriften = test::Probebibliothek();
    if (!schriften) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
    seite = std::make_unique<test::Knopfseite>(schriften);
    FensterOptionen o;
    o.Titel = u"varnek-knoepfe";
    o.Breite = 320;
    o.Hoehe = 520;
    fenster = WindowsFenster::Erzeuge(o);
    fenster->Zeige();
    fenster->Aktiviere();
    test::PumpeLeer();
    bindung = std::make_shared<Fensterbindung>(fenster, seite->Wurzel);
    ASSERT_TRUE(test::PumpeBis([&] { return fenster->Zaehlerstand().Blits > 0; }));
    test::PumpeLeer();
    treiber->Xdotool({"windowfocus", "--sync", "{fenster:varnek-knoepfe}"});
    test::PumpeLeer();
    seite->Knopf->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                                         [this](UIElement&, RoutedEventArgs&) { ++klicks; }));
  }
  void TearDown() override {
    if (bindung) bindung->Dispose();
    if (fenster && fenster->Griff()) fenster->Dispose();
    test::PumpeLeer();
  }
  POINT Bildschirm(const Control& c, double x, double y) const {
    const Point p = c.LokalZuWurzel().Transform({x, y});
    const double s = fenster->Skalierung();
    POINT g{static_cast<LONG>(std::lround(p.X * s)), static_cast<LONG>(std::lround(p.Y * s))};
    ClientToScreen(H(fenster), &g);
    return g;
  }
  void Zeiger(POINT g) {
    treiber->Xdotool({"mousemove", g.x, g.y});
    test::PumpeBis([] { return false; }, 100ms);
    test::PumpeLeer();
  }
  void Xdo(std::initializer_list<nlohmann::json> args) {
    treiber->Xdotool(nlohmann::json(args));
    test::PumpeBis([] { return false; }, 100ms);
    test::PumpeLeer();
  }
  POINT Mitte(const Control& c) const { return Bildschirm(c, c.Lage().Width / 2, c.Lage().Height / 2); }

  std::optional<test::Treiber> treiber;
  std::shared_ptr<text::Schriftbibliothek> schriften;
  std::unique_ptr<test::Knopfseite> seite;
  std::shared_ptr<WindowsFenster> fenster;
  std::shared_ptr<Fensterbindung> bindung;
  int klicks = 0;
};

TEST_F(KnoepfeFenster, BildschirmGleichtDerHeadlessSeite) {
  test::Knopfseite kopie(schriften);
  const test::KopfloseVorlage vorlage(kopie.Wurzel, fenster->Groesse(), fenster->Skalierung());
  auto a = treiber->Foto("knoepfe", H(fenster), vorlage.Bild());
  // The X server may show the paint a moment late: look again a few times.
  for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
    test::PumpeBis([] { return false; }, 500ms);
    a = treiber->Foto("knoepfe-" + std::to_string(versuch), H(fenster), vorlage.Bild());
  }
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
}

TEST_F(KnoepfeFenster, KlickUndZiehenHinausUndZurueck) {
  Zeiger(Mitte(*seite->Knopf));
  Xdo({"click", "1"});
  EXPECT_EQ(klicks, 1);
  // Pressed, dragged out (the button lets go of its pressed look), back in and released: a click.
  Xdo({"mousedown", "1"});
  EXPECT_TRUE(seite->Knopf->IsPressed());
  Zeiger(Bildschirm(*seite->Knopf, seite->Knopf->Lage().Width + 40, seite->Knopf->Lage().Height / 2));
  EXPECT_FALSE(seite->Knopf->IsPressed());
  Zeiger(Mitte(*seite->Knopf));
  EXPECT_TRUE(seite->Knopf->IsPressed());
  Xdo({"mouseup", "1"});
  EXPECT_EQ(klicks, 2);
  // Released outside: no click.
  Xdo({"mousedown", "1"});
  Zeiger(Bildschirm(*seite->Knopf, seite->Knopf->Lage().Width + 40, seite->Knopf->Lage().Height / 2));
  Xdo({"mouseup", "1"});
  EXPECT_EQ(klicks, 2);
  EXPECT_FALSE(seite->Knopf->IsPressed());
}

TEST_F(KnoepfeFenster, LeertasteEingabeUndTab) {
  ASSERT_TRUE(seite->Knopf->Focus());
  Xdo({"key", "space"});
  EXPECT_EQ(klicks, 1);
  Xdo({"key", "Return"});
  EXPECT_EQ(klicks, 2);
  Xdo({"key", "Tab"});
  EXPECT_TRUE(seite->Akzent->IsFocused());
  EXPECT_TRUE(seite->Akzent->IsFocusVisible());
  Xdo({"key", "Tab"});
  Xdo({"key", "space"});
  EXPECT_EQ(seite->Umschalter->IsChecked(), true);
  EXPECT_EQ(klicks, 2);
}

TEST_F(KnoepfeFenster, PfeileWandernDurchDieOptionen) {
  Zeiger(Mitte(*seite->Optionen[0]));
  Xdo({"click", "1"});
  ASSERT_EQ(seite->Optionen[0]->IsChecked(), true);
  ASSERT_TRUE(seite->Optionen[0]->IsFocused());
  Xdo({"key", "Down"});
  EXPECT_TRUE(seite->Optionen[1]->IsFocused());
  EXPECT_EQ(seite->Optionen[1]->IsChecked(), true);
  EXPECT_EQ(seite->Optionen[0]->IsChecked(), false);
  Xdo({"key", "Up"});
  Xdo({"key", "Up"});
  // Up from the first wraps to the last.
  EXPECT_EQ(seite->Optionen[2]->IsChecked(), true);
  EXPECT_FALSE(seite->Optionen[0]->IsTabStop());
  EXPECT_TRUE(seite->Optionen[2]->IsTabStop());
}

}  // namespace
}  // namespace varnek::ui
