#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

#include "basis/Allokationen.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/TextBoxBase_Farben.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

// The value type's position in Themeschluessel, counted per key class.
std::map<std::size_t, int> ZaehleArten(std::span<const Themeschluessel> alle) {
  std::map<std::size_t, int> n;
  for (const auto& s : alle) ++n[s.index()];
  return n;
}

template <typename T>
constexpr std::size_t Art = 0;
template <>
constexpr std::size_t Art<themeschluessel::Pinsel> = 0;
template <>
constexpr std::size_t Art<themeschluessel::Schalter> = 1;
template <>
constexpr std::size_t Art<themeschluessel::Zahl> = 2;
template <>
constexpr std::size_t Art<themeschluessel::Ganzzahl> = 3;
template <>
constexpr std::size_t Art<themeschluessel::Ecken> = 4;
template <>
constexpr std::size_t Art<themeschluessel::Dicke> = 5;
template <>
constexpr std::size_t Art<themeschluessel::Form> = 6;
template <>
constexpr std::size_t Art<themeschluessel::Text> = 7;

TEST(ThemeSchluessel, JedeKlasseMitIhrenArtenInDeklarationsfolge) {
  const auto farben = ThemeFarben::Alle();
  ASSERT_EQ(farben.size(), 143u);
  EXPECT_EQ(ZaehleArten(farben),
            (std::map<std::size_t, int>{{Art<themeschluessel::Pinsel>, 142}, {Art<themeschluessel::Schalter>, 1}}));
  EXPECT_EQ(NameVon(farben.front()), "Theme.Hinzugefuegt");
  EXPECT_EQ(NameVon(farben[29]), "Theme.CodeSchluesselwort");
  EXPECT_EQ(NameVon(farben[141]), "Theme.LeisteGriff");
  EXPECT_EQ(NameVon(farben[142]), "Theme.AssistentKreise");

  const auto masse = ThemeMasse::Alle();
  ASSERT_EQ(masse.size(), 130u);
  EXPECT_EQ(ZaehleArten(masse), (std::map<std::size_t, int>{{Art<themeschluessel::Text>, 1},
                                                            {Art<themeschluessel::Zahl>, 63},
                                                            {Art<themeschluessel::Ecken>, 23},
                                                            {Art<themeschluessel::Schalter>, 25},
                                                            {Art<themeschluessel::Form>, 2},
                                                            {Art<themeschluessel::Dicke>, 13},
                                                            {Art<themeschluessel::Ganzzahl>, 3}}));
  // The groups follow each other: text, numbers, radii, switches, symbols, thicknesses, counts.
  struct Grenze {
    std::size_t Index;
    const char* Name;
  };
  for (const Grenze& g : {Grenze{0, "Theme.CodeSchriftfamilie"}, Grenze{1, "Theme.CodeSchriftgroesse"},
                          Grenze{63, "Theme.QuickInfoBreite"}, Grenze{64, "Theme.AndockReiterRadius"},
                          Grenze{87, "Theme.SegmentSchieber"}, Grenze{112, "Theme.DatumsfeldKnopfSymbol"},
                          Grenze{114, "Theme.DialogAbstand"}, Grenze{127, "Theme.KalenderWochentagLaenge"},
                          Grenze{129, "Theme.WalzeZeilen"}}) {
    SCOPED_TRACE(g.Name);
    EXPECT_EQ(NameVon(masse[g.Index]), g.Name);
  }

  const auto fluent = Fluent_Farben::Alle();
  ASSERT_EQ(fluent.size(), 33u);
  EXPECT_EQ(fluent.front()->Name(), "Fluent.TextPrimaer");
  EXPECT_EQ(fluent[15]->Name(), "Fluent.Akzent");
  EXPECT_EQ(fluent.back()->Name(), "Fluent.KnopfFlaeche");

  // Every name once, with its prefix, and named like its field.
  std::set<std::string> namen;
  for (const auto& s : farben) namen.insert(NameVon(s));
  for (const auto& s : masse) namen.insert(NameVon(s));
  EXPECT_EQ(namen.size(), 273u);
  for (const auto& n : namen) EXPECT_EQ(n.rfind("Theme.", 0), 0u) << n;
  EXPECT_EQ(ThemeFarben::Verweis.Name(), "Theme.Verweis");
  EXPECT_EQ(ThemeMasse::KalenderFettGewicht.Name(), "Theme.KalenderFettGewicht");
}

TEST(ThemeSchluessel, FluentSchluesselSindDieselbenObjekte) {
  std::size_t n = 0;
#define VARNEK_FLUENTFARBE(name)                                \
  EXPECT_EQ(&ThemeFarben::name, &Fluent_Farben::name) << #name; \
  EXPECT_EQ(Fluent_Farben::Alle()[n++], &Fluent_Farben::name) << #name;
#include "ui/theme/FluentFarben.inc"
#undef VARNEK_FLUENTFARBE
  EXPECT_EQ(n, 33u);

  const auto& d = Fluent::Hell()->Ressourcen();
  std::shared_ptr<const Brush> ueberTheme, ueberFluent;
  ASSERT_TRUE(d.TryGet(&ThemeFarben::Akzent, ueberTheme));
  ASSERT_TRUE(d.TryGet(&Fluent_Farben::Akzent, ueberFluent));
  EXPECT_EQ(ueberTheme, ueberFluent);
}

TEST(ThemeSchluessel, GleicherNameIstAndererSchluessel) {
  auto d = ResourceDictionary::Neu();
  const themeschluessel::Pinsel doppelt{"Theme.Verweis"};
  d->Setze(&ThemeFarben::Verweis, Gestalt::Pinsel(0xFF112233));
  std::shared_ptr<const Brush> p;
  EXPECT_FALSE(d->TryGet(&doppelt, p));
  d->Setze(&doppelt, Gestalt::Pinsel(0xFF445566));
  std::shared_ptr<const Brush> a, b;
  ASSERT_TRUE(d->TryGet(&ThemeFarben::Verweis, a));
  ASSERT_TRUE(d->TryGet(&doppelt, b));
  EXPECT_NE(a, b);
  EXPECT_EQ(static_cast<const SolidColorBrush&>(*a).Color(), (Color{0xFF, 0x11, 0x22, 0x33}));
}

// Whether the dictionary holds a value for the key, and, for a brush, whether it is one.
struct Befund {
  bool Vorhanden = false;
  bool LeererPinsel = false;
};

Befund Pruefe(const ResourceDictionary& d, const Themeschluessel& s) {
  return std::visit(
      [&](const auto* k) {
        typename std::remove_cvref_t<decltype(*k)>::Wert wert{};
        Befund b;
        b.Vorhanden = d.TryGet(k, wert);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*k)>, themeschluessel::Pinsel> ||
                      std::is_same_v<std::remove_cvref_t<decltype(*k)>, themeschluessel::Form>)
          b.LeererPinsel = b.Vorhanden && !wert;
        return b;
      },
      s);
}

TEST(FluentTheme, HaeltJedenSchluesselDenDieGestaltFuellt) {
  // Keys that no filler of a Fluent theme writes: a pressed text colour and the handle border of
  // another profile, and the code font, which the application chooses.
  const std::set<std::string> ungefuellt = {"Theme.TextGedrueckt", "Theme.GriffRand", "Theme.CodeSchriftfamilie",
                                            "Theme.CodeSchriftgroesse"};
  // The focused-field border is stored without a brush in the Fluent profile.
  const std::set<std::string> ohnePinsel = {"Theme.FeldRandFokus"};
  for (bool dunkel : {false, true}) {
    SCOPED_TRACE(dunkel ? "dunkel" : "hell");
    const auto& d = Fluent::Standardtheme(dunkel)->Ressourcen();
    int vorhanden = 0;
    auto pruefe = [&](const Themeschluessel& s) {
      const std::string& name = NameVon(s);
      const Befund b = Pruefe(d, s);
      EXPECT_EQ(b.Vorhanden, !ungefuellt.contains(name)) << name;
      EXPECT_EQ(b.LeererPinsel, ohnePinsel.contains(name)) << name;
      vorhanden += b.Vorhanden;
    };
    for (const auto& s : ThemeFarben::Alle()) pruefe(s);
    for (const auto& s : ThemeMasse::Alle()) pruefe(s);
    for (const auto* s : Fluent_Farben::Alle()) pruefe(s);
    for (const auto* s : {&TextBoxBase_Farben::Auswahl, &TextBoxBase_Farben::AuswahlText, &TextBoxBase_Farben::Caret})
      pruefe(s);
    // Besides: the default text colour, font family and size.
    EXPECT_EQ(d.Anzahl(), vorhanden + 3);
  }
}

TEST(FluentTheme, NachschlagenAllokiertNichts) {
  const auto& d = Fluent::Hell()->Ressourcen();
  std::vector<Themeschluessel> alle(ThemeFarben::Alle().begin(), ThemeFarben::Alle().end());
  alle.insert(alle.end(), ThemeMasse::Alle().begin(), ThemeMasse::Alle().end());
  int gefunden = 0;
  std::shared_ptr<const Brush> akzent;
  EXPECT_EQ(basis::allokationen::Zaehle([&] {
              for (const auto& s : alle) gefunden += Pruefe(d, s).Vorhanden;
              gefunden += d.TryGet(&Fluent_Farben::Akzent, akzent);
            }).Anforderungen,
            0);
  EXPECT_EQ(gefunden, 143 + 130 - 4 + 1);
}

Color FarbeVon(const ResourceDictionary& d, const themeschluessel::Pinsel& s) {
  std::shared_ptr<const Brush> p;
  if (!d.TryGet(&s, p)) return {};
  const auto* voll = dynamic_cast<const SolidColorBrush*>(p.get());
  return voll ? voll->Color() : Color{};
}

std::shared_ptr<const Brush> PinselVon(const ResourceDictionary& d, const themeschluessel::Pinsel& s) {
  std::shared_ptr<const Brush> p;
  d.TryGet(&s, p);
  return p;
}

TEST(FluentTheme, BauerSchreibtEigenePinselUndTextfeldfarben) {
  for (bool dunkel : {false, true}) {
    SCOPED_TRACE(dunkel ? "dunkel" : "hell");
    const auto& d = Fluent::Standardtheme(dunkel)->Ressourcen();
    struct Fall {
      const themeschluessel::Pinsel* Ziel;
      const themeschluessel::Pinsel* Von;
    };
    // New brushes of the base colours, not the base brushes themselves.
    for (const Fall& f : {Fall{&ThemeFarben::RandUeber, &Fluent_Farben::Rand},
                          Fall{&ThemeFarben::SchaltflaecheText, &Fluent_Farben::TextPrimaer},
                          Fall{&ThemeFarben::QuickInfoText, &Fluent_Farben::TextPrimaer},
                          Fall{&ThemeFarben::LeisteGriff, &Fluent_Farben::RandStark}}) {
      SCOPED_TRACE(f.Ziel->Name());
      EXPECT_EQ(FarbeVon(d, *f.Ziel), FarbeVon(d, *f.Von));
      EXPECT_NE(PinselVon(d, *f.Ziel), PinselVon(d, *f.Von));
    }
    // The text-box brushes are the base brushes themselves.
    for (const Fall& f : {Fall{&TextBoxBase_Farben::Auswahl, &Fluent_Farben::Akzent},
                          Fall{&TextBoxBase_Farben::AuswahlText, &Fluent_Farben::TextAufAkzent},
                          Fall{&TextBoxBase_Farben::Caret, &Fluent_Farben::TextPrimaer}}) {
      SCOPED_TRACE(f.Ziel->Name());
      ASSERT_TRUE(PinselVon(d, *f.Ziel));
      EXPECT_EQ(PinselVon(d, *f.Ziel), PinselVon(d, *f.Von));
    }
  }
}

}  // namespace
}  // namespace varnek::ui
