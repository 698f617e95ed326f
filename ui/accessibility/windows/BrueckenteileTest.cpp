#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "ui/accessibility/windows/Bildschirmlage.h"
#include "ui/accessibility/windows/UiaFehler.h"
#include "ui/accessibility/windows/Zellindex.h"

namespace varnek::ui {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Bildschirmlage, RechteckeInBildschirmpixeln) {
  struct Fall {
    Rect r;
    Rect raus;
  } faelle[] = {
      {{10, 20, 40, 30}, {115, 230, 60, 45}}, {{10, 20, 0, 30}, {}}, {{10, 20, 40, -1}, {}}, {{10, 20, kNaN, 30}, {}},
      {{0, 0, 1, 1}, {100, 200, 1.5, 1.5}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Bildschirmlage::Bildschirm(f.r, {100, 200}, 1.5), f.raus) << f.r.Text();
}

TEST(Bildschirmlage, PunkteInFenstereinheiten) {
  struct Fall {
    double x, y, skala;
    Point raus;
  } faelle[] = {
      {115, 230, 1.5, {10, 20}},  {100, 200, 2, {0, 0}},      {50, 50, 1, {-50, -150}},
      {kNaN, 230, 1.5, {-1, -1}}, {115, kInf, 1.5, {-1, -1}}, {-kInf, 0, 1.5, {-1, -1}},
      {115, 230, 0, {-1, -1}},    {115, 230, -2, {-1, -1}},   {115, 230, kNaN, {-1, -1}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Bildschirmlage::Einheiten(f.x, f.y, {100, 200}, f.skala), f.raus) << f.x << " " << f.y << " " << f.skala;
}

BarriereKnoten Zelle(std::int32_t id, std::int32_t gitter, std::int32_t zeile, std::int32_t spalte) {
  BarriereKnoten k;
  k.Id = id;
  k.Eltern = 1;
  k.Gitter = gitter;
  k.Zeile = zeile;
  k.Spalte = spalte;
  return k;
}

std::shared_ptr<const BarriereStand> Stand(std::vector<BarriereKnoten> zellen) {
  auto s = std::make_shared<BarriereStand>();
  s->Wurzel.Id = 1;
  s->Knoten.Setze(s->Wurzel);
  for (BarriereKnoten& k : zellen) s->Knoten.Setze(std::move(k));
  return s;
}

TEST(Zellindex, FindetZellenDesGittersUndNurGueltige) {
  Zellindex index;
  const auto s =
      Stand({Zelle(5, 2, 0, 0), Zelle(6, 2, 0, 1), Zelle(7, 2, -1, 0), Zelle(8, 0, 1, 1), Zelle(9, 3, 0, 0)});
  EXPECT_EQ(index.Finde(s, 2, 0, 0), 5);
  EXPECT_EQ(index.Finde(s, 2, 0, 1), 6);
  EXPECT_EQ(index.Finde(s, 3, 0, 0), 9);
  EXPECT_EQ(index.Finde(s, 2, -1, 0), std::nullopt);  // row -1 is no cell
  EXPECT_EQ(index.Finde(s, 0, 1, 1), std::nullopt);   // grid 0 is no grid
  EXPECT_EQ(index.Finde(s, 2, 1, 0), std::nullopt);
  EXPECT_EQ(index.Finde(nullptr, 2, 0, 0), std::nullopt);
}

TEST(Zellindex, NachNeuaufbauGiltDerNeueStand) {
  Zellindex index;
  auto alt = Stand({Zelle(5, 2, 0, 0)});
  EXPECT_EQ(index.Finde(alt, 2, 0, 0), 5);
  const auto neu = Stand({Zelle(6, 2, 0, 0)});
  EXPECT_EQ(index.Finde(neu, 2, 0, 0), 6);
  // The old snapshot is not kept alive by the index.
  const std::weak_ptr<const BarriereStand> schwach = alt;
  alt.reset();
  EXPECT_TRUE(schwach.expired());
  EXPECT_EQ(index.Finde(neu, 2, 0, 0), 6);
}

TEST(Zellindex, VieleFaedenZugleich) {
  Zellindex index;
  std::vector<std::shared_ptr<const BarriereStand>> staende;
  for (std::int32_t i = 0; i < 4; ++i) staende.push_back(Stand({Zelle(10 + i, 2, 0, 0), Zelle(20 + i, 2, 1, 0)}));
  std::vector<std::thread> faeden;
  std::vector<int> fehler(4, 0);
  for (std::int32_t f = 0; f < 4; ++f)
    faeden.emplace_back([&, f] {
      for (std::int32_t r = 0; r < 2000; ++r) {
        const std::int32_t i = (r + f) % 4;
        if (index.Finde(staende[static_cast<std::size_t>(i)], 2, 1, 0) != 20 + i) ++fehler[static_cast<std::size_t>(f)];
      }
    });
  for (std::thread& t : faeden) t.join();
  EXPECT_EQ(fehler, std::vector<int>(4, 0));
}

TEST(UiaFehler, JedeArtGibtIhrErgebnis) {
  const auto ergebnis = [](auto fehler) { return UiaErgebnis(std::make_exception_ptr(fehler)); };
  EXPECT_EQ(ergebnis(UiaFehler::Weg()), static_cast<std::int32_t>(0x80040201));
  EXPECT_EQ(ergebnis(UiaFehler::Inaktiv()), static_cast<std::int32_t>(0x80040200));
  EXPECT_EQ(ergebnis(UiaFehler::OhneMuster()), static_cast<std::int32_t>(0x80131509));
  EXPECT_EQ(ergebnis(basis::ArgumentFehler("Falsch.", "x")), static_cast<std::int32_t>(0x80070057));
  EXPECT_EQ(ergebnis(basis::BereichFehler("x")), static_cast<std::int32_t>(0x80070057));
  EXPECT_EQ(ergebnis(std::bad_alloc()), static_cast<std::int32_t>(0x8007000E));
  EXPECT_EQ(ergebnis(basis::NichtUnterstuetztFehler("Fehlt.")), static_cast<std::int32_t>(0x80004001));
  EXPECT_EQ(ergebnis(basis::OperationFehler("Anders.")), static_cast<std::int32_t>(0x80004005));
  EXPECT_EQ(UiaErgebnis(nullptr), static_cast<std::int32_t>(0x80004005));
  EXPECT_EQ(std::string(UiaFehler::Weg().what()), "Das Element besteht nicht mehr.");
}

}  // namespace
}  // namespace varnek::ui
