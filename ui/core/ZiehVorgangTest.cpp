// Scripted drags: records in, drag events and their order out.
#include "ui/core/ZiehVorgang.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IHostZiehen.h"
#include "ui/core/OverlayEintrag.h"
#include "ui/core/Schreibrichtung.h"
#include "ui/core/Ziehzeiger.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using test::Knoten;
using test::Reihe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr auto Gedrueckt = EingabeArt::ZeigerGedrueckt;
constexpr auto Bewegt = EingabeArt::ZeigerBewegt;
constexpr auto Los = EingabeArt::ZeigerLosgelassen;
constexpr auto Verlassen = EingabeArt::ZeigerVerlassen;
constexpr auto Abgebrochen = EingabeArt::ZeigerAbgebrochen;
constexpr auto Links = ZeigerTasten::Links;
constexpr auto Copy = DragDropEffects::Copy;
constexpr auto Move = DragDropEffects::Move;
constexpr auto Link = DragDropEffects::Link;
constexpr auto Keiner = DragDropEffects::None;
constexpr auto Alle = DragDropEffects::All;

// Expected lines end in this number: 1 is Copy, 2 is Move, 4 is Link, so "DragOver A 2" means that
// A saw Move.
std::string Effekte(DragDropEffects e) { return std::to_string(static_cast<std::uint32_t>(e)); }

// A host window's drag-out service that records each request and keeps its result open.
struct Hinaus : IHostZiehen {
  // Two ways to refuse: kann = false declines before a request is made, while wirft lets the
  // request start and fail with an exception.
  bool kann = true;
  bool wirft = false;
  std::vector<std::shared_ptr<DataObject>> daten;
  std::vector<DragDropEffects> erlaubt;
  // Holds the result of the latest request. Tests play the host by fulfilling, failing or
  // cancelling it.
  std::shared_ptr<Ausstehend<DragDropEffects>> offen;

  bool KannHinausziehen() const override { return kann; }
  std::shared_ptr<Ausstehend<DragDropEffects>> ZieheHinausAsync(std::shared_ptr<DataObject> d,
                                                                DragDropEffects e) override {
    // Throws ahead of the recording, so a failed start leaves daten, erlaubt and offen as they
    // were.
    if (wirft) throw basis::OperationFehler("Das System kann das Ziehen nicht beginnen.");
    daten.push_back(std::move(d));
    erlaubt.push_back(e);
    offen = Ausstehend<DragDropEffects>::Neu();
    return offen;
  }
};

// Source S, targets A and B (each accepts drops), D that does not, in a 400 × 100 window.
struct Fenster {
  std::shared_ptr<Reihe> inhalt = FrameworkElement::Neu<Reihe>();
  std::shared_ptr<Knoten> s = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> a = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> b = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> d = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<EingabeVerwaltung> m;
  Hinaus host;
  std::vector<std::string> zeilen;
  // Effects the named target's DragOver and Drop handlers answer with.
  DragDropEffects antwortA = Alle, antwortB = Alle;

  Fenster() {
    // With a step of 100 the children sit side by side: S from x = 0, A from 100, B from 200 and D
    // from 300. A record at x = 150 therefore hits A, and x = 350 hits D.
    inhalt->Schritt = 100;
    for (auto& k : {s, a, b, d}) inhalt->AddVisualChild(k);
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
    m = std::make_unique<EingabeVerwaltung>(wurzel.get());
    m->SetzeHostZiehen(&host);
    // The scripted positions presume arranged children, so the layout runs before any pointer
    // record is sent.
    EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {400, 100}));
    a->SetAllowDrop(true);
    b->SetAllowDrop(true);
    Beobachte(*a, "A", &antwortA);
    Beobachte(*b, "B", &antwortB);
    // D gets no answer and no AllowDrop, but it is still recorded, so an event sent to it by
    // mistake would show up in zeilen.
    Beobachte(*d, "D", nullptr);
  }
  // Logs eight drag events of one element into the shared list, which keeps their order across
  // elements. The handlers capture this and a pointer to antwortA or antwortB, so a Fenster must
  // stay where it was built; a test can change the answer later and the handlers see it.
  void Beobachte(UIElement& e, const std::string& name, DragDropEffects* antwort) {
    // The casts give the braced list a single element type; without one a range-for could not
    // deduce it.
    for (const RoutedEvent* ereignis : {static_cast<const RoutedEvent*>(UIElement::PreviewDragEnterEvent),
                                        static_cast<const RoutedEvent*>(UIElement::DragEnterEvent),
                                        static_cast<const RoutedEvent*>(UIElement::PreviewDragOverEvent),
                                        static_cast<const RoutedEvent*>(UIElement::DragOverEvent),
                                        static_cast<const RoutedEvent*>(UIElement::PreviewDragLeaveEvent),
                                        static_cast<const RoutedEvent*>(UIElement::DragLeaveEvent),
                                        static_cast<const RoutedEvent*>(UIElement::PreviewDropEvent),
                                        static_cast<const RoutedEvent*>(UIElement::DropEvent)})
      e.AddHandler(ereignis,
                   RoutedEventHandler<DragEventArgs>::Neu(
                       [this, name, ereignis, antwort, &e](UIElement& sender, DragEventArgs& args) {
                         // Calls with another sender are dropped, so a line names the element the
                         // handler was registered on.
                         if (&sender != &e) return;
                         // Written before the answer is set, so the line shows the effects that
                         // came in. "DragOver A 2" is logged even though the handler then answers
                         // All.
                         zeilen.push_back(ereignis->Name() + " " + name + " " + Effekte(args.Effects()));
                         if (antwort && (ereignis == UIElement::DragOverEvent || ereignis == UIElement::DropEvent))
                           args.SetEffects(*antwort);
                       }),
                   true);
  }
  bool Zeiger(EingabeArt art, Point pos, ZeigerTasten tasten = ZeigerTasten::None,
              ModifierKeys mod = ModifierKeys::None, std::uint32_t id = 1, ZeigerArt zeigerArt = ZeigerArt::Maus) {
    // A move changes no button. The other kinds of record report the left button as the changed
    // one, whatever tasten says is still held.
    const auto geaendert = art == Bewegt ? ZeigerTasten::None : Links;
    return m->Verarbeite(EingabeEreignis::Zeiger(art, id, zeigerArt, pos, tasten, geaendert, mod, 0, 0.5f));
  }
  // Presses on S and starts a drag of the data.
  std::shared_ptr<ZiehVorgang> Starte(std::shared_ptr<DataObject> daten, DragDropEffects erlaubt = Alle) {
    // DoDragDrop refuses to begin without a pressed pointer, so the press has to come first.
    // Clearing the list afterwards leaves just the lines of the drag itself.
    Zeiger(Gedrueckt, {50, 50}, Links);
    zeilen.clear();
    return DragDrop::DoDragDrop(s.get(), std::move(daten), erlaubt);
  }
  // Empties the list while returning it, so the next expectation sees only what happened since
  // this call.
  std::vector<std::string> Nimm() { return std::exchange(zeilen, {}); }
};

std::shared_ptr<DataObject> MitText(std::u16string text = u"Brief") {
  auto d = std::make_shared<DataObject>();
  d->SetText(std::move(text));
  return d;
}

TEST(ZiehenHinaus, ZielWechselUndAblegenInDerReihenfolgeDerPaare) {
  Fenster f;
  auto z = f.Starte(MitText());
  ASSERT_TRUE(z);
  EXPECT_EQ(f.m->ZiehenHinaus(), z);
  EXPECT_THAT(f.Nimm(), IsEmpty());  // still over the source
  // S does not accept drops, so the drag starts without a target and shows the refusing cursor.
  EXPECT_EQ(f.m->Cursor(), Cursors::No());

  f.Zeiger(Bewegt, {150, 50}, Links);
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragEnter A 2", "DragEnter A 2", "PreviewDragOver A 2", "DragOver A 2"));
  EXPECT_EQ(z->Ziel(), f.a.get());
  // The index follows the effect in force: 0 for Move here, 1 for Copy in the test with the
  // handled preview.
  EXPECT_EQ(f.m->Cursor(), Cursors::Ziehen(0));

  // Control proposes Copy.
  f.Zeiger(Bewegt, {250, 50}, Links, ModifierKeys::Control);
  // A was entered with Move (2), but its leave events already carry Copy (1): the new proposal is
  // worked out from the modifier keys before the target changes. The old target is left completely
  // before the new one is entered.
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragLeave A 1", "DragLeave A 1", "PreviewDragEnter B 1", "DragEnter B 1",
                                    "PreviewDragOver B 1", "DragOver B 1"));
  EXPECT_EQ(z->Effekte(), Move);  // the handler answered All, the first of which is Move

  f.Zeiger(Los, {250, 50}, ZeigerTasten::None, ModifierKeys::Control);
  // The drop events carry the proposal again (1), not the Move that the last DragOver settled on.
  // The handler's answer to Drop then decides the result.
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDrop B 1", "Drop B 1"));
  EXPECT_FALSE(z->Aktiv());
  EXPECT_EQ(z->Ergebnis(), Move);
  // The pending result is fulfilled by the end of the drag, so a waiting caller gets the same
  // value as Ergebnis().
  EXPECT_EQ(z->AusstehendesErgebnis()->Wert(), Move);
  EXPECT_EQ(f.m->ZiehenHinaus(), nullptr);
  EXPECT_EQ(f.m->Cursor(), Cursors::Arrow());
  EXPECT_TRUE(f.b->IsPointerOver());  // the release looks for the element under the pointer again
}

// Control asks for Copy, Control with Shift for Link, anything else here for Move. If the wanted
// effect is not allowed, the first allowed one in the order Move, Copy, Link is proposed:
// Control+Shift with Copy | Move allowed gives Move, and Control with just Link allowed gives
// Link.
TEST(ZiehenHinaus, VorgeschlagenerEffekt) {
  struct Fall {
    const char* name;
    ModifierKeys tasten;
    DragDropEffects erlaubt;
    DragDropEffects vorschlag;
  } faelle[] = {
      {"nichts gedrückt", ModifierKeys::None, Alle, Move},
      {"Strg", ModifierKeys::Control, Alle, Copy},
      {"Strg+Umschalt", ModifierKeys::Control | ModifierKeys::Shift, Alle, Link},
      {"Umschalt allein", ModifierKeys::Shift, Alle, Move},
      {"nur Kopieren erlaubt", ModifierKeys::None, Copy, Copy},
      {"Verknüpfen nicht erlaubt", ModifierKeys::Control | ModifierKeys::Shift, Copy | Move, Move},
      {"nur Verknüpfen erlaubt", ModifierKeys::Control, Link, Link},
      {"nichts erlaubt", ModifierKeys::None, Keiner, Keiner},
      {"hohe Bits abgeschnitten", ModifierKeys::None, static_cast<DragDropEffects>(8 | 1), Copy},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // A fresh window per case keeps the drag, target and modifier state of one case out of the
    // next.
    Fenster f;
    auto z = f.Starte(MitText(), fall.erlaubt);
    ASSERT_TRUE(z);
    // Bits above the three effects are masked off when the drag starts: 8 | 1 becomes 1, which is
    // Copy.
    EXPECT_LE(static_cast<std::uint32_t>(z->Erlaubt()), 7u);
    f.Zeiger(Bewegt, {150, 50}, Links, fall.tasten);
    ASSERT_FALSE(f.zeilen.empty());
    // The first line is taken because it is logged before a handler has answered, so it shows the
    // bare proposal.
    EXPECT_EQ(f.zeilen.front(), "PreviewDragEnter A " + Effekte(fall.vorschlag));
    EXPECT_EQ(z->Vorgabe(), fall.vorschlag);
  }
}

TEST(ZiehenHinaus, UnerlaubterEffektGibtVerlassenStattAblegen) {
  Fenster f;
  f.antwortA = Link;  // not allowed
  auto z = f.Starte(MitText(), Copy | Move);
  f.Zeiger(Bewegt, {150, 50}, Links);
  // The answer is intersected with the allowed effects: Link (4) and Copy | Move (3) share no bit,
  // which leaves None.
  EXPECT_EQ(z->Effekte(), Keiner);
  EXPECT_EQ(f.m->Cursor(), Cursors::No());
  f.Nimm();
  f.Zeiger(Los, {150, 50});
  // Releasing over a target whose effect is None sends the leave pair in place of the drop pair,
  // so the target can still undo its highlighting. The lines show the proposal 2, not the refused
  // answer.
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragLeave A 2", "DragLeave A 2"));
  EXPECT_EQ(z->Ergebnis(), Keiner);
}

TEST(ZiehenHinaus, BehandelteVorschauUnterdruecktDasHauptereignisIhreEffekteZaehlen) {
  Fenster f;
  // Registered after the recorder from the constructor, which therefore still logs the incoming 2
  // before this handler sets Copy.
  f.a->AddHandler(UIElement::PreviewDragOverEvent,
                  RoutedEventHandler<DragEventArgs>::Neu([](UIElement&, DragEventArgs& e) {
                    e.SetEffects(DragDropEffects::Copy);
                    e.SetHandled(true);
                  }));
  auto z = f.Starte(MitText());
  f.Zeiger(Bewegt, {150, 50}, Links);
  // "DragOver A 2" is missing because the preview was handled. The recorder's answer All is given
  // in DragOver, so it never takes part and the preview's Copy stands.
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragEnter A 2", "DragEnter A 2", "PreviewDragOver A 2"));
  EXPECT_EQ(z->Effekte(), Copy);
  EXPECT_EQ(f.m->Cursor(), Cursors::Ziehen(1));
}

TEST(ZiehenHinaus, LoslassenOhneZielEndetOhneEffektUndOhneAblegen) {
  Fenster f;
  auto z = f.Starte(MitText());
  f.Zeiger(Bewegt, {350, 50}, Links);  // D does not accept drops
  f.Zeiger(Los, {350, 50});
  // D's recorder is attached, so an empty list shows that an element without AllowDrop gets
  // neither enter, leave nor drop events.
  EXPECT_THAT(f.Nimm(), IsEmpty());
  EXPECT_EQ(z->Ergebnis(), Keiner);
  EXPECT_FALSE(z->Aktiv());
}

TEST(ZiehenHinaus, EscapeBrichtAbUndWirdVerschluckt) {
  Fenster f;
  int tasten = 0;
  // The preview handler sits on the root, so a key that was routed into the tree would be counted
  // here. A count of 0 means that Escape was consumed by the drag before routing.
  f.wurzel->AddHandler(UIElement::PreviewKeyDownEvent,
                       RoutedEventHandler<KeyEventArgs>::Neu([&](UIElement&, KeyEventArgs&) { ++tasten; }));
  auto z = f.Starte(MitText());
  f.Zeiger(Bewegt, {150, 50}, Links);
  f.Nimm();
  EXPECT_TRUE(f.m->Verarbeite(EingabeEreignis::Taste(true, Key::Escape, ModifierKeys::None, false, 0, 1)));
  // Cancelling leaves the current target first, with the same pair as a normal target change.
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragLeave A 2", "DragLeave A 2"));
  EXPECT_EQ(tasten, 0);
  EXPECT_FALSE(z->Aktiv());
  EXPECT_EQ(z->Ergebnis(), Keiner);
  EXPECT_EQ(f.m->ZiehenHinaus(), nullptr);
  EXPECT_EQ(f.m->Cursor(), Cursors::Arrow());
  // Without a drag, Escape is an ordinary key again.
  f.m->Verarbeite(EingabeEreignis::Taste(true, Key::Escape, ModifierKeys::None, false, 0, 1));
  EXPECT_EQ(tasten, 1);
}

TEST(ZiehenHinaus, AmFensterrandAnDenHostUebergeben) {
  Fenster f;
  auto daten = MitText();
  auto z = f.Starte(daten, Copy | Move);
  f.Zeiger(Bewegt, {150, 50}, Links);
  f.Nimm();
  // Inside the window nothing is handed over.
  f.Zeiger(Bewegt, {299, 99}, Links);
  EXPECT_THAT(f.host.daten, IsEmpty());
  f.Nimm();
  // The window is 400 wide, so x = 450 is outside and triggers the handover. B is left before the
  // host takes over, and afterwards the drag has no target.
  f.Zeiger(Bewegt, {450, 50}, Links);
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragLeave B 2", "DragLeave B 2"));
  ASSERT_EQ(f.host.daten.size(), 1u);
  EXPECT_EQ(f.host.daten[0], daten);
  // The host receives the full allowed set, not the effect proposed or chosen last, because the
  // foreign target makes its own choice.
  EXPECT_EQ(f.host.erlaubt[0], Copy | Move);
  EXPECT_TRUE(z->Uebergeben());
  // Handed over does not mean finished: the drag stays active, and the manager keeps it, until the
  // host's result arrives.
  EXPECT_TRUE(z->Aktiv());
  EXPECT_EQ(z->Ziel(), nullptr);
  EXPECT_EQ(f.m->Cursor(), Cursors::No());
  // Further records of that pointer are swallowed until the host is done.
  EXPECT_TRUE(f.Zeiger(Bewegt, {150, 50}, Links));
  // Even the release does not end the drag now; it is consumed and reaches no target.
  EXPECT_TRUE(f.Zeiger(Los, {150, 50}));
  EXPECT_THAT(f.Nimm(), IsEmpty());
  EXPECT_TRUE(z->Aktiv());
  // The host's result is limited to the allowed effects.
  f.host.offen->Erfuelle(Alle);
  EXPECT_FALSE(z->Aktiv());
  // The host reports All (7), of which Copy | Move (3) is allowed, and the first effect of that is
  // Move.
  EXPECT_EQ(z->Ergebnis(), Move);
  EXPECT_EQ(f.m->ZiehenHinaus(), nullptr);
  EXPECT_EQ(f.m->Cursor(), Cursors::Arrow());
}

// A handover needs a host that can do it and data with more than EintraegeFormat. When it is
// refused, a move outside keeps the drag running because the pointer may return, while a pointer
// that has left the window ends it. A cancelled pointer ends it even if the host could have taken
// over.
TEST(ZiehenHinaus, UebergabeNurWennEsGehtSonstWeiterImFenster) {
  struct Fall {
    const char* name;
    bool kann;
    bool nurEintraege;
    EingabeArt art;
    bool uebergeben;
    bool aktivDanach;
  } faelle[] = {
      {"Bewegung hinaus", true, false, Bewegt, true, true},
      {"Zeiger verlässt das Fenster", true, false, Verlassen, true, true},
      {"Host kann nicht: Bewegung bleibt im Fenster", false, false, Bewegt, false, true},
      {"Host kann nicht: Verlassen bricht ab", false, false, Verlassen, false, false},
      {"nur Einträge: Bewegung bleibt im Fenster", true, true, Bewegt, false, true},
      {"nur Einträge: Verlassen bricht ab", true, true, Verlassen, false, false},
      {"abgebrochener Zeiger", true, false, Abgebrochen, false, false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Fenster f;
    f.host.kann = fall.kann;
    auto daten = std::make_shared<DataObject>();
    if (fall.nurEintraege)
      daten->SetData(DataObject::EintraegeFormat, 3);
    else
      daten->SetText(u"x");
    auto z = f.Starte(daten);
    // x = -5 lies beyond the left edge, so the move records count as outside too.
    f.Zeiger(fall.art, {-5, 50}, Links);
    EXPECT_EQ(z->Uebergeben(), fall.uebergeben);
    EXPECT_EQ(f.host.daten.size(), fall.uebergeben ? 1u : 0u);
    EXPECT_EQ(z->Aktiv(), fall.aktivDanach);
  }
}

// Three ways for the host to fail: at the start, through the pending result, and by cancelling.
// All three end the drag with None.
TEST(ZiehenHinaus, HostfehlerWerdenGemeldetUndEndenOhneEffekt) {
  {
    SCOPED_TRACE("Start scheitert");
    test::TestSenke senke(true);
    Fenster f;
    f.host.wirft = true;
    auto z = f.Starte(MitText());
    f.Zeiger(Bewegt, {500, 50}, Links);
    // The message arrives at the sink and the pointer record returns normally. Tests that build
    // the sink with false expect the exception at the caller instead.
    EXPECT_THAT(senke.Texte(), ElementsAre("Das System kann das Ziehen nicht beginnen."));
    EXPECT_FALSE(z->Aktiv());
    EXPECT_EQ(z->Ergebnis(), Keiner);
  }
  {
    SCOPED_TRACE("Ergebnis scheitert, der innerste Fehler wird gemeldet");
    test::TestSenke senke(true);
    Fenster f;
    auto z = f.Starte(MitText());
    f.Zeiger(Bewegt, {500, 50}, Links);
    // throw_with_nested attaches the exception being handled at that moment, so it has to run
    // inside the inner catch. The outer catch then captures "aussen" with "innen" nested in it for
    // the pending result.
    try {
      try {
        throw basis::EinAusgabeFehler("innen");
      } catch (...) {
        std::throw_with_nested(basis::OperationFehler("aussen"));
      }
    } catch (...) {
      f.host.offen->Scheitere(std::current_exception());
    }
    // Just the innermost message is reported; the wrapper "aussen" does not appear.
    EXPECT_THAT(senke.Texte(), ElementsAre("innen"));
    EXPECT_EQ(z->Ergebnis(), Keiner);
    EXPECT_FALSE(z->Aktiv());
  }
  {
    SCOPED_TRACE("Ergebnis abgebrochen");
    Fenster f;
    auto z = f.Starte(MitText());
    f.Zeiger(Bewegt, {500, 50}, Links);
    f.host.offen->BrichAb();
    EXPECT_EQ(z->Ergebnis(), Keiner);
    EXPECT_FALSE(z->Aktiv());
  }
}

// The drag is marked as handed over before A is left, and the host is asked after that. An
// exception from DragLeave falls between the two: Uebergeben() is true, but the host has no
// request, so no result will ever arrive. The release is swallowed as in a real handover, which
// leaves Escape as the way out.
TEST(ZiehenHinaus, VerlassenWirftBeimUebergebenNurEscapeBeendetEs) {
  test::TestSenke senke(false);
  Fenster f;
  f.a->AddHandler(UIElement::DragLeaveEvent, RoutedEventHandler<DragEventArgs>::Neu([](UIElement&, DragEventArgs&) {
                    throw basis::OperationFehler("kaputt");
                  }));
  auto z = f.Starte(MitText());
  f.Zeiger(Bewegt, {150, 50}, Links);
  EXPECT_THROW(f.Zeiger(Bewegt, {500, 50}, Links), basis::OperationFehler);
  EXPECT_TRUE(z->Uebergeben());
  EXPECT_TRUE(f.host.daten.empty());
  EXPECT_TRUE(f.Zeiger(Los, {500, 50}));
  EXPECT_TRUE(z->Aktiv());
  EXPECT_TRUE(f.m->Verarbeite(EingabeEreignis::Taste(true, Key::Escape, ModifierKeys::None, false, 0, 1)));
  EXPECT_FALSE(z->Aktiv());
  EXPECT_EQ(f.m->ZiehenHinaus(), nullptr);
}

TEST(ZiehenHinaus, HostErgebnisNachDemEndeDerVerwaltung) {
  Fenster f;
  auto z = f.Starte(MitText());
  f.Zeiger(Bewegt, {500, 50}, Links);
  ASSERT_TRUE(z->Uebergeben());
  // Keeps the pending result at hand while the manager goes away, as a system drag can finish
  // after its window has closed.
  auto offen = f.host.offen;
  f.m.reset();
  // The completion must not reach into the destroyed manager, yet the drag itself still has to end
  // with the host's effect.
  offen->Erfuelle(Move);
  EXPECT_FALSE(z->Aktiv());
  EXPECT_EQ(z->Ergebnis(), Move);
}

TEST(ZiehenHinaus, BeginnBrauchtEinenGedruecktenZeigerUndNurEinZiehenZugleich) {
  Fenster f;
  // A move without a button leaves no pressed pointer, so the request is turned down with null and
  // not with an exception.
  f.Zeiger(Bewegt, {50, 50});
  EXPECT_EQ(DragDrop::DoDragDrop(f.s.get(), MitText(), Alle), nullptr);
  EXPECT_EQ(f.m->ZiehenHinaus(), nullptr);
  auto z = f.Starte(MitText());
  ASSERT_TRUE(z);
  EXPECT_EQ(DragDrop::DoDragDrop(f.s.get(), MitText(), Alle), nullptr);
  // The refused second request must leave the running drag in place.
  EXPECT_EQ(f.m->ZiehenHinaus(), z);

  auto draussen = FrameworkElement::Neu<Knoten>();
  // An element that belongs to no window is refused with null as well, whereas null arguments are
  // misuse and throw.
  EXPECT_EQ(DragDrop::DoDragDrop(draussen.get(), MitText(), Alle), nullptr);
  EXPECT_THROW(DragDrop::DoDragDrop(nullptr, MitText(), Alle), basis::ArgumentNullFehler);
  EXPECT_THROW(DragDrop::DoDragDrop(f.s.get(), nullptr, Alle), basis::ArgumentNullFehler);
}

TEST(ZiehenHinaus, DerFaengerVerliertDenFangZuerst) {
  Fenster f;
  std::vector<std::string> folge;
  // The capture is taken inside the press that Starte sends, so S already holds the pointer when
  // the drag begins.
  f.s->AddHandler(UIElement::PointerPressedEvent,
                  RoutedEventHandler<PointerEventArgs>::Neu(
                      [&](UIElement&, PointerEventArgs& e) { f.m->Fange(f.s.get(), e.ZeigerId()); }));
  f.s->AddHandler(UIElement::PointerCaptureLostEvent,
                  RoutedEventHandler<PointerEventArgs>::Neu([&](UIElement&, PointerEventArgs&) {
                    folge.push_back("PointerCaptureLost S");
                    // Checked from within the event: the capture is lost before the manager
                    // registers the drag, so the handler still sees no drag running.
                    EXPECT_EQ(f.m->ZiehenHinaus(), nullptr);
                  }));
  auto z = f.Starte(MitText());
  ASSERT_TRUE(z);
  EXPECT_THAT(folge, ElementsAre("PointerCaptureLost S"));
  EXPECT_EQ(f.m->Fang(1), nullptr);
}

TEST(ZiehenHinaus, ZiehbildImOverlayFolgtDemZeiger) {
  Fenster f;
  // Presses by hand because Starte has no parameter for a drag image.
  f.Zeiger(Gedrueckt, {50, 50}, Links);
  auto bild = FrameworkElement::Neu<Knoten>();
  auto z = DragDrop::DoDragDrop(f.s.get(), MitText(), Alle, bild);
  ASSERT_TRUE(z && z->Abbild());
  const auto& eintrag = z->Abbild();
  EXPECT_EQ(eintrag->Child(), bild);
  EXPECT_DOUBLE_EQ(eintrag->Opacity(), 0.7);
  EXPECT_FALSE(eintrag->IsHitTestVisible());
  // Entry and image both opt out of hit testing; otherwise the image under the pointer could be
  // found instead of A.
  EXPECT_FALSE(bild->IsHitTestVisible());
  // The image sits 2 to the right of and 2 below the pointer: {50, 50} gives {52, 52}, and later
  // {150, 40} gives {152, 42}.
  EXPECT_EQ(eintrag->Position(), (Point{52, 52}));
  f.Zeiger(Bewegt, {150, 40}, Links);
  EXPECT_EQ(eintrag->Position(), (Point{152, 42}));
  // The image does not hide the target below it.
  EXPECT_EQ(z->Ziel(), f.a.get());
  f.Zeiger(Los, {150, 40});
  // The end of the drag takes the image out of the entry and the entry out of the overlay.
  EXPECT_EQ(eintrag->Child(), nullptr);
  EXPECT_EQ(eintrag->VisualParent(), nullptr);
}

TEST(ZiehenHinaus, EntferntesZielWirdVergessen) {
  Fenster f;
  auto z = f.Starte(MitText());
  f.Zeiger(Bewegt, {150, 50}, Links);
  f.Nimm();
  // Disabled, it keeps the target until the next move leaves it.
  f.a->SetIsEnabled(false);
  EXPECT_EQ(z->Ziel(), f.a.get());
  f.a->SetIsEnabled(true);
  // Unlike disabling, removal from the tree clears the target at once, without waiting for the
  // next pointer record.
  f.inhalt->RemoveVisualChild(f.a);
  EXPECT_EQ(z->Ziel(), nullptr);
  // Gives up the fixture's reference to A, so the release that follows must work without the
  // removed element. It finds no target and sends neither leave nor drop.
  f.a.reset();
  f.Zeiger(Los, {150, 50});
  EXPECT_THAT(f.Nimm(), IsEmpty());
  EXPECT_EQ(z->Ergebnis(), Keiner);
}

TEST(ZiehenHinaus, TouchZeigerGibtSeinenPlatzNachDemAblegenZurueck) {
  Fenster f;
  // Starte presses with mouse pointer 1, so the touch press with id 7 is sent directly. The later
  // records need the same id to belong to this drag.
  f.Zeiger(Gedrueckt, {50, 50}, Links, ModifierKeys::None, 7, ZeigerArt::Touch);
  auto z = DragDrop::DoDragDrop(f.s.get(), MitText(), Alle);
  ASSERT_TRUE(z);
  f.Zeiger(Bewegt, {150, 50}, Links, ModifierKeys::None, 7, ZeigerArt::Touch);
  f.Zeiger(Los, {150, 50}, ZeigerTasten::None, ModifierKeys::None, 7, ZeigerArt::Touch);
  EXPECT_EQ(z->Ergebnis(), Move);
  // A touch pointer is gone after its release, so its slot must be free again and A no longer
  // hovered. The mouse in the first test still hovers over B after the drop.
  for (std::int32_t i = 0; i < EingabeVerwaltung::Zeigerplaetze; ++i) EXPECT_FALSE(f.m->Platz(i).Belegt) << i;
  EXPECT_FALSE(f.a->IsPointerOver());
}

// --- outside data over the window -------------------------------------------------------------

TEST(Ablage, DarueberVerlassenAblegen) {
  Fenster f;
  auto daten = MitText();
  // Allows Copy | Link by default. Move is missing, so without modifiers the proposal falls to
  // Copy, which is why the first lines end in 1.
  auto ablage = [&](EingabeArt art, Point pos, std::shared_ptr<DataObject> d = nullptr,
                    DragDropEffects erlaubt = Copy | Link, ModifierKeys mod = ModifierKeys::None) {
    return f.m->Verarbeite(EingabeEreignis::Ablage(art, pos, std::move(d), erlaubt, mod, 0));
  };
  // The return value says whether the element at that position would accept the data; over D it is
  // false.
  EXPECT_TRUE(ablage(EingabeArt::AblageDarueber, {150, 50}, daten));
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragEnter A 1", "DragEnter A 1", "PreviewDragOver A 1", "DragOver A 1"));
  auto a = f.m->Ablage();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Quelle(), nullptr);
  // Outside data has no source element and no pointer of this window, hence null and -1.
  EXPECT_EQ(a->ZeigerId(), -1);
  EXPECT_EQ(a->Daten(), daten);
  EXPECT_EQ(f.m->Cursor(), Cursors::Arrow());  // only an internal drag shows its cursor

  // A later record with new data replaces it; one without keeps it.
  auto neu = MitText(u"anders");
  EXPECT_FALSE(ablage(EingabeArt::AblageDarueber, {350, 50}, neu));
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragLeave A 1", "DragLeave A 1"));
  EXPECT_EQ(a->Daten(), neu);
  EXPECT_TRUE(
      ablage(EingabeArt::AblageDarueber, {250, 50}, nullptr, Copy | Link, ModifierKeys::Control | ModifierKeys::Shift));
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragEnter B 4", "DragEnter B 4", "PreviewDragOver B 4", "DragOver B 4"));
  EXPECT_EQ(a->Daten(), neu);

  EXPECT_TRUE(
      ablage(EingabeArt::AblageAbgelegt, {250, 50}, nullptr, Copy | Link, ModifierKeys::Control | ModifierKeys::Shift));
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDrop B 4", "Drop B 4"));
  // The last proposal was Link, but the answer decides: All (7) and Copy | Link (5) leave 5, and
  // Copy precedes Link.
  EXPECT_EQ(f.m->LetzterAblageEffekt(), Copy);  // All answered, the first allowed of it
  EXPECT_EQ(f.m->Ablage(), nullptr);

  // Leaving cancels a running drop-in.
  EXPECT_TRUE(ablage(EingabeArt::AblageDarueber, {150, 50}, daten));
  f.Nimm();
  EXPECT_FALSE(ablage(EingabeArt::AblageVerlassen, {0, 0}));
  EXPECT_THAT(f.Nimm(), ElementsAre("PreviewDragLeave A 1", "DragLeave A 1"));
  EXPECT_EQ(f.m->Ablage(), nullptr);
  // The effect of the earlier drop was Copy, so a cancelled drop-in resets it and does not leave
  // the old value standing.
  EXPECT_EQ(f.m->LetzterAblageEffekt(), Keiner);
}

TEST(Ablage, OhneAnnehmendesZielIstDerLetzteEffektKeiner) {
  Fenster f;
  f.antwortA = Keiner;
  struct Fall {
    const char* name;
    Point position;
  } faelle[] = {{"kein Ziel", {350, 50}}, {"Ziel nimmt nichts", {150, 50}}};
  // Both cases share one window, so the second also relies on the first having ended its drop-in
  // completely.
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_FALSE(f.m->Verarbeite(
        EingabeEreignis::Ablage(EingabeArt::AblageDarueber, fall.position, nullptr, Alle, ModifierKeys::None, 0)));
    EXPECT_FALSE(f.m->Verarbeite(
        EingabeEreignis::Ablage(EingabeArt::AblageAbgelegt, fall.position, nullptr, Alle, ModifierKeys::None, 0)));
    EXPECT_EQ(f.m->LetzterAblageEffekt(), Keiner);
    EXPECT_EQ(f.m->Ablage(), nullptr);
  }
  EXPECT_EQ(f.zeilen.back(), "DragLeave A 2");  // the target that accepts nothing gets no drop
}

TEST(Ablage, WaehrendEinesInternenZiehensIgnoriert) {
  Fenster f;
  auto z = f.Starte(MitText());
  // The internal drag owns the window, so the record is refused and neither a drop-in nor an event
  // results.
  EXPECT_FALSE(f.m->Verarbeite(
      EingabeEreignis::Ablage(EingabeArt::AblageDarueber, {150, 50}, MitText(), Alle, ModifierKeys::None, 0)));
  EXPECT_EQ(f.m->Ablage(), nullptr);
  EXPECT_THAT(f.Nimm(), IsEmpty());
  // Once handed over, outside data may come in again (the system drag may come back).
  f.Zeiger(Bewegt, {500, 50}, Links);
  ASSERT_TRUE(z->Uebergeben());
  EXPECT_TRUE(f.m->Verarbeite(
      EingabeEreignis::Ablage(EingabeArt::AblageDarueber, {150, 50}, MitText(), Alle, ModifierKeys::None, 0)));
  EXPECT_NE(f.m->Ablage(), nullptr);
}

TEST(Ablage, HandlerfehlerBeendenDasAblegenTrotzdem) {
  test::TestSenke senke(false);
  Fenster f;
  f.b->AddHandler(UIElement::DropEvent, RoutedEventHandler<DragEventArgs>::Neu([](UIElement&, DragEventArgs&) {
                    throw basis::OperationFehler("kaputt");
                  }));
  // A drop-in can start without data; the target is entered all the same.
  f.m->Verarbeite(EingabeEreignis::Ablage(EingabeArt::AblageDarueber, {250, 50}, nullptr, Copy, ModifierKeys::None, 0));
  // The exception reaches the caller, but the drop-in is closed first and its effect is None, even
  // though B's recorder answered All.
  EXPECT_THROW(f.m->Verarbeite(EingabeEreignis::Ablage(EingabeArt::AblageAbgelegt, {250, 50}, nullptr, Copy,
                                                       ModifierKeys::None, 0)),
               basis::OperationFehler);
  EXPECT_EQ(f.m->Ablage(), nullptr);
  EXPECT_EQ(f.m->LetzterAblageEffekt(), Keiner);
}

// --- positions and cursors ----------------------------------------------------------------------

TEST(DragEventArgs, PositionImElement) {
  Fenster f;
  // The position is given in window coordinates. A starts at x = 100, so {150, 30} becomes {50,
  // 30} inside A.
  DragEventArgs e(UIElement::DragOverEvent, MitText(), Alle, Move, {150, 30}, ModifierKeys::None);
  EXPECT_EQ(e.GetPosition(f.a.get()), (Point{50, 30}));
  // An all-zero matrix has no inverse, so no point in A matches the position. The result is NaN in
  // both coordinates and not an exception.
  f.a->SetValue(Visual::RenderTransformProperty, Matrix{0, 0, 0, 0, 0, 0});
  const Point p = e.GetPosition(f.a.get());
  EXPECT_TRUE(std::isnan(p.X) && std::isnan(p.Y));
  EXPECT_THROW(e.GetPosition(nullptr), basis::ArgumentNullFehler);
}

TEST(Ziehzeiger, BildUndHotspot) {
  for (std::int32_t art = 0; art < 3; ++art) {
    SCOPED_TRACE(art);
    auto c = Ziehzeiger::Erzeuge(art);
    ASSERT_TRUE(c->Bild());
    EXPECT_EQ(c->Bild()->Breite(), 32);
    EXPECT_EQ(c->Bild()->Hoehe(), 32);
    EXPECT_EQ(c->Bild()->DpiX(), 96);
    EXPECT_EQ(c->HotspotX(), 0);
    EXPECT_EQ(c->HotspotY(), 0);
    const auto px = c->Bild()->Pixeldaten();
    // Pixels are stored row by row, 32 to a row, so row 19, column 12 is index 19 * 32 + 12 = 620.
    auto bei = [&](int zeile, int spalte) { return px[static_cast<std::size_t>(zeile * 32 + spalte)]; };
    EXPECT_EQ(bei(0, 0), 0xFF000000u);  // arrow tip
    EXPECT_EQ(bei(2, 1), 0xFFFFFFFFu);  // arrow inside
    EXPECT_EQ(bei(0, 1), 0u);           // beside the arrow
    EXPECT_EQ(bei(31, 31), 0u);         // beside the badge
    // 19 + 12 = 31 is not divisible by 3, so this pixel of the badge outline is black in the
    // dashed variant 0 as well.
    EXPECT_EQ(bei(19, 12), 0xFF000000u);
    EXPECT_EQ(bei(19, 14), art == 0 ? 0xFFFFFFFFu : 0xFF000000u);  // 33 is divisible by 3: a gap in the dashes
    EXPECT_EQ(bei(25, 18), art == 0 ? 0xFFFFFFFFu : 0xFF000000u);  // the plus and the link arrow cross here
    // These two pixels are black just for art 2, which tells the link arrow from the plus.
    EXPECT_EQ(bei(22, 21), art == 2 ? 0xFF000000u : 0xFFFFFFFFu);
    EXPECT_EQ(bei(28, 15), art == 2 ? 0xFF000000u : 0xFFFFFFFFu);
  }
  // Equal results mean that the cursor is kept and handed out again, not drawn anew on each call.
  EXPECT_EQ(Cursors::Ziehen(1), Cursors::Ziehen(1));
  EXPECT_THROW(Ziehzeiger::Erzeuge(3), basis::BereichFehler);
  EXPECT_EQ(Cursors::Ziehen(2)->Text(), "Bild 32 × 32 (0, 0)");
}

TEST(Schreibrichtung, WaagrechtePfeileTauschenRechtsNachLinks) {
  auto e = FrameworkElement::Neu<Knoten>();
  EXPECT_EQ(Schreibrichtung::Waagrecht(e.get(), Key::Left), Key::Left);
  e->SetFlowDirection(FlowDirection::RightToLeft);
  EXPECT_EQ(Schreibrichtung::Waagrecht(e.get(), Key::Left), Key::Right);
  EXPECT_EQ(Schreibrichtung::Waagrecht(e.get(), Key::Right), Key::Left);
  // Just Left and Right are swapped; other keys pass through unchanged even from right to left.
  EXPECT_EQ(Schreibrichtung::Waagrecht(e.get(), Key::Up), Key::Up);
  // The direction is inherited.
  auto kind = FrameworkElement::Neu<Knoten>();
  e->AddVisualChild(kind);
  EXPECT_EQ(Schreibrichtung::Waagrecht(kind.get(), Key::Right), Key::Left);
  EXPECT_THROW(Schreibrichtung::Waagrecht(nullptr, Key::Left), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::ui
