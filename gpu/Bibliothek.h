#pragma once
// A native library loaded at run time, from the system's own folders only (never the folder
// the program was started from). It stays loaded for the life of the process.
#include <string_view>

namespace varnek::gpu {

struct Bibliothek {
  // The library's handle, or null when it is absent or not loadable here.
  static void* Lade(std::string_view name);
  // The export's address, or null.
  static void* Eintrag(void* bibliothek, const char* name);
};

}  // namespace varnek::gpu
