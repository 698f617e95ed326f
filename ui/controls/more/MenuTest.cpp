/*
 * Checks how a menu bar takes the keyboard focus and gives it back, and how the searches find the
 * bar of a window's tree. Each test builds a Leistenfenster, a stack with an optional bar above a
 * field that starts with the focus. Keys go through the input manager instead of to an element,
 * because a lone Alt is recognised from a sequence: press, nothing in between, release.
 */
#include "ui/controls/more/Menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui {
namespace {

// Bar and entry are created even when they stay out of the tree, so a test can show that the
// searches go by the tree and not by existing objects.
struct Leistenfenster {
  std::shared_ptr<StackPanel> Stapel = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Menu> Leiste = FrameworkElement::Neu<Menu>();
  std::shared_ptr<MenuItem> Datei = FrameworkElement::Neu<MenuItem>();
  std::shared_ptr<test::Knoten> Feld = FrameworkElement::Neu<test::Knoten>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  int Klicks = 0;

  explicit Leistenfenster(bool mitLeiste) {
    TextBlock::AlsTextanzeige();
    Datei->SetHeader(Objekt(u"_Datei"));
    // The handler keeps this, so the fixture must stay where it was constructed; a moved one would
    // leave the handler counting in the old object.
    Datei->AddHandler(MenuItem::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs&) { ++Klicks; }));
    Leiste->Items().Add(Objekt(Datei));
    Feld->SetFocusable(true);
    if (mitLeiste) Stapel->Children().Add(Leiste);
    Stapel->Children().Add(Feld);
    Wurzel = std::make_shared<Fensterwurzel>(Stapel);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    LayoutManager::Aktualisiere(Wurzel.get(), {300, 200});
    // Comes last because it needs the manager and a laid-out tree. The field is also where closing
    // the bar must return the focus.
    Verwaltung->Fokussiere(Feld.get());
  }
  // runter is false for a release, and wiederholt marks the automatic repeat of a held key.
  bool Taste(bool runter, Key k, ModifierKeys m = ModifierKeys::None, bool wiederholt = false) {
    return Verwaltung->Verarbeite(EingabeEreignis::Taste(runter, k, m, wiederholt, 0, 0));
  }
};

TEST(Menu, AltAlleinUndF10SchaltenDenMenuemodus) {
  Leistenfenster f(true);
  EXPECT_EQ(Menu::Hauptmenue(f.Wurzel.get()), f.Leiste.get());
  EXPECT_EQ(f.Leiste->ItemsPanel() != nullptr, true);
  f.Taste(true, Key::LeftAlt, ModifierKeys::Alt);
  EXPECT_TRUE(Menu::AltAllein());
  // The release that enters menu mode reports false although it moved the focus; the one that
  // leaves it reports true. F10 follows the same pattern further down.
  EXPECT_FALSE(f.Taste(false, Key::LeftAlt));
  EXPECT_EQ(f.Verwaltung->Fokus(), f.Datei.get());
  // Again: the bar holds the focus, so it closes and gives the focus back.
  f.Taste(true, Key::LeftAlt, ModifierKeys::Alt);
  EXPECT_TRUE(f.Taste(false, Key::LeftAlt));
  EXPECT_EQ(f.Verwaltung->Fokus(), f.Feld.get());
  // Alt held until it repeats, or Alt with a click between, does nothing.
  f.Taste(true, Key::LeftAlt, ModifierKeys::Alt);
  f.Taste(true, Key::LeftAlt, ModifierKeys::Alt, true);
  EXPECT_FALSE(f.Taste(false, Key::LeftAlt));
  EXPECT_EQ(f.Verwaltung->Fokus(), f.Feld.get());
  f.Taste(true, Key::RightAlt, ModifierKeys::Alt);
  f.Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, {290, 190},
                                                   ZeigerTasten::Links, ZeigerTasten::Links, ModifierKeys::Alt, 0,
                                                   0.5f));
  EXPECT_FALSE(f.Taste(false, Key::RightAlt));
  EXPECT_FALSE(Menu::AltAllein());
  // F10 does the same; Alt with a letter presses the access key.
  f.Verwaltung->Fokussiere(f.Feld.get());
  EXPECT_FALSE(f.Taste(true, Key::F10));
  EXPECT_EQ(f.Verwaltung->Fokus(), f.Datei.get());
  EXPECT_TRUE(f.Taste(true, Key::F10));
  EXPECT_TRUE(f.Taste(true, Key::D, ModifierKeys::Alt));
  // Header "_Datei" gives the key D, and as the only match it clicks. The total of 1 also proves
  // that none of the earlier switches in and out of menu mode clicked.
  EXPECT_EQ(f.Klicks, 1);
}

TEST(Menu, OhneLeisteFindenDieSuchenNichts) {
  Leistenfenster f(false);
  EXPECT_EQ(Menu::Hauptmenue(f.Wurzel.get()), nullptr);
  EXPECT_EQ(Menu::Systemmenue(f.Wurzel.get()), nullptr);
  EXPECT_FALSE(Menu::UmschaltenMenuemodus(f.Wurzel.get()));
  EXPECT_FALSE(f.Taste(true, Key::F10));
  EXPECT_FALSE(f.Taste(true, Key::D, ModifierKeys::Alt));
  EXPECT_EQ(f.Verwaltung->Fokus(), f.Feld.get());
}

// The window binding asks the process's search; the first menu bar installed it.
TEST(Menu, SystemmenueSucheFindetDieLeisteDesBaums) {
  Leistenfenster f(true);
  // The shared pointer is kept until the end of the test, where it outlives the menu it stands
  // for.
  const std::shared_ptr<ISystemmenue> gefunden = ISystemmenue::Von(*f.Wurzel);
  ASSERT_TRUE(gefunden);
  EXPECT_EQ(gefunden, f.Leiste->Systemvertreter());
  // The same object each time, so that the binding sees no change.
  EXPECT_EQ(ISystemmenue::Von(*f.Wurzel), gefunden);
  // Either condition alone hides the bar from the search: not being marked as system bar, or being
  // collapsed. The mark is restored first so that the second check tests visibility only.
  f.Leiste->SetSystemleiste(false);
  EXPECT_EQ(ISystemmenue::Von(*f.Wurzel), nullptr);
  f.Leiste->SetSystemleiste(true);
  f.Leiste->SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(ISystemmenue::Von(*f.Wurzel), nullptr);
  Leistenfenster ohne(false);
  EXPECT_EQ(ISystemmenue::Von(*ohne.Wurzel), nullptr);
  // Held past the menu's end, the notification reaches nothing.
  f.Stapel->Children().Clear();
  // The stack and the fixture both owned the bar, so both must let go before the call on gefunden
  // can test a representative without its menu.
  f.Leiste.reset();
  gefunden->AlsSystemmenue(false);
  EXPECT_EQ(ISystemmenue::Von(*f.Wurzel), nullptr);
}

}  // namespace
}  // namespace varnek::ui
