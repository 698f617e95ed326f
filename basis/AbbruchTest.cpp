#include "basis/Abbruch.h"

#include <gtest/gtest.h>

#include <thread>

namespace varnek::basis {
namespace {

using namespace std::chrono_literals;

TEST(Abbruch, KeinerFeuertNie) {
  const Abbruch a;
  EXPECT_FALSE(a.KannAbbrechen());
  EXPECT_NO_THROW(a.Pruefe());
  EXPECT_NO_THROW(a.Warte(1ms));
}

TEST(Abbruch, QuelleFeuertToken) {
  AbbruchQuelle q;
  const Abbruch a = q.Token();
  EXPECT_NO_THROW(a.Pruefe());
  q.Abbrechen();
  EXPECT_TRUE(a.Angefordert());
  EXPECT_THROW(a.Pruefe(), AbbruchFehler);
}

TEST(Abbruch, WarteEndetSofortBeimAbbruch) {
  AbbruchQuelle q;
  std::jthread t([&] {
    std::this_thread::sleep_for(20ms);
    q.Abbrechen();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(q.Token().Warte(std::chrono::minutes(5)), AbbruchFehler);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
}

TEST(Abbruch, WarteAufBedingung) {
  AbbruchQuelle q;
  std::mutex m;
  std::condition_variable_any cv;
  bool fertig = false;
  std::jthread t([&] {
    std::lock_guard s(m);
    fertig = true;
    cv.notify_all();
  });
  std::unique_lock sperre(m);
  EXPECT_NO_THROW(q.Token().Warte(sperre, cv, [&] { return fertig; }));
  EXPECT_FALSE(q.Token().Warte(sperre, cv, 1ms, [] { return false; }));
  q.Abbrechen();
  EXPECT_THROW(q.Token().Warte(sperre, cv, [] { return false; }), AbbruchFehler);
}

TEST(Abbruch, VerknuepfteQuelle) {
  AbbruchQuelle aussen;
  AbbruchQuelle innen(aussen.Token());
  EXPECT_FALSE(innen.Angefordert());
  innen.Abbrechen();
  EXPECT_FALSE(aussen.Angefordert());  // only outwards-in

  AbbruchQuelle zweite(aussen.Token());
  aussen.Abbrechen();
  EXPECT_TRUE(zweite.Token().Angefordert());

  AbbruchQuelle schon(aussen.Token());  // linked to a token that already fired
  EXPECT_TRUE(schon.Angefordert());
}

}  // namespace
}  // namespace varnek::basis
