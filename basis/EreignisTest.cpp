#include "basis/Ereignis.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace varnek::basis {
namespace {

TEST(Ereignis, ReihenfolgeUndKuendigung) {
  Ereignis<int> e;
  std::string spur;
  Abo a = e.Abonniere([&](int i) { spur += "a" + std::to_string(i); });
  Abo b = e.Abonniere([&](int i) { spur += "b" + std::to_string(i); });
  e.Ausloesen(1);
  a.Kuendigen();
  e.Ausloesen(2);
  EXPECT_EQ(spur, "a1b1b2");
  {
    Abo c = e.Abonniere([&](int) { spur += "c"; });
  }
  e.Ausloesen(3);
  EXPECT_EQ(spur, "a1b1b2b3");
  EXPECT_EQ(e.Anzahl(), 1u);
}

TEST(Ereignis, FehlerHaltenDieAnderenNichtAuf) {
  Ereignis<> e;
  int gelaufen = 0;
  Abo a = e.Abonniere([&] {
    ++gelaufen;
    throw std::runtime_error("erster");
  });
  Abo b = e.Abonniere([&] {
    ++gelaufen;
    throw std::logic_error("zweiter");
  });
  Abo c = e.Abonniere([&] { ++gelaufen; });
  try {
    e.Ausloesen();
    FAIL();
  } catch (const std::runtime_error& f) {
    EXPECT_STREQ(f.what(), "erster");
  }
  EXPECT_EQ(gelaufen, 3);
}

TEST(Ereignis, AbmeldenWaehrendDesAusloesens) {
  Ereignis<> e;
  int zweiter = 0;
  Abo b;
  Abo a = e.Abonniere([&] { b.Kuendigen(); });
  b = e.Abonniere([&] { ++zweiter; });
  e.Ausloesen();  // the raise keeps its snapshot
  e.Ausloesen();
  EXPECT_EQ(zweiter, 1);
}

TEST(Ereignis, AboUeberlebtDasEreignis) {
  Abo a;
  {
    Ereignis<> e;
    a = e.Abonniere([] {});
  }
  a.Kuendigen();  // must not touch the destroyed event
  SUCCEED();
}

}  // namespace
}  // namespace varnek::basis
