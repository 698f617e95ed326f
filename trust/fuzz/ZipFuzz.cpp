// The ZIP reader and the hashing of package contents on damaged archives.
#include <cstdint>
#include <vector>

#include "archiv/ZipArchiv.h"
#include "basis/Fehler.h"
#include "trust/Paketinhalt.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  try {
    const auto zip = archiv::ZipArchiv::AusBytes(std::span(daten, laenge));
    std::vector<std::uint8_t> puffer(4096);
    for (const auto& e : zip.Eintraege()) {
      // A damaged entry ends only its own reading; the loop goes on with the next one.
      try {
        auto strom = zip.Oeffne(e);
        // Reads in pieces of up to 4096 bytes until Lies returns 0, because damage may show only
        // while unpacking.
        while (strom->Lies(puffer)) {
        }
      } catch (const basis::DatenFehler&) {
      }
    }
    trust::Paketinhalt::Lies(&zip);
  } catch (const basis::DatenFehler&) {
  } catch (const basis::NichtUnterstuetztFehler&) {
  }
  return 0;
}
