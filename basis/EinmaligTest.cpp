/*
 * Checks that a value is built once under contention and that a failed build is not repeated.
 */
#include "basis/Einmalig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

TEST(Einmalig, BautEinmalAuchUnterLast) {
  std::atomic<int> gebaut = 0;
  Einmalig<int> e([&] {
    ++gebaut;
    // The pause keeps the build running while other threads arrive and have to wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 42;
  });
  std::vector<std::jthread> faeden;
  for (int i = 0; i < 8; ++i) faeden.emplace_back([&] { EXPECT_EQ(e.Wert(), 42); });
  // Destroying the jthreads joins them, so the count is read after all have finished.
  faeden.clear();
  EXPECT_EQ(gebaut, 1);
}

TEST(Einmalig, FehlerBleibtErhalten) {
  int versuche = 0;
  Einmalig<int> e([&]() -> int {
    ++versuche;
    throw OperationFehler("kaputt");
  });
  EXPECT_THROW(e.Wert(), OperationFehler);
  EXPECT_THROW(e.Wert(), OperationFehler);
  EXPECT_EQ(versuche, 1);
}

}  // namespace
}  // namespace varnek::basis
