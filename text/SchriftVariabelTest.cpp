// Variable instances of a face, axis values for a style and the width conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/Schrift.h"
#include "text/testhilfe/Schriftproben.h"

namespace varnek::text {
namespace {

using namespace schriftproben;
using testhilfe::Lade;

// Identity is what counts here: EXPECT_EQ on two shared pointers compares addresses, so each row
// must hand back the very face it was asked on, not an equal copy. Unknown tags, default values,
// NaN, infinity and tags in the wrong case all count as no deviation.
TEST(SchriftInstanz, GleicheSchriftWennNichtsAbweicht) {
  auto schrift = Lade(kVierAchsen);
  ASSERT_EQ(schrift->Achsen().size(), 4u);
  EXPECT_EQ(schrift->Achsen()[0].Tag, "wght");
  EXPECT_TRUE(Lade(kGrund)->Achsen().empty());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    const char* name;
    Achswerte werte;
  } faelle[] = {
      {"leer", {}},
      {"fremde Achse", {{"XXXX", 5}}},
      {"Vorgaben", {{"wght", 400}, {"wdth", 100}, {"slnt", 0}}},
      {"nicht endlich", {{"wght", nan}, {"wdth", std::numeric_limits<double>::infinity()}}},
      {"Gross-/Kleinschreibung", {{"WGHT", 700}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(schrift->Instanz(f.werte), schrift);
  }
  // A face without axes ignores the request and still yields a usable face.
  EXPECT_EQ(Lade(kGrund)->Instanz({{"wght", 700}})->Familie(), u"Probe");
}

// Values are clamped to the axis range before the lookup, so 1200 and 900 share one cached
// instance, and GetAchswerte reports the clamped 900.
TEST(SchriftInstanz, GeklemmtUndGemerkt) {
  auto schrift = Lade(kVierAchsen);
  auto schwer = schrift->Instanz({{"wght", 1200}});
  ASSERT_NE(schwer, schrift);
  EXPECT_EQ(schwer->GetAchswerte(), (Achswerte{{"wght", 900}}));
  EXPECT_EQ(schwer->Gewicht(), 900);
  EXPECT_EQ(schwer->Basis(), schrift);
  EXPECT_EQ(schwer->Achsen().size(), 4u);  // the base's axes
  EXPECT_EQ(schrift->Instanz({{"wght", 900}}), schwer);
  // Keys carry the shortest text that reads back as the value: no rounding joins two values.
  auto genau = schrift->Instanz({{"wght", 700.0000000000001}});
  // Doubles near 700 lie about 1.1e-13 apart, so 700.0000000000001 is a value of its own and must
  // get its own instance.
  EXPECT_NE(genau, schrift->Instanz({{"wght", 700}}));
  EXPECT_EQ(genau, schrift->Instanz({{"wght", 700.0000000000001}}));
  // The instance is a face of its own: its outline follows the wght delta (+100 on the right).
  std::shared_ptr<const ui::PathGeometry> umriss;
  ASSERT_TRUE(schwer->TryGetGlyphOutline(2, umriss));
  EXPECT_DOUBLE_EQ(umriss->Bounds().X + umriss->Bounds().Width, 600);

  // Weight, width class and slant are read back from the axis values. A wdth of 110 gives class 6
  // because it lies nearer to 112.5 than to 100; ital 0.4 is still upright, while a slnt of -1
  // already counts as italic.
  struct Fall {
    const char* name;
    Achswerte werte;
    std::int32_t gewicht, breite;
    bool kursiv;
  } faelle[] = {
      {"wght 650.5", {{"wght", 650.5}}, 650, 5, false},  // ties to even
      {"wght 99", {{"wght", 99}}, 100, 5, false},
      {"wdth 75", {{"wdth", 75}}, 400, 3, false},
      {"wdth 130, geklemmt auf 125", {{"wdth", 130}}, 400, 7, false},
      {"wdth 110", {{"wdth", 110}}, 400, 6, false},
      {"ital 1", {{"ital", 1}}, 400, 5, true},
      {"ital 0.4", {{"ital", 0.4}}, 400, 5, false},
      {"slnt -1", {{"slnt", -1}}, 400, 5, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto i = schrift->Instanz(f.werte);
    // Without this a row that fell back to the base would test the base's own properties.
    ASSERT_NE(i, schrift);
    EXPECT_EQ(i->Gewicht(), f.gewicht);
    EXPECT_EQ(i->Breite(), f.breite);
    EXPECT_EQ(i->Kursiv(), f.kursiv);
  }
}

// A request on an instance is merged with the values that instance already has and then resolved
// by the base. Asking fett for wdth 75 therefore keeps wght 700 and finds the same cached face as
// asking the base for both.
TEST(SchriftInstanz, InstanzEinerInstanzKommtVonDerBasis) {
  auto schrift = Lade(kVierAchsen);
  auto fett = schrift->Instanz({{"wght", 700}});
  auto schmal = fett->Instanz({{"wdth", 75}});
  EXPECT_EQ(schmal, schrift->Instanz({{"wdth", 75}, {"wght", 700}}));
  EXPECT_EQ(schmal->GetAchswerte(), (Achswerte{{"wdth", 75}, {"wght", 700}}));
  EXPECT_EQ(schmal->Basis(), schrift);
  // Back to the defaults: the base itself.
  EXPECT_EQ(fett->Instanz({{"wght", 400}}), schrift);
}

TEST(SchriftInstanz, DerSpeicherLeertSichBei64) {
  auto schrift = Lade(kVierAchsen);
  auto erste = schrift->Instanz({{"wght", 101}});
  for (int w = 102; w <= 164; ++w) schrift->Instanz({{"wght", static_cast<double>(w)}});
  // The weights 101 to 164 make exactly 64 instances, so the first one must still be cached.
  EXPECT_EQ(schrift->Instanz({{"wght", 101}}), erste);
  // The 65th distinct instance empties the cache first.
  auto neu = schrift->Instanz({{"wght", 165}});
  EXPECT_EQ(schrift->Instanz({{"wght", 165}}), neu);
  auto wieder = schrift->Instanz({{"wght", 101}});
  // The test still holds erste, so its address cannot be reused and a different pointer proves
  // that the instance was built anew.
  EXPECT_NE(wieder, erste);
  EXPECT_EQ(wieder->Gewicht(), 101);
  EXPECT_EQ(erste->Gewicht(), 101);  // faces handed out stay valid
}

TEST(SchriftInstanz, BeschaedigteVariationen) {
  // An axis whose minimum lies above its maximum: damaged data, no error leaves.
  auto verdreht = Lade(kVerdreht);
  EXPECT_NO_THROW(verdreht->Instanz({{"wdth", 80}, {"wght", 700}}));
  EXPECT_EQ(verdreht->Instanz({{"wdth", 80}, {"wght", 700}}), verdreht);
  EXPECT_NO_THROW(verdreht->AchswerteFuer(700, 3, true));
  // Instancing fails: the base face, not cached, no error.
  auto kaputt = Lade(kGvarKaputt);
  EXPECT_EQ(kaputt->Achsen().size(), 3u);
  // The axes can still be read from this face although no instance can be made from it.
  EXPECT_EQ(kaputt->Instanz({{"wght", 700}}), kaputt);
}

// Weight goes straight to wght and the width class becomes a percentage: 3 gives 75, 9 gives 200.
// Italic sets ital to 1 where that axis exists, and slnt then gets no entry; the face with three
// axes uses slnt -12 instead.
TEST(SchriftInstanz, AchswerteFuerEinenStil) {
  auto drei = Lade(kDreiAchsen), vier = Lade(kVierAchsen);
  EXPECT_EQ(drei->AchswerteFuer(700, 3, true), (Achswerte{{"wght", 700}, {"wdth", 75}, {"slnt", -12}}));
  EXPECT_EQ(drei->AchswerteFuer(300, 9, false), (Achswerte{{"wght", 300}, {"wdth", 200}, {"slnt", 0}}));
  EXPECT_EQ(vier->AchswerteFuer(700, 3, true), (Achswerte{{"wght", 700}, {"wdth", 75}, {"ital", 1}}));
  EXPECT_EQ(vier->AchswerteFuer(400, 5, false), (Achswerte{{"wght", 400}, {"wdth", 100}, {"ital", 0}}));
  EXPECT_TRUE(Lade(kGrund)->AchswerteFuer(700, 3, true).empty());
  // An instance answers with its base's axes.
  EXPECT_EQ(drei->Instanz({{"wght", 500}})->AchswerteFuer(700, 3, true), drei->AchswerteFuer(700, 3, true));
}

// Below 100 a class step is 12.5 percent, counted from 50, and ties go to the even step: 93.75 is
// 3.5 steps, rounds to 4 and gives class 5, while 81.25 is 2.5 steps, rounds to 2 and gives class
// 3. Values out of range end at class 1 or 9, and NaN means the normal class 5.
TEST(SchriftInstanz, BreitenUmrechnung) {
  struct Prozent {
    double prozent;
    std::int32_t klasse;
  } aus[] = {{93.75, 5}, {81.25, 3}, {56.25, 1}, {300, 9},
             {100, 5},   {62.5, 2},  {137.5, 7}, {std::numeric_limits<double>::quiet_NaN(), 5},
             {-1000, 1}};
  for (auto f : aus) {
    SCOPED_TRACE(f.prozent);
    EXPECT_EQ(Schrift::BreiteAusProzent(f.prozent), f.klasse);
  }
  // The way back clamps the class to 1 through 9 first, so 0 and -7 give 50 and 12 gives 200.
  struct Klasse {
    std::int32_t klasse;
    double prozent;
  } in[] = {{0, 50}, {1, 50}, {4, 87.5}, {5, 100}, {8, 150}, {9, 200}, {12, 200}, {-7, 50}};
  for (auto f : in) {
    SCOPED_TRACE(f.klasse);
    EXPECT_DOUBLE_EQ(Schrift::BreiteInProzent(f.klasse), f.prozent);
  }
}

}  // namespace
}  // namespace varnek::text
