// Buttons driven as a host drives them: pointer presses with capture, drag out and back,
// Space and Enter with their repeats, focus loss, re-entrant clicks, commands that switch the
// button off, the repeat button on a fake frame clock, and the refused property values.
#include "ui/controls/base/ButtonBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basis/Allokationen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/testhilfe/Knopffenster.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Knopffenster;
namespace zaehler = basis::allokationen;

// Watches one button: each change of IsPressed in order, and the number of Click events. The
// callbacks capture this, so a Protokoll must not be moved while the button can still call it.
struct Protokoll {
  std::vector<bool> Gedrueckt;
  int Klicks = 0;
  std::vector<basis::Abo> Abos;
  VarnekObject_Abmeldung Abo;

  // Logging starts here, and the value at this moment is not recorded. An ordinary press and
  // release therefore reads true, false.
  explicit Protokoll(ButtonBase& k) {
    Abo = k.Abonniere(ButtonBase::IsPressedProperty,
                      [this](VarnekObject&, const bool&, const bool& neu) { Gedrueckt.push_back(neu); });
    k.AddHandler(ButtonBase::ClickEvent,
                 RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs&) { ++Klicks; }));
  }
};

// The button covers 100 by 30, so x 150 is outside and the corner at 100, 30 still counts as
// inside. Dragging out drops the pressed look and dragging back restores it, which gives true,
// false, true, false. A release outside adds no second false, because IsPressed is down already,
// and does not click.
TEST(ButtonBase, ZeigerDrueckenZiehenLoslassen) {
  const struct {
    const char* Name;
    std::vector<Point> Wege;  // moves between press and release
    Point Los;
    int Klicks;
    std::vector<bool> Gedrueckt;
  } faelle[] = {
      {"drin", {}, {50, 15}, 1, {true, false}},
      {"raus und zurueck", {{150, 15}, {50, 15}}, {50, 15}, 1, {true, false, true, false}},
      {"raus und los", {{150, 15}}, {150, 15}, 0, {true, false}},
      {"am Rand", {}, {100, 30}, 1, {true, false}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto k = FrameworkElement::Neu<Button>();
    Knopffenster w({k});
    Protokoll p(*k);
    EXPECT_TRUE(w.Druecke({50, 15}));
    EXPECT_TRUE(k->Gefangen());
    // The window's administration and the button must agree on the capture, both while it is held
    // and after the release. Pointer 1 is the one Druecke uses when no id is given.
    EXPECT_EQ(w.Verwaltung->Fang(1), k.get());
    for (const Point& q : f.Wege) w.Bewege(q);
    w.Lasse(f.Los);
    EXPECT_EQ(p.Klicks, f.Klicks);
    EXPECT_EQ(p.Gedrueckt, f.Gedrueckt);
    EXPECT_FALSE(k->Gefangen());
    EXPECT_EQ(w.Verwaltung->Fang(1), nullptr);
  }
}

TEST(ButtonBase, ZweiteTasteUndZweiterZeigerAendernNichts) {
  auto k = FrameworkElement::Neu<Button>();
  Knopffenster w({k});
  Protokoll p(*k);
  // The right button is neither handled nor captured, so the event stays free for others.
  EXPECT_FALSE(w.Zeiger(EingabeArt::ZeigerGedrueckt, {50, 15}, 1, ZeigerTasten::Rechts));
  EXPECT_FALSE(k->Gefangen());
  EXPECT_TRUE(p.Gedrueckt.empty());
  w.Druecke({50, 15}, 1);
  // While pointer 1 holds the button, the press and release of pointer 2 must not take the capture
  // over or end it. The single click at the end comes from the release of pointer 1.
  w.Druecke({60, 15}, 2);
  w.Lasse({60, 15}, 2);
  EXPECT_TRUE(k->IsPressed());
  EXPECT_EQ(k->GefangenerZeiger(), 1u);
  w.Lasse({50, 15}, 1);
  EXPECT_EQ(p.Klicks, 1);
}

// Edges belong to the click area, and anything past them does not. NaN compares false with every
// number, so a test of the form "below zero or beyond the width" would let it through as inside;
// these rows require the opposite.
TEST(ButtonBase, ImKlickbereichNaNIstDraussen) {
  auto k = FrameworkElement::Neu<Button>();
  Knopffenster w({k});
  const struct {
    Point P;
    bool Drin;
  } faelle[] = {{{0, 0}, true},    {{100, 30}, true}, {{-0.01, 5}, false}, {{5, 30.01}, false},
                {{NAN, 5}, false}, {{5, NAN}, false}, {{NAN, NAN}, false}, {{INFINITY, 5}, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.P.X);
    EXPECT_EQ(k->ImKlickbereich(f.P, ZeigerArt::Maus), f.Drin);
  }
}

// In press mode the click comes with the down stroke, and the release must not add another. The
// count goes 1, 1 for the pointer and then 2, 2 for Space.
TEST(ButtonBase, PressKlicktBeimDruecken) {
  auto k = FrameworkElement::Neu<Button>();
  k->SetClickMode(ClickMode::Press);
  Knopffenster w({k});
  Protokoll p(*k);
  w.Druecke({50, 15});
  EXPECT_EQ(p.Klicks, 1);
  w.Lasse({50, 15});
  EXPECT_EQ(p.Klicks, 1);
  k->Focus();
  w.Taste(true, Key::Space);
  EXPECT_EQ(p.Klicks, 2);
  w.Taste(false, Key::Space);
  EXPECT_EQ(p.Klicks, 2);
}

TEST(ButtonBase, Tasten) {
  const struct {
    const char* Name;
    // Space clicks once, on release, however many repeats arrive before it; Enter clicks on every
    // down stroke, so one press and two repeats make 3. A modifier counts only when the key goes
    // down: Shift+Space starts nothing, but Shift added before the release does not take the click
    // away.
    std::vector<std::tuple<bool, Key, ModifierKeys, bool>> Folge;  // down, key, modifiers, repeat
    int Klicks;
    bool GedruecktAmEnde;
  } faelle[] = {
      {"Leertaste mit Wiederholungen",
       {{true, Key::Space, ModifierKeys::None, false},
        {true, Key::Space, ModifierKeys::None, true},
        {true, Key::Space, ModifierKeys::None, true},
        {false, Key::Space, ModifierKeys::None, false}},
       1,
       false},
      {"Leertaste gehalten", {{true, Key::Space, ModifierKeys::None, false}}, 0, true},
      {"Eingabe gehalten",
       {{true, Key::Enter, ModifierKeys::None, false},
        {true, Key::Enter, ModifierKeys::None, true},
        {true, Key::Enter, ModifierKeys::None, true}},
       3,
       false},
      {"Umschalt+Leertaste",
       {{true, Key::Space, ModifierKeys::Shift, false}, {false, Key::Space, ModifierKeys::Shift, false}},
       0,
       false},
      {"Strg+Eingabe", {{true, Key::Enter, ModifierKeys::Control, false}}, 0, false},
      {"Leertaste los mit Umschalt",
       {{true, Key::Space, ModifierKeys::None, false}, {false, Key::Space, ModifierKeys::Shift, false}},
       1,
       false},
      {"andere Taste", {{true, Key::A, ModifierKeys::None, false}}, 0, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto k = FrameworkElement::Neu<Button>();
    Knopffenster w({k});
    // Keys reach only the focused button, and focus is set before the recorder so that the log
    // holds nothing but the effect of the keys.
    ASSERT_TRUE(k->Focus());
    Protokoll p(*k);
    for (const auto& [runter, key, mod, wiederholt] : f.Folge) w.Taste(runter, key, mod, wiederholt);
    EXPECT_EQ(p.Klicks, f.Klicks);
    EXPECT_EQ(k->IsPressed(), f.GedruecktAmEnde);
  }
}

// The button is held by Space and by the pointer at once, and losing the focus must drop both
// holds together with the capture.
TEST(ButtonBase, FokusWegBrichtAb) {
  auto k = FrameworkElement::Neu<Button>();
  auto anderer = FrameworkElement::Neu<Button>();
  Knopffenster w({k, anderer});
  ASSERT_TRUE(k->Focus());
  Protokoll p(*k);
  w.Taste(true, Key::Space);
  w.Druecke({50, 15});
  EXPECT_TRUE(k->IsPressed());
  ASSERT_TRUE(anderer->Focus());
  EXPECT_FALSE(k->IsPressed());
  EXPECT_FALSE(k->LeertasteGehalten());
  EXPECT_FALSE(k->Gefangen());
  EXPECT_EQ(w.Verwaltung->Fang(1), nullptr);
  // The releases arrive after the loss of focus, as they do when the user lets go late. With both
  // holds gone they must not click.
  w.Taste(false, Key::Space);
  w.Lasse({50, 15});
  EXPECT_EQ(p.Klicks, 0);
}

// Space and the pointer are two independent holds, and IsPressed stays true as long as one of them
// lasts. Losing the capture ends only the pointer's hold and does not click.
TEST(ButtonBase, LeertasteHaeltUeberFangverlust) {
  auto k = FrameworkElement::Neu<Button>();
  Knopffenster w({k});
  ASSERT_TRUE(k->Focus());
  Protokoll p(*k);
  w.Druecke({50, 15});
  w.Taste(true, Key::Space);
  w.Verwaltung->GibFrei(k.get(), 1);
  EXPECT_FALSE(k->Gefangen());
  EXPECT_TRUE(k->IsPressed());
  w.Taste(false, Key::Space);
  EXPECT_FALSE(k->IsPressed());
  EXPECT_EQ(p.Klicks, 1);
  // The other way round: the release of Space leaves a held pointer pressing.
  w.Druecke({50, 15});
  // Now both holds end by a release, and each release clicks: the count goes from 1 to 2 with
  // Space and to 3 with the pointer.
  w.Taste(true, Key::Space);
  w.Taste(false, Key::Space);
  EXPECT_TRUE(k->IsPressed());
  EXPECT_EQ(p.Klicks, 2);
  w.Lasse({50, 15});
  EXPECT_FALSE(k->IsPressed());
  EXPECT_EQ(p.Klicks, 3);
}

// A button outside a window has nobody to grant it the capture. It still marks the press as
// handled, but does not become pressed, since no release would be sure to reach it.
TEST(ButtonBase, OhneFensterNurBehandelt) {
  auto k = FrameworkElement::Neu<Button>();
  PointerEventArgs e(UIElement::PointerPressedEvent);
  e.SetGeaenderteTaste(ZeigerTasten::Links);
  e.SetZeigerId(3);
  k->RaiseEvent(e);
  EXPECT_TRUE(e.Handled());
  EXPECT_FALSE(k->Gefangen());
  EXPECT_FALSE(k->IsPressed());
}

TEST(ButtonBase, WiederEintretenderKlickBekommtEigenenSatz) {
  auto k = FrameworkElement::Neu<Button>();
  Knopffenster w({k});
  std::vector<const RoutedEventArgs*> saetze;
  std::vector<bool> behandelt;
  k->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs& e) {
                  // The stored addresses are only compared and never followed, since a record may
                  // be gone once its click is over.
                  saetze.push_back(&e);
                  behandelt.push_back(e.Handled());
                  // Only the first run clicks again from inside the handler; without the size
                  // check the clicks would nest without end.
                  if (saetze.size() == 1) w.Tippe(Key::Enter);
                  e.SetHandled(true);
                }));
  ASSERT_TRUE(k->Focus());
  w.Taste(true, Key::Enter);
  ASSERT_EQ(saetze.size(), 2u);
  // The outer click is still on its way when the inner one starts. A shared record would carry the
  // inner Handled back into the outer event.
  EXPECT_NE(saetze[0], saetze[1]);
  // The next click reuses the outer record, reset.
  w.Taste(true, Key::Enter);
  ASSERT_EQ(saetze.size(), 3u);
  EXPECT_EQ(saetze[2], saetze[0]);
  // Each run marks its record as handled, so three times false shows that the second record was
  // fresh and the reused one was cleared.
  EXPECT_EQ(behandelt, (std::vector<bool>{false, false, false}));
}

// The command runs after the Click handlers, so an exception from one of them leaves the count at
// 0. The exception passes through the key record to the caller unchanged.
TEST(ButtonBase, WerfenderHandlerLaesstBefehlAusUndFlagZurueck) {
  auto k = FrameworkElement::Neu<Button>();
  auto befehl = std::make_shared<test::Befehl>();
  k->SetCommand(befehl);
  Knopffenster w({k});
  int runde = 0;
  k->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                  if (++runde == 1) throw basis::OperationFehler("Klick kaputt");
                }));
  ASSERT_TRUE(k->Focus());
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { w.Taste(true, Key::Enter); }), "Klick kaputt");
  EXPECT_EQ(befehl->Ausgefuehrt, 0);
  // The flag was restored: the next click reuses the cached record and runs the command.
  w.Taste(true, Key::Enter);
  EXPECT_EQ(befehl->Ausgefuehrt, 1);
}

// Follows one button through a command's whole life: one observer while it is set, the parameter
// handed over at the click, IsEnabled following the command's reports, and no observer left once
// the command is replaced or removed.
TEST(ButtonBase, BefehlSchaltetKnopfAusUndBekommtParameter) {
  auto k = FrameworkElement::Neu<Button>();
  auto befehl = std::make_shared<test::Befehl>();
  k->SetCommandParameter(Objekt(u"p"));
  k->SetCommand(befehl);
  Knopffenster w({k});
  EXPECT_EQ(befehl->Handler.size(), 1u);
  w.Druecke({50, 15});
  w.Lasse({50, 15});
  EXPECT_EQ(befehl->Ausgefuehrt, 1);
  EXPECT_EQ(befehl->LetzterParameter, Objekt(u"p"));
  befehl->Melde(false);
  EXPECT_FALSE(k->IsEnabled());
  // The press may count as handled or not; what matters is that the inactive button does not take
  // the capture.
  EXPECT_FALSE(w.Druecke({50, 15}) && k->Gefangen());
  EXPECT_FALSE(k->Gefangen());
  befehl->Melde(true);
  EXPECT_TRUE(k->IsEnabled());
  // A command that refuses at the click itself is not executed.
  befehl->Kann = false;
  // The command changed its answer without reporting it, so the button is still enabled here. The
  // count stays at 1 because the command is asked again at the click.
  w.Druecke({50, 15});
  w.Lasse({50, 15});
  EXPECT_EQ(befehl->Ausgefuehrt, 1);
  // Another command: the old one loses its observer.
  auto zweiter = std::make_shared<test::Befehl>();
  k->SetCommand(zweiter);
  EXPECT_TRUE(befehl->Handler.empty());
  EXPECT_EQ(zweiter->Handler.size(), 1u);
  EXPECT_TRUE(k->IsEnabled());
  k->SetCommand(nullptr);
  EXPECT_TRUE(zweiter->Handler.empty());
}

// The command outlives the button. It must not keep the button alive, and the dying button must
// take its observer out of the command's list.
TEST(ButtonBase, GesammelterKnopfLaesstKeinenBeobachter) {
  auto befehl = std::make_shared<test::Befehl>();
  std::weak_ptr<Button> schwach;
  ICommand::Handler alter;
  {
    auto k = FrameworkElement::Neu<Button>();
    k->SetCommand(befehl);
    schwach = k;
    ASSERT_EQ(befehl->Handler.size(), 1u);
    // This copy keeps the handler callable after the button is gone, like a command that walks a
    // copied list while a button dies.
    alter = befehl->Handler[0];
  }
  EXPECT_TRUE(schwach.expired());
  EXPECT_TRUE(befehl->Handler.empty());
  // One owner left: the button has given up its share of the command too.
  EXPECT_EQ(befehl.use_count(), 1);
  // A command that still calls the handler it had reaches nobody.
  (*alter)();
}

// The action offered to automation runs the real click, even without a window or focus.
TEST(ButtonBase, AutomationRolleUndAktion) {
  auto k = FrameworkElement::Neu<Button>();
  EXPECT_EQ(k->Automation().Rolle(), AutomationRolle::Schaltflaeche);
  EXPECT_EQ(k->Automation().Aktionen(), AutomationAktionen::Ausloesen);
  Protokoll p(*k);
  k->Automation().Aktion()(AutomationAktionen::Ausloesen);
  EXPECT_EQ(p.Klicks, 1);
}

// A pointer click and an Enter click run first, so that whatever they create on first use exists
// already. The same two clicks are then repeated under the counter and must ask for no memory;
// together that makes four runs of the command.
TEST(ButtonBase, ZweiterKlickAllokiertNichts) {
  auto k = FrameworkElement::Neu<Button>();
  auto befehl = std::make_shared<test::Befehl>();
  k->SetCommand(befehl);
  Knopffenster w({k});
  ASSERT_TRUE(k->Focus());
  w.Druecke({50, 15});
  w.Lasse({50, 15});
  w.Taste(true, Key::Enter);
  EXPECT_EQ(zaehler::Zaehle([&] {
              w.Druecke({50, 15});
              w.Lasse({50, 15});
              w.Taste(true, Key::Enter);
            }).Anforderungen,
            0);
  EXPECT_EQ(befehl->Ausgefuehrt, 4);
}

TEST(ButtonBase, UngueltigeWerte) {
  auto k = FrameworkElement::Neu<RepeatButton>();
  EXPECT_EQ(k->ClickMode(), ClickMode::Press);
  EXPECT_EQ(FrameworkElement::Neu<Button>()->ClickMode(), ClickMode::Release);
  // All rows act on the same button in this order, so an accepted value stays for the rows after
  // it. Delay takes 0 to 60000; Interval must be at least 1 and refuses 60001.
  const struct {
    const char* Name;
    std::function<void()> Setze;
    std::string Fehler;
  } faelle[] = {
      {"ClickMode 1", [&] { k->SetClickMode(ClickMode::Press); }, "kein Fehler"},
      {"ClickMode 2", [&] { k->SetClickMode(static_cast<ClickMode>(2)); },
       "Der Wert „2“ ist für ButtonBase.ClickMode ungültig. (Parameter „wert“)"},
      {"ClickMode 255", [&] { k->SetClickMode(static_cast<ClickMode>(255)); },
       "Der Wert „255“ ist für ButtonBase.ClickMode ungültig. (Parameter „wert“)"},
      {"Delay 0", [&] { k->SetDelay(0); }, "kein Fehler"},
      {"Delay 60000", [&] { k->SetDelay(60000); }, "kein Fehler"},
      {"Delay -1", [&] { k->SetDelay(-1); }, "Der Wert „-1“ ist für RepeatButton.Delay ungültig. (Parameter „wert“)"},
      {"Delay 60001", [&] { k->SetDelay(60001); },
       "Der Wert „60001“ ist für RepeatButton.Delay ungültig. (Parameter „wert“)"},
      {"Interval 1", [&] { k->SetInterval(1); }, "kein Fehler"},
      {"Interval 0", [&] { k->SetInterval(0); },
       "Der Wert „0“ ist für RepeatButton.Interval ungültig. (Parameter „wert“)"},
      {"Interval 60001", [&] { k->SetInterval(60001); },
       "Der Wert „60001“ ist für RepeatButton.Interval ungültig. (Parameter „wert“)"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    // ErwarteFehler gives "kein Fehler" when nothing was thrown, so accepted and refused values
    // share one table.
    EXPECT_EQ(ErwarteFehler<std::exception>(f.Setze), f.Fehler);
  }
  EXPECT_THROW(k->SetInterval(0), basis::ArgumentFehler);
  // A refused value leaves the old one in place: 60000 and 1 are the last accepted ones, although
  // refused calls followed them.
  EXPECT_EQ(k->Delay(), 60000);
  EXPECT_EQ(k->Interval(), 1);
}

// --- the repeat button ------------------------------------------------------------------------

struct Wiederholung {
  std::shared_ptr<RepeatButton> Knopf = FrameworkElement::Neu<RepeatButton>();
  // Must stay below Knopf: members are built in the order of declaration, and the window takes the
  // finished button.
  Knopffenster Fenster{{Knopf}};
  std::vector<std::int64_t> Klickzeiten;
  std::int64_t Jetzt = 1000;

  Wiederholung() {
    Knopf->AddHandler(ButtonBase::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>::Neu(
                          [this](UIElement&, RoutedEventArgs&) { Klickzeiten.push_back(Jetzt); }));
  }
  // Sends frames as long as the next one does not pass bis, so the clock may stop short of it:
  // from 1000 to 2000 in steps of 16 the last frame is at 1992.
  void Takte(std::int64_t bis, std::int64_t schritt) {
    for (; Jetzt + schritt <= bis;) {
      // The clock moves before the frame is sent, so a click inside it is stamped with the new
      // time.
      Jetzt += schritt;
      Fenster.Verwaltung->Takt(Jetzt);
    }
  }
};

TEST(RepeatButton, EineSekundeBeiSechzigBildern) {
  Wiederholung w;
  w.Fenster.Druecke({50, 15});
  ASSERT_EQ(w.Klickzeiten.size(), 1u);
  EXPECT_TRUE(w.Knopf->Laeuft());
  EXPECT_EQ(w.Fenster.Verwaltung->TaktTeilnehmerZahl(), 1);
  w.Takte(2000, 16);
  // The frame at 1016 starts the clock; the frame at 1416 clicks; then one per 50 ms, each at
  // the first frame that reaches it (1466 at 1480).
  ASSERT_GE(w.Klickzeiten.size(), 3u);
  EXPECT_EQ(w.Klickzeiten[0], 1000);
  EXPECT_EQ(w.Klickzeiten[1], 1416);
  EXPECT_EQ(w.Klickzeiten[2], 1480);
  // Starts at 2 to leave out the gap of the first delay. Frames are 16 ms apart, so a period of 50
  // ms shows up as gaps a little below or above it.
  for (std::size_t i = 2; i < w.Klickzeiten.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(w.Klickzeiten[i] - w.Klickzeiten[i - 1], 64);
    EXPECT_GE(w.Klickzeiten[i] - w.Klickzeiten[i - 1], 32);
  }
  // Integer division: 584 / 50 gives 11 clicks, due from 1466 to 1966. Due times must follow from
  // each other and not from the frame that served them; counting from the frame would stretch
  // every gap to 64 ms and leave only 9.
  EXPECT_EQ(w.Klickzeiten.size(), 1u + 1u + (2000 - 1416) / 50);
  w.Fenster.Lasse({50, 15});
  EXPECT_FALSE(w.Knopf->Laeuft());
  const std::size_t zahl = w.Klickzeiten.size();
  w.Takte(2100, 16);
  EXPECT_EQ(w.Klickzeiten.size(), zahl);
  // A button at rest must leave the frame clock, or it would be called at every frame for nothing.
  EXPECT_EQ(w.Fenster.Verwaltung->TaktTeilnehmerZahl(), 0);
}

// A long pause between frames must not be made good with a burst of clicks. The gap of 2000 ms
// covers about 40 periods, yet only 4 clicks follow.
TEST(RepeatButton, StockendeBilderHoechstensVierKlicks) {
  Wiederholung w;
  w.Fenster.Druecke({50, 15});
  w.Takte(1500, 16);
  const std::size_t vorher = w.Klickzeiten.size();
  const std::int64_t sprung = w.Jetzt + 2000;
  w.Jetzt = sprung;
  w.Fenster.Verwaltung->Takt(sprung);
  EXPECT_EQ(w.Klickzeiten.size(), vorher + 4);
  // What is left of the backlog is dropped and the schedule starts again from the late frame:
  // nothing at 49 ms after it, one click at 50.
  EXPECT_EQ(w.Knopf->Naechste(), sprung + 50);
  w.Jetzt = sprung + 49;
  w.Fenster.Verwaltung->Takt(w.Jetzt);
  EXPECT_EQ(w.Klickzeiten.size(), vorher + 4);
  w.Jetzt = sprung + 50;
  w.Fenster.Verwaltung->Takt(w.Jetzt);
  EXPECT_EQ(w.Klickzeiten.size(), vorher + 5);
}

// Leaving the button while pressed stops the repetition and not just its clicks, so the frames up
// to 2000 change nothing.
TEST(RepeatButton, ZiehenRausHaeltAn) {
  Wiederholung w;
  w.Fenster.Druecke({50, 15});
  w.Takte(1100, 16);
  w.Fenster.Bewege({250, 15});
  EXPECT_FALSE(w.Knopf->Laeuft());
  const std::size_t zahl = w.Klickzeiten.size();
  w.Takte(2000, 16);
  EXPECT_EQ(w.Klickzeiten.size(), zahl);
  // Back over the button the repetition starts again, with a fresh delay.
  w.Fenster.Bewege({50, 15});
  EXPECT_TRUE(w.Knopf->Laeuft());
  const std::int64_t zurueck = w.Jetzt;
  w.Takte(3000, 16);
  ASSERT_GT(w.Klickzeiten.size(), zahl);
  // The first new click lies a full delay after the return. This also shows that coming back over
  // the button does not click by itself.
  EXPECT_GE(w.Klickzeiten[zahl] - zurueck, 400);
}

// An exception in a repeated click has no caller who could catch it, so it is offered to the
// application first. If that handles it, the repetition goes on; if not, it stops and the
// exception leaves the frame call.
TEST(RepeatButton, FehlerGehenAnDieAnwendung) {
  const struct {
    bool Behandelt;
    bool LaeuftDanach;
    std::string Fehler;
  } faelle[] = {{true, true, "kein Fehler"}, {false, false, "Wiederholung kaputt"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Behandelt);
    test::TestSenke senke(f.Behandelt);
    Wiederholung w;
    w.Fenster.Druecke({50, 15});
    w.Takte(1100, 16);
    // Added after the press, whose click would otherwise throw too. The first click to fail is the
    // one at 1416, when the delay is over.
    w.Knopf->AddHandler(ButtonBase::ClickEvent,
                        RoutedEventHandler<RoutedEventArgs>::Neu(
                            [](UIElement&, RoutedEventArgs&) { throw basis::OperationFehler("Wiederholung kaputt"); }));
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { w.Takte(1500, 16); }), f.Fehler);
    // A handled failure is reported at every click, an unhandled one once.
    ASSERT_FALSE(senke.Texte().empty());
    if (!f.Behandelt) {
      // The exception breaks off Takte at the first failing frame, so there is no second click to
      // report.
      EXPECT_EQ(senke.Texte().size(), 1u);
    }
    for (const auto& text : senke.Texte()) EXPECT_EQ(text, "Wiederholung kaputt");
    EXPECT_EQ(w.Knopf->Laeuft(), f.LaeuftDanach);
  }
}

// --- the flyout and the default role ----------------------------------------------------------

class Protokollflyout : public FlyoutBase {
public:
  std::vector<std::string> Protokoll;

protected:
  // Both hooks only write a log, so its entries show which calls really opened or closed the
  // flyout.
  void OnZeigen(FrameworkElement&) override { Protokoll.push_back("zeigen"); }
  void OnVerbergen() override { Protokoll.push_back("verbergen"); }
};

// A click opens the flyout at the button. Showing it again at the same target does nothing;
// another target closes it first and then opens it there, hence "zeigen", "verbergen", "zeigen"
// and one closing. The first Verberge makes it two, and a second call on a closed flyout does not
// raise the event.
TEST(Button, FlyoutBeimKlickUndStandard) {
  auto k = FrameworkElement::Neu<Button>();
  auto anderer = FrameworkElement::Neu<Button>();
  auto flyout = std::make_shared<Protokollflyout>();
  int geschlossen = 0;
  auto abo = flyout->Geschlossen().Abonniere([&] { ++geschlossen; });
  k->SetFlyout(flyout);
  Knopffenster w({k, anderer});
  w.Druecke({50, 15});
  w.Lasse({50, 15});
  EXPECT_TRUE(flyout->IsOpen());
  EXPECT_EQ(flyout->Ziel(), k.get());
  flyout->ZeigeBei(*k);
  flyout->ZeigeBei(*anderer);
  EXPECT_EQ(flyout->Protokoll, (std::vector<std::string>{"zeigen", "verbergen", "zeigen"}));
  EXPECT_EQ(geschlossen, 1);
  flyout->Verberge();
  flyout->Verberge();
  EXPECT_EQ(geschlossen, 2);
  EXPECT_FALSE(flyout->IsOpen());

  // IsDefaulted is set through its key here. Setting IsDefault leaves it alone, while clearing
  // IsDefault must take it down, as a button without the default role cannot be the defaulted one.
  k->SetValue(Button::IsDefaultedPropertyKey, true);
  k->SetIsDefault(true);
  EXPECT_TRUE(k->IsDefaulted());
  k->SetIsDefault(false);
  EXPECT_FALSE(k->IsDefaulted());
}

// The flyout lives longer than its button. Its target must not keep the button alive, and when the
// button dies the flyout has to close and forget it, or Ziel would point to a destroyed element.
TEST(Button, SterbenderKnopfSchliesstSeinFlyout) {
  auto flyout = std::make_shared<Protokollflyout>();
  {
    auto k = FrameworkElement::Neu<Button>();
    k->SetFlyout(flyout);
    flyout->ZeigeBei(*k);
  }
  EXPECT_FALSE(flyout->IsOpen());
  EXPECT_EQ(flyout->Ziel(), nullptr);
}

}  // namespace
}  // namespace varnek::ui
