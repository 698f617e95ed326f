/*
 * Checks that DoubleCollection refuses bad values and indices without altering its content,
 * reports only real changes to observers still alive, and limits how many observers it takes.
 */
#include "ui/graphics/DoubleCollection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basis/Fehler.h"

namespace varnek::ui {
namespace {

struct Zaehler : DoubleCollection::Beobachter {
  int Mal = 0;
  void ListeGeaendert() noexcept override { ++Mal; }
};

TEST(DoubleCollection, RefusesWhatAPenWouldRefuse) {
  DoubleCollection d{1, 2};
  for (double schlecht : {-1.0, std::nan(""), double(INFINITY)}) {
    EXPECT_THROW(d.Add(schlecht), basis::BereichFehler);
    EXPECT_THROW(d.Set(0, schlecht), basis::BereichFehler);
    EXPECT_THROW(DoubleCollection({schlecht}), basis::BereichFehler);
  }
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d[0], 1);
  EXPECT_THROW((void)d[2], basis::BereichFehler);
  EXPECT_THROW(d.RemoveAt(-1), basis::BereichFehler);
}

// Observer a hears of Add, of Set to 2 and of RemoveAt, which makes 3 calls. Set to the 1 already
// there and Clear on the emptied list stay silent.
TEST(DoubleCollection, TellsLivingObserversOfRealChanges) {
  DoubleCollection d;
  auto a = std::make_shared<Zaehler>();
  auto b = std::make_shared<Zaehler>();
  EXPECT_TRUE(d.Beobachte(a));
  EXPECT_TRUE(d.Beobachte(b));
  d.Add(1);
  d.Set(0, 1);
  d.Set(0, 2);
  b.reset();
  d.RemoveAt(0);
  d.Clear();
  EXPECT_EQ(a->Mal, 3);
  d.Vergiss(a.get());
  d.Add(5);
  EXPECT_EQ(a->Mal, 3);
  std::vector<double> ziel{9, 9, 9};
  d.KopiereIn(ziel);
  EXPECT_EQ(ziel, std::vector<double>{5});
}

TEST(DoubleCollection, Holds1024ObserversAtMost) {
  DoubleCollection d;
  std::vector<std::shared_ptr<Zaehler>> z;
  for (int i = 0; i < DoubleCollection::HoechstBeobachter; ++i) {
    z.push_back(std::make_shared<Zaehler>());
    EXPECT_TRUE(d.Beobachte(z.back()));
  }
  auto noch = std::make_shared<Zaehler>();
  EXPECT_FALSE(d.Beobachte(noch));
  // z holds the only owning pointer, so this ends one observer and its place becomes free for
  // noch.
  z.pop_back();
  EXPECT_TRUE(d.Beobachte(noch));
}

}  // namespace
}  // namespace varnek::ui
