#pragma once
// A set of trusted root certificates with an optional fixed check time, the time allowed
// for each revocation-list download, and an optional revocation check of its own.
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "trust/Sperrstand.h"
#include "trust/Zertifikat.h"

namespace varnek::trust {

// Revocation check for one certificate and its issuer.
using Sperrfunktion = std::function<Sperrstand(const Zertifikat& zertifikat, const Zertifikat& aussteller)>;

class Vertrauen {
public:
  // ArgumentFehler "Es braucht mindestens eine Wurzel." (wurzeln) for an empty list.
  explicit Vertrauen(std::vector<Zertifikat> wurzeln,
                     std::chrono::milliseconds zeitlimit = std::chrono::seconds(10),
                     std::optional<std::chrono::sys_seconds> pruefzeit = std::nullopt,
                     Sperrfunktion sperrpruefung = {});

  const std::vector<Zertifikat>& Wurzeln() const { return wurzeln_; }
  std::chrono::milliseconds Zeitlimit() const { return zeitlimit_; }
  const std::optional<std::chrono::sys_seconds>& Pruefzeit() const { return pruefzeit_; }
  // Empty: the process-wide revocation-list cache decides.
  const Sperrfunktion& Sperrpruefung() const { return sperrpruefung_; }

private:
  std::vector<Zertifikat> wurzeln_;
  std::chrono::milliseconds zeitlimit_;
  std::optional<std::chrono::sys_seconds> pruefzeit_;
  Sperrfunktion sperrpruefung_;
};

}  // namespace varnek::trust
