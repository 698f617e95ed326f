#include "installer/schritte/Autostart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "installer/ablauf/Kontext.h"
#include "installer/schritte/Starten.h"
#include "installer/testhilfe/Probesystem.h"

namespace varnek::fristwerk::installer {
namespace {

using test::Probesystem;

constexpr const char* App = "/opt/fristwerk-probe";

struct Lauf {
  std::shared_ptr<Probesystem> system = std::make_shared<Probesystem>();
  Kontext k;

  explicit Lauf(Installationswahl w = {})
      : k(
            [&] {
              w.Programmordner = App;
              return w;
            }(),
            system, nullptr, nullptr, Zeitgeber::System()) {}
};

struct Fall {
  const char* titel;
  bool neu;
  bool wahlAutostart, wahlVerknuepfungen;  // the choice
  bool hatAutostart, hatVerknuepfungen;    // the installation as it is
  std::vector<std::string> aufrufe;
};

TEST(Autostart, NeuFolgtDerWahlAktualisierungDerInstallation) {
  const std::string app = App;
  const std::vector<Fall> faelle = {
      {"neu, alles gewählt",
       true,
       true,
       true,
       false,
       false,
       {"Autostart", "VerknuepfungenEntfernen " + app, "Startmenueeintrag", "Verknuepfungen", "Eintrag"}},
      {"neu, nichts gewählt",
       true,
       false,
       false,
       true,
       true,
       {"VerknuepfungenEntfernen " + app, "Startmenueeintrag", "Eintrag"}},
      {"Aktualisierung, Person hat Verknüpfungen und Autostart entfernt",
       false,
       true,
       true,
       false,
       false,
       {"HatAutostart " + app, "HatVerknuepfungen " + app, "VerknuepfungenEntfernen " + app, "Startmenueeintrag",
        "Eintrag"}},
      {"Aktualisierung, beides vorhanden, Wahl sagt nein",
       false,
       false,
       false,
       true,
       true,
       {"HatAutostart " + app, "Autostart", "HatVerknuepfungen " + app, "VerknuepfungenEntfernen " + app,
        "Startmenueeintrag", "Verknuepfungen", "Eintrag"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    Installationswahl w;
    w.Autostart = f.wahlAutostart;
    w.Verknuepfungen = f.wahlVerknuepfungen;
    Lauf lauf(w);
    lauf.k.SetNeu(f.neu);
    lauf.system->hatAutostart = f.hatAutostart;
    lauf.system->hatVerknuepfungen = f.hatVerknuepfungen;
    Autostart().AusfuehrenAsync(lauf.k, [](const Stand&) {}, {});
    EXPECT_EQ(lauf.system->Aufrufe(), f.aufrufe);
  }
}

TEST(Autostart, TestmodusUeberspringtOhneSystemaufruf_StartenLaeuftTrotzdem) {
  Lauf lauf;
  lauf.k.SetTestmodus(true);
  try {
    Autostart().AusfuehrenAsync(lauf.k, [](const Stand&) {}, {});
    FAIL() << "kein Überspringen";
  } catch (const Uebersprungen& u) {
    EXPECT_EQ(u.Grund(), "Testmodus: kein Autostart, keine Verknüpfungen, kein Eintrag zum Entfernen.");
  }
  EXPECT_TRUE(lauf.system->Aufrufe().empty());

  Starten().AusfuehrenAsync(lauf.k, [](const Stand&) {}, {});
  EXPECT_EQ(lauf.system->Aufrufe(), std::vector<std::string>{"WaechterStarten " + std::string(App)});
}

}  // namespace
}  // namespace varnek::fristwerk::installer
