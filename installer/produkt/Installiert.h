#pragma once
// An existing installation: a program folder holding "FASSUNG" and "einstellungen.env".
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "installer/wahl/Installationswahl.h"

namespace varnek::fristwerk::installer {

struct Installiert {
  std::string Ordner;
  // First line of "FASSUNG", trimmed; "unbekannt" when there is none.
  std::string Fassung;
  std::map<std::string, std::string> Einstellungen;

  // FWK_PORT when it is decimal digits only and fits 32 bits; else 18080.
  std::int32_t Port() const;
  // FWK_BRIEFE when present and not empty.
  std::optional<std::string> Briefordner() const;

  // None unless both files exist in `ordner`. Read errors are raised
  // (basis::EinAusgabeFehler, basis::ZugriffFehler).
  static std::optional<Installiert> Lies(const std::string& ordner);

  // `vorgabe` with this installation's folders and port, without groups and password:
  // the product keeps its own on an update.
  Installationswahl AlsWahl(const Installationswahl& vorgabe) const;

  bool operator==(const Installiert&) const = default;
  // Lists only the keys of the settings: their values include secrets.
  std::string Text() const;
};

}  // namespace varnek::fristwerk::installer
