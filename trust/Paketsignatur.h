#pragma once
// The signature file of a signed package ("signatur.json"): the publisher's certificates,
// the RSA signature over the content list and an optional timestamp token.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "trust/Zertifikat.h"

namespace varnek::trust {

namespace Paketsignatur {

inline constexpr std::size_t MaxZertifikate = 10;

struct Signaturdatei {
  std::vector<Zertifikat> Zertifikate;  // publisher first
  std::vector<std::uint8_t> Wert;
  std::optional<std::vector<std::uint8_t>> Zeitstempel;

  bool operator==(const Signaturdatei&) const = default;
  std::string Text() const;
};

// None with the German reason in `fehler`; JsonTypFehler for a "format" that is no number.
std::optional<Signaturdatei> LiesSignatur(std::span<const std::uint8_t> daten, std::string& fehler);
}  // namespace Paketsignatur

}  // namespace varnek::trust
