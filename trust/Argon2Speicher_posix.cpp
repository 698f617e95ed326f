#include "trust/Argon2Speicher.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <new>

#include "basis/Nullen.h"

namespace varnek::trust {

namespace {

constexpr std::size_t kGrosseSeite = std::size_t{2} << 20;
#ifdef MADV_POPULATE_WRITE
constexpr int kVorbelegen = MADV_POPULATE_WRITE;
#else
constexpr int kVorbelegen = 23;  // Linux 5.14 on; older kernels refuse it and the pages are touched
#endif

}  // namespace

Argon2Speicher::Argon2Speicher(std::size_t bytes) : groesse_(bytes) {
  if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() - kGrosseSeite) throw std::bad_alloc();
  // Room to start on a huge-page boundary, so that every part of the area can be a huge page.
  // MAP_POPULATE would fault the pages in before the advice could make them huge, so they are
  // faulted in after it.
  const bool gross = bytes >= kGrosseSeite;
  abgebildet_ = gross ? bytes + kGrosseSeite : bytes;
  void* p = mmap(nullptr, abgebildet_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  abbildung_ = p;
  auto* anfang = static_cast<std::uint8_t*>(p);
  if (gross) {
    const auto adresse = reinterpret_cast<std::uintptr_t>(anfang);
    anfang += ((adresse + kGrosseSeite - 1) & ~(kGrosseSeite - 1)) - adresse;
    // Only advice: without transparent huge pages the area stays in small pages.
    madvise(anfang, bytes, MADV_HUGEPAGE);
  }
  daten_ = anfang;
  if (madvise(anfang, bytes, kVorbelegen) != 0) {
    const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    volatile std::uint8_t* v = anfang;
    for (std::size_t i = 0; i < bytes; i += seite) v[i] = 0;
  }
}

Argon2Speicher::~Argon2Speicher() {
  basis::Nullen(daten_, groesse_);
  munmap(abbildung_, abgebildet_);
}

}  // namespace varnek::trust
