/*
 * Checks cancellation from single calls up to races between threads. The first tests cover the
 * token, its waits and linked sources, the middle ones the lifetime of sources and callbacks and
 * the deadline clock, and the last repeats a three-thread race many times. Waits that a
 * cancellation should end are given limits of minutes or hours, or none at all, so a lost wake-up
 * shows as a hang or a failed check instead of passing by chance.
 */
#include "basis/Abbruch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace varnek::basis {
namespace {

using namespace std::chrono_literals;

TEST(Abbruch, KeinerFeuertNie) {
  const Abbruch a;
  EXPECT_FALSE(a.KannAbbrechen());
  EXPECT_NO_THROW(a.Pruefe());
  // Without a state behind the token this is a plain sleep.
  EXPECT_NO_THROW(a.Warte(1ms));
}

TEST(Abbruch, QuelleFeuertToken) {
  AbbruchQuelle q;
  const Abbruch a = q.Token();
  EXPECT_NO_THROW(a.Pruefe());
  q.Abbrechen();
  EXPECT_TRUE(a.Angefordert());
  EXPECT_THROW(a.Pruefe(), AbbruchFehler);
}

TEST(Abbruch, WarteEndetSofortBeimAbbruch) {
  AbbruchQuelle q;
  std::jthread t([&] {
    std::this_thread::sleep_for(20ms);
    q.Abbrechen();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(q.Token().Warte(std::chrono::minutes(5)), AbbruchFehler);
  // The wide gap between 20 ms, one minute and five minutes keeps a slow machine from failing the
  // test while still telling a wake-up from an expired wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
}

TEST(Abbruch, WarteAufBedingung) {
  AbbruchQuelle q;
  std::mutex m;
  std::condition_variable cv;
  bool fertig = false;
  std::jthread t([&] {
    std::lock_guard s(m);
    fertig = true;
    cv.notify_all();
  });
  // Either thread may get the mutex first: the condition then holds on entry, or the wait releases
  // the mutex and lets the other thread set it.
  std::unique_lock sperre(m);
  EXPECT_NO_THROW(q.Token().Warte(sperre, cv, [&] { return fertig; }));
  EXPECT_FALSE(q.Token().Warte(sperre, cv, 1ms, [] { return false; }));
  // The waits above left `sperre` locked, and firing with it held is fine here as no wait is
  // registered on `m`.
  q.Abbrechen();
  EXPECT_THROW(q.Token().Warte(sperre, cv, [] { return false; }), AbbruchFehler);
}

TEST(Abbruch, VerknuepfteQuelle) {
  AbbruchQuelle aussen;
  AbbruchQuelle innen(aussen.Token());
  EXPECT_FALSE(innen.Angefordert());
  innen.Abbrechen();
  EXPECT_FALSE(aussen.Angefordert());  // only outwards-in

  // `innen` fired on its own; a fresh source is needed to show the direction from outside in.
  AbbruchQuelle zweite(aussen.Token());
  aussen.Abbrechen();
  EXPECT_TRUE(zweite.Token().Angefordert());

  AbbruchQuelle schon(aussen.Token());  // linked to a token that already fired
  EXPECT_TRUE(schon.Angefordert());
}

TEST(Abbruch, WarteMitFristBisZeitpunkt) {
  AbbruchQuelle q;
  std::mutex m;
  std::condition_variable cv;
  std::unique_lock sperre(m);
  // The limit has already passed on entry, yet the condition is tested first and gives true.
  EXPECT_TRUE(q.Token().WarteBis(sperre, cv, Abbruch::Uhr::now(), [] { return true; }));
  EXPECT_FALSE(q.Token().WarteBis(sperre, cv, Abbruch::Uhr::now() + 1ms, [] { return false; }));
  EXPECT_TRUE(sperre.owns_lock());
  q.Abbrechen();
  // A condition that holds wins over the cancellation.
  EXPECT_TRUE(q.Token().Warte(sperre, cv, 1ms, [] { return true; }));
  // Throws on entry, so the hour is never waited; the lock stays held because it was not released.
  EXPECT_THROW(q.Token().WarteBis(sperre, cv, Abbruch::Uhr::now() + 1h, [] { return false; }), AbbruchFehler);
  EXPECT_TRUE(sperre.owns_lock());
  // Without a source the wait ends by the condition or the limit alone.
  EXPECT_FALSE(Abbruch::Keiner().Warte(sperre, cv, 1ms, [] { return false; }));
}

TEST(Abbruch, KannAbbrechenNurMitLebenderQuelle) {
  Abbruch a;
  {
    AbbruchQuelle q;
    a = q.Token();
    EXPECT_TRUE(a.KannAbbrechen());
  }
  EXPECT_FALSE(a.KannAbbrechen());
  EXPECT_FALSE(a.Angefordert());

  AbbruchQuelle gefeuert;
  gefeuert.Abbrechen();
  Abbruch b = gefeuert.Token();
  // The assignment drops the source's hold on the fired state, while `b` keeps that state alive;
  // `gefeuert` goes on with a new, unfired one.
  gefeuert = AbbruchQuelle();
  EXPECT_TRUE(b.KannAbbrechen());
  EXPECT_TRUE(b.Angefordert());
  EXPECT_FALSE(gefeuert.Angefordert());
}

TEST(Abbruch, RueckrufEinmalSofortOderNie) {
  AbbruchQuelle q;
  int vorher = 0, entfernt = 0, danach = 0;
  AbbruchRueckruf r(q.Token(), [&] { ++vorher; });
  std::optional<AbbruchRueckruf> weg;
  weg.emplace(q.Token(), [&] { ++entfernt; });
  // Unregistered before the source fires, so `entfernt` must stay 0.
  weg.reset();
  q.Abbrechen();
  // The second call finds the flag set and runs nothing, which keeps `vorher` at 1.
  q.Abbrechen();
  EXPECT_EQ(vorher, 1);
  EXPECT_EQ(entfernt, 0);
  AbbruchRueckruf spaet(q.Token(), [&] { ++danach; });  // the token had fired: runs at once
  EXPECT_EQ(danach, 1);
  // A token without a state drops the callback instead of running it, so `danach` stays at 1.
  AbbruchRueckruf keiner(Abbruch::Keiner(), [&] { ++danach; });
  EXPECT_EQ(danach, 1);
}

TEST(Abbruch, RueckrufDarfWeitereAnmelden) {
  AbbruchQuelle q;
  int innen = 0;
  std::optional<AbbruchRueckruf> zweiter;
  // Registering from inside a callback takes the state's mutex, which works because callbacks run
  // without it. The flag is already set, so the inner callback runs within `emplace`.
  AbbruchRueckruf erster(q.Token(), [&] { zweiter.emplace(q.Token(), [&] { ++innen; }); });
  q.Abbrechen();
  EXPECT_EQ(innen, 1);
}

TEST(Abbruch, WeckerFeuertNachFristOderNie) {
  AbbruchQuelle feuert;
  {
    Wecker w(feuert, 1ms);
    // Nothing but the clock can end this wait early.
    EXPECT_THROW(feuert.Token().Warte(std::chrono::minutes(5)), AbbruchFehler);
  }
  AbbruchQuelle bleibt;
  {
    Wecker w(bleibt, std::chrono::hours(1));
    // The destructor halts a second time, which must do no harm.
    w.Halt();
  }
  EXPECT_FALSE(bleibt.Angefordert());
}

// One thread waits, another cancels, the first is joined: every round must end. Each round
// also races a callback's removal against the cancel (ASan sees a callback that outlives its
// owner) and a linked source against its outer one.
TEST(Abbruch, AbbruchUeberFaedenEndetImmer) {
  constexpr int Runden = 1000;
  int beendet = 0;
  for (int i = 0; i < Runden; ++i) {
    SCOPED_TRACE(i);
    AbbruchQuelle aussen;
    AbbruchQuelle q(aussen.Token());
    std::atomic<bool> geworfen{false};
    std::thread wartender([&] {
      try {
        // Odd rounds sleep on the state's own condition variable, even rounds on a local one that
        // is woken through a callback.
        if (i % 2) {
          q.Token().Warte(std::chrono::minutes(5));
        } else {
          std::mutex m;
          // Both locals die as the exception leaves this block, so the waking callback must have
          // finished with them by then.
          std::condition_variable cv;
          std::unique_lock sperre(m);
          q.Token().Warte(sperre, cv, [] { return false; });
        }
      } catch (const AbbruchFehler&) {
        geworfen = true;
      }
    });
    std::thread entferner([&] {
      auto zaehler = std::make_unique<int>(0);
      {
        // Depending on who is faster, the callback is removed unrun, runs on the cancelling thread
        // or runs in the constructor: 0 or 1 calls. The integer is freed right after, so a late
        // call would touch dead memory.
        AbbruchRueckruf r(q.Token(), [z = zaehler.get()] { ++*z; });
      }
      EXPECT_LE(*zaehler, 1);
      zaehler.reset();
    });
    // Rounds 0, 3, 6 and so on cancel without yielding, which varies the timing.
    if (i % 3) std::this_thread::yield();
    // Reaches `q` only through the link.
    aussen.Abbrechen();
    wartender.join();
    entferner.join();
    // Holds for either order: a wait that starts after the cancellation throws on entry.
    EXPECT_TRUE(geworfen);
    ++beendet;
  }
  EXPECT_EQ(beendet, Runden);
}

}  // namespace
}  // namespace varnek::basis
