// The content-list reader on damaged JSON.
#include <cstdint>
#include <string>

#include "trust/Paketinhalt.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  std::string fehler;
  try {
    // A refusal must carry a reason: no result with an empty error text traps, while a
    // JsonTypFehler is an accepted outcome.
    if (!trust::Paketinhalt::AusVerzeichnis(std::span(daten, laenge), fehler) && fehler.empty()) __builtin_trap();
  } catch (const trust::JsonTypFehler&) {
  }
  return 0;
}
