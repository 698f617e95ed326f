/*
 * Checks the order of handlers, the end of subscriptions, and what happens when handlers throw or
 * cancel during a raise.
 */
#include "basis/Ereignis.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "basis/testhilfe/ErwarteFehler.h"

namespace varnek::basis {
namespace {

using basis::test::ErwarteFehler;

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
    // This subscription ends with the block, so the raise of 3 reaches only b.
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
  // The logic_error of the second handler is dropped, yet the third still runs.
  EXPECT_EQ(ErwarteFehler<std::runtime_error>([&] { e.Ausloesen(); }), "erster");
  EXPECT_EQ(gelaufen, 3);
}

TEST(Ereignis, AbmeldenWaehrendDesAusloesens) {
  Ereignis<> e;
  int zweiter = 0;
  Abo b;
  // Captured by reference because `b` gets its subscription only afterwards. The first raise still
  // runs b's handler from the snapshot; the second no longer finds it.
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
    // The Abo holds only a weak pointer to the event's state, so cancelling later finds nothing to
    // lock.
    a = e.Abonniere([] {});
  }
  a.Kuendigen();  // must not touch the destroyed event
  SUCCEED();
}

}  // namespace
}  // namespace varnek::basis
