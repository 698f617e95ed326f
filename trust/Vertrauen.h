#pragma once
// A set of trusted root certificates with an optional fixed check time and the revocation
// check of its certificates: one of its own, or revocation lists fetched through a given
// download source. A set without either cannot be built, so no check skips revocation.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "trust/Sperrlisten.h"
#include "trust/Sperrstand.h"
#include "trust/Zertifikat.h"

namespace varnek::trust {

// Revocation check for one certificate and its issuer.
using Sperrfunktion = std::function<Sperrstand(const Zertifikat& zertifikat, const Zertifikat& aussteller)>;

class Vertrauen {
public:
  // ArgumentFehler "Es braucht mindestens eine Wurzel." (wurzeln) for an empty list;
  // ArgumentNullFehler "sperrpruefung" without a revocation check.
  Vertrauen(std::vector<Zertifikat> wurzeln, std::chrono::milliseconds zeitlimit,
            std::optional<std::chrono::sys_seconds> pruefzeit, Sperrfunktion sperrpruefung);
  // Revocation through `sperrlisten` (their download source and cache), each download
  // bounded by `zeitlimit`. ArgumentNullFehler "sperrlisten" without them.
  Vertrauen(std::vector<Zertifikat> wurzeln, std::shared_ptr<Sperrlisten> sperrlisten,
            std::chrono::milliseconds zeitlimit = std::chrono::seconds(10),
            std::optional<std::chrono::sys_seconds> pruefzeit = std::nullopt);

  const std::vector<Zertifikat>& Wurzeln() const { return wurzeln_; }
  std::chrono::milliseconds Zeitlimit() const { return zeitlimit_; }
  const std::optional<std::chrono::sys_seconds>& Pruefzeit() const { return pruefzeit_; }
  // Never empty.
  const Sperrfunktion& Sperrpruefung() const { return sperrpruefung_; }

private:
  std::vector<Zertifikat> wurzeln_;
  std::chrono::milliseconds zeitlimit_;
  std::optional<std::chrono::sys_seconds> pruefzeit_;
  Sperrfunktion sperrpruefung_;
};

}  // namespace varnek::trust
