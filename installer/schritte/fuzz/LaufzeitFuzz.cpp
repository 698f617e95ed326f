// The runtime metadata from arbitrary bytes, for both platform kinds.
#include <cstdint>
#include <string_view>

#include "basis/Fehler.h"
#include "installer/schritte/Laufzeit.h"

using namespace varnek::fristwerk::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string_view text(reinterpret_cast<const char*>(daten), laenge);
  for (const char* rid : {"win-x64", "linux-x64"}) {
    try {
      Laufzeit::Waehle(text, rid);
    } catch (const varnek::basis::DatenFehler&) {
    }
  }
  return 0;
}
