#pragma once
// The page that asks where the user's letters go.
#include <optional>
#include <string>

#include "installer/wizard/Wahlseite.h"

namespace varnek::fristwerk::installer::wizard {

class BriefordnerSeite : public Wahlseite {
public:
  VARNEK_TYP(BriefordnerSeite, Wahlseite)

  explicit BriefordnerSeite(WahlZustand* z);

  std::string Titel() const override { return "Briefordner"; }
  std::optional<std::string> Fehler() const override;
};

}  // namespace varnek::fristwerk::installer::wizard
