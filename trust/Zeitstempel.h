#pragma once
// RFC 3161 timestamp tokens (CMS SignedData over a TSTInfo): the check of a token against
// the bytes it must cover. Accepts one RSA signer named by issuer and serial, with signed
// attributes and SHA-2 digests; the authority's chain is the caller's business.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trust/Asn1Leser.h"
#include "trust/Krypto.h"
#include "trust/Zertifikat.h"

namespace varnek::trust {

struct Zeitstempeltoken {
  std::chrono::sys_seconds Zeit{};      // genTime, UTC
  Zertifikat Stelle;                    // the authority's signing certificate
  std::vector<Zertifikat> Zertifikate;  // all certificates of the token, in order

  bool operator==(const Zeitstempeltoken&) const = default;
  std::string Text() const;
};

// "2026-06-01T12:00:00Z".
std::string ZeitText(std::chrono::sys_seconds zeit);

namespace Zeitstempel {

inline constexpr std::size_t MaxGroesse = 65'536;
inline constexpr std::size_t MaxZertifikate = 20;

// True with `ergebnis` set, or false with the German reason in `fehler`; never throws for
// bad tokens.
bool PruefeToken(std::span<const std::uint8_t> token, std::span<const std::uint8_t> daten,
                 std::optional<Zeitstempeltoken>& ergebnis, std::optional<std::string>& fehler);

// The check proper: the reason, or none with `ergebnis` set. Damaged encodings raise
// DatenFehler.
std::optional<std::string> Pruefe(std::span<const std::uint8_t> token, std::span<const std::uint8_t> daten,
                                  std::optional<Zeitstempeltoken>& ergebnis);

// The first extended-key-usage extension lists time stamping.
bool FuerZeitstempel(const Zertifikat& zertifikat);

// An AlgorithmIdentifier: its OID, one parameter element skipped.
std::string LiesAlgorithmus(Asn1Leser& leser);

std::optional<HashArt> HashName(std::string_view oid);
std::vector<std::uint8_t> HashDaten(HashArt hash, std::span<const std::uint8_t> daten);
}  // namespace Zeitstempel

}  // namespace varnek::trust
