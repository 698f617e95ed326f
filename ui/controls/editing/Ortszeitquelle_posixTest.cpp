// The system's local-time source under real zones (tzdata through TZ), checked against
// python3's zoneinfo: Azores' midnight gap and repeated midnight, Santiago's repeated hour.
#include "ui/controls/editing/Ortszeitquelle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Ortszeitquelle_plattform.h"
#include "ui/controls/editing/Tageswechsel.h"

namespace varnek::ui {
namespace {

constexpr std::int64_t Sek = DatumZeit::TicksProSekunde;

std::int64_t T(int j, int m, int t, int h = 0, int mi = 0) { return DatumZeit::Aus(j, m, t, h, mi)->Ticks(); }

// Sets TZ for the test's life and restores the old value.
class Zone {
public:
  explicit Zone(const char* name) {
    if (const char* alt = std::getenv("TZ")) alt_ = alt, hatte_ = true;
    setenv("TZ", name, 1);
    tzset();
  }
  ~Zone() {
    if (hatte_)
      setenv("TZ", alt_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  std::string alt_;
  bool hatte_ = false;
};

bool ZoneDa(const char* name) {
  std::FILE* f = std::fopen((std::string("/usr/share/zoneinfo/") + name).c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// The UTC instant python3 gives for a local clock time (fold 0, the earlier one).
std::int64_t PythonUtc(const char* zone, int j, int m, int t, int h, int mi) {
  char befehl[512];
  std::snprintf(befehl, sizeof befehl,
                "/usr/bin/python3 -c \"from zoneinfo import ZoneInfo;import datetime as d;"
                "x=d.datetime(%d,%d,%d,%d,%d,tzinfo=ZoneInfo('%s')).astimezone(d.timezone.utc);"
                "print(x.year,x.month,x.day,x.hour,x.minute)\" 2>/dev/null",
                j, m, t, h, mi, zone);
  FILE* p = popen(befehl, "r");
  if (!p) return -1;
  int a = 0, b = 0, c = 0, e = 0, f = 0;
  const int n = std::fscanf(p, "%d %d %d %d %d", &a, &b, &c, &e, &f);
  pclose(p);
  return n == 5 ? T(a, b, c, e, f) : -1;
}

class Zeitquelle : public ::testing::Test {
protected:
  void SetUp() override {
    if (!ZoneDa("Atlantic/Azores") || !ZoneDa("America/Santiago")) GTEST_SKIP() << "tzdata fehlt";
  }
  std::shared_ptr<Ortszeitquelle> s = Ortszeitquelle::System();
};

TEST_F(Zeitquelle, AzorenLueckeUndDoppelteMitternacht) {
  const Zone z("Atlantic/Azores");
  EXPECT_TRUE(s->IstUngueltig(T(2025, 3, 30)));
  EXPECT_FALSE(s->IstUngueltig(T(2025, 3, 30, 1)));
  EXPECT_FALSE(s->IstUngueltig(T(2025, 3, 29, 23, 59)));
  EXPECT_EQ(s->NachUtc(T(2025, 3, 30, 1)), T(2025, 3, 30, 1));
  // The repeated midnight of 26 October 2025: the earlier instant.
  EXPECT_FALSE(s->IstUngueltig(T(2025, 10, 26)));
  EXPECT_EQ(s->NachUtc(T(2025, 10, 26)), T(2025, 10, 26));
  EXPECT_EQ(s->NachUtc(T(2025, 10, 26, 0, 30)), T(2025, 10, 26, 0, 30));
  for (const auto& [m, t, h] : {std::tuple{10, 26, 0}, std::tuple{3, 30, 1}, std::tuple{7, 1, 12}}) {
    const std::int64_t py = PythonUtc("Atlantic/Azores", 2025, m, t, h, 0);
    if (py < 0) GTEST_SKIP() << "python3 oder zoneinfo fehlt";
    EXPECT_EQ(s->NachUtc(T(2025, m, t, h)), py) << m << "-" << t << " " << h;
  }
}

TEST_F(Zeitquelle, SantiagoWiederholteStundeVorMitternacht) {
  const Zone z("America/Santiago");
  EXPECT_EQ(s->NachUtc(T(2025, 4, 5, 23, 30)), T(2025, 4, 6, 2, 30));
  EXPECT_EQ(s->NachUtc(T(2025, 4, 6)), T(2025, 4, 6, 4));
  EXPECT_TRUE(s->IstUngueltig(T(2025, 9, 7)));
  EXPECT_EQ(PythonUtc("America/Santiago", 2025, 4, 6, 0, 0) < 0 ? T(2025, 4, 6, 4)
                                                                : PythonUtc("America/Santiago", 2025, 4, 6, 0, 0),
            T(2025, 4, 6, 4));
}

// A source that reports a fixed instant but the system's zone rules.
class FesteZeit final : public Ortszeitquelle {
public:
  explicit FesteZeit(std::int64_t utc) : utc_(utc) {}
  Ortszeit Jetzt() override { return {utc_, Ortszeitsystem::UtcNachLokal(utc_) - utc_}; }
  bool IstUngueltig(std::int64_t l) override { return system_->IstUngueltig(l); }
  std::int64_t NachUtc(std::int64_t l) override { return system_->NachUtc(l); }

private:
  std::int64_t utc_;
  std::shared_ptr<Ortszeitquelle> system_ = Ortszeitquelle::System();
};

TEST_F(Zeitquelle, WartezeitenInEchtenZonen) {
  struct Fall {
    const char* zone;
    std::int64_t utc;
    std::int64_t erwartet;
  };
  const Fall faelle[] = {
      // 29 March 2025, 23:00 local (UTC-1): midnight is skipped, the timer aims at 01:00.
      {"Atlantic/Azores", T(2025, 3, 30, 0), 3601 * Sek},
      // Santiago, 23:30 on 5 April 2025, first pass (UTC-3) and second pass (UTC-4).
      {"America/Santiago", T(2025, 4, 6, 2, 30), (90 * 60 + 1) * Sek},
      {"America/Santiago", T(2025, 4, 6, 3, 30), (30 * 60 + 1) * Sek},
  };
  for (const Fall& f : faelle) {
    const Zone z(f.zone);
    Ortszeitquelle::Setze(std::make_shared<FesteZeit>(f.utc));
    EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht().count(), f.erwartet) << f.zone;
  }
  Ortszeitquelle::Setze(nullptr);
}

// Readers on several threads while another swaps the source: every reader sees one whole
// source, its wait one of the two sources' or the system's (ThreadSanitizer checks the rest).
TEST_F(Zeitquelle, QuelleWechseltUnterLesendenFaeden) {
  const Zone z("Atlantic/Azores");  // once before the threads: TZ is not to be changed beside them
  const auto luecke = std::make_shared<FesteZeit>(T(2025, 3, 30, 0));     // 3601 s, midnight skipped
  const auto spaet = std::make_shared<FesteZeit>(T(2025, 6, 1, 23, 59));  // 23:59 local (UTC+0)
  std::atomic<bool> ende{false};
  std::atomic<int> fremd{0}, gelesen{0};
  auto leser = [&] {
    while (!ende.load()) {
      const std::int64_t w = Tageswechsel::BisNaechsteMitternacht().count();
      const Ortszeit o = Ortszeitquelle::Aktuelle()->Jetzt();
      if (w != 3601 * Sek && w != 61 * Sek && (w <= 0 || w > 25 * 3600 * Sek)) ++fremd;
      if (o.versatzTicks != 0 && o.versatzTicks != -3600 * Sek) ++fremd;
      ++gelesen;
    }
  };
  std::vector<std::thread> faeden;
  for (int i = 0; i < 3; ++i) faeden.emplace_back(leser);
  // Swapping goes on until the readers have read often enough beside it.
  for (int i = 0; i < 3000 || gelesen.load() < 3000; ++i)
    Ortszeitquelle::Setze(i % 3 == 0 ? luecke : i % 3 == 1 ? spaet : nullptr);
  ende = true;
  for (auto& f : faeden) f.join();
  Ortszeitquelle::Setze(nullptr);
  EXPECT_EQ(fremd.load(), 0);
}

}  // namespace
}  // namespace varnek::ui
