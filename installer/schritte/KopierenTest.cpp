/*
 * Runs the copy step on small made-up packages in a temporary folder and checks the resulting
 * tree. PaketProbe supplies the context, a recording system and packages whose file contents carry
 * their version, so a test can tell from the text which package a file came from. The local
 * Kopiere runs a whole step and also checks its progress reports.
 */
#include "installer/schritte/Kopieren.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/schritte/Anhalten.h"
#include "installer/testhilfe/PaketProbe.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;
using test::PaketProbe;

std::string Lies(const std::string& pfad) { return basis::LiesDatei(basis::PfadAus(pfad)); }

// Expects exactly two reports, service before database, so a change to the order or wording of the
// texts breaks each test that uses it. An empty `fassung` stands for a package of unknown version.
void Kopiere(PaketProbe& t, const std::string& paket, const std::string& fassung) {
  t.k.SetPaket(paket);
  t.k.SetFassung(fassung);
  std::vector<Stand> staende;
  Kopieren().AusfuehrenAsync(t.k, [&](const Stand& s) { staende.push_back(s); }, {});
  EXPECT_EQ(staende, (std::vector<Stand>{{"Kopiere dienst …", 0, 0}, {"Kopiere datenbank …", 0, 0}}));
}

TEST(Kopieren, ErsteInstallationInEinenLeerenOrdner) {
  PaketProbe t;
  // Before the first copy there is nothing to stop, so that step reports itself as skipped.
  // Copying fails as well, because no package is set yet.
  EXPECT_THROW(Anhalten().AusfuehrenAsync(t.k, [](const Stand&) {}, {}), Uebersprungen);
  EXPECT_THROW(Kopieren().AusfuehrenAsync(t.k, [](const Stand&) {}, {}), basis::OperationFehler);

  Kopiere(t, t.Lege("paket", PaketProbe::Paket("2.4.42")), "2.4.42");
  for (const char* o :
       {"programm", "daten", "daten/datenbank", "daten/ocr", "daten/ki", "daten/ki/arbeit", "protokolle", "tessdata"})
    EXPECT_TRUE(fs::is_directory(basis::PfadAus(t.In(o)))) << o;
  EXPECT_EQ(Lies(t.In("programm/dienst/wwwroot/index.html")), "<p>2.4.42</p>");
  EXPECT_EQ(Lies(t.In("programm/datenbank/schema.sql")), "create table 2.4.42;");
  EXPECT_EQ(Lies(t.In("FASSUNG")), "2.4.42\n");
  for (const char* datei : {"starten.ps1", "deinstallieren.ps1", "LIESMICH.txt", "einstellungen.beispiel"})
    EXPECT_TRUE(fs::is_regular_file(basis::PfadAus(t.In(datei)))) << datei;
  // The installer's own path may be empty, and then no copy is expected.
  if (!t.k.Installer().empty()) {
    EXPECT_TRUE(fs::is_regular_file(basis::PfadAus(t.In("fristwerk-installer.exe"))));
  }
  // Copying works on files alone and must not call the system interface, so the single call
  // recorded further down comes from stopping.
  EXPECT_TRUE(t.system->Aufrufe().empty());

  // Now there is something to stop.
  Anhalten().AusfuehrenAsync(t.k, [](const Stand&) {}, {});
  EXPECT_EQ(t.system->Aufrufe(), std::vector<std::string>{"AnhaltenAsync " + t.App()});
}

TEST(Kopieren, AktualisierungErsetztDasProgrammUndBehaeltDaten) {
  PaketProbe t;
  // "alt.dll" exists only in the old package, so its absence later proves that the program folder
  // was replaced and not merely overwritten.
  Kopiere(t, t.Lege("alt", PaketProbe::Paket("2.4.41", {{"dienst/alt.dll", "alt"}})), "2.4.41");
  t.ordner.Schreibe("Programm/daten/datenbank/faelle.db", "Fälle");
  t.ordner.Schreibe("Programm/protokolle/dienst.log", "log");
  t.ordner.Schreibe("Programm/tessdata/deu.traineddata", "deu");
  t.ordner.Schreibe("Programm/LIESMICH.txt", "eigene Notiz");

  test::Dateien neu = PaketProbe::Paket("2.4.42");
  // Without this file in the new package, the user's edited copy has to survive; if the package
  // contained it, it would be overwritten.
  neu.erase("LIESMICH.txt");
  t.k.SetFassung("");
  Kopiere(t, t.Lege("neu", neu), "");
  EXPECT_FALSE(fs::exists(basis::PfadAus(t.In("programm/dienst/alt.dll"))));
  EXPECT_EQ(Lies(t.In("programm/dienst/Fristwerk.Dienst.dll")), "dienst 2.4.42");
  EXPECT_EQ(Lies(t.In("daten/datenbank/faelle.db")), "Fälle");
  EXPECT_EQ(Lies(t.In("protokolle/dienst.log")), "log");
  EXPECT_EQ(Lies(t.In("tessdata/deu.traineddata")), "deu");
  EXPECT_EQ(Lies(t.In("LIESMICH.txt")), "eigene Notiz");
  // An empty version is recorded as "unbekannt", so the file is never left with a blank line.
  EXPECT_EQ(Lies(t.In("FASSUNG")), "unbekannt\n");
}

// A program folder inside the package would copy into itself until the path is too long.
TEST(Kopieren, ProgrammordnerUndPaketUeberschneidenSich) {
  // Both directions are refused: the package inside the program folder, and the program folder
  // inside the package.
  for (const bool paketInnen : {false, true}) {
    SCOPED_TRACE(paketInnen ? "Paket im Programmordner" : "Programmordner im Paket");
    PaketProbe t;
    const std::string paket = t.Lege(paketInnen ? "Programm/paket" : "paket", PaketProbe::Paket("2.4.42"));
    if (!paketInnen) {
      Installationswahl w = t.k.Wahl();
      w.Programmordner = t.ordner.Unter("paket/app");
      t.k.SetWahl(w);
    }
    t.k.SetPaket(paket);
    try {
      Kopieren().AusfuehrenAsync(t.k, [](const Stand&) {}, {});
      // Reached only if nothing was thrown; an exception of another type would leave the test and
      // fail it too.
      ADD_FAILURE() << "kopiert";
    } catch (const Schrittfehler& f) {
      EXPECT_EQ(f.Was(), "Der Programmordner überschneidet sich mit dem Paket");
      EXPECT_EQ(f.Warum(), "Der Programmordner „" + t.k.Wahl().Programmordner + "“ liegt im Paketordner „" + paket +
                               "“ oder enthält ihn.");
    }
    // The overlap is checked before any folder is created, so neither place may show a trace of
    // the attempt.
    EXPECT_FALSE(fs::exists(basis::PfadAus(t.In("programm"))));
    EXPECT_FALSE(fs::exists(basis::PfadAus(paket) / "app"));
  }
}

// This function merges into the target: equal names are overwritten and "bleibt.txt" stays,
// whereas the step itself deletes its target folders first.
TEST(Kopieren, KopiereOrdnerUeberschreibtUndBrichtAb) {
  PaketProbe t;
  const std::string von = t.Lege("von", {{"a.txt", "neu"}, {"unter/b.txt", "b"}});
  t.ordner.Schreibe("nach/a.txt", "alt");
  t.ordner.Schreibe("nach/bleibt.txt", "x");
  Kopieren::KopiereOrdner(von, t.ordner.Unter("nach"), {});
  EXPECT_EQ(Lies(t.ordner.Unter("nach/a.txt")), "neu");
  EXPECT_EQ(Lies(t.ordner.Unter("nach/unter/b.txt")), "b");
  EXPECT_EQ(Lies(t.ordner.Unter("nach/bleibt.txt")), "x");

  basis::AbbruchQuelle quelle;
  // The token is cancelled before the copy starts, so not even the first file may arrive. Only the
  // file is checked, not whether the empty folder was created.
  quelle.Abbrechen();
  EXPECT_THROW(Kopieren::KopiereOrdner(von, t.ordner.Unter("nach2"), quelle.Token()), basis::AbbruchFehler);
  EXPECT_FALSE(fs::exists(basis::PfadAus(t.ordner.Unter("nach2/a.txt"))));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
