#pragma once
// The page for the address and model of Ollama, shown only on the Ollama path.
#include <optional>
#include <string>

#include "installer/wizard/Wahlseite.h"

namespace varnek::fristwerk::installer::wizard {

class OllamaSeite : public Wahlseite {
public:
  VARNEK_TYP(OllamaSeite, Wahlseite)

  explicit OllamaSeite(WahlZustand* z);

  std::string Titel() const override { return "Ollama"; }
  std::optional<std::string> Fehler() const override;
  bool Sichtbar() const override { return Zustand().Wahl.Ki == KiWeg::Ollama; }
};

}  // namespace varnek::fristwerk::installer::wizard
