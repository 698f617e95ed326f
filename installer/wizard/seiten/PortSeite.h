#pragma once
// The page for the port of the product's background service. It keeps the last parse error
// itself: a text that is no number leaves the choice at its last valid port.
#include <optional>
#include <string>

#include "installer/wizard/Wahlseite.h"

namespace varnek::fristwerk::installer::wizard {

class PortSeite : public Wahlseite {
public:
  VARNEK_TYP(PortSeite, Wahlseite)

  explicit PortSeite(WahlZustand* z);

  std::string Titel() const override { return "Port"; }
  // Probes the port on every call, since another program may take or free it at any time.
  std::optional<std::string> Fehler() const override;

private:
  std::optional<std::string> lesefehler_;
};

}  // namespace varnek::fristwerk::installer::wizard
