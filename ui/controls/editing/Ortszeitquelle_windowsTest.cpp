// The system's local-time source of the windows build under Wine's zone functions: run with
// TZ=Atlantic/Azores (its own CTest entry), Wine takes the host's zone, so the Azores' midnight
// gap and repeated midnight hold here as they do over tzdata; in any other zone it skips.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Ortszeitquelle.h"
#include "ui/controls/editing/Tageswechsel.h"

namespace varnek::ui {
namespace {

constexpr std::int64_t Sek = DatumZeit::TicksProSekunde;

std::int64_t T(int j, int m, int t, int h = 0, int mi = 0) { return DatumZeit::Aus(j, m, t, h, mi)->Ticks(); }

// UTC-1 in winter, an hour of summer time: the Azores (Cape Verde has no summer time).
bool ZoneWieAzoren() {
  TIME_ZONE_INFORMATION z{};
  if (GetTimeZoneInformation(&z) == TIME_ZONE_ID_INVALID) return false;
  return z.Bias == 60 && z.DaylightBias == -60 && z.DaylightDate.wMonth != 0;
}

TEST(ZeitquelleWine, AzorenLueckeUndDoppelteMitternacht) {
  if (!ZoneWieAzoren()) GTEST_SKIP() << "läuft nur in der Zone der Azoren (TZ=Atlantic/Azores)";
  const auto s = Ortszeitquelle::System();
  EXPECT_TRUE(s->IstUngueltig(T(2025, 3, 30)));
  EXPECT_TRUE(s->IstUngueltig(T(2025, 3, 30, 0, 30)));
  EXPECT_FALSE(s->IstUngueltig(T(2025, 3, 30, 1)));
  EXPECT_FALSE(s->IstUngueltig(T(2025, 3, 29, 23, 59)));
  EXPECT_EQ(s->NachUtc(T(2025, 3, 30, 1)), T(2025, 3, 30, 1));
  EXPECT_EQ(s->NachUtc(T(2025, 3, 29, 23)), T(2025, 3, 30, 0));
  // The repeated midnight of 26 October 2025: the earlier instant, as over tzdata.
  EXPECT_FALSE(s->IstUngueltig(T(2025, 10, 26)));
  EXPECT_EQ(s->NachUtc(T(2025, 10, 26)), T(2025, 10, 26));
  EXPECT_EQ(s->NachUtc(T(2025, 10, 26, 0, 30)), T(2025, 10, 26, 0, 30));
  EXPECT_EQ(s->NachUtc(T(2025, 10, 26, 1)), T(2025, 10, 26, 2));
  // The notifier's wait from 23:00 local on 29 March: midnight is skipped, it aims at 01:00.
  struct Fest final : Ortszeitquelle {
    std::shared_ptr<Ortszeitquelle> system = Ortszeitquelle::System();
    Ortszeit Jetzt() override { return {T(2025, 3, 30, 0), -3600 * Sek}; }
    bool IstUngueltig(std::int64_t l) override { return system->IstUngueltig(l); }
    std::int64_t NachUtc(std::int64_t l) override { return system->NachUtc(l); }
  };
  Ortszeitquelle::Setze(std::make_shared<Fest>());
  EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht().count(), 3601 * Sek);
  Ortszeitquelle::Setze(nullptr);
}

}  // namespace
}  // namespace varnek::ui
