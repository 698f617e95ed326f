#pragma once
// One certificate revocation list: its distribution points in a certificate, the check of
// one CRL against its issuer and the lookup of a serial number. Stateless.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trust/Sperrstand.h"
#include "trust/Zertifikat.h"

namespace varnek::trust {

namespace Sperrliste {

inline constexpr std::size_t MaxGroesse = 16'777'216;

// HTTP and HTTPS addresses of the CRL distribution points, in certificate order.
std::vector<std::string> Adressen(const Zertifikat& zertifikat);

// The answer of one CRL for `zertifikat`, issued by `aussteller`; every refusal is
// Unbekannt. `naechste` receives nextUpdate for a decided answer, otherwise none.
Sperrstand Pruefe(std::span<const std::uint8_t> daten, const Zertifikat& aussteller, const Zertifikat& zertifikat,
                  std::chrono::sys_seconds jetzt, std::optional<std::chrono::sys_seconds>& naechste);

// RSA PKCS #1 v1.5 or ECDSA with SHA-256/384/512, named by its OID text.
bool SignaturStimmt(std::string_view algorithmus, std::span<const std::uint8_t> signiert,
                    std::span<const std::uint8_t> signatur, const Zertifikat& aussteller);

// A serial number without leading zero bytes, keeping at least one byte.
std::span<const std::uint8_t> Kurz(std::span<const std::uint8_t> serie);
}  // namespace Sperrliste

}  // namespace varnek::trust
