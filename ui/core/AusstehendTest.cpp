#include "ui/core/Ausstehend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ui/core/Dispatcher.h"
#include "ui/core/TestSenke.h"
#include "ui/core/Threadkennung.h"

namespace varnek::ui {
namespace {

using test::FehlerText;

TEST(AusstehendTest, JedeArtDesAbschlussesUndNurDerErste) {
  struct Fall {
    const char* name;
    std::function<bool(AusstehendQuelle<int>&)> schliesse;
    AusstehendStand stand;
    std::string wertText;  // "" when Wert() answers 7
  };
  const std::vector<Fall> faelle = {
      {"Wert", [](auto& q) { return q.Erfuelle(7); }, AusstehendStand::Erfolgreich, ""},
      {"Fehler", [](auto& q) { return q.Scheitere(std::make_exception_ptr(basis::OperationFehler("kaputt"))); },
       AusstehendStand::Gescheitert, "kaputt"},
      {"Abbruch", [](auto& q) { return q.Breche(); }, AusstehendStand::Abgebrochen, "Der Vorgang wurde abgebrochen."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    AusstehendQuelle<int> q;
    const auto a = q.Ergebnis();
    EXPECT_EQ(a.Stand(), AusstehendStand::Offen);
    EXPECT_EQ(FehlerText([&] { a.Wert(); }), "Das Ergebnis steht noch aus.");
    EXPECT_TRUE(f.schliesse(q));
    EXPECT_EQ(a.Stand(), f.stand);
    // A late second completion of any kind changes nothing.
    EXPECT_FALSE(q.Erfuelle(1));
    EXPECT_FALSE(q.Breche());
    EXPECT_FALSE(q.Scheitere(std::make_exception_ptr(basis::OperationFehler("spaet"))));
    EXPECT_EQ(a.Stand(), f.stand);
    if (f.wertText.empty())
      EXPECT_EQ(a.Wert(), 7);
    else
      EXPECT_EQ(FehlerText([&] { a.Wert(); }), f.wertText);
  }
  EXPECT_EQ(Ausstehend<int>::Erledigt(3).Wert(), 3);
  EXPECT_EQ(Ausstehend<int>::Abgebrochen().Stand(), AusstehendStand::Abgebrochen);
  EXPECT_EQ(FehlerText([] { Ausstehend<int>().Stand(); }), "Hinter diesem Ergebnis steht kein Vorgang.");
  AusstehendQuelle<int> q;
  EXPECT_THROW(q.Scheitere(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(q.Ergebnis().Weiter(nullptr), basis::ArgumentNullFehler);
}

// A continuation attached on a thread with a dispatcher runs there, in a pump round, never
// inside the completing call, whichever thread completes.
TEST(AusstehendTest, FortsetzungLaeuftImKontextDesAufrufers) {
  auto d = Dispatcher::Erzeuge();
  const auto ui = AktuelleThreadkennung();
  AusstehendQuelle<std::string> q;
  std::vector<std::string> log;
  q.Ergebnis().Weiter([&](const Ausstehend<std::string>& a) {
    log.push_back(a.Wert() + (AktuelleThreadkennung() == ui ? " auf UI" : " anderswo"));
  });
  std::thread([&] { EXPECT_TRUE(q.Erfuelle("fertig")); }).join();
  EXPECT_TRUE(log.empty());
  d->Abarbeiten();
  EXPECT_EQ(log, std::vector<std::string>{"fertig auf UI"});

  // Attached after the completion: still posted, not run at once.
  q.Ergebnis().Weiter([&](const Ausstehend<std::string>&) { log.push_back("spaet"); });
  EXPECT_EQ(log.size(), 1u);
  d->Abarbeiten();
  EXPECT_EQ(log.back(), "spaet");
  d->Dispose();
}

TEST(AusstehendTest, OhneKontextAufDemAbschliessendenThread) {
  ASSERT_EQ(Synchronisationskontext::Aktueller(), nullptr);
  AusstehendQuelle<int> q;
  std::atomic<std::int32_t> thread{0};
  q.Ergebnis().Weiter([&](const Ausstehend<int>&) { thread = AktuelleThreadkennung(); });
  std::int32_t abschliesser = 0;
  std::thread([&] {
    abschliesser = AktuelleThreadkennung();
    q.Erfuelle(1);
  }).join();
  EXPECT_EQ(thread.load(), abschliesser);
  // Already complete: at once, on this thread.
  bool sofort = false;
  q.Ergebnis().Weiter([&](const Ausstehend<int>&) { sofort = true; });
  EXPECT_TRUE(sofort);
}

TEST(AusstehendTest, WerfendeFortsetzungWirdGemeldetUndHaeltDieAnderenNicht) {
  test::TestSenke senke(true);
  AusstehendQuelle<int> q;
  int gelaufen = 0;
  q.Ergebnis().Weiter([](const Ausstehend<int>&) { throw basis::OperationFehler("Fortsetzung kaputt"); });
  q.Ergebnis().Weiter([&](const Ausstehend<int>&) { ++gelaufen; });
  EXPECT_TRUE(q.Erfuelle(2));
  EXPECT_EQ(gelaufen, 1);
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Fortsetzung kaputt"});
}

// A dialog thread may finish after the UI thread's dispatcher has ended: the continuation is
// dropped, nothing dangles.
TEST(AusstehendTest, BeendeterDispatcherVerliertDieFortsetzung) {
  AusstehendQuelle<int> q;
  bool gelaufen = false;
  {
    auto d = Dispatcher::Erzeuge();
    q.Ergebnis().Weiter([&](const Ausstehend<int>&) { gelaufen = true; });
    d->Dispose();
  }
  std::thread([&] { EXPECT_TRUE(q.Erfuelle(1)); }).join();
  EXPECT_FALSE(gelaufen);
}

TEST(AusstehendTest, WarteAufEinemArbeiter) {
  AusstehendQuelle<int> q;
  const auto a = q.Ergebnis();
  std::thread t([a] {
    a.Warte();
    EXPECT_EQ(a.Wert(), 9);
  });
  q.Erfuelle(9);
  t.join();
}

}  // namespace
}  // namespace varnek::ui
