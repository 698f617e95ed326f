/*
 * Checks dispatcher timers against a clock that the tests set by hand, so that due times are exact
 * numbers instead of real waits. A test moves uhr->jetzt, lets d->Abarbeiten() run what is due on
 * the calling thread, and then reads the names in log or the armed time in uhr->Gestellt().
 * uhr->Feuere() plays the clock's alarm. The expected values put the clock's start at 1000 ms, so
 * a 5 ms timer is armed for 1005. The last test uses the real clock and therefore waits with a
 * deadline.
 */
#include "ui/core/DispatcherTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/WertBereichFehler.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/core/testhilfe/TestUhr.h"

namespace varnek::ui {
namespace {

using P = DispatcherPrioritaet;
using basis::test::ErwarteFehler;
using namespace std::chrono_literals;

class DispatcherTimerTest : public ::testing::Test {
protected:
  void SetUp() override { d = Dispatcher::Erzeuge(uhr); }
  void TearDown() override {
    // NachDemEndeStartetNichtsMehr ends the dispatcher itself, hence the check before a second
    // Dispose.
    if (!d->Beendet()) d->Dispose();
  }
  // The handler writes the timer's name to log; the subscription handle goes into abos so that it
  // outlives this call.
  std::unique_ptr<DispatcherTimer> Timer(std::string name, Zeitspanne intervall, P prioritaet = P::Normal) {
    auto t = std::make_unique<DispatcherTimer>(d, prioritaet);
    t->SetInterval(intervall);
    abos.push_back(t->Tick().Abonniere([this, name](DispatcherTimer&) { log.push_back(name); }));
    return t;
  }
  std::shared_ptr<test::TestUhr> uhr = std::make_shared<test::TestUhr>();
  std::shared_ptr<Dispatcher> d;
  std::vector<std::string> log;
  // Declared after log, so the handles are destroyed before the list their handlers write to.
  std::vector<basis::Abo> abos;
};

TEST_F(DispatcherTimerTest, GleichFaelligeTickenInPlanungsfolge) {
  auto b = Timer("b", 10ms);
  auto a = Timer("a", 10ms);
  auto frueh = Timer("frueh", 5ms);
  b->Starte();
  a->Starte();
  frueh->Starte();
  EXPECT_EQ(uhr->Gestellt(), 1005) << "armed for the earliest";
  d->Abarbeiten();
  EXPECT_TRUE(log.empty());
  uhr->jetzt = 1010;
  d->Abarbeiten();
  EXPECT_EQ(log, (std::vector<std::string>{"frueh", "b", "a"}));
  // frueh was due at 1005 but ran at 1010, so it is next due at 1010 + 5 = 1015; the late time is
  // not caught up.
  EXPECT_EQ(uhr->Gestellt(), 1015) << "the next tick is one interval after the last";
}

TEST_F(DispatcherTimerTest, IntervallPruefungUndAufrundung) {
  auto t = Timer("t", 0ms);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { t->SetInterval(Zeitspanne(-1)); }),
            "Das Intervall muss zwischen 0 und 2147483647 Millisekunden liegen. (Parameter „value“)");
  // One past the largest 32-bit signed value is refused, while the bound itself is accepted on the
  // next line.
  EXPECT_THROW(t->SetInterval(2147483648ms), WertBereichFehler);
  EXPECT_NO_THROW(t->SetInterval(2147483647ms));
  t->SetInterval(Zeitspanne(15000));  // 1.5 ms
  EXPECT_EQ(t->Interval(), Zeitspanne(15000));
  t->Starte();
  // The 1.5 ms are rounded up to 2 for the alarm, 1000 + 2, although Interval() still returns the
  // unrounded value.
  EXPECT_EQ(uhr->Gestellt(), 1002);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { DispatcherTimer(d, static_cast<P>(5)); }),
            "Unbekannter Vorrang. (Parameter „prioritaet“)");
  EXPECT_THROW(DispatcherTimer(nullptr), basis::ArgumentNullFehler);
}

TEST_F(DispatcherTimerTest, IntervallNullTicktEinmalJeDurchgang) {
  auto t = Timer("t", 0ms);
  t->Starte();
  // The clock stands still, so three ticks in three passes show that a zero interval does not loop
  // inside one pass.
  for (int i = 0; i < 3; ++i) d->Abarbeiten();
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(DispatcherTimerTest, GestopptNachdemDerTickWartetTicktNicht) {
  auto t = Timer("t", 5ms);
  t->Starte();
  uhr->jetzt = 1005;
  uhr->Feuere();  // the check item is queued
  // The stop runs in the same pass that would deliver the tick, so a tick already on its way has
  // to be dropped.
  d->Post(P::Eingabe, [&] { t->Stoppe(); });
  d->Abarbeiten();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(t->Laeuft());
  t->Starte();
  // The restart happened at 1005, which makes the new due time 1010.
  uhr->jetzt = 1010;
  d->Abarbeiten();
  EXPECT_EQ(log.size(), 1u) << "a restarted timer ticks from its new schedule";
}

TEST_F(DispatcherTimerTest, NeuesIntervallPlantVomAugenblickDerAenderung) {
  auto t = Timer("t", 100ms);
  t->Starte();
  uhr->jetzt = 1090;
  t->SetInterval(50ms);
  // Counted from the change, 1090 + 50; counted from the start it would be 1050, already past.
  EXPECT_EQ(uhr->Gestellt(), 1140);
  uhr->jetzt = 1100;
  d->Abarbeiten();
  EXPECT_TRUE(log.empty());
  uhr->jetzt = 1140;
  d->Abarbeiten();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(DispatcherTimerTest, PruefungUeberDieUhrUndFolgePrioritaet) {
  auto hinten = Timer("hintergrund", 5ms, P::Hintergrund);
  auto vorn = Timer("eingabe", 5ms, P::Eingabe);
  hinten->Starte();
  vorn->Starte();
  d->Post(P::Normal, [&] { log.push_back("arbeit"); });
  d->Abarbeiten();
  log.clear();
  uhr->jetzt = 1006;
  uhr->Feuere();
  EXPECT_EQ(d->Anzahl(), 1);
  EXPECT_TRUE(d->Signal().Warte(0ms));
  uhr->Feuere();
  EXPECT_EQ(d->Anzahl(), 1) << "at most one check item waits";
  d->Abarbeiten();
  // hinten started first with the same due time, yet the priority decides the order.
  EXPECT_EQ(log, (std::vector<std::string>{"eingabe", "hintergrund"}));
}

TEST_F(DispatcherTimerTest, NachDemEndeStartetNichtsMehr) {
  auto t = Timer("t", 5ms);
  t->Starte();
  uhr->jetzt = 1005;
  d->Abarbeiten();
  d->Dispose();
  EXPECT_FALSE(t->Laeuft());
  // Starting on an ended dispatcher does nothing and does not throw.
  t->Starte();
  EXPECT_FALSE(t->Laeuft());
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(DispatcherTimerTest, HoechstensHunderttausendLaufen) {
  std::vector<std::unique_ptr<DispatcherTimer>> timer;
  timer.reserve(Dispatcher::HoechstZeitgeber + 1);
  for (int i = 0; i <= Dispatcher::HoechstZeitgeber; ++i) {
    timer.push_back(std::make_unique<DispatcherTimer>(d));
    // Intervals run from 1 to 97 ms, so at 1097 each started timer is due.
    timer.back()->SetInterval(std::chrono::milliseconds(1 + i % 97));
  }
  for (int i = 0; i < Dispatcher::HoechstZeitgeber; ++i) timer[i]->Starte();
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { timer.back()->Starte(); }),
            "Mehr als 100000 Timer laufen gleichzeitig; ein weiterer startet nicht.");
  EXPECT_FALSE(timer.back()->Laeuft());
  // Stopping one timer frees a place below the limit, which the refused one can then take.
  timer[5]->Stoppe();
  timer.back()->Starte();
  EXPECT_TRUE(timer.back()->Laeuft());
  int ticks = 0;
  std::vector<basis::Abo> abos;
  for (auto& t : timer) abos.push_back(t->Tick().Abonniere([&](DispatcherTimer&) { ++ticks; }));
  uhr->jetzt = 1097;
  // With the clock held at 1097 a timer that ticked is due again at 1098 at the earliest, so the
  // loop runs dry after one tick per running timer.
  while (d->Abarbeiten() > 0) {
  }
  EXPECT_EQ(ticks, Dispatcher::HoechstZeitgeber);
}

TEST_F(DispatcherTimerTest, UhrfehlerWerdenAufDemUiFadenGemeldet) {
  auto t = Timer("t", 5ms);
  t->Starte();
  test::TestSenke senke(true);
  uhr->wirft = true;
  uhr->jetzt = 1010;
  // The clock throws, so the time stays at 1000 and the timer due at 1005 does not tick until a
  // later pass can read 1010.
  d->Abarbeiten();
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{"Uhr kaputt"}));
  EXPECT_TRUE(log.empty()) << "the last reading stands";
  uhr->wirft = false;
  d->Abarbeiten();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(DispatcherTimerTest, ZerstoerterTimerTicktNichtMehr) {
  auto t = Timer("t", 5ms);
  t->Starte();
  uhr->jetzt = 1005;
  uhr->Feuere();
  d->Post(P::Eingabe, [&] { t.reset(); });
  d->Abarbeiten();
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatcherTimerTest, BedienungVonAnderenFaeden) {
  auto t = Timer("t", 1ms);
  std::atomic<bool> fertig{false};
  std::thread arbeiter([&] {
    for (int i = 0; i < 2000; ++i) {
      t->Starte();
      t->SetInterval(std::chrono::milliseconds(i % 3));
      if (i % 2) t->Stoppe();
      uhr->Feuere();
      uhr->jetzt += 1;
    }
    // The last pass, i = 1999, is odd and stopped the timer; without this start the closing
    // Laeuft() check would fail.
    t->Starte();
    fertig = true;
  });
  while (!fertig) d->Abarbeiten();
  arbeiter.join();
  // The last interval set was 1999 % 3 = 1 ms, so ten more make the timer due.
  uhr->jetzt += 10;
  d->Abarbeiten();
  EXPECT_TRUE(t->Laeuft());
  EXPECT_FALSE(log.empty());
}

TEST(DispatcherTimerSystemuhr, TicktMitDerEchtenUhr) {
  auto d = Dispatcher::Erzeuge();
  DispatcherTimer t(d);
  int ticks = 0;
  auto abo = t.Tick().Abonniere([&](DispatcherTimer& x) {
    if (++ticks == 2) x.Stoppe();
  });
  t.SetInterval(10ms);
  t.Starte();
  const auto ende = std::chrono::steady_clock::now() + 5s;
  while (ticks < 2 && std::chrono::steady_clock::now() < ende) {
    // The short wait returns regularly, so a missing tick ends at the deadline instead of hanging
    // the test.
    d->Signal().Warte(100ms);
    d->Abarbeiten();
  }
  EXPECT_EQ(ticks, 2);
  d->Dispose();
}

}  // namespace
}  // namespace varnek::ui
