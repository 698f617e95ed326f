/*
 * Builds the closing screen from a run's code, its context and an optional error text. Code 0
 * leads to the hints and buttons for opening the program; every other code leads to the error
 * text, the log's location and a way back. Both branches fill the same button list, which ends up
 * as one row under the texts.
 */
#include "installer/wizard/fenster/FertigSeite.h"

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/produkt/Programmort.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/fenster/Hauptfenster.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::fristwerk::installer::wizard {

namespace {
// Called from the initialiser list, so a missing context throws before the constructor body reads
// through it. The window is checked earlier: with both missing, the error names "f".
std::shared_ptr<Kontext> Pruefe(std::shared_ptr<Kontext> k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  return k;
}
}  // namespace

FertigSeite::FertigSeite(Hauptfenster* f, std::int32_t code, std::shared_ptr<Kontext> k,
                         std::optional<std::string> letzterFehler)
    : fenster_(&basis::NichtNull(f, "f")), code_(code), k_(Pruefe(std::move(k))) {
  spalte_ = Bildschirmspalte();
  Hauptfenster* fenster = fenster_;
  const Installationswahl& wahl = k_->Wahl();
  // Code 3 differs from the other failures in its title alone; code 2, for example, gets "Die
  // Einrichtung ist nicht fertig" with the same texts and buttons below.
  if (code_ != 0) {
    spalte_->Children().Add(Bausteine::Titel(code_ == 3 ? "Abgebrochen" : "Die Einrichtung ist nicht fertig"));
    spalte_->Children().Add(Bausteine::Fehlertext(letzterFehler ? *letzterFehler : Hauptfenster::Schrittfehler));
    const std::string protokoll = fenster_->Umwelt().Protokolldatei;
    spalte_->Children().Add(Bausteine::Hinweis("Das Protokoll: " + protokoll));
    knoepfe_ = {Bausteine::Knopf("Protokoll öffnen", [fenster, protokoll] { fenster->Dienst().OeffneOrt(protokoll); }),
                Bausteine::Knopf("Zurück", [fenster] { fenster->Lade(); }),
                Bausteine::Knopf("Schliessen", [fenster] { fenster->Close(); })};
  } else {
    spalte_->Children().Add(Bausteine::Titel("Varnek Fristwerk " + k_->Fassung() + " ist eingerichtet"));
    // Decides the wording of the hint only. The open button below makes the same call in both
    // cases.
    if (Programmort::Vorhanden(wahl.Programmordner, Plattform))
      spalte_->Children().Add(
          Bausteine::Hinweis("\u201EÖffnen\u201C startet das Programm Fristwerk. Später finden Sie es im Startmenü, "
                             "unter Programme oder auf dem Schreibtisch."));
    else
      spalte_->Children().Add(Bausteine::Hinweis(
          "Für dieses System gibt es das Programm nicht; \u201EÖffnen\u201C zeigt Fristwerk im Browser: " +
          Programmort::Ersatzadresse(k_->Port())));
    // One path serves the hint and the folder button: the folder "NewDokument" inside the chosen
    // letter folder.
    const std::string briefe = basis::PfadText(basis::PfadAus(wahl.Briefordner) / "NewDokument");
    spalte_->Children().Add(Bausteine::Hinweis("Briefe hineinlegen: " + briefe));
    if (wahl.Ki == KiWeg::ClaudeAbo)
      spalte_->Children().Add(Bausteine::Hinweis(
          "Die KI melden Sie im Programm an: Einstellungen \u203A KI-Werkzeuge auf diesem Rechner \u203A Anmelden. "
          "Die Seite des Anbieters öffnet sich im Browser."));
    knoepfe_ = {Bausteine::Knopf("Öffnen",
                                 [fenster, k = k_] {
                                   // The action shares ownership of the context, so the system,
                                   // folder and port it reads at the click still exist then.
                                   fenster->Dienst().Oeffnen(&k->System(), k->Wahl().Programmordner, k->Port());
                                 }),
                Bausteine::Knopf("Briefordner öffnen", [fenster, briefe] { fenster->Dienst().OeffneOrt(briefe); }),
                Bausteine::Knopf("Schliessen", [fenster] { fenster->Close(); })};
  }
  spalte_->Children().Add(Bausteine::Reihe({knoepfe_.begin(), knoepfe_.end()}));
  SetContent(ui::Objekt(spalte_));
}

}  // namespace varnek::fristwerk::installer::wizard
