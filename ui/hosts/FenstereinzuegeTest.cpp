/*
 * Checks the clamping twice: a table drives Begrenzt with insets, a size and both expected
 * results, and a second test calls Seite and Kante directly for inputs at the edges of their
 * rules.
 */
#include "ui/hosts/Fenstereinzuege.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnek::ui {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(Fenstereinzuege, Begrenzt) {
  struct Fall {
    Thickness system;
    Thickness tastatur;
    Size groesse;
    Thickness erwSystem;
    Thickness erwTastatur;
  };
  // A NaN size turns into 0 by 0 and so wipes out every inset. The last two rows differ only in
  // width: infinite counts as 0, while 300000 is capped at 100000, which then limits a left inset
  // of 200000.
  const Fall faelle[] = {
      {{50, 50, 80, 80}, {}, {100, 100}, {50, 50, 50, 50}, {}},
      {{-5, nan, inf, 10}, {0, 0, 0, 40}, {100, 100}, {0, 0, 0, 10}, {0, 0, 0, 40}},
      {{10, 10, 10, 10}, {0, 0, 0, 300}, {nan, nan}, {}, {}},
      {{10, 10, 10, 10}, {0, 0, 0, 300}, {200, 150}, {10, 10, 10, 10}, {0, 0, 0, 150}},
      {{200000, 0, 0, 0}, {}, {inf, 500000}, {}, {}},
      {{200000, 0, 0, 0}, {}, {300000, 500000}, {100000, 0, 0, 0}, {}},
  };
  for (const Fall& f : faelle) {
    const auto [s, t] = Fenstereinzuege::Begrenzt(f.system, f.tastatur, f.groesse);
    EXPECT_EQ(s, f.erwSystem) << s.Text();
    EXPECT_EQ(t, f.erwTastatur) << t.Text();
  }
}

TEST(Fenstereinzuege, SeiteUndKante) {
  EXPECT_TRUE(std::isnan(Fenstereinzuege::Seite(5, nan)));
  EXPECT_EQ(Fenstereinzuege::Seite(nan, 5), 0);
  EXPECT_EQ(Fenstereinzuege::Seite(7, 5), 5);
  EXPECT_EQ(Fenstereinzuege::Kante(-1), 0);
  EXPECT_EQ(Fenstereinzuege::Kante(inf), 0);
  EXPECT_EQ(Fenstereinzuege::Kante(1e9), 100000);
}

}  // namespace
}  // namespace varnek::ui
