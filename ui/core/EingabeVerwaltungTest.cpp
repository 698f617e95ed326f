// Scripted input: records in, routed events and their order out.
#include "ui/core/EingabeVerwaltung.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "basis/Allokationen.h"
#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using test::Knoten;
using test::Reihe;
using ::testing::ElementsAre;

// Writes "Event Element" for every input event that reaches a named element.
class Protokoll {
public:
  std::vector<std::string> Zeilen;

  void Beobachte(UIElement& e, const std::string& name) {
    auto merke = [this, name](const RoutedEvent* ereignis) {
      return [this, name, ereignis](UIElement&, RoutedEventArgs&) { Zeilen.push_back(ereignis->Name() + " " + name); };
    };
    for (const RoutedEvent* ereignis :
         std::initializer_list<const RoutedEvent*>{UIElement::PreviewPointerPressedEvent,
                                                   UIElement::PointerPressedEvent,
                                                   UIElement::PreviewPointerMovedEvent,
                                                   UIElement::PointerMovedEvent,
                                                   UIElement::PreviewPointerReleasedEvent,
                                                   UIElement::PointerReleasedEvent,
                                                   UIElement::PreviewPointerWheelChangedEvent,
                                                   UIElement::PointerWheelChangedEvent,
                                                   UIElement::PointerEnteredEvent,
                                                   UIElement::PointerExitedEvent,
                                                   UIElement::PointerCaptureLostEvent,
                                                   UIElement::PreviewKeyDownEvent,
                                                   UIElement::KeyDownEvent,
                                                   UIElement::PreviewTextInputEvent,
                                                   UIElement::TextInputEvent,
                                                   UIElement::PreviewTextCompositionEvent,
                                                   UIElement::TextCompositionEvent,
                                                   UIElement::GotFocusEvent,
                                                   UIElement::LostFocusEvent,
                                                   UIElement::PreviewZurueckEvent,
                                                   UIElement::ZurueckEvent})
      e.AddHandler(ereignis, ereignis->NeuerHandler(merke(ereignis)), true);
  }
  std::vector<std::string> Nimm() {
    auto z = std::move(Zeilen);
    Zeilen.clear();
    return z;
  }
};

// A row of three 100 × 100 cells A, B, C in a 300 × 100 window; A holds A1 over its whole area.
struct Fenster {
  std::shared_ptr<Reihe> inhalt = FrameworkElement::Neu<Reihe>();
  std::shared_ptr<Knoten> a = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> a1 = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> b = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> c = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<EingabeVerwaltung> m;
  Protokoll p;

  Fenster() {
    inhalt->Schritt = 100;
    a->AddVisualChild(a1);
    for (auto& k : {a, b, c}) inhalt->AddVisualChild(k);
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
    m = std::make_unique<EingabeVerwaltung>(wurzel.get());
    Layout();
    p.Beobachte(*a, "A");
    p.Beobachte(*a1, "A1");
    p.Beobachte(*b, "B");
    p.Beobachte(*c, "C");
  }
  void Layout() { EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {300, 100})); }
  bool Maus(EingabeArt art, Point pos, ZeigerTasten tasten = ZeigerTasten::None,
            ZeigerTasten geaendert = ZeigerTasten::None, std::uint32_t id = 1, ZeigerArt zeigerArt = ZeigerArt::Maus) {
    return m->Verarbeite(
        EingabeEreignis::Zeiger(art, id, zeigerArt, pos, tasten, geaendert, ModifierKeys::None, 0, 0.5f));
  }
  bool Touch(EingabeArt art, Point pos, std::uint32_t id) {
    const auto tasten = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::None : ZeigerTasten::Links;
    const auto geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
    return Maus(art, pos, tasten, geaendert, id, ZeigerArt::Touch);
  }
  bool Taste(Key key, ModifierKeys mod = ModifierKeys::None) {
    return m->Verarbeite(EingabeEreignis::Taste(true, key, mod, false, 0, 0));
  }
};

constexpr auto Gedrueckt = EingabeArt::ZeigerGedrueckt;
constexpr auto Bewegt = EingabeArt::ZeigerBewegt;
constexpr auto Los = EingabeArt::ZeigerLosgelassen;
constexpr auto Links = ZeigerTasten::Links;

TEST(Zeigereingabe, DrueckenZiehenLoslassenMitFang) {
  Fenster f;
  f.a1->AddHandler(UIElement::PointerPressedEvent,
                   RoutedEventHandler<PointerEventArgs>::Neu(
                       [&](UIElement&, PointerEventArgs& e) { EXPECT_TRUE(f.m->Fange(f.a1.get(), e.ZeigerId())); }));
  f.Maus(Bewegt, {50, 50});
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerEntered A", "PointerEntered A1", "PreviewPointerMoved A",
                                      "PreviewPointerMoved A1", "PointerMoved A1", "PointerMoved A"));
  EXPECT_TRUE(f.a->IsPointerOver());
  f.Maus(Gedrueckt, {50, 50}, Links, Links);
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PreviewPointerPressed A", "PreviewPointerPressed A1", "PointerPressed A1",
                                      "PointerPressed A"));
  EXPECT_TRUE(f.a1->HasPointerCapture(1));
  // Outside the capturer the moves still go to it, and its hover ends.
  f.Maus(Bewegt, {150, 50}, Links);
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerExited A1", "PointerExited A", "PreviewPointerMoved A",
                                      "PreviewPointerMoved A1", "PointerMoved A1", "PointerMoved A"));
  EXPECT_FALSE(f.a1->IsPointerOver());
  // Releasing the last button ends the capture before the hover is found again.
  f.Maus(Los, {150, 50}, ZeigerTasten::None, Links);
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PreviewPointerReleased A", "PreviewPointerReleased A1", "PointerReleased A1",
                                      "PointerReleased A", "PointerCaptureLost A1", "PointerEntered B"));
  EXPECT_FALSE(f.a1->HasPointerCapture(1));
  EXPECT_EQ(f.m->ZeigerUeber(1), f.b.get());
}

TEST(Zeigereingabe, HoverZwischenGeschwisternUndBeiBaumaenderung) {
  Fenster f;
  auto a2 = FrameworkElement::Neu<Knoten>();
  f.Maus(Bewegt, {50, 50});
  f.p.Nimm();
  // Moving on to the sibling: the parent keeps its hover.
  f.Maus(Bewegt, {150, 50});
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerExited A1", "PointerExited A", "PointerEntered B",
                                      "PreviewPointerMoved B", "PointerMoved B"));
  EXPECT_TRUE(f.inhalt->IsPointerOver());
  // The tree changes under the still pointer.
  f.inhalt->RemoveVisualChild(f.b.get());
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerExited B"));
  EXPECT_EQ(f.m->ZeigerUeber(1), f.inhalt.get());
  EXPECT_FALSE(f.b->IsPointerOver());
  EXPECT_EQ(f.b->UeberMaske(), 0);
  f.Layout();
  f.Maus(Bewegt, {50, 50});
  f.p.Nimm();
  f.a->SetVisibility(Visibility::Hidden);
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerExited A1", "PointerExited A"));
  f.a->SetVisibility(Visibility::Visible);
  f.Maus(Bewegt, {51, 50});
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerEntered A", "PointerEntered A1", "PreviewPointerMoved A",
                                      "PreviewPointerMoved A1", "PointerMoved A1", "PointerMoved A"));
  // A disabled element passes the event to its nearest enabled ancestor.
  f.a1->SetIsEnabled(false);
  f.Maus(Bewegt, {52, 50});
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerExited A1", "PreviewPointerMoved A", "PointerMoved A"));
  // Leaving the window ends the hover.
  f.Maus(EingabeArt::ZeigerVerlassen, {52, 50});
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerExited A"));
}

TEST(Zeigereingabe, RadGehtZumZielUndVorschauKannBehandeln) {
  Fenster f;
  auto rad = [&](Point p) { return f.m->Verarbeite(EingabeEreignis::Rad(1, p, 0, -1, ModifierKeys::None, 0)); };
  double gelesen = 0;
  f.a1->AddHandler(UIElement::PointerWheelChangedEvent,
                   RoutedEventHandler<PointerWheelEventArgs>::Neu(
                       [&](UIElement&, PointerWheelEventArgs& e) { gelesen = e.RadY(); }));
  EXPECT_FALSE(rad({50, 50}));
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PreviewPointerWheelChanged A", "PreviewPointerWheelChanged A1",
                                      "PointerWheelChanged A1", "PointerWheelChanged A"));
  EXPECT_EQ(gelesen, -1);
  // The wheel changes neither hover nor focus.
  EXPECT_FALSE(f.a->IsPointerOver());
  f.a->AddHandler(
      UIElement::PreviewPointerWheelChangedEvent,
      RoutedEventHandler<PointerWheelEventArgs>::Neu([](UIElement&, PointerWheelEventArgs& e) { e.SetHandled(true); }));
  gelesen = 0;
  EXPECT_TRUE(rad({50, 50}));
  EXPECT_EQ(gelesen, 0);
  EXPECT_FALSE(rad({500, 500}));
}

TEST(Zeigereingabe, SechzehnZeigerUndVeralteteDruecke) {
  Fenster f;
  for (std::uint32_t id = 10; id < 26; ++id) f.Touch(Gedrueckt, {150, 50}, id);
  f.p.Nimm();
  EXPECT_FALSE(f.Touch(Gedrueckt, {150, 50}, 99));
  EXPECT_TRUE(f.p.Nimm().empty());
  // Two pointers over the same element: its hover lasts until both have left.
  f.Touch(Los, {150, 50}, 10);
  EXPECT_TRUE(f.b->IsPointerOver());
  for (std::uint32_t id = 11; id < 26; ++id) f.Touch(Los, {150, 50}, id);
  EXPECT_FALSE(f.b->IsPointerOver());
  // A lift-off frees the slot; the next touch reuses it with another id.
  f.Touch(Gedrueckt, {250, 50}, 77);
  EXPECT_EQ(f.m->Platz(0).ZeigerId, 77u);
  f.p.Nimm();
  // A press whose button the slot shows as held clears the slot first.
  f.Maus(Bewegt, {50, 50});
  f.Maus(Gedrueckt, {50, 50}, Links, Links);
  f.m->Fange(f.a.get(), 1);
  f.p.Nimm();
  f.Maus(Gedrueckt, {50, 50}, Links, Links);
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerCaptureLost A", "PointerExited A1", "PointerExited A", "PointerEntered A",
                                      "PointerEntered A1", "PreviewPointerPressed A", "PreviewPointerPressed A1",
                                      "PointerPressed A1", "PointerPressed A"));
}

TEST(Zeigereingabe, BehandeltInDerVorschauHaeltDieBlase) {
  Fenster f;
  int gesehen = 0;
  f.a1->AddHandler(UIElement::PointerPressedEvent,
                   RoutedEventHandler<PointerEventArgs>::Neu([&](UIElement&, PointerEventArgs&) { ++gesehen; }));
  f.a->AddHandler(
      UIElement::PreviewPointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>::Neu([](UIElement&, PointerEventArgs& e) { e.SetHandled(true); }));
  EXPECT_TRUE(f.Maus(Gedrueckt, {50, 50}, Links, Links));
  EXPECT_EQ(gesehen, 0);
}

TEST(Zeigereingabe, FehlerBeendenDenSchrittNicht) {
  Fenster f;
  test::TestSenke senke(false);
  f.a1->AddHandler(UIElement::PointerEnteredEvent,
                   RoutedEventHandler<PointerEventArgs>::Neu(
                       [](UIElement&, PointerEventArgs&) { throw std::runtime_error("betreten"); }));
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { f.Maus(Bewegt, {50, 50}); }), "betreten");
  // The move events still ran, and the failure was reported once.
  EXPECT_THAT(f.p.Nimm(), ElementsAre("PointerEntered A", "PointerEntered A1", "PreviewPointerMoved A",
                                      "PreviewPointerMoved A1", "PointerMoved A1", "PointerMoved A"));
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{"betreten"});
}

TEST(Zeigereingabe, CursorVomInnerstenOderErzwungenVomAeussersten) {
  Fenster f;
  std::vector<std::string> gemeldet;
  auto abo =
      f.m->CursorGeaendert().Abonniere([&](const std::shared_ptr<const Cursor>& c) { gemeldet.push_back(c->Text()); });
  f.a->SetCursor(Cursors::Von(CursorArt::Hand));
  f.Maus(Bewegt, {50, 50});
  f.a1->SetCursor(Cursors::Von(CursorArt::IBeam));
  f.inhalt->SetCursor(Cursors::Von(CursorArt::Wait));
  f.inhalt->SetForceCursor(true);
  f.inhalt->SetForceCursor(false);
  f.Maus(Bewegt, {150, 50});
  EXPECT_THAT(gemeldet, ElementsAre("Hand", "IBeam", "Wait", "IBeam", "Wait"));
  EXPECT_EQ(f.m->Cursor(), Cursors::Von(CursorArt::Wait));
  f.inhalt->SetCursor(nullptr);
  EXPECT_EQ(f.m->Cursor(), Cursors::Arrow());
}

struct Teilnehmer : ITaktTeilnehmer {
  int Rest = 0;
  bool Wirft = false;
  int Gerufen = 0;
  bool Takt(std::int64_t) override {
    ++Gerufen;
    if (Wirft) throw std::runtime_error("Takt");
    return --Rest > 0;
  }
};

TEST(Zeigereingabe, TaktTeilnehmer) {
  Fenster f;
  int angefordert = 0;
  auto abo = f.m->TaktAngefordert().Abonniere([&] { ++angefordert; });
  auto a = std::make_shared<Teilnehmer>();
  auto b = std::make_shared<Teilnehmer>();
  a->Rest = 2;
  b->Wirft = true;
  f.m->MeldeAnimation(a);
  f.m->MeldeAnimation(a);
  f.m->MeldeAnimation(b);
  EXPECT_EQ(angefordert, 2);
  test::TestSenke senke(true);
  EXPECT_TRUE(f.m->Takt(16));
  EXPECT_EQ(a->Gerufen, 1);
  EXPECT_EQ(b->Gerufen, 1);
  EXPECT_FALSE(f.m->Takt(32));
  EXPECT_EQ(b->Gerufen, 1);
  EXPECT_FALSE(f.m->EntferneTaktTeilnehmer(a));
  EXPECT_THROW(f.m->MeldeAnimation(nullptr), basis::ArgumentNullFehler);
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Takt"});
}

TEST(Eingabeverwaltung, AufbauUndFehler) {
  EXPECT_THROW(EingabeVerwaltung(nullptr), basis::ArgumentNullFehler);
  auto eltern = Knoten::Neu();
  auto kind = Knoten::Neu();
  eltern->AddVisualChild(kind);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { EingabeVerwaltung m(kind.get()); }),
            "Die Wurzel darf keinen Elternteil haben. (Parameter „wurzel“)");
  EingabeVerwaltung m(eltern.get());
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { EingabeVerwaltung zweite(eltern.get()); }),
            "Die Wurzel hat schon eine Eingabeverwaltung.");
  EXPECT_EQ(EingabeVerwaltung::Von(kind.get()), &m);
  EXPECT_THROW(EingabeVerwaltung::Von(nullptr), basis::ArgumentNullFehler);
  EingabeEreignis unbekannt;
  unbekannt.Art = static_cast<EingabeArt>(16);
  EXPECT_FALSE(m.Verarbeite(unbekannt));
}

// --- keyboard and focus --------------------------------------------------------------------

struct Tabfenster {
  std::shared_ptr<Knoten> inhalt = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<EingabeVerwaltung> m;
  std::map<const UIElement*, std::string> namen;

  std::shared_ptr<Knoten> Neu(const std::string& name, Knoten* eltern, bool fokussierbar = true,
                              std::int32_t tabIndex = 2147483647) {
    auto k = FrameworkElement::Neu<Knoten>();
    k->SetFocusable(fokussierbar);
    k->SetTabIndex(tabIndex);
    (eltern ? eltern : inhalt.get())->AddVisualChild(k);
    namen[k.get()] = name;
    return k;
  }
  void Binde() {
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
    m = std::make_unique<EingabeVerwaltung>(wurzel.get());
  }
  std::string Fokus() const { return m->Fokus() ? namen.at(m->Fokus()) : "-"; }
  bool Taste(Key key, ModifierKeys mod = ModifierKeys::None) {
    return m->Verarbeite(EingabeEreignis::Taste(true, key, mod, false, 0, 0));
  }
  std::vector<std::string> Tabs(int n, ModifierKeys mod = ModifierKeys::None) {
    std::vector<std::string> weg;
    for (int i = 0; i < n; ++i) {
      Taste(Key::Tab, mod);
      weg.push_back(Fokus());
    }
    return weg;
  }
};

TEST(Tastaturnavigation, TabReihenfolge) {
  Tabfenster t;
  auto x = t.Neu("X", nullptr, true, 1);
  auto platte = t.Neu("Platte", nullptr, false);
  auto p1 = t.Neu("P1", platte.get());
  auto p2 = t.Neu("P2", platte.get(), true, 0);
  auto aus = t.Neu("Aus", nullptr, false);
  auto aus1 = t.Neu("Aus1", aus.get());
  aus->SetIsEnabled(false);
  auto kein = t.Neu("KeinStopp", nullptr);
  kein->SetIsTabStop(false);
  auto y = t.Neu("Y", nullptr);
  auto z = t.Neu("Z", nullptr, true, 1);
  t.Binde();
  // TabIndex first (0, 1, 1 in tree order), then the rest in tree order; wrapping.
  EXPECT_THAT(t.Tabs(5), ElementsAre("P2", "X", "Z", "P1", "Y"));
  EXPECT_THAT(t.Tabs(1), ElementsAre("P2"));
  EXPECT_TRUE(t.m->TastaturFokus());
  EXPECT_THAT(t.Tabs(2, ModifierKeys::Shift), ElementsAre("Y", "P1"));
  // Ctrl+Tab and Alt+Tab are left to handlers.
  EXPECT_FALSE(t.Taste(Key::Tab, ModifierKeys::Control));
  EXPECT_FALSE(t.Taste(Key::Tab, ModifierKeys::Alt));
  EXPECT_EQ(t.Fokus(), "P1");
  // Without wrapping the move stops at the ends.
  t.m->Fokussiere(y.get());
  EXPECT_FALSE(t.m->BewegeFokus(false, false));
  EXPECT_EQ(t.Fokus(), "Y");
  EXPECT_TRUE(t.m->BewegeFokus(true, false));
  // Nothing focused: Shift+Tab goes to the last stop.
  t.m->Fokussiere(nullptr);
  EXPECT_THAT(t.Tabs(1, ModifierKeys::Shift), ElementsAre("Y"));
  // A KeyDown handler that handles the key stops navigation.
  y->AddHandler(UIElement::KeyDownEvent,
                RoutedEventHandler<KeyEventArgs>::Neu([](UIElement&, KeyEventArgs& e) { e.SetHandled(true); }));
  EXPECT_TRUE(t.Taste(Key::Tab));
  EXPECT_EQ(t.Fokus(), "Y");
}

TEST(Tastaturnavigation, PfeileInNavigationsbereichen) {
  struct Fall {
    KeyboardNavigationMode modus;
    std::vector<std::string> weg;
  };
  const Fall faelle[] = {
      {KeyboardNavigationMode::Cycle, {"L2", "L3", "L1"}},
      {KeyboardNavigationMode::Contained, {"L2", "L3", "L3"}},
      {KeyboardNavigationMode::Once, {"L2", "L3", "L3"}},
      {KeyboardNavigationMode::Continue, {"L2", "L3", "Nach"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(Namen(fall.modus)[static_cast<int>(fall.modus)]));
    Tabfenster t;
    auto vor = t.Neu("Vor", nullptr);
    auto liste = t.Neu("Liste", nullptr, true);
    auto l1 = t.Neu("L1", liste.get());
    auto l2 = t.Neu("L2", liste.get());
    auto l3 = t.Neu("L3", liste.get());
    auto nach = t.Neu("Nach", nullptr);
    KeyboardNavigation::SetDirectionalNavigation(liste.get(), fall.modus);
    t.Binde();
    t.m->Fokussiere(l1.get());
    std::vector<std::string> weg;
    for (int i = 0; i < 3; ++i) {
      t.Taste(Key::Down);
      weg.push_back(t.Fokus());
    }
    EXPECT_EQ(weg, fall.weg);
    // Shift+Right does not navigate.
    t.m->Fokussiere(l1.get());
    EXPECT_FALSE(t.Taste(Key::Right, ModifierKeys::Shift));
    EXPECT_EQ(t.Fokus(), "L1");
    t.Taste(Key::Up);
    EXPECT_EQ(t.Fokus(), fall.modus == KeyboardNavigationMode::Cycle      ? "L3"
                         : fall.modus == KeyboardNavigationMode::Continue ? "Liste"
                                                                          : "L1");
  }
}

TEST(Fokus, EreignisseUndWechselInHandlern) {
  Tabfenster t;
  auto a = t.Neu("A", nullptr);
  auto b = t.Neu("B", nullptr);
  auto c = t.Neu("C", nullptr);
  t.Binde();
  Protokoll p;
  p.Beobachte(*a, "A");
  p.Beobachte(*b, "B");
  p.Beobachte(*c, "C");
  EXPECT_TRUE(t.m->Fokussiere(a.get()));
  EXPECT_TRUE(a->IsFocused());
  EXPECT_TRUE(t.m->Fokussiere(a.get()));
  EXPECT_THAT(p.Nimm(), ElementsAre("GotFocus A"));
  // A LostFocus handler that focuses a third element wins; B never gets GotFocus.
  auto h = RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { t.m->Fokussiere(c.get()); });
  a->AddHandler(UIElement::LostFocusEvent, h);
  EXPECT_FALSE(t.m->Fokussiere(b.get()));
  EXPECT_THAT(p.Nimm(), ElementsAre("LostFocus A", "GotFocus C"));
  EXPECT_EQ(t.Fokus(), "C");
  a->RemoveHandler(UIElement::LostFocusEvent, h);
  // Null clears the focus and the text-input state.
  t.m->MeldeTexteingabe(c.get(), true, {1, 2, 1, 10}, Tastaturart::EMail, Eingabeaktion::Weiter, false, false);
  EXPECT_TRUE(t.m->Texteingabe().Aktiv);
  EXPECT_TRUE(t.m->Fokussiere(nullptr));
  EXPECT_THAT(p.Nimm(), ElementsAre("LostFocus C"));
  EXPECT_FALSE(t.m->Texteingabe().Aktiv);
  EXPECT_FALSE(c->IsFocused());
  // Unfocusable elements are refused without events.
  b->SetFocusable(false);
  EXPECT_FALSE(t.m->Fokussiere(b.get()));
  EXPECT_FALSE(b->Focus());
  EXPECT_TRUE(p.Nimm().empty());
  // A press moves the focus to the nearest focusable element and clears the keyboard flag.
  t.m->SetTastaturFokus(true);
  t.inhalt->SetFocusable(true);
  t.namen[t.inhalt.get()] = "Inhalt";
  EXPECT_TRUE(LayoutManager::Aktualisiere(t.wurzel.get(), {100, 100}));
  t.m->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, {5, 5}, ZeigerTasten::Links,
                                          ZeigerTasten::Links, ModifierKeys::None, 0, 0.5f));
  EXPECT_EQ(t.Fokus(), "C");
  EXPECT_FALSE(t.m->TastaturFokus());
}

TEST(Fokus, VerlaesstEntfernteVersteckteUndAbgeschalteteTeilbaeume) {
  struct Fall {
    const char* name;
    std::function<void(Knoten&, Knoten&)> aendere;
  };
  const Fall faelle[] = {
      {"entfernt", [](Knoten& eltern, Knoten& platte) { eltern.RemoveVisualChild(&platte); }},
      {"versteckt", [](Knoten&, Knoten& platte) { platte.SetVisibility(Visibility::Collapsed); }},
      {"abgeschaltet", [](Knoten&, Knoten& platte) { platte.SetIsEnabled(false); }},
      {"nicht mehr fokussierbar",
       [](Knoten&, Knoten& platte) { static_cast<UIElement*>(platte.GetVisualChild(0))->SetFocusable(false); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Tabfenster t;
    auto aussen = t.Neu("Aussen", nullptr);
    auto platte = t.Neu("Platte", aussen.get(), false);
    auto feld = t.Neu("Feld", platte.get());
    t.Binde();
    t.m->Fokussiere(feld.get());
    f.aendere(*aussen, *platte);
    EXPECT_EQ(t.Fokus(), "Aussen");
    EXPECT_FALSE(feld->IsFocused());
  }
}

TEST(Fokus, FokusbereicheMerkenUndVergessen) {
  Tabfenster t;
  auto menue = t.Neu("Menue", nullptr, false);
  FocusManager::SetIsFocusScope(menue.get(), true);
  auto eintrag = t.Neu("Eintrag", menue.get());
  auto feld = t.Neu("Feld", nullptr);
  t.Binde();
  t.m->Fokussiere(feld.get());
  t.m->Fokussiere(eintrag.get());
  // Each scope remembers its own element; the window root is the outermost scope.
  EXPECT_EQ(FocusManager::GetFocusedElement(menue.get()), eintrag.get());
  EXPECT_EQ(FocusManager::GetFocusedElement(t.wurzel.get()), feld.get());
  EXPECT_EQ(FocusManager::GetFocusScope(eintrag.get()), menue.get());
  EXPECT_EQ(FocusManager::GetFocusScope(feld.get()), t.wurzel.get());
  EXPECT_FALSE(FocusManager::FokusZurueck(eintrag.get()));
  // A closing menu gives the focus back to where it was outside.
  EXPECT_TRUE(FocusManager::FokusZurueck(menue.get()));
  EXPECT_EQ(t.Fokus(), "Feld");
  t.inhalt->RemoveVisualChild(feld.get());
  EXPECT_EQ(FocusManager::GetFocusedElement(t.wurzel.get()), nullptr);
  EXPECT_FALSE(FocusManager::FokusZurueck(menue.get()));
  EXPECT_THROW(FocusManager::GetFocusScope(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(FocusManager::FokusZurueck(nullptr), basis::ArgumentNullFehler);
}

TEST(Texteingabe, TextKompositionUndZurueck) {
  Tabfenster t;
  auto feld = t.Neu("Feld", nullptr);
  t.Binde();
  Protokoll p;
  p.Beobachte(*t.inhalt, "Inhalt");
  std::vector<std::int32_t> zeichen;
  t.inhalt->AddHandler(UIElement::TextInputEvent,
                       RoutedEventHandler<TextInputEventArgs>::Neu(
                           [&](UIElement&, TextInputEventArgs& e) { zeichen.push_back(e.Zeichen()); }));
  auto komposition = [&](EingabeArt art, const std::u16string& text) {
    return t.m->Verarbeite(EingabeEreignis::Komposition(art, text, -1, 0));
  };
  // The back command with no focus reaches the window content.
  EingabeEreignis zurueck;
  zurueck.Art = EingabeArt::Zurueck;
  EXPECT_FALSE(t.m->Verarbeite(zurueck));
  EXPECT_THAT(p.Nimm(), ElementsAre("PreviewZurueck Inhalt", "Zurueck Inhalt"));
  t.m->Fokussiere(feld.get());
  p.Nimm();
  // Committed text that nobody takes arrives as text input, one scalar at a time.
  EXPECT_FALSE(komposition(EingabeArt::KompositionBeginn, u"日"));
  EXPECT_FALSE(komposition(EingabeArt::KompositionEnde, u"日本\U0001F600"));
  EXPECT_THAT(zeichen, ElementsAre(0x65E5, 0x672C, 0x1F600));
  EXPECT_EQ(p.Nimm().size(), 4u + 3u * 2u);
  // Taken: no text input follows; an empty end raises only the composition events.
  auto nimm = RoutedEventHandler<TextCompositionEventArgs>::Neu(
      [](UIElement&, TextCompositionEventArgs& e) { e.SetHandled(true); });
  feld->AddHandler(UIElement::TextCompositionEvent, nimm);
  zeichen.clear();
  EXPECT_TRUE(komposition(EingabeArt::KompositionEnde, u"日本"));
  EXPECT_TRUE(zeichen.empty());
  feld->RemoveHandler(UIElement::TextCompositionEvent, nimm);
  p.Nimm();
  EXPECT_FALSE(komposition(EingabeArt::KompositionEnde, u""));
  EXPECT_THAT(p.Nimm(), ElementsAre("PreviewTextComposition Inhalt", "TextComposition Inhalt"));
  EXPECT_TRUE(zeichen.empty());
  EXPECT_FALSE(t.m->Verarbeite(EingabeEreignis::Text('x', ModifierKeys::None, 0)));
  EXPECT_THAT(zeichen, ElementsAre('x'));
}

TEST(Texteingabe, ZustandWirdEinmalGemeldet) {
  Tabfenster t;
  auto feld = t.Neu("Feld", nullptr);
  auto anderes = t.Neu("Anderes", nullptr);
  t.Binde();
  EXPECT_TRUE(LayoutManager::Aktualisiere(t.wurzel.get(), {100, 100}));
  std::vector<TexteingabeZustand> gemeldet;
  auto abo = t.m->TexteingabeGeaendert().Abonniere([&](const TexteingabeZustand& z) { gemeldet.push_back(z); });
  t.m->Fokussiere(feld.get());
  auto melde = [&](UIElement* quelle, Rect caret, Tastaturart art = Tastaturart::Text) {
    t.m->MeldeTexteingabe(quelle, true, caret, art, static_cast<Eingabeaktion>(9), true, false);
  };
  melde(feld.get(), {1, 2, 1, 10});
  melde(feld.get(), {1, 2, 1, 10});
  melde(anderes.get(), {5, 5, 1, 10});
  ASSERT_EQ(gemeldet.size(), 1u);
  EXPECT_EQ(gemeldet[0].Caret, (Rect{1, 2, 1, 10}));
  EXPECT_EQ(gemeldet[0].Aktion, Eingabeaktion::Standard);
  EXPECT_TRUE(gemeldet[0].Mehrzeilig);
  feld->SetRenderTransform(Matrix{NAN, 0, 0, 1, 0, 0});
  melde(feld.get(), {1, 2, 1, 10}, static_cast<Tastaturart>(12));
  ASSERT_EQ(gemeldet.size(), 2u);
  EXPECT_EQ(gemeldet[1].Caret, (Rect{}));
  EXPECT_EQ(gemeldet[1].Tastatur, Tastaturart::Text);
  EXPECT_THROW(t.m->MeldeTexteingabe(nullptr, false, {}, {}, {}, false, false), basis::ArgumentNullFehler);
}

// --- steady state ----------------------------------------------------------------------------

TEST(Eingabeverwaltung, ZeigerbewegungUndTasteAllokierenNichts) {
  // 100 rows of 100 cells: 10,101 elements.
  auto raster = test::BaueRaster(100, 100);
  std::shared_ptr<Knoten> tief = raster;
  for (int i = 0; i < 200; ++i) {
    auto k = FrameworkElement::Neu<Knoten>();
    k->SetFocusable(i == 199);
    tief->AddVisualChild(k);
    tief = k;
  }
  auto wurzel = std::make_shared<Fensterwurzel>(raster);
  EingabeVerwaltung m(wurzel.get());
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {1000, 1000}));
  int gesehen = 0;
  tief->AddHandler(UIElement::KeyDownEvent,
                   RoutedEventHandler<KeyEventArgs>::Neu([&](UIElement&, KeyEventArgs&) { ++gesehen; }));
  ASSERT_TRUE(m.Fokussiere(tief.get()));
  auto bewege = [&](int i) {
    m.Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus,
                                         {5.0 + (i % 20) * 10, 5.0 + (i % 100) / 20 * 10}, ZeigerTasten::None,
                                         ZeigerTasten::None, ModifierKeys::None, i, 0.5f));
  };
  const auto taste = EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, false, 0, 30);
  for (int i = 0; i < 100; ++i) {
    bewege(i);
    m.Verarbeite(taste);
  }
  EXPECT_EQ(basis::allokationen::Zaehle([&] {
              for (int i = 0; i < 1000; ++i) {
                bewege(i);
                m.Verarbeite(taste);
              }
            }).Anforderungen,
            0);
  EXPECT_EQ(gesehen, 1100);
}

}  // namespace
}  // namespace varnek::ui
