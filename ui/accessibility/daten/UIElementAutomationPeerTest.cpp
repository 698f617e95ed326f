/*
 * Tests how peers are created and cached, which patterns a declared record offers, how pattern
 * operations reach the handler or are refused, and what the peer answers from the element, its
 * record and its quick info. Most tests build a fresh Knoten, change its record through
 * Automation() and read the result through the peer that PeerVon fetches. The quick info reader
 * and the tree count are process-wide, so the tests that touch them have to leave them as they
 * found them.
 */
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/accessibility/daten/Listenhilfe.h"
#include "ui/accessibility/daten/testhilfe/TestBeobachter.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Threadkennung.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Knoten;

// The tests fetch peers through the caching factory, so repeated calls for one element yield the
// same pointer.
AutomationPeer* PeerVon(UIElement* e) { return UIElementAutomationPeer::CreatePeerForElement(e); }
AutomationPeer* PeerVon(const std::shared_ptr<Knoten>& e) { return PeerVon(e.get()); }

// A control that brings its own peer, or (with `fremd`) a peer of another element.
class Steuerung : public Knoten {
public:
  VARNEK_TYP(Steuerung, Knoten)
  class EigenerPeer : public UIElementAutomationPeer {
  public:
    using UIElementAutomationPeer::UIElementAutomationPeer;
    AutomationRolle GetRolle() override { return AutomationRolle::Schaltflaeche; }
  };
  // While null, the control makes a peer for itself; a test sets it to provoke the owner mismatch
  // in CreatePeerForElement.
  UIElement* fremd = nullptr;
  // Counts the factory calls, which tells a cached answer from a newly made peer.
  int gefragt = 0;

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override {
    ++gefragt;
    return std::make_unique<EigenerPeer>(fremd ? fremd : this);
  }
};

TEST(CreatePeerForElement, GleicherPeerUndSteigendeIds) {
  auto a = FrameworkElement::Neu<Knoten>();
  auto b = FrameworkElement::Neu<Knoten>();
  // Creating an element does not create its peer; that happens on the first request.
  EXPECT_EQ(a->GespeicherterPeer(), nullptr);
  AutomationPeer* pa = PeerVon(a);
  ASSERT_NE(pa, nullptr);
  EXPECT_NE(dynamic_cast<UIElementAutomationPeer*>(pa), nullptr);
  EXPECT_EQ(&pa->Owner(), a.get());
  EXPECT_EQ(a->GespeicherterPeer(), pa);
  const std::int32_t id = pa->Id();
  EXPECT_GE(id, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PeerVon(a), pa);
    EXPECT_EQ(PeerVon(a)->Id(), id);
  }
  AutomationPeer* pb = PeerVon(b);
  // The repeated requests for a took no further ids, and b, asked later, gets a higher one.
  EXPECT_GT(pb->Id(), id);
  // A peer constructed directly takes an id as well, but it does not replace the one cached in the
  // element.
  EXPECT_GT(UIElementAutomationPeer(a.get()).Id(), pb->Id());
  // The parameter name in the error tells the two checks apart: the factory reports "element", the
  // constructor "owner".
  EXPECT_EQ(ErwarteFehler<std::exception>([] { PeerVon(static_cast<UIElement*>(nullptr)); }),
            basis::ArgumentNullFehler("element").what());
  EXPECT_EQ(ErwarteFehler<std::exception>([] { UIElementAutomationPeer p(nullptr); }),
            basis::ArgumentNullFehler("owner").what());
}

TEST(CreatePeerForElement, PeerDerSteuerung) {
  auto s = FrameworkElement::Neu<Steuerung>();
  AutomationPeer* p = PeerVon(s.get());
  EXPECT_NE(dynamic_cast<Steuerung::EigenerPeer*>(p), nullptr);
  EXPECT_EQ(p->GetRolle(), AutomationRolle::Schaltflaeche);
  EXPECT_EQ(PeerVon(s.get()), p);
  // Two requests but one factory call: the second was answered from the cache.
  EXPECT_EQ(s->gefragt, 1);
}

TEST(CreatePeerForElement, PeerEinesAnderenElementsJedesMalAbgelehnt) {
  auto s = FrameworkElement::Neu<Steuerung>();
  auto anderes = FrameworkElement::Neu<Knoten>();
  s->fremd = anderes.get();
  // Asked twice to show that the failure leaves nothing behind that the second request could
  // return.
  for (int i = 0; i < 2; ++i) {
    try {
      PeerVon(s.get());
      ADD_FAILURE() << "angenommen";
    } catch (const basis::OperationFehler& e) {
      EXPECT_STREQ(e.what(), "OnCreateAutomationPeer hat einen Peer für ein anderes Element geliefert.");
    }
    // Neither element may end up with the rejected peer, not the one that was asked and not the
    // one the peer was made for.
    EXPECT_EQ(s->GespeicherterPeer(), nullptr);
    EXPECT_EQ(anderes->GespeicherterPeer(), nullptr);
  }
  // One factory call per failed request, since nothing was cached in between.
  EXPECT_EQ(s->gefragt, 2);
}

TEST(CreatePeerForElement, FremderFadenAbgelehnt) {
  auto e = FrameworkElement::Neu<Knoten>();
  std::vector<std::string> texte;
  std::int32_t fremd = 0;
  std::thread t([&] {
    // The error text names both threads, so the worker has to record its own identifier for the
    // comparison below.
    fremd = AktuelleThreadkennung();
    for (int i = 0; i < 2; ++i) texte.push_back(ErwarteFehler<std::exception>([&] { PeerVon(e); }));
  });
  // The join must precede reading texte and fremd, which the worker writes without a lock.
  t.join();
  const std::string erwartet = "Dieses Objekt gehört Thread " + std::to_string(AktuelleThreadkennung()) + "; Thread " +
                               std::to_string(fremd) + " darf es nicht ändern.";
  EXPECT_EQ(texte, (std::vector<std::string>{erwartet, erwartet}));
  // The refusal comes before OnCreateAutomationPeer is reached, so no peer was stored.
  EXPECT_EQ(e->GespeicherterPeer(), nullptr);
}

// Aktion none or set × each single flag × every pattern number, -1 and 15.
TEST(DatenMuster, WelcheMusterGebotenWerden) {
  const AutomationAktionen flaggen[] = {AutomationAktionen::Keine,      AutomationAktionen::Ausloesen,
                                        AutomationAktionen::Umschalten, AutomationAktionen::AufZuklappen,
                                        AutomationAktionen::Auswaehlen, AutomationAktionen::WertSetzen,
                                        AutomationAktionen::Blaettern};
  auto e = FrameworkElement::Neu<Knoten>();
  // The peer is fetched once and kept through the changes below: GetPattern has to follow the
  // record as it stands at each call.
  AutomationPeer* peer = PeerVon(e);
  IAutomationProvider* gesehen = nullptr;
  for (bool mitAktion : {false, true}) {
    e->Automation().SetAktion(mitAktion ? AutomationDaten::Handler([](AutomationAktionen) {}) : nullptr);
    for (AutomationAktionen flagge : flaggen) {
      e->Automation().Setze(AutomationFeld::Aktionen, flagge);
      // -1 and 15 lie just outside the enumerators 0 to 14; the enum has a fixed underlying type,
      // so the cast is well defined and the switch takes its default branch.
      for (int n = -1; n <= 15; ++n) {
        SCOPED_TRACE(std::to_string(mitAktion) + " " + std::to_string(static_cast<int>(flagge)) + " " +
                     std::to_string(n));
        // Of the 2 × 7 × 17 = 238 combinations exactly three are offered, each with a handler set
        // and the one flag that belongs to the number. Number 5 with AufZuklappen is offered, for
        // example, but 5 with Umschalten is not.
        const bool geboten = mitAktion && ((n == 0 && flagge == AutomationAktionen::Ausloesen) ||
                                           (n == 5 && flagge == AutomationAktionen::AufZuklappen) ||
                                           (n == 10 && flagge == AutomationAktionen::Umschalten));
        IAutomationProvider* m = peer->GetPattern(static_cast<PatternInterface>(n));
        ASSERT_EQ(m != nullptr, geboten);
        if (!m) continue;
        if (!gesehen) gesehen = m;
        // The first object handed out stays the answer for every later offer, even after rounds in
        // which the pattern was refused.
        EXPECT_EQ(m, gesehen);
        EXPECT_NE(dynamic_cast<UIElementAutomationPeer::DatenMuster*>(m), nullptr);
        // The caller receives the common base pointer, so the interface belonging to the number
        // must be reachable by dynamic_cast.
        const bool passt = n == 0   ? dynamic_cast<IInvokeProvider*>(m) != nullptr
                           : n == 5 ? dynamic_cast<IExpandCollapseProvider*>(m) != nullptr
                                    : dynamic_cast<IToggleProvider*>(m) != nullptr;
        EXPECT_TRUE(passt);
      }
    }
  }
  // With all three flags declared together, the three numbers still lead to the same object.
  e->Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Ausloesen | AutomationAktionen::Umschalten |
                                                      AutomationAktionen::AufZuklappen);
  for (auto n : {PatternInterface::Invoke, PatternInterface::ExpandCollapse, PatternInterface::Toggle})
    EXPECT_EQ(peer->GetPattern(n), gesehen);
}

// An element that declares all three actions, with a handler that records each flag it is given.
// The handler captures this, so an instance must stay where it was built; the tests use it as a
// local variable.
struct Deklariert {
  std::shared_ptr<Knoten> e = FrameworkElement::Neu<Knoten>();
  std::vector<AutomationAktionen> gerufen;
  UIElementAutomationPeer::DatenMuster* muster = nullptr;
  Deklariert() {
    // The handler is set before GetPattern is called below, which returns null without one.
    e->Automation().SetAktion([this](AutomationAktionen a) { gerufen.push_back(a); });
    e->Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Ausloesen | AutomationAktionen::Umschalten |
                                                        AutomationAktionen::AufZuklappen);
    // IAutomationProvider is a virtual base, so a static_cast down to DatenMuster would not
    // compile.
    muster = dynamic_cast<UIElementAutomationPeer::DatenMuster*>(PeerVon(e)->GetPattern(PatternInterface::Invoke));
  }
};

TEST(DatenMuster, ZustaendeAusDemDeklariertenZustand) {
  Deklariert d;
  ASSERT_NE(d.muster, nullptr);
  struct Fall {
    AutomationZustand zustand;
    ToggleState umschalten;
    ExpandCollapseState klappen;
  };
  // The fourth case declares both bits and expects On, which pins the order of the checks in
  // ToggleState. The last one shows that expansion leaves the toggle state at Off.
  for (const Fall& f : {Fall{AutomationZustand::Keiner, ToggleState::Off, ExpandCollapseState::Collapsed},
                        Fall{AutomationZustand::Angekreuzt, ToggleState::On, ExpandCollapseState::Collapsed},
                        Fall{AutomationZustand::Unbestimmt, ToggleState::Indeterminate, ExpandCollapseState::Collapsed},
                        Fall{AutomationZustand::Angekreuzt | AutomationZustand::Unbestimmt, ToggleState::On,
                             ExpandCollapseState::Collapsed},
                        Fall{AutomationZustand::Aufgeklappt, ToggleState::Off, ExpandCollapseState::Expanded}}) {
    SCOPED_TRACE(static_cast<int>(f.zustand));
    // The same pattern object is asked again after each change, which proves that it keeps no copy
    // of the state.
    d.e->Automation().Setze(AutomationFeld::Zustand, f.zustand);
    EXPECT_EQ(d.muster->ToggleState(), f.umschalten);
    EXPECT_EQ(d.muster->ExpandCollapseState(), f.klappen);
  }
}

TEST(DatenMuster, OperationenRufenDenHandler) {
  using A = AutomationAktionen;
  // Here offen is the state declared before the call, and gerufen the flags the handler must
  // receive, empty where the call has nothing to do.
  struct Fall {
    const char* name;
    bool offen;
    void (UIElementAutomationPeer::DatenMuster::*operation)();
    std::vector<A> gerufen;
  };
  using M = UIElementAutomationPeer::DatenMuster;
  // Expand and Collapse share one flag, so the handler cannot tell the direction from its
  // argument. "Expand offen" and "Collapse zu" are already in the wanted state and must not call
  // it.
  for (const Fall& f :
       {Fall{"Invoke", false, &M::Invoke, {A::Ausloesen}}, Fall{"Toggle", false, &M::Toggle, {A::Umschalten}},
        Fall{"Expand zu", false, &M::Expand, {A::AufZuklappen}}, Fall{"Expand offen", true, &M::Expand, {}},
        Fall{"Collapse offen", true, &M::Collapse, {A::AufZuklappen}}, Fall{"Collapse zu", false, &M::Collapse, {}}}) {
    SCOPED_TRACE(f.name);
    Deklariert d;
    d.e->Automation().Setze(AutomationFeld::Zustand,
                            f.offen ? AutomationZustand::Aufgeklappt : AutomationZustand::Keiner);
    (d.muster->*f.operation)();
    EXPECT_EQ(d.gerufen, f.gerufen);
  }
}

TEST(DatenMuster, WeggenommeneAktion) {
  const std::string nichtMehr = "Das Element bietet diese Aktion nicht mehr an.";
  {
    Deklariert d;
    // The pattern object was fetched while everything was declared; now just Umschalten is left.
    // Invoke and Expand must fail although the caller still holds a valid pointer, while Toggle
    // goes through.
    d.e->Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Umschalten);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { d.muster->Invoke(); }), nichtMehr);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { d.muster->Expand(); }), nichtMehr);
    d.muster->Toggle();
    // One entry: the two refused operations did not reach the handler.
    EXPECT_EQ(d.gerufen, std::vector<AutomationAktionen>{AutomationAktionen::Umschalten});
  }
  {
    Deklariert d;
    // Here the flag stays and the handler goes, the other half of the condition in Fuehre.
    d.e->Automation().SetAktion(nullptr);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { d.muster->Toggle(); }), nichtMehr);
  }
}

TEST(DatenMuster, InaktivesElementScheitertZuerst) {
  using M = UIElementAutomationPeer::DatenMuster;
  struct Fall {
    void (M::*operation)();
    // Collapse needs an expanded element, because on a collapsed one it returns before the enabled
    // check and would raise nothing.
    bool offen;
    const char* nachricht;
  };
  for (const Fall& f : {Fall{&M::Invoke, false, "Auslösen ist nicht möglich: Das Element ist nicht aktiv."},
                        Fall{&M::Toggle, false, "Umschalten ist nicht möglich: Das Element ist nicht aktiv."},
                        Fall{&M::Expand, false, "Aufklappen ist nicht möglich: Das Element ist nicht aktiv."},
                        Fall{&M::Collapse, true, "Zuklappen ist nicht möglich: Das Element ist nicht aktiv."}}) {
    SCOPED_TRACE(f.nachricht);
    Deklariert d;
    d.e->Automation().Setze(AutomationFeld::Zustand,
                            f.offen ? AutomationZustand::Aufgeklappt : AutomationZustand::Keiner);
    d.e->SetIsEnabled(false);
    // Also without the flag: the inactive element is reported before anything else.
    d.e->Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Keine);
    // Catching the derived type matters: the refusal for a withdrawn action is a plain
    // OperationFehler, which would escape this handler and fail the test.
    try {
      (d.muster->*f.operation)();
      ADD_FAILURE() << "ausgefuehrt";
    } catch (const ElementNotEnabledException& e) {
      EXPECT_STREQ(e.what(), f.nachricht);
      EXPECT_STREQ(e.Art(), "varnek::ui::ElementNotEnabledException");
      EXPECT_EQ(basis::Fehlerkurzname(e), "ElementNotEnabledException");
    }
    // The refusal came before the handler was called.
    EXPECT_TRUE(d.gerufen.empty());
  }
}

TEST(ElementNotEnabledException, WennInaktiv) {
  auto e = FrameworkElement::Neu<Knoten>();
  // The action name plays no part as long as the element is enabled.
  EXPECT_NO_THROW(ElementNotEnabledException::WennInaktiv(e.get(), Aktionsname::WertSetzen));
  // A null element is an argument error, not a refusal, and its text does not mention the action.
  EXPECT_EQ(
      ErwarteFehler<std::exception>([] { ElementNotEnabledException::WennInaktiv(nullptr, Aktionsname::Waehlen); }),
      basis::ArgumentNullFehler("element").what());
  e->SetIsEnabled(false);
  // Runs through all eleven names in Aktionsname, so the message is checked with umlauts and with
  // names of several words.
  for (std::string_view name : {Aktionsname::Ausloesen, Aktionsname::Umschalten, Aktionsname::Aufklappen,
                                Aktionsname::Zuklappen, Aktionsname::Waehlen, Aktionsname::Auswaehlen,
                                Aktionsname::ZurAuswahlHinzufuegen, Aktionsname::AusDerAuswahlEntfernen,
                                Aktionsname::WertSetzen, Aktionsname::Verschieben, Aktionsname::Bildlauf}) {
    try {
      ElementNotEnabledException::WennInaktiv(e.get(), name);
      ADD_FAILURE() << name;
    } catch (const basis::OperationFehler& x) {
      EXPECT_EQ(x.what(), std::string(name) + " ist nicht möglich: Das Element ist nicht aktiv.");
      EXPECT_NE(dynamic_cast<const ElementNotEnabledException*>(&x), nullptr);
    }
  }
}

// A window in which an element can take the focus. The member order counts: m is built from the
// root that f owns, so f has to be constructed first and destroyed last.
struct Fokusfenster {
  test::Beobachtetes f{false};
  EingabeVerwaltung m{f.wurzel.get()};
  Fokusfenster() { EXPECT_TRUE(LayoutManager::Aktualisiere(f.wurzel.get(), {100, 100})); }
};

// The three low bits come from the element, whatever the record declares.
TEST(AutomationPeer, GrundzustandAusDemElement) {
  using Z = AutomationZustand;
  // 0x0FFF without its three low bits: 0x0FFF - 0x0007 = 0x0FF8.
  const Z alleHohen = static_cast<Z>(0x0FF8);
  const Z alle = static_cast<Z>(0x0FFF);
  struct Fall {
    const char* name;
    Z erklaert;
    bool aktiv, fokussierbar, fokus;
    Z erwartet;
  };
  // In the first case all twelve bits are declared, yet the element is merely enabled: the high
  // bits pass through, and of the low three just Aktiv remains. The third case declares Aktiv and
  // Fokussiert on a disabled element and gets neither.
  for (const Fall& fall : {Fall{"Grundwerte, alles erklaert", alle, true, false, false, alleHohen | Z::Aktiv},
                           Fall{"inaktiv, fokussierbar", Z::Keiner, false, true, false, Z::Fokussierbar},
                           Fall{"inaktiv, Bits erklaert", Z::Aktiv | Z::Fokussiert, false, false, false, Z::Keiner},
                           Fall{"fokussiert", Z::Angekreuzt, true, true, true,
                                Z::Angekreuzt | Z::Aktiv | Z::Fokussierbar | Z::Fokussiert}}) {
    SCOPED_TRACE(fall.name);
    Fokusfenster w;
    Knoten& e = *w.f.tief;
    e.Automation().Setze(AutomationFeld::Zustand, fall.erklaert);
    e.SetIsEnabled(fall.aktiv);
    e.SetFocusable(fall.fokussierbar);
    // Focus is requested after enabling and making focusable, the state in which the request is
    // expected to succeed.
    if (fall.fokus) {
      ASSERT_TRUE(e.Focus());
    }
    EXPECT_EQ(PeerVon(&e)->GetZustand(), fall.erwartet);
    // Asking the peer must not write the combined value back: the record keeps what was declared,
    // low bits included.
    EXPECT_EQ(e.Automation().Zustand(), fall.erklaert);
  }
}

TEST(AutomationPeer, GrundantwortenAusDemRecord) {
  auto e = FrameworkElement::Neu<Knoten>();
  AutomationPeer* p = PeerVon(e);
  // The peer exists before these values are set, so the answers below show that it reads the
  // record at the time of the call.
  e->Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Verweis);
  e->Automation().Setze(AutomationFeld::Name, u"Mehr erfahren");
  e->Automation().SetLiveSetting(AutomationLiveSetting::Polite);
  EXPECT_EQ(p->GetRolle(), AutomationRolle::Verweis);
  EXPECT_EQ(p->GetName(), u"Mehr erfahren");
  EXPECT_EQ(p->GetLiveSetting(), AutomationLiveSetting::Polite);
  EXPECT_EQ(p->GetOrientation(), AutomationOrientation::None);
  EXPECT_FALSE(p->IsPassword());
  // 0 is the default answer for both position and size on an element that declares neither.
  EXPECT_EQ(p->GetPositionInSet(), 0);
  EXPECT_EQ(p->GetSizeOfSet(), 0);
  EXPECT_EQ(p->GetFokusNachfahre(), nullptr);
  // Outside a window there is no focus to take.
  e->SetFocusable(true);
  EXPECT_FALSE(p->SetFocus());
  Fokusfenster w;
  w.f.tief->SetFocusable(true);
  // The same call succeeds once the element is focusable and belongs to a window, and the focus
  // really moves to it.
  EXPECT_TRUE(PeerVon(w.f.tief)->SetFocus());
  EXPECT_TRUE(w.f.tief->HatTastaturfokus());
}

// Installs a quick info reader that answers from two maps: tooltips gives the value attached to an
// element, inhalte the content of a tooltip element. A test fills the maps and reads the help text
// through the peer.
class Hilfetext : public ::testing::Test {
protected:
  void SetUp() override {
    auto leser = std::make_shared<QuickInfoLeser>();
    leser->ToolTipVon = [this](const UIElement& e) {
      auto it = tooltips.find(&e);
      // An element without an entry yields a default QuickInfoWert, which stands for no quick
      // info.
      return it == tooltips.end() ? QuickInfoWert{} : it->second;
    };
    leser->InhaltVon = [this](const UIElement& t) {
      auto it = inhalte.find(&t);
      return it == inhalte.end() ? QuickInfoWert{} : it->second;
    };
    AutomationPeer::SetzeQuickInfoLeser(leser);
  }
  // The reader is shared by all peers and its lambdas capture this fixture, so leaving it
  // installed would let a later test call into a destroyed object.
  void TearDown() override { AutomationPeer::SetzeQuickInfoLeser(nullptr); }
  std::map<const UIElement*, QuickInfoWert> tooltips;
  std::map<const UIElement*, QuickInfoWert> inhalte;
};

TEST_F(Hilfetext, AusDerQuickInfo) {
  auto tooltip = FrameworkElement::Neu<Knoten>();
  const QuickInfoWert text{QuickInfoArt::Text, u"Der Ordner für die Briefe", nullptr};
  const QuickInfoWert block{QuickInfoArt::TextBlock, u"Aus einem Textblock", nullptr};
  const QuickInfoWert leererBlock{QuickInfoArt::TextBlock, u"", nullptr};
  // The wrapper has no text of its own; it names the tooltip element, whose content is looked up
  // through InhaltVon.
  const QuickInfoWert huelle{QuickInfoArt::ToolTip, u"", tooltip.get()};
  const QuickInfoWert sonstiges{QuickInfoArt::Sonstiges, u"nicht zu lesen", nullptr};
  struct Fall {
    const char* name;
    std::u16string erklaert;
    std::optional<QuickInfoWert> wert;
    std::optional<QuickInfoWert> inhalt;
    std::u16string erwartet;
  };
  // A declared help text wins over the quick info. A tooltip is unwrapped by one level: around a
  // text it gives that text, around another tooltip the result is empty. For Sonstiges the answer
  // is empty even though the value carries a text.
  const std::vector<Fall> faelle = {
      {"Text", u"", text, {}, u"Der Ordner für die Briefe"},
      {"erklaerter Hilfetext zuerst", u"Erklaert", text, {}, u"Erklaert"},
      {"Textblock", u"", block, {}, u"Aus einem Textblock"},
      {"Textblock ohne Text", u"", leererBlock, {}, u""},
      {"ToolTip um einen Text", u"", huelle, text, u"Der Ordner für die Briefe"},
      {"ToolTip um einen Textblock", u"", huelle, block, u"Aus einem Textblock"},
      {"ToolTip um einen ToolTip", u"", huelle, huelle, u""},
      {"ToolTip um anderes", u"", huelle, sonstiges, u""},
      {"ToolTip ohne Inhalt", u"", huelle, {}, u""},
      {"anderes", u"", sonstiges, {}, u""},
      {"keiner", u"", {}, {}, u""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto e = FrameworkElement::Neu<Knoten>();
    e->Automation().Setze(AutomationFeld::HelpText, f.erklaert);
    // The maps are keyed by address, and a new element may be placed where the previous one was,
    // so old entries must go before each case.
    tooltips.clear();
    inhalte.clear();
    // An unset optional leaves the map without an entry, so the reader's default answer is tested
    // as well.
    if (f.wert) tooltips[e.get()] = *f.wert;
    if (f.inhalt) inhalte[tooltip.get()] = *f.inhalt;
    EXPECT_EQ(PeerVon(e)->GetHelpText(), f.erwartet);
  }
  // Without a reader the entry made below is not consulted, and the help text stays empty.
  AutomationPeer::SetzeQuickInfoLeser(nullptr);
  auto e = FrameworkElement::Neu<Knoten>();
  tooltips[e.get()] = text;
  EXPECT_EQ(PeerVon(e)->GetHelpText(), u"");
}

TEST(Listenhilfe, Kopfname) {
  auto kopf = FrameworkElement::Neu<Knoten>();
  kopf->Automation().Setze(AutomationFeld::Name, u"Größe");
  // A literal converts to a string view, which rules out the generic template, so the text comes
  // back unchanged.
  EXPECT_EQ(Listenhilfe::Kopfname(u"Name"), u"Name");
  EXPECT_EQ(Listenhilfe::Kopfname(std::u16string(u"Datum")), u"Datum");
  // The shared_ptr template is more specialised than the generic one; without it, this call would
  // return an empty text.
  EXPECT_EQ(Listenhilfe::Kopfname(kopf), u"Größe");
  EXPECT_EQ(Listenhilfe::Kopfname(static_cast<UIElement*>(kopf.get())), u"Größe");
  // Kopfname left its peer in the element: GespeicherterPeer would be null otherwise.
  EXPECT_EQ(kopf->GespeicherterPeer()->GetName(), u"Größe");
  // nullptr converts to an element pointer, which excludes the generic template and leads to the
  // null check of the pointer overload.
  EXPECT_EQ(Listenhilfe::Kopfname(nullptr), u"");
  EXPECT_EQ(Listenhilfe::Kopfname(42), u"");
  EXPECT_EQ(Listenhilfe::Kopfname(2.5), u"");
}

// Eight threads make elements and their peers while switching trees: each id once, the
// count back where it started.
TEST(AutomationPeer, AchtFaedenMachenPeers) {
  // The count is shared by the whole process, so the final comparison with 0 means something only
  // if the test starts there.
  ASSERT_EQ(AutomationBeobachtung::Anzahl(), 0);
  constexpr int Faeden = 8;
  constexpr int Elemente = 100;
  std::vector<std::vector<std::int32_t>> ids(Faeden);
  std::vector<std::thread> faeden;
  for (int t = 0; t < Faeden; ++t)
    faeden.emplace_back([&, t] {
      // Keeps the elements alive until the thread function ends, so they are created, used and
      // released on their own thread.
      std::vector<std::shared_ptr<Knoten>> eigene;
      for (int i = 0; i < Elemente; ++i) {
        AutomationBeobachtung::Zaehle(+1);
        eigene.push_back(FrameworkElement::Neu<Knoten>());
        AutomationPeer* p = PeerVon(eigene.back());
        // Each thread writes to its own list, and the outer vector is not resized while the
        // threads run, so no lock is needed.
        ids[t].push_back(p->Id());
        // A second request must return the cached peer. If it does not, the extra -1 breaks the
        // order of the list and the total count below.
        if (PeerVon(eigene.back()) != p) ids[t].push_back(-1);
        eigene.back()->Automation().Setze(AutomationFeld::Name, u"x");
        AutomationBeobachtung::Zaehle(-1);
      }
    });
  for (auto& f : faeden) f.join();
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
  std::vector<std::int32_t> alle;
  for (const auto& liste : ids) {
    // A later peer gets a higher id, so each list is ascending without being sorted, whatever the
    // other threads took in between.
    EXPECT_TRUE(std::is_sorted(liste.begin(), liste.end()));
    alle.insert(alle.end(), liste.begin(), liste.end());
  }
  std::sort(alle.begin(), alle.end());
  // 8 threads × 100 elements = 800 ids; a single -1 entry would make it 801.
  ASSERT_EQ(alle.size(), static_cast<std::size_t>(Faeden * Elemente));
  EXPECT_GE(alle.front(), 1);
  // In the sorted list, equal ids would stand side by side, so finding no equal neighbours proves
  // that all 800 are distinct.
  EXPECT_EQ(std::adjacent_find(alle.begin(), alle.end()), alle.end());
}

}  // namespace
}  // namespace varnek::ui
