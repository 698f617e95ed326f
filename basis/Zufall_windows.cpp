/*
 * Fills the span from the system's preferred generator, in blocks.
 */
#include <windows.h>
#include <bcrypt.h>

#include <limits>

#include "basis/Fehler.h"
#include "basis/Zufall.h"

namespace varnek::basis {

void ZufallsBytes(std::span<std::uint8_t> ziel) {
  std::size_t fertig = 0;
  while (fertig < ziel.size()) {
    // The length parameter is a 32-bit ULONG, so a larger span is split into requests of at most 2
    // to the power 30 bytes.
    const ULONG n = static_cast<ULONG>(std::min<std::size_t>(ziel.size() - fertig, 1u << 30));
    if (BCryptGenRandom(nullptr, ziel.data() + fertig, n, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
      throw EinAusgabeFehler("Die Zufallsquelle des Systems ist nicht verfügbar.");
    fertig += n;
  }
}

}  // namespace varnek::basis
