#include <dlfcn.h>

#include <string>

#include "gpu/Bibliothek.h"

namespace varnek::gpu {

void* Bibliothek::Lade(std::string_view name) {
  const std::string n(name);
  return dlopen(n.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* Bibliothek::Eintrag(void* bibliothek, const char* name) { return bibliothek ? dlsym(bibliothek, name) : nullptr; }

}  // namespace varnek::gpu
