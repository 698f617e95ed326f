#pragma once
// The certificate chain engine of our own and the chain check of the package check: only
// the given roots are trusted, the check time is applied, nothing is fetched; revocation is
// asked pair by pair along the built chain.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trust/Vertrauen.h"
#include "trust/Zertifikat.h"

namespace varnek::trust {

enum class Kettenstatus {
  NotTimeValid,
  Revoked,
  NotSignatureValid,
  NotValidForUsage,
  UntrustedRoot,
  RevocationStatusUnknown,
  InvalidBasicConstraints,
  HasNotSupportedCriticalExtension,
  PartialChain,
  OfflineRevocation,
};
std::string Text(Kettenstatus status);  // the name between the parentheses of refusals

struct Kettenstatuseintrag {
  Kettenstatus Status;
  std::size_t Element;  // index in the built chain, 0 the end certificate
  bool operator==(const Kettenstatuseintrag&) const = default;
};

struct Kette {
  std::vector<Zertifikat> Elemente;         // end certificate first, then towards the root
  std::vector<Kettenstatuseintrag> Status;  // in the order they decide; empty when good
};

// Builds and checks the chain of `zertifikat` from `weitere` and `wurzeln` at `zeit`.
// Status order: trust of the end of the chain, then constraints and usages from the end
// certificate up, then signatures and validity times from the root down.
Kette BaueKette(const Zertifikat& zertifikat, std::span<const Zertifikat> weitere, std::span<const Zertifikat> wurzeln,
                std::chrono::sys_seconds zeit);

struct Kettenergebnis {
  std::optional<std::string> Fehler;
  bool Unklar = false;  // some revocation status stayed undecided; never with Fehler
  bool operator==(const Kettenergebnis&) const = default;
  std::string Text() const;
};

namespace Kettenpruefung {

inline constexpr std::string_view Codesignatur = "1.3.6.1.5.5.7.3.3";
inline constexpr std::string_view Zeitstempelung = "1.3.6.1.5.5.7.3.8";

// True when the first extended-key-usage extension lists `oid`.
bool HatVerwendung(const Zertifikat& zertifikat, std::string_view oid);

// `was` begins every failure text. Revocation: the trust set's own function, otherwise
// the process-wide revocation-list cache with the set's Zeitlimit.
Kettenergebnis Pruefe(const Zertifikat& zertifikat, std::span<const Zertifikat> weitere, const Vertrauen& vertrauen,
                      std::chrono::sys_seconds zeit, std::string_view was);
}  // namespace Kettenpruefung

}  // namespace varnek::trust
