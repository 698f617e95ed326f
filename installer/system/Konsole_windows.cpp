#include <windows.h>

#include <cstdio>

#include "installer/system/Konsole.h"

namespace varnek::fristwerk::installer {

bool HaengeAnKonsole() {
  // A console program has its console already; a window program borrows the parent's.
  const bool verbunden = GetConsoleWindow() != nullptr || AttachConsole(ATTACH_PARENT_PROCESS);
  if (verbunden) SetConsoleOutputCP(CP_UTF8);
  return verbunden;
}

void SchreibeKonsole(const std::string& zeile) {
  std::fwrite(zeile.data(), 1, zeile.size(), stdout);
  std::fputs("\r\n", stdout);
  std::fflush(stdout);
}

}  // namespace varnek::fristwerk::installer
