/*
 * Checks that each thread gets its own object, keeps it between calls and frees it when it ends.
 */
#include "basis/Fadeneigen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace varnek::basis {
namespace {

std::atomic<int> entsorgt{0};

struct Zaehler {
  int wert = 0;
  ~Zaehler() { entsorgt.fetch_add(1); }
};

TEST(Fadeneigen, JederFadenHatSeinesUndGibtEsAmEndeFrei) {
  Fadeneigen<Zaehler>().wert = 7;
  // The main thread's object lives on, so the count may grow by exactly one.
  int vorher = entsorgt.load();
  int imFaden = -1;
  const Zaehler* adresseImFaden = nullptr;
  std::thread t([&] {
    imFaden = Fadeneigen<Zaehler>().wert;
    Fadeneigen<Zaehler>().wert = 3;
    adresseImFaden = &Fadeneigen<Zaehler>();
  });
  // The thread's object is destroyed before join returns.
  t.join();
  EXPECT_EQ(imFaden, 0);
  EXPECT_NE(adresseImFaden, &Fadeneigen<Zaehler>());
  EXPECT_EQ(entsorgt.load(), vorher + 1);
  EXPECT_EQ(Fadeneigen<Zaehler>().wert, 7);
  EXPECT_EQ(&Fadeneigen<Zaehler>(), &Fadeneigen<Zaehler>());
}

}  // namespace
}  // namespace varnek::basis
