#include "ui/core/Schmutzbereiche.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"

namespace varnek::ui {
namespace {

std::vector<Rect> Nach(std::int32_t hoechstzahl, const std::vector<Rect>& meldungen) {
  Schmutzbereiche s(hoechstzahl);
  for (const Rect& r : meldungen) s.Melde(r);
  return {s.Bereiche().begin(), s.Bereiche().end()};
}

TEST(Schmutzbereiche, VerschmelzenWennEsNichtMehrKostet) {
  struct Fall {
    const char* name;
    std::int32_t hoechstzahl;
    std::vector<Rect> meldungen;
    std::vector<Rect> erwartet;
  };
  const std::vector<Fall> faelle = {
      {"ueberlappend", 8, {{0, 0, 10, 10}, {5, 0, 10, 10}}, {{0, 0, 15, 10}}},
      {"weit weg", 8, {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
      {"angrenzend", 8, {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"leer", 8, {{0, 0, 0, 10}, {0, 0, 10, -1}, {0, 0, 5, 5}}, {{0, 0, 5, 5}}},
      {"drei verschmelzen", 8, {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 30, 10}}},
      {"voll: geringster Zuwachs",
       2,
       {{0, 0, 10, 10}, {100, 0, 10, 10}, {115, 0, 10, 10}},
       {{0, 0, 10, 10}, {100, 0, 25, 10}}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Nach(f.hoechstzahl, f.meldungen), f.erwartet) << f.name;
}

TEST(Schmutzbereiche, AchtFerneUndEinNeunter) {
  Schmutzbereiche s(8);
  for (int i = 0; i < 8; ++i) s.Melde({i * 100.0, 0, 10, 10});
  s.Melde({705, 20, 10, 10});
  ASSERT_EQ(s.Anzahl(), 8);
  EXPECT_EQ(s.Bereiche()[7], (Rect{700, 0, 15, 30}));
  s.Leere();
  EXPECT_EQ(s.Anzahl(), 0);
  EXPECT_THROW(Schmutzbereiche(0), basis::BereichFehler);
  EXPECT_TRUE(Schmutzbereiche::Lohnt({0, 0, 10, 10}, {5, 0, 10, 10}));
  EXPECT_FALSE(Schmutzbereiche::Lohnt({0, 0, 10, 10}, {5, 5, 10, 10}));
}

}  // namespace
}  // namespace varnek::ui
