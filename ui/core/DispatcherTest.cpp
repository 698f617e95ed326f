/*
 * Exercises the dispatcher's queue with the test thread as owner and extra threads wherever
 * crossing threads matters. The fixture creates the dispatcher on a test clock, and the tests pump
 * it by hand with Abarbeiten, so on one thread the order of work and the counts are exact. Where a
 * worker blocks in Invoke or Send, the test thread has to keep pumping until the worker reports
 * that it is done. Failures of work and hooks are caught by a TestSenke.
 */
#include "ui/core/Dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/WertBereichFehler.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/core/testhilfe/TestUhr.h"

namespace varnek::ui {
namespace {

using P = DispatcherPrioritaet;
using basis::test::ErwarteFehler;
using test::TestSenke;

// Erzeuge refuses a second dispatcher on the same thread, so the one of each test must have ended
// before the next SetUp. Tests may dispose it themselves; TearDown then leaves it alone.
class DispatcherTest : public ::testing::Test {
protected:
  void SetUp() override { d = Dispatcher::Erzeuge(uhr); }
  void TearDown() override {
    if (d && !d->Beendet()) d->Dispose();
  }
  std::shared_ptr<test::TestUhr> uhr = std::make_shared<test::TestUhr>();
  std::shared_ptr<Dispatcher> d;
};

TEST_F(DispatcherTest, HoeherePrioritaetZuerstGleicheInReihenfolge) {
  std::vector<std::string> log;
  d->Post(P::Normal, [&] { log.push_back("normal 1"); });
  d->Post(P::Hintergrund, [&] { log.push_back("hintergrund"); });
  d->Post(P::Eingabe, [&] { log.push_back("eingabe"); });
  // Handed over by address, so it must outlive the pass that reads it.
  int zustand = 7;
  d->Post(
      P::Normal, [&](void* z) { log.push_back("normal 2 mit " + std::to_string(*static_cast<int*>(z))); }, &zustand);
  d->Post(P::Rendern, [&] { log.push_back("rendern"); });
  EXPECT_EQ(d->Anzahl(), 5);
  // All five items count towards the budget, but the background item lies below Rendern and is
  // left for the next pass.
  EXPECT_EQ(d->Abarbeiten(P::Rendern), 4) << "items below the minimum stay";
  EXPECT_EQ(log, (std::vector<std::string>{"eingabe", "normal 1", "normal 2 mit 7", "rendern"}));
  EXPECT_EQ(d->Abarbeiten(), 1);
  EXPECT_EQ(log.back(), "hintergrund");
  EXPECT_EQ(d->Abarbeiten(), 0);
}

TEST_F(DispatcherTest, EinDurchgangLaeuftHoechstensWasBeiSeinemBeginnWartete) {
  int laeufe = 0;
  // The work queues itself again on every run. The budget of the first pass is 2, used up by this
  // item and the empty one, so the third item, queued during the pass, has to wait.
  std::function<void()> wieder = [&] {
    ++laeufe;
    d->Post(P::Normal, wieder);
  };
  d->Post(P::Normal, wieder);
  d->Post(P::Normal, [] {});
  EXPECT_EQ(d->Abarbeiten(), 2);
  EXPECT_EQ(laeufe, 1);
  EXPECT_EQ(d->Anzahl(), 1);
  EXPECT_EQ(d->Abarbeiten(), 1);
  EXPECT_EQ(laeufe, 2);
}

TEST_F(DispatcherTest, FalscheAufrufe) {
  // Valid priorities end at 4, which makes 5 the first refused value.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { d->Post(static_cast<P>(5), [] {}); }),
            "Unbekannter Vorrang. (Parameter „prioritaet“)");
  try {
    d->Post(static_cast<P>(9), [] {});
  } catch (const WertBereichFehler& e) {
    EXPECT_EQ(e.TatsaechlicherWert(), "9");
  }
  EXPECT_THROW(d->Post(P::Normal, std::function<void()>()), basis::ArgumentNullFehler);
  EXPECT_THROW(d->Invoke(std::function<void()>()), basis::ArgumentNullFehler);
  // None of the refused calls may leave an entry behind.
  EXPECT_EQ(d->Anzahl(), 0);

  EXPECT_EQ(ErwarteFehler<std::exception>([] { (void)Dispatcher::Erzeuge(); }),
            "Dieser Thread hat schon einen Dispatcher.");

  std::vector<std::string> texte;
  std::thread([&] {
    texte.push_back(ErwarteFehler<std::exception>([&] { d->Abarbeiten(); }));
    texte.push_back(ErwarteFehler<std::exception>([&] { d->Dispose(); }));
  }).join();
  for (const auto& t : texte) {
    // The message ends with the number of the foreign thread, which the test does not know; it
    // therefore compares the beginning (found at position 0) and the closing words separately.
    EXPECT_EQ(t.rfind("Der Dispatcher gehört Thread " + std::to_string(d->Besitzerthread()) + "; Thread ", 0), 0u);
    EXPECT_NE(t.find(" darf ihn nicht abarbeiten."), std::string::npos);
  }
  EXPECT_FALSE(d->Beendet());
}

TEST_F(DispatcherTest, EndeVerwirftArbeitUndErlaubtEinenNeuen) {
  int gelaufen = 0;
  d->Post(P::Normal, [&] { ++gelaufen; });
  Dispatcher* beendet = nullptr;
  auto abo = Dispatcher::DispatcherBeendet().Abonniere([&](Dispatcher& x) { beendet = &x; });
  EXPECT_EQ(Synchronisationskontext::Aktueller(), &d->Kontext());
  EXPECT_EQ(Dispatcher::Aktueller(), d.get());
  d->Dispose();
  EXPECT_EQ(beendet, d.get());
  // The test thread had no context before SetUp, so restoring the earlier one gives null.
  EXPECT_EQ(Synchronisationskontext::Aktueller(), nullptr);
  EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
  EXPECT_EQ(d->Anzahl(), 0);
  EXPECT_EQ(gelaufen, 0);
  EXPECT_TRUE(d->Signal().Warte(std::chrono::milliseconds(0)));
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { d->Post(P::Normal, [] {}); }), "Der Dispatcher ist beendet.");
  try {
    d->Post(P::Normal, [] {});
  } catch (const BeendetFehler& e) {
    EXPECT_EQ(e.Objektname(), "Dispatcher");
  }
  // The context's Post reports an ended dispatcher by its result, where the plain Post above
  // throws.
  EXPECT_FALSE(d->PostKontext([](void*) {}, nullptr));
  d->Invoke([&] { ++gelaufen; });
  EXPECT_EQ(gelaufen, 1) << "on the owner thread Invoke still runs inline";
  d->Dispose();  // twice is harmless
  // The second Dispose returns early, so the clock is released once.
  EXPECT_EQ(uhr->Loesungen(), 1);
  auto neu = Dispatcher::Erzeuge(uhr);
  EXPECT_EQ(Dispatcher::Aktueller(), neu.get());
  neu->Dispose();
}

TEST_F(DispatcherTest, InvokeVonAnderemFaden) {
  std::atomic<bool> fertig{false};
  int wert = 0;
  std::string fehler;
  std::thread arbeiter([&] {
    d->Invoke([&] { wert = Dispatcher::Aktueller() == d.get() ? 1 : -1; });
    // The failure is raised again on the worker that called Invoke; the pumping owner does not see
    // it.
    fehler = ErwarteFehler<std::exception>([&] { d->Invoke([] { throw std::out_of_range("von der Arbeit"); }); });
    fertig = true;
  });
  while (!fertig) {
    // The wait is bounded because setting fertig does not set the signal; without the limit the
    // loop could sleep on after the last item.
    d->Signal().Warte(std::chrono::milliseconds(50));
    d->Abarbeiten();
  }
  arbeiter.join();
  EXPECT_EQ(wert, 1);
  EXPECT_EQ(fehler, "von der Arbeit");

  // The owner disposes while a worker waits.
  std::string beendet;
  std::thread wartender([&] { beendet = ErwarteFehler<std::exception>([&] { d->Invoke([] {}); }); });
  while (d->Anzahl() == 0) std::this_thread::yield();
  // The loop above makes sure the worker's item is already queued. If Dispose came first, Invoke
  // would be refused with the other message, the one checked at the end of this test.
  d->Dispose();
  wartender.join();
  EXPECT_EQ(beendet, "Der Dispatcher wurde beendet, bevor die Arbeit lief.");
  std::string danach;
  std::thread([&] { danach = ErwarteFehler<std::exception>([&] { d->Invoke([] {}); }); }).join();
  EXPECT_EQ(danach, "Der Dispatcher ist beendet.");
}

TEST_F(DispatcherTest, InvokeImDurchgangLaeuftSofort) {
  std::vector<int> log;
  d->Post(P::Normal, [&] {
    log.push_back(1);
    // Hintergrund has no effect on the owner thread: the work runs inside the call, which gives 1,
    // 2, 3.
    d->Invoke([&] { log.push_back(2); }, P::Hintergrund);
    log.push_back(3);
  });
  d->Abarbeiten();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(DispatcherTest, FehlerDerArbeitBehandeltOderNicht) {
  std::vector<int> log;
  auto posten = [&] {
    d->Post(P::Normal, [&] { log.push_back(1); });
    d->Post(P::Normal, [] { throw std::runtime_error("Arbeit"); });
    d->Post(P::Normal, [&] { log.push_back(3); });
  };
  {
    TestSenke senke(true);
    posten();
    // With a sink that handles the failure, the pass continues and counts the throwing item too.
    EXPECT_EQ(d->Abarbeiten(), 3);
    EXPECT_EQ(senke.gesehen.size(), 1u);
  }
  log.clear();
  TestSenke senke(false);
  posten();
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { d->Abarbeiten(); }), "Arbeit");
  // Now the failure leaves Abarbeiten after the second item. The third stays queued and is the
  // single item run by the next pass.
  EXPECT_EQ(log, (std::vector<int>{1}));
  // The signal scope opened for the failed item must be closed again even though the pass ended by
  // an exception.
  EXPECT_EQ(SignalArgs::Tiefe(), 0);
  EXPECT_EQ(d->Abarbeiten(), 1);
  EXPECT_EQ(log, (std::vector<int>{1, 3}));
  EXPECT_EQ(senke.gesehen.size(), 1u);
}

TEST_F(DispatcherTest, ObergrenzeDerWarteschlange) {
  TestSenke senke;
  void (*nichts)() = [] {};
  // Fills 1048575 places with background work, and the input item below takes the last one. That
  // single input item later lets a pass with minimum Eingabe free exactly one place.
  for (int i = 0; i < Dispatcher::HoechstAnzahl - 1; ++i) d->Post(P::Hintergrund, nichts);
  d->Post(P::Eingabe, nichts);
  EXPECT_EQ(d->Anzahl(), Dispatcher::HoechstAnzahl);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { d->Post(P::Normal, nichts); }),
            "Mehr als 1048576 Arbeiten eingereiht.");

  const std::string ueberlauf = "Mehr als 1048576 Arbeiten eingereiht; weitere Lieferungen werden verworfen.";
  EXPECT_FALSE(d->PostKontext([](void*) {}, nullptr));
  // Both deliveries are dropped, but only the first is reported.
  EXPECT_FALSE(d->PostKontext([](void*) {}, nullptr));
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{ueberlauf}));

  // Taking one item lets the next overflow be reported again.
  EXPECT_EQ(d->Abarbeiten(P::Eingabe), 1);
  // Fills the freed place again, so the next delivery overflows once more.
  d->Post(P::Eingabe, nichts);
  EXPECT_FALSE(d->PostKontext([](void*) {}, nullptr));
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{ueberlauf, ueberlauf}));
}

TEST_F(DispatcherTest, SynchronisationskontextBringtRueckrufeZurueck) {
  Synchronisationskontext& kontext = d->Kontext();
  int wert = 0;
  kontext.Post([&](void* z) { wert += *static_cast<int*>(z); }, &wert);
  EXPECT_THROW(kontext.Post(nullptr, nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(kontext.Send(nullptr, nullptr), basis::ArgumentNullFehler);
  // Set after queueing: the callback reads the value when it runs, so 4 + 4 gives 8, which shows
  // that Post did not run it at once.
  wert = 4;
  d->Abarbeiten();
  EXPECT_EQ(wert, 8);

  std::atomic<bool> fertig{false};
  std::thread arbeiter([&] {
    // Send returns after the owner ran the callback, so wert is written before fertig becomes
    // true.
    kontext.Send([&](void*) { wert = 100; }, nullptr);
    fertig = true;
  });
  while (!fertig) {
    d->Signal().Warte(std::chrono::milliseconds(50));
    d->Abarbeiten();
  }
  arbeiter.join();
  EXPECT_EQ(wert, 100);
}

TEST_F(DispatcherTest, WeckhakenUndSignal) {
  std::atomic<int> geweckt{0};
  d->SetzeAufwecker([&] {
    ++geweckt;
    (void)d->Anzahl();  // the lock is free again when the hook runs
  });
  d->Post(P::Normal, [] {});
  EXPECT_EQ(geweckt, 1) << "the queue was empty";
  d->Post(P::Normal, [] {});
  EXPECT_EQ(geweckt, 1) << "the owner thread needs no wake-up for a non-empty queue";
  std::thread([&] { d->Post(P::Normal, [] {}); }).join();
  EXPECT_EQ(geweckt, 2) << "another thread always wakes";
  // Several wake-ups before a wait merge into one: the first wait uses up the signal and the
  // second finds nothing.
  EXPECT_TRUE(d->Signal().Warte(std::chrono::milliseconds(0)));
  EXPECT_FALSE(d->Signal().Warte(std::chrono::milliseconds(0))) << "auto-reset";
  // Empties the queue, so the next Post finds it empty and calls the new hook.
  d->Abarbeiten();

  TestSenke senke;
  d->SetzeAufwecker([] { throw std::runtime_error("Haken"); });
  d->Post(P::Normal, [] {});
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{"Haken"}));
  EXPECT_EQ(d->Anzahl(), 1) << "the item stays queued";
}

TEST_F(DispatcherTest, VieleFaedenPostenWaehrendDerBesitzerPumpt) {
  constexpr int faeden = 4, jeFaden = 2000;
  std::atomic<int> gelaufen{0};
  std::vector<std::thread> alle;
  for (int f = 0; f < faeden; ++f)
    alle.emplace_back([&, f] {
      for (int i = 0; i < jeFaden; ++i) {
        // True for i = 0, 500, 1000 and 1500, so each thread makes 4 blocking calls and 1996
        // posts; together the four threads bring 8000 items.
        if (i % 500 == 0)
          d->Invoke([&] { ++gelaufen; }, static_cast<P>(f % 5));
        else
          d->Post(static_cast<P>(i % 5), [&] { ++gelaufen; });
      }
    });
  // Counts items that ran, not items queued, so the loop also serves the workers blocked in Invoke
  // before they are joined.
  while (gelaufen < faeden * jeFaden) {
    d->Signal().Warte(std::chrono::milliseconds(20));
    d->Abarbeiten();
  }
  for (auto& t : alle) t.join();
  EXPECT_EQ(gelaufen, faeden * jeFaden);
  EXPECT_EQ(d->Anzahl(), 0);
}

}  // namespace
}  // namespace varnek::ui
