/*
 * Asks for the program folder and stores each edit of the folder field in the shared choice.
 * Fehler() judges the stored text, so it sees the path after trimming.
 */
#include "installer/wizard/seiten/ProgrammordnerSeite.h"

#include "basis/Texthilfen.h"
#include "installer/wahl/Wahlpruefung.h"

namespace varnek::fristwerk::installer::wizard {

ProgrammordnerSeite::ProgrammordnerSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("Wohin soll Varnek Fristwerk?",
                 "In diesen Ordner kommen das Programm, seine Einstellungen und Ihre Fälle. Die Vorgabe passt fast "
                 "immer; Sie müssen nichts ändern.");
  Ordnerfeld(p.get(), "Programmordner", Zustand().Wahl.Programmordner, "Programmordner wählen",
             [this](const std::string& text) {
               Setze([&](const Installationswahl& alt) {
                 Installationswahl neu(alt);
                 // Only the ends are trimmed: "  /x/Neu\t " becomes "/x/Neu", while a control
                 // character inside the path stays in and is left for Fehler() to report.
                 neu.Programmordner = std::string(basis::Getrimmt(text));
                 return neu;
               });
             });
  SetContent(p);
}

std::optional<std::string> ProgrammordnerSeite::Fehler() const { return Wahlpruefung::Programmordner(Zustand().Wahl); }

}  // namespace varnek::fristwerk::installer::wizard
