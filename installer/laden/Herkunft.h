#pragma once
// Whether a downloaded file is the maker's file unchanged: its detached ".paket" signature
// (a signed package holding one digest text) and the version floor of the install steps.
#include <optional>
#include <string>
#include <vector>

#include "basis/Abbruch.h"
#include "basis/Version.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::trust {
class Vertrauen;
}

namespace varnek::fristwerk::installer {

namespace Herkunft {

inline constexpr std::uintmax_t MaxSignatur = 1'048'576;

// Checks `archiv` (UTF-8 path) against `archiv` + ".paket" with `vertrauen` (nullptr: the
// maker's built-in trust with the installer's revocation lists). Returns the signed version, or none when the digest
// text names none. Schrittfehler for every refusal; ArgumentNullFehler "archiv" for an empty path.
std::optional<std::string> PruefeAsync(const std::string& archiv, const trust::Vertrauen* vertrauen,
                                       const std::string& was, const basis::Abbruch& abbruch);

// The refusal for a missing, oversized, untrusted or foreign signature.
Schrittfehler Unsigniert(const std::string& was, const std::string& grund);

// True without a minimum; otherwise the text must parse and not be below it.
bool Genuegt(const std::optional<std::string>& fassung, const std::optional<basis::Version>& minimum);
// The highest of the texts that parse.
std::optional<basis::Version> Mindestens(const std::vector<std::optional<std::string>>& fassungen);
// Schrittfehler "… ist veraltet" unless Genuegt holds.
void PruefeFassung(const std::optional<std::string>& fassung, const std::optional<basis::Version>& minimum,
                   const std::string& was);

// The digest text's parts: the first token, and the version of its first "fassung " line.
std::string ErwarteterHash(const std::string& text);
std::optional<std::string> SignierteFassung(const std::string& text);
}  // namespace Herkunft

}  // namespace varnek::fristwerk::installer
