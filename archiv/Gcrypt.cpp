/*
 * Sets up libgcrypt once per process, with secure memory disabled; a failed version check throws
 * and leaves the flag unset, so the next call tries again.
 */
#include "archiv/Gcrypt.h"

#include <gcrypt.h>

#include <mutex>

#include "basis/Fehler.h"

namespace varnek::archiv {

void GcryptStart() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    if (!gcry_check_version(GCRYPT_VERSION)) throw basis::OperationFehler("libgcrypt passt nicht zur Übersetzung.");
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  });
}

}  // namespace varnek::archiv
