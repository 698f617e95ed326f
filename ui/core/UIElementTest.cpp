/*
 * Checks UIElement's layout protocol, its input properties, routed events and process-wide hooks.
 * The layout tests drive Knoten elements whose callbacks and counters show which calls got through
 * Measure and Arrange and with what values. The event tests share the Routen fixture: a handler
 * logs its label and the sender's name, and the order of the log is compared with the expected
 * route. Events, class handlers and hooks are registered for the whole process, so some tests have
 * an event of their own, and the hook functions stay silent unless a test has set their log
 * pointer.
 */
#include "ui/core/UIElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using basis::test::ErwarteFehler;
using test::Knoten;

// --- layout ---------------------------------------------------------------------------------

TEST(UIElement, MessenBereinigtDieVorgabe) {
  struct Fall {
    Size ein, anMeasureCore;
  };
  // NaN and negative offers reach MeasureCore as 0, so {NaN, -5} arrives as {0, 0}. Infinity
  // passes through unchanged, as it is a valid offer for an unbounded direction.
  for (const Fall& f : {Fall{{std::nan(""), -5}, {0, 0}}, Fall{{INFINITY, 10}, {INFINITY, 10}}}) {
    auto k = Knoten::Neu();
    // No cleaned offer can be negative, so -1 would show that the Messen callback did not run.
    Size gesehen{-1, -1};
    k->Messen = [&](Size s) {
      gesehen = s;
      return Size{INFINITY, std::nan("")};
    };
    k->Measure(f.ein);
    EXPECT_EQ(gesehen, f.anMeasureCore);
    EXPECT_EQ(k->GemesseneGroesse(), (Size{0, 0})) << "infinite or NaN answers become 0";
    // The cleaned offer is stored, not the raw one. A stored NaN would never compare equal to a
    // later offer, not even to itself.
    EXPECT_EQ(k->LetzteVorgabe(), f.anMeasureCore);
  }
}

// Two things force a new measure: a changed offer (10 to 11 wide) or a dirty mark. The second call
// with {10, 10} is answered from the stored result, so the counter stays at 1.
TEST(UIElement, SauberUndUnveraendertWirdNichtErneutGemessen) {
  auto k = Knoten::Neu();
  k->Measure({10, 10});
  k->Measure({10, 10});
  EXPECT_EQ(k->Messungen, 1);
  k->Measure({11, 10});
  EXPECT_EQ(k->Messungen, 2);
  k->InvalidateMeasure();
  k->Measure({11, 10});
  EXPECT_EQ(k->Messungen, 3);
}

TEST(UIElement, ZusammengeklapptUndUnendlichAngeordnet) {
  auto k = Knoten::Neu();
  k->Messen = [](Size) { return Size{30, 40}; };
  k->SetVisibility(Visibility::Collapsed);
  // Arrange comes without a Measure before it. For a collapsed element neither callback runs and
  // the size is 0, yet the slot is recorded as given.
  k->Arrange({1, 2, 50, 60});
  EXPECT_EQ(k->GemesseneGroesse(), (Size{0, 0}));
  EXPECT_EQ(k->Messungen, 0);
  EXPECT_EQ(k->Anordnungen, 0);
  EXPECT_EQ(k->LetzteAnordnung(), (Rect{1, 2, 50, 60}));

  auto u = Knoten::Neu();
  u->Messen = [](Size) { return Size{30, 40}; };
  u->SetHorizontalAlignment(HorizontalAlignment::Left);
  u->SetVerticalAlignment(VerticalAlignment::Top);
  u->Measure({INFINITY, INFINITY});
  // Each unusable component is replaced separately: the infinite X and the NaN Y become 0, the
  // infinite width falls back to the measured 30, and the height of -3 becomes 0.
  u->Arrange({INFINITY, std::nan(""), INFINITY, -3});
  EXPECT_EQ(u->LetzteAnordnung(), (Rect{0, 0, 30, 0}));
}

// The hook is process-wide and set once; this binary sets it here only.
std::vector<const UIElement*>* angeordnetProtokoll = nullptr;
// The hook cannot be taken out again, because null and any other function are refused. The pointer
// check makes it do nothing for badge elements arranged outside the one test that logs.
void ProtokolliereAnordnung(UIElement& e) {
  if (angeordnetProtokoll) angeordnetProtokoll->push_back(&e);
}

TEST(UIElement, AnordnungshakenNurFuerElementeMitBadge) {
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([] { UIElement::SetzeAnordnungshaken(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „haken“)");
  UIElement::SetzeAnordnungshaken(&ProtokolliereAnordnung);
  EXPECT_NO_THROW(UIElement::SetzeAnordnungshaken(&ProtokolliereAnordnung)) << "the same hook again is no change";
  // A lambda without captures converts to a plain function pointer. This one differs from the hook
  // already set, so it is refused.
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([] { UIElement::SetzeAnordnungshaken([](UIElement&) {}); }),
            "Der Anordnungshaken ist schon vergeben.");

  std::vector<const UIElement*> gerufen;
  angeordnetProtokoll = &gerufen;
  auto ohne = Knoten::Neu();
  auto mit = Knoten::Neu();
  mit->SetzeBadge(true);
  EXPECT_TRUE(mit->HatBadge());
  for (auto* k : {ohne.get(), mit.get()}) k->Arrange({0, 0, 20, 20});
  EXPECT_EQ(gerufen, (std::vector<const UIElement*>{mit.get()}));
  mit->Arrange({0, 0, 20, 20});
  EXPECT_EQ(gerufen.size(), 1u) << "a clean arrange at the same place arranges nothing";
  // The rectangle stays the same here, so the dirty mark alone causes the second hook call.
  mit->InvalidateArrange();
  mit->Arrange({0, 0, 20, 20});
  EXPECT_EQ(gerufen.size(), 2u);
  mit->SetzeBadge(false);
  // The new width of 30 does cause an arrange, but the badge flag is off by now and the count
  // stays at 2.
  mit->Arrange({0, 0, 30, 20});
  EXPECT_EQ(gerufen.size(), 2u);
  // The log vector is local to the test, so the global pointer must be cleared before it goes out
  // of scope.
  angeordnetProtokoll = nullptr;
}

TEST(UIElement, PixelRunden) {
  auto k = Knoten::Neu();
  k->SetSkalierung(1.5);
  // In device pixels the left edge is 0.4 * 1.5 = 0.6, rounded to 1, and the right edge is 10.6 *
  // 1.5 = 15.9, rounded to 16. That gives X = 1 / 1.5 and a width of 15 / 1.5 = 10.
  const Rect r = k->Runde({0.4, 0, 10.2, 5});
  EXPECT_NEAR(r.X, 1 / 1.5, 1e-12);
  EXPECT_NEAR(r.Width, 10, 1e-12);
  EXPECT_NEAR(r.Height, 8 / 1.5, 1e-12) << "bottom edge 7.5 device pixels rounds away from zero";
  k->SetUseLayoutRounding(false);
  EXPECT_EQ(k->Runde({0.4, 0, 10.2, 5}), (Rect{0.4, 0, 10.2, 5}));
  struct Fall {
    double wert, skalierung, erwartet;
  };
  // Halves go away from zero on both sides. 0.49999999999999994 is the largest double below 0.5;
  // adding 0.5 and taking the floor would wrongly give 1 for it. With scale 2, 2.25 is 4.5 pixels,
  // rounded to 5, which is 2.5 again in layout units. Infinity is passed through.
  for (const Fall& f : {Fall{0.5, 1, 1}, Fall{-0.5, 1, -1}, Fall{0.49999999999999994, 1, 0}, Fall{2.25, 2, 2.5},
                        Fall{INFINITY, 1, INFINITY}})
    EXPECT_EQ(UIElement::AufPixel(f.wert, f.skalierung), f.erwartet) << f.wert;
}

TEST(UIElement, SkalierungWirdBegrenztUndVererbt) {
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  a->AddVisualChild(b);
  // Finite positive values are clamped to 0.25 to 16, so 40 gives 16 and 0.1 gives 0.25. Zero,
  // negative, NaN and infinite values are no usable scale and give 1; infinity in particular does
  // not end at the upper limit.
  for (auto [ein, aus] : std::vector<std::pair<double, double>>{
           {0, 1}, {40, 16}, {0.1, 0.25}, {-2, 1}, {std::nan(""), 1}, {INFINITY, 1}, {2, 2}}) {
    a->SetSkalierung(ein);
    EXPECT_EQ(a->Skalierung(), aus) << ein;
    EXPECT_EQ(b->Skalierung(), aus) << ein;
  }
}

TEST(UIElement, MarkierenFordertEinmalEinBildAn) {
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  auto c = Knoten::Neu();
  a->AddVisualChild(b);
  b->AddVisualChild(c);
  // New elements start out dirty. This pass cleans the tree first, so that the mark below is a
  // real change from clean to dirty.
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.get(), {100, 100}));
  int angefordert = 0;
  auto abo = a->BildAngefordert().Abonniere([&] { ++angefordert; });
  c->InvalidateMeasure();
  EXPECT_EQ(angefordert, 1);
  EXPECT_TRUE(a->MessungUngueltig());
  EXPECT_TRUE(b->AnordnungUngueltig());
  // The path to the root is already marked, so further marks ask for no second frame. Only after
  // the next complete pass does a mark request one again.
  c->InvalidateMeasure();
  c->InvalidateArrange();
  EXPECT_EQ(angefordert, 1);
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.get(), {100, 100}));
  EXPECT_FALSE(c->MessungUngueltig());
  c->InvalidateArrange();
  EXPECT_EQ(angefordert, 2);
}

TEST(UIElement, ZusammenklappenVerlangtNeueMessung) {
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  a->AddVisualChild(b);
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.get(), {100, 100}));
  b->SetVisibility(Visibility::Hidden);
  EXPECT_FALSE(a->MessungUngueltig()) << "hidden still takes room";
  b->SetVisibility(Visibility::Collapsed);
  // Collapsing changes the room the child needs to 0, so the mark has to reach the parent, which
  // must measure again.
  EXPECT_TRUE(a->MessungUngueltig());
  ASSERT_TRUE(LayoutManager::Aktualisiere(a.get(), {100, 100}));
  EXPECT_EQ(b->GemesseneGroesse(), (Size{0, 0}));
}

TEST(UIElement, LayoutSchleifeEndetNachSechzehnPaessen) {
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  a->AddVisualChild(b);
  Knoten* bb = b.get();
  // Each arrange marks the element dirty again, so the layout never settles. Aktualisiere gives up
  // after HoechstePaesse passes and returns false; with one measure per pass the counter ends at
  // 16. The callback holds a raw pointer because a shared_ptr to b stored inside b would keep it
  // alive for good.
  b->BeimAnordnen = [bb] { bb->InvalidateMeasure(); };
  EXPECT_FALSE(LayoutManager::Aktualisiere(a.get(), {10, 10}));
  EXPECT_EQ(b->Messungen, 16);
  b->BeimAnordnen = nullptr;
  EXPECT_THROW(LayoutManager::Aktualisiere(nullptr, {}), basis::ArgumentNullFehler);

  b->Messen = [](Size) -> Size { throw std::runtime_error("kaputt"); };
  b->InvalidateMeasure();
  {
    // With true the sink swallows the exception: it is recorded once and the pass ends with false.
    // The block ends this sink before the next one, with false, lets the same exception through to
    // the caller.
    test::TestSenke senke(true);
    EXPECT_FALSE(LayoutManager::Aktualisiere(a.get(), {10, 10}));
    EXPECT_EQ(senke.gesehen.size(), 1u);
  }
  test::TestSenke senke(false);
  EXPECT_THROW(LayoutManager::Aktualisiere(a.get(), {10, 10}), std::runtime_error);
  EXPECT_FALSE(b->Gemessen()) << "a failed measure is retried";
}

TEST(UIElement, NurLesbareUndGepruefteEingabeEigenschaften) {
  auto k = Knoten::Neu();
  // The public property of a read-only pair refuses writes; the value can only be set through its
  // key.
  EXPECT_THROW(k->SetValue(UIElement::IsFocusedProperty, true), basis::Fehler);
  k->SetValue(UIElement::IsFocusedKey, true);
  EXPECT_TRUE(k->IsFocused());
  // The property's check accepts values below 256, so 255 is the largest one allowed.
  EXPECT_THROW(k->SetManipulationMode(256), basis::ArgumentFehler);
  k->SetManipulationMode(255);
  EXPECT_EQ(k->TabIndex(), 2147483647);
}

TEST(UIElement, IsEnabledFolgtDemElternteil) {
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  a->AddVisualChild(b);
  a->SetIsEnabled(false);
  EXPECT_FALSE(b->IsEnabled());
  // A child cannot be enabled below a disabled parent: its own true is forced to false while a is
  // off. Enabling a makes b recompute its value, without another call on b.
  b->SetIsEnabled(true);
  EXPECT_FALSE(b->IsEnabled());
  a->SetIsEnabled(true);
  EXPECT_TRUE(b->IsEnabled());
}

// --- routed events ----------------------------------------------------------------------------

struct Basisargs : RoutedEventArgs {
  using RoutedEventArgs::RoutedEventArgs;
};
// Derives from Basisargs so that the type tests have a general and a more special argument type to
// mix.
struct Abgeleitet : Basisargs {
  using Basisargs::Basisargs;
};

struct Eigner : Knoten {
  VARNEK_TYP(Eigner, Knoten)
};
// Has a type of its own below Eigner, so a class handler can be registered for the leaf alone
// while those of Eigner still apply to it.
struct Unterklasse : Eigner {
  VARNEK_TYP(Unterklasse, Eigner)
};

auto* const Tunnel = EventManager::Register<RoutedEventArgs, Eigner>("Tunnel", RoutingStrategy::Tunnel);
auto* const Blase = EventManager::Register<RoutedEventArgs, Eigner>("Blase", RoutingStrategy::Bubble);
auto* const Direkt = EventManager::Register<RoutedEventArgs, Eigner>("Direkt", RoutingStrategy::Direct);
auto* const MitBasis = EventManager::Register<Basisargs, Eigner>("MitBasis", RoutingStrategy::Bubble);
auto* const MitAbgeleitet = EventManager::Register<Abgeleitet, Eigner>("MitAbgeleitet", RoutingStrategy::Bubble);
// Klassen and Spaet receive class handlers, which apply to every Eigner and not just to one test's
// elements. Keeping them off Blase leaves the logs of the other tests unchanged.
auto* const Klassen = EventManager::Register<RoutedEventArgs, Eigner>("Klassen", RoutingStrategy::Bubble);
auto* const Spaet = EventManager::Register<RoutedEventArgs, Eigner>("Spaet", RoutingStrategy::Bubble);
auto* const Nest = EventManager::Register<RoutedEventArgs, Eigner>("Nest", RoutingStrategy::Direct);

// Builds the chain wurzel, zwischen, mitte, blatt anew for each test. zwischen gets no handlers,
// so a route has to get past it to join mitte and wurzel.
class Routen : public ::testing::Test {
protected:
  void SetUp() override {
    wurzel->SetName(u"wurzel");
    mitte->SetName(u"mitte");
    blatt->SetName(u"blatt");
    wurzel->AddVisualChild(zwischen);
    zwischen->AddVisualChild(mitte);
    mitte->AddVisualChild(blatt);
  }
  // The returned handler captures the fixture and writes to its log, so it may run only while the
  // fixture lives. With behandle it marks the event handled after logging.
  Handlerzeiger Schreiber(std::string text, bool behandle = false) {
    return RoutedEventHandler<RoutedEventArgs>::Neu([this, text, behandle](UIElement& sender, RoutedEventArgs& e) {
      log.push_back(text + ":" + Name(sender));
      if (behandle) e.SetHandled(true);
    });
  }
  // The cast requires the sender to be a FrameworkElement, as the elements of this fixture are.
  // Copying the UTF-16 name unit by unit into chars is right for ASCII names such as those from
  // SetUp; an unset name gives "?".
  static std::string Name(UIElement& e) {
    auto n = static_cast<FrameworkElement&>(e).Name();
    return n ? std::string(n->begin(), n->end()) : "?";
  }
  void Ueberall(const RoutedEvent* ereignis) {
    // The pointers are cast to one common type because the elements of a braced list in a
    // range-for must all have the same type.
    for (UIElement* e : {static_cast<UIElement*>(wurzel.get()), static_cast<UIElement*>(mitte.get()),
                         static_cast<UIElement*>(blatt.get())})
      e->AddHandler(ereignis, Schreiber("i"));
  }
  std::shared_ptr<Eigner> wurzel = std::make_shared<Eigner>();
  std::shared_ptr<test::Zwischenvisual> zwischen = std::make_shared<test::Zwischenvisual>();
  std::shared_ptr<Eigner> mitte = std::make_shared<Eigner>();
  std::shared_ptr<Unterklasse> blatt = std::make_shared<Unterklasse>();
  std::vector<std::string> log;
};

TEST_F(Routen, TunnelBlaseDirekt) {
  struct Fall {
    const RoutedEvent* ereignis;
    std::vector<std::string> erwartet;
  };
  // Tunnel runs from the root down, Bubble from the leaf up, and Direct stays on the raising
  // element. Handlers from earlier rounds remain, but each belongs to another event and so does
  // not show up in the log.
  for (const Fall& f : {Fall{Tunnel, {"i:wurzel", "i:mitte", "i:blatt"}},
                        Fall{Blase, {"i:blatt", "i:mitte", "i:wurzel"}}, Fall{Direkt, {"i:blatt"}}}) {
    Ueberall(f.ereignis);
    log.clear();
    RoutedEventArgs e(f.ereignis);
    blatt->RaiseEvent(e);
    EXPECT_EQ(log, f.erwartet) << f.ereignis->Text();
    EXPECT_EQ(e.Source(), blatt.get());
  }
  RoutedEventArgs e(Blase);
  e.SetSource(mitte.get());
  blatt->RaiseEvent(e);
  EXPECT_EQ(e.Source(), mitte.get()) << "a source set before stays";
}

// Being handled does not end the route, it only skips handlers. "nie" is skipped although it sits
// on the same element as "erst", while wurzel is still visited and its handler runs because it was
// added with true.
TEST_F(Routen, BehandeltHaeltSpaetereAufAusserAuchBehandelte) {
  mitte->AddHandler(Blase, Schreiber("erst", true));
  mitte->AddHandler(Blase, Schreiber("nie"));
  wurzel->AddHandler(Blase, Schreiber("trotzdem"), true);
  RoutedEventArgs e(Blase);
  blatt->RaiseEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"erst:mitte", "trotzdem:wurzel"}));
}

// On blatt the handler of the derived class runs first, although eigner1 was registered earlier,
// and marks the event handled. That skips eigner1 and the instance handler, while eigner2 asked
// for handled events too. mitte and wurzel are no Unterklasse, so only eigner2 logs there.
TEST_F(Routen, KlassenVorInstanzenAbgeleiteteVorBasis) {
  blatt->AddHandler(Klassen, Schreiber("instanz"));
  EventManager::RegisterClassHandler(&Eigner::KlassenTyp(), Klassen, Schreiber("eigner1"));
  EventManager::RegisterClassHandler(&Unterklasse::KlassenTyp(), Klassen, Schreiber("unter", true));
  EventManager::RegisterClassHandler(&Eigner::KlassenTyp(), Klassen, Schreiber("eigner2"), true);
  RoutedEventArgs e(Klassen);
  blatt->RaiseEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"unter:blatt", "eigner2:blatt", "eigner2:mitte", "eigner2:wurzel"}));
  EXPECT_EQ(EventManager::KlassenHandlerVon(Klassen)->size(), 3u);
}

// Class handlers are fixed when the raise begins, whereas an element's own list is read when the
// route arrives there. So "spaet", added to wurzel while mitte is being served, still runs, and
// the class handler that would report a failure does not.
TEST_F(Routen, WaehrendDesLaufsHinzugefuegt) {
  auto spaet = Schreiber("spaet");
  mitte->AddHandler(Spaet, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                      log.push_back("mitte");
                      wurzel->AddHandler(Spaet, spaet);
                      EventManager::RegisterClassHandler(&Eigner::KlassenTyp(), Spaet,
                                                         RoutedEventHandler<RoutedEventArgs>::Neu(
                                                             [](UIElement&, RoutedEventArgs&) { ADD_FAILURE(); }));
                    }));
  RoutedEventArgs e(Spaet);
  blatt->RaiseEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"mitte", "spaet:wurzel"}))
      << "instance yes, class handler from the next raise";
}

TEST_F(Routen, EntfernenNimmtDenJuengstenEintrag) {
  auto h = Schreiber("h");
  auto anderer = Schreiber("a");
  blatt->AddHandler(Direkt, h);
  blatt->AddHandler(Direkt, anderer);
  blatt->AddHandler(Direkt, h, true);
  // The list holds h, a, and h for handled events. Removal searches from the end and takes the
  // third entry; had it taken the first, the handled event below would still log "h:blatt".
  blatt->RemoveHandler(Direkt, h);
  RoutedEventArgs e(Direkt);
  // RaiseEvent does not reset this flag, so arguments can enter a route already handled.
  e.SetHandled(true);
  blatt->RaiseEvent(e);
  EXPECT_TRUE(log.empty()) << "the later entry (handled too) is gone, the earlier one is skipped";
  // Handlers are matched by identity. This new object was never added, so removing it changes
  // nothing.
  blatt->RemoveHandler(Direkt, Schreiber("fremd"));
  e.SetHandled(false);
  blatt->RaiseEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"h:blatt", "a:blatt"}));
}

TEST_F(Routen, TypenVonHandlernUndArgumenten) {
  int gerufen = 0;
  auto basis = RoutedEventHandler<Basisargs>::Neu([&](UIElement&, Basisargs&) { ++gerufen; });
  auto abgeleitet = RoutedEventHandler<Abgeleitet>::Neu([&](UIElement&, Abgeleitet&) { ++gerufen; });
  // A handler may take a more general argument type than the event delivers, but not a more
  // special one: an Abgeleitet is a Basisargs, not the other way round.
  EXPECT_TRUE(MitAbgeleitet->PasstHandler(basis.get()));
  EXPECT_FALSE(MitBasis->PasstHandler(abgeleitet.get()));
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { blatt->AddHandler(MitBasis, abgeleitet); }),
            "Der Handler passt nicht zum Ereignis Eigner.MitBasis. (Parameter „handler“)");
  blatt->AddHandler(MitAbgeleitet, basis);
  Abgeleitet a(MitAbgeleitet);
  blatt->RaiseEvent(a);
  EXPECT_EQ(gerufen, 1);
  // Arguments follow the opposite rule: they must be at least as special as the event's type. A
  // Basisargs is refused for MitAbgeleitet, while the Abgeleitet below fits MitBasis.
  Basisargs b(MitAbgeleitet);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { blatt->RaiseEvent(b); }),
            "Die Argumente passen nicht zum Ereignis Eigner.MitAbgeleitet. (Parameter „e“)");
  Abgeleitet c(MitBasis);
  EXPECT_TRUE(MitBasis->PasstArgs(c));
  EXPECT_THROW(blatt->AddHandler(nullptr, basis), basis::ArgumentNullFehler);
  EXPECT_THROW(blatt->AddHandler(MitBasis, nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(RoutedEventArgs(nullptr), basis::ArgumentNullFehler);

  // NeuerHandler wraps a function taking plain RoutedEventArgs in the handler type of the event,
  // so AddHandler accepts it. The count goes from 1 to 11, as the earlier handler hangs on
  // MitAbgeleitet only.
  auto allgemein = MitBasis->NeuerHandler([&](UIElement&, RoutedEventArgs&) { gerufen += 10; });
  blatt->AddHandler(MitBasis, allgemein);
  Basisargs d(MitBasis);
  blatt->RaiseEvent(d);
  EXPECT_EQ(gerufen, 11);
}

// Each handler run raises Nest once more with new arguments. The outer raise is level 1, so the
// handler runs 64 times; the next raise is dropped with a single report, and all levels then
// return normally.
TEST_F(Routen, VerschachtelungEndetBeiVierundsechzig) {
  int tiefe = 0;
  blatt->AddHandler(Nest, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement& s, RoutedEventArgs&) {
                      ++tiefe;
                      RoutedEventArgs neu(Nest);
                      s.RaiseEvent(neu);
                    }));
  test::TestSenke senke(true);
  RoutedEventArgs e(Nest);
  blatt->RaiseEvent(e);
  EXPECT_EQ(tiefe, 64);
  EXPECT_EQ(senke.Texte(),
            (std::vector<std::string>{
                "RaiseEvent(Eigner.Nest) ist über 64 Stufen verschachtelt (ein Handler löst das Ereignis "
                "immer wieder aus); das weitere Auslösen entfällt."}));
}

TEST_F(Routen, HandlerfehlerBeendenDenLaufOderWerdenGeschluckt) {
  // Added before the logging handlers, so it runs first on mitte. When the error is swallowed, the
  // rest of mitte and wurzel still log; when it is let through, the log ends after blatt. The sink
  // records the error once in both cases.
  mitte->AddHandler(Blase, RoutedEventHandler<RoutedEventArgs>::Neu(
                               [](UIElement&, RoutedEventArgs&) { throw std::runtime_error("kaputt"); }));
  Ueberall(Blase);
  {
    test::TestSenke senke(true);
    RoutedEventArgs e(Blase);
    blatt->RaiseEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"i:blatt", "i:mitte", "i:wurzel"}));
    EXPECT_EQ(senke.gesehen.size(), 1u);
  }
  log.clear();
  test::TestSenke senke(false);
  RoutedEventArgs e(Blase);
  EXPECT_THROW(blatt->RaiseEvent(e), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"i:blatt"}));
  EXPECT_EQ(senke.gesehen.size(), 1u);
}

TEST_F(Routen, WiederverwendeteArgumente) {
  std::shared_ptr<RoutedEventArgs> platz;
  int erzeugt = 0;
  auto fabrik = [&] {
    ++erzeugt;
    return std::make_shared<RoutedEventArgs>(Direkt);
  };
  std::vector<RoutedEventArgs*> benutzt;
  blatt->AddHandler(Direkt, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement& s, RoutedEventArgs& e) {
                      benutzt.push_back(&e);
                      // Only the first call raises again; without this check the nested call would
                      // nest further.
                      if (benutzt.size() == 1) {
                        auto innen = Wiederverwendet(platz, fabrik);
                        s.RaiseEvent(*innen);
                        innen->SetSource(nullptr);
                      }
                    }));
  auto aussen = Wiederverwendet(platz, fabrik);
  aussen->SetHandled(true);
  // Holding aussen does not count as being in use. This call hands back the same object with
  // Handled cleared, as the total of two created objects confirms: one here, one for the nested
  // raise.
  aussen = Wiederverwendet(platz, fabrik);
  EXPECT_FALSE(aussen->Handled());
  blatt->RaiseEvent(*aussen);
  // The raise has put blatt into Source. It is cleared before the kept object is requested again
  // below.
  aussen->SetSource(nullptr);
  ASSERT_EQ(benutzt.size(), 2u);
  EXPECT_EQ(benutzt[0], platz.get());
  EXPECT_NE(benutzt[1], platz.get()) << "the nested raise got a fresh object";
  EXPECT_EQ(erzeugt, 2);
  EXPECT_EQ(Wiederverwendet(platz, fabrik).get(), platz.get()) << "the kept one is used again afterwards";
}

// The hooks of the libraries above run in rank order on every removal, after the input
// manager let go of the subtree, and one failing hook does not stop the others.
std::vector<std::string>* hakenProtokoll = nullptr;
void SpaeterHaken(UIElement& eltern, Visual& kind, EingabeVerwaltung* m) {
  if (hakenProtokoll) hakenProtokoll->push_back(std::string("spaet ") + (m ? "mit" : "ohne"));
}
// Logs "ohne Fokus" only if a manager was passed and the focus has already left the child, then
// throws to test that the later hook still runs. With no log set it returns before the throw, so
// removals in other tests are not disturbed.
void FrueherHaken(UIElement& eltern, Visual& kind, EingabeVerwaltung* m) {
  if (!hakenProtokoll) return;
  hakenProtokoll->push_back(std::string("frueh ") + (m && m->Fokus() != &kind ? "ohne Fokus" : "?"));
  throw basis::OperationFehler("Haken kaputt");
}

TEST(UIElement, EntfernhakenInRangfolge) {
  // The higher rank is registered first, so the logged order can come only from the ranks and not
  // from the registration order.
  UIElement::RegistriereEntfernhaken(UIElement::RangZugriffstasten + 1, &SpaeterHaken);
  UIElement::RegistriereEntfernhaken(UIElement::RangAnimationen - 1, &FrueherHaken);
  // A hook is recognised by its function, so a different rank does not make it a new one.
  EXPECT_THROW(UIElement::RegistriereEntfernhaken(5, &SpaeterHaken), basis::OperationFehler);
  EXPECT_THROW(UIElement::RegistriereEntfernhaken(5, nullptr), basis::ArgumentNullFehler);
  std::vector<std::string> protokoll;
  hakenProtokoll = &protokoll;
  auto wurzel = test::Knoten::Neu();
  // Declared after wurzel, so the manager is destroyed before the root it refers to.
  EingabeVerwaltung m(wurzel.get());
  auto kind = test::Knoten::Neu();
  kind->SetFocusable(true);
  wurzel->AddVisualChild(kind);
  kind->Focus();
  // The error of the early hook reaches the caller only after the late hook has run and the child
  // is detached, as the log and the empty parent below show.
  EXPECT_THROW(wurzel->RemoveVisualChild(kind.get()), basis::OperationFehler);
  hakenProtokoll = nullptr;
  EXPECT_EQ(protokoll, (std::vector<std::string>{"frueh ohne Fokus", "spaet mit"}));
  EXPECT_EQ(kind->VisualParent(), nullptr);
}

TEST(EventManager, RegistrierungsFehler) {
  EXPECT_EQ(ErwarteFehler<std::exception>(
                [] { EventManager::Register<RoutedEventArgs, FrameworkElement>("Loaded", RoutingStrategy::Direct); }),
            "Das Ereignis „Loaded“ ist für FrameworkElement bereits registriert. (Parameter „name“)");
  // Names are unique per owner type, not across the hierarchy, so Knoten may register a "Loaded"
  // beside that of FrameworkElement. The extra parentheses keep the macro from splitting the
  // template arguments at the comma.
  EXPECT_NO_THROW((EventManager::Register<RoutedEventArgs, Knoten>("Loaded", RoutingStrategy::Direct)));
  // The value 3 names no strategy. The check must come before the name is entered, or the valid
  // registration of "Drei" that follows would be refused as a duplicate.
  ASSERT_EQ(ErwarteFehler<basis::BereichFehler>(
                [&] { EventManager::Register<RoutedEventArgs, Knoten>("Drei", static_cast<RoutingStrategy>(3)); }),
            "Unbekannte Strategie. (Parameter „strategy“)");
  EXPECT_NO_THROW((EventManager::Register<RoutedEventArgs, Knoten>("Drei", RoutingStrategy::Tunnel)))
      << "the refused registration left nothing behind";
  EXPECT_THROW((EventManager::Register<RoutedEventArgs, Knoten>("  ", RoutingStrategy::Direct)), basis::ArgumentFehler);
  EXPECT_THROW(EventManager::Register<RoutedEventArgs>("X", RoutingStrategy::Direct, nullptr),
               basis::ArgumentNullFehler);
  EXPECT_THROW(EventManager::RegisterClassHandler(nullptr, Blase, RoutedEventHandler<RoutedEventArgs>::Neu({})),
               basis::ArgumentNullFehler);
  EXPECT_EQ(Blase->Text(), "Eigner.Blase");
}

}  // namespace
}  // namespace varnek::ui
