#pragma once
// The check of a signed package: the publisher's signature over the content list, its
// purpose, an optional timestamp, both chains with revocation, then every archive entry
// against the signed list. Never throws for a bad package; every outcome is a result.
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archiv/ZipArchiv.h"
#include "trust/Paketinhalt.h"
#include "trust/Pruefergebnis.h"
#include "trust/Vertrauen.h"
#include "trust/Zertifikat.h"

namespace varnek::trust {

namespace Paketpruefung {

// The archive's hashed entries; called only after signatures and chains passed.
using Eintragsquelle = std::function<std::vector<Paketeintrag>()>;

// A package in a seekable stream, left open. ArgumentNullFehler "zip" / "vertrauen".
Pruefergebnis Pruefe(std::istream* zip, const Vertrauen* vertrauen);
// A package already opened.
Pruefergebnis Pruefe(const archiv::ZipArchiv* archiv, const Vertrauen* vertrauen);
// The core check over the content list, the signature file and the entry source.
Pruefergebnis Pruefe(std::span<const std::uint8_t> inhalt, std::span<const std::uint8_t> signatur,
                     const Eintragsquelle& eintraege, const Vertrauen& vertrauen);

// The normalised organisation name of the subject, or none. ArgumentNullFehler "zertifikat".
std::optional<std::string> Herausgeber(const Zertifikat* zertifikat);
// Lower case, a–z and 0–9 kept, umlauts and ß spelt out, runs of blank, "-", ".", "_"
// one "-", everything else dropped; none when nothing is left.
std::optional<std::string> Normalisiere(std::optional<std::string_view> text);

// The type name the general reason quotes.
std::string FehlerName(const std::exception& fehler);
}  // namespace Paketpruefung

}  // namespace varnek::trust
