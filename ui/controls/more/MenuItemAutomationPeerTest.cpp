// The menu item's peer: its patterns by sub-items and checkability, the popup state bit, the
// refusals (the enabled check first), and each operation beside the key that does the same in
// a second window, pictures included.
#include "ui/controls/more/MenuItemAutomationPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/controls/more/testhilfe/Bildpaar.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// The cast to a reference throws when the element has a peer of another type, so a wrong peer
// fails the test at once.
MenuItemAutomationPeer& PeerVon(MenuItem& e) {
  return dynamic_cast<MenuItemAutomationPeer&>(*UIElementAutomationPeer::CreatePeerForElement(&e));
}

// Both windows of a comparison build their entries here, with the same padding, so their layouts
// can match.
std::shared_ptr<MenuItem> Eintrag(std::u16string kopf) {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->SetHeader(Objekt(std::move(kopf)));
  e->SetPadding({8, 4, 8, 4});
  return e;
}

// A menu of a leaf, a checkable leaf and a header with two entries, in a window with an input
// manager; the clicks of all entries in order, by header.
struct Menueprobe {
  std::shared_ptr<MenuBase> Menue = FrameworkElement::Neu<MenuBase>();
  std::shared_ptr<MenuItem> Kopieren = Eintrag(u"Kopieren");
  std::shared_ptr<MenuItem> Umbruch = Eintrag(u"Umbruch");
  std::shared_ptr<MenuItem> Ansicht = Eintrag(u"Ansicht");
  std::shared_ptr<MenuItem> Gross = Eintrag(u"Groß");
  std::shared_ptr<MenuItem> Klein = Eintrag(u"Klein");
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Built on a plain pointer to the root, so it is declared after Wurzel and destroyed before it.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::vector<std::u16string> Klicks;

  Menueprobe() {
    TextBlock::AlsTextanzeige();
    Umbruch->SetIsCheckable(true);
    // Gross and Klein go into Ansicht and not into the menu, which is what makes Ansicht a header
    // with a submenu.
    Ansicht->Items().Add(Objekt(Gross));
    Ansicht->Items().Add(Objekt(Klein));
    for (const auto& e : {Kopieren, Umbruch, Ansicht}) Menue->Items().Add(Objekt(e));
    Menue->SetValue(Control::ForegroundProperty, Pinsel(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0})));
    Menue->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 249, 249, 249}));
    // Left and top alignment keep the menu at its own size instead of stretching it over the 400
    // by 300 window.
    Menue->SetHorizontalAlignment(HorizontalAlignment::Left);
    Menue->SetVerticalAlignment(VerticalAlignment::Top);
    // One handler on the menu records the clicks of its entries, with the source telling which one
    // it was. It captures this, so a Menueprobe must stay where it was built.
    Menue->AddHandler(MenuItem::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs& a) {
                        Klicks.push_back(dynamic_cast<MenuItem&>(*a.Source()).Automation().Name());
                      }),
                      true);
    Wurzel = std::make_shared<Fensterwurzel>(Menue);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  // Must run after a change made without Taste, or sizes and pictures would still show the earlier
  // state.
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {400, 300}); }
  // Sends the press and the release, as a real key stroke does, and lays out once afterwards.
  void Taste(Key k) {
    Verwaltung->Verarbeite(EingabeEreignis::Taste(true, k, ModifierKeys::None, false, 0, 0));
    Verwaltung->Verarbeite(EingabeEreignis::Taste(false, k, ModifierKeys::None, false, 0, 0));
    Lege();
  }
  // The cast gives null both when nothing has the focus and when something other than a menu entry
  // has it; both read as "-".
  std::u16string Fokusname() const {
    const auto* e = dynamic_cast<const MenuItem*>(Verwaltung->Fokus());
    return e ? e->Automation().Name() : u"-";
  }
  // Looks up by the same automation name that Klicks records. An unknown name throws, so a typo in
  // a table fails loudly.
  MenuItem& Nach(const std::u16string& name) {
    for (MenuItem* e : {Kopieren.get(), Umbruch.get(), Ansicht.get(), Gross.get(), Klein.get()})
      if (e->Automation().Name() == name) return *e;
    throw basis::OperationFehler("Kein Eintrag.");
  }
};

TEST(MenuItemPeer, PatternsFollowSubItemsAndCheckability) {
  struct Fall {
    bool Untermenue, Ankreuzbar;
    std::vector<PatternInterface> Angeboten;
    ExpandCollapseState Klappe;
  };
  // The last row shows that sub-items outrank checkability: the entry is checkable, yet Toggle is
  // not offered.
  const Fall faelle[] = {
      {false, false, {PatternInterface::Invoke}, ExpandCollapseState::LeafNode},
      {false, true, {PatternInterface::Invoke, PatternInterface::Toggle}, ExpandCollapseState::LeafNode},
      {true, false, {PatternInterface::ExpandCollapse}, ExpandCollapseState::Collapsed},
      {true, true, {PatternInterface::ExpandCollapse}, ExpandCollapseState::Collapsed},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.Untermenue << f.Ankreuzbar);
    auto e = Eintrag(u"Eintrag");
    e->SetIsCheckable(f.Ankreuzbar);
    // Set in each row, checkable or not, because ToggleState reports the check mark even where the
    // Toggle pattern is withheld.
    e->SetIsChecked(true);
    if (f.Untermenue) e->Items().Add(Objekt(Eintrag(u"Unter")));
    MenuItemAutomationPeer& peer = PeerVon(*e);
    // SelectionItem appears in no row, so it tests that a pattern the menu item does not know
    // comes back as null.
    for (const PatternInterface n : {PatternInterface::Invoke, PatternInterface::ExpandCollapse,
                                     PatternInterface::Toggle, PatternInterface::SelectionItem}) {
      const bool soll = std::find(f.Angeboten.begin(), f.Angeboten.end(), n) != f.Angeboten.end();
      IAutomationProvider* m = peer.GetPattern(n);
      EXPECT_EQ(m != nullptr, soll) << static_cast<int>(n);
      if (m) {
        // The provider has to be the peer itself and not a helper object, so the cast across to
        // AutomationPeer must give the same address.
        EXPECT_EQ(dynamic_cast<AutomationPeer*>(m), &peer);
      }
    }
    EXPECT_EQ(Hat(peer.GetZustand(), AutomationZustand::HatPopup), f.Untermenue);
    EXPECT_EQ(peer.ExpandCollapseState(), f.Klappe);
    EXPECT_EQ(peer.ToggleState(), ToggleState::On);
    e->SetIsChecked(false);
    EXPECT_EQ(peer.ToggleState(), ToggleState::Off);
  }
}

TEST(MenuItemPeer, RefusalsComeInTheirOrderAndChangeNothing) {
  Menueprobe p;
  struct Fall {
    const char* Name;
    MenuItem* Ziel;
    bool Aktiv;
    std::function<void(MenuItemAutomationPeer&)> Tu;
    const char* Meldung;
  };
  const auto invoke = [](MenuItemAutomationPeer& m) { m.Invoke(); };
  const auto toggle = [](MenuItemAutomationPeer& m) { m.Toggle(); };
  const auto expand = [](MenuItemAutomationPeer& m) { m.Expand(); };
  const auto collapse = [](MenuItemAutomationPeer& m) { m.Collapse(); };
  // The two rows that expand a leaf prove the order of the checks. Inactive, Kopieren breaks both
  // conditions and reports the inactive element; active, it reports the missing submenu.
  const Fall faelle[] = {
      {"invoke", p.Kopieren.get(), false, invoke, "Auslösen ist nicht möglich: Das Element ist nicht aktiv."},
      {"toggle", p.Umbruch.get(), false, toggle, "Umschalten ist nicht möglich: Das Element ist nicht aktiv."},
      {"expand", p.Ansicht.get(), false, expand, "Aufklappen ist nicht möglich: Das Element ist nicht aktiv."},
      {"collapse", p.Ansicht.get(), false, collapse, "Zuklappen ist nicht möglich: Das Element ist nicht aktiv."},
      {"expand a leaf, inactive", p.Kopieren.get(), false, expand,
       "Aufklappen ist nicht möglich: Das Element ist nicht aktiv."},
      // An invalid-operation error of its own kind.
      {"expand a leaf", p.Kopieren.get(), true, expand, "andere Ausnahme: Der Eintrag hat kein Untermenü."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    f.Ziel->SetIsEnabled(f.Aktiv);
    // The helper also returns text for an exception of another type, marked by the prefix in the
    // last row, so one comparison serves the whole table.
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>([&] { f.Tu(PeerVon(*f.Ziel)); }), f.Meldung);
    f.Ziel->SetIsEnabled(true);
  }
  // Checked once after all rows, since they share one menu: no refused call may have clicked,
  // checked or opened anything.
  EXPECT_TRUE(p.Klicks.empty());
  EXPECT_FALSE(p.Umbruch->IsChecked());
  EXPECT_FALSE(p.Ansicht->IsSubmenuOpen());
}

TEST(MenuItemPeer, EachOperationLeavesTheMenuAsItsKeyDoes) {
  struct Fall {
    const char* Name;
    std::u16string Ziel;
    bool Vorher;  // the header's submenu is open (without focus moved) before the step
    Key Taste;
    std::function<void(MenuItemAutomationPeer&)> Tu;
    // The click is the key's alone: toggle flips the check without clicking.
    bool KlickNurTaste;
  };
  // Each key is paired with the operation that must have the same effect. Toggle is the exception,
  // because Enter on Umbruch also clicks.
  const Fall faelle[] = {
      {"invoke a leaf", u"Kopieren", false, Key::Enter, [](MenuItemAutomationPeer& m) { m.Invoke(); }, false},
      {"invoke a checkable leaf", u"Umbruch", false, Key::Space, [](MenuItemAutomationPeer& m) { m.Invoke(); }, false},
      {"toggle a checkable leaf", u"Umbruch", false, Key::Enter, [](MenuItemAutomationPeer& m) { m.Toggle(); }, true},
      {"expand a header", u"Ansicht", false, Key::Right, [](MenuItemAutomationPeer& m) { m.Expand(); }, false},
      {"collapse a header", u"Ansicht", true, Key::Escape, [](MenuItemAutomationPeer& m) { m.Collapse(); }, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // A fresh pair for each row, since a step changes checks, focus and open submenus. Window a
    // gets the key, window b the peer call.
    Menueprobe a, b;
    test::Bildpaar bilder(a.Wurzel, b.Wurzel, {240, 160});
    MenuItem& zielA = a.Nach(f.Ziel);
    MenuItem& zielB = b.Nach(f.Ziel);
    for (Menueprobe* p : {&a, &b}) {
      // Both windows start with the focus on the target: the key needs it there, and the focus
      // comparison at the end needs equal starting points.
      ASSERT_TRUE(p->Nach(f.Ziel).Focus());
      // Passing false leaves the focus on the header, so Escape reaches Ansicht and not one of its
      // entries.
      if (f.Vorher) MenuItem::Betaetige(p->Nach(f.Ziel), false);
      p->Lege();
    }
    a.Taste(f.Taste);
    f.Tu(PeerVon(zielB));
    // Taste lays out its window itself; after a peer call this has to be done by hand.
    b.Lege();
    // For toggle, b records no click and a records one: the empty list plus "Umbruch" equals what
    // a holds. In the other rows both lists must agree as they are.
    std::vector<std::u16string> erwartet = b.Klicks;
    if (f.KlickNurTaste) erwartet.push_back(f.Ziel);
    EXPECT_EQ(a.Klicks, erwartet);
    // Without this, two empty lists would pass as equal. The leaf rows must really have clicked,
    // and the rows on Ansicht must not have.
    if (!f.KlickNurTaste) {
      EXPECT_EQ(a.Klicks.empty(), f.Ziel == u"Ansicht");
    }
    // Goes through all five entries and not just the target, so a side effect on a neighbour shows
    // up too.
    for (const char16_t* name : {u"Kopieren", u"Umbruch", u"Ansicht", u"Groß", u"Klein"}) {
      EXPECT_EQ(a.Nach(name).IsChecked(), b.Nach(name).IsChecked());
      EXPECT_EQ(a.Nach(name).IsSubmenuOpen(), b.Nach(name).IsSubmenuOpen());
      EXPECT_EQ(a.Nach(name).Automation().Zustand(), b.Nach(name).Automation().Zustand());
    }
    // Matters most for expanding, which asks Betaetige to focus the first entry of the submenu,
    // just as the Right key must.
    EXPECT_EQ(a.Fokusname(), b.Fokusname());
    EXPECT_EQ(PeerVon(zielA).ExpandCollapseState(), PeerVon(zielB).ExpandCollapseState());
    // Turns the row name into a picture name without spaces: "invoke a leaf" becomes
    // "menuepeer_invoke_a_leaf". Row names must therefore stay distinct.
    std::string datei = f.Name;
    std::replace(datei.begin(), datei.end(), ' ', '_');
    EXPECT_TRUE(bilder.Gleich("menuepeer_" + datei));
  }
}

}  // namespace
}  // namespace varnek::ui
