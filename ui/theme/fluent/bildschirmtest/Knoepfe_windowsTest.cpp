// The Fluent button page in a real window on the X server under Wine: its screenshot equals the
// page drawn on a headless window, and input from xdotool works the buttons: a click, a press
// dragged out and back before the release, Space and Enter on the focused button, Tab to the
// next one and the arrow keys inside the radio group.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/bildschirmtest/Probefenster.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Knopfseite.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

const bool verbunden = (FluentStile::Verbinde(), true);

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
    fenster = std::make_unique<test::Probefenster>(*treiber, "varnek-knoepfe", Size{320, 520}, seite->Wurzel);
    ASSERT_TRUE(fenster->Bereit());
    seite->Knopf->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                                         [this](UIElement&, RoutedEventArgs&) { ++klicks; }));
  }
  void TearDown() override { fenster.reset(); }
  POINT Bildschirm(const Control& c, double x, double y) const { return fenster->Bildschirm(c, x, y); }
  void Zeiger(POINT g) { fenster->Xdo({"mousemove", g.x, g.y}, 100ms); }
  void Xdo(std::initializer_list<nlohmann::json> args) { fenster->Xdo(nlohmann::json(args), 100ms); }
  POINT Mitte(const Control& c) const { return fenster->Mitte(c); }

  std::optional<test::Treiber> treiber;
  std::shared_ptr<text::Schriftbibliothek> schriften;
  std::unique_ptr<test::Knopfseite> seite;
  std::unique_ptr<test::Probefenster> fenster;
  int klicks = 0;
};

TEST_F(KnoepfeFenster, BildschirmGleichtDerHeadlessSeite) {
  test::Knopfseite kopie(schriften);
  const auto a = fenster->Vergleiche("knoepfe", kopie.Wurzel);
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
