// Building and sealing styles: the checks of styles and setters, flattening of the BasedOn
// chain, trigger numbering, sealed lists and the trigger test.
#include "ui/theme/Style.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/theme/Aktionen.h"
#include "ui/theme/Stilwert.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using test::Knoten;
using test::Reihe;

class Probe : public Knoten {
public:
  VARNEK_TYP(Probe, Knoten)
  static inline VarnekProperty<bool>* const AProperty =
      VarnekProperty<bool>::Register<Probe>("A", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const BProperty =
      VarnekProperty<bool>::Register<Probe>("B", PropertyMetadata<bool>(true));
  static inline VarnekProperty<double>* const ZahlProperty = VarnekProperty<double>::Register<Probe>(
      "Zahl", PropertyMetadata<double>(0.0).MitPruefe([](const double& d) { return d >= 0; }));
  static inline const VarnekPropertyKey<double> NurKey = VarnekProperty<double>::RegisterReadOnly<Probe>("Nur");
  static inline VarnekProperty<double>* const AnProperty = VarnekProperty<double>::RegisterAttached<Probe>("An");
};

const RessourcenSchluessel<double> ZahlSchluessel("Zahl");

// An argument error's message without the parameter, and the parameter.
template <typename F>
std::pair<std::string, std::string> ArgumentFehlerVon(F&& f) {
  try {
    f();
  } catch (const basis::ArgumentFehler& e) {
    return {e.Nachricht(), e.Parameter()};
  }
  return {"kein Fehler", ""};
}

std::shared_ptr<Style> Kette(std::int32_t laenge) {
  std::shared_ptr<Style> s;
  for (std::int32_t i = 0; i < laenge; ++i) s = Style::Neu(&Knoten::KlassenTyp(), s);
  return s;
}

TEST(Style, PruefungenBeimAnlegen) {
  struct Fall {
    std::function<void()> anlegen;
    std::string nachricht;
    std::string parameter;
  };
  const std::vector<Fall> faelle = {
      {[] { Style::Neu(&UIElement::KlassenTyp()); }, "UIElement ist kein FrameworkElement.", "targetType"},
      {[] { Style::Neu(&Knoten::KlassenTyp(), Style::Neu(&Reihe::KlassenTyp())); },
       "Der Grund-Style für Reihe passt nicht auf Knoten.", "basedOn"},
      {[] { Style::Neu(&Knoten::KlassenTyp(), Kette(32)); }, "Die BasedOn-Kette ist länger als 32.", "basedOn"},
  };
  for (const auto& fall : faelle) {
    EXPECT_EQ(ArgumentFehlerVon(fall.anlegen), std::make_pair(fall.nachricht, fall.parameter));
  }
  EXPECT_THROW(Style::Neu(nullptr), basis::ArgumentNullFehler);
  EXPECT_EQ(ArgumentFehlerVon([] { Style::Neu(nullptr); }).second, "targetType");
  // A chain of exactly 32 styles, and a base style for a base type.
  EXPECT_NO_THROW(Kette(32));
  auto reihe = Style::Neu(&Reihe::KlassenTyp(), Style::Neu(&Knoten::KlassenTyp()));
  EXPECT_EQ(reihe->TargetType(), &Reihe::KlassenTyp());
  EXPECT_EQ(reihe->BasedOn()->TargetType(), &Knoten::KlassenTyp());
  EXPECT_EQ(reihe->ToString(), "Style für Reihe");
}

TEST(Style, PruefungenDerSetter) {
  auto s = Style::Neu(&Probe::KlassenTyp());
  EXPECT_EQ(ArgumentFehlerVon([&] { s->Setze(static_cast<VarnekProperty<double>*>(nullptr), 1.0); }).second,
            "eigenschaft");
  EXPECT_EQ(ArgumentFehlerVon([&] { s->Setze(Probe::NurKey.Eigenschaft(), 1.0); }),
            std::make_pair(std::string("Probe.Nur ist nur lesbar und kann nicht von einem Style gesetzt werden."),
                           std::string("eigenschaft")));
  EXPECT_EQ(ArgumentFehlerVon([&] { s->Setze(Probe::ZahlProperty, -1.5); }),
            std::make_pair(std::string("Der Wert „-1.5“ ist für Probe.Zahl ungültig."), std::string("wert")));
  // Enumeration values by name; a value without a name by its number.
  EXPECT_EQ(
      ArgumentFehlerVon([&] { s->Setze(FrameworkElement::FlowDirectionProperty, FlowDirection::MatchParent); }).first,
      "Der Wert „MatchParent“ ist für FrameworkElement.FlowDirection ungültig.");
  EXPECT_EQ(ArgumentFehlerVon([&] {
              s->Setze(FrameworkElement::HorizontalAlignmentProperty, static_cast<HorizontalAlignment>(9));
            }).first,
            "Der Wert „9“ ist für FrameworkElement.HorizontalAlignment ungültig.");
  EXPECT_EQ(ArgumentFehlerVon([&] {
              s->Setze(Probe::ZahlProperty, static_cast<const RessourcenSchluessel<double>*>(nullptr));
            }).second,
            "ressource");
  EXPECT_THROW(Trigger::Neu()->Und(static_cast<VarnekProperty<bool>*>(nullptr), true), basis::ArgumentNullFehler);
  EXPECT_EQ(s->Setters().Count(), 0);
  // A key is not validated: there is no value before the look-up.
  s->Setze(Probe::ZahlProperty, &ZahlSchluessel).Setze(Probe::ZahlProperty, 2.0);
  ASSERT_EQ(s->Setters().Count(), 2);
  EXPECT_TRUE(s->Setters()[0]->IstSchluessel());
  EXPECT_FALSE(s->Setters()[1]->IstSchluessel());
  // Null stands for a null reference value, not for a missing key.
  s->Setze(FrameworkElement::StyleProperty, nullptr);
  EXPECT_FALSE(s->Setters()[2]->IstSchluessel());
}

TEST(Style, VersiegelnFlachtDieKetteAb) {
  auto wurzel = Style::Neu(&Knoten::KlassenTyp());
  wurzel->Setze(FrameworkElement::WidthProperty, 1.0).Setze(FrameworkElement::HeightProperty, 2.0);
  auto t0 = Trigger::Neu();
  t0->Und(UIElement::IsEnabledProperty, true).Setze(FrameworkElement::MinWidthProperty, 3.0);
  wurzel->Triggers().Add(t0);
  auto abgeleitet = Style::Neu(&Probe::KlassenTyp(), wurzel);
  auto t1 = Trigger::Neu();
  t1->Und(Probe::BProperty, true).Setze(FrameworkElement::WidthProperty, 4.0);
  abgeleitet->Triggers().Add(t1);
  abgeleitet->Setze(FrameworkElement::HeightProperty, 5.0)
      .Setze(Probe::ZahlProperty, 6.0)
      .Setze(Probe::ZahlProperty, 7.0);

  EXPECT_FALSE(abgeleitet->IstVersiegelt());
  const Style::Versiegelt& form = abgeleitet->Form();
  EXPECT_TRUE(abgeleitet->IstVersiegelt());
  EXPECT_EQ(&abgeleitet->Form(), &form);

  // One value per property, in order of first appearance, root first.
  std::vector<const VarnekProperty<>*> reihenfolge;
  for (const auto& w : form.Werte) reihenfolge.push_back(w->Property());
  EXPECT_EQ(reihenfolge,
            (std::vector<const VarnekProperty<>*>{FrameworkElement::WidthProperty, FrameworkElement::HeightProperty,
                                                  FrameworkElement::MinWidthProperty, Probe::ZahlProperty}));
  // The later plain setter wins: the derived style's, and within one style the last.
  auto basis = [&](std::size_t i) { return static_cast<const Stilwert<double>&>(*form.Werte[i]).Basis()->Wert(); };
  EXPECT_EQ(basis(0), 1.0);
  EXPECT_EQ(basis(1), 5.0);
  EXPECT_EQ(static_cast<const Stilwert<double>&>(*form.Werte[2]).Basis(), nullptr);
  EXPECT_EQ(basis(3), 7.0);
  // Triggers numbered root first; only values with trigger setters are triggered.
  EXPECT_EQ(form.Nummeriert, (std::vector<std::shared_ptr<const Trigger>>{t0, t1}));
  EXPECT_EQ(form.MitTrigger, (std::vector<const Stilwert<>*>{form.Werte[0].get(), form.Werte[2].get()}));

  EXPECT_TRUE(abgeleitet->Setzt(FrameworkElement::MinWidthProperty));
  EXPECT_TRUE(abgeleitet->Setzt(Probe::ZahlProperty));
  EXPECT_FALSE(abgeleitet->Setzt(FrameworkElement::MarginProperty));

  // The base's lists are sealed with it, its own form is made only when it is used.
  EXPECT_FALSE(wurzel->IstVersiegelt());
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { wurzel->Setze(FrameworkElement::MarginProperty, Thickness{}); }),
            "Ein angewendeter Style ist versiegelt und kann nicht mehr geändert werden.");
  EXPECT_EQ(wurzel->Setters().Count(), 2);
  EXPECT_THROW(t0->Und(Probe::BProperty, false), basis::OperationFehler);
  EXPECT_THROW(t1->Setze(Probe::ZahlProperty, 1.0), basis::OperationFehler);
  EXPECT_THROW(t1->Eintrittsaktionen().Clear(), basis::OperationFehler);
  EXPECT_THROW(abgeleitet->Triggers().RemoveAt(0), basis::OperationFehler);
  EXPECT_FALSE(wurzel->Setzt(FrameworkElement::MarginProperty));
  EXPECT_TRUE(wurzel->IstVersiegelt());
}

TEST(Style, SetztVersiegeltZuerst) {
  auto s = Style::Neu(&Knoten::KlassenTyp());
  s->Setze(FrameworkElement::WidthProperty, 1.0);
  const Style& fest = *s;
  EXPECT_TRUE(fest.Setzt(FrameworkElement::WidthProperty));
  EXPECT_TRUE(s->IstVersiegelt());
  EXPECT_EQ(&s->Versiegle(), s.get());
}

TEST(Style, FehlerBeimVersiegelnLassenDieKetteOffen) {
  auto basis = Style::Neu(&Knoten::KlassenTyp());
  basis->Setze(FrameworkElement::WidthProperty, 1.0);
  auto s = Style::Neu(&Knoten::KlassenTyp(), basis);
  // Probe's own property on a style for its base type; attached properties pass.
  s->Setze(Probe::AnProperty, 1.0).Setze(Probe::ZahlProperty, 1.0);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { s->Versiegle(); }),
            "Probe.Zahl gehört nicht zu Knoten; der Style kann sie nicht setzen.");
  EXPECT_FALSE(s->IstVersiegelt());
  EXPECT_NO_THROW(basis->Setze(FrameworkElement::HeightProperty, 1.0));
  s->Setters().RemoveAt(1);

  auto bedingt = Trigger::Neu();
  bedingt->Und(Probe::AProperty, true);
  s->Triggers().Add(bedingt);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { s->Versiegle(); }),
            "Probe.A gehört nicht zu Knoten; der Style kann sie nicht setzen.");
  s->Triggers().Clear();

  auto ereignis = EventTrigger::Neu(FrameworkElement::LoadedEvent);
  ereignis->SetSourceName(u"Knopf");
  s->EventTriggers().Add(ereignis);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { s->Versiegle(); }),
            "Ein EventTrigger in einem Style hat kein SourceName (hier „Knopf“)");
  ereignis->SetSourceName(std::nullopt);
  EXPECT_TRUE(s->Versiegle().IstVersiegelt());
  EXPECT_THROW(ereignis->SetSourceName(u"Knopf"), basis::OperationFehler);
  EXPECT_THROW(ereignis->Actions().Clear(), basis::OperationFehler);
}

TEST(Style, VersiegelnAusVielenThreadsErgibtEineForm) {
  for (int runde = 0; runde < 20; ++runde) {
    auto s = Style::Neu(&Knoten::KlassenTyp(), Kette(4));
    for (int i = 0; i < 20; ++i) s->Setze(FrameworkElement::WidthProperty, static_cast<double>(i));
    std::vector<const Style::Versiegelt*> gesehen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < gesehen.size(); ++i) threads.emplace_back([&, i] { gesehen[i] = &s->Form(); });
    for (auto& t : threads) t.join();
    for (const auto* f : gesehen) EXPECT_EQ(f, gesehen[0]);
    EXPECT_EQ(gesehen[0]->Werte.size(), 1u);
  }
}

TEST(VersiegelbareListe, PrueftVerschlussVorDemEintrag) {
  VersiegelbareListe<TriggerAction> offen;
  EXPECT_EQ(ArgumentFehlerVon([&] { offen.Add(nullptr); }).second, "item");
  auto s = Style::Neu(&Knoten::KlassenTyp());
  auto t = Trigger::Neu();
  s->Triggers().Add(t);
  s->Triggers().Insert(0, Trigger::Neu());
  EXPECT_THROW(s->Triggers().Insert(3, Trigger::Neu()), basis::BereichFehler);
  EXPECT_TRUE(s->Triggers().Remove(t.get()));
  EXPECT_FALSE(s->Triggers().Remove(t.get()));
  s->Triggers().Add(t);
  s->Versiegle();

  auto& liste = s->Triggers();
  EXPECT_TRUE(liste.IstVersiegelt());
  const std::string versiegelt = "Ein angewendeter Style ist versiegelt und kann nicht mehr geändert werden.";
  for (const auto& aenderung : std::vector<std::function<void()>>{
           [&] { liste.Add(Trigger::Neu()); }, [&] { liste.Add(nullptr); }, [&] { liste.Insert(0, Trigger::Neu()); },
           [&] { liste.RemoveAt(0); }, [&] { liste.Remove(t.get()); }, [&] { liste.Clear(); }})
    EXPECT_EQ(ErwarteFehler<std::exception>(aenderung), versiegelt);
  ASSERT_EQ(liste.Count(), 2);
  EXPECT_EQ(liste[1], t);
  EXPECT_THROW(liste[2], basis::BereichFehler);
}

TEST(Trigger, AktivWennAlleBedingungenGelten) {
  auto e = std::make_shared<Probe>();
  Trigger leer;
  EXPECT_FALSE(leer.IstAktiv(*e));

  // Without a value of its own the element holds the default (A false, B true).
  Trigger beide;
  beide.Und(Probe::AProperty, false).Und(Probe::BProperty, true);
  EXPECT_TRUE(beide.IstAktiv(*e));
  EXPECT_EQ(e->Finde(*Probe::AProperty), nullptr);
  e->SetValue(Probe::BProperty, false);
  EXPECT_FALSE(beide.IstAktiv(*e));
  e->SetValue(Probe::BProperty, true);
  e->SetValue(Probe::AProperty, true);
  EXPECT_FALSE(beide.IstAktiv(*e));
  e->ClearValue(Probe::AProperty, Vorrang::Lokal);
  EXPECT_TRUE(beide.IstAktiv(*e));
}

TEST(Stilwert, NimmtNurSetterSeinerEigenschaft) {
  Stilwert<double> wert(FrameworkElement::WidthProperty);
  std::shared_ptr<const Setter<>> fremd = std::make_shared<const Setter<bool>>(Probe::AProperty, true);
  std::shared_ptr<const Setter<>> andere =
      std::make_shared<const Setter<double>>(FrameworkElement::HeightProperty, 1.0);
  EXPECT_THROW(wert.Uebernimm(fremd), UngueltigeUmwandlung);
  EXPECT_THROW(wert.NimmTrigger(0, andere), UngueltigeUmwandlung);
  EXPECT_FALSE(wert.HatTrigger());
  EXPECT_EQ(wert.Basis(), nullptr);
}

TEST(Aktionen, DieSucheFindetNichts) {
  auto s = Style::Neu(&Knoten::KlassenTyp());
  auto ereignis = EventTrigger::Neu(FrameworkElement::LoadedEvent);
  s->EventTriggers().Add(ereignis);
  EXPECT_EQ(s->Start(u"Einblenden"), nullptr);
  auto e = std::make_shared<Knoten>();
  const AktionsKontext kontext{e.get(), nullptr, s.get()};
  EXPECT_EQ(kontext.Finde(u"Einblenden"), nullptr);
  EXPECT_EQ(AktionsKontext{}.Finde(u"Einblenden"), nullptr);
}

}  // namespace
}  // namespace varnek::ui
