// The timestamp-token check (BER reader, CMS, TSTInfo, certificates) on damaged input: it
// must answer with a reason or a token, never crash or throw.
#include <cstdint>
#include <string_view>

#include "trust/Zeitstempel.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static constexpr std::string_view abgedeckt = "signaturwert";
  std::optional<trust::Zeitstempeltoken> ergebnis;
  std::optional<std::string> fehler;
  const bool gut = trust::Zeitstempel::PruefeToken(
      std::span(daten, laenge), std::span(reinterpret_cast<const std::uint8_t*>(abgedeckt.data()), abgedeckt.size()),
      ergebnis, fehler);
  if (gut != ergebnis.has_value() || gut == fehler.has_value()) __builtin_trap();
  return 0;
}
