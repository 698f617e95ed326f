/*
 * Checks the matching rules on small lists of styles. Aus turns the styles into entries, and the
 * table test runs Waehle on them and compares the chosen object with the one at the expected
 * position. The second test covers the results for no match and for an empty list.
 */
#include "text/library/Schriftabgleich.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnek::text {
namespace {

// The defaults let {700} stand for an upright face of width 5.
struct Stil {
  std::int32_t gewicht;
  std::int32_t breite = 5;
  bool kursiv = false;
};

// Entries keep the order of the styles, so a position in the list identifies the same face in the
// result.
Schriftabgleich::Kandidaten Aus(std::initializer_list<Stil> stile) {
  Schriftabgleich::Kandidaten k;
  std::int32_t i = 0;
  for (const auto& s : stile)
    k.push_back(std::make_shared<SchriftEintrag>(u"Probe", u"q", i++, 1, s.gewicht, s.breite, s.kursiv));
  return k;
}

TEST(Schriftabgleich, ChoosesWidthThenStyleThenWeight) {
  struct Fall {
    const char* name;
    // The backing array lives as long as the table because each row is initialised directly from
    // braces; a list copied from a temporary would dangle.
    std::initializer_list<Stil> flaeche;
    Stil gesucht;
    std::int32_t index;  // of the chosen candidate
  };
  // In the row on the chosen style only, upright drops the italic 400, and 600 among 700 and 300
  // then takes 700, at position 1 of the full list.
  const Fall faelle[] = {
      {"exact weight", {{400}, {700}}, {700}, 1},
      {"450 among 300 and 600 takes the lighter", {{300}, {600}}, {450}, 0},
      {"500 among 300 480 700 takes 480", {{300}, {480}, {700}}, {500}, 1},
      {"420 among 300 and 480 takes 480", {{300}, {480}}, {420}, 1},
      {"350 among 400 and 700 takes 400", {{400}, {700}}, {350}, 0},
      {"650 among 400 and 900 takes 900", {{400}, {900}}, {650}, 1},
      {"650 with only lighter faces", {{300}, {400}}, {650}, 1},
      {"300 with only heavier faces", {{500}, {400}}, {300}, 1},
      {"width 7 among 3 and 9 takes 9", {{400, 3}, {400, 9}}, {400, 7}, 1},
      {"width 4 among 3 and 9 takes 3", {{400, 3}, {400, 9}}, {400, 4}, 0},
      {"width 5 among 6 and 9 takes 6", {{400, 9}, {400, 6}}, {400, 5}, 1},
      {"width 8 with only narrower faces", {{400, 3}, {400, 7}}, {400, 8}, 1},
      {"width before weight", {{400, 5}, {700, 4}}, {700, 4}, 1},
      {"italic asked, only upright", {{300}, {700}}, {600, 5, true}, 1},
      {"italic chosen before a better weight", {{700}, {400, 5, true}}, {700, 5, true}, 1},
      {"upright asked, only italic", {{400, 5, true}, {700, 5, true}}, {400}, 0},
      {"weight among the chosen style only", {{400, 5, true}, {700}, {300}}, {600, 5, false}, 1},
      {"registration order breaks ties", {{400}, {400}}, {400}, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto kandidaten = Aus(f.flaeche);
    // Waehle erases from its argument, so positions are looked up in an untouched copy.
    const auto alle = kandidaten;
    const auto gewaehlt = Schriftabgleich::Waehle(kandidaten, f.gesucht.gewicht, f.gesucht.breite, f.gesucht.kursiv);
    ASSERT_NE(gewaehlt, nullptr);
    // Comparing pointers matters for ties: two faces of weight 400 differ only by identity.
    EXPECT_EQ(gewaehlt, alle[f.index]);
  }
}

TEST(Schriftabgleich, LargestAndSmallestWithoutMatch) {
  const auto k = Aus({{300}, {500}});
  const auto gewicht = [](const SchriftEintrag& e) { return e.Gewicht(); };
  EXPECT_EQ(Schriftabgleich::Groesste(k, gewicht, [](std::int32_t w) { return w < 500; }), 300);
  EXPECT_EQ(Schriftabgleich::Kleinste(k, gewicht, [](std::int32_t w) { return w > 300; }), 500);
  EXPECT_EQ(Schriftabgleich::Groesste(k, gewicht, [](std::int32_t w) { return w > 900; }),
            std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Schriftabgleich::Kleinste(k, gewicht, [](std::int32_t w) { return w > 900; }),
            std::numeric_limits<std::int32_t>::max());
  Schriftabgleich::Kandidaten leer;
  EXPECT_EQ(Schriftabgleich::Waehle(leer, 400, 5, false), nullptr);
}

}  // namespace
}  // namespace varnek::text
