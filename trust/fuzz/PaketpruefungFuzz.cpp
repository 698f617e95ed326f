// The whole package check from bytes: a stream holding a ZIP with "signatur.json" and
// "inhalt.json", checked against the fuzz PKI's root with every certificate unrevoked.
// Every outcome is a result; none is trusted without its entries.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ressourcen/paket_fuzz_wurzel.h"
#include "trust/Paketpruefung.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static const trust::Vertrauen vertrauen(
      {trust::Zertifikat::Lade(ressourcen::paket_fuzz_wurzel())}, std::chrono::seconds(1),
      std::chrono::sys_days(std::chrono::year(2026) / 6 / 1),
      [](const trust::Zertifikat&, const trust::Zertifikat&) { return trust::Sperrstand::Gut; });
  std::istringstream strom(std::string(reinterpret_cast<const char*>(daten), laenge));
  const trust::Pruefergebnis e = trust::Paketpruefung::Pruefe(&strom, &vertrauen);
  if (!e.Vertrauenswuerdig() && !e.Eintraege.empty()) std::abort();
  return 0;
}
