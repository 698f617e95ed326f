#include "basis/Fadeneigen.h"

#include <windows.h>

#include <new>

namespace varnek::basis::detail {

std::uint32_t NeuerFadenplatz(Fadenfreigabe frei) {
  DWORD platz = FlsAlloc(frei);
  if (platz == FLS_OUT_OF_INDEXES) throw std::bad_alloc();
  return platz;
}

void* Fadenwert(std::uint32_t platz) { return FlsGetValue(platz); }

bool SetzeFadenwert(std::uint32_t platz, void* wert) { return FlsSetValue(platz, wert) != 0; }

}  // namespace varnek::basis::detail
