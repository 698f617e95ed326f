#pragma once
// An X.509 certificate, loaded from DER through libksba and checked with our ASN.1 reader.
// Immutable and cheap to copy (shared), safe to read from several threads.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trust/Krypto.h"

namespace varnek::trust {

struct ZertifikatErweiterung {
  std::string Oid;
  bool Kritisch = false;
  std::vector<std::uint8_t> Wert;  // contents of extnValue (the extension's own DER)
  bool operator==(const ZertifikatErweiterung&) const = default;
};

// Key usage bits as libksba numbers them.
enum Verwendung : unsigned {
  DigitaleSignatur = 1,
  Zertifikatssignatur = 32,
  Sperrlistensignatur = 64,
};

class Zertifikat {
public:
  static constexpr std::size_t MaxGroesse = 256 * 1024;

  // DatenFehler "X.509: …" for bytes that are not exactly one certificate.
  static Zertifikat Lade(std::span<const std::uint8_t> der);

  const std::vector<std::uint8_t>& Der() const;
  std::span<const std::uint8_t> Signiert() const;           // tbsCertificate, whole encoding
  const std::string& SignaturAlgorithmus() const;           // dotted OID
  std::span<const std::uint8_t> SignaturParameter() const;  // DER of the parameters, or empty
  std::span<const std::uint8_t> Signatur() const;           // signatureValue bits
  std::span<const std::uint8_t> Seriennummer() const;       // INTEGER contents
  std::span<const std::uint8_t> Aussteller() const;         // DER of the issuer Name
  std::span<const std::uint8_t> Inhaber() const;            // DER of the subject Name
  std::chrono::sys_seconds GueltigAb() const;
  std::chrono::sys_seconds GueltigBis() const;
  const std::vector<ZertifikatErweiterung>& Erweiterungen() const;       // in certificate order
  const ZertifikatErweiterung* Erweiterung(std::string_view oid) const;  // the first of that OID

  // Basic constraints: CA flag and path length (-1: none given).
  bool IstCa() const;
  int PfadLaenge() const;
  // Key usage bits, or none without the extension.
  std::optional<unsigned> Schluesselverwendung() const;
  // The subject's public key; nullptr for a kind the layer does not verify with.
  const Schluessel* OeffentlicherSchluessel() const;

  bool operator==(const Zertifikat& o) const { return Der() == o.Der(); }
  std::string Text() const;

private:
  struct Daten;
  std::shared_ptr<const Daten> d_;
};

// Whether `signatur` is `aussteller`'s signature over `signiert` with the algorithm named by
// `oid` (and, for RSASSA-PSS, its DER parameters): RSA PKCS #1 v1.5 and ECDSA with
// SHA-256/384/512, and PSS with MGF1 over the same hash.
bool SignaturPasst(std::string_view oid, std::span<const std::uint8_t> parameter,
                   std::span<const std::uint8_t> signiert, std::span<const std::uint8_t> signatur,
                   const Zertifikat& aussteller);

}  // namespace varnek::trust
