/*
 * Advises Linux to back the 2 MiB-aligned part of a buffer with huge pages; the result is ignored,
 * since a refusal changes no data.
 */
#include "imaging/GrosseSeiten.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace varnek::imaging {

void GrosseSeiten([[maybe_unused]] void* daten, [[maybe_unused]] std::size_t n) {
#if defined(__linux__)
  constexpr std::uintptr_t kGross = std::uintptr_t{1} << 21;
  // Start rounds up, end down, keeping neighbouring memory out.
  const auto anfang = (reinterpret_cast<std::uintptr_t>(daten) + kGross - 1) & ~(kGross - 1);
  const auto ende = (reinterpret_cast<std::uintptr_t>(daten) + n) & ~(kGross - 1);
  if (ende > anfang) (void)madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_HUGEPAGE);
#endif
}

}  // namespace varnek::imaging
