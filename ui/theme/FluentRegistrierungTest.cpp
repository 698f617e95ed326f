// The registration slots of the Fluent theme builder: filled at start-up by a test family,
// run in their order, refused once a Fluent theme exists.
#include "ui/theme/FluentRegistrierung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// The test family's own types, so that its style reaches no element of other tests.
class Familienbasis : public test::Knoten {
public:
  VARNEK_TYP(Familienbasis, test::Knoten)
};
class Familienkind : public Familienbasis {
public:
  VARNEK_TYP(Familienkind, Familienbasis)
};

std::vector<std::string>& Protokoll() {
  static std::vector<std::string> p;
  return p;
}

const std::shared_ptr<Style>& Familienstil() {
  static const std::shared_ptr<Style> stil = Style::Neu(&Familienbasis::KlassenTyp());
  return stil;
}

// The test family's start-up call, before any theme exists (as a product entry would make it).
const bool verbunden = [] {
  using FluentRegistrierung::Schritt;
  FluentRegistrierung::Setze(Schritt::AndockStile, [](Theme&) { Protokoll().push_back("Andock"); });
  FluentRegistrierung::Setze(Schritt::Eingabe, [](Theme& t) { Protokoll().push_back("Eingabe " + t.Name()); });
  FluentRegistrierung::Setze(Schritt::ButtonBase, [](Theme& t) {
    Protokoll().push_back("ButtonBase");
    t.SetzeStil(&Familienbasis::KlassenTyp(), Familienstil());
  });
  FluentRegistrierung::Setze(Schritt::Gitter, [](Theme&) { Protokoll().push_back("Gitter"); });
  return true;
}();

TEST(FluentRegistrierung, SchritteInIhrerReihenfolge) {
  ASSERT_TRUE(verbunden);
  Protokoll().clear();
  auto theme = Fluent::Baue(false, {}, u"Probe");
  EXPECT_EQ(Protokoll(), (std::vector<std::string>{"ButtonBase", "Gitter", "Andock", "Eingabe Fluent hell"}));
  // The family's style reaches a derived type.
  EXPECT_EQ(theme->StilFuer(&Familienkind::KlassenTyp()), Familienstil());
  EXPECT_TRUE(FluentRegistrierung::Belegt(FluentRegistrierung::Schritt::Gitter));
  EXPECT_FALSE(FluentRegistrierung::Belegt(FluentRegistrierung::Schritt::CheckBox));
}

TEST(FluentRegistrierung, HellUndDunkelTeilenDieStatischenStile) {
  auto hell = Fluent::Standardtheme(false);
  auto dunkel = Fluent::Standardtheme(true);
  EXPECT_EQ(hell->StilFuer(&Familienbasis::KlassenTyp()), Familienstil());
  EXPECT_EQ(dunkel->StilFuer(&Familienkind::KlassenTyp()), Familienstil());
}

TEST(FluentRegistrierung, AndereProfileTragenDieEingabeVorDenFarben) {
  auto theme = Theme::Neu("Profil 3");
  theme->Gestaltart = 3;
  Protokoll().clear();
  Gestalt::TrageFamilien(*theme, std::nullopt);
  EXPECT_EQ(Protokoll(), std::vector<std::string>{"Eingabe Profil 3"});
  auto eins = Theme::Neu("Profil 1");
  eins->Gestaltart = 1;
  Protokoll().clear();
  Gestalt::TrageFamilien(*eins, std::nullopt);
  EXPECT_TRUE(Protokoll().empty());
}

TEST(FluentRegistrierung, SpaeteLeereUndFremdeEintraegeWerdenAbgewiesen) {
  (void)Fluent::Hell();
  using FluentRegistrierung::Schritt;
  EXPECT_EQ(
      ErwarteFehler<basis::OperationFehler>([&] { FluentRegistrierung::Setze(Schritt::CheckBox, [](Theme&) {}); }),
      "Die Stile lassen sich nur vor dem ersten Fluent-Theme eintragen; eines ist schon gebaut.");
  EXPECT_THROW(FluentRegistrierung::Setze(Schritt::CheckBox, nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(FluentRegistrierung::Setze(static_cast<Schritt>(200), [](Theme&) {}), basis::BereichFehler);
  EXPECT_FALSE(FluentRegistrierung::Belegt(Schritt::CheckBox));
}

}  // namespace
}  // namespace varnek::ui
