/*
 * Runs the page against scripted steps and checks the controls it builds, what its rows, bar and
 * log show, and the results 0, 2 and 3. Two threads take part: the steps run on the page's worker,
 * while the test thread owns the page and plays the UI thread. Reports wait in the dispatcher's
 * queue until the test pumps, so a test decides by pumping when the page may change. A pump comes
 * first in each test because the page takes over the dispatcher of the thread that builds it.
 * State shared with a step or a second thread is atomic, guarded by a mutex, or read after a join.
 */
#include "installer/wizard/FortschrittSeite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "basis/Utf.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "installer/wizard/Schrittliste.h"
#include "installer/wizard/testhilfe/Lauftakt.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Expander.h"
#include "ui/controls/more/ProgressBar.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using basis::test::ErwarteFehler;
using test::Probekontext;
using test::Pumpe;
using test::Schrittprobe;
using test::Wartender;

// Built through Neu, which hands out a shared_ptr: the page derives from enable_shared_from_this,
// and its weak line sink needs such an owner.
std::shared_ptr<FortschrittSeite> Seite(FortschrittSeite::Schritte schritte) {
  return ui::FrameworkElement::Neu<FortschrittSeite>("Fristwerk wird eingerichtet", std::move(schritte));
}

// Raises the click on the calling thread, so its effect can be checked right after the call,
// without pumping.
void Klicke(ui::Button& b) {
  ui::RoutedEventArgs a(ui::ButtonBase::ClickEvent);
  b.RaiseEvent(a);
}

// Ill-formed input is refused here instead of becoming U+FFFD, so a broken expected text can't
// pass for a replaced one.
std::u16string U(const std::string& s) { return basis::Utf16(s, basis::Schlecht::Ablehnen); }

TEST(FortschrittSeite, AufbauUndArgumente) {
  Pumpe p;
  auto s = Seite({Schrittprobe("Eins"), Schrittprobe("Zwei")});
  auto* rollbar = dynamic_cast<ui::ScrollViewer*>(s->Content().Element());
  ASSERT_NE(rollbar, nullptr);
  auto* spalte = dynamic_cast<ui::StackPanel*>(rollbar->Content());
  ASSERT_NE(spalte, nullptr);
  EXPECT_EQ(spalte->Margin(), (ui::Thickness{24, 24, 24, 24}));
  EXPECT_EQ(spalte->Spacing(), 10);
  // Title, step list, log area and cancel button, in this order; the index checks below depend on
  // it.
  ASSERT_EQ(spalte->Children().Count(), 4);
  auto* titel = dynamic_cast<ui::TextBlock*>(spalte->Children()[0]);
  ASSERT_NE(titel, nullptr);
  EXPECT_EQ(titel->Text(), u"Fristwerk wird eingerichtet");
  EXPECT_EQ(titel->FontSize(), 22);
  EXPECT_EQ(spalte->Children()[1], &s->Schritteliste());
  EXPECT_EQ(s->Schritteliste().Zeilen().size(), 2u);
  EXPECT_EQ(s->Schritteliste().Zeilen()[1].Name->Text(), u"Zwei");
  ui::Expander& bereich = s->Protokollbereich();
  EXPECT_EQ(spalte->Children()[2], &bereich);
  EXPECT_FALSE(bereich.IsExpanded());
  ASSERT_NE(bereich.Header().Text(), nullptr);
  EXPECT_EQ(*bereich.Header().Text(), u"Protokoll");
  auto* innen = dynamic_cast<ui::ScrollViewer*>(bereich.Content().Element());
  ASSERT_NE(innen, nullptr);
  EXPECT_EQ(innen->MaxHeight(), 180);
  EXPECT_EQ(innen->Content(), &s->Protokollblock());
  EXPECT_EQ(s->Protokollblock().FontSize(), 11);
  EXPECT_EQ(s->Protokollblock().Opacity(), 0.75);
  EXPECT_EQ(s->Protokollblock().TextWrapping(), ui::TextWrapping::Wrap);
  EXPECT_EQ(spalte->Children()[3], &s->Abbrechenknopf());
  EXPECT_EQ(s->Abbrechenknopf().MinWidth(), 110);
  EXPECT_FALSE(s->LetzterFehler());

  // The null is the second entry, so a check of the first step alone would not pass.
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] {
              Seite({Schrittprobe("Eins"), nullptr});
            }),
            basis::ArgumentNullFehler("schritte").what());
  // The error leaves the call itself; no result object is waited on.
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { s->LaufeAsync(nullptr); }),
            basis::ArgumentNullFehler("k").what());
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { s->Im(nullptr); }),
            basis::ArgumentNullFehler("arbeit").what());
  s->Dispose();
  // The context is valid here, which leaves the released page as the one reason to fail.
  EXPECT_EQ(ErwarteFehler<ui::BeendetFehler>([&] { s->LaufeAsync(Probekontext()); }),
            "Die Fortschrittsseite ist schon freigegeben.");
  Klicke(s->Abbrechenknopf());  // released: nothing to fire, no failure
}

// Every report goes through the page's queue: nothing changes before the UI thread pumps,
// then rows, bar and last error follow the runner's reports in order.
TEST(FortschrittSeite, MeldungenErstAufDemOberflaechenfaden) {
  Pumpe p;
  // Set on the worker and read on the test thread, hence atomic. It proves that the failing step
  // was really reached before the rows are found unchanged.
  std::atomic<bool> bunt{false};
  auto s = Seite({
      Schrittprobe("Paket",
                   [&](Kontext&, const auto& f, const auto&) {
                     // Both reports carry totals, and their texts don't survive the step's end:
                     // the row finishes with "Fertig.", not with "Lade 12 von 10".
                     f(Stand{"Lade 5 von 10", 5, 10});
                     f(Stand{"Lade 12 von 10", 12, 10});
                   }),
      Schrittprobe("Laufzeit",
                   [](Kontext&, const auto& f, const auto&) {
                     f(Stand{"", 7, 0});
                   }),
      Schrittprobe("Tesseract", [](Kontext&, const auto&, const auto&) { throw Uebersprungen("Schon da."); }),
      Schrittprobe("Programm",
                   [&](Kontext&, const auto& f, const auto&) {
                     // This 1 of 4 is what the bar must still show at the end, since neither the
                     // failure nor the step that never starts replaces it.
                     f(Stand{"Entpacke", 1, 4});
                     bunt = true;
                     // The three parts come out as one text, "first: second third", both in the
                     // row and in LetzterFehler.
                     throw Schrittfehler("Das Programm fehlt", "Das Archiv ist leer.", "Bitte neu laden.");
                   }),
      Schrittprobe("Starten"),
  });
  auto lauf = s->LaufeAsync(Probekontext());
  // Waits without pumping. The worker posts its reports and doesn't wait for them to be shown; if
  // it did, this line would deadlock.
  lauf->Warte();  // the worker needs nothing from this thread
  ASSERT_TRUE(bunt);
  // The run is over, yet each row is still open because its reports are queued.
  for (const auto& z : s->Schritteliste().Zeilen()) EXPECT_EQ(z.Zustand, Schrittzustand::Offen);
  EXPECT_GT(p.dispatcher->Anzahl(), 0);
  EXPECT_FALSE(s->LetzterFehler());

  // This wait pumps as well, so the queued reports have been applied by the time 2 comes back.
  EXPECT_EQ(p.Warte(lauf), 2);
  const auto& z = s->Schritteliste().Zeilen();
  struct Erwartet {
    Schrittzustand zustand;
    const char16_t* marke;
    std::u16string detail;
  };
  // One entry per step, in order. The skip lets the run go on to "Programm"; the failure ends it,
  // so "Starten" keeps its open mark and empty text.
  const std::vector<Erwartet> erwartet = {
      {Schrittzustand::Fertig, u"\u2713", u"Fertig."},
      // The step's last report was empty, and so was its end: the name from its start stays.
      {Schrittzustand::Fertig, u"\u2713", u"Laufzeit"},
      {Schrittzustand::Uebersprungen, u"\u2013", u"Schon da."},
      {Schrittzustand::Fehler, u"\u2717", u"Das Programm fehlt: Das Archiv ist leer. Bitte neu laden."},
      {Schrittzustand::Offen, u"\u25CB", u""},
  };
  ASSERT_EQ(z.size(), erwartet.size());
  for (std::size_t i = 0; i < z.size(); ++i) {
    EXPECT_EQ(z[i].Zustand, erwartet[i].zustand) << i;
    EXPECT_EQ(z[i].Marke->Text(), erwartet[i].marke) << i;
    EXPECT_EQ(z[i].Detail->Text(), erwartet[i].detail) << i;
    // Bold marks the running row, and no row may stay bold once the run has ended.
    EXPECT_EQ(z[i].Name->FontWeight(), 400) << i;
  }
  EXPECT_EQ(s->LetzterFehler(), "Das Programm fehlt: Das Archiv ist leer. Bitte neu laden.");
  // The last report with totals was the failing step's 1 of 4; its final report left the bar.
  EXPECT_FALSE(s->Schritteliste().Fortschrittsbalken().IsIndeterminate());
  EXPECT_EQ(s->Schritteliste().Fortschrittsbalken().Maximum(), 4);
  EXPECT_EQ(s->Schritteliste().Fortschrittsbalken().Value(), 1);
}

TEST(FortschrittSeite, LaufendeZeileUndBalkenZwischendurch) {
  Pumpe p;
  std::mutex m;
  std::condition_variable cv;
  // Guarded by m. The two stages make step and test take turns: the report is posted before 1 is
  // set, and the step can't end before 2.
  int stufe = 0;  // 1: the step reported, 2: the test looked
  auto warte = [&](int bis) {
    std::unique_lock l(m);
    // Compares with >=, so a thread that comes late passes at once even though it missed the
    // notification.
    cv.wait(l, [&] { return stufe >= bis; });
  };
  auto s = Seite({Schrittprobe("Laufzeit", [&](Kontext&, const auto& f, const auto&) {
    f(Stand{"3 von 8 MB", 3, 8});
    {
      std::lock_guard l(m);
      stufe = 1;
    }
    cv.notify_all();
    // Keeps the step running while the test looks; otherwise its end could replace the running
    // mark and text first.
    warte(2);
  })});
  auto lauf = s->LaufeAsync(Probekontext());
  warte(1);
  // The report was queued before stage 1, so this one drain is enough to show it.
  p.Leere();
  // Up to stage 2 the checks are EXPECTs on purpose of the handshake: an ASSERT would leave the
  // test early, with the worker still waiting on its local mutex and condition variable.
  const auto& z = s->Schritteliste().Zeilen()[0];
  EXPECT_EQ(z.Marke->Text(), u"\u25B6");
  EXPECT_EQ(z.Name->FontWeight(), 700);
  EXPECT_EQ(z.Detail->Text(), u"3 von 8 MB");
  EXPECT_FALSE(s->Schritteliste().Fortschrittsbalken().IsIndeterminate());
  EXPECT_EQ(s->Schritteliste().Fortschrittsbalken().Value(), 3);
  {
    std::lock_guard l(m);
    stufe = 2;
  }
  cv.notify_all();
  EXPECT_EQ(p.Warte(lauf), 0);
  EXPECT_EQ(z.Marke->Text(), u"\u2713");
  EXPECT_EQ(z.Detail->Text(), u"Fertig.");  // a report with totals says no more than "Fertig."
}

TEST(FortschrittSeite, AbbrechenUndDanach) {
  Pumpe p;
  auto s = Seite({Schrittprobe("Paket"), Wartender("Laufzeit"), Schrittprobe("Programm")});
  auto lauf = s->LaufeAsync(Probekontext());
  // Pumps until the second row runs. By then the first step has finished, so the cancel hits a
  // known step and the rows below are predictable.
  ASSERT_TRUE(p.Bis([&] { return s->Schritteliste().Zeilen()[1].Zustand == Schrittzustand::Laeuft; }));
  Klicke(s->Abbrechenknopf());
  EXPECT_TRUE(s->AbbruchAngefordert());
  Klicke(s->Abbrechenknopf());  // a second cancel does nothing more
  EXPECT_EQ(p.Warte(lauf), 3);
  const auto& z = s->Schritteliste().Zeilen();
  EXPECT_EQ(z[0].Marke->Text(), u"\u2713");
  EXPECT_EQ(z[1].Marke->Text(), u"\u2717");
  EXPECT_EQ(z[1].Detail->Text(), u"Abgebrochen.");
  // The step after the cancelled one is never started.
  EXPECT_EQ(z[2].Zustand, Schrittzustand::Offen);
  EXPECT_EQ(s->LetzterFehler(), "Abgebrochen.");

  // After the end the button still takes clicks and changes nothing.
  EXPECT_TRUE(s->Abbrechenknopf().IsEnabled());
  Klicke(s->Abbrechenknopf());
  p.Leere();
  // The result was settled when the run ended; a late click can't change it.
  EXPECT_EQ(lauf->Ergebnis(), 3);
  EXPECT_EQ(z[2].Zustand, Schrittzustand::Offen);

  // A page cancelled before its run: the runner stops before the first step.
  auto vorher = Seite({Schrittprobe("Paket")});
  // The click comes before LaufeAsync, so the run starts with its token already fired.
  Klicke(vorher->Abbrechenknopf());
  EXPECT_EQ(p.Warte(vorher->LaufeAsync(Probekontext())), 3);
  EXPECT_EQ(vorher->Schritteliste().Zeilen()[0].Zustand, Schrittzustand::Offen);
  // No step was ended by a report, so there is no last error although the result is 3.
  EXPECT_FALSE(vorher->LetzterFehler());
}

TEST(FortschrittSeite, FehlerAusserhalbDerSchritteScheitertDasErgebnis) {
  Pumpe p;
  // A log that fails is the runner's own failure, not a step's: the result carries it.
  auto s = Seite({Schrittprobe("Paket")});
  auto k = Probekontext([](const std::string&) { throw std::runtime_error("Die Platte ist voll."); });
  auto lauf = s->LaufeAsync(k);
  // The original exception comes out of the wait, instead of the result 2 that a failing step
  // gives.
  EXPECT_EQ(ErwarteFehler<std::runtime_error>([&] { p.Warte(lauf); }), "Die Platte ist voll.");
  EXPECT_EQ(lauf->Stand(), ui::Ausgang::Gescheitert);
  // And no steps: done at once.
  EXPECT_EQ(p.Warte(Seite({})->LaufeAsync(Probekontext())), 0);
}

TEST(FortschrittSeite, ProtokollBehaeltZweihundertZeilen) {
  Pumpe p;
  auto s = Seite({Schrittprobe("Paket")});
  std::thread arbeiter([&] {
    // One line more than HoechstZeilen, so exactly the oldest must go.
    for (int i = 1; i <= 201; ++i) s->Protokollzeile("Zeile " + std::to_string(i));
  });
  arbeiter.join();
  EXPECT_TRUE(s->Protokollzeilen().empty());  // still queued
  p.Leere();
  ASSERT_EQ(s->Protokollzeilen().size(), 200u);
  std::u16string erwartet;
  for (int i = 2; i <= 201; ++i) erwartet += (i > 2 ? u"\n" : u"") + U("Zeile " + std::to_string(i));
  EXPECT_EQ(s->Protokollblock().Text(), erwartet);

  // On the page's own thread a line lands at once; ill-formed UTF-8 shows as U+FFFD.
  s->Protokollzeile("kaputt \xFF");
  EXPECT_EQ(s->Protokollzeilen().back(), u"kaputt \uFFFD");
  // The log was full with 2 to 201, so the new line pushed out "Zeile 2".
  EXPECT_EQ(s->Protokollzeilen().front(), u"Zeile 3");

  // The run's log lines reach the page through the weak sink; once the page is gone they
  // are dropped.
  auto senke = s->Zeilensenke();
  std::thread([&] { senke("aus dem Lauf"); }).join();
  p.Leere();
  EXPECT_EQ(s->Protokollzeilen().back(), u"aus dem Lauf");
  // Drops the test's reference while the sink still exists; the sink must not have kept the page
  // alive.
  s.reset();
  std::thread([&] { senke("zu spät"); }).join();
  p.Leere();
}

TEST(FortschrittSeite, ImAufDemEigenenFadenSofort) {
  Pumpe p;
  auto s = Seite({});
  int hier = 0;
  s->Im([&] { ++hier; });
  EXPECT_EQ(hier, 1);
  // Counted up by work that was handed over on another thread, hence atomic.
  std::atomic<int> dort{0};
  std::thread([&] { s->Im([&] { ++dort; }); }).join();
  // The thread has been joined, so the 0 shows that Im queued the work and returned without
  // running it.
  EXPECT_EQ(dort, 0);
  p.Leere();
  EXPECT_EQ(dort, 1);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
