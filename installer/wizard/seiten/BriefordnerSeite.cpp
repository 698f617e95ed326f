/*
 * Builds the page that asks for the letter folder: text from the folder field goes through Setze
 * into the choice, and Fehler checks it there.
 */
#include "installer/wizard/seiten/BriefordnerSeite.h"

#include "basis/Texthilfen.h"
#include "installer/wahl/Wahlpruefung.h"

namespace varnek::fristwerk::installer::wizard {

BriefordnerSeite::BriefordnerSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("Wo sollen Ihre Briefe liegen?",
                 "Darin legt Fristwerk die Ordner NewDokument, Import und ablage an. Briefe als PDF, Word-Datei oder "
                 "Foto legen Sie in NewDokument; gelesene Briefe landen geordnet in ablage.");
  Ordnerfeld(p.get(), "Briefordner", Zustand().Wahl.Briefordner, "Briefordner wählen", [this](const std::string& text) {
    Setze([&](const Installationswahl& alt) {
      Installationswahl neu(alt);
      // Blanks around the path are dropped before it is stored, so a text of blanks alone ends up
      // empty.
      neu.Briefordner = std::string(basis::Getrimmt(text));
      return neu;
    });
  });
  SetContent(p);
}

std::optional<std::string> BriefordnerSeite::Fehler() const { return Wahlpruefung::Briefordner(Zustand().Wahl); }

}  // namespace varnek::fristwerk::installer::wizard
