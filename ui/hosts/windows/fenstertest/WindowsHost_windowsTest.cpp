/*
 * Drives WindowsHost with real windows and Win32 messages on the test thread and pins down when
 * Starte returns, what it leaves behind and how far one EineRunde goes. Starte blocks, so windows
 * are created inside its callback and the act under test is posted to the Dispatcher, to run once
 * the loop turns; the checks follow after Starte has returned. Window pointers and flags that the
 * checks need therefore live in the test body and are captured by reference. Run mode and ended
 * flag are static in Anwendung, shared by the tests, so the fixture resets them.
 */
#include "ui/hosts/windows/WindowsHost.h"

#include <gtest/gtest.h>

#include <thread>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/SignalArgs.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

class WindowsHostTest : public testing::Test {
protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is, so it
    // must not rely on anything set up below this line.
    if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
    Anwendung::SetzeLaufmodus(0);
  }
  void TearDown() override {
    // Both values outlive the fixture: a run mode of 1 left behind by one test would keep the loop
    // of the next one going after its last window has closed.
    Anwendung::SetzeLaufmodus(0);
    Anwendung::SetzeBeendet(false);
  }
  WindowsHost host;
};

TEST_F(WindowsHostTest, OhneRueckrufEinArgumentfehler) {
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([&] { host.Starte(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „anwendungsStart“)");
}

TEST_F(WindowsHostTest, OhneFensterEndetStarteNachDemRueckruf) {
  bool gelaufen = false;
  bool dispatcher = false;
  host.Starte([&] {
    gelaufen = true;
    // Sampled inside the callback, because the dispatcher that Starte provides is already gone
    // when the checks run.
    dispatcher = Dispatcher::Aktueller() != nullptr;
  });
  EXPECT_TRUE(gelaufen);
  EXPECT_TRUE(dispatcher);
  EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
  EXPECT_EQ(Anwendung::Beenden().Anzahl(), 0u);
}

TEST_F(WindowsHostTest, EinVorhandenerDispatcherBleibt) {
  auto eigener = Dispatcher::Erzeuge();
  // The thread already has a dispatcher here, so Starte works with that one and neither replaces
  // nor disposes it; the test remains its owner and disposes it at the end.
  host.Starte([] {});
  EXPECT_EQ(Dispatcher::Aktueller(), eigener.get());
  EXPECT_FALSE(eigener->Beendet());
  eigener->Dispose();
}

TEST_F(WindowsHostTest, SchliessenDesLetztenFenstersBeendetDieSchleife) {
  std::shared_ptr<WindowsFenster> f;
  bool geschlossen = false;
  host.Starte([&] {
    f = host.ErzeugeFenster(FensterOptionen{});
    f->Geaendert()
        .Abonniere([&](const FensterAenderung& a) { geschlossen |= a.Art == FensterAenderungsArt::Geschlossen; })
        .Behalten();
    f->Zeige();
    EXPECT_EQ(host.Fensteranzahl(), 1);
    // Posted rather than sent at once, so that WM_CLOSE arrives while the loop is running and not
    // while the callback is still preparing the window.
    Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Normal,
                                  [&] { PostMessageW(static_cast<HWND>(f->Griff()), WM_CLOSE, 0, 0); });
  });
  EXPECT_TRUE(geschlossen);
  EXPECT_EQ(host.Fensteranzahl(), 0);
  EXPECT_EQ(f->Griff(), nullptr);
}

TEST_F(WindowsHostTest, BeendenEndetDieSchleifeMitOffenemFenster) {
  std::shared_ptr<WindowsFenster> f;
  host.Starte([&] {
    f = host.ErzeugeFenster(FensterOptionen{});
    f->Zeige();
    Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Normal, [] { Anwendung::Beenden().Ausloesen(); });
  });
  EXPECT_EQ(host.Fensteranzahl(), 1);
  ASSERT_NE(f->Griff(), nullptr);  // the host closes no window
  f->Dispose();
}

TEST_F(WindowsHostTest, ArbeitVomArbeiterWecktDieSchlafendeSchleife) {
  std::shared_ptr<WindowsFenster> f;
  bool gelaufen = false;
  std::thread arbeiter;
  host.Starte([&] {
    f = host.ErzeugeFenster(FensterOptionen{});
    Dispatcher* d = Dispatcher::Aktueller();
    // The thread outlives the callback, so d is copied, while gelaufen and f refer to variables of
    // the test body, which last until after the join.
    arbeiter = std::thread([d, &gelaufen, &f] {
      // Long enough for the loop to be asleep in its wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      // An exception that leaves a thread function would end the whole process through
      // std::terminate.
      try {
        d->Post(DispatcherPrioritaet::Normal, [&] {
          gelaufen = true;
          f->Dispose();
        });
      } catch (...) {
      }
    });
  });
  // The loop ends when the posted work disposes the only window; the join must still come before
  // arbeiter is destroyed, since destroying a joinable thread terminates the process.
  arbeiter.join();
  EXPECT_TRUE(gelaufen);
  EXPECT_EQ(host.Fensteranzahl(), 0);
}

TEST_F(WindowsHostTest, AusnahmeEinesTastenhandlersVerlaesstStarteDieZweiteWirdGemeldet) {
  std::shared_ptr<WindowsFenster> f;
  int meldungen = 0;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& a) {
    ++meldungen;
    a.Behandelt = true;
  });
  int tasten = 0;
  try {
    host.Starte([&] {
      f = host.ErzeugeFenster(FensterOptionen{});
      f->Eingabe()
          .Abonniere([&](const EingabeEreignis&) {
            ++tasten;
            throw basis::OperationFehler("Taste " + std::to_string(tasten));
          })
          .Behalten();
      HWND h = static_cast<HWND>(f->Griff());
      Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Normal, [h] {
        // Both in one handling: the second arrives while the first is pending.
        SendMessageW(h, WM_KEYDOWN, 'A', 0);
        SendMessageW(h, WM_KEYDOWN, 'B', 0);
        PostMessageW(h, WM_KEYDOWN, 'C', 0);
      });
    });
    FAIL();
  } catch (const basis::OperationFehler& e) {
    EXPECT_STREQ(e.what(), "Taste 1");
  }
  // 'A' throws "Taste 1", which waits and later leaves Starte; 'B' throws "Taste 2" meanwhile and
  // goes to UnhandledException, hence one report; 'C' was only posted and never reaches the
  // handler.
  EXPECT_EQ(tasten, 2);  // the loop ended before the posted key
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
  EXPECT_EQ(Anwendung::Beenden().Anzahl(), 0u);
  f->Dispose();
  test::PumpeLeer();
}

// A timer callback is a plain function pointer without a context argument, so the count has to be
// a global and is reset by the test that uses it.
int zeitgeberRufe = 0;
void CALLBACK Zeitgeber(HWND, UINT, UINT_PTR, DWORD) { ++zeitgeberRufe; }

TEST_F(WindowsHostTest, EineRundeEndetNachDemGemaltenBild) {
  auto d = Dispatcher::Erzeuge();
  auto f = host.ErzeugeFenster(FensterOptionen{});
  f->Zeige();
  // Handles the messages from showing the window before BildTakt is subscribed, so that only the
  // frame requested below is counted.
  test::PumpeLeer();
  int takte = 0;
  f->BildTakt().Abonniere([&](Zeitspanne) { ++takte; }).Behalten();
  int arbeit = 0;
  f->FordereBildAn();
  // Timer messages come after the paint in the queue; the round must not reach them.
  zeitgeberRufe = 0;
  HWND h = static_cast<HWND>(f->Griff());
  SetTimer(h, 7, USER_TIMER_MINIMUM, &Zeitgeber);
  // Far longer than the timer's period, so a timer message is already due when the first round
  // starts and its absence there means something.
  Sleep(50);
  d->Post(DispatcherPrioritaet::Normal, [&] { ++arbeit; });
  ASSERT_TRUE(host.EineRunde(*d, d->Signal().NativerGriff()));
  EXPECT_EQ(arbeit, 1);
  EXPECT_EQ(takte, 1);
  EXPECT_EQ(zeitgeberRufe, 0);
  ASSERT_TRUE(host.EineRunde(*d, d->Signal().NativerGriff()));
  EXPECT_GE(zeitgeberRufe, 1);
  KillTimer(h, 7);
  f->Dispose();
  d->Dispose();
}

TEST_F(WindowsHostTest, LaufmodusEinsHaeltDieSchleifeOhneFenster) {
  Anwendung::SetzeLaufmodus(1);
  bool weiter = false;
  host.Starte([&] {
    auto f = host.ErzeugeFenster(FensterOptionen{});
    // The only window is gone before the loop begins; with run mode 0 nothing would hold the loop,
    // so the posted work running at all is the proof.
    f->Dispose();
    Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Normal, [&] {
      weiter = true;
      Anwendung::Beenden().Ausloesen();
    });
  });
  EXPECT_TRUE(weiter);
}

}  // namespace
}  // namespace varnek::ui
