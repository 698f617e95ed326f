#pragma once
// The page that asks where the program, its settings and the cases go.
#include <optional>
#include <string>

#include "installer/wizard/Wahlseite.h"

namespace varnek::fristwerk::installer::wizard {

class ProgrammordnerSeite : public Wahlseite {
public:
  VARNEK_TYP(ProgrammordnerSeite, Wahlseite)

  explicit ProgrammordnerSeite(WahlZustand* z);

  std::string Titel() const override { return "Programmordner"; }
  std::optional<std::string> Fehler() const override;
};

}  // namespace varnek::fristwerk::installer::wizard
