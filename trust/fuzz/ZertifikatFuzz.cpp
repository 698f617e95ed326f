// Certificate loading and everything read from a certificate, and the CRL check against a
// fixed issuer, on damaged DER.
#include <chrono>
#include <cstdint>

#include "basis/Fehler.h"
#include "ressourcen/sperrliste_aussteller.h"
#include "trust/Kettenpruefung.h"
#include "trust/Sperrliste.h"
#include "trust/Zertifikat.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static const trust::Zertifikat aussteller = trust::Zertifikat::Lade(ressourcen::sperrliste_aussteller());
  const auto jetzt = std::chrono::sys_days(std::chrono::year(2026) / 6 / 1);
  std::optional<std::chrono::sys_seconds> naechste;
  // Stands outside the try: damaged bytes must come back as an answer here, since an escaping
  // exception would end the fuzz run.
  trust::Sperrliste::Pruefe(std::span(daten, laenge), aussteller, aussteller, jetzt, naechste);
  try {
    // Bytes that are no certificate throw DatenFehler here and skip the rest.
    const auto z = trust::Zertifikat::Lade(std::span(daten, laenge));
    trust::Sperrliste::Adressen(z);
    trust::Kettenpruefung::HatVerwendung(z, trust::Kettenpruefung::Codesignatur);
    const std::vector<trust::Zertifikat> wurzeln = {aussteller};
    // The certificate is also its own supply of intermediates, so the chain search can meet it
    // again.
    trust::BaueKette(z, std::vector{z}, wurzeln, jetzt);
    // The same bytes serve as the list once more, now for the loaded certificate.
    trust::Sperrliste::Pruefe(std::span(daten, laenge), z, aussteller, jetzt, naechste);
  } catch (const basis::DatenFehler&) {
  }
  return 0;
}
