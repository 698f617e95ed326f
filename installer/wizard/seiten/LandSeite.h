#pragma once
// The country whose deadline and holiday rules the product applies.
#include <memory>
#include <optional>
#include <string>

#include "installer/wizard/Wahlseite.h"

namespace varnek::fristwerk::installer::wizard {

class LandSeite : public Wahlseite {
public:
  VARNEK_TYP(LandSeite, Wahlseite)

  explicit LandSeite(WahlZustand* z);

  std::string Titel() const override { return "Land"; }
  std::optional<std::string> Fehler() const override;
};

}  // namespace varnek::fristwerk::installer::wizard
