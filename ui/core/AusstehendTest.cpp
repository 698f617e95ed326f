#include "ui/core/Ausstehend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace varnek::ui {
namespace {

TEST(Ausstehend, EinmalGefuelltFortsetzungenEinmal) {
  auto a = Ausstehend<int>::Neu();
  std::vector<int> gesehen;
  a->Dann([&](const Ausstehend<int>& x) { gesehen.push_back(*x.Wert()); });
  EXPECT_EQ(a->Stand(), Ausgang::Offen);
  EXPECT_TRUE(a->Erfuelle(5));
  EXPECT_FALSE(a->Erfuelle(6));
  EXPECT_FALSE(a->BrichAb());
  EXPECT_EQ(a->Wert(), 5);
  // Added afterwards, it runs at once.
  a->Dann([&](const Ausstehend<int>& x) { gesehen.push_back(*x.Wert() + 1); });
  EXPECT_EQ(gesehen, (std::vector<int>{5, 6}));
}

TEST(Ausstehend, FehlerUndAbbruch) {
  auto f = Ausstehend<int>::Neu();
  f->Scheitere(std::make_exception_ptr(std::runtime_error("weg")));
  EXPECT_EQ(f->Stand(), Ausgang::Gescheitert);
  EXPECT_FALSE(f->Wert());
  EXPECT_THROW(std::rethrow_exception(f->Fehler()), std::runtime_error);
  auto b = Ausstehend<int>::Neu();
  bool gerufen = false;
  b->Dann([&](const Ausstehend<int>& x) { gerufen = x.Stand() == Ausgang::Abgebrochen; });
  b->BrichAb();
  EXPECT_TRUE(gerufen);
}

TEST(Ausstehend, VonEinemAnderenFaden) {
  for (int runde = 0; runde < 50; ++runde) {
    auto a = Ausstehend<int>::Neu();
    std::atomic<int> gerufen{0};
    std::thread t([&] { a->Erfuelle(runde); });
    a->Dann([&](const Ausstehend<int>&) { ++gerufen; });
    t.join();
    EXPECT_EQ(gerufen.load(), 1);
    EXPECT_EQ(a->Wert(), runde);
  }
}

}  // namespace
}  // namespace varnek::ui
