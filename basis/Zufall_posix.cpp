/*
 * Fills the span from getrandom, looping because one call may deliver fewer bytes than requested.
 */
#include <sys/random.h>

#include <cerrno>

#include "basis/Fehler.h"
#include "basis/Zufall.h"

namespace varnek::basis {

void ZufallsBytes(std::span<std::uint8_t> ziel) {
  std::size_t fertig = 0;
  while (fertig < ziel.size()) {
    const ssize_t n = getrandom(ziel.data() + fertig, ziel.size() - fertig, 0);
    if (n < 0) {
      // A signal interrupted the call before any bytes arrived, so it is simply repeated.
      if (errno == EINTR) continue;
      throw EinAusgabeFehler("Die Zufallsquelle des Systems ist nicht verfügbar.");
    }
    fertig += static_cast<std::size_t>(n);
  }
}

}  // namespace varnek::basis
