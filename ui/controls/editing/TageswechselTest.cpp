// The day-change notifier on a test clock and a fake local-time source.
#include "ui/controls/editing/Tageswechsel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/testhilfe/Testzeitquelle.h"
#include "ui/core/Anwendung.h"
#include "ui/core/testhilfe/TestUhr.h"

namespace varnek::ui {
namespace {

constexpr std::int64_t Sek = DatumZeit::TicksProSekunde;

std::int64_t T(int j, int m, int t, int h = 0, int mi = 0, int s = 0) {
  return DatumZeit::Aus(j, m, t, h, mi, s)->Ticks();
}

struct Kalender final : IHeutePruefung {
  void PruefeHeute() override {
    ++geweckt;
    if (wirft) throw basis::DatenFehler("Kalender kaputt");
    if (beimWecken) beimWecken();
  }
  int geweckt = 0;
  bool wirft = false;
  std::function<void()> beimWecken;
};

class TageswechselTest : public ::testing::Test {
protected:
  void SetUp() override {
    Ortszeitquelle::Setze(quelle);
    d = Dispatcher::Erzeuge(uhr);
    quelle->utc = T(2026, 12, 28, 23, 59, 30);
  }
  void TearDown() override {
    d->Dispose();
    Ortszeitquelle::Setze(nullptr);
  }
  // Moves the dispatcher's clock on and runs what fell due.
  void Vergehe(Zeitspanne z) {
    quelle->utc = quelle->utc.load() + z.count();
    uhr->jetzt = uhr->jetzt.load() + z.count() / 10'000;
    uhr->Feuere();
    d->Abarbeiten();
  }
  Zeitspanne Intervall() {
    auto e = Tageswechsel::EintragVon(*d);
    return e ? e->Timer().Interval() : Zeitspanne(-1);
  }

  std::shared_ptr<test::Testzeitquelle> quelle = std::make_shared<test::Testzeitquelle>();
  std::shared_ptr<test::TestUhr> uhr = std::make_shared<test::TestUhr>();
  std::shared_ptr<Dispatcher> d;
};

TEST_F(TageswechselTest, WartezeitBisNachMitternacht) {
  struct Fall {
    const char* was;
    std::int64_t utc, versatz, lueckeVon, lueckeBis;
    std::int64_t erwartet;
  };
  const Fall faelle[] = {
      {"23:59:30", T(2026, 12, 28, 23, 59, 30), 0, 0, 0, 31 * Sek},
      {"Mitternacht", T(2026, 12, 28), 0, 0, 0, (24 * 3600 + 1) * Sek},
      {"Versatz", T(2026, 12, 28, 22), 3600 * Sek, 0, 0, 3601 * Sek},
      {"Luecke um Mitternacht", T(2026, 3, 29, 23), 0, T(2026, 3, 30), T(2026, 3, 30, 1), 3601 * Sek},
      {"letzter Tag", T(9999, 12, 31, 12), 0, 0, 0, 3600 * Sek},
  };
  for (const Fall& f : faelle) {
    quelle->utc = f.utc;
    quelle->versatz = f.versatz;
    quelle->lueckeVon = f.lueckeVon;
    quelle->lueckeBis = f.lueckeBis;
    EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht().count(), f.erwartet) << f.was;
  }
  quelle->wirft = true;
  EXPECT_EQ(Tageswechsel::BisNaechsteMitternacht().count(), 3600 * Sek);
}

TEST_F(TageswechselTest, WecktNachMitternachtUndPlantNeu) {
  auto k = std::make_shared<Kalender>();
  Tageswechsel::Melde(k);
  Tageswechsel::Melde(k);
  auto e = Tageswechsel::EintragVon(*d);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Zaehle(), 1);
  EXPECT_TRUE(d->LiesAktiv(e->Timer()));
  EXPECT_EQ(Intervall().count(), 31 * Sek);
  Vergehe(Zeitspanne(30 * Sek));
  EXPECT_EQ(k->geweckt, 0);
  Vergehe(Zeitspanne(1 * Sek));
  EXPECT_EQ(k->geweckt, 1);
  EXPECT_EQ(Intervall().count(), (24 * 3600 + 1) * Sek - 1 * Sek);
  // The clock is set back two hours: the next tick finds the same date and plans anew.
  quelle->utc = quelle->utc.load() - 2 * 3600 * Sek;
  Vergehe(Zeitspanne((24 * 3600) * Sek));
  EXPECT_EQ(k->geweckt, 2);
  EXPECT_EQ(Intervall().count(), 2 * 3600 * Sek);
}

TEST_F(TageswechselTest, FallengelasseneKalenderUndDasEndeDesEintrags) {
  auto k = std::make_shared<Kalender>();
  Tageswechsel::Melde(k);
  std::weak_ptr<Kalender> weg = k;
  k.reset();
  ASSERT_TRUE(Tageswechsel::EintragVon(*d));
  Vergehe(Zeitspanne(31 * Sek));
  d->Abarbeiten();
  EXPECT_FALSE(Tageswechsel::EintragVon(*d));
  // A later registration makes a new entry.
  auto neu = std::make_shared<Kalender>();
  Tageswechsel::Melde(neu);
  EXPECT_TRUE(Tageswechsel::EintragVon(*d));
}

TEST_F(TageswechselTest, FehlerDesKalendersUndDerQuelle) {
  auto a = std::make_shared<Kalender>();
  auto b = std::make_shared<Kalender>();
  a->wirft = true;
  Tageswechsel::Melde(a);
  Tageswechsel::Melde(b);
  int gemeldet = 0;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    ++gemeldet;
    e.Behandelt = true;
  });
  Vergehe(Zeitspanne(31 * Sek));
  EXPECT_EQ(gemeldet, 1);
  EXPECT_EQ(a->geweckt, 1);
  EXPECT_EQ(b->geweckt, 1);
  quelle->wirft = true;
  Vergehe(Zeitspanne(24 * 3600 * Sek));
  EXPECT_EQ(Intervall().count(), 3600 * Sek);
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([] { Tageswechsel::Melde(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „kalender“)");
}

TEST_F(TageswechselTest, HoechstensViertausendsechsundneunzigUndWiederEintritt) {
  std::vector<std::shared_ptr<Kalender>> viele;
  for (int i = 0; i < Tageswechsel::HoechstAnzahl + 1; ++i) {
    viele.push_back(std::make_shared<Kalender>());
    Tageswechsel::Melde(viele.back());
  }
  EXPECT_EQ(Tageswechsel::EintragVon(*d)->Zaehle(), Tageswechsel::HoechstAnzahl);
  // A calendar that registers another from its check: no lock is held.
  auto spaet = std::make_shared<Kalender>();
  viele[0]->beimWecken = [&] { Tageswechsel::Melde(spaet); };
  viele.pop_back();
  viele.pop_back();  // frees one place
  Vergehe(Zeitspanne(31 * Sek));
  EXPECT_EQ(viele[0]->geweckt, 1);
  EXPECT_EQ(viele[100]->geweckt, 1);
  EXPECT_EQ(Tageswechsel::EintragVon(*d)->Zaehle(), Tageswechsel::HoechstAnzahl);
}

TEST_F(TageswechselTest, OhneDispatcherUndNachDessenEnde) {
  auto k = std::make_shared<Kalender>();
  std::thread([&] { Tageswechsel::Melde(k); }).join();  // a thread without a dispatcher
  EXPECT_FALSE(Tageswechsel::EintragVon(*d));
  Tageswechsel::Melde(k);
  const std::size_t vorher = Tageswechsel::Eintraege();
  d->Dispose();
  EXPECT_EQ(Tageswechsel::Eintraege(), vorher - 1);
}

TEST_F(TageswechselTest, ZweiOberflaechenfaeden) {
  // Each thread keeps its own entry; an entry without live calendars is cleared by the other.
  std::atomic<int> fertig{0};
  auto lauf = [&] {
    auto eigener = Dispatcher::Erzeuge(uhr);
    std::vector<std::shared_ptr<Kalender>> ks;
    for (int i = 0; i < 200; ++i) {
      ks.push_back(std::make_shared<Kalender>());
      Tageswechsel::Melde(ks.back());
      if (i % 3 == 0) ks.erase(ks.begin());
    }
    EXPECT_TRUE(Tageswechsel::EintragVon(*eigener));
    ++fertig;
    while (fertig.load() < 2) std::this_thread::yield();
    eigener->Dispose();
  };
  std::thread a(lauf), b(lauf);
  a.join();
  b.join();
  EXPECT_EQ(fertig.load(), 2);
}

TEST_F(TageswechselTest, LeererEintragWirdVomAnderenFadenGeraeumt) {
  // Thread A's entry has lost its calendar; the test thread's next registration clears it,
  // stops A's timer and hands the entry back to A's dispatcher, which is running meanwhile.
  std::atomic<int> phase{0};
  std::thread a([&] {
    auto eigener = Dispatcher::Erzeuge(uhr);
    Tageswechsel::Melde(std::make_shared<Kalender>());  // dropped at once
    EXPECT_TRUE(Tageswechsel::EintragVon(*eigener));
    phase = 1;
    while (phase.load() < 2) eigener->Abarbeiten();
    eigener->Abarbeiten();
    EXPECT_FALSE(Tageswechsel::EintragVon(*eigener));
    EXPECT_FALSE(eigener->Beendet());
    eigener->Dispose();
  });
  while (phase.load() < 1) std::this_thread::yield();
  auto k = std::make_shared<Kalender>();
  Tageswechsel::Melde(k);
  EXPECT_TRUE(Tageswechsel::EintragVon(*d));
  phase = 2;
  a.join();
  Vergehe(Intervall());
  EXPECT_EQ(k->geweckt, 1);
}

}  // namespace
}  // namespace varnek::ui
