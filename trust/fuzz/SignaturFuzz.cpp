// The signature-file reader (JSON, Base64, certificates) on damaged input.
#include <cstdint>
#include <string>

#include "trust/Paketinhalt.h"
#include "trust/Paketsignatur.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  std::string fehler;
  try {
    if (!trust::Paketsignatur::LiesSignatur(std::span(daten, laenge), fehler) && fehler.empty()) __builtin_trap();
  } catch (const trust::JsonTypFehler&) {
  }
  return 0;
}
