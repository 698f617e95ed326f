#pragma once
// The outcome of a package check: a level, a German reason and what was learnt about the
// publisher and the contents.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "trust/Paketinhalt.h"

namespace varnek::trust {

enum class Pruefstufe : std::int32_t {
  Gueltig = 0,
  SperreNichtPruefbar = 1,
  Ungueltig = 2,
  Unsigniert = 3,
};
std::string Text(Pruefstufe stufe);

struct Pruefergebnis {
  Pruefstufe Stufe = Pruefstufe::Ungueltig;
  std::optional<std::string> Grund;                  // none at level 0
  std::optional<std::string> Herausgeber;            // normalised organisation name
  std::optional<std::string> Fingerabdruck;          // of the publisher certificate
  std::optional<std::chrono::sys_seconds> Signiert;  // time of a valid timestamp
  std::vector<Paketeintrag> Eintraege;               // empty unless the check succeeded

  bool Vertrauenswuerdig() const { return static_cast<std::int32_t>(Stufe) < 2; }
  static Pruefergebnis Ungueltig(std::string grund);

  bool operator==(const Pruefergebnis&) const = default;
  std::string Text() const;
};

}  // namespace varnek::trust
