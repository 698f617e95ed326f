#include "ui/core/Ausstehend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Threadkennung.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

TEST(AusstehendTest, JedeArtDesAbschlussesUndNurDerErste) {
  struct Fall {
    const char* name;
    std::function<bool(Ausstehend<int>&)> schliesse;
    Ausgang stand;
    std::string wertText;  // "" when Ergebnis() answers 7
  };
  const std::vector<Fall> faelle = {
      {"Wert", [](auto& q) { return q.Erfuelle(7); }, Ausgang::Erfuellt, ""},
      {"Fehler", [](auto& q) { return q.Scheitere(std::make_exception_ptr(basis::OperationFehler("kaputt"))); },
       Ausgang::Gescheitert, "kaputt"},
      {"Abbruch", [](auto& q) { return q.BrichAb(); }, Ausgang::Abgebrochen, "Der Vorgang wurde abgebrochen."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto a = Ausstehend<int>::Neu();
    EXPECT_EQ(a->Stand(), Ausgang::Offen);
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { a->Ergebnis(); }), "Das Ergebnis steht noch aus.");
    EXPECT_TRUE(f.schliesse(*a));
    EXPECT_EQ(a->Stand(), f.stand);
    // A late second completion of any kind changes nothing.
    EXPECT_FALSE(a->Erfuelle(1));
    EXPECT_FALSE(a->BrichAb());
    EXPECT_FALSE(a->Scheitere(std::make_exception_ptr(basis::OperationFehler("spaet"))));
    EXPECT_EQ(a->Stand(), f.stand);
    if (f.wertText.empty()) {
      EXPECT_EQ(a->Ergebnis(), 7);
      EXPECT_EQ(a->Wert(), 7);
    } else {
      EXPECT_EQ(ErwarteFehler<std::exception>([&] { a->Ergebnis(); }), f.wertText);
      EXPECT_EQ(a->Wert(), std::nullopt);
    }
  }
  EXPECT_EQ(Ausstehend<int>::Fertig(3)->Ergebnis(), 3);
  EXPECT_EQ(Ausstehend<int>::Abgebrochen()->Stand(), Ausgang::Abgebrochen);
  EXPECT_EQ(ErwarteFehler<std::exception>(
                [] { Ausstehend<int>::MitFehler(std::make_exception_ptr(basis::OperationFehler("x")))->Ergebnis(); }),
            "x");
  const auto q = Ausstehend<int>::Neu();
  EXPECT_THROW(q->Scheitere(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(q->Dann(nullptr), basis::ArgumentNullFehler);
}

// A continuation attached on a thread with a dispatcher runs there, in a pump round, never
// inside the completing call, whichever thread completes.
TEST(AusstehendTest, FortsetzungLaeuftImKontextDesAufrufers) {
  auto d = Dispatcher::Erzeuge();
  const auto ui = AktuelleThreadkennung();
  auto q = Ausstehend<std::string>::Neu();
  std::vector<std::string> log;
  q->Dann([&](const Ausstehend<std::string>& a) {
    log.push_back(a.Ergebnis() + (AktuelleThreadkennung() == ui ? " auf UI" : " anderswo"));
  });
  std::thread([&] { EXPECT_TRUE(q->Erfuelle("fertig")); }).join();
  EXPECT_TRUE(log.empty());
  // The posted continuation keeps its result alive.
  const std::weak_ptr<Ausstehend<std::string>> schwach = q;
  q.reset();
  d->Abarbeiten();
  q = schwach.lock();
  EXPECT_EQ(q, nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"fertig auf UI"});

  // Attached after the completion: still posted, not run at once.
  q = Ausstehend<std::string>::Fertig("spaet");
  q->Dann([&](const Ausstehend<std::string>& a) { log.push_back(a.Ergebnis()); });
  EXPECT_EQ(log.size(), 1u);
  d->Abarbeiten();
  EXPECT_EQ(log.back(), "spaet");
  d->Dispose();
}

TEST(AusstehendTest, OhneKontextAufDemAbschliessendenThread) {
  ASSERT_EQ(Synchronisationskontext::Aktueller(), nullptr);
  auto q = Ausstehend<int>::Neu();
  std::atomic<std::int32_t> thread{0};
  q->Dann([&](const Ausstehend<int>&) { thread = AktuelleThreadkennung(); });
  std::int32_t abschliesser = 0;
  std::thread([&] {
    abschliesser = AktuelleThreadkennung();
    q->Erfuelle(1);
  }).join();
  EXPECT_EQ(thread.load(), abschliesser);
  // Already complete: at once, on this thread.
  bool sofort = false;
  q->Dann([&](const Ausstehend<int>&) { sofort = true; });
  EXPECT_TRUE(sofort);
}

TEST(AusstehendTest, WerfendeFortsetzungWirdGemeldetUndHaeltDieAnderenNicht) {
  test::TestSenke senke(true);
  auto q = Ausstehend<int>::Neu();
  int gelaufen = 0;
  q->Dann([](const Ausstehend<int>&) { throw basis::OperationFehler("Fortsetzung kaputt"); });
  q->Dann([&](const Ausstehend<int>&) { ++gelaufen; });
  EXPECT_TRUE(q->Erfuelle(2));
  EXPECT_EQ(gelaufen, 1);
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Fortsetzung kaputt"});
}

// A dialog thread may finish after the UI thread's dispatcher has ended: the continuation is
// dropped, nothing dangles.
TEST(AusstehendTest, BeendeterDispatcherVerliertDieFortsetzung) {
  auto q = Ausstehend<int>::Neu();
  bool gelaufen = false;
  {
    auto d = Dispatcher::Erzeuge();
    q->Dann([&](const Ausstehend<int>&) { gelaufen = true; });
    d->Dispose();
  }
  std::thread([&] { EXPECT_TRUE(q->Erfuelle(1)); }).join();
  EXPECT_FALSE(gelaufen);
}

TEST(AusstehendTest, WarteAufEinemArbeiter) {
  const auto a = Ausstehend<int>::Neu();
  std::thread t([a] {
    a->Warte();
    EXPECT_EQ(a->Ergebnis(), 9);
  });
  a->Erfuelle(9);
  t.join();
}

TEST(Ausstehend, EinmalGefuelltFortsetzungenEinmal) {
  auto a = Ausstehend<int>::Neu();
  std::vector<int> gesehen;
  a->Dann([&](const Ausstehend<int>& x) { gesehen.push_back(*x.Wert()); });
  EXPECT_EQ(a->Stand(), Ausgang::Offen);
  EXPECT_TRUE(a->Erfuelle(5));
  EXPECT_FALSE(a->Erfuelle(6));
  EXPECT_FALSE(a->BrichAb());
  EXPECT_EQ(a->Wert(), 5);
  // Added afterwards, it runs at once.
  a->Dann([&](const Ausstehend<int>& x) { gesehen.push_back(*x.Wert() + 1); });
  EXPECT_EQ(gesehen, (std::vector<int>{5, 6}));
}

TEST(Ausstehend, FehlerUndAbbruch) {
  auto f = Ausstehend<int>::Neu();
  f->Scheitere(std::make_exception_ptr(std::runtime_error("weg")));
  EXPECT_EQ(f->Stand(), Ausgang::Gescheitert);
  EXPECT_FALSE(f->Wert());
  EXPECT_THROW(std::rethrow_exception(f->Fehler()), std::runtime_error);
  auto b = Ausstehend<int>::Neu();
  bool gerufen = false;
  b->Dann([&](const Ausstehend<int>& x) { gerufen = x.Stand() == Ausgang::Abgebrochen; });
  b->BrichAb();
  EXPECT_TRUE(gerufen);
}

TEST(Ausstehend, VonEinemAnderenFaden) {
  for (int runde = 0; runde < 50; ++runde) {
    auto a = Ausstehend<int>::Neu();
    std::atomic<int> gerufen{0};
    std::thread t([&] { a->Erfuelle(runde); });
    a->Dann([&](const Ausstehend<int>&) { ++gerufen; });
    t.join();
    EXPECT_EQ(gerufen.load(), 1);
    EXPECT_EQ(a->Wert(), runde);
  }
}

}  // namespace
}  // namespace varnek::ui
