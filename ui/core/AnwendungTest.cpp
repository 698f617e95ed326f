#include "ui/core/Anwendung.h"

#include <gtest/gtest.h>

#include <string>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

TEST(Anwendung, RichtungDerSprache) {
  struct Fall {
    std::u16string name;
    FlowDirection richtung;
  };
  const auto R = FlowDirection::RightToLeft;
  const auto L = FlowDirection::LeftToRight;
  const std::vector<Fall> faelle = {
      {u"ar-EG", R},      {u"HE", R},           {u"iw-IL", R},        {u"pa_Arab", R}, {u"uz-Arab", R},
      {u"az-Arab-IR", R}, {u"fa", R},           {u"ks-Deva", L},      {u"ur-Latn", L}, {u"de-DE", L},
      {u"", L},           {u"ar--", R},         {u"de-Arab-Latn", L}, {u"en-ARAB", R}, {u"arab", L},
      {u"ar-Arab-x", R},  {u"ar-Latn-Arab", R}, {u"\u00e4r", L},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Anwendung::RichtungDerSprache(f.name), f.richtung) << basis::Textform::Wert(f.name);
  std::u16string lang(86, u'a');
  lang.replace(0, 3, u"ar-");
  EXPECT_EQ(Anwendung::RichtungDerSprache(lang), L);
  lang.resize(85);
  EXPECT_EQ(Anwendung::RichtungDerSprache(lang), R);
  // The culture of this process gives some direction without failing.
  (void)Anwendung::WirksameFlowDirection();
}

TEST(Anwendung, MeldeOhneUndMitAbonnenten) {
  auto fehler = std::make_exception_ptr(std::runtime_error("x"));
  EXPECT_FALSE(Anwendung::Melde(fehler));
  {
    test::TestSenke senke(true);
    EXPECT_TRUE(Anwendung::Melde(fehler));
    EXPECT_EQ(senke.gesehen.size(), 1u);
  }
  test::TestSenke senke(false);
  EXPECT_FALSE(Anwendung::Melde(fehler));
  auto wirft = Anwendung::UnhandledException().Abonniere(
      [](UnbehandelteAusnahmeEventArgs&) { throw std::logic_error("Abonnent"); });
  EXPECT_THROW(Anwendung::Melde(fehler), std::logic_error);
}

TEST(Anwendung, MeldeAusnahmeEinmalJeVerschachtelung) {
  test::TestSenke senke;
  auto fehler = std::make_exception_ptr(std::runtime_error("einmal"));
  {
    SignalArgs::Bereich bereich;
    EXPECT_FALSE(Anwendung::MeldeAusnahme(fehler));
    EXPECT_FALSE(Anwendung::MeldeAusnahme(fehler));
    EXPECT_EQ(senke.gesehen.size(), 1u);
  }
  EXPECT_EQ(SignalArgs::Tiefe(), 0);
  EXPECT_FALSE(SignalArgs::Gemeldet());
  EXPECT_FALSE(Anwendung::MeldeAusnahme(fehler));
  EXPECT_EQ(senke.gesehen.size(), 2u) << "a later, unrelated scope reports it again";
  EXPECT_THROW(Anwendung::MeldeAusnahme(nullptr), basis::ArgumentNullFehler);

  SignalArgs::MerkeUnbehandelt(fehler);
  EXPECT_FALSE(SignalArgs::Gemeldet()) << "outside any scope nothing is remembered";
  SignalArgs::Verlasse();
  EXPECT_EQ(SignalArgs::Tiefe(), 0) << "never below 0";
}

TEST(Anwendung, LaeuftWeiter) {
  EXPECT_FALSE(Anwendung::LaeuftWeiter(0));
  EXPECT_TRUE(Anwendung::LaeuftWeiter(3));
  Anwendung::SetzeLaufmodus(1);
  EXPECT_TRUE(Anwendung::LaeuftWeiter(0));
  Anwendung::SetzeBeendet(true);
  EXPECT_FALSE(Anwendung::LaeuftWeiter(3));
  Anwendung::SetzeBeendet(false);
  Anwendung::SetzeLaufmodus(0);
}

}  // namespace
}  // namespace varnek::ui
