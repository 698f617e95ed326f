#include "ui/hosts/VarnekApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/ITaskleistendienst.h"
#include "ui/hosts/Plattformhost.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

struct Probefenster : IHauptfenster {
  std::vector<IVarnekHost*> gezeigtAuf;
  std::shared_ptr<HeadlessFenster> hostfenster;
  void Show(IVarnekHost& host) override {
    gezeigtAuf.push_back(&host);
    if (auto* headless = dynamic_cast<HeadlessHost*>(&host))
      hostfenster = headless->ErzeugeHeadlessFenster(FensterOptionen{});
  }
};

struct Probeanwendung : VarnekApp {
  bool mitFenster = false;
  bool fehlerBeimStart = false;
  bool ohneFenster = false;
  std::vector<std::string> ablauf;
  IVarnekHost* host = nullptr;
  std::optional<HostArt> hostArt;
  bool dispatcherBeimStart = false;
  ITaskleistendienst* dienstBeimStart = nullptr;
  std::shared_ptr<Probefenster> fenster = std::make_shared<Probefenster>();
  std::vector<bool> gesehen;

  bool MitHauptfenster() const override { return mitFenster; }
  void BeimStart(IVarnekHost& h) override {
    ablauf.push_back("BeimStart");
    host = &h;
    hostArt = h.Art();
    dispatcherBeimStart = Dispatcher::Aktueller() != nullptr;
    dienstBeimStart = AktuellerTaskleistendienst();
    if (fehlerBeimStart) throw std::runtime_error("kaputt");
    Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Normal, [this] { ablauf.push_back("Arbeit"); });
  }
  std::shared_ptr<IHauptfenster> ErzeugeHauptfenster() override {
    ablauf.push_back("ErzeugeHauptfenster");
    if (ohneFenster) return nullptr;
    return fenster;
  }
  void BeiUnbehandelterAusnahme(const UnbehandelteAusnahmeEventArgs& args) override {
    gesehen.push_back(args.Behandelt);
    const_cast<UnbehandelteAusnahmeEventArgs&>(args).Behandelt = !args.Behandelt;
  }
};

class VarnekAppTest : public ::testing::Test {
protected:
  void TearDown() override { VarnekApp::Beende(); }
  std::size_t Abonnenten() const { return Anwendung::UnhandledException().Anzahl(); }
};

TEST_F(VarnekAppTest, OhneAnwendungNichtsVerbunden) {
  const std::size_t vorher = Abonnenten();
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { VarnekApp::Starte(nullptr, HostArt::Headless); }),
            "Der Wert darf nicht fehlen. (Parameter „anwendung“)");
  EXPECT_EQ(Abonnenten(), vorher);
}

TEST_F(VarnekAppTest, LaufOhneFensterIstImmerHeadless) {
  for (std::optional<HostArt> wahl :
       {std::optional<HostArt>(), std::optional(HostArt::Windows), std::optional(HostArt::Android)}) {
    auto app = std::make_shared<Probeanwendung>();
    EXPECT_EQ(VarnekApp::Starte(app, wahl), 0);
    EXPECT_EQ(app->hostArt, HostArt::Headless);
    EXPECT_TRUE(app->dispatcherBeimStart);
    EXPECT_NE(app->dienstBeimStart, nullptr);
    EXPECT_EQ(app->ablauf, (std::vector<std::string>{"BeimStart", "Arbeit"}));
    EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
    EXPECT_EQ(AktuellerTaskleistendienst(), nullptr);
  }
}

TEST_F(VarnekAppTest, FensterlaufAufHeadlessZeigtHauptfenster) {
  auto app = std::make_shared<Probeanwendung>();
  app->mitFenster = true;
  EXPECT_EQ(VarnekApp::Starte(app, HostArt::Headless), 0);
  EXPECT_EQ(app->ablauf, (std::vector<std::string>{"BeimStart", "ErzeugeHauptfenster", "Arbeit"}));
  ASSERT_EQ(app->fenster->gezeigtAuf.size(), 1u);
  EXPECT_EQ(app->fenster->gezeigtAuf[0], app->host);
  EXPECT_EQ(app->hostArt, HostArt::Headless);
  ASSERT_NE(app->fenster->hostfenster, nullptr);
}

TEST_F(VarnekAppTest, UnbekanntePlattformMitFenster) {
  const std::size_t vorher = Abonnenten();
  auto app = std::make_shared<Probeanwendung>();
  app->mitFenster = true;
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { VarnekApp::Starte(app, std::nullopt); }),
            "Varnek.UI kennt diese Plattform nicht; mit VARNEK_UI_HOST=headless läuft die Anwendung "
            "ohne Fenster.");
  EXPECT_EQ(Abonnenten(), vorher);
  EXPECT_TRUE(app->ablauf.empty());
  EXPECT_THROW(VarnekApp::Starte(app, std::nullopt), basis::NichtUnterstuetztFehler);
}

TEST_F(VarnekAppTest, HostOhneUmsetzungVerbindetAberLaeuftNicht) {
  struct Fall {
    HostArt art;
    std::string teil;
  };
  std::vector<Fall> faelle = {
      {HostArt::Linux,
       "Der Host Linux läuft nicht auf dieser Plattform (oder ist für diese RuntimeIdentifier "
       "abgeschaltet)."},
      {HostArt::MacOS, "Der Host MacOS läuft nicht"},
      {HostArt::Browser, "Der Host Browser läuft nicht"},
      {HostArt::Android, "Varnek.UI.App.VarnekAppActivity"},
      {HostArt::IOS, "Varnek.UI.App.VarnekAppDelegate"},
  };
  // Only the Windows build has the Windows host.
  if (!ErzeugePlattformhost(HostArt::Windows))
    faelle.push_back({HostArt::Windows,
                      "Der Host Windows läuft nicht auf dieser Plattform (oder ist für diese "
                      "RuntimeIdentifier abgeschaltet)."});
  const std::size_t vorher = Abonnenten();
  for (const Fall& f : faelle) {
    auto app = std::make_shared<Probeanwendung>();
    app->mitFenster = true;
    EXPECT_THAT(ErwarteFehler<basis::NichtUnterstuetztFehler>([&] { VarnekApp::Starte(app, f.art); }),
                testing::HasSubstr(f.teil))
        << Text(f.art);
    EXPECT_TRUE(app->ablauf.empty());
    // Connected once, and each start replaces the connection of the one before.
    EXPECT_EQ(Abonnenten(), vorher + 1);
  }
}

TEST_F(VarnekAppTest, FehlerDerAnwendungVerlaesstStarte) {
  auto app = std::make_shared<Probeanwendung>();
  app->fehlerBeimStart = true;
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { VarnekApp::Starte(app, HostArt::Headless); }), "kaputt");
  EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
  EXPECT_EQ(AktuellerTaskleistendienst(), nullptr);

  auto ohne = std::make_shared<Probeanwendung>();
  ohne->mitFenster = true;
  ohne->ohneFenster = true;
  EXPECT_THROW(VarnekApp::Starte(ohne, HostArt::Headless), basis::OperationFehler);
  EXPECT_EQ(Dispatcher::Aktueller(), nullptr);
}

TEST_F(VarnekAppTest, VerbindungLaesstBehandeltWieSieIst) {
  auto app = std::make_shared<Probeanwendung>();
  VarnekApp::Starte(app, HostArt::Headless);
  auto ausnahme = std::make_exception_ptr(std::runtime_error("x"));
  EXPECT_FALSE(Anwendung::Melde(ausnahme));
  bool danach = false;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& a) {
    danach = true;
    a.Behandelt = true;
  });
  EXPECT_TRUE(Anwendung::Melde(ausnahme));
  EXPECT_TRUE(danach);
  EXPECT_EQ(app->gesehen, (std::vector<bool>{false, false}));

  // A later start takes the reports over.
  auto zweite = std::make_shared<Probeanwendung>();
  VarnekApp::Starte(zweite, HostArt::Headless);
  Anwendung::Melde(ausnahme);
  EXPECT_EQ(app->gesehen.size(), 2u);
  EXPECT_EQ(zweite->gesehen.size(), 1u);
}

}  // namespace
}  // namespace varnek::ui
