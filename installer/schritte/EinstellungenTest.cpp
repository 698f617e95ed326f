/*
 * Runs the settings step on temporary folders and checks what it leaves in the context and on
 * disk. Lauf builds a context around its own test folder, puts a sample template into the package
 * folder and collects the progress texts; its helpers then read the result back. An existing
 * "einstellungen.env" has to be placed before Fuehre() runs, since its presence decides between a
 * new installation and a completed one. The port tests depend on which ports the machine has free,
 * so they occupy a port themselves, make an expectation conditional or skip.
 */
#include "installer/schritte/Einstellungen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/produkt/Einstellungsdatei.h"
#include "installer/system/Ports.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/testhilfe/Testsockel.h"
#include "installer/wahl/Einrichtungsangaben.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

// Holds an empty password, a preset port and a key that no test input contains, so a generated
// value, a replaced value and a key merely carried over from the template can be told apart.
constexpr const char* Beispiel = "# Beispiel\nVARNEKSQL_SA_PASSWORD=\nFWK_PORT=18080\nFWK_NEU_IN_DIESER_FASSUNG=ja\n";

// The order of the members matters: app and briefe are built from wurzel, and the initialiser of k
// reads both, so these three have to stay declared before k.
struct Lauf {
  Probeordner wurzel;
  std::string app = wurzel.Unter("Fristwerk");
  std::string briefe = wurzel.Unter("Briefe");
  Kontext k;
  std::vector<std::string> staende;

  // Both folders in `w` are overwritten here, so a test can choose port, password and groups
  // through `w`, but not the folders.
  explicit Lauf(Installationswahl w = {})
      : k(
            [&] {
              w.Programmordner = app;
              w.Briefordner = briefe;
              return w;
            }(),
            nullptr, nullptr, nullptr, Zeitgeber::System()) {
    k.SetPaket(wurzel.Unter("paket"));
    wurzel.Schreibe("paket/einstellungen.beispiel", Beispiel);
  }
  // The tests read files and context as soon as this returns, so they rely on the step having
  // finished by then.
  void Fuehre() {
    Einstellungen().AusfuehrenAsync(k, [this](const Stand& s) { staende.push_back(s.Text); }, {});
  }
  std::string Env() const { return basis::LiesDatei(basis::PfadAus(app) / "einstellungen.env"); }
  std::map<std::string, std::string> Werte() const { return Einstellungsdatei::Lies(Env()); }
  bool Gibt(const std::string& name) const { return fs::exists(basis::PfadAus(app) / name); }
};

// Two draws of 24 characters coincide with a chance of about 1 in 10^42, so the inequality is a
// fair check of randomness. The length 0 is allowed and gives an empty string; only a negative
// count throws.
TEST(Einstellungen, Zufall) {
  const std::string a = Einstellungen::Zufall(24), b = Einstellungen::Zufall(24);
  EXPECT_EQ(a.size(), 24u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_not_of(Einstellungen::Alphabet), std::string::npos);
  EXPECT_EQ(Einstellungen::Alphabet.size(), 57u);
  EXPECT_EQ(Einstellungen::Zufall(0), "");
  EXPECT_THROW(Einstellungen::Zufall(-1), basis::BereichFehler);
}

TEST(Einstellungen, SchreibeNurFuerMich) {
  Probeordner o;
  const std::string datei = o.Schreibe("e.env", "alt");
  // A leftover sibling must not block the next write, although the sibling is created with a call
  // that fails on existing files.
  o.Schreibe("e.env.neu", "Rest eines abgebrochenen Laufs");
  Einstellungen::SchreibeNurFuerMich(datei, "A=ä\r\n");
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(datei)), "A=\xC3\xA4\r\n");
  EXPECT_FALSE(fs::exists(o.pfad / "e.env.neu"));

  // The byte 0xFF occurs nowhere in well-formed UTF-8. The text has to be rejected before the
  // move, so the file keeps its former content.
  EXPECT_THROW(Einstellungen::SchreibeNurFuerMich(datei, "A=\xFF"), basis::ArgumentFehler);
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(datei)), "A=\xC3\xA4\r\n");
}

TEST(Einstellungen, NeueInstallation) {
  const std::int32_t port = FreierPort();
  Installationswahl w;
  w.Port = port;
  w.Kennwort = "ein langes Kennwort";
  Lauf l(w);
  const std::string gemeinsam = l.wurzel.Unter("Eingang/gemeinsam");
  // Two groups share one inbox folder.
  Installationswahl mitOrdnern = l.k.Wahl();
  // The shared folder is listed twice, and the second mention must not make the step fail.
  mitOrdnern.Gruppen = {{"Steuern", {gemeinsam}}, {"Gerichtsfälle", {gemeinsam, l.wurzel.Unter("Eingang/g")}}};
  l.k.SetWahl(mitOrdnern);
  l.wurzel.Schreibe("Fristwerk/einstellungen.env.neu", "alt");

  l.Fuehre();
  EXPECT_TRUE(l.k.Neu());
  EXPECT_EQ(l.k.Port(), port);
  EXPECT_EQ(l.k.Wahl().Port, port);
  // A progress text appears here only when a port is moved; the chosen one was free, so none is
  // expected.
  EXPECT_TRUE(l.staende.empty());

  const auto werte = l.Werte();
  EXPECT_EQ(werte.at("FWK_PORT"), std::to_string(port));
  EXPECT_EQ(werte.at("FWK_NEU_IN_DIESER_FASSUNG"), "ja");
  EXPECT_EQ(werte.at("FWK_BRIEFE"), l.briefe);
  const std::string sa = werte.at("VARNEKSQL_SA_PASSWORD");
  EXPECT_EQ(sa.size(), 24u);
  EXPECT_EQ(sa.find_first_not_of(Einstellungen::Alphabet), std::string::npos);
  // The database must not get the service's port. Its default is expected only if it is free on
  // this machine, hence the condition below.
  const std::int32_t datenbank = std::stoi(werte.at("FWK_VSQL_PORT"));
  EXPECT_NE(datenbank, port);
  if (Ports::Frei(Einstellungen::Datenbankport)) {
    EXPECT_EQ(datenbank, Einstellungen::Datenbankport);
  }
  EXPECT_FALSE(l.Gibt("einstellungen.env.neu"));

  const std::string einrichtung = basis::LiesDatei(basis::PfadAus(l.app) / "einrichtung.json");
  // Only the Argon2id hash may reach the file, never the password itself. The prefix pins the cost
  // settings: 65536 KiB of memory, three passes, one lane.
  EXPECT_NE(einrichtung.find("\"kennwortHash\": \"argon2id$v=19$m=65536,t=3,p=1$"), std::string::npos);
  EXPECT_EQ(einrichtung.find("ein langes Kennwort"), std::string::npos);
  EXPECT_NE(einrichtung.find("Gerichtsf\\u00E4lle"), std::string::npos);

  EXPECT_TRUE(fs::is_directory(basis::PfadAus(gemeinsam)));
  EXPECT_TRUE(fs::is_directory(basis::PfadAus(l.wurzel.Unter("Eingang/g"))));
  for (const char* unter : {"NewDokument", "Import", "ablage"})
    EXPECT_TRUE(fs::is_directory(basis::PfadAus(l.briefe) / unter)) << unter;
}

TEST(Einstellungen, BelegterPortWirdVerschoben) {
  // The socket holds its port as long as the object lives, so it has to outlive the run.
  Testsockel belegt("127.0.0.1");
  ASSERT_NE(belegt.Port(), 0);
  Installationswahl w;
  w.Port = belegt.Port();
  w.Kennwort = "";
  Lauf l(w);
  l.Fuehre();
  // Which port the step moves to depends on the machine. The test therefore takes it from the
  // context and compares the choice, the settings file and the message with it.
  const std::int32_t neu = l.k.Port();
  EXPECT_NE(neu, belegt.Port());
  EXPECT_EQ(l.k.Wahl().Port, neu);
  EXPECT_EQ(l.Werte().at("FWK_PORT"), std::to_string(neu));
  ASSERT_FALSE(l.staende.empty());
  EXPECT_EQ(l.staende.front(),
            "Port " + std::to_string(belegt.Port()) + " ist belegt, Fristwerk nimmt " + std::to_string(neu) + ".");
  // No password: the set-up file carries no hash.
  EXPECT_EQ(basis::LiesDatei(basis::PfadAus(l.app) / "einrichtung.json"),
            Einrichtungsangaben::Schreibe({std::nullopt, w.Gruppen}));
}

TEST(Einstellungen, DatenbankportWeichtDemDienstAus) {
  // If 11333 were busy, the service's own port would be moved and the conflict under test would
  // not arise.
  if (!Ports::Frei(Einstellungen::Datenbankport)) GTEST_SKIP() << "11333 ist belegt";
  Installationswahl w;
  w.Port = Einstellungen::Datenbankport;
  Lauf l(w);
  l.Fuehre();
  EXPECT_EQ(l.k.Port(), Einstellungen::Datenbankport);
  // The service has taken 11333, so the database has to end on a higher port.
  EXPECT_GT(std::stoi(l.Werte().at("FWK_VSQL_PORT")), Einstellungen::Datenbankport);
}

// With a settings file present, its port 18090 wins over the chosen 18080, and the choice itself
// stays unchanged. Existing lines keep their values, keys known only to the template are added,
// and no set-up file is written.
TEST(Einstellungen, VorhandeneEinstellungenWerdenErgaenzt) {
  Installationswahl w;
  w.Port = 18080;
  Lauf l(w);
  const std::string vorher = "VARNEKSQL_SA_PASSWORD=geheim\r\nFWK_PORT=18090\r\nFWK_EIGEN=1\r\n";
  l.wurzel.Schreibe("Fristwerk/einstellungen.env", vorher);
  l.Fuehre();
  EXPECT_FALSE(l.k.Neu());
  EXPECT_EQ(l.k.Port(), 18090);
  EXPECT_EQ(l.k.Wahl().Port, 18080);
  EXPECT_FALSE(l.Gibt("einrichtung.json"));
  EXPECT_EQ(l.Env(), Einstellungsdatei::Ergaenzen(vorher, Beispiel));
  EXPECT_EQ(l.Werte().at("FWK_NEU_IN_DIESER_FASSUNG"), "ja");
  EXPECT_EQ(l.Werte().at("VARNEKSQL_SA_PASSWORD"), "geheim");
  EXPECT_TRUE(l.staende.empty());
}

// Only plain digits within range count as a port: "+18090", " 18090" and 99999999999, which
// exceeds 32 bits, each end at 18080. A letters folder that is empty or only spaces falls back to
// the chosen one.
TEST(Einstellungen, PortUndBriefordnerAusDerDatei) {
  struct Fall {
    const char* titel;
    std::string zeilen;
    std::int32_t port;
    bool eigenerBriefordner;
  };
  const std::vector<Fall> faelle = {
      {"Ziffern", "FWK_PORT=18090\nFWK_BRIEFE=%\n", 18090, true},
      {"Vorzeichen", "FWK_PORT=+18090\n", 18080, false},
      {"Leerzeichen", "FWK_PORT= 18090\nFWK_BRIEFE=  \n", 18080, false},
      {"zu gross", "FWK_PORT=99999999999\nFWK_BRIEFE=\n", 18080, false},
      {"fehlt", "FWK_ANDERES=1\n", 18080, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    Lauf l;
    const std::string eigen = l.wurzel.Unter("EigeneBriefe");
    std::string zeilen = f.zeilen;
    // The "%" stands for a folder inside the test folder, whose path is known only once Lauf
    // exists.
    if (const auto pos = zeilen.find('%'); pos != std::string::npos) zeilen.replace(pos, 1, eigen);
    l.wurzel.Schreibe("Fristwerk/einstellungen.env", zeilen);
    l.Fuehre();
    EXPECT_EQ(l.k.Port(), f.port);
    const std::string briefe = f.eigenerBriefordner ? eigen : l.briefe;
    EXPECT_TRUE(fs::is_directory(basis::PfadAus(briefe) / "ablage"));
    // Unter() only forms the path, so this folder exists only if the step took it from the file.
    EXPECT_EQ(fs::exists(basis::PfadAus(eigen)), f.eigenerBriefordner);
  }
}

// Without a package the template comes from the program folder. Its byte-order mark must not
// become part of the first key, or the count would be 0. Without a template the settings file
// stays byte for byte the same.
TEST(Einstellungen, BeispielAusDemProgrammordnerOderKeins) {
  for (const bool imProgrammordner : {true, false}) {
    SCOPED_TRACE(imProgrammordner ? "im Programmordner" : "keins");
    Lauf l;
    l.k.SetPaket(std::nullopt);
    if (imProgrammordner)
      l.wurzel.Schreibe("Fristwerk/einstellungen.beispiel",
                        "\xEF\xBB\xBF"
                        "FWK_AUS_DEM_ORDNER=1\n");
    l.wurzel.Schreibe("Fristwerk/einstellungen.env", "FWK_PORT=18090\n");
    l.Fuehre();
    EXPECT_EQ(l.Werte().count("FWK_AUS_DEM_ORDNER"), imProgrammordner ? 1u : 0u);
    if (!imProgrammordner) {
      EXPECT_EQ(l.Env(), "FWK_PORT=18090\n");
    }
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer
