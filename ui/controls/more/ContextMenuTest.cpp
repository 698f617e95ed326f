/*
 * These tests drive the menu through a real input manager and window root: Fenster builds a small
 * window, its helpers feed in pointer and key events, and the tests then read the menu's state,
 * focus and position. Placement is checked both by calling Lage directly and by opening the menu,
 * running a layout pass and reading Ort. The menu registry and the list-menu source are shared by
 * the whole process, so a test that changes them has to restore them before it ends.
 */
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/more/ContextMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui {
namespace {

using test::Knoten;

// Entries keep the order of the headers, which the tests that index into KinderFolge depend on.
std::shared_ptr<ContextMenu> Menue(std::initializer_list<const char16_t*> koepfe) {
  auto m = FrameworkElement::Neu<ContextMenu>();
  for (const char16_t* k : koepfe) {
    auto e = FrameworkElement::Neu<MenuItem>();
    e->SetHeader(Objekt(k));
    m->Items().Add(Objekt(e));
  }
  return m;
}

// A 400 x 300 window: a focusable element with a menu at (100, 100, 80, 30), another focusable
// element beside it, both on a canvas.
struct Fenster {
  std::shared_ptr<test::Leinwand> Flaeche = FrameworkElement::Neu<test::Leinwand>();
  std::shared_ptr<Knoten> Traeger = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> Daneben = FrameworkElement::Neu<Knoten>();
  // The underscore marks the access key, so K picks the first entry; the access-key test relies on
  // it.
  std::shared_ptr<ContextMenu> Kontext = Menue({u"_Kopieren", u"_Einfügen"});
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Declared after Wurzel because it holds a plain pointer to it: members are destroyed in reverse
  // order, so the manager goes first.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  int Gedrueckt = 0;

  Fenster() {
    TextBlock::AlsTextanzeige();
    for (auto* k : {Traeger.get(), Daneben.get()}) {
      k->SetFocusable(true);
      // Hit inside its own rectangle only: the element on top must not take every point.
      k->Treffer = [k](Point p) { return p.X >= 0 && p.Y >= 0 && p.X < k->Lage().Width && p.Y < k->Lage().Height; };
    }
    // The handler captures this, so a Fenster must stay where it was built and not be moved. The
    // counter shows whether a press got through to the neighbouring element.
    Daneben->AddHandler(UIElement::PointerPressedEvent, RoutedEventHandler<PointerEventArgs>::Neu(
                                                            [this](UIElement&, PointerEventArgs&) { ++Gedrueckt; }));
    Kontext->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 250, 250, 250}));
    ContextMenuService::SetContextMenu(Traeger.get(), Kontext);
    Flaeche->Setze(Traeger, {100, 100, 80, 30});
    Flaeche->Setze(Daneben, {300, 200, 50, 50});
    Wurzel = std::make_shared<Fensterwurzel>(Flaeche);
    // Keeps positions unrounded, since the tests compare them exactly.
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  // Has to run again after a menu opens or an element moves, before positions are read.
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {400, 300}); }
  bool Zeiger(EingabeArt art, Point wo, ZeigerTasten taste, ZeigerArt zeigerArt = ZeigerArt::Maus, std::uint32_t id = 1,
              std::int64_t zeit = 0) {
    // The buttons still held after the event: the pressed one for a press, none for a release. A
    // release names its button only as the changed one, and a move names none at all.
    const ZeigerTasten gehalten = art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::None;
    return Verwaltung->Verarbeite(EingabeEreignis::Zeiger(art, id, zeigerArt, wo, gehalten,
                                                          art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : taste,
                                                          ModifierKeys::None, zeit, 0.5f));
  }
  void Rechtsklick(Point wo) {
    Zeiger(EingabeArt::ZeigerGedrueckt, wo, ZeigerTasten::Rechts);
    Zeiger(EingabeArt::ZeigerLosgelassen, wo, ZeigerTasten::Rechts);
  }
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    return Verwaltung->Verarbeite(EingabeEreignis::Taste(true, k, m, false, 0, 0));
  }
  // The menu's top left corner in window coordinates, meaningful only after Lege has placed the
  // open menu.
  Point Ort() const { return Kontext->LokalZuWurzel().Transform({0, 0}); }
};

TEST(ContextMenu, LageUnterZielOderAmZeiger) {
  struct Fall {
    PlacementMode art;
    Rect ziel;
    bool rtl;
    double h, v;
    Point erwartet;
  };
  // Lage takes the size as an argument, so the cases need neither an open nor a measured menu.
  const Size menue{120, 80};
  // The window is 400 x 300. A target ending at y 280 would put the menu's bottom at 360, so it
  // flips to 250 - 80 = 170. A target from 50 to 290 leaves no room either way, as 50 - 80 is
  // negative, and the menu stays at 290. Right to left, the right edges meet at 100 + 80 - 120 =
  // 60. At the pointer, 250 - 120 gives 130, while 50 - 120 would be negative, so x stays 50.
  const Fall faelle[] = {
      {PlacementMode::Bottom, {100, 100, 80, 30}, false, 0, 0, {100, 130}},
      {PlacementMode::Right, {100, 100, 80, 30}, false, 5, 2, {105, 132}},   // every mode alike
      {PlacementMode::Bottom, {100, 250, 80, 30}, false, 0, 0, {100, 170}},  // flips above
      {PlacementMode::Bottom, {100, 50, 80, 240}, false, 0, 0, {100, 290}},  // no room above: below
      {PlacementMode::Bottom, {100, 100, 80, 30}, true, 0, 0, {60, 130}},    // right edges meet
      {PlacementMode::Absolute, {100, 100, 80, 30}, false, 250, 40, {250, 40}},
      {PlacementMode::Absolute, {100, 100, 80, 30}, true, 250, 40, {130, 40}},  // right edge at the pointer
      {PlacementMode::Absolute, {100, 100, 80, 30}, true, 50, 40, {50, 40}},    // would leave: stays
  };
  for (const Fall& f : faelle) {
    // A fresh window for each case, so no target, mode or offset carries over.
    Fenster w;
    w.Flaeche->Verschiebe(w.Traeger.get(), f.ziel);
    w.Lege();
    w.Kontext->SetFlowDirection(f.rtl ? FlowDirection::RightToLeft : FlowDirection::LeftToRight);
    w.Kontext->SetPlacementTarget(w.Traeger.get());
    w.Kontext->SetPlacement(f.art);
    w.Kontext->SetHorizontalOffset(f.h);
    w.Kontext->SetVerticalOffset(f.v);
    const Point p = w.Kontext->Lage({400, 300}, menue);
    EXPECT_DOUBLE_EQ(p.X, f.erwartet.X) << static_cast<int>(f.art) << " rtl " << f.rtl;
    EXPECT_DOUBLE_EQ(p.Y, f.erwartet.Y) << static_cast<int>(f.art) << " rtl " << f.rtl;
  }
}

// Opening fails in two ways, with no target and with a target that is in no window, and both give
// the same message.
TEST(ContextMenu, OhneZielImFensterGemeldet) {
  const std::string text = "Das Kontextmenü braucht ein PlacementTarget in einem Fenster.";
  auto m = Menue({u"A"});
  {
    // With true the sink collects the message and SetIsOpen returns normally; with false, further
    // down, the error reaches the caller as an exception. The block ends this sink before the
    // second one is made.
    test::TestSenke senke(true);
    m->SetIsOpen(true);
    // The failed opening must leave the property false, or the menu would claim to be open with
    // nothing shown.
    EXPECT_FALSE(m->IsOpen());
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{text});
  }
  test::TestSenke senke(false);
  auto draussen = FrameworkElement::Neu<Knoten>();
  m->SetPlacementTarget(draussen.get());
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { m->SetIsOpen(true); }), text);
  EXPECT_FALSE(m->IsOpen());
  // Compares with the message of a freshly thrown error, so the wording is not fixed here.
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([] { ContextMenuService::SetContextMenu(nullptr, nullptr); }),
            basis::test::ErwarteFehler<std::exception>([] { throw basis::ArgumentNullFehler("element"); }));
}

TEST(ContextMenu, RechtsklickOeffnetAmZeigerUndAussenklickSchliesst) {
  Fenster w;
  // Focus starts on the neighbour, not on the clicked element, so the last check proves that
  // closing restores the earlier focus and does not move it to the target.
  ASSERT_TRUE(w.Verwaltung->Fokussiere(w.Daneben.get()));
  int geoeffnet = 0, geschlossen = 0;
  auto a = w.Kontext->Opened().Abonniere([&](ContextMenu&) { ++geoeffnet; });
  auto z = w.Kontext->Closed().Abonniere([&](ContextMenu&) { ++geschlossen; });
  w.Rechtsklick({120, 110});
  ASSERT_TRUE(w.Kontext->IsOpen());
  EXPECT_EQ(geoeffnet, 1);
  EXPECT_EQ(w.Kontext->PlacementTarget(), w.Traeger.get());
  EXPECT_EQ(w.Verwaltung->Fokus(), w.Kontext.get());
  w.Lege();
  EXPECT_EQ(w.Ort(), (Point{120, 110}));
  EXPECT_EQ(MenuBase::Angemeldete(), std::vector<MenuBase*>{w.Kontext.get()});
  // A secondary click inside the open menu opens no other.
  w.Rechtsklick({w.Ort().X + 5, w.Ort().Y + 5});
  EXPECT_EQ(geoeffnet, 1);
  // The outside click closes the menu and reaches nothing beneath.
  w.Zeiger(EingabeArt::ZeigerGedrueckt, {320, 220}, ZeigerTasten::Links);
  EXPECT_FALSE(w.Kontext->IsOpen());
  EXPECT_EQ(geschlossen, 1);
  // The point (320, 220) lies inside Daneben, which spans 300 to 350 and 200 to 250, so a press
  // that passed through would have counted 1.
  EXPECT_EQ(w.Gedrueckt, 0);
  EXPECT_TRUE(MenuBase::Angemeldete().empty());
  EXPECT_EQ(w.Verwaltung->Fokus(), w.Daneben.get());
}

TEST(ContextMenu, GesperrtesElementOeffnetNichtsAuchUeberListe) {
  Fenster w;
  auto liste = FrameworkElement::Neu<ListBox>();
  auto listenmenue = Menue({u"Liste"});
  // Answers for this one list box and gives null for any other.
  ContextMenuService::SetzeListenmenue([&](ListBox& l) { return &l == liste.get() ? listenmenue : nullptr; });
  auto innen = FrameworkElement::Neu<Knoten>();
  liste->Items().Add(Objekt(innen));
  w.Flaeche->Setze(liste, {0, 0, 90, 90});
  w.Lege();
  // The inner element has no menu yet, so the search climbs to the list box and gets its menu from
  // the source.
  EXPECT_EQ(ContextMenuService::Finde(innen.get()).Menue, listenmenue);
  ContextMenuService::SetContextMenu(innen.get(), w.Kontext);
  innen->SetIsEnabled(false);
  // Being disabled ends the search outright: neither the element's own menu nor the list's is
  // offered.
  EXPECT_FALSE(ContextMenuService::Finde(innen.get()).Gefunden);
  // Inside a context menu none is found.
  EXPECT_FALSE(ContextMenuService::Finde(w.Kontext.get()).Gefunden);
  // The source refers to locals of this test but is stored beyond it, so it must be removed before
  // they go out of scope.
  ContextMenuService::SetzeListenmenue(nullptr);
}

TEST(ContextMenu, TastenOeffnenUnterDemElement) {
  struct Fall {
    Key taste;
    ModifierKeys mod;
    bool oeffnet;
  };
  // The modifiers must match exactly: Shift opens with F10 but prevents opening with the Apps key.
  const Fall faelle[] = {{Key::Apps, ModifierKeys::None, true},
                         {Key::F10, ModifierKeys::Shift, true},
                         {Key::F10, ModifierKeys::Control, false},
                         {Key::Apps, ModifierKeys::Shift, false}};
  for (const Fall& f : faelle) {
    Fenster w;
    ASSERT_TRUE(w.Verwaltung->Fokussiere(w.Traeger.get()));
    w.Taste(f.taste, f.mod);
    EXPECT_EQ(w.Kontext->IsOpen(), f.oeffnet) << static_cast<int>(f.taste);
    if (!f.oeffnet) continue;
    w.Lege();
    // Opened by key, the menu hangs below the target, 100 + 30 = 130, and not at a pointer
    // position.
    EXPECT_EQ(w.Ort(), (Point{100, 130}));
    // Escape closes it and the element has its focus back.
    w.Taste(Key::Escape);
    EXPECT_FALSE(w.Kontext->IsOpen());
    EXPECT_EQ(w.Verwaltung->Fokus(), w.Traeger.get());
  }
}

TEST(ContextMenu, ZugriffstasteUndPfeileImMenue) {
  Fenster w;
  ContextMenuService::Oeffne(*w.Kontext, w.Traeger.get(), PlacementMode::Bottom, {});
  w.Lege();
  ASSERT_EQ(w.Verwaltung->Fokus(), w.Kontext.get());
  auto eintraege = MenuBase::KinderFolge(*w.Kontext);
  ASSERT_EQ(eintraege.size(), 2u);
  // No entry has focus yet, as the menu itself holds it, so Up goes to the last entry.
  EXPECT_TRUE(w.Taste(Key::Up));
  EXPECT_EQ(w.Verwaltung->Fokus(), eintraege[1]);
  int klicks = 0;
  // The handler sits on the first entry while focus is on the second, so a click here proves that
  // the letter chose the entry.
  eintraege[0]->AddHandler(MenuItem::ClickEvent,
                           RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++klicks; }));
  // A click closes the menu first.
  EXPECT_TRUE(w.Taste(Key::K));
  EXPECT_EQ(klicks, 1);
  EXPECT_FALSE(w.Kontext->IsOpen());
}

TEST(ContextMenu, WiederOeffnenAnAnderemZielVerschiebt) {
  Fenster w;
  ContextMenuService::Oeffne(*w.Kontext, w.Traeger.get(), PlacementMode::Absolute, {10, 10});
  int zu = 0;
  auto abo = w.Kontext->Closed().Abonniere([&](ContextMenu&) { ++zu; });
  // The menu is still open at the first target, so this call has to close it and open it again
  // under a new owner.
  ContextMenuService::Oeffne(*w.Kontext, w.Daneben.get(), PlacementMode::Absolute, {200, 20});
  EXPECT_EQ(zu, 1);
  EXPECT_TRUE(w.Kontext->IsOpen());
  EXPECT_EQ(w.Kontext->Eintrag()->Besitzer(), w.Daneben.get());
  w.Lege();
  EXPECT_EQ(w.Ort(), (Point{200, 20}));
  // The target leaving the tree closes it.
  w.Flaeche->RemoveVisualChild(w.Daneben.get());
  EXPECT_FALSE(w.Kontext->IsOpen());
}

TEST(ContextMenu, HaltenMitFingerOderStift) {
  struct Schritt {
    EingabeArt art;
    Point wo;
    std::uint32_t id;
    std::int64_t zeit;
  };
  struct Fall {
    const char* name;
    ZeigerArt art;
    std::vector<Schritt> folge;
    std::int64_t takt;
    bool offen;
  };
  const Point p{120, 110};
  // Each press starts at (120, 110) at time 1000. A move to x 128 is exactly 8 and keeps the hold.
  // A move to (126, 116.5) is 6 and 6.5, about 8.85 in a straight line, and ends it although
  // neither axis exceeds 8. A second contact or an early release ends it as well.
  const Fall faelle[] = {
      {"still 500 ms", ZeigerArt::Touch, {{EingabeArt::ZeigerGedrueckt, p, 1, 1000}}, 1500, true},
      {"Stift", ZeigerArt::Stift, {{EingabeArt::ZeigerGedrueckt, p, 1, 1000}}, 1500, true},
      {"zu kurz", ZeigerArt::Touch, {{EingabeArt::ZeigerGedrueckt, p, 1, 1000}}, 1499, false},
      {"Maus", ZeigerArt::Maus, {{EingabeArt::ZeigerGedrueckt, p, 1, 1000}}, 1500, false},
      {"8 Einheiten",
       ZeigerArt::Touch,
       {{EingabeArt::ZeigerGedrueckt, p, 1, 1000}, {EingabeArt::ZeigerBewegt, Point{128, 110}, 1, 1100}},
       1500,
       true},
      {"9 Einheiten",
       ZeigerArt::Touch,
       {{EingabeArt::ZeigerGedrueckt, p, 1, 1000}, {EingabeArt::ZeigerBewegt, Point{126, 116.5}, 1, 1100}},
       1500,
       false},
      {"zweiter Finger",
       ZeigerArt::Touch,
       {{EingabeArt::ZeigerGedrueckt, p, 1, 1000}, {EingabeArt::ZeigerGedrueckt, {320, 220}, 2, 1100}},
       1500,
       false},
      {"losgelassen",
       ZeigerArt::Touch,
       {{EingabeArt::ZeigerGedrueckt, p, 1, 1000}, {EingabeArt::ZeigerLosgelassen, p, 1, 1200}},
       1500,
       false},
  };
  for (const Fall& f : faelle) {
    Fenster w;
    for (const Schritt& s : f.folge) w.Zeiger(s.art, s.wo, ZeigerTasten::Links, f.art, s.id, s.zeit);
    // Only 200 ms after the press: this tick must neither open the menu nor end a hold that is
    // still running.
    w.Verwaltung->Takt(1200);
    w.Verwaltung->Takt(f.takt);
    EXPECT_EQ(w.Kontext->IsOpen(), f.offen) << f.name;
    if (!f.offen) continue;
    w.Lege();
    EXPECT_EQ(w.Ort(), p) << f.name;
    // The release after the hold does nothing else.
    EXPECT_TRUE(w.Zeiger(EingabeArt::ZeigerLosgelassen, p, ZeigerTasten::Links, f.art, 1, 1600)) << f.name;
    EXPECT_TRUE(w.Kontext->IsOpen()) << f.name;
  }
}

}  // namespace
}  // namespace varnek::ui
