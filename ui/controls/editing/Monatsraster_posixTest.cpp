// The month grid against python3's calendar module over every month of years 1 to 9999 and
// every first weekday: its count of leading days (0 there is a full row, 7, here).
#include "ui/controls/editing/Monatsraster.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace varnek::ui {
namespace {

TEST(MonatsrasterPython, VortageAllerMonate) {
  // python numbers weekdays from Monday 0; ours from Sunday 0.
  FILE* p = popen(
      "/usr/bin/python3 -c \"import calendar\n"
      "for w in range(7):\n"
      " c=calendar.Calendar((w+6)%7)\n"
      " for j in range(1,10000):\n"
      "  print(' '.join(str(sum(1 for x in c.monthdayscalendar(j,m)[0] if x==0)) for m in range(1,13)))\"",
      "r");
  if (!p) GTEST_SKIP() << "python3 fehlt";
  int zeilen = 0;
  for (int w = 0; w < 7; ++w) {
    for (int j = 1; j <= 9999; ++j) {
      for (int m = 1; m <= 12; ++m) {
        int vortage = -1;
        if (std::fscanf(p, "%d", &vortage) != 1) {
          pclose(p);
          if (zeilen == 0) GTEST_SKIP() << "python3 fehlt";
          FAIL() << "zu wenige Zeilen";
        }
        const auto r = Monatsraster::Fuer(*DatumZeit::Aus(j, m, 15), w);
        ASSERT_EQ(r.vortage, vortage == 0 ? 7 : vortage) << j << "-" << m << " " << w;
        ASSERT_EQ(r.tageImMonat, DatumZeit::TageImMonat(j, m));
      }
      ++zeilen;
    }
  }
  pclose(p);
  EXPECT_EQ(zeilen, 7 * 9999);
}

}  // namespace
}  // namespace varnek::ui
