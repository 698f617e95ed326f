/*
 * Puts the package's program files into the program folder, for a first installation as well as an
 * update. AusfuehrenAsync first refuses a missing package or overlapping folders, then lets
 * Schuetze prepare the folders, and only then copies, so a refused run changes nothing on disk.
 * The user's data survives an update because only "dienst" and "datenbank" below "programm" are
 * deleted.
 */
#include "installer/schritte/Kopieren.h"

#include <set>
#include <vector>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/produkt/Installiert.h"
#include "installer/system/Dateiwerk.h"
#include "installer/system/Ordnerschutz.h"
#include "installer/wahl/Ordnerpruefung.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {

// Parent first, so that a folder created new inherits from its protected parent.
const std::vector<std::string>& Arbeitsordner() {
  static const std::vector<std::string> ordner{"programm", "daten",           "daten/datenbank", "daten/ocr",
                                               "daten/ki", "daten/ki/arbeit", "protokolle",      "tessdata"};
  return ordner;
}

// The package's files for the program folder; the ".sh" scripts serve systems other than
// Windows, where the stand-in integration starts "starten.sh".
const std::vector<std::string>& Skripte() {
  static const std::vector<std::string> namen{
      "starten.ps1", "deinstallieren.ps1", "LIESMICH.txt", "einstellungen.beispiel", "starten.sh", "deinstallieren.sh"};
  return namen;
}

}  // namespace

void Kopieren::KopiereOrdner(const std::string& quelle, const std::string& ziel, const basis::Abbruch& abbruch) {
  Dateiwerk::KopiereOrdner(basis::PfadAus(quelle), basis::PfadAus(ziel), abbruch);
}

void Kopieren::Schuetze(const std::string& programmordner) {
  const fs::path app = basis::PfadAus(programmordner);
  // A folder that exists but holds no recognised installation belongs to the user, so its own
  // access rules must stay as they are.
  const bool fremd = Dateiwerk::Da(app) && !Installiert::Lies(programmordner);
  if (!fremd) {
    Ordnerschutz::Programmordner(programmordner);
    for (const std::string& o : Arbeitsordner()) Ordnerschutz::NurFuerMich(basis::PfadText(app / basis::PfadAus(o)));
    return;
  }
  // Holds the folders created in this run. If "daten" existed but "daten/ki" did not, "daten/ki"
  // gets its own access list and "daten/ki/arbeit" inherits from it.
  std::set<fs::path> neu;
  for (const std::string& o : Arbeitsordner()) {
    const fs::path pfad = app / basis::PfadAus(o);
    // Has to be read before the next call, after which a new folder could not be told from an old
    // one.
    const bool da = Dateiwerk::Da(pfad);
    Ordnerschutz::NurFuerMich(basis::PfadText(pfad));
    if (da) continue;
    if (!neu.contains(pfad.parent_path())) Ordnerschutz::ZugriffslisteWindows(basis::PfadText(pfad));
    neu.insert(pfad);
  }
}

void Kopieren::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) {
  if (!k.Paket()) throw basis::OperationFehler("Das Paket ist noch nicht gefunden.");
  const std::string& programmordner = k.Wahl().Programmordner;
  const fs::path app = basis::PfadAus(programmordner);
  const fs::path paket = basis::PfadAus(*k.Paket());
  // A program folder inside the package would be copied into itself until the path is too
  // long; one that holds the package would replace the package's own folders.
  if (Ordnerpruefung::Ueberschneiden(programmordner, *k.Paket()))
    throw Schrittfehler(
        "Der Programmordner überschneidet sich mit dem Paket",
        "Der Programmordner „" + programmordner + "“ liegt im Paketordner „" + *k.Paket() + "“ oder enthält ihn.",
        "Bitte einen Programmordner außerhalb des Pakets wählen.");

  Schuetze(programmordner);

  for (const char* name : {"dienst", "datenbank"}) {
    if (p) p(Stand{std::string("Kopiere ") + name + " …", 0, 0});
    const fs::path ziel = app / "programm" / name;
    // Deleting first removes files that the new package no longer contains; copying alone would
    // leave them behind.
    Dateiwerk::Loesche(ziel);
    Dateiwerk::KopiereOrdner(paket / name, ziel, abbruch);
  }

  // A script missing from the package is skipped, and a copy already in the program folder stays.
  for (const std::string& name : Skripte())
    if (Dateiwerk::IstDatei(paket / name)) Dateiwerk::Kopiere(paket / name, app / name);

  // Written after both folders are copied, so a run that is aborted during copying does not yet
  // announce the new version.
  basis::ErsetzeDatei(app / "FASSUNG", (k.Fassung().empty() ? std::string("unbekannt") : k.Fassung()) + "\n");

  const fs::path kopie = app / "fristwerk-installer.exe";
  // If the installer was started from the program folder, source and target are the same file and
  // there is nothing to copy.
  if (!k.Installer().empty() && Dateiwerk::IstDatei(basis::PfadAus(k.Installer())) &&
      !Ordnerpruefung::Gleich(k.Installer(), basis::PfadText(kopie)))
    Dateiwerk::Kopiere(basis::PfadAus(k.Installer()), kopie);
}

}  // namespace varnek::fristwerk::installer
