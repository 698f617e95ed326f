// The Fluent button page in a real window on the X server under Wine: its screenshot equals the
// page drawn on a headless window, and input from xdotool works the buttons: a click, a press
// dragged out and back before the release, Space and Enter on the focused button, Tab to the
// next one and the arrow keys inside the radio group.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Knopfseite.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

class KnoepfeFenster : public test::Seitenfenster<test::Knopfseite> {
protected:
  KnoepfeFenster() : Seitenfenster("varnek-knoepfe", Size{320, 520}, 100ms) {}
  void SetUp() override {
    Seitenfenster::SetUp();
    if (!Bereit()) return;
    seite->Knopf->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu(
                                                         [this](UIElement&, RoutedEventArgs&) { ++klicks; }));
  }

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
