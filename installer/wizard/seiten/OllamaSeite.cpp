/*
 * Lets the user type Ollama's address and model name, writing both into the shared choice as the
 * text changes. Fehler() then checks that stored choice rather than the text boxes.
 */
#include "installer/wizard/seiten/OllamaSeite.h"

#include "basis/Texthilfen.h"
#include "installer/wahl/Wahlpruefung.h"

namespace varnek::fristwerk::installer::wizard {

OllamaSeite::OllamaSeite(WahlZustand* z) : Wahlseite(z) {
  auto p = Frage("Wo läuft Ollama?",
                 "Die Vorgabe ist Ollama auf diesem Rechner. Ohne Modell nimmt Fristwerk das Standardmodell.");
  Feld(p.get(), "Adresse", Zustand().Wahl.OllamaAdresse, [this](const std::string& text) {
    // Setze gets a function from the old choice to the new one; copying first keeps the other
    // fields as they were.
    Setze([&](const Installationswahl& alt) {
      Installationswahl neu(alt);
      neu.OllamaAdresse = std::string(basis::Getrimmt(text));
      return neu;
    });
  });
  Feld(p.get(), "Modell (leer: das Standardmodell)", Zustand().Wahl.OllamaModell, [this](const std::string& text) {
    Setze([&](const Installationswahl& alt) {
      Installationswahl neu(alt);
      // Blanks at both ends are dropped, so a text of blanks counts as an empty one.
      neu.OllamaModell = std::string(basis::Getrimmt(text));
      return neu;
    });
  });
  SetContent(p);
}

std::optional<std::string> OllamaSeite::Fehler() const { return Wahlpruefung::Ki(Zustand().Wahl); }

}  // namespace varnek::fristwerk::installer::wizard
