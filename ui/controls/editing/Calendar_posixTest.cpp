// The shown day cells of one- and three-block calendars against python3's calendar module:
// every month of 400 years, the first weekday cycling with the year, leading days only in the
// first block and trailing days only in the last.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <tuple>

#include "ui/controls/editing/Calendar.h"
#include "ui/controls/editing/testhilfe/Kalenderprobe.h"

namespace varnek::ui {
namespace {

using test::Kalenderprobe;
using test::Tag;

TEST(CalendarPython, GezeigteTageVon400Jahren) {
  // Per month: the ordinal of the first day of python's first week (Monday 0 there, Sunday 0
  // here); a month that begins on the first weekday shows the week before in full.
  FILE* p = popen(
      "/usr/bin/python3 -c \"import calendar,datetime\n"
      "for j in range(1800,2200):\n"
      " w=j%7\n"
      " c=calendar.Calendar((w+6)%7)\n"
      " for m in range(1,13):\n"
      "  a=c.monthdatescalendar(j,m)[0][0]\n"
      "  o=a.toordinal()\n"
      "  if a==datetime.date(j,m,1): o-=7\n"
      "  print(j,m,w,o)\"",
      "r");
  if (!p) GTEST_SKIP() << "python3 fehlt";
  std::map<std::pair<int, int>, std::pair<int, long>> monate;
  int j = 0, m = 0, w = 0;
  long o = 0;
  while (std::fscanf(p, "%d %d %d %ld", &j, &m, &w, &o) == 4) monate[{j, m}] = {w, o};
  pclose(p);
  if (monate.empty()) GTEST_SKIP() << "python3 fehlt";
  ASSERT_EQ(monate.size(), 400u * 12);

  auto pruefe = [&](const Kalenderprobe& probe, int block, int jahr, int monat, bool vorne, bool hinten) {
    const long start = monate.at({jahr, monat}).second - 1;  // our day numbers start at 0
    const auto& b = probe.k->Bloecke()[static_cast<std::size_t>(block)];
    for (int i = 0; i < 42; ++i) {
      const auto& z = *b.tage[static_cast<std::size_t>(i)];
      const DatumZeit soll = *DatumZeit::AusTicks((start + i) * DatumZeit::TicksProTag);
      const bool innen = soll.Monat() == monat;
      const bool vor = !innen && i < 7;
      const bool gezeigt = innen || (vor && vorne) || (!innen && !vor && hinten);
      ASSERT_EQ(z.HatDatum(), gezeigt) << jahr << "-" << monat << " Block " << block << " Zelle " << i;
      if (!gezeigt) continue;
      ASSERT_EQ(z.Datum(), soll) << jahr << "-" << monat << " Zelle " << i;
      ASSERT_EQ(z.IsInactive(), !innen);
      ASSERT_EQ(Kalenderprobe::U8(z.Textzelle().Text()), std::to_string(soll.Tag()));
    }
  };
  Kalenderprobe eins(Tag(1800, 1, 1));
  Kalenderprobe drei(Tag(1800, 1, 1), 3, 1);
  for (int jahr = 1800; jahr < 2200; ++jahr) {
    const int erster = jahr % 7;
    eins.k->SetFirstDayOfWeek(erster);
    drei.k->SetFirstDayOfWeek(erster);
    for (int monat = 1; monat <= 12; ++monat) {
      eins.k->SetDisplayDate(Tag(jahr, monat, 1));
      pruefe(eins, 0, jahr, monat, true, true);
      if (monat > 10) continue;  // the next two months under the same first weekday
      drei.k->SetDisplayDate(Tag(jahr, monat, 1));
      for (int k = 0; k < 3; ++k) pruefe(drei, k, jahr, monat + k, k == 0, k == 2);
    }
  }
}

}  // namespace
}  // namespace varnek::ui
