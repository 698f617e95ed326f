#include <cstdio>

#include "installer/system/Konsole.h"

namespace varnek::fristwerk::installer {

// A process here always writes to the terminal or pipe it was started with.
bool HaengeAnKonsole() { return true; }

void SchreibeKonsole(const std::string& zeile) {
  std::fwrite(zeile.data(), 1, zeile.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace varnek::fristwerk::installer
