// Chain checking with revocation from bytes: the input's top-level DER elements are the end
// certificate, further certificates and CRLs (what does not load as a certificate), the
// CRLs answering the revocation downloads in turn, against the fuzz PKI's root.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "basis/Fehler.h"
#include "ressourcen/kette_fuzz_wurzel.h"
#include "trust/Asn1Leser.h"
#include "trust/Kettenpruefung.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  // Static, so the root is loaded once per process and not again for each input.
  static const trust::Zertifikat wurzel = trust::Zertifikat::Lade(ressourcen::kette_fuzz_wurzel());
  // A fixed day instead of the clock: the same input gives the same validity decisions on every
  // run.
  const auto jetzt = std::chrono::sys_days(std::chrono::year(2026) / 6 / 1);
  std::vector<trust::Zertifikat> zertifikate;
  std::vector<std::vector<std::uint8_t>> listen;
  try {
    trust::Asn1Leser leser(std::span(daten, laenge));
    // Certificates and lists together stop at eight, which bounds the work per input.
    while (!leser.Ende() && zertifikate.size() + listen.size() < 8) {
      const auto e = leser.Lies();
      // The inner try turns one element that is no certificate into a list; a DER error from the
      // reader itself goes to the outer catch, which ends the reading but keeps what was gathered.
      try {
        zertifikate.push_back(trust::Zertifikat::Lade(e.Ganz));
      } catch (const basis::DatenFehler&) {
        listen.emplace_back(e.Ganz.begin(), e.Ganz.end());
      }
    }
  } catch (const basis::DatenFehler&) {
  }
  // The check below needs zertifikate[0] as end certificate, and subspan(1) needs at least one
  // element.
  if (zertifikate.empty()) return 0;

  // Held by shared_ptr so that copies of the callback go on with one count: two lists are served
  // as 0, 1, 0, 1.
  auto abrufe = std::make_shared<std::size_t>(0);
  auto sperrlisten = std::make_shared<trust::Sperrlisten>(
      [&listen, abrufe](const std::string&, const basis::Abbruch&) -> trust::SperrAntwort {
        if (listen.empty()) throw basis::EinAusgabeFehler("keine Sperrliste");
        const auto& liste = listen[(*abrufe)++ % listen.size()];
        auto gelesen = std::make_shared<std::size_t>(0);
        return {200, liste.size(), [&liste, gelesen](std::span<std::uint8_t> ziel) {
                  // Never more than the target holds or the list has left; a 10-byte list read
                  // into 4 bytes gives 4, 4, 2 and then 0.
                  const std::size_t n = std::min(ziel.size(), liste.size() - *gelesen);
                  std::copy_n(liste.begin() + static_cast<std::ptrdiff_t>(*gelesen), n, ziel.begin());
                  *gelesen += n;
                  return n;
                }};
      },
      [jetzt] { return std::chrono::sys_seconds(jetzt); });
  const trust::Vertrauen vertrauen({wurzel}, sperrlisten, std::chrono::seconds(1), jetzt);
  const auto weitere = std::span(zertifikate).subspan(1);
  const trust::Kettenergebnis e = trust::Kettenpruefung::Pruefe(zertifikate[0], weitere, vertrauen, jetzt, "Das Paket");
  // A result that is both a failure and undecided contradicts itself.
  if (e.Fehler && e.Unklar) std::abort();
  return 0;
}
