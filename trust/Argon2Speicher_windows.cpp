#include <windows.h>

#include <cstdint>
#include <limits>
#include <new>

#include "basis/Nullen.h"
#include "trust/Argon2Speicher.h"

namespace varnek::trust {

Argon2Speicher::Argon2Speicher(std::size_t bytes) : groesse_(bytes) {
  if (bytes == 0) throw std::bad_alloc();
  // Large pages come committed and resident, but only to a process that holds the privilege to
  // lock memory; without it the call fails and small pages serve.
  const std::size_t gross = GetLargePageMinimum();
  if (gross != 0 && bytes >= gross && bytes <= std::numeric_limits<std::size_t>::max() - gross) {
    abgebildet_ = (bytes + gross - 1) / gross * gross;
    abbildung_ = VirtualAlloc(nullptr, abgebildet_, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE);
  }
  if (!abbildung_) {
    abgebildet_ = bytes;
    abbildung_ = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!abbildung_) throw std::bad_alloc();
    // every page once, before the hash runs
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    volatile std::uint8_t* v = static_cast<std::uint8_t*>(abbildung_);
    for (std::size_t i = 0; i < bytes; i += info.dwPageSize) v[i] = 0;
  }
  daten_ = abbildung_;
}

Argon2Speicher::~Argon2Speicher() {
  basis::Nullen(daten_, groesse_);
  VirtualFree(abbildung_, 0, MEM_RELEASE);
}

}  // namespace varnek::trust
