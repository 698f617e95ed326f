// The text box's menu in a real window on the X server under Wine: a right click opens it at
// the pointer, its copy and paste go through the X clipboard, Shift+F10 and the menu key open it
// below the box, Escape gives the box its focus back; the pictures equal the headless page given
// the same input.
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

TEST_F(MenueFenster, BildschirmGleichtDerHeadlessSeite) {
  ZeigerHinaus();
  Vergleiche("menue-ruhe");
}

TEST_F(MenueFenster, RechtsklickOeffnetDasTextmenueAmZeiger) {
  const POINT g = Bildschirm(*seite->Feld, 40, seite->Feld->Lage().Height / 2);
  Rechtsklick(g);
  ContextMenu& m = Textmenue();
  ASSERT_TRUE(m.IsOpen()) << "a right click on the box opens its menu";
  const Rect r = Popup::Huelle(m);
  const Point p = Einheit(g);
  EXPECT_NEAR(r.X, p.X, 0.5);
  EXPECT_NEAR(r.Y, p.Y, 0.5);
  std::vector<std::u16string> koepfe;
  for (auto* e : MenuBase::KinderFolge(m)) koepfe.push_back(e->Header().Textform());
  EXPECT_EQ(koepfe, (std::vector<std::u16string>{u"Ausschneiden", u"Kopieren", u"Einfügen", u"Alles auswählen"}));
  ZeigerWeg();
  Vergleiche("menue-textmenue");
  Xdo({"key", "Escape"});
  EXPECT_FALSE(m.IsOpen());
  EXPECT_TRUE(seite->Feld->IsFocused()) << "Escape gives the box its focus back";
}

TEST_F(MenueFenster, KopierenUndEinfuegenGehenUeberDieXAblage) {
  Klick(Mitte(*seite->Feld));
  ASSERT_TRUE(seite->Feld->IsFocused());
  Xdo({"key", "ctrl+a"});
  ASSERT_EQ(seite->Feld->SelectionLength(), 16);
  // Inside the selection a right click keeps it.
  Rechtsklick(Mitte(*seite->Feld));
  ASSERT_TRUE(Textmenue().IsOpen());
  MenuItem* kopieren = Finde(Textmenue(), u"Kopieren");
  ASSERT_NE(kopieren, nullptr);
  EXPECT_TRUE(kopieren->IsEnabled());
  Klick(Mitte(*kopieren));
  EXPECT_FALSE(Textmenue().IsOpen());
  EXPECT_EQ(LiesAblage("Fristen im Blick"), "Fristen im Blick");

  const auto a = treiber->SetzeAblage("Neu eingefügt");
  ASSERT_EQ(a.value("rc", -1), 0) << a.dump();
  // Wine takes note of the new X owner on its own clipboard thread.
  treiber->Warte(0.3);
  Rechtsklick(Mitte(*seite->Feld));
  ASSERT_TRUE(Textmenue().IsOpen());
  MenuItem* einfuegen = Finde(Textmenue(), u"Einfügen");
  ASSERT_NE(einfuegen, nullptr);
  EXPECT_TRUE(einfuegen->IsEnabled());
  Klick(Mitte(*einfuegen));
  auto inhalt = [&] { return std::u16string(seite->Feld->Puffer().Text()); };
  EXPECT_TRUE(test::PumpeBis([&] { return inhalt() == u"Neu eingefügt"; }, 2s))
      << basis::Utf8(inhalt(), basis::Schlecht::Ersetzen);
  EXPECT_TRUE(seite->Feld->IsFocused());
}

TEST_F(MenueFenster, TastenOeffnenDasTextmenueUnterDemFeld) {
  Klick(Mitte(*seite->Feld));
  ASSERT_TRUE(seite->Feld->IsFocused());
  // Under Wine Shift+F10 comes as a system key, the menu key as VK_APPS.
  for (const char* taste : {"shift+F10", "Menu"}) {
    SCOPED_TRACE(taste);
    Xdo({"key", taste});
    ContextMenu& m = Textmenue();
    ASSERT_TRUE(m.IsOpen());
    const Rect feld = Popup::Huelle(*seite->Feld), r = Popup::Huelle(m);
    EXPECT_NEAR(r.Y, feld.Y + feld.Height, 0.5) << "below the box";
    EXPECT_NEAR(r.X, feld.X, 0.5);
    EXPECT_FALSE(seite->Feld->IsFocused()) << "the menu holds the focus";
    Xdo({"key", "Escape"});
    EXPECT_FALSE(m.IsOpen());
    EXPECT_TRUE(seite->Feld->IsFocused());
  }
  Xdo({"key", "ctrl+F10"});
  EXPECT_FALSE(Textmenue().IsOpen()) << "Control with F10 opens nothing";
}

}  // namespace
}  // namespace varnek::ui
