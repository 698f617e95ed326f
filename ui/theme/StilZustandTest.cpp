// Styles applied to elements: the two levels, trigger precedence, resource keys, actions,
// event handlers, failures, the trigger cascade and removal.
#include "ui/theme/StilZustand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "basis/Allokationen.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// The element under test: two switches that serve as trigger conditions, a number for styles to
// set and an event to raise. The number defaults to -1, which no test writes, so a fallback to the
// default cannot pass for a styled value.
class Feld : public test::Knoten {
public:
  VARNEK_TYP(Feld, test::Knoten)
  static inline VarnekProperty<bool>* const AProperty =
      VarnekProperty<bool>::Register<Feld>("A", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const BProperty =
      VarnekProperty<bool>::Register<Feld>("B", PropertyMetadata<bool>(false));
  static inline VarnekProperty<double>* const ZahlProperty =
      VarnekProperty<double>::Register<Feld>("Zahl", PropertyMetadata<double>(-1.0));
  static inline RoutedEventVon<RoutedEventArgs>* const TippEvent =
      EventManager::Register<RoutedEventArgs, Feld>("Tipp", RoutingStrategy::Direct);
};

// Shares its text with ZahlProperty, but that links nothing: an element finds a value only after a
// dictionary that holds this very key is set on it.
const RessourcenSchluessel<double> Schluessel("Zahl");

// Reads a single level of the value store, where GetValue gives the effective value. It is empty
// both when the element stores nothing for the property and when that one level is unset, so tests
// can tell a cleared level from one holding the default.
template <typename T>
std::optional<T> Stufe(const VarnekObject& o, const VarnekProperty<T>* p, Vorrang stufe) {
  const Wertspeicher<T>* speicher = o.Finde(*p);
  if (!speicher || !speicher->Hat(stufe)) return std::nullopt;
  return speicher->Lies(static_cast<std::uint8_t>(stufe));
}

// A dictionary with one entry, the value for Schluessel. A fresh one per call lets a test swap the
// element's resources as a whole.
std::shared_ptr<ResourceDictionary> Mit(double wert) {
  auto d = ResourceDictionary::Neu();
  d->Setze(&Schluessel, wert);
  return d;
}

// Records every run; may fail or do more after recording.
class Protokoll : public TriggerAction {
public:
  // Keeps a reference to the trace, so the vector must outlive the action. Several actions share
  // one trace, which makes their relative order visible.
  Protokoll(std::vector<std::string>& spur, std::string name, bool wirft = false)
      : spur_(spur), name_(std::move(name)), wirft_(wirft) {}
  void Fuehre(const AktionsKontext& kontext) override {
    // Recorded before the throw, so a failing run still shows in the trace.
    spur_.push_back(name_);
    // The context is copied, but what it points at is not. The event arguments in it may be
    // compared only while they still exist.
    Kontexte.push_back(kontext);
    if (wirft_) throw std::runtime_error("Aktion " + name_ + " scheitert");
  }
  std::vector<AktionsKontext> Kontexte;

private:
  std::vector<std::string>& spur_;
  std::string name_;
  bool wirft_;
};

// A trigger with one condition, that the switch is true. Callers add the setters or actions.
std::shared_ptr<Trigger> Wenn(const VarnekProperty<bool>* eigenschaft) {
  auto t = Trigger::Neu();
  t->Und(eigenschaft, true);
  return t;
}

// Runs the same style at both pairs of levels and checks the store after each step. With A on,
// Theme/Theme goes from margin 1 to 2 on its one level, while Style/Trigger keeps 1 below and adds
// 2 above.
TEST(StilZustand, BasisUndTriggerwertAufBeidenEbenen) {
  const Thickness eins{1, 1, 1, 1};
  const Thickness zwei{2, 2, 2, 2};
  auto stil = Style::Neu(&Feld::KlassenTyp());
  stil->Setze(FrameworkElement::MarginProperty, eins);
  auto t = Wenn(Feld::AProperty);
  t->Setze(FrameworkElement::MarginProperty, zwei).Setze(Feld::ZahlProperty, 5.0);
  stil->Triggers().Add(t);

  using O = std::optional<Thickness>;
  using Z = std::optional<double>;
  // Expected content of the setter level and the trigger level for Margin, and of the trigger
  // level for Zahl. Zahl has no plain setter, so it is empty whenever the trigger is off.
  struct Schritt {
    O setter, trigger;
    Z zahl;
  };
  // The three steps follow the calls below: after Wende, after A turns true and after A turns
  // false again.
  struct Fall {
    Vorrang setterStufe, triggerStufe;
    Schritt angewendet, aktiv, inaktiv;
  };
  // Equal levels: the trigger value replaces the setter value, and with neither the level is
  // empty. Different levels: each is written and cleared on its own.
  const Fall faelle[] = {
      {Vorrang::Theme, Vorrang::Theme, {eins, eins, {}}, {zwei, zwei, 5.0}, {eins, eins, {}}},
      {Vorrang::Style, Vorrang::Trigger, {eins, {}, {}}, {eins, zwei, 5.0}, {eins, {}, {}}},
  };
  for (const auto& fall : faelle) {
    // Names the level pair in a failure message, since both rows run through the same checks.
    SCOPED_TRACE(static_cast<int>(fall.setterStufe));
    auto e = std::make_shared<Feld>();
    StilZustand zustand(*e, stil, fall.setterStufe, fall.triggerStufe);
    auto pruefe = [&](const Schritt& s) {
      EXPECT_EQ(Stufe(*e, FrameworkElement::MarginProperty, fall.setterStufe), s.setter);
      EXPECT_EQ(Stufe(*e, FrameworkElement::MarginProperty, fall.triggerStufe), s.trigger);
      EXPECT_EQ(Stufe(*e, Feld::ZahlProperty, fall.triggerStufe), s.zahl);
      // The effective margin must be the trigger's when there is one and the setter's otherwise.
      // Each row has at least the setter value, so the second dereference is valid.
      EXPECT_EQ(e->Margin(), s.trigger ? *s.trigger : *s.setter);
    };
    zustand.Wende();
    pruefe(fall.angewendet);
    e->SetValue(Feld::AProperty, true);
    pruefe(fall.aktiv);
    e->SetValue(Feld::AProperty, false);
    pruefe(fall.inaktiv);

    // Taken off while the trigger is inactive. Turning A on afterwards must not bring back the 5,
    // which shows that the watch is gone too.
    zustand.Loese(nullptr);
    EXPECT_FALSE(Stufe(*e, FrameworkElement::MarginProperty, fall.setterStufe));
    EXPECT_FALSE(Stufe(*e, FrameworkElement::MarginProperty, fall.triggerStufe));
    // No longer watching.
    e->SetValue(Feld::AProperty, true);
    EXPECT_FALSE(Stufe(*e, Feld::ZahlProperty, fall.triggerStufe));
  }
}

// Triggers of the base style are numbered before those of the derived one, giving t0, t1, t2, nie.
// The highest active trigger that can supply a value decides, so a missing key passes the choice
// down instead of emptying the level.
TEST(StilZustand, DerLetzteAktiveTriggerMitWertGewinnt) {
  auto basis = Style::Neu(&Feld::KlassenTyp());
  basis->Setze(Feld::ZahlProperty, 1.0);
  auto t0 = Wenn(Feld::AProperty);
  // Both setters stay in the trigger and the later one counts, hence 11 rather than 10 below.
  t0->Setze(Feld::ZahlProperty, 10.0).Setze(Feld::ZahlProperty, 11.0);
  basis->Triggers().Add(t0);
  auto stil = Style::Neu(&Feld::KlassenTyp(), basis);
  auto t1 = Wenn(Feld::AProperty);
  t1->Setze(Feld::ZahlProperty, &Schluessel);
  auto t2 = Wenn(Feld::BProperty);
  t2->Setze(Feld::ZahlProperty, 40.0);
  // Without conditions a trigger never holds, although it is numbered last.
  auto nie = Trigger::Neu();
  nie->Setze(Feld::ZahlProperty, 99.0);
  stil->Triggers().Add(t1);
  stil->Triggers().Add(t2);
  stil->Triggers().Add(nie);

  auto e = std::make_shared<Feld>();
  StilZustand zustand(*e, stil, Vorrang::Style, Vorrang::Trigger);
  zustand.Wende();
  auto trigger = [&] { return Stufe(*e, Feld::ZahlProperty, Vorrang::Trigger); };
  EXPECT_EQ(trigger(), std::nullopt);
  EXPECT_EQ(e->GetValue(Feld::ZahlProperty), 1.0);
  // t1's key is not found: t0 speaks, with its later setter.
  e->SetValue(Feld::AProperty, true);
  EXPECT_EQ(trigger(), 11.0);
  // Once the element finds the key, a new pass takes it.
  e->SetResources(Mit(25));
  // The state watches condition properties only, so this test asks for the new pass itself after
  // the resources change. Now t1 outranks t0 and gives 25.
  zustand.Wende();
  EXPECT_EQ(trigger(), 25.0);
  e->SetValue(Feld::BProperty, true);
  EXPECT_EQ(trigger(), 40.0);
  // t2 depends on B alone, so t0 and t1 dropping out below it changes nothing.
  e->SetValue(Feld::AProperty, false);
  EXPECT_EQ(trigger(), 40.0);
  e->SetValue(Feld::BProperty, false);
  EXPECT_EQ(trigger(), std::nullopt);
  // The base style's plain value stayed on its own level throughout, while the trigger level
  // filled and emptied above it.
  EXPECT_EQ(Stufe(*e, Feld::ZahlProperty, Vorrang::Style), 1.0);
}

// A plain setter whose key is not found leaves its level empty, and a level filled earlier is
// emptied again once the key is gone. The steps are no key, key with 5, then an empty dictionary.
TEST(StilZustand, FehlenderSchluesselLeertDieEbene) {
  auto stil = Style::Neu(&Feld::KlassenTyp());
  stil->Setze(Feld::ZahlProperty, &Schluessel);
  for (Vorrang stufe : {Vorrang::Theme, Vorrang::Style}) {
    auto e = std::make_shared<Feld>();
    // Theme is used for both levels, as for a theme style; Style is paired with Trigger.
    StilZustand zustand(*e, stil, stufe, stufe == Vorrang::Theme ? stufe : Vorrang::Trigger);
    zustand.Wende();
    EXPECT_EQ(Stufe(*e, Feld::ZahlProperty, stufe), std::nullopt);
    e->SetResources(Mit(5));
    zustand.Wende();
    EXPECT_EQ(Stufe(*e, Feld::ZahlProperty, stufe), 5.0);
    // Cleared, not set to the default.
    e->SetResources(ResourceDictionary::Neu());
    zustand.Wende();
    EXPECT_EQ(Stufe(*e, Feld::ZahlProperty, stufe), std::nullopt);
  }
}

// Actions run on a change of activity, not on each pass. The trace grows only when a switch flips
// or when the first pass finds a trigger already holding.
TEST(StilZustand, EintrittsUndAustrittsaktionenBeimWechsel) {
  std::vector<std::string> spur;
  auto ein = std::make_shared<Protokoll>(spur, "A ein");
  auto stil = Style::Neu(&Feld::KlassenTyp());
  auto a = Wenn(Feld::AProperty);
  a->Eintrittsaktionen().Add(ein);
  a->Austrittsaktionen().Add(std::make_shared<Protokoll>(spur, "A aus"));
  auto b = Wenn(Feld::BProperty);
  b->Eintrittsaktionen().Add(std::make_shared<Protokoll>(spur, "B ein"));
  stil->Triggers().Add(a);
  stil->Triggers().Add(b);

  auto e = std::make_shared<Feld>();
  // Set before the state exists, so no notification reaches it; the first pass alone has to
  // discover that A holds.
  e->SetValue(Feld::AProperty, true);
  StilZustand zustand(*e, stil, Vorrang::Theme, Vorrang::Theme);
  // The first application enters the triggers that hold already.
  zustand.Wende();
  EXPECT_EQ(spur, (std::vector<std::string>{"A ein"}));
  // A second pass with unchanged conditions adds nothing, which the next trace confirms by
  // containing a single entry for A.
  zustand.Wende();
  e->SetValue(Feld::BProperty, true);
  EXPECT_EQ(spur, (std::vector<std::string>{"A ein", "B ein"}));
  e->SetValue(Feld::AProperty, false);
  e->SetValue(Feld::AProperty, true);
  EXPECT_EQ(spur, (std::vector<std::string>{"A ein", "B ein", "A aus", "A ein"}));
  // A is still true here. The trace stays at four entries because taking the style off is not an
  // exit.
  zustand.Loese(nullptr);
  EXPECT_EQ(spur.size(), 4u);

  ASSERT_FALSE(ein->Kontexte.empty());
  // Outside an event the context carries the element and the style, and null for the arguments.
  const AktionsKontext erwartet{e.get(), nullptr, stil.get()};
  EXPECT_EQ(ein->Kontexte.front(), erwartet);
}

// Two triggers hang on the same condition, so one change enters both. Failures in the first
// trigger's list must stop neither its own third action nor the second trigger's action.
TEST(StilZustand, ScheiterndeAktionenHaltenDieAnderenNichtAuf) {
  std::vector<std::string> spur;
  auto stil = Style::Neu(&Feld::KlassenTyp());
  auto a = Wenn(Feld::AProperty);
  a->Eintrittsaktionen().Add(std::make_shared<Protokoll>(spur, "1", true));
  a->Eintrittsaktionen().Add(std::make_shared<Protokoll>(spur, "2", true));
  a->Eintrittsaktionen().Add(std::make_shared<Protokoll>(spur, "3"));
  auto b = Wenn(Feld::AProperty);
  b->Eintrittsaktionen().Add(std::make_shared<Protokoll>(spur, "4"));
  stil->Triggers().Add(a);
  stil->Triggers().Add(b);
  auto e = std::make_shared<Feld>();
  StilZustand zustand(*e, stil, Vorrang::Style, Vorrang::Trigger);
  zustand.Wende();
  {
    // With a sink that does not handle errors, both failures are reported but only the first is
    // thrown, out of the SetValue that caused it. The property keeps its new value regardless.
    test::TestSenke senke(false);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { e->SetValue(Feld::AProperty, true); }), "Aktion 1 scheitert");
    EXPECT_EQ(spur, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(senke.Texte(), (std::vector<std::string>{"Aktion 1 scheitert", "Aktion 2 scheitert"}));
    EXPECT_TRUE(e->GetValue(Feld::AProperty));
  }
  // Turning A off runs nothing, as neither trigger has exit actions. It only arms the triggers for
  // a second entry.
  e->SetValue(Feld::AProperty, false);
  // A sink that handles the errors suppresses the throw. The four actions run again, which makes
  // eight entries, and two new reports arrive.
  test::TestSenke behandelt(true);
  EXPECT_NO_THROW(e->SetValue(Feld::AProperty, true));
  EXPECT_EQ(spur.size(), 8u);
  EXPECT_EQ(behandelt.Texte().size(), 2u);
}

// A condition whose test fails.
class Kaputt : public Bedingung<> {
public:
  // A property is still needed, because the state subscribes by it before the first test of the
  // condition.
  Kaputt() : Bedingung<>(Feld::AProperty) {}
  bool Gilt(const VarnekObject&) const override { throw std::runtime_error("Bedingung scheitert"); }
  VarnekObject_Abmeldung Abonniere(VarnekObject& element, std::function<void()> rueckruf) const override {
    return element.Abonniere(Eigenschaft(), std::move(rueckruf));
  }
};

// The failed test counts as inactive, so Zahl gets the plain 3 and not the trigger's 9. The loop
// shows that the values are written whether or not the error is handled; only the throw differs.
TEST(StilZustand, ScheiternderTriggertestGiltAlsInaktiv) {
  auto stil = Style::Neu(&Feld::KlassenTyp());
  stil->Setze(Feld::ZahlProperty, 3.0).Setze(FrameworkElement::WidthProperty, 7.0);
  auto t = Trigger::Neu();
  t->Bedingungen().Add(std::make_shared<Kaputt>());
  t->Setze(Feld::ZahlProperty, 9.0);
  stil->Triggers().Add(t);
  for (bool behandelt : {true, false}) {
    auto e = std::make_shared<Feld>();
    StilZustand zustand(*e, stil, Vorrang::Style, Vorrang::Trigger);
    test::TestSenke senke(behandelt);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { zustand.Wende(); }),
              behandelt ? "kein Fehler" : "Bedingung scheitert");
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Bedingung scheitert"});
    // Every value is written all the same, without the trigger.
    EXPECT_EQ(e->GetValue(Feld::ZahlProperty), 3.0);
    EXPECT_EQ(e->Width(), 7.0);
  }
}

// The trigger writes the very property it tests, so each write flips the condition and starts a
// nested pass inside the one before.
TEST(StilZustand, TriggerkaskadeEndetNachSechzehnStufen) {
  // A false switches A to true, which ends the trigger and lets A fall back to false …
  auto stil = Style::Neu(&Feld::KlassenTyp());
  auto t = Trigger::Neu();
  t->Und(Feld::AProperty, false).Setze(Feld::AProperty, true);
  stil->Triggers().Add(t);
  const std::string meldung =
      "Die Trigger des Styles für Feld lösen einander über 16 Stufen aus; die weitere Auswertung entfällt.";
  for (bool behandelt : {true, false}) {
    auto e = std::make_shared<Feld>();
    int wechsel = 0;
    // Counts the effective changes of A, and so how many passes got as far as writing.
    auto abo = e->Abonniere(Feld::AProperty, [&](VarnekObject&, const bool&, const bool&) { ++wechsel; });
    StilZustand zustand(*e, stil, Vorrang::Theme, Vorrang::Theme);
    test::TestSenke senke(behandelt);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { zustand.Wende(); }), behandelt ? "kein Fehler" : meldung);
    // The error travels up through 16 nested passes that each catch it, yet it must be reported
    // once.
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{meldung});
    // The first write and one per nested pass.
    EXPECT_EQ(wechsel, 17);
  }
}

// Width is set by both styles, Zahl by the old one alone and Height by the old one's trigger. Only
// Width may survive the removal, so the element does not pass through the default on its way from
// 10 to 20.
TEST(StilZustand, NachfolgerUebernimmtSeineEigenschaften) {
  auto alt = Style::Neu(&Feld::KlassenTyp());
  alt->Setze(FrameworkElement::WidthProperty, 10.0).Setze(Feld::ZahlProperty, 5.0);
  auto t = Wenn(Feld::AProperty);
  t->Setze(FrameworkElement::HeightProperty, 3.0);
  alt->Triggers().Add(t);
  auto neu = Style::Neu(&Feld::KlassenTyp());
  neu->Setze(FrameworkElement::WidthProperty, 20.0);

  auto e = std::make_shared<Feld>();
  // Active from the start, so the trigger level holds a Height that removal has to clear.
  e->SetValue(Feld::AProperty, true);
  auto zustand = std::make_unique<StilZustand>(*e, alt, Vorrang::Style, Vorrang::Trigger);
  zustand->Wende();
  EXPECT_EQ(e->Height(), 3.0);
  zustand->Loese(neu.get());
  zustand.reset();
  // Left for the successor to overwrite; only the old style's own properties are cleared.
  EXPECT_EQ(Stufe(*e, FrameworkElement::WidthProperty, Vorrang::Style), 10.0);
  EXPECT_EQ(Stufe(*e, Feld::ZahlProperty, Vorrang::Style), std::nullopt);
  EXPECT_EQ(Stufe(*e, FrameworkElement::HeightProperty, Vorrang::Trigger), std::nullopt);
  // Uses the same two levels as its predecessor, which is what lets it overwrite the 10 left
  // there.
  StilZustand danach(*e, neu, Vorrang::Style, Vorrang::Trigger);
  danach.Wende();
  EXPECT_EQ(e->Width(), 20.0);
  EXPECT_EQ(danach.Stil(), neu);
}

// Covers both ways a style reacts to an event: a trigger that runs actions and a setter that
// attaches a handler directly.
TEST(StilZustand, EreignisseSolangeDerStilAngewendetIst) {
  std::vector<std::string> spur;
  auto aktion = std::make_shared<Protokoll>(spur, "Tipp");
  auto ereignis = EventTrigger::Neu(Feld::TippEvent);
  ereignis->Actions().Add(aktion);
  int gerufen = 0;
  auto stil = Style::Neu(&Feld::KlassenTyp());
  stil->EventTriggers().Add(ereignis);
  stil->EventSetters().Add(EventSetter::Neu(
      Feld::TippEvent, RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++gerufen; })));

  auto e = std::make_shared<Feld>();
  StilZustand zustand(*e, stil, Vorrang::Style, Vorrang::Trigger);
  zustand.Wende();
  // Applying twice must not attach twice; one raise below has to count one for each.
  zustand.Wende();
  RoutedEventArgs args(Feld::TippEvent);
  e->RaiseEvent(args);
  EXPECT_EQ(spur.size(), 1u);
  EXPECT_EQ(gerufen, 1);
  ASSERT_EQ(aktion->Kontexte.size(), 1u);
  // The trigger passes on the address of the running event's arguments. args is still in scope
  // here, so comparing is valid.
  EXPECT_EQ(aktion->Kontexte[0].Argumente, &args);
  EXPECT_EQ(aktion->Kontexte[0].Element, e.get());

  zustand.Loese(nullptr);
  e->RaiseEvent(args);
  EXPECT_EQ(spur.size(), 1u);
  EXPECT_EQ(gerufen, 1);

  // The mismatch between handler and event argument types is caught when the setter is made,
  // before any element is involved.
  EXPECT_EQ(ErwarteFehler<std::exception>([] {
              EventSetter::Neu(Feld::TippEvent, RoutedEventHandler<RequestBringIntoViewEventArgs>::Neu(
                                                    [](UIElement&, RequestBringIntoViewEventArgs&) {}));
            }),
            "Der Handler passt nicht zum Ereignis Feld.Tipp. (Parameter „handler“)");
}

// Round 0 removes the state from a property notification, round 1 from a raise. In both, the
// state's own callback may come later in the same run and must then do nothing.
TEST(StilZustand, EntferntWaehrendEinerMeldungOderEinesEreignisses) {
  std::vector<std::string> spur;
  auto stil = Style::Neu(&Feld::KlassenTyp());
  stil->Setze(Feld::ZahlProperty, 1.0);
  auto t = Wenn(Feld::AProperty);
  t->Setze(Feld::ZahlProperty, 2.0);
  stil->Triggers().Add(t);
  auto ereignis = EventTrigger::Neu(Feld::TippEvent);
  ereignis->Actions().Add(std::make_shared<Protokoll>(spur, "Tipp"));
  stil->EventTriggers().Add(ereignis);

  // Earlier subscribers and handlers take the style off; the running notification and raise
  // still hold the state's callback and handler.
  auto e = std::make_shared<Feld>();
  std::unique_ptr<StilZustand> zustand;
  // Does nothing when there is no state, because the subscription and the handler below stay on
  // the element for both rounds. Loese comes first since the destructor does not clear values.
  auto weg = [&] {
    if (!zustand) return;
    zustand->Loese(nullptr);
    zustand.reset();
  };
  // Subscribed before any state exists, so it is called ahead of the state's own watch. The event
  // handler below gets its place the same way.
  auto abo = e->Abonniere(Feld::AProperty, [&](VarnekObject&, const bool&, const bool&) { weg(); });
  e->AddHandler(Feld::TippEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { weg(); }));
  for (int runde = 0; runde < 2; ++runde) {
    zustand = std::make_unique<StilZustand>(*e, stil, Vorrang::Style, Vorrang::Trigger);
    zustand->Wende();
    if (runde == 0) {
      // A stays true after this, so in round 1 the trigger holds at once and its 2 must also be
      // cleared.
      e->SetValue(Feld::AProperty, !e->GetValue(Feld::AProperty));
    } else {
      RoutedEventArgs args(Feld::TippEvent);
      e->RaiseEvent(args);
    }
    EXPECT_EQ(zustand, nullptr);
    EXPECT_EQ(Stufe(*e, Feld::ZahlProperty, Vorrang::Style), std::nullopt);
    EXPECT_EQ(Stufe(*e, Feld::ZahlProperty, Vorrang::Trigger), std::nullopt);
  }
  // The style's event handler found its state gone in round 1 and did not run the action.
  EXPECT_TRUE(spur.empty());
}

// Reapplying with unchanged activity must work with the storage that exists. That covers fixed
// values, a trigger value and a resource lookup.
TEST(StilZustand, WiederholtesAnwendenAllokiertNichts) {
  auto stil = Style::Neu(&Feld::KlassenTyp());
  stil->Setze(FrameworkElement::MarginProperty, Thickness{1, 2, 3, 4})
      .Setze(FrameworkElement::WidthProperty, 30.0)
      .Setze(Feld::ZahlProperty, &Schluessel);
  auto t = Wenn(Feld::AProperty);
  t->Setze(FrameworkElement::MarginProperty, Thickness{5, 5, 5, 5}).Setze(FrameworkElement::WidthProperty, 40.0);
  stil->Triggers().Add(t);
  auto e = std::make_shared<Feld>();
  e->SetResources(Mit(8));
  StilZustand zustand(*e, stil, Vorrang::Style, Vorrang::Trigger);
  // Warm-up: the first pass makes the watches, and switching A on and off makes the trigger level
  // be used once before counting starts.
  zustand.Wende();
  e->SetValue(Feld::AProperty, true);
  e->SetValue(Feld::AProperty, false);

  // Proves that the counter works. Without this, a count of zero below could simply mean that
  // allocations are not being counted.
  const long probe = basis::allokationen::Zaehle([] {
                       int* volatile probeZeiger = new int(1);  // volatile: the pair may not be optimised away
                       delete probeZeiger;
                     }).Anforderungen;
  EXPECT_EQ(probe, 1) << "the counting allocation functions are not in this binary";
  EXPECT_EQ(basis::allokationen::Zaehle([&] {
              for (int i = 0; i < 100; ++i) zustand.Wende();
            }).Anforderungen,
            0);
  // The counted passes must also have left the right values: 8 from the resource, and 30 because
  // the trigger with 40 is off.
  EXPECT_EQ(e->GetValue(Feld::ZahlProperty), 8.0);
  EXPECT_EQ(e->Width(), 30.0);
}

}  // namespace
}  // namespace varnek::ui
