// Menus and tooltips in a real window on the X server under Wine: hovering opens submenus, a
// 60-entry submenu scrolls with the wheel, a click beside the menu closes it without reaching
// what lies beneath, an access key off ASCII activates its entry and the key of its ASCII
// look-alike does not, a tooltip comes and goes; the pictures equal the headless page given the
// same input.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "ui/theme/fluent/bildschirmtest/testhilfe/Menuefenster.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;
using test::Finde;
using test::MenueFenster;

TEST_F(MenueFenster, ZeigerOeffnetUntermenues) {
  Rechtsklick(Mitte(*seite->Ziel));
  ASSERT_TRUE(seite->Menue->IsOpen());
  Zeige(Mitte(*seite->Ansicht));
  ASSERT_TRUE(seite->Ansicht->IsSubmenuOpen()) << "hovering a header opens its submenu";
  ASSERT_NE(seite->Ansicht->Untermenue(), nullptr);
  const Rect kopf = Popup::Huelle(*seite->Ansicht);
  auto* gross = dynamic_cast<FrameworkElement*>(seite->Ansicht->Generator().ContainerFromIndex(0));
  ASSERT_NE(gross, nullptr);
  EXPECT_GE(Popup::Huelle(*gross).X, kopf.X + kopf.Width - 1) << "to the right of its header";
  Vergleiche("menue-untermenue");
  // Into the submenu: it stays; onto another header: one submenu per level.
  Zeige(Mitte(*gross));
  EXPECT_TRUE(seite->Ansicht->IsSubmenuOpen());
  EXPECT_TRUE(gross->IsFocused());
  Zeige(Mitte(*seite->Liste));
  EXPECT_TRUE(seite->Liste->IsSubmenuOpen());
  EXPECT_FALSE(seite->Ansicht->IsSubmenuOpen());
  Zeige(Mitte(*seite->Oeffnen));
  EXPECT_FALSE(seite->Liste->IsSubmenuOpen()) << "a leaf entry closes its siblings' submenus";
  EXPECT_TRUE(seite->Menue->IsOpen());
  EXPECT_EQ(seite->Geoeffnet, 0) << "hovering clicks nothing";
}

TEST_F(MenueFenster, LangesUntermenueRolltMitDemRad) {
  Rechtsklick(Mitte(*seite->Ziel));
  ASSERT_TRUE(seite->Menue->IsOpen());
  Zeige(Mitte(*seite->Liste));
  ASSERT_TRUE(seite->Liste->IsSubmenuOpen());
  ScrollViewer* rollfeld = Rollfeld(*seite->Liste);
  ASSERT_NE(rollfeld, nullptr);
  const Rect feld = Popup::Huelle(*rollfeld);
  EXPECT_LE(feld.Y + feld.Height, seite->Wurzel->Lage().Height + 0.5) << "the submenu stays inside the window";
  ASSERT_GT(rollfeld->Extent().Height, rollfeld->Viewport().Height + 100);
  EXPECT_EQ(rollfeld->Offset().Y, 0);
  auto* erster = dynamic_cast<FrameworkElement*>(seite->Liste->Generator().ContainerFromIndex(0));
  ASSERT_NE(erster, nullptr);
  Zeige(Mitte(*erster));
  Xdo({"click", "--repeat", "3", "--delay", "30", "5"});
  EXPECT_TRUE(test::PumpeBis([&] { return rollfeld->Offset().Y > 0; }, 2s)) << "the wheel scrolls the submenu";
  // To the end: the last entry comes into view.
  Xdo({"click", "--repeat", "40", "--delay", "10", "5"});
  const double ende = rollfeld->Extent().Height - rollfeld->Viewport().Height;
  EXPECT_TRUE(test::PumpeBis([&] { return std::abs(rollfeld->Offset().Y - ende) < 0.5; }, 3s))
      << rollfeld->Offset().Y << " of " << ende;
  Xdo({"click", "--repeat", "2", "--delay", "30", "4"});
  EXPECT_TRUE(test::PumpeBis([&] { return rollfeld->Offset().Y < ende - 1; }, 2s)) << "and back up";
  EXPECT_TRUE(seite->Liste->IsSubmenuOpen()) << "the wheel closes nothing";
  EXPECT_TRUE(seite->Menue->IsOpen());
}

TEST_F(MenueFenster, KlickDaneben) {
  Rechtsklick(Mitte(*seite->Ziel));
  ASSERT_TRUE(seite->Menue->IsOpen());
  const Rect menue = Popup::Huelle(*seite->Menue), knopf = Popup::Huelle(*seite->Knopf);
  const bool getrennt = menue.X >= knopf.X + knopf.Width || knopf.X >= menue.X + menue.Width ||
                        menue.Y >= knopf.Y + knopf.Height || knopf.Y >= menue.Y + menue.Height;
  ASSERT_TRUE(getrennt) << "the button lies beside the menu";
  Klick(Mitte(*seite->Knopf));
  EXPECT_FALSE(seite->Menue->IsOpen()) << "a click outside closes the menu";
  EXPECT_EQ(seite->Darunter, 0) << "and does not reach the button";
  Klick(Mitte(*seite->Knopf));
  EXPECT_EQ(seite->Darunter, 1) << "with the menu closed the button takes clicks";
}

TEST_F(MenueFenster, ZugriffstasteAusserhalbVonAscii) {
  Rechtsklick(Mitte(*seite->Ziel));
  ASSERT_TRUE(seite->Menue->IsOpen());
  ZeigerWeg();
  Xdo({"key", "o"});
  EXPECT_TRUE(seite->Menue->IsOpen()) << "the key O is not the access key Ö";
  EXPECT_EQ(seite->Geoeffnet, 0);
  // Wine sometimes misses xdotool's keymap change for a key off the keyboard: then nothing
  // arrives and the key is sent again; it never arrives twice.
  for (int versuch = 0; versuch < 5 && seite->Geoeffnet == 0; ++versuch) {
    Xdo({"key", "odiaeresis"});
    test::PumpeBis([&] { return seite->Geoeffnet > 0; }, 1s);
  }
  EXPECT_EQ(seite->Geoeffnet, 1) << "typing ö activates \"_Öffnen\"";
  EXPECT_FALSE(seite->Menue->IsOpen());
}

TEST_F(MenueFenster, TooltipKommtUndGeht) {
  ZeigerHinaus();
  ToolTipService::Dienst* dienst = Tipdienst();
  ASSERT_NE(dienst, nullptr);
  const POINT g = Mitte(*seite->Hilfe);
  Zeige(g);
  ASSERT_TRUE(test::PumpeBis([&] { return dienst->Gezeigt() != nullptr; }, 3s)) << "the tooltip comes";
  const Rect r = Popup::Huelle(*dienst->Gezeigt());
  const Point p = Einheit(g);
  EXPECT_NEAR(r.X, p.X, 0.5);
  EXPECT_NEAR(r.Y, p.Y + 20, 0.5) << "20 units below the pointer";
  Vergleiche("menue-tooltip");
  EXPECT_TRUE(test::PumpeBis([&] { return dienst->Gezeigt() == nullptr; }, 6s)) << "and goes";
  EXPECT_FALSE(test::PumpeBis([&] { return dienst->Gezeigt() != nullptr; }, 1s))
      << "it does not come back while the pointer stays";
  // Left and entered again it comes again; a key hides it at once.
  ZeigerWeg();
  Zeige(g);
  ASSERT_TRUE(test::PumpeBis([&] { return dienst->Gezeigt() != nullptr; }, 3s));
  Xdo({"key", "shift"});
  EXPECT_EQ(dienst->Gezeigt(), nullptr);
}

}  // namespace
}  // namespace varnek::ui
