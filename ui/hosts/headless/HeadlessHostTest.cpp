/*
 * Checks how the host runs an application callback, which thread state it leaves behind, and how
 * it keeps its windows and task bar symbols. Dispatcher and task bar service are looked up per
 * thread, so tests share them: whatever a test installs itself it must also remove, or the next
 * one starts from a different state. Failure cases compare the state after the throw with the
 * state before the run.
 */
#include "ui/hosts/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Synchronisationskontext.h"
#include "ui/hosts/headless/HeadlessFenster.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// Answers with empty values and ignores notifications, because the task bar test needs nothing but
// distinct identities to compare.
struct Symbol : ITaskleistensymbol {
  std::shared_ptr<const BitmapSource> Bild() const override { return nullptr; }
  std::u16string Tooltip() const override { return {}; }
  std::shared_ptr<const NativesMenue> Kontextmenue() const override { return nullptr; }
  void MeldeAktiviert() override {}
  void MeldeDoppelklick() override {}
  void MeldeBallonGeklickt() override {}
  void MeldeBallonGeschlossen() override {}
};

TEST(HeadlessHost, LeererRueckrufIstFehler) {
  HeadlessHost host;
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { host.Starte(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „anwendungsStart“)");
  // The empty callback is refused before a dispatcher is created, so the thread is left untouched.
  EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
}

// Work that queues itself again runs once per round; the host stops after 1000 rounds.
TEST(HeadlessHost, PumptHoechstensTausendRunden) {
  HeadlessHost host;
  int laeufe = 0;
  // A named std::function is needed so that the work can post itself again. It is captured by
  // reference and must therefore outlive the run.
  std::function<void()> wieder = [&] {
    ++laeufe;
    Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Hintergrund, wieder);
  };
  // The first run comes from the callback's post and each further one from the run before it, so
  // 1000 rounds give 1000 runs and the last post is left undone.
  host.Starte([&] { Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Normal, wieder); });
  EXPECT_EQ(laeufe, HeadlessHost::HoechstRunden);
  EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
}

TEST(HeadlessHost, KetteEndetVonSelbst) {
  HeadlessHost host;
  std::vector<int> reihe;
  // The callback finishes before the pump starts, hence -1 first. Then priority beats posting
  // order: the input work (0) overtakes the normal work (1) posted before it, and the background
  // work (3) comes last.
  host.Starte([&] {
    auto* d = Dispatcher::Aktueller();
    d->Post(DispatcherPrioritaet::Normal, [&, d] {
      reihe.push_back(1);
      d->Post(DispatcherPrioritaet::Hintergrund, [&] { reihe.push_back(3); });
    });
    d->Post(DispatcherPrioritaet::Eingabe, [&] { reihe.push_back(0); });
    reihe.push_back(-1);
  });
  EXPECT_EQ(reihe, (std::vector<int>{-1, 0, 1, 3}));
}

TEST(HeadlessHost, VorhandenerDispatcherBleibt) {
  auto eigener = Dispatcher::Erzeuge();
  Synchronisationskontext* kontext = Synchronisationskontext::Aktueller();
  HeadlessHost host;
  bool lief = false;
  host.Starte([&] { eigener->Post(DispatcherPrioritaet::Normal, [&] { lief = true; }); });
  EXPECT_TRUE(lief);
  EXPECT_EQ(Dispatcher::Aktueller(), eigener.get());
  EXPECT_FALSE(eigener->Beendet());
  EXPECT_EQ(Synchronisationskontext::Aktueller(), kontext);
  // The host left this dispatcher alone because it did not create it, so the test has to end it.
  eigener->Dispose();
}

TEST(HeadlessHost, ThreadzustandNachFehlerWiederhergestellt) {
  struct Fremd : ITaskleistendienst {
    void Zeige(const std::shared_ptr<ITaskleistensymbol>&) override {}
    void Entferne(const std::shared_ptr<ITaskleistensymbol>&) override {}
  } fremd;
  SetzeTaskleistendienst(&fremd);
  Synchronisationskontext* kontext = Synchronisationskontext::Aktueller();
  // Covers both places a throw can come from: the callback itself, before any pumping, and queued
  // work run by the pump.
  for (bool imRueckruf : {true, false}) {
    HeadlessHost host;
    ITaskleistendienst* waehrend = nullptr;
    EXPECT_THROW(host.Starte([&] {
      waehrend = AktuellerTaskleistendienst();
      if (imRueckruf) throw std::runtime_error("Rückruf");
      Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Normal, [] { throw std::runtime_error("Arbeit"); });
    }),
                 std::runtime_error);
    EXPECT_EQ(waehrend, &host.Taskleiste());
    EXPECT_EQ(AktuellerTaskleistendienst(), &fremd);
    EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
    EXPECT_EQ(Synchronisationskontext::Aktueller(), kontext);
  }
  // The slot holds a plain pointer to a local, so it is emptied before that local goes out of
  // scope.
  SetzeTaskleistendienst(nullptr);
}

// A service the application put in the slot during the run stays there.
TEST(HeadlessHost, FremderDienstWaehrendDesLaufsBleibt) {
  HeadlessHost andere;
  HeadlessHost host;
  host.Starte([&] { SetzeTaskleistendienst(&andere.Taskleiste()); });
  EXPECT_EQ(AktuellerTaskleistendienst(), &andere.Taskleiste());
  // Empties the slot while the other host, which owns the service in it, still exists.
  SetzeTaskleistendienst(nullptr);
}

TEST(HeadlessHost, ErzeugtFensterUndFuehrtListe) {
  HeadlessHost host;
  EXPECT_EQ(host.Darstellung(), SystemDarstellung::Headless());
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { host.ErzeugeHeadlessFenster(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „optionen“)");
  FensterOptionen o;
  o.Titel = u"Fristwerk";
  // A width below 1 is raised to 1, and the NaN height below ends up as 600.
  o.Breite = 0.5;
  o.Hoehe = std::numeric_limits<double>::quiet_NaN();
  o.OhneRahmen = true;
  auto a = host.ErzeugeHeadlessFenster(o);
  auto b = host.ErzeugeHeadlessFenster(FensterOptionen{});
  EXPECT_EQ(a->Groesse(), (Size{1, 600}));
  EXPECT_EQ(a->Titel(), u"Fristwerk");
  EXPECT_EQ(b->Titel(), u"");
  EXPECT_TRUE(a->Optionen().OhneRahmen);
  EXPECT_FALSE(a->Gezeigt());
  EXPECT_EQ(a->Host(), &host);
  ASSERT_EQ(host.Fenster().size(), 2u);
  EXPECT_EQ(host.Fenster()[0], a);
  // Disposal takes the window off the host's list even though the test still holds a reference to
  // it.
  a->Dispose();
  ASSERT_EQ(host.Fenster().size(), 1u);
  EXPECT_EQ(host.Fenster()[0], b);
}

TEST(HeadlessTaskleiste, ZeigtJedesSymbolEinmal) {
  HeadlessTaskleiste t;
  auto a = std::make_shared<Symbol>();
  auto b = std::make_shared<Symbol>();
  t.Zeige(a);
  t.Zeige(b);
  // Showing a symbol again counts as a call but neither adds nor moves an entry: three calls, two
  // symbols.
  t.Zeige(a);
  EXPECT_EQ(t.ZeigeAufrufe(), 3);
  EXPECT_EQ(t.Symbole(), (std::vector<std::shared_ptr<ITaskleistensymbol>>{a, b}));
  t.Entferne(a);
  EXPECT_EQ(t.Symbole(), (std::vector<std::shared_ptr<ITaskleistensymbol>>{b}));
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { t.Zeige(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „symbol“)");
  EXPECT_EQ(t.ZeigeAufrufe(), 3);
}

}  // namespace
}  // namespace varnek::ui
