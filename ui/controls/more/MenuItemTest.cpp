/*
 * Runs menu entries through header parsing, keyboard and pointer input, commands, error reporting
 * and submenu nesting. Most cases build entries with Eintrag, hand them to a Menuefenster that
 * puts them under a menu, a root and an input manager, and then compare focus, open submenus and
 * clicks. Key and text events are raised straight on a chosen element, whereas the pointer case
 * sends device events through the manager, so positions decide there which entry is meant. Opening
 * a submenu changes the tree, which is why Lege runs again before a test reads positions or focus
 * inside it.
 */
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/more/MenuItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Separator.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

std::shared_ptr<MenuItem> Eintrag(std::u16string kopf) {
  auto e = FrameworkElement::Neu<MenuItem>();
  e->SetHeader(Objekt(std::move(kopf)));
  return e;
}

// A menu in a window with an input manager; its entries are added by each test.
struct Menuefenster {
  std::shared_ptr<MenuBase> Menue = FrameworkElement::Neu<MenuBase>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Members are destroyed in reverse order, so the manager goes before the root whose raw pointer
  // it was given. Keep it declared after Wurzel.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  // The entries are added before the root exists, and the layout runs last, so a test can set
  // focus or read bounds right after construction.
  explicit Menuefenster(const std::vector<std::shared_ptr<UIElement>>& eintraege) {
    TextBlock::AlsTextanzeige();
    for (const auto& e : eintraege) Menue->Items().Add(Objekt(e));
    Wurzel = std::make_shared<Fensterwurzel>(Menue);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {400, 300}); }
  UIElement* Fokus() const { return Verwaltung->Fokus(); }
  // Raises KeyDown on ziel itself, bypassing the manager, so the caller must name the element that
  // would have the focus. The result is the Handled flag: false means that no handler on the route
  // claimed the key. No key-up follows.
  bool Taste(UIElement& ziel, Key k, ModifierKeys m = ModifierKeys::None) {
    KeyEventArgs a(UIElement::KeyDownEvent);
    a.SetKey(k);
    a.SetModifikatoren(m);
    ziel.RaiseEvent(a);
    return a.Handled();
  }
  // Takes a whole code point rather than a UTF-16 unit, matching the input that ZeichenAusText is
  // tested with.
  bool Text(UIElement& ziel, std::int32_t zeichen) {
    TextInputEventArgs a(UIElement::TextInputEvent);
    a.SetZeichen(zeichen);
    ziel.RaiseEvent(a);
    return a.Handled();
  }
};

// A command whose answer a test sets.
class Probebefehl : public ICommand {
public:
  // Changing this alone tells the item nothing; a test has to call Melde afterwards to make it ask
  // CanExecute again.
  bool Kann = true;
  int Ausgefuehrt = 0;
  std::vector<Handler> Handler_;
  bool CanExecute(const Objekt&) override { return Kann; }
  void Execute(const Objekt&) override { ++Ausgefuehrt; }
  void AddCanExecuteChanged(const Handler& h) override { Handler_.push_back(h); }
  void RemoveCanExecuteChanged(const Handler& h) override { std::erase(Handler_, h); }
  void Melde() {
    // Iterates over a copy because a handler may remove itself while it is called, and the erase
    // would invalidate iterators into Handler_.
    const auto kopie = Handler_;
    for (const auto& h : kopie) (*h)();
  }
};

TEST(MenuItem, KopfUndZugriffstaste) {
  struct Fall {
    std::u16string kopf;
    std::u16string anzeige;
    char16_t taste;
  };
  // Zero stands for "no access key". In "A__B_c" the doubled underscore becomes one literal
  // underscore and the single one marks c, giving the text "A_Bc" and the key C. In "_a_b" the
  // first mark wins, yet the second underscore is dropped as well. A lone or trailing underscore
  // has nothing to mark and stays visible, while the one in "_-x" disappears although a hyphen
  // gives no key. Surrogates, paired or not, give no key either, and ǆ maps to its full upper case
  // form.
  const Fall faelle[] = {
      {u"_Öffnen", u"Öffnen", u'Ö'},
      {u"A__B_c", u"A_Bc", u'C'},
      {u"_Datei", u"Datei", u'D'},
      {u"_a_b", u"ab", u'A'},
      {u"x_é", u"xé", u'É'},
      {u"_7 Tage", u"7 Tage", u'7'},
      {u"_", u"_", 0},
      {u"__", u"_", 0},
      {u"Ende_", u"Ende_", 0},
      {u"_-x", u"-x", 0},
      {u"_\U0001F600", u"\U0001F600", 0},
      {std::u16string(u"_") + char16_t(0xD800) + u"x", std::u16string{char16_t(0xD800)} + u"x", 0},
      {u"_ǆ", u"ǆ", u'Ǆ'},
  };
  for (const Fall& f : faelle) {
    auto e = Eintrag(f.kopf);
    ASSERT_NE(e->AnzeigeKopf().Text(), nullptr);
    EXPECT_EQ(*e->AnzeigeKopf().Text(), f.anzeige);
    // The failure message narrows each UTF-16 unit to a char, so letters outside ASCII come out
    // garbled there; the comparison itself is not affected.
    EXPECT_EQ(e->Zugriffstaste(), f.taste) << std::string(f.kopf.begin(), f.kopf.end());
    EXPECT_EQ(e->Automation().Name(), f.anzeige);
  }
  // One mark in the middle of 100,000 characters: removing it leaves 99,999, and the x after it
  // supplies the key X.
  std::u16string lang(100'000, u'x');
  lang[50'000] = u'_';
  auto e = Eintrag(lang);
  EXPECT_EQ(e->AnzeigeKopf().Text()->size(), 99'999u);
  EXPECT_EQ(e->Zugriffstaste(), u'X');
  // A header that is no text sets no name.
  auto block = FrameworkElement::Neu<TextBlock>();
  auto f = FrameworkElement::Neu<MenuItem>();
  f->SetHeader(Objekt(block));
  EXPECT_EQ(f->AnzeigeKopf().Element(), block.get());
  EXPECT_EQ(f->Zugriffstaste(), 0);
}

// Keys and typed text take separate routes to a character, and 0 means that the input can't be an
// access key. Digits of the main row count, those of the number pad don't.
TEST(MenuItem, ZeichenAusTasteUndText) {
  EXPECT_EQ(MenuItem::Zeichen(Key::O), u'O');
  EXPECT_EQ(MenuItem::Zeichen(Key::D5), u'5');
  EXPECT_EQ(MenuItem::Zeichen(Key::F1), 0);
  EXPECT_EQ(MenuItem::Zeichen(Key::NumPad1), 0);
  EXPECT_EQ(MenuItem::ZeichenAusText(u'o'), 0);  // ASCII comes as keys
  // The typed letter comes back in its own case, whereas Zugriffstaste holds upper case. A
  // comparison of the two must therefore ignore case, as the typed "ö" that clicks "_Öffnen" in
  // the next test shows.
  EXPECT_EQ(MenuItem::ZeichenAusText(U'ö'), u'ö');
  // A decimal digit from another script is accepted, while a currency sign, a code point above 16
  // bits and a lone surrogate are refused.
  EXPECT_EQ(MenuItem::ZeichenAusText(U'٣'), u'٣');
  EXPECT_EQ(MenuItem::ZeichenAusText(U'€'), 0);
  EXPECT_EQ(MenuItem::ZeichenAusText(0x1F600), 0);
  EXPECT_EQ(MenuItem::ZeichenAusText(0xD800), 0);
}

TEST(MenuItem, ZugriffstastenImMenue) {
  auto oeffnen = Eintrag(u"_Öffnen");
  auto speichern = Eintrag(u"_Speichern");
  auto senden = Eintrag(u"_Senden");
  auto schliessen = Eintrag(u"_Schließen");
  schliessen->SetIsEnabled(false);
  int klicks = 0;
  // Only the three enabled entries count clicks. The counter is captured by reference and shared,
  // so a single stray click on one of them shows up in the total.
  for (auto* e : {oeffnen.get(), speichern.get(), senden.get()})
    e->AddHandler(MenuItem::ClickEvent,
                  RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++klicks; }));
  Menuefenster f({oeffnen, speichern, FrameworkElement::Neu<Separator>(), senden, schliessen});
  ASSERT_TRUE(oeffnen->Focus());
  // Two matches: focus walks them, none clicks; the disabled one is skipped.
  EXPECT_TRUE(f.Taste(*oeffnen, Key::S));
  EXPECT_EQ(f.Fokus(), speichern.get());
  EXPECT_TRUE(f.Taste(*speichern, Key::S));
  EXPECT_EQ(f.Fokus(), senden.get());
  // The search starts after the focused entry and wraps: behind senden comes only the disabled
  // schliessen, so it goes round to speichern.
  EXPECT_TRUE(f.Taste(*senden, Key::S));
  EXPECT_EQ(f.Fokus(), speichern.get());
  EXPECT_EQ(klicks, 0);
  // "O" is not "Ö"; typed "ö" is, and the one match clicks.
  EXPECT_FALSE(f.Taste(*speichern, Key::O));
  EXPECT_EQ(klicks, 0);
  EXPECT_TRUE(f.Text(*speichern, U'ö'));
  EXPECT_EQ(klicks, 1);
  EXPECT_EQ(f.Fokus(), oeffnen.get());
  // With a modifier nothing happens.
  EXPECT_FALSE(f.Taste(*oeffnen, Key::S, ModifierKeys::Control));
}

// The order is A, separator, B, disabled C, collapsed D. Up from A wraps to the end and passes
// over D and C to reach B; Down from B passes over the same two and wraps to A.
TEST(MenuItem, PfeiltastenUeberspringenTrennerUndGesperrte) {
  auto a = Eintrag(u"A");
  auto b = Eintrag(u"B");
  auto c = Eintrag(u"C");
  auto d = Eintrag(u"D");
  c->SetIsEnabled(false);
  d->SetVisibility(Visibility::Collapsed);
  Menuefenster f({a, FrameworkElement::Neu<Separator>(), b, c, d});
  ASSERT_TRUE(a->Focus());
  // An entry without children directly in a plain MenuBase has the submenu role, not a top-level
  // one.
  EXPECT_EQ(a->Role(), MenuItemRole::SubmenuItem);
  EXPECT_TRUE(f.Taste(*a, Key::Up));
  EXPECT_EQ(f.Fokus(), b.get());
  EXPECT_TRUE(f.Taste(*b, Key::Down));
  EXPECT_EQ(f.Fokus(), a.get());
  EXPECT_TRUE(f.Taste(*a, Key::Down));
  EXPECT_EQ(f.Fokus(), b.get());
}

// Pins the order within one click: the check mark flips first, then the click event is raised, and
// the command runs last. A click handler thus sees the new checked state, but not yet the
// command's effects.
TEST(MenuItem, KlickReihenfolgeUndBefehl) {
  auto e = Eintrag(u"_Zeilenumbruch");
  e->SetIsCheckable(true);
  auto befehl = std::make_shared<Probebefehl>();
  e->SetCommand(befehl);
  std::vector<std::string> folge;
  // The lambda refers to e by reference. Capturing the shared pointer by value would make the item
  // own itself through its own handler and never die.
  e->AddHandler(MenuItem::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                  folge.push_back(e->IsChecked() ? "klick an" : "klick aus");
                  folge.push_back(befehl->Ausgefuehrt ? "nach befehl" : "vor befehl");
                }));
  Menuefenster f({e});
  MenuItem::Betaetige(*e, true);
  EXPECT_EQ(folge, (std::vector<std::string>{"klick an", "vor befehl"}));
  EXPECT_EQ(befehl->Ausgefuehrt, 1);
  EXPECT_TRUE(e->Automation().Zustand() == AutomationZustand::Angekreuzt ||
              Hat(e->Automation().Zustand(), AutomationZustand::Angekreuzt));
  EXPECT_EQ(e->Automation().Aktionen(), AutomationAktionen::Umschalten);

  befehl->Kann = false;
  befehl->Melde();
  EXPECT_FALSE(e->IsEnabled());
  // A disabled item ignores the activation, so the count stays at 1 from the first click.
  MenuItem::Betaetige(*e, true);
  EXPECT_EQ(befehl->Ausgefuehrt, 1);
  befehl->Kann = true;
  befehl->Melde();
  EXPECT_TRUE(e->IsEnabled());

  // The observer holds the item weakly: a dead item's handler lets go.
  {
    auto kurz = FrameworkElement::Neu<MenuItem>();
    kurz->SetCommand(befehl);
    // Two subscriptions: one from e, still alive, and one from kurz, which dies at the end of this
    // block.
    EXPECT_EQ(befehl->Handler_.size(), 2u);
  }
  EXPECT_EQ(befehl->Handler_.size(), 1u);
}

// The sink's argument decides the fate of an exception: with true it is recorded as handled and
// the caller goes on, with false it travels on to the caller of OnClick.
TEST(MenuItem, FehlerImKlickWirdGemeldet) {
  auto e = Eintrag(u"Kaputt");
  auto befehl = std::make_shared<Probebefehl>();
  e->SetCommand(befehl);
  e->AddHandler(MenuItem::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu([](UIElement&, RoutedEventArgs&) {
                  throw basis::OperationFehler("Klick misslungen.");
                }));
  Menuefenster f({e});
  {
    // Kept in its own block so that this sink is gone before the refusing one below is installed.
    test::TestSenke senke(true);
    e->OnClick();
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Klick misslungen."});
  }
  test::TestSenke senke(false);
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { e->OnClick(); }), "Klick misslungen.");
  // The handled failure was swallowed by the event's own report, so that click's command ran.
  EXPECT_EQ(befehl->Ausgefuehrt, 1);
}

TEST(MenuItem, EinUntermenueJeEbeneUndKaskade) {
  auto datei = Eintrag(u"_Datei");
  auto zuletzt = Eintrag(u"_Zuletzt");
  auto eins = Eintrag(u"eins");
  // The inner level is filled first, giving datei > zuletzt > eins, with bearbeiten as a sibling
  // of datei.
  zuletzt->Items().Add(Objekt(eins));
  datei->Items().Add(Objekt(zuletzt));
  auto bearbeiten = Eintrag(u"_Bearbeiten");
  bearbeiten->Items().Add(Objekt(Eintrag(u"Kopieren")));
  Menuefenster f({datei, bearbeiten});
  EXPECT_EQ(datei->Role(), MenuItemRole::SubmenuHeader);
  EXPECT_EQ(datei->Automation().Aktionen(), AutomationAktionen::AufZuklappen);
  MenuItem::Betaetige(*datei, false);
  f.Lege();
  ASSERT_NE(datei->Untermenue(), nullptr);
  EXPECT_TRUE(datei->Untermenue()->IstOffen());
  EXPECT_TRUE(Hat(datei->Automation().Zustand(), AutomationZustand::Aufgeklappt));
  // Applied by hand so that the template's parts exist before the submenu is opened, without
  // relying on a layout pass.
  zuletzt->ApplyTemplate();
  zuletzt->SetIsSubmenuOpen(true);
  f.Lege();
  // Counted from 1 at the menu's direct entry: datei is 1, zuletzt 2, eins 3.
  EXPECT_EQ(MenuItem::Tiefe(*eins), 3);
  // Opening a sibling closes the other submenu and everything below it.
  bearbeiten->SetIsSubmenuOpen(true);
  EXPECT_FALSE(datei->IsSubmenuOpen());
  EXPECT_FALSE(zuletzt->IsSubmenuOpen());
  EXPECT_FALSE(datei->Untermenue()->IstOffen());
  EXPECT_TRUE(bearbeiten->IsSubmenuOpen());
}

TEST(MenuItem, HoechstensZweiunddreissigEbenen) {
  // A chain of 40 levels; the entry at depth 33 may not open its submenu.
  std::vector<std::shared_ptr<MenuItem>> kette;
  for (int i = 0; i < 40; ++i) kette.push_back(Eintrag(u"Ebene"));
  // Links each entry to the next, so kette[i] sits at depth i + 1; kette[39] is the only one
  // without a submenu.
  for (int i = 0; i + 1 < 40; ++i) kette[i]->Items().Add(Objekt(kette[i + 1]));
  Menuefenster f({kette[0]});
  // No ancestor is opened here, so the templates are applied by hand for the whole chain.
  for (auto& e : kette) e->ApplyTemplate();
  EXPECT_EQ(MenuItem::Tiefe(*kette[31]), 32);
  test::TestSenke senke(true);
  // The boundary: index 31 is depth 32 and still opens silently, index 32 is depth 33 and is
  // refused with a report.
  kette[31]->SetIsSubmenuOpen(true);
  EXPECT_TRUE(kette[31]->IsSubmenuOpen());
  EXPECT_TRUE(senke.Texte().empty());
  kette[32]->SetIsSubmenuOpen(true);
  EXPECT_FALSE(kette[32]->IsSubmenuOpen());
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Untermenüs sind höchstens 32 Ebenen tief."});
  // The newer sink takes over while the first one still lives. Even when the error is thrown to
  // the caller, the submenu must stay closed, which the last check confirms.
  test::TestSenke streng(false);
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { kette[38]->SetIsSubmenuOpen(true); }),
            "Untermenüs sind höchstens 32 Ebenen tief.");
  EXPECT_FALSE(kette[38]->IsSubmenuOpen());
}

TEST(MenuItem, RechtsNachLinksTauschtDiePfeile) {
  auto kopf = Eintrag(u"Ansicht");
  auto blatt = Eintrag(u"Zoom");
  kopf->Items().Add(Objekt(blatt));
  Menuefenster f({kopf});
  // Set on the menu only; the entry is expected to follow the direction of its parent.
  f.Menue->SetFlowDirection(FlowDirection::RightToLeft);
  ASSERT_TRUE(kopf->Focus());
  EXPECT_FALSE(f.Taste(*kopf, Key::Right));  // Left in the writing direction: nothing above
  EXPECT_FALSE(kopf->IsSubmenuOpen());
  EXPECT_TRUE(f.Taste(*kopf, Key::Left));
  EXPECT_TRUE(kopf->IsSubmenuOpen());
  // The focus is checked on blatt only after this pass has laid out the freshly opened submenu.
  f.Lege();
  EXPECT_EQ(f.Fokus(), blatt.get());
  // Right now means "back": it closes the submenu and returns the focus to the header that opened
  // it.
  EXPECT_TRUE(f.Taste(*blatt, Key::Right));
  EXPECT_FALSE(kopf->IsSubmenuOpen());
  EXPECT_EQ(f.Fokus(), kopf.get());
}

TEST(MenuItem, DrueckenZiehenLoslassen) {
  auto datei = Eintrag(u"_Datei");
  auto neu = Eintrag(u"_Neu");
  datei->Items().Add(Objekt(neu));
  auto a = Eintrag(u"A");
  auto b = Eintrag(u"B");
  int klicks = 0;
  std::vector<MenuItem*> geklickt;
  // The loop variable e is captured by value, since it is gone when the handlers run; the counters
  // are captured by reference. datei has no handler because it only opens its submenu.
  for (auto* e : {neu.get(), a.get(), b.get()})
    e->AddHandler(MenuItem::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu([&, e](UIElement&, RoutedEventArgs&) {
                    ++klicks;
                    geklickt.push_back(e);
                  }));
  Menuefenster f({datei, a, b});
  auto mitte = [](const UIElement& e) {
    const Rect r = Popup::Huelle(e);
    return Point{r.X + r.Width / 2, r.Y + r.Height / 2};
  };
  // tasten is the set of buttons still held after the event, so a release passes None. The button
  // that changed is derived from art: none for a move, the left one for a press or release.
  auto sende = [&](EingabeArt art, Point wo, ZeigerTasten tasten) {
    f.Verwaltung->Verarbeite(EingabeEreignis::Zeiger(
        art, 1, ZeigerArt::Maus, wo, tasten, art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links,
        ModifierKeys::None, 0, 0.5f));
  };
  // Press on one leaf, release on the next with no move of 4 units between: no click.
  const Point pa = mitte(*a), pb = mitte(*b);
  sende(EingabeArt::ZeigerGedrueckt, pa, ZeigerTasten::Links);
  // Three units stay below the drag distance of 4, and the jump to the other entry happens only in
  // the release, which doesn't count as a move.
  sende(EingabeArt::ZeigerBewegt, {pa.X + 3, pa.Y}, ZeigerTasten::Links);
  sende(EingabeArt::ZeigerLosgelassen, pb, ZeigerTasten::None);
  EXPECT_EQ(klicks, 0);
  // Press and release on the same leaf clicks it.
  sende(EingabeArt::ZeigerGedrueckt, pa, ZeigerTasten::Links);
  sende(EingabeArt::ZeigerLosgelassen, pa, ZeigerTasten::None);
  EXPECT_EQ(geklickt, std::vector<MenuItem*>{a.get()});
  // Press on the header, drag into its submenu, release on the entry: that entry clicks.
  sende(EingabeArt::ZeigerGedrueckt, mitte(*datei), ZeigerTasten::Links);
  // The press alone opens the submenu, before the button is released.
  EXPECT_TRUE(datei->IsSubmenuOpen());
  // neu has no usable bounds until the open submenu is laid out, so this must come before
  // mitte(*neu).
  f.Lege();
  const Point pn = mitte(*neu);
  sende(EingabeArt::ZeigerBewegt, pn, ZeigerTasten::Links);
  sende(EingabeArt::ZeigerLosgelassen, pn, ZeigerTasten::None);
  EXPECT_EQ(geklickt, (std::vector<MenuItem*>{a.get(), neu.get()}));
}

// The expected text is obtained by throwing the same error type with the argument name "k". The
// test thus checks which argument is reported without repeating the message's wording.
TEST(MenuItem, VorlagenteileVerlangenKontextUndFlaeche) {
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>(
                [] { MenuItem::Zeile(nullptr, FrameworkElement::Neu<Border>(), nullptr, nullptr); }),
            basis::test::ErwarteFehler<std::exception>([] { throw basis::ArgumentNullFehler("k"); }));
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([] { MenuItem::Klappe(nullptr, nullptr); }),
            basis::test::ErwarteFehler<std::exception>([] { throw basis::ArgumentNullFehler("k"); }));
}

}  // namespace
}  // namespace varnek::ui
