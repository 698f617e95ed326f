#include <windows.h>

#include <string>

#include "gpu/Bibliothek.h"

namespace varnek::gpu {

void* Bibliothek::Lade(std::string_view name) {
  std::wstring breit;
  for (char c : name) breit.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return LoadLibraryExW(breit.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* Bibliothek::Eintrag(void* bibliothek, const char* name) {
  if (!bibliothek) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(bibliothek), name));
}

}  // namespace varnek::gpu
