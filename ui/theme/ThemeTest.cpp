#include "ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using test::Knoten;
using test::Reihe;

template <typename F>
std::string Meldung(F&& f) {
  return ErwarteFehler<std::exception>(std::forward<F>(f));
}

std::uint32_t Argb(const ResourceDictionary& d, const Fluent_Farben::Schluessel& s) {
  std::shared_ptr<const Brush> p;
  if (!d.TryGet(&s, p)) return 0;
  const Color c = static_cast<const SolidColorBrush&>(*p).Color();
  return (std::uint32_t{c.A} << 24) | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
}

TEST(Theme, StilDesNaechstenBasistyps) {
  auto theme = Theme::Neu("Probe");
  EXPECT_EQ(theme->ToString(), "Probe");
  auto basis = Style::Neu(&Knoten::KlassenTyp());
  theme->SetzeStil(&Knoten::KlassenTyp(), basis);
  EXPECT_TRUE(basis->IstVersiegelt());
  EXPECT_EQ(theme->StilFuer(&Reihe::KlassenTyp()), basis);
  auto eigen = Style::Neu(&Reihe::KlassenTyp());
  theme->SetzeStil(&Reihe::KlassenTyp(), eigen);
  EXPECT_EQ(theme->StilFuer(&Reihe::KlassenTyp()), eigen);
  EXPECT_EQ(theme->StilFuer(&Knoten::KlassenTyp()), basis);
  EXPECT_EQ(theme->StilFuer(&FrameworkElement::KlassenTyp()), nullptr);
  EXPECT_THROW(theme->StilFuer(nullptr), basis::ArgumentNullFehler);
}

TEST(Theme, RegistrierungWirdGeprueft) {
  auto theme = Theme::Neu("Probe");
  EXPECT_THROW(Theme::Neu("  "), basis::ArgumentFehler);
  EXPECT_THROW(theme->SetzeStil(nullptr, Style::Neu(&Knoten::KlassenTyp())), basis::ArgumentNullFehler);
  EXPECT_THROW(theme->SetzeStil(&Knoten::KlassenTyp(), nullptr), basis::ArgumentNullFehler);
  EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>(
                [&] { theme->SetzeStil(&Knoten::KlassenTyp(), Style::Neu(&Reihe::KlassenTyp())); }),
            "Der Style für Reihe passt nicht auf Knoten. (Parameter „stil“)");
  EXPECT_EQ(theme->StilFuer(&Knoten::KlassenTyp()), nullptr);
  std::string fremd;
  std::thread([&] {
    fremd = Meldung([&] { theme->SetzeStil(&Knoten::KlassenTyp(), Style::Neu(&Knoten::KlassenTyp())); });
  }).join();
  // The first registration bound the dictionary to nobody; the thread's test binds it there.
  EXPECT_EQ(fremd, "kein Fehler");
  EXPECT_EQ(Meldung([&] { theme->SetzeStil(&Knoten::KlassenTyp(), Style::Neu(&Knoten::KlassenTyp())); }),
            "Ein Wörterbuch darf nur von dem Thread geändert werden, dem es gehört.");

  auto fest = Theme::Neu("Fest");
  fest->Ressourcen().FriereEin();
  EXPECT_EQ(Meldung([&] { fest->SetzeStil(&Knoten::KlassenTyp(), Style::Neu(&Knoten::KlassenTyp())); }),
            "Das Theme ist eingefroren und kann nicht geändert werden.");
}

TEST(Theme, StandardstilWirdEinmalGebautAuchWennErScheitert) {
  auto theme = Theme::Neu("Probe");
  int aufrufe = 0;
  auto stil = Style::Neu(&Knoten::KlassenTyp());
  Theme::Fabrik gut = [&](Theme&) {
    ++aufrufe;
    return stil;
  };
  EXPECT_EQ(theme->Erweitert(&Reihe::KlassenTyp(), gut), stil);
  EXPECT_EQ(theme->Erweitert(&Reihe::KlassenTyp(), gut), stil);
  EXPECT_EQ(aufrufe, 1);
  EXPECT_TRUE(stil->IstVersiegelt());

  Theme::Fabrik falsch = [&](Theme&) {
    ++aufrufe;
    return Style::Neu(&Reihe::KlassenTyp());
  };
  EXPECT_EQ(Meldung([&] { theme->Erweitert(&Knoten::KlassenTyp(), falsch); }),
            "Der Standard-Style für Knoten in „Probe“ ist für Reihe gebaut.");
  EXPECT_EQ(theme->Erweitert(&Knoten::KlassenTyp(), falsch), nullptr);
  EXPECT_EQ(aufrufe, 2);

  Theme::Fabrik selbst;
  selbst = [&](Theme& t) { return t.Erweitert(&FrameworkElement::KlassenTyp(), selbst); };
  {
    test::TestSenke senke(true);
    EXPECT_EQ(theme->Erweitert(&FrameworkElement::KlassenTyp(), selbst), nullptr);
    ASSERT_FALSE(senke.Texte().empty());
    EXPECT_EQ(senke.Texte().front(),
              "Die Fabrik des Standard-Styles für FrameworkElement in „Probe“ ruft sich selbst.");
  }
  // Unhandled, the report is raised; the failed build is cached all the same.
  Theme::Fabrik auchSelbst;
  auchSelbst = [&](Theme& t) { return t.Erweitert(&UIElement::KlassenTyp(), auchSelbst); };
  EXPECT_EQ(Meldung([&] { theme->Erweitert(&UIElement::KlassenTyp(), auchSelbst); }),
            "Die Fabrik des Standard-Styles für UIElement in „Probe“ ruft sich selbst.");
}

TEST(Fluent, HellIstEinmalGebautUndEingefroren) {
  const auto& hell = Fluent::Hell();
  EXPECT_EQ(hell, Fluent::Hell());
  EXPECT_EQ(hell, Fluent::Standardtheme(false));
  EXPECT_EQ(hell->ToString(), "Fluent hell");
  EXPECT_EQ(hell->Gestaltart, 1);
  EXPECT_FALSE(hell->Dunkel);
  EXPECT_EQ(Meldung([&] { hell->Ressourcen().Setze(&Theme::Schriftgroesse(), 12.0); }),
            "Das Wörterbuch ist eingefroren und kann nicht geändert werden.");
  std::shared_ptr<Theme> anderer;
  std::thread([&] { anderer = Fluent::Hell(); }).join();
  EXPECT_EQ(anderer, hell);

  const auto& d = hell->Ressourcen();
  std::shared_ptr<const Brush> text, primaer;
  ASSERT_TRUE(d.TryGet(&Theme::Textfarbe(), text));
  ASSERT_TRUE(d.TryGet(&Fluent_Farben::TextPrimaer, primaer));
  EXPECT_EQ(text, primaer);
  double groesse = 0;
  std::u16string familie;
  EXPECT_TRUE(d.TryGet(&Theme::Schriftgroesse(), groesse));
  EXPECT_EQ(groesse, 14);
  EXPECT_TRUE(d.TryGet(&Theme::Schriftfamilie(), familie));
  EXPECT_EQ(familie, u"Segoe UI Variable");
}

TEST(Fluent, GleichzeitigAngefordertEinmalGebaut) {
  std::vector<std::shared_ptr<Theme>> erhalten(8);
  std::vector<std::thread> faeden;
  for (auto& e : erhalten) faeden.emplace_back([&e] { e = Fluent::Standardtheme(true); });
  for (auto& f : faeden) f.join();
  for (const auto& e : erhalten) EXPECT_EQ(e, erhalten.front());
  EXPECT_TRUE(erhalten.front()->Ressourcen().Eingefroren());
}

TEST(Fluent, FarbenBeiderVarianten) {
  const auto& hell = Fluent::Hell()->Ressourcen();
  const auto dunkel = Fluent::Standardtheme(true);
  EXPECT_EQ(dunkel->ToString(), "Fluent dunkel");
  EXPECT_TRUE(dunkel->Dunkel);
  const auto& d = dunkel->Ressourcen();
  struct Fall {
    const Fluent_Farben::Schluessel* Schluessel;
    std::uint32_t Hell, Dunkel;
  };
  const Fall faelle[] = {
      {&Fluent_Farben::TextPrimaer, 0xE4000000, 0xFFFFFFFF},
      {&Fluent_Farben::FensterHintergrund, 0xFFF3F3F3, 0xFF202020},
      {&Fluent_Farben::AltFlaeche, 0x06000000, 0x19000000},
      {&Fluent_Farben::Akzent, 0xFF005FB8, 0xFF60CDFF},
      {&Fluent_Farben::AkzentUeber, 0xE6005FB8, 0xE660CDFF},
      {&Fluent_Farben::AkzentGedrueckt, 0xCC005FB8, 0xCC60CDFF},
      {&Fluent_Farben::AkzentAus, 0x37000000, 0x28FFFFFF},
      {&Fluent_Farben::AkzentRandUnten, 0x66000000, 0x24000000},
      {&Fluent_Farben::TextAufAkzentAus, 0xFFFFFFFF, 0x87FFFFFF},
      {&Fluent_Farben::Kritisch, 0xFFC42B1C, 0xFFFF99A4},
      {&Fluent_Farben::KnopfFlaeche, 0xFFFFFFFF, 0xFF454545},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Argb(hell, *f.Schluessel), f.Hell) << f.Schluessel->Name();
    EXPECT_EQ(Argb(d, *f.Schluessel), f.Dunkel) << f.Schluessel->Name();
  }
  // Every base colour key is filled in both variants, with a brush of its own.
  std::shared_ptr<const Brush> a, b;
  ASSERT_TRUE(hell.TryGet(&Fluent_Farben::Rand, a));
  ASSERT_TRUE(d.TryGet(&Fluent_Farben::Rand, b));
  EXPECT_NE(a, b);
}

TEST(Fluent, AbgeleiteterAkzent) {
  const Color rot{255, 255, 0, 0};
  EXPECT_EQ(Fluent::Abgeleitet(rot, false), (Color{255, 204, 0, 0}));
  EXPECT_EQ(Fluent::Abgeleitet(rot, true), (Color{255, 255, 153, 153}));
  // 60 % towards white: 1 + 254 × 0.6 = 153.4.
  EXPECT_EQ(Fluent::Abgeleitet(Color{0, 1, 2, 5}, true), (Color{255, 153, 154, 155}));
  EXPECT_EQ(Fluent::Abgeleitet(Color{0, 5, 15, 25}, false), (Color{255, 4, 12, 20}));
  Fluentoptionen optionen;
  optionen.Akzent = rot;
  auto eigen = Fluent::Baue(false, optionen, u"Probe");
  EXPECT_EQ(Argb(eigen->Ressourcen(), Fluent_Farben::Akzent), 0xFFCC0000u);
  EXPECT_EQ(Argb(eigen->Ressourcen(), Fluent_Farben::AkzentUeber), 0xE6CC0000u);
  EXPECT_NE(eigen, Fluent::Hell());
}

}  // namespace
}  // namespace varnek::ui
