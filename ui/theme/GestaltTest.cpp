/*
 * Checks how a design profile, a brightness variant and an optional palette turn into the colours
 * and measures stored in a theme's dictionary. Most tests build a theme in a fixed order: set the
 * profile and flags, store the Fluent base colours, optionally replace single keys, then let
 * `Gestalt::TrageFamilien` fill in the rest, because the filling reads what is already stored.
 * Results are read back in two ways: as a colour where a new brush is expected, or as the same
 * brush object where one key copies another. Whole themes are compared by turning their
 * dictionaries into text maps and taking the set of keys that differ.
 */
#include "ui/theme/Gestalt.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

#include "basis/Textform.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/graphics/Brush.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/TextBoxBase_Farben.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using Pinselschluessel = themeschluessel::Pinsel;
using F = Fluent_Farben;
using T = ThemeFarben;
using M = ThemeMasse;

// Splits 0xAARRGGBB from the top byte down, so 0x33005FB8 becomes A 0x33, R 0x00, G 0x5F, B 0xB8.
// Each cast keeps only the low eight bits of the shifted value.
Color Farbe(std::uint32_t argb) {
  return Color{static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
               static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
}

// Drops the result of `TryGet`, so null comes back both for a key that is absent and for one
// stored without a brush. Tests that must tell the two apart call `TryGet` themselves.
std::shared_ptr<const Brush> PinselVon(const ResourceDictionary& d, const Pinselschluessel& s) {
  std::shared_ptr<const Brush> p;
  d.TryGet(&s, p);
  return p;
}

// Gives nullopt for an absent key, an empty brush and a gradient alike. Compared with an expected
// colour, nullopt is unequal, so those cases fail the test rather than pass unnoticed. The raw
// pointer outlives the temporary shared_ptr, so the brush must still be held by the dictionary.
std::optional<Color> FarbeVon(const ResourceDictionary& d, const Pinselschluessel& s) {
  const auto* voll = dynamic_cast<const SolidColorBrush*>(PinselVon(d, s).get());
  if (!voll) return std::nullopt;
  return voll->Color();
}

// Uses EXPECT rather than ASSERT because the function returns a value, which a fatal assertion
// does not permit. An absent key yields `W{}` and is still reported, so an expected 0 or false
// cannot pass merely because nothing was stored.
template <typename W>
W Wert(const ResourceDictionary& d, const RessourcenSchluessel<W>& s) {
  W w{};
  EXPECT_TRUE(d.TryGet(&s, w)) << s.Name();
  return w;
}

// A theme of any profile, with the Fluent base colours of its variant stored first.
struct Aufbau {
  // The tests name these fields in designated initialisers, which must follow the order of
  // declaration; moving a field breaks those calls.
  std::uint8_t Profil = 1;
  bool Dunkel = false;
  bool Kanten = false;
  std::optional<Gestaltfarben> Palette{};
};

// The profile, the edge flag and the base colours have to be in place before `TrageFamilien`,
// which picks its columns by them and copies brushes already stored. Callers that read several
// keys keep the returned theme in a variable for as long as they use its dictionary.
std::shared_ptr<Theme> Baue(const Aufbau& a) {
  auto theme = Theme::Neu("Probe");
  theme->Gestaltart = a.Profil;
  theme->Dunkel = a.Dunkel;
  theme->KantenInTextfarbe = a.Kanten;
  Fluent::Befuelle(theme->Ressourcen(), a.Dunkel, {}, u"Probe");
  Gestalt::TrageFamilien(*theme, a.Palette);
  return theme;
}

// Every key of the dictionary as text: brushes by colour, symbols by name.
std::map<std::string, std::string> Abbild(const ResourceDictionary& d) {
  std::map<std::string, std::string> bild;
  // A `Themeschluessel` is a variant of pointers to keys of different value types. The visitor
  // takes the value type from the key itself, so one lambda reads brushes, numbers, switches and
  // symbols.
  auto nimm = [&](const Themeschluessel& s) {
    std::visit(
        [&](const auto* k) {
          typename std::remove_cvref_t<decltype(*k)>::Wert w{};
          // An absent key gets no entry at all, while a key stored without a brush gets the text
          // "null". `Unterschiede` therefore sees a change from one to the other.
          if (!d.TryGet(k, w)) return;
          using W = decltype(w);
          std::string text;
          if constexpr (std::is_same_v<W, std::shared_ptr<const Brush>>) {
            const auto* voll = dynamic_cast<const SolidColorBrush*>(w.get());
            // Gradients all get the same text, so two different gradients count as equal here.
            // Solid brushes compare by colour and not by object: a copy and a new brush of the
            // same colour look alike.
            text = !w ? "null" : voll ? voll->Color().Text() : "Verlauf";
          } else if constexpr (std::is_same_v<W, std::shared_ptr<const PathGeometry>>) {
            // Symbols are recognised by pointer, which works because `Gestalt` hands out the same
            // geometry object on each call.
            text = w == Gestalt::Kalendersymbol() ? "Kalender" : w == Gestalt::Uhrsymbol() ? "Uhr" : "?";
          } else {
            text = basis::Textform::Wert(w);
          }
          bild[k->Name()] = text;
        },
        s);
  };
  for (const auto& s : T::Alle()) nimm(s);
  for (const auto& s : M::Alle()) nimm(s);
  for (const auto* s : F::Alle()) nimm(s);
  for (const auto* s : {&TextBoxBase_Farben::Auswahl, &TextBoxBase_Farben::AuswahlText, &TextBoxBase_Farben::Caret})
    nimm(s);
  return bild;
}

// Works in both directions: the first loop finds keys that are absent from `b` or have another
// text there, the second adds those found only in `b`. For a = {x:1, y:2} and b = {x:1, y:3, z:4}
// the result is {y, z}.
std::set<std::string> Unterschiede(const std::map<std::string, std::string>& a,
                                   const std::map<std::string, std::string>& b) {
  std::set<std::string> u;
  for (const auto& [k, v] : a)
    if (!b.contains(k) || b.at(k) != v) u.insert(k);
  for (const auto& [k, v] : b)
    if (!a.contains(k)) u.insert(k);
  return u;
}

TEST(Gestalt, SpalteArgbUndAkzentanteil) {
  // Profiles 2 to 7 have their own columns, each one below the profile byte, so 5 gives column 4.
  // The bytes 0 and 1 and those from 8 up share column 0; 8 and 255 test both ends of that upper
  // range.
  const std::pair<int, int> spalten[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3},
                                         {5, 4}, {6, 5}, {7, 6}, {8, 0}, {255, 0}};
  for (auto [profil, spalte] : spalten) EXPECT_EQ(Gestalt::Spalte(static_cast<std::uint8_t>(profil)), spalte) << profil;

  // `Argb` reverses the four bytes, so applying it twice restores the input: 0xFF005FB8 becomes
  // 0xB85F00FF and then 0xFF005FB8 again.
  EXPECT_EQ(Gestalt::Argb(0x11223344u), 0x44332211u);
  EXPECT_EQ(Gestalt::Argb(Gestalt::Argb(0xFF005FB8u)), 0xFF005FB8u);
  EXPECT_EQ(Gestalt::Pinsel(0x80102030)->Color(), (Color{0x80, 0x10, 0x20, 0x30}));

  const std::shared_ptr<const Brush> voll = Gestalt::Pinsel(0xFF005FB8);
  // 51 is 0x33, so the opaque 0xFF005FB8 becomes 0x33005FB8. The result must be a new object,
  // since the source brush is shared by other keys and must not change.
  const auto anteil = Gestalt::Akzentanteil(voll, 51);
  ASSERT_TRUE(anteil);
  EXPECT_EQ(anteil->Color(), Farbe(0x33005FB8));
  EXPECT_NE(anteil.get(), voll.get());
  const GradientStop stops[] = {{0, Farbe(0xFF000000)}, {1, Farbe(0xFFFFFFFF)}};
  const std::shared_ptr<const Brush> verlauf = std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{1, 0});
  // A share needs one single colour. A gradient has none and a null brush has nothing to read, so
  // both give null instead of an error.
  EXPECT_FALSE(Gestalt::Akzentanteil(verlauf, 51));
  EXPECT_FALSE(Gestalt::Akzentanteil(nullptr, 51));
}

// A sample of every family and of the code colours in the Fluent themes: a colour (light and
// dark), or the very brush of another key.
TEST(Gestalt, FluentFarbenJeFamilie) {
  struct Fall {
    const Pinselschluessel* Schluessel;
    std::uint32_t Hell = 0, Dunkel = 0;
    // When set, `Hell` and `Dunkel` are ignored and both keys must hold the same brush object; an
    // equal colour is not enough.
    const Pinselschluessel* Wie = nullptr;
  };
  // A fully transparent colour is still a brush: `KalenderRand` is expected as 0x00000000 and not
  // as null, and `KalenderAuswahlFlaeche` shares that object. `TeilerGedrueckt` and
  // `KalenderBereichFlaeche` carry the accent's colour with alpha 0x99 and 0x33.
  const Fall faelle[] = {
      {&T::PlatzhalterText, 0x9E000000, 0xC5FFFFFF},
      {&F::EingabeAktiv, 0xFFFFFFFF, 0xFF1E1E1E},  // the base colour: profile 1 keeps it
      {&F::Kritisch, 0xFFC42B1C, 0xFFFF99A4},
      {&T::ZeileUeber, 0x0F000000, 0x0BFFFFFF},
      {&T::ZeileGewaehltUeber, 0x18000000, 0x12FFFFFF},
      {&T::KlappFlaeche, 0xFFF9F9F9, 0xFF2C2C2C},
      {&T::KlappRand, 0x0F000000, 0x33000000},
      {&T::ZeileFokus, 0, 0, &T::ZeileUeber},
      {&T::ZeileMarke, 0, 0, &F::Akzent},
      {&T::Icon, 0, 0, &F::TextPrimaer},
      {&T::IconAus, 0, 0, &F::TextAus},
      {&T::GitterFlaeche, 0xFFFFFFFF, 0xFF272727},
      {&T::GitterZeileAbwechselnd, 0x07000000, 0x0BFFFFFF},
      {&T::TeilerFlaeche, 0, 0, &T::Trennlinie},
      {&T::TeilerGedrueckt, 0x99005FB8, 0x9960CDFF},
      {&T::TeilerVorschau, 0x55000000, 0x55FFFFFF},
      {&T::Verweis, 0xFF0067C0, 0xFF99EBFF},
      {&T::VerweisBesucht, 0xFF5C2D91, 0xFFB79CED},
      {&T::DialogRand, 0x66757575, 0x66757575},
      {&T::DialogAbdunklung, 0x4D000000, 0x4D000000},
      {&T::SymbolFehler, 0xFFC42B1C, 0xFFFF99A4},
      {&T::DialogKopfbandGruen, 0xFF0F7B0F, 0xFF107C10},
      {&T::KalenderRand, 0x00000000, 0x00000000},
      {&T::KalenderFlaeche, 0, 0, &F::FensterHintergrund},
      {&T::KalenderAuswahlFlaeche, 0, 0, &T::KalenderRand},
      {&T::KalenderHeuteFlaeche, 0, 0, &F::Akzent},
      {&T::KalenderBereichFlaeche, 0x33005FB8, 0x3360CDFF},
      {&T::DatumsklappeFlaeche, 0, 0, &T::KlappFlaeche},
      {&T::SegmentPlatzhalterText, 0, 0, &F::TextSekundaer},
      {&T::WalzeTextAus, 0, 0, &F::TextAus},
      {&T::TextauswahlText, 0, 0, &F::TextAufAkzent},
      {&T::VorschlagRand, 0, 0, &T::KlappRand},
      {&T::SuchfeldFlaeche, 0, 0, &F::Flaeche},
      {&T::KlappknopfKlappeFlaeche, 0, 0, &T::KlappFlaeche},
      {&T::UmschaltknopfAn, 0, 0, &F::Akzent},
      {&T::ChipTextGewaehlt, 0, 0, &F::TextAufAkzent},
      {&T::SegmentTrenner, 0, 0, &F::Rand},
      {&T::DrehknopfFlaecheUeber, 0, 0, &F::FlaecheUeber},
      {&T::BereichsreglerBahn, 0, 0, &F::RandStark},
      {&T::BewertungVorschau, 0, 0, &F::AkzentUeber},
      {&T::Schachbrett2, 0xFFD9D9D9, 0xFF2A2A2A},
      {&F::Erfolg, 0xFF0F7B0F, 0xFF6CCB5F},
      {&F::Warnung, 0xFF9D5D00, 0xFFFCE100},
      {&T::AndockReiterGewaehlt, 0, 0, &F::Flaeche},
      {&T::CodeSchluesselwort, 0xFF0000FF, 0xFF569CD6},
      {&T::CodeVariable, 0xFF1F377F, 0xFF9CDCFE},
      {&T::CodeBezeichner, 0, 0, &F::TextPrimaer},
      {&T::CodeNamensraum, 0xFF000000, 0xFFDCDCDC},
      {&T::CodeKonstante, 0xFF1F377F, 0xFF4FC1FF},
      {&T::CodeMakro, 0xFF6F008A, 0xFFBEB7FF},
      {&T::DiagrammHintergrund, 0, 0, &F::FensterHintergrund},
      {&T::Hinzugefuegt, 0, 0, &F::Erfolg},
      {&T::Geaendert, 0, 0, &F::Akzent},
      {&T::Entfernt, 0, 0, &F::Kritisch},
  };
  for (bool dunkel : {false, true}) {
    const auto& d = Fluent::Standardtheme(dunkel)->Ressourcen();
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.Schluessel->Name() + (dunkel ? " dunkel" : " hell"));
      const auto pinsel = PinselVon(d, *f.Schluessel);
      // Needed before the comparison below: if both keys were empty, two null pointers would
      // compare equal and the copy would seem to work.
      ASSERT_TRUE(pinsel);
      if (f.Wie) {
        EXPECT_EQ(pinsel, PinselVon(d, *f.Wie));
      } else {
        EXPECT_EQ(FarbeVon(d, *f.Schluessel), Farbe(dunkel ? f.Dunkel : f.Hell));
      }
    }
    // Profile 1 leaves the focused-field border empty and keeps the builder's text-box brushes.
    std::shared_ptr<const Brush> rand = Gestalt::Pinsel(1);
    // `rand` starts with a real brush, so a true result followed by null proves that the key is
    // stored with an empty value. Had the key been absent, the call would have returned false.
    EXPECT_TRUE(d.TryGet(&T::FeldRandFokus, rand));
    EXPECT_FALSE(rand);
    EXPECT_FALSE(Wert(d, T::AssistentKreise));
  }
}

TEST(Gestalt, FluentMasseJeFamilie) {
  for (bool dunkel : {false, true}) {
    SCOPED_TRACE(dunkel ? "dunkel" : "hell");
    const auto& d = Fluent::Standardtheme(dunkel)->Ressourcen();
    struct Zahlfall {
      const themeschluessel::Zahl* Schluessel;
      double Wert;
    };
    // `ReiterHoehe` is expected as 0, which is a stored value and not a gap: `Wert` also reports
    // an absent key.
    for (const Zahlfall& f : {Zahlfall{&M::Schaltflaechenhoehe, 32},
                              Zahlfall{&M::QuickInfoBreite, 320},
                              Zahlfall{&M::FeldHoehe, 32},
                              Zahlfall{&M::KippBreite, 40},
                              Zahlfall{&M::ZeileHoehe, 32},
                              Zahlfall{&M::ReiterHoehe, 0},
                              Zahlfall{&M::IconGroesse, 16},
                              Zahlfall{&M::GitterKopfHoehe, 32},
                              Zahlfall{&M::TeilerGriffLaenge, 16},
                              Zahlfall{&M::DialogBreiteMax, 548},
                              Zahlfall{&M::DialogEckenRadius, 8},
                              Zahlfall{&M::KalenderZelle, 40},
                              Zahlfall{&M::DatumsfeldKnopfBreite, 32},
                              Zahlfall{&M::ZeitklappeBreite, 242},
                              Zahlfall{&M::KlappknopfPfeilBreite, 36},
                              Zahlfall{&M::ChipHoehe, 28},
                              Zahlfall{&M::DrehknopfBreite, 28},
                              Zahlfall{&M::BereichsreglerGriffGroesse, 20},
                              Zahlfall{&M::BewertungAbstand, 4},
                              Zahlfall{&M::FarbwahlKlappeBreite, 300},
                              Zahlfall{&M::AndockLinie, 2}}) {
      SCOPED_TRACE(f.Schluessel->Name());
      EXPECT_EQ(Wert(d, *f.Schluessel), f.Wert);
    }
    EXPECT_EQ(Wert(d, M::Innenabstand), (Thickness{11, 5, 11, 6}));
    EXPECT_EQ(Wert(d, M::FeldAbstand), (Thickness{10, 5, 6, 6}));
    EXPECT_EQ(Wert(d, M::GitterZellAbstand), (Thickness{12, 0, 12, 0}));
    EXPECT_EQ(Wert(d, M::DialogAbstand), (Thickness{24, 24, 24, 24}));
    EXPECT_EQ(Wert(d, M::KalenderRandDicke), (Thickness{}));
    EXPECT_EQ(Wert(d, M::AndockReiterRadius), (CornerRadius{6, 6, 0, 0}));
    EXPECT_EQ(Wert(d, M::LeisteRadius), (CornerRadius{8, 8, 8, 8}));
    EXPECT_EQ(Wert(d, M::VorschlagEckenRadius), (CornerRadius{8, 8, 8, 8}));
    EXPECT_EQ(Wert(d, M::KalenderWochentagLaenge), 2);
    EXPECT_EQ(Wert(d, M::KalenderFettGewicht), 600);
    EXPECT_EQ(Wert(d, M::WalzeZeilen), 7);
    // The measure tables write switches as the numbers 0 and 1 (`Nein` and `Ja`); under these keys
    // they must arrive as real truth values.
    EXPECT_TRUE(Wert(d, M::KalenderHeuteGefuellt));
    EXPECT_TRUE(Wert(d, M::KlappknopfKlappeSchatten));
    EXPECT_FALSE(Wert(d, M::VerweisKnopfUnterstrichen));
    EXPECT_FALSE(Wert(d, M::SegmentSchieber));
    EXPECT_FALSE(Wert(d, M::DrehknopfPlusMinus));
    // The table cell holds only a symbol number, 0 for the calendar and 1 for the clock. The
    // filling must turn it into the shared geometry, and the comparison is by pointer.
    EXPECT_EQ(Wert(d, M::DatumsfeldKnopfSymbol), Gestalt::Kalendersymbol());
    EXPECT_EQ(Wert(d, M::ZeitfeldKnopfSymbol), Gestalt::Uhrsymbol());
  }
  // No measure depends on the variant.
  auto hell = Abbild(Fluent::Standardtheme(false)->Ressourcen());
  // Both maps stay non-const because the loop below reads them with `operator[]`.
  auto dunkel = Abbild(Fluent::Standardtheme(true)->Ressourcen());
  for (const auto& s : M::Alle()) {
    // Measures that the light theme does not store are passed over. If only the dark theme lacks
    // one, `operator[]` inserts an empty text, which differs from the light one and fails the
    // check.
    if (hell.contains(NameVon(s))) {
      EXPECT_EQ(hell[NameVon(s)], dunkel[NameVon(s)]) << NameVon(s);
    }
  }
}

TEST(Gestalt, AllgemeineMasseNachSpalte) {
  struct Fall {
    std::uint8_t Profil;
    CornerRadius Ecken;
    double Hoehe;
    Thickness Innen;
    CornerRadius Kaestchen;
    Thickness KaestchenRand;
    double Fokus;
  };
  // Profile 200 stands for the upper bytes that fall back to column 0, so its row repeats the one
  // for profile 1. The other rows are profiles with a column of their own.
  const Fall faelle[] = {
      {1, {4, 4, 4, 4}, 32, {11, 5, 11, 6}, {4, 4, 4, 4}, {1, 1, 1, 1}, 3},
      {200, {4, 4, 4, 4}, 32, {11, 5, 11, 6}, {4, 4, 4, 4}, {1, 1, 1, 1}, 3},
      {2, {6, 6, 6, 6}, 34, {10, 5, 10, 5}, {4, 4, 4, 4}, {2, 2, 2, 2}, 2},
      {4, {5, 5, 5, 5}, 22, {12, 2, 12, 3}, {3.5, 3.5, 3.5, 3.5}, {1, 1, 1, 1}, 3},
      {5, {20, 20, 20, 20}, 40, {24, 9, 24, 9}, {2, 2, 2, 2}, {2, 2, 2, 2}, 5},
      {6, {10, 10, 10, 10}, 44, {16, 8, 16, 8}, {11, 11, 11, 11}, {1.5, 1.5, 1.5, 1.5}, 3},
      {7, {4, 4, 4, 4}, 32, {11, 5, 11, 6}, {4, 4, 4, 4}, {2, 2, 2, 2}, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(int{f.Profil});
    auto d = ResourceDictionary::Neu();
    // The general measures need only a dictionary and the profile byte. No theme and no base
    // colours are involved, unlike the family measures.
    Gestalt::TrageMasse(*d, f.Profil);
    EXPECT_EQ(Wert(*d, M::Eckenradius), f.Ecken);
    EXPECT_EQ(Wert(*d, M::Schaltflaechenhoehe), f.Hoehe);
    EXPECT_EQ(Wert(*d, M::Innenabstand), f.Innen);
    EXPECT_EQ(Wert(*d, M::KaestchenRadius), f.Kaestchen);
    EXPECT_EQ(Wert(*d, M::KaestchenRand), f.KaestchenRand);
    EXPECT_EQ(Wert(*d, M::FokusAbstand), f.Fokus);
    EXPECT_EQ(Wert(*d, M::QuickInfoAbstand), (Thickness{9, 6, 9, 8}));
    // The count is the same for each profile tried, so a column cannot leave out a key. Adding or
    // removing a general measure means changing this number.
    EXPECT_EQ(d->Anzahl(), 21);
  }
  // Filling again with the same values announces nothing.
  auto d = ResourceDictionary::Neu();
  Gestalt::TrageMasse(*d, 3);
  int meldungen = 0;
  // The callback is set after the first filling, so only the repeated one is counted. This
  // requires that storing an equal value does not announce a change.
  d->SetzeAenderung([&] { ++meldungen; });
  Gestalt::TrageMasse(*d, 3);
  EXPECT_EQ(meldungen, 0);
  // The counter check would also pass if the callback never ran. Profile 4 has other values than
  // 3, for example a button height of 22, and so proves that it does run.
  Gestalt::TrageMasse(*d, 4);
  EXPECT_GT(meldungen, 0);
}

TEST(Gestalt, FamilienmasseAndererProfile) {
  const auto theme_d7 = Baue({.Profil = 7});
  const auto& d7 = theme_d7->Ressourcen();
  EXPECT_EQ(Wert(d7, M::DialogEckenRadius), 0);
  EXPECT_EQ(Wert(d7, M::LeisteRadius), (CornerRadius{}));
  EXPECT_EQ(Wert(d7, M::TeilerGriffLaenge), 0);
  // Profile 7 squares off corners and drops the grip, but keeps the field height of the default
  // column: a profile's column need not differ in each row.
  EXPECT_EQ(Wert(d7, M::FeldHoehe), 32);
  const auto theme_d5 = Baue({.Profil = 5});
  const auto& d5 = theme_d5->Ressourcen();
  EXPECT_EQ(Wert(d5, M::FeldHoehe), 56);
  EXPECT_EQ(Wert(d5, M::KippBreite), 52);
  EXPECT_EQ(Wert(d5, M::TeilerGriffLaenge), 48);
  EXPECT_EQ(Wert(d5, M::DialogEckenRadius), 28);
  EXPECT_TRUE(Wert(d5, T::AssistentKreise));
  const auto theme_d3 = Baue({.Profil = 3});
  const auto& d3 = theme_d3->Ressourcen();
  EXPECT_EQ(Wert(d3, M::FeldHoehe), 30);
  EXPECT_EQ(Wert(d3, M::KippBreite), 36);
  EXPECT_FALSE(Wert(d3, T::AssistentKreise));
}

TEST(Gestalt, ProfilNullAchtUndHoeherGleich) {
  for (bool dunkel : {false, true}) {
    SCOPED_TRACE(dunkel ? "dunkel" : "hell");
    // Profile 0 is the reference for the whole test. The dictionaries are read as text, since each
    // `Baue` call makes its own brush objects and a comparison by pointer would find differences
    // everywhere.
    const auto null = Abbild(Baue({.Profil = 0, .Dunkel = dunkel})->Ressourcen());
    EXPECT_EQ(Abbild(Baue({.Profil = 8, .Dunkel = dunkel})->Ressourcen()), null);
    EXPECT_EQ(Abbild(Baue({.Profil = 255, .Dunkel = dunkel})->Ressourcen()), null);
    // 0 differs from 1 only in the input-family colours (and the removal mark that follows the
    // critical colour); in light, active input and button surfaces are white in both.
    const auto eins = Abbild(Baue({.Profil = 1, .Dunkel = dunkel})->Ressourcen());
    // The set must match exactly, so one more or one fewer difference fails. `FeldRandFokus` is in
    // it because profile 1 stores "null" where profile 0 stores the accent, and `Entfernt` because
    // it copies `Kritisch`.
    std::set<std::string> erwartet = {"Fluent.Kritisch", "Theme.FeldRandFokus", "Theme.Entfernt"};
    // In dark, `EingabeAktiv` is 0xFF1C1C1E for profile 0 but 0xFF1E1E1E for profile 1. In light
    // both are 0xFFFFFFFF, so the key does not appear among the differences there.
    if (dunkel) erwartet.insert({"Fluent.EingabeAktiv", "Fluent.KnopfFlaeche"});
    EXPECT_EQ(Unterschiede(null, eins), erwartet);
    EXPECT_EQ(null.at("Fluent.Kritisch"), Farbe(dunkel ? 0xFFFF453A : 0xFFFF3B30).Text());
    // 7 differs from 0 in the measures of column 6, the code colours and success and warning.
    const auto sieben = Abbild(Baue({.Profil = 7, .Dunkel = dunkel})->Ressourcen());
    // This check runs one way: whatever differs must be permitted, but a permitted key may also be
    // equal. The two colour checks after the loop make sure that success and warning really
    // change.
    for (const auto& k : Unterschiede(null, sieben)) {
      // `rfind` with position 0 tests only the start of the name, which makes it a prefix check
      // for the code colours. `Theme.Hinzugefuegt` is permitted because it copies the success
      // brush.
      const bool erlaubt =
          k.rfind("Theme.Code", 0) == 0 || k == "Fluent.Erfolg" || k == "Fluent.Warnung" || k == "Theme.Hinzugefuegt";
      bool mass = false;
      for (const auto& s : M::Alle()) mass |= NameVon(s) == k;
      EXPECT_TRUE(erlaubt || mass) << k;
    }
    EXPECT_EQ(sieben.at("Fluent.Erfolg"), Farbe(dunkel ? 0xFF00FF00 : 0xFF008000).Text());
    EXPECT_EQ(sieben.at("Fluent.Warnung"), Farbe(dunkel ? 0xFFFFFF00 : 0xFF806000).Text());
  }
}

TEST(Gestalt, CodefarbenNachZeileUndHelligkeit) {
  // Profile 4 uses row 3; the semantic keys follow the variable, type and keyword colours.
  const auto theme_d4 = Baue({.Profil = 4});
  const auto& d4 = theme_d4->Ressourcen();
  const auto text = PinselVon(d4, F::TextPrimaer);
  // A semantic key mapped to -1 takes the primary text brush itself, so these checks compare
  // objects. Keys mapped to a basic code colour are checked by their colour below.
  EXPECT_EQ(PinselVon(d4, T::CodeNamensraum), text);
  EXPECT_EQ(PinselVon(d4, T::CodeEigenschaft), text);
  EXPECT_EQ(FarbeVon(d4, T::CodeParameter), Farbe(0xFF0F68A0));
  EXPECT_EQ(FarbeVon(d4, T::CodeKonstante), Farbe(0xFF0F68A0));
  EXPECT_EQ(FarbeVon(d4, T::CodeAufzaehlung), Farbe(0xFF0B4F79));
  EXPECT_EQ(FarbeVon(d4, T::CodeSchnittstelle), Farbe(0xFF0B4F79));
  EXPECT_EQ(FarbeVon(d4, T::CodeStruktur), Farbe(0xFF0B4F79));
  EXPECT_EQ(FarbeVon(d4, T::CodeMakro), Farbe(0xFF9B2393));
  EXPECT_EQ(FarbeVon(d4, T::CodeSchluesselwort), Farbe(0xFF9B2393));
  // Profile 7 uses row 5, which repeats row 3.
  const auto theme_d7 = Baue({.Profil = 7});
  const auto& d7 = theme_d7->Ressourcen();
  // The code row is not the measure column: `Gestalt::Spalte(7)` is 6, while the code palettes
  // have rows 0 to 5 only. Using the column as an index here would read past the last row.
  EXPECT_EQ(FarbeVon(d7, T::CodeSchluesselwort), Farbe(0xFF9B2393));
  EXPECT_EQ(PinselVon(d7, T::CodeNamensraum), PinselVon(d7, F::TextPrimaer));
  // Rows 1, 2 and 4 (profiles 2, 3 and 5), light and dark.
  struct Fall {
    std::uint8_t Profil;
    bool Dunkel;
    std::uint32_t Schluesselwort, Kommentar, Funktion;
  };
  for (const Fall& f :
       {Fall{2, false, 0xFF1C71D8, 0xFF77767B, 0xFF1A5FB4}, Fall{2, true, 0xFF99C1F1, 0xFF9A9996, 0xFF62A0EA},
        Fall{3, false, 0xFF1F1C1B, 0xFF898887, 0xFF644A9B}, Fall{5, true, 0xFFC792EA, 0xFF546E7A, 0xFF82AAFF}}) {
    SCOPED_TRACE(int{f.Profil});
    const auto theme_d = Baue({.Profil = f.Profil, .Dunkel = f.Dunkel});
    const auto& d = theme_d->Ressourcen();
    EXPECT_EQ(FarbeVon(d, T::CodeSchluesselwort), Farbe(f.Schluesselwort));
    EXPECT_EQ(FarbeVon(d, T::CodeKommentar), Farbe(f.Kommentar));
    EXPECT_EQ(FarbeVon(d, T::CodeFunktion), Farbe(f.Funktion));
  }

  // The code colours follow the brightness of the primary text, not the dark flag.
  auto theme = Theme::Neu("Hell mit heller Schrift");
  theme->Gestaltart = 1;
  Fluent::Befuelle(theme->Ressourcen(), false, {}, u"Probe");
  // The place of this line matters: after the base colours, which include the primary text, and
  // before the filling, which reads its brightness. With 0xEE = 238, above 128, the text counts as
  // light and the dark code colours are chosen, although the base colours are the light ones.
  theme->Ressourcen().Setze(&F::TextPrimaer, Gestalt::Pinsel(0xFFEEEEEE));
  Gestalt::TrageFamilien(*theme, std::nullopt);
  EXPECT_EQ(FarbeVon(theme->Ressourcen(), T::CodeSchluesselwort), Farbe(0xFF569CD6));
  EXPECT_EQ(FarbeVon(theme->Ressourcen(), T::CodeMakro), Farbe(0xFFBEB7FF));
  // Luminance exactly 128 counts as dark text, so the light row is used.
  auto grau = Theme::Neu("Grau");
  grau->Gestaltart = 1;
  Fluent::Befuelle(grau->Ressourcen(), true, {}, u"Probe");
  // All three channels are 0x80 = 128, so the luminance is 128 whatever the channel weights. The
  // base colours are the dark ones here, yet the keyword must take the light value 0xFF0000FF.
  grau->Ressourcen().Setze(&F::TextPrimaer, Gestalt::Pinsel(0xFF808080));
  Gestalt::TrageFamilien(*grau, std::nullopt);
  EXPECT_EQ(FarbeVon(grau->Ressourcen(), T::CodeSchluesselwort), Farbe(0xFF0000FF));
}

TEST(Gestalt, FarbenAndererProfile) {
  struct Fall {
    std::uint8_t Profil;
    const Pinselschluessel* Schluessel;
    std::uint32_t Hell, Dunkel;
  };
  // For profile 3, `ZeileUeber` and `ZeileGewaehlt` are the accent with alpha 0x33 and 0x80, while
  // profile 6 has fixed colours for the selected row. `KnopfFlaeche` in profile 0 stays white even
  // in dark.
  const Fall faelle[] = {
      {2, &T::PlatzhalterText, 0x66000000, 0x80FFFFFF}, {5, &T::PlatzhalterText, 0xFF49454F, 0xFFCAC4D0},
      {3, &T::ZeileUeber, 0x33005FB8, 0x3360CDFF},      {3, &T::ZeileGewaehlt, 0x80005FB8, 0x8060CDFF},
      {6, &T::ZeileGewaehlt, 0xFFD1D1D6, 0xFF3A3A3C},   {3, &T::KalenderRand, 0xFFBCC0C4, 0xFF4D5258},
      {3, &F::Kritisch, 0xFFDA4453, 0xFFDA4453},        {5, &F::Kritisch, 0xFFB3261E, 0xFFF2B8B5},
      {4, &T::Verweis, 0xFF0068DA, 0xFF419CFF},         {6, &T::VerweisGedrueckt, 0xFF0062CC, 0xFF64A8FF},
      {2, &F::Erfolg, 0xFF26A269, 0xFF8FF0A4},          {5, &F::Warnung, 0xFF7D5700, 0xFFFFB951},
      {0, &F::EingabeAktiv, 0xFFFFFFFF, 0xFF1C1C1E},    {0, &F::KnopfFlaeche, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Fall& f : faelle)
    for (bool dunkel : {false, true}) {
      SCOPED_TRACE(f.Schluessel->Name() + " " + std::to_string(f.Profil) + (dunkel ? " dunkel" : " hell"));
      const auto theme_d = Baue({.Profil = f.Profil, .Dunkel = dunkel});
      const auto& d = theme_d->Ressourcen();
      EXPECT_EQ(FarbeVon(d, *f.Schluessel), Farbe(dunkel ? f.Dunkel : f.Hell));
    }
  // Profile 4 selects with the accent itself, 5 with the surface brush.
  const auto theme_d4 = Baue({.Profil = 4});
  const auto& d4 = theme_d4->Ressourcen();
  // Both checks compare brush objects, because a new brush of equal colour would not show that the
  // cell is a copy.
  EXPECT_EQ(PinselVon(d4, T::ZeileGewaehlt), PinselVon(d4, F::Akzent));
  const auto theme_d5 = Baue({.Profil = 5});
  const auto& d5 = theme_d5->Ressourcen();
  EXPECT_EQ(PinselVon(d5, T::ZeileGewaehlt), PinselVon(d5, F::Flaeche));
  // Other profiles write the text-box brushes and the focused-field border; only 2 the handle
  // border.
  const auto theme_d0 = Baue({.Profil = 0});
  const auto& d0 = theme_d0->Ressourcen();
  EXPECT_EQ(PinselVon(d0, T::FeldRandFokus), PinselVon(d0, F::Akzent));
  EXPECT_EQ(PinselVon(d0, TextBoxBase_Farben::Caret), PinselVon(d0, F::TextPrimaer));
  // Null here means either not written or stored empty; `PinselVon` does not tell them apart.
  EXPECT_FALSE(PinselVon(d0, T::GriffRand));
  const auto theme_d2 = Baue({.Profil = 2});
  const auto& d2 = theme_d2->Ressourcen();
  EXPECT_TRUE(PinselVon(d2, T::GriffRand));
}

// Each entry has its own red value, 0x10 for entry 0 up to 0x80 for entry 7, so a mixed-up entry
// shows at once. The alpha 0xF0 is deliberately not opaque: it shows whether a cell keeps the
// entry's alpha or replaces it.
Gestaltfarben Probepalette() {
  Gestaltfarben p;
  for (std::uint8_t i = 0; i < 8; ++i) p.Farben[i] = Color{0xF0, static_cast<std::uint8_t>(0x10 * (i + 1)), 0x22, 0x33};
  return p;
}

TEST(Gestalt, PaletteErsetztKonstantenUndKopien) {
  const Gestaltfarben palette = Probepalette();
  // A negative alpha keeps the entry's own. So `eintrag(7)` is 0xF0802233 and `eintrag(7, 255)` is
  // 0xFF802233.
  auto eintrag = [&](int i, int alpha = -1) {
    Color c = palette.Farben[static_cast<std::size_t>(i)];
    if (alpha >= 0) c.A = static_cast<std::uint8_t>(alpha);
    return c;
  };
  // Profile 3 has its own critical colour and its own selected row when there is no palette. The
  // results below therefore show that the palette value takes precedence over the profile's value.
  const auto theme_d = Baue({.Profil = 3, .Palette = palette});
  const auto& d = theme_d->Ressourcen();
  // Entry 2 goes to keywords, selected rows and the critical colour alike.
  EXPECT_EQ(FarbeVon(d, T::CodeSchluesselwort), eintrag(2));
  EXPECT_EQ(FarbeVon(d, T::ZeileGewaehlt), eintrag(2));
  EXPECT_EQ(FarbeVon(d, F::Kritisch), eintrag(2));
  EXPECT_EQ(FarbeVon(d, T::CodeZeichenkette), eintrag(6));
  EXPECT_EQ(FarbeVon(d, T::CodeKommentar), eintrag(7));
  EXPECT_EQ(FarbeVon(d, T::CodeBezeichner), eintrag(1));
  EXPECT_EQ(FarbeVon(d, T::CodeMakro), eintrag(1));
  EXPECT_EQ(FarbeVon(d, T::PlatzhalterText), eintrag(7));
  EXPECT_EQ(FarbeVon(d, F::EingabeAktiv), eintrag(0));
  EXPECT_EQ(FarbeVon(d, T::FeldRandFokus), eintrag(2));
  // The calendar is made opaque, the dialog dimming takes alpha 153, the alternate grid rows
  // turn transparent.
  EXPECT_EQ(FarbeVon(d, T::KalenderAndererMonatText), eintrag(7, 255));
  EXPECT_EQ(FarbeVon(d, T::KalenderTagUeber), eintrag(2, 255));
  // Without a palette, today's cell copies the accent. With one it must share the brush of the
  // calendar border, which is why objects are compared.
  EXPECT_EQ(PinselVon(d, T::KalenderHeuteFlaeche), PinselVon(d, T::KalenderRand));
  EXPECT_EQ(FarbeVon(d, T::DialogAbdunklung), eintrag(0, 153));
  EXPECT_EQ(FarbeVon(d, T::TeilerVorschau), eintrag(2, 128));
  EXPECT_EQ(FarbeVon(d, T::GitterZeileAbwechselnd), Farbe(0x00000000));
  EXPECT_EQ(FarbeVon(d, F::Erfolg), eintrag(1));
  // Rows that the palette leaves alone stay copies.
  EXPECT_EQ(PinselVon(d, T::Icon), PinselVon(d, F::TextPrimaer));
  EXPECT_EQ(PinselVon(d, T::KalenderTitelText), PinselVon(d, F::TextPrimaer));
  EXPECT_EQ(PinselVon(d, T::DatumsklappeFlaeche), PinselVon(d, T::KlappFlaeche));
  EXPECT_EQ(PinselVon(d, T::AndockTitelAktiv), PinselVon(d, F::Akzent));
  EXPECT_EQ(PinselVon(d, TextBoxBase_Farben::Auswahl), PinselVon(d, F::Akzent));

  // Entries 4 and 5 are read by nobody.
  Gestaltfarben andere = palette;
  andere.Farben[4] = Color{1, 2, 3, 4};
  andere.Farben[5] = Color{5, 6, 7, 8};
  // Compares all keys that `Abbild` reads, not just a sample, so a cell that started to use entry
  // 4 or 5 would be noticed here.
  EXPECT_EQ(Abbild(Baue({.Profil = 3, .Palette = andere})->Ressourcen()), Abbild(d));

  // Profile 1 with a palette keeps the input base colours and leaves the focused border empty.
  const auto theme_d1 = Baue({.Profil = 1, .Palette = palette});
  const auto& d1 = theme_d1->Ressourcen();
  EXPECT_EQ(FarbeVon(d1, F::EingabeAktiv), Farbe(0xFFFFFFFF));
  EXPECT_EQ(FarbeVon(d1, F::Kritisch), Farbe(0xFFC42B1C));
  // Starts with a brush again, so that null afterwards can only come from the stored empty value.
  std::shared_ptr<const Brush> rand = Gestalt::Pinsel(1);
  EXPECT_TRUE(d1.TryGet(&T::FeldRandFokus, rand));
  EXPECT_FALSE(rand);
  // The exception covers only part of the rows: the selected row takes its palette entry in
  // profile 1 too.
  EXPECT_EQ(FarbeVon(d1, T::ZeileGewaehlt), eintrag(2));
}

TEST(Gestalt, KantenInTextfarbe) {
  const auto theme_d = Baue({.Profil = 0, .Kanten = true});
  const auto& d = theme_d->Ressourcen();
  const auto text = PinselVon(d, F::TextPrimaer);
  EXPECT_EQ(PinselVon(d, T::FeldRandFokus), text);
  EXPECT_EQ(PinselVon(d, T::Trennlinie), text);
  // The splitter takes its brush from the separator, so the separator must already have its final
  // brush when it is copied.
  EXPECT_EQ(PinselVon(d, T::TeilerFlaeche), text);
  // The separator follows the text colour in every profile, the field border not in profile 1.
  const auto theme_d1 = Baue({.Profil = 1, .Kanten = true});
  const auto& d1 = theme_d1->Ressourcen();
  EXPECT_EQ(PinselVon(d1, T::Trennlinie), PinselVon(d1, F::TextPrimaer));
  EXPECT_FALSE(PinselVon(d1, T::FeldRandFokus));
  // With a palette the field border takes the accent entry.
  const auto theme_dp = Baue({.Profil = 0, .Kanten = true, .Palette = Probepalette()});
  const auto& dp = theme_dp->Ressourcen();
  // The palette outranks the edge flag for the field border, but not for the separator checked
  // next. Entry 2 keeps its alpha of 0xF0.
  EXPECT_EQ(FarbeVon(dp, T::FeldRandFokus), Probepalette().Farben[2]);
  EXPECT_EQ(PinselVon(dp, T::Trennlinie), PinselVon(dp, F::TextPrimaer));
}

TEST(Gestalt, AenderungsmarkenNurWennLeer) {
  auto theme = Theme::Neu("Marken");
  theme->Gestaltart = 1;
  Fluent::Befuelle(theme->Ressourcen(), false, {}, u"Probe");
  const auto eigen = Gestalt::Pinsel(0xFF123456);
  // The mark must be set before the filling, since this tests that a brush already present
  // survives. The other two marks are still empty and receive the accent and the critical brush.
  theme->Ressourcen().Setze(&T::Hinzugefuegt, eigen);
  Gestalt::TrageFamilien(*theme, std::nullopt);
  const auto& d = theme->Ressourcen();
  EXPECT_EQ(PinselVon(d, T::Hinzugefuegt), eigen);
  EXPECT_EQ(PinselVon(d, T::Geaendert), PinselVon(d, F::Akzent));
  EXPECT_EQ(PinselVon(d, T::Entfernt), PinselVon(d, F::Kritisch));
}

TEST(Gestalt, VerlaufAlsAkzentGibtKeineAnteile) {
  auto theme = Theme::Neu("Verlauf");
  // Profile 3 is chosen because its hovered and selected rows are shares of the accent. In profile
  // 1, `ZeileUeber` is a fixed colour and would not be affected by a gradient.
  theme->Gestaltart = 3;
  Fluent::Befuelle(theme->Ressourcen(), false, {}, u"Probe");
  const GradientStop stops[] = {{0, Farbe(0xFF000000)}, {1, Farbe(0xFFFFFFFF)}};
  const std::shared_ptr<const Brush> verlauf = std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{1, 0});
  // Replaces the accent between the base colours and the filling, so that each row derived from it
  // meets the gradient.
  theme->Ressourcen().Setze(&F::Akzent, verlauf);
  Gestalt::TrageFamilien(*theme, std::nullopt);
  const auto& d = theme->Ressourcen();
  for (const Pinselschluessel* s :
       {&T::ZeileUeber, &T::ZeileGewaehlt, &T::TeilerGedrueckt, &T::KalenderBereichFlaeche}) {
    SCOPED_TRACE(s->Name());
    // The preset brush separates two outcomes: the key must be written with an empty value, not
    // left out. A reader of the theme then finds the key but gets no brush.
    std::shared_ptr<const Brush> p = Gestalt::Pinsel(1);
    EXPECT_TRUE(d.TryGet(s, p));
    EXPECT_FALSE(p);
  }
  // Plain copies take the gradient itself.
  EXPECT_EQ(PinselVon(d, T::ZeileMarke), verlauf);
}

TEST(Gestalt, FuellenNachDemEinfrierenScheitert) {
  // The theme is already filled when it is frozen. Filling it again with the same inputs must
  // still throw, so freezing has to come after the last filling.
  auto theme = Baue({.Profil = 1});
  theme->Ressourcen().FriereEin();
  // The message is compared word for word, so rewording it in the dictionary also means changing
  // this test.
  ASSERT_EQ(ErwarteFehler<basis::OperationFehler>([&] { Gestalt::TrageFamilien(*theme, std::nullopt); }),
            "Das Wörterbuch ist eingefroren und kann nicht geändert werden.");
}

TEST(Gestalt, Symbole) {
  const auto& kalender = Gestalt::Kalendersymbol();
  const auto& uhr = Gestalt::Uhrsymbol();
  // Fatal on purpose, as both pointers are dereferenced below.
  ASSERT_TRUE(kalender && uhr);
  // Compares addresses: the function must return a reference to one lasting object. `Abbild` and
  // the checks of the symbol keys rely on that identity.
  EXPECT_EQ(&kalender, &Gestalt::Kalendersymbol());
  for (const auto* g : {kalender.get(), uhr.get()}) {
    // The shape must lie inside a 16 by 16 box that starts at the origin. The width above 12 also
    // rules out an empty or tiny outline, which would meet the limits as well.
    const Rect r = g->Bounds();
    EXPECT_GE(r.X, 0);
    EXPECT_GE(r.Y, 0);
    EXPECT_LE(r.X + r.Width, 16);
    EXPECT_LE(r.Y + r.Height, 16);
    EXPECT_GT(r.Width, 12);
  }
}

}  // namespace
}  // namespace varnek::ui
