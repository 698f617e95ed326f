/*
 * Checks the step lists, the path rules and the removal of an installation. The removal tests lay
 * out a program folder inside the temporary folder of a PaketProbe, call EntfernenAsync on its
 * context and compare the returned text, the files left on disk, the recorded system calls and the
 * log lines. Texts and call lists are compared exactly, so a change of wording or order in the
 * removal shows up here.
 */
#include "installer/Vorgaenge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/schritte/PaketFinden.h"
#include "installer/testhilfe/PaketProbe.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using test::PaketProbe;

// Reduces a list to its step names in order, so that one comparison covers content, count and
// sequence.
std::vector<std::string> Namen(const Vorgaenge::Liste& liste) {
  std::vector<std::string> namen;
  for (const auto& s : liste) namen.push_back(s->Name());
  return namen;
}

TEST(Vorgaenge, Schrittlisten) {
  // The lists are only built and no step is run, so nothing is fetched from this address.
  const auto paket = std::make_shared<PaketFinden>(std::nullopt, std::nullopt, "http://127.0.0.1:9/", std::nullopt);
  const auto installieren = Vorgaenge::Installieren(paket);
  EXPECT_EQ(Namen(installieren),
            (std::vector<std::string>{"Paket finden", "Laufende Fassung anhalten", "Programm kopieren",
                                      "Programm Fristwerk", ".NET-Laufzeit", "Einstellungen", "Tesseract",
                                      "Lokales Lesemodell", "Lokales Textmodell", "Claude Code",
                                      "Autostart und Verknüpfungen", "Fristwerk starten", "Auf Fristwerk warten"}));
  // Compares the pointers: the first step has to be the very object passed in, because the caller
  // and Programmschritt share it.
  EXPECT_EQ(installieren[0], paket);
  EXPECT_EQ(Namen(Vorgaenge::Aktualisieren(paket)),
            (std::vector<std::string>{"Paket finden", "Laufende Fassung anhalten", "Programm kopieren",
                                      "Programm Fristwerk", ".NET-Laufzeit", "Einstellungen",
                                      "Autostart und Verknüpfungen", "Fristwerk starten", "Auf Fristwerk warten"}));
  EXPECT_THROW(Vorgaenge::Installieren(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(Vorgaenge::Aktualisieren(nullptr), basis::ArgumentNullFehler);
}

TEST(Vorgaenge, PfadRegeln) {
  // The cases cover letter case, mixed separators, a sibling that merely shares the beginning of
  // the name, the reversed relation, a drive root as folder and an empty path.
  struct Fall {
    const char* pfad;
    const char* ordner;
    bool liegtIn;
  } faelle[] = {
      {"C:\\Fristwerk", "c:\\fristwerk", true},
      {"C:\\Fristwerk\\daten", "C:\\Fristwerk", true},
      {"C:\\Fristwerk/daten", "C:\\Fristwerk", true},
      {"C:\\Fristwerkzeug", "C:\\Fristwerk", false},
      {"C:\\Fristwerk", "C:\\Fristwerk\\daten", false},
      {"C:\\x", "C:\\", true},
      {"", "C:\\Fristwerk", false},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Vorgaenge::LiegtIn(f.pfad, f.ordner), f.liegtIn) << f.pfad << " in " << f.ordner;
  // Resolves ".." and drops the trailing separator; an empty path stays empty instead of raising.
  EXPECT_EQ(Vorgaenge::Voll("C:\\a\\b\\..\\c\\"), "C:\\a\\c");
  EXPECT_EQ(Vorgaenge::Voll(""), "");
  // Letter case is ignored beyond ASCII too, which matters for German folder names.
  EXPECT_TRUE(Vorgaenge::Gleich("C:\\Ä", "c:\\ä"));
}

// An installed program folder: program parts, user data and a foreign file of the user.
void Installiere(PaketProbe& t, const std::string& briefe) {
  // All parts lie under "Programm", the program folder of the probe. The letters folder is written
  // as FWK_BRIEFE, so the tests can expect the removal to name it in its summary.
  t.ordner.Schreibe("Programm/FASSUNG", "2.4.42\n");
  t.ordner.Schreibe("Programm/einstellungen.env", "FWK_PORT=18080\r\nFWK_BRIEFE=" + briefe + "\r\n");
  t.ordner.Schreibe("Programm/programm/dienst/d.dll", "d");
  t.ordner.Schreibe("Programm/dotnet/dotnet", "d");
  t.ordner.Schreibe("Programm/starten.ps1", "s");
  t.ordner.Schreibe("Programm/stopp", "");
  t.ordner.Schreibe("Programm/daten/datenbank/f.db", "f");
  t.ordner.Schreibe("Programm/einrichtung.json", "{}");
}

TEST(Vorgaenge, EntfernenOhneAlles) {
  PaketProbe t;
  const std::string briefe = t.ordner.Unter("Briefe");
  Installiere(t, briefe);
  t.ordner.Schreibe("Briefe/brief.pdf", "b");
  // Starts as true to show that a successful removal sets it back to false.
  bool keine = true;
  const std::string text = Vorgaenge::EntfernenAsync(&t.k, false, {}, &keine);
  EXPECT_FALSE(keine);
  EXPECT_EQ(text, "Das Programm ist entfernt. Fälle und Einstellungen bleiben in " + t.App() + ", die Briefe in " +
                      briefe + ".");
  // A sample from Programmteile, folders as well as single files.
  for (const char* weg : {"programm", "dotnet", "starten.ps1", "stopp", "FASSUNG"})
    EXPECT_FALSE(fs::exists(basis::PfadAus(t.In(weg)))) << weg;
  for (const char* bleibt : {"daten/datenbank/f.db", "einstellungen.env", "einrichtung.json"})
    EXPECT_TRUE(fs::exists(basis::PfadAus(t.In(bleibt)))) << bleibt;
  // The order is part of the expectation: the product is stopped before its system entries are
  // taken back.
  EXPECT_EQ(t.system->Aufrufe(), (std::vector<std::string>{"AnhaltenAsync " + t.App(), "AutostartEntfernen " + t.App(),
                                                           "VerknuepfungenEntfernen " + t.App(), "EintragEntfernen"}));
  EXPECT_TRUE(t.Hat("Entfernt (Programm): " + t.App()));
  EXPECT_TRUE(fs::exists(basis::PfadAus(briefe) / "brief.pdf"));
}

// Runs the full removal twice: with letters beside the program folder, which then vanishes, and
// with letters inside "daten", which keeps that part and so the program folder.
TEST(Vorgaenge, EntfernenAllesLoeschtNutzerdatenAberNieDieBriefe) {
  struct Fall {
    const char* briefe;  // relative to the program folder, or outside it
    bool bleibt;
  } faelle[] = {{"../Briefe", false}, {"daten/briefe", true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.briefe);
    PaketProbe t;
    // Voll resolves the ".." of the first case, so the path in the settings has the same form as
    // the one expected in the summary.
    const std::string briefe = Vorgaenge::Voll(t.In(f.briefe));
    Installiere(t, briefe);
    // Schreibe is given paths relative to the probe's folder, so the absolute letters path is
    // converted back first.
    t.ordner.Schreibe(basis::PfadText(fs::relative(basis::PfadAus(briefe), t.ordner.pfad) / "brief.pdf"), "b");
    const std::string text = Vorgaenge::EntfernenAsync(&t.k, true, {});
    std::string erwartet = "Fristwerk ist entfernt. Die Briefe in " + briefe + " bleiben.";
    if (f.bleibt) erwartet += " Der Ordner " + t.App() + " bleibt mit allem, was nicht zu Fristwerk gehört.";
    EXPECT_EQ(text, erwartet);
    EXPECT_TRUE(fs::exists(basis::PfadAus(briefe) / "brief.pdf"));
    EXPECT_EQ(fs::exists(basis::PfadAus(t.App())), f.bleibt);
    EXPECT_FALSE(fs::exists(basis::PfadAus(t.In("einstellungen.env"))));
    // The database survives in the second case because "daten" is skipped as a whole, not just its
    // letters.
    EXPECT_EQ(fs::exists(basis::PfadAus(t.In("daten/datenbank/f.db"))), f.bleibt);
    EXPECT_TRUE(t.Hat("Entfernt (alles): " + t.App()));
  }
}

TEST(Vorgaenge, EntfernenVerweigertEinenOrdnerOhneInstallation) {
  for (const bool alles : {false, true}) {
    PaketProbe t;
    // Both names are on the list of program parts, so they would be deleted if the check for an
    // installation did not hold. There is no "einstellungen.env", which is what makes the folder
    // foreign.
    t.ordner.Schreibe("Programm/programm/eigenes.txt", "gehört dem Nutzer");
    t.ordner.Schreibe("Programm/FASSUNG", "nicht von uns");
    // Starts as false, the opposite of what a refusal has to report.
    bool keine = false;
    EXPECT_EQ(Vorgaenge::EntfernenAsync(&t.k, alles, {}, &keine),
              "In " + t.App() + " liegt keine Installation von Fristwerk. Es wurde nichts gelöscht.");
    EXPECT_TRUE(keine);
    EXPECT_TRUE(fs::exists(basis::PfadAus(t.In("programm/eigenes.txt"))));
    EXPECT_TRUE(fs::exists(basis::PfadAus(t.In("FASSUNG"))));
    if (alles) {
      // The folder is stopped and unregistered as before; nothing is deleted.
      EXPECT_EQ(t.system->Aufrufe().size(), 4u);
      EXPECT_TRUE(t.Hat("Entfernen (alles) abgelehnt, keine Installation: " + t.App()));
    } else {
      // Without "alles" the refusal comes before the first system call, so not even a stop is
      // recorded.
      EXPECT_TRUE(t.system->Aufrufe().empty());
      EXPECT_TRUE(t.Hat("Entfernen (Programm) abgelehnt, keine Installation: " + t.App()));
    }
  }
  EXPECT_THROW(Vorgaenge::EntfernenAsync(nullptr, false, {}), basis::ArgumentNullFehler);
}

TEST(Vorgaenge, LoeschenEinzeln) {
  PaketProbe t;
  std::vector<std::string> fehler;
  const std::string datei = t.ordner.Schreibe("a/b.txt", "x");
  // A path that does not exist is no failure; the empty fehler at the end proves it.
  Vorgaenge::Loesche(t.ordner.Unter("gibtsnicht"), fehler);
  // The folder still holds b.txt here. Once that is deleted, the first call removes the folder and
  // the second returns true because nothing is there any more.
  EXPECT_FALSE(Vorgaenge::LoescheWennLeer(t.ordner.Unter("a")));
  Vorgaenge::Loesche(datei, fehler);
  EXPECT_TRUE(Vorgaenge::LoescheWennLeer(t.ordner.Unter("a")));
  EXPECT_TRUE(Vorgaenge::LoescheWennLeer(t.ordner.Unter("a")));
  EXPECT_TRUE(fehler.empty());
  Weg::Datei(t.ordner.Schreibe("c.txt", "c"));
  // The file is already gone, and the second call passes without raising.
  Weg::Datei(t.ordner.Unter("c.txt"));
  EXPECT_FALSE(fs::exists(basis::PfadAus(t.ordner.Unter("c.txt"))));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
