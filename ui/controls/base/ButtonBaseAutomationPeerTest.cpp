// The button peers beside the gestures they stand for: two windows with the same buttons, one
// driven by pointer and key records, the other by the peers, compared step by step; the
// patterns each peer offers and refuses; refusals of inactive buttons before anything else.
#include "ui/controls/base/ButtonBaseAutomationPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/HyperlinkButton.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/testhilfe/Knopffenster.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Knopffenster;
using Zustand = std::optional<bool>;

AutomationPeer* PeerVon(UIElement& e) { return UIElementAutomationPeer::CreatePeerForElement(&e); }

// Asks the peer for a pattern the way a client does and casts the answer to the provider interface
// P. A pattern that is not offered ends in an exception, so the tests can use the returned
// reference without a check of their own.
template <typename P>
P& Muster(UIElement& e, PatternInterface n) {
  auto* p = dynamic_cast<P*>(PeerVon(e)->GetPattern(n));
  if (!p) throw basis::OperationFehler("Muster fehlt.");
  return *p;
}

// The routed events that reach the panel, as "<name>@<child index>", in order.
struct Mitschrift {
  std::vector<std::string> Liste;
  // The handlers capture this, so the record must stay where it was built for as long as the panel
  // can raise events. It needs the finished window, because it listens on the window's panel and
  // not on the buttons.
  explicit Mitschrift(Knopffenster& w) {
    const RoutedEvent* ereignisse[] = {ButtonBase::ClickEvent, ToggleButton::CheckedEvent, ToggleButton::UncheckedEvent,
                                       ToggleButton::IndeterminateEvent};
    StackPanel& panel = *w.Inhalt;
    for (const RoutedEvent* r : ereignisse)
      panel.AddHandler(r, RoutedEventHandler<RoutedEventArgs>::Neu([this, &panel](UIElement&, RoutedEventArgs& a) {
                         // The search stops at Count() when the source is no direct child of the
                         // panel. With three children such an event would be logged as "@3", which
                         // matches no expected entry.
                         std::int32_t i = 0;
                         while (i < panel.Children().Count() && panel.Children()[i] != a.Source()) ++i;
                         Liste.push_back(a.RoutedEvent()->Name() + "@" + std::to_string(i));
                       }),
                       true);
  }
  // Hands over the log and leaves it empty, so each call sees only the events since the one
  // before.
  std::vector<std::string> Nimm() { return std::exchange(Liste, {}); }
};

std::shared_ptr<RadioButton> Radio() {
  auto r = FrameworkElement::Neu<RadioButton>();
  r->SetTemplate(test::Flaechenvorlage());
  return r;
}

// Checks both directions for each kind of button: the listed patterns are answered, and the rest
// of the five asked for give null. A radio button, for example, must give null for Invoke and
// Toggle although its peer inherits both interfaces.
TEST(Knopfpeers, EachButtonOffersItsOwnPatternsOnly) {
  struct Fall {
    const char* Name;
    std::function<std::shared_ptr<ButtonBase>()> Neu;
    // The patterns answered by the peer itself; every other one of these numbers gives none.
    std::vector<PatternInterface> Eigene;
  };
  const PatternInterface alle[] = {PatternInterface::Invoke, PatternInterface::ExpandCollapse,
                                   PatternInterface::SelectionItem, PatternInterface::Toggle, PatternInterface::Value};
  const Fall faelle[] = {
      {"Button", [] { return FrameworkElement::Neu<Button>(); }, {PatternInterface::Invoke}},
      {"HyperlinkButton", [] { return FrameworkElement::Neu<HyperlinkButton>(); }, {PatternInterface::Invoke}},
      {"RepeatButton", [] { return FrameworkElement::Neu<RepeatButton>(); }, {PatternInterface::Invoke}},
      {"ToggleButton", [] { return FrameworkElement::Neu<ToggleButton>(); }, {PatternInterface::Toggle}},
      {"CheckBox", [] { return FrameworkElement::Neu<CheckBox>(); }, {PatternInterface::Toggle}},
      {"RadioButton", [] { return FrameworkElement::Neu<RadioButton>(); }, {PatternInterface::SelectionItem}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto k = f.Neu();
    AutomationPeer* peer = PeerVon(*k);
    EXPECT_NE(dynamic_cast<ButtonBaseAutomationPeer*>(peer), nullptr);
    for (const PatternInterface n : alle) {
      const bool eigen = std::find(f.Eigene.begin(), f.Eigene.end(), n) != f.Eigene.end();
      IAutomationProvider* m = peer->GetPattern(n);
      EXPECT_EQ(m != nullptr, eigen) << static_cast<int>(n);
      if (eigen) {
        // The cast goes across from the provider interface back to the peer. It shows that the
        // pattern is the peer itself and no separate helper object, and the next check that asking
        // again gives the same pointer.
        EXPECT_EQ(dynamic_cast<AutomationPeer*>(m), peer);
        EXPECT_EQ(peer->GetPattern(n), m);
      }
    }
  }
  auto r = Radio();
  EXPECT_EQ(Muster<ISelectionItemProvider>(*r, PatternInterface::SelectionItem).SelectionContainer(), nullptr);
}

// The buttons are switched off after the recorder is attached, so an event that slipped out before
// a refusal would show up in the log.
TEST(Knopfpeers, AnInactiveButtonRefusesBeforeAnythingHappens) {
  auto knopf = FrameworkElement::Neu<Button>();
  auto befehlsknopf = FrameworkElement::Neu<Button>();
  auto schalter = FrameworkElement::Neu<ToggleButton>();
  auto kasten = FrameworkElement::Neu<CheckBox>();
  auto radio = Radio();
  auto befehl = std::make_shared<test::Befehl>();
  befehlsknopf->SetCommand(befehl);
  Knopffenster w({knopf, befehlsknopf, schalter, kasten, radio});
  Mitschrift m(w);
  for (UIElement* e : std::initializer_list<UIElement*>{knopf.get(), schalter.get(), kasten.get(), radio.get()})
    e->SetIsEnabled(false);
  // A command that cannot execute switches its button off as well.
  befehl->Melde(false);
  ASSERT_FALSE(befehlsknopf->IsEnabled());
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    const char* Meldung;
  };
  // GetPattern still answers for an inactive button; the refusal comes from the operation. The
  // last case reaches Toggle by a cast, because the radio peer gives null for that pattern, and
  // must be refused like the offered ones.
  const Fall faelle[] = {
      {"invoke", [&] { Muster<IInvokeProvider>(*knopf, PatternInterface::Invoke).Invoke(); },
       "Auslösen ist nicht möglich: Das Element ist nicht aktiv."},
      {"invoke ohne Befehl", [&] { Muster<IInvokeProvider>(*befehlsknopf, PatternInterface::Invoke).Invoke(); },
       "Auslösen ist nicht möglich: Das Element ist nicht aktiv."},
      {"toggle", [&] { Muster<IToggleProvider>(*schalter, PatternInterface::Toggle).Toggle(); },
       "Umschalten ist nicht möglich: Das Element ist nicht aktiv."},
      {"check box", [&] { Muster<IToggleProvider>(*kasten, PatternInterface::Toggle).Toggle(); },
       "Umschalten ist nicht möglich: Das Element ist nicht aktiv."},
      {"select", [&] { Muster<ISelectionItemProvider>(*radio, PatternInterface::SelectionItem).Select(); },
       "Wählen ist nicht möglich: Das Element ist nicht aktiv."},
      {"radio toggle", [&] { dynamic_cast<IToggleProvider&>(*PeerVon(*radio)).Toggle(); },
       "Umschalten ist nicht möglich: Das Element ist nicht aktiv."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>(f.Tu), f.Meldung);
  }
  // These checks run after all six refusals: no routed event, no command run, and the three
  // toggles still unchecked.
  EXPECT_EQ(m.Nimm(), std::vector<std::string>{});
  EXPECT_EQ(befehl->Ausgefuehrt, 0);
  for (ToggleButton* t : std::initializer_list<ToggleButton*>{schalter.get(), kasten.get(), radio.get()})
    EXPECT_EQ(t->IsChecked(), Zustand(false));
}

// One step of a road: a click in the middle of a child, Space on it, or a peer operation.
enum class Weg { Klick, Leertaste };

// Both windows go through the same number of steps, and after each one the events and the states
// of all toggles in them must agree.
TEST(Knopfpeers, APeerLeavesTheButtonAsItsGestureDoes) {
  struct Fall {
    const char* Name;
    std::function<std::vector<std::shared_ptr<FrameworkElement>>()> Kinder;
    // Index of the driven child. It picks the element in both windows, places the click and forms
    // the "@" part of the expected events.
    std::int32_t Ziel;
    Weg Geste;
    std::function<void(UIElement&)> Peer;
    // Click belongs to the gesture alone: the toggle and select patterns run the state change
    // of a click, not the click.
    bool KlickNurGeste;
    // The length also sets the number of steps. Plain buttons have no state, so their entries are
    // mere placeholders: two empty values mean two clicks, and the values are never read.
    std::vector<Zustand> Zustaende;  // of the target after each step
  };
  const auto invoke = [](UIElement& e) { Muster<IInvokeProvider>(e, PatternInterface::Invoke).Invoke(); };
  const auto toggle = [](UIElement& e) { Muster<IToggleProvider>(e, PatternInterface::Toggle).Toggle(); };
  const auto select = [](UIElement& e) { Muster<ISelectionItemProvider>(e, PatternInterface::SelectionItem).Select(); };
  // Returns a factory and not an element, since a case needs its children twice, once for each
  // window. An empty start without the third state goes to false first and then to true; with the
  // third state the round from false is true, empty, false, true.
  const auto schalter = [](Zustand start, bool drei) {
    return [start, drei] {
      auto t = FrameworkElement::Neu<ToggleButton>();
      t->SetTemplate(test::Flaechenvorlage());
      t->SetIsThreeState(drei);
      t->SetIsChecked(start);
      return std::vector<std::shared_ptr<FrameworkElement>>{t};
    };
  };
  const auto kasten = [](bool drei) {
    return [drei] {
      auto c = FrameworkElement::Neu<CheckBox>();
      c->SetTemplate(test::Flaechenvorlage());
      c->SetIsThreeState(drei);
      return std::vector<std::shared_ptr<FrameworkElement>>{c};
    };
  };
  // The first option starts checked, so choosing the second or third must also uncheck a sibling.
  // That is why the loop below compares all children and not just the target.
  const auto gruppe = [] {
    auto a = Radio(), b = Radio(), c = Radio();
    a->SetIsChecked(true);
    return std::vector<std::shared_ptr<FrameworkElement>>{a, b, c};
  };
  const Fall faelle[] = {
      {"button click",
       [] { return std::vector<std::shared_ptr<FrameworkElement>>{FrameworkElement::Neu<Button>()}; },
       0,
       Weg::Klick,
       invoke,
       false,
       {std::nullopt, std::nullopt}},
      {"button space",
       [] { return std::vector<std::shared_ptr<FrameworkElement>>{FrameworkElement::Neu<Button>()}; },
       0,
       Weg::Leertaste,
       invoke,
       false,
       {std::nullopt}},
      {"toggle button", schalter(false, false), 0, Weg::Leertaste, toggle, true, {true, false, true}},
      {"toggle button from none", schalter(std::nullopt, false), 0, Weg::Klick, toggle, true, {false, true}},
      {"three-state toggle", schalter(false, true), 0, Weg::Klick, toggle, true, {true, std::nullopt, false, true}},
      {"check box", kasten(false), 0, Weg::Leertaste, toggle, true, {true, false}},
      {"three-state check box", kasten(true), 0, Weg::Leertaste, toggle, true, {true, std::nullopt, false}},
      {"radio in a group", gruppe, 1, Weg::Klick, select, true, {true, true}},
      {"radio by space", gruppe, 2, Weg::Leertaste, select, true, {true}},
      {"radio already checked", gruppe, 0, Weg::Klick, select, true, {true}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // Two calls of the factory give two separate sets of elements; a shared one would be driven by
    // both roads and hide a difference.
    auto kinderA = f.Kinder(), kinderB = f.Kinder();
    Knopffenster a(kinderA), b(kinderB);
    Mitschrift ma(a), mb(b);
    auto& zielA = *kinderA[static_cast<std::size_t>(f.Ziel)];
    auto& zielB = *kinderB[static_cast<std::size_t>(f.Ziel)];
    // The children are rows 30 high, so target 0 is hit at y 15, target 1 at 45 and target 2 at
    // 75.
    const Point mitte{50, 30.0 * f.Ziel + 15};
    for (std::size_t schritt = 0; schritt < f.Zustaende.size(); ++schritt) {
      SCOPED_TRACE(schritt);
      if (f.Geste == Weg::Klick) {
        a.Druecke(mitte);
        a.Lasse(mitte);
      } else {
        // A key record goes to the focused element, so without focus the step would test nothing.
        // The peer's window needs no such preparation.
        ASSERT_TRUE(zielA.Focus());
        a.Tippe(Key::Space);
      }
      f.Peer(zielB);
      // The peer's log becomes the expectation for the gesture. For a toggle the gesture must add
      // exactly one Click, and add it last: "Checked@0" from the peer means "Checked@0", "Click@0"
      // from the click. For Invoke both logs must be equal, and the check for an empty one keeps
      // two silent roads from passing as equal.
      std::vector<std::string> erwartet = mb.Nimm();
      if (f.KlickNurGeste)
        erwartet.push_back("Click@" + std::to_string(f.Ziel));
      else
        EXPECT_FALSE(erwartet.empty()) << "the click reached neither road";
      EXPECT_EQ(ma.Nimm(), erwartet);
      for (std::size_t i = 0; i < kinderA.size(); ++i) {
        auto* ta = dynamic_cast<ToggleButton*>(kinderA[i].get());
        auto* tb = dynamic_cast<ToggleButton*>(kinderB[i].get());
        // Plain buttons have no check state to compare. One test is enough for both casts, since
        // the same factory built the two lists.
        if (!ta) continue;
        EXPECT_EQ(ta->IsChecked(), tb->IsChecked()) << i;
        EXPECT_EQ(ta->Automation().Zustand(), tb->Automation().Zustand()) << i;
      }
      if (auto* t = dynamic_cast<ToggleButton*>(&zielB)) {
        EXPECT_EQ(t->IsChecked(), f.Zustaende[schritt]);
        // A radio button offers no Toggle pattern, so Muster would throw for it here.
        if (!dynamic_cast<RadioButton*>(t)) {
          const ToggleState erwartetT = !f.Zustaende[schritt]   ? ToggleState::Indeterminate
                                        : *f.Zustaende[schritt] ? ToggleState::On
                                                                : ToggleState::Off;
          EXPECT_EQ(Muster<IToggleProvider>(zielB, PatternInterface::Toggle).ToggleState(), erwartetT);
        }
      }
    }
  }
}

TEST(Knopfpeers, ARadioButtonIsChosenNeverAddedOrTakenAway) {
  auto a = Radio(), b = Radio();
  a->SetIsChecked(true);
  Knopffenster w({a, b});
  Mitschrift m(w);
  // The names describe the state at the start. The references stay bound to their buttons, so
  // after the toggles at the end the first one stands for the unchecked option.
  auto& gewaehlt = Muster<ISelectionItemProvider>(*a, PatternInterface::SelectionItem);
  auto& frei = Muster<ISelectionItemProvider>(*b, PatternInterface::SelectionItem);
  EXPECT_TRUE(gewaehlt.IsSelected());
  EXPECT_FALSE(frei.IsSelected());
  // Both calls ask for what is already the case and return quietly; the same calls on the other
  // option must throw.
  gewaehlt.AddToSelection();
  frei.RemoveFromSelection();
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { frei.AddToSelection(); }),
            "Ein Optionsfeld lässt sich nur wählen, nicht zur Auswahl hinzufügen.");
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { gewaehlt.RemoveFromSelection(); }),
            "Ein gewähltes Optionsfeld lässt sich nicht abwählen; ein anderes wählen.");
  // Besides proving that the refusals changed nothing, this empties the log for the toggles that
  // follow.
  EXPECT_EQ(m.Nimm(), std::vector<std::string>{});
  EXPECT_EQ(a->IsChecked(), Zustand(true));
  EXPECT_EQ(b->IsChecked(), Zustand(false));
  // Toggle, reached only by a direct call, checks and never unchecks.
  auto& umschalten = dynamic_cast<IToggleProvider&>(*PeerVon(*b));
  // The first call moves the choice from a to b, the second finds b checked and changes nothing.
  // The log therefore holds one pair, with the old option unchecked before the new one is checked.
  umschalten.Toggle();
  umschalten.Toggle();
  EXPECT_EQ(b->IsChecked(), Zustand(true));
  EXPECT_EQ(a->IsChecked(), Zustand(false));
  EXPECT_EQ(m.Nimm(), (std::vector<std::string>{"Unchecked@0", "Checked@1"}));
}

}  // namespace
}  // namespace varnek::ui
