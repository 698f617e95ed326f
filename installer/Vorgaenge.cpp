/*
 * Builds the ordered step lists for installing and updating, and removes an installation from its
 * folder and from the system. A removal first decides whether the folder is an installation, then
 * stops the product and takes back its system entries, then deletes by fixed lists of names
 * relative to the program folder. Names outside those lists are not touched, so foreign files keep
 * the folder alive. Paths that resist deletion are collected in one vector and named at the end of
 * the summary, so one locked file does not end the removal.
 */
#include "installer/Vorgaenge.h"

#include <filesystem>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/integration/ISystem.h"
#include "installer/produkt/Installiert.h"
#include "installer/schritte/Anhalten.h"
#include "installer/schritte/Autostart.h"
#include "installer/schritte/Einstellungen.h"
#include "installer/schritte/Kopieren.h"
#include "installer/schritte/Laufzeit.h"
#include "installer/schritte/LokalesLesemodell.h"
#include "installer/schritte/PaketFinden.h"
#include "installer/schritte/Programmschritt.h"
#include "installer/schritte/Starten.h"
#include "installer/schritte/Tesseract.h"
#include "installer/schritte/Warten.h"
#include "installer/system/Dateiwerk.h"
#include "installer/wahl/Installationswahl.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {

std::string Verbunden(const std::string& ordner, const std::string& teil) {
  return basis::PfadText(basis::PfadAus(ordner) / basis::PfadAus(teil));
}

void Protokolliere(const Kontext& k, const std::string& text) { k.Protokoll()(text); }

bool IstTrenner(char c) { return c == '/' || c == '\\'; }

// The default program folder's parent ("Varnek") was made with it by the installation; a
// folder the user chose may have had its parent before.
void LoescheVorgabeelternWennLeer(const std::string& app) {
  // Both sides go through Voll, so a trailing separator makes no difference. An empty result means
  // that the path could not be formed, and then nothing is deleted.
  const std::string voll = Vorgaenge::Voll(app);
  if (voll.empty() || !Vorgaenge::Gleich(voll, Vorgaenge::Voll(Orte::Vorgabe().Programmordner))) return;
  Vorgaenge::LoescheWennLeer(basis::PfadText(basis::PfadAus(voll).parent_path()));
}

}  // namespace

// The order of the list is the order of the run. One PaketFinden object serves as the first step
// and is also handed to Programmschritt, so both work on the same state. Its Quelle() is read
// here, while the list is built, and not when the Claude Code step runs.
Vorgaenge::Liste Vorgaenge::Installieren(const std::shared_ptr<PaketFinden>& paket) {
  if (!paket) throw basis::ArgumentNullFehler("paket");
  return {paket,
          std::make_shared<Anhalten>(),
          std::make_shared<Kopieren>(),
          std::make_shared<Programmschritt>(paket),
          std::make_shared<Laufzeit>(),
          std::make_shared<Einstellungen>(),
          std::make_shared<Tesseract>(),
          std::make_shared<LokalesLesemodell>(),
          std::make_shared<LokalesTextmodell>(),
          ClaudeCodeSchritt(paket->Quelle()),
          std::make_shared<Autostart>(),
          std::make_shared<Starten>(),
          std::make_shared<Warten>()};
}

// The install list without Tesseract, the two local models and Claude Code; the remaining steps
// keep their relative order.
Vorgaenge::Liste Vorgaenge::Aktualisieren(const std::shared_ptr<PaketFinden>& paket) {
  if (!paket) throw basis::ArgumentNullFehler("paket");
  return {paket,
          std::make_shared<Anhalten>(),
          std::make_shared<Kopieren>(),
          std::make_shared<Programmschritt>(paket),
          std::make_shared<Laufzeit>(),
          std::make_shared<Einstellungen>(),
          std::make_shared<Autostart>(),
          std::make_shared<Starten>(),
          std::make_shared<Warten>()};
}

// "einstellungen.env" in this list is also the mark by which EntfernenAsync recognises an
// installation. As it is no program part, it outlives a removal without "alles", and such a
// removal can be repeated.
const std::vector<std::string>& Vorgaenge::Nutzerteile() {
  static const std::vector<std::string> teile{"daten",      "symbole",         "einstellungen.env", "einrichtung.json",
                                              "ordner.env", "datenbank.umzug", "dienst-im-programm"};
  return teile;
}

// These names are deleted with everything in them on every removal, so a name that may hold user
// data belongs in Nutzerteile instead.
const std::vector<std::string>& Vorgaenge::Programmteile() {
  static const std::vector<std::string> teile{"programm",
                                              "dotnet",
                                              "dotnet.neu",
                                              "protokolle",
                                              "tessdata",
                                              "FASSUNG",
                                              "starten.ps1",
                                              "starten.sh",
                                              "deinstallieren.ps1",
                                              "deinstallieren.sh",
                                              "installieren.ps1",
                                              "installieren.sh",
                                              "LIESMICH.txt",
                                              "einstellungen.beispiel",
                                              "fristwerk-installer.exe",
                                              "stopp",
                                              "neustart"};
  return teile;
}

std::string Vorgaenge::EntfernenAsync(Kontext* k, bool alles, const basis::Abbruch& abbruch, bool* keineInstallation) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (keineInstallation) *keineInstallation = false;
  const std::string app = k->App();
  const fs::path appPfad = basis::PfadAus(app);
  const std::string keine = "In " + app + " liegt keine Installation von Fristwerk. Es wurde nichts gelöscht.";
  // Looks at the disk on each call, so the second check below sees the state after the product was
  // stopped.
  const auto ohneEinstellungen = [&] { return !Dateiwerk::Da(appPfad / "einstellungen.env"); };

  // Without "alles" a folder that is no installation is left completely alone: stopping
  // processes under it or removing the real installation's entries would harm both.
  if (!alles && ohneEinstellungen()) {
    Protokolliere(*k, "Entfernen (Programm) abgelehnt, keine Installation: " + app);
    if (keineInstallation) *keineInstallation = true;
    return keine;
  }

  // Stopping comes before deleting, because Windows does not delete the file of a running program.
  // The calls that take back autostart, shortcuts and the uninstall entry are made even when the
  // folder itself is gone.
  ISystem& system = k->System();
  if (Dateiwerk::IstOrdner(appPfad)) system.AnhaltenAsync(app, abbruch);
  system.AutostartEntfernen(app);
  system.VerknuepfungenEntfernen(app);
  system.EintragEntfernen();

  // Has to be read before the deletions below, which take away "FASSUNG" and "einstellungen.env".
  // Without an installation record, or without a letters folder in it, the folder from the current
  // choice is used.
  const std::optional<Installiert> inst = Installiert::Lies(app);
  const std::string briefe = inst && inst->Briefordner() ? *inst->Briefordner() : k->Wahl().Briefordner;
  std::vector<std::string> fehler;
  bool bleibt = false;

  if (!alles) {
    LoescheTeile(*k, app, fehler);
  } else {
    // With "alles", either a readable installation record or the settings file is enough to go on;
    // only when both are absent is the deletion refused. The system calls above have been made by
    // then.
    if (!inst && ohneEinstellungen()) {
      Protokolliere(*k, "Entfernen (alles) abgelehnt, keine Installation: " + app);
      if (keineInstallation) *keineInstallation = true;
      return keine;
    }
    LoescheTeile(*k, app, fehler);
    const std::string briefeVoll = briefe.empty() ? std::string() : Voll(briefe);
    for (const std::string& teil : Nutzerteile()) {
      const std::string pfad = Verbunden(app, teil);
      // A user part that is or contains the letters folder is skipped whole. With letters in
      // "daten/briefe", all of "daten" stays, the database included, while "einstellungen.env" and
      // the other user parts still go.
      if (!briefe.empty() && LiegtIn(briefeVoll, Voll(pfad))) {
        bleibt = true;
        continue;
      }
      Loesche(pfad, fehler);
    }
    // Anything left over, be it a foreign file, a skipped part or one that resisted, keeps the
    // folder. Its parent is considered only once the folder is gone, since it could not be empty
    // before.
    if (!LoescheWennLeer(app))
      bleibt = true;
    else
      LoescheVorgabeelternWennLeer(app);
  }

  Protokolliere(*k, std::string("Entfernt (") + (alles ? "alles" : "Programm") + "): " + app);

  std::string text;
  if (alles) {
    text = "Fristwerk ist entfernt. Die Briefe in " + briefe + " bleiben.";
    if (bleibt) text += " Der Ordner " + app + " bleibt mit allem, was nicht zu Fristwerk gehört.";
  } else {
    text = "Das Programm ist entfernt. Fälle und Einstellungen bleiben in " + app + ", die Briefe in " + briefe + ".";
  }
  if (!fehler.empty()) {
    text += " Nicht löschen liess sich: ";
    for (std::size_t i = 0; i < fehler.size(); ++i) text += (i ? ", " : "") + fehler[i];
    text += ".";
  }
  return text;
}

void Vorgaenge::LoescheTeile(Kontext&, const std::string& app, std::vector<std::string>& fehler) {
  for (const std::string& teil : Programmteile()) Loesche(Verbunden(app, teil), fehler);
}

// A missing path counts as done and adds nothing to fehler. Exceptions other than the two caught
// here pass on to the caller.
void Vorgaenge::Loesche(const std::string& pfad, std::vector<std::string>& fehler) {
  const fs::path p = basis::PfadAus(pfad);
  if (!Dateiwerk::Da(p)) return;
  try {
    Dateiwerk::Loesche(p);
  } catch (const basis::EinAusgabeFehler&) {
    fehler.push_back(pfad);
  } catch (const basis::ZugriffFehler&) {
    fehler.push_back(pfad);
  }
}

bool Vorgaenge::LoescheWennLeer(const std::string& pfad) {
  const fs::path p = basis::PfadAus(pfad);
  std::error_code ec;
  if (!Dateiwerk::Da(p)) return true;
  // symlink_status looks at the link itself, so a link to an empty folder gives false and stays. A
  // folder whose content cannot be read also gives false.
  if (!fs::is_directory(fs::symlink_status(p, ec)) || !fs::is_empty(p, ec) || ec) return false;
  // fs::remove does not delete a folder with content, so a file that appears after the check above
  // is kept and the result is false.
  return fs::remove(p, ec) && !ec;
}

// Trailing separators go so that the results can be compared and shown alike: "C:\a\b\..\c\"
// becomes "C:\a\c".
std::string Vorgaenge::Voll(std::string_view pfad) {
  std::string voll;
  try {
    voll = basis::VollerPfad(pfad);
  } catch (const basis::Fehler&) {
    return {};
  }
  while (!voll.empty() && IstTrenner(voll.back())) voll.pop_back();
  return voll;
}

bool Vorgaenge::Gleich(std::string_view a, std::string_view b) { return basis::PfadGleich(a, b); }

// An empty path, which Voll returns on failure, lies in no folder. The comparison goes by whole
// path parts: "C:\Fristwerkzeug" is not inside "C:\Fristwerk".
bool Vorgaenge::LiegtIn(std::string_view pfad, std::string_view ordner) {
  if (pfad.empty()) return false;
  return Gleich(pfad, ordner) || basis::LiegtIn(pfad, ordner);
}

// Folders are left alone, and a link counts by itself, whether or not its target exists. Unlike
// Vorgaenge::Loesche, a failed deletion is raised to the caller.
void Weg::Datei(const std::string& pfad) {
  const fs::path p = basis::PfadAus(pfad);
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(p, ec)) || fs::is_symlink(fs::symlink_status(p, ec)))
    Dateiwerk::Loesche(p);
}

}  // namespace varnek::fristwerk::installer
