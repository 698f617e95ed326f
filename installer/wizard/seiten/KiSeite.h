#pragma once
// The page that picks the AI path: the Claude subscription, a provider with an API key,
// Ollama, or the local model inside the program.
#include <memory>
#include <string>

#include "installer/wizard/Wahlseite.h"
#include "ui/controls/base/ScrollViewer.h"

namespace varnek::fristwerk::installer::wizard {

class KiSeite : public Wahlseite {
public:
  VARNEK_TYP(KiSeite, Wahlseite)

  // Reads the local text model from the catalogue; a catalogue without it raises the
  // catalogue's error.
  explicit KiSeite(WahlZustand* z);

  std::string Titel() const override { return "KI"; }

  // The host of the Claude provider's web site, named in the first option.
  static constexpr const char* ClaudeWirt = "claude.ai";

private:
  void WaehleWeg(KiWeg weg);
};

}  // namespace varnek::fristwerk::installer::wizard
