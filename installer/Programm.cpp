#include "installer/Programm.h"

#include <cstdio>

namespace varnek::fristwerk::installer {

int Programm(const std::vector<std::string>& argumente) {
  // The command line and the silent run are not built yet: say so and end as a usage error.
  std::fputs("Fristwerk-Installer: Diese Fassung kennt noch keine Befehle.\n", stderr);
  return 2;
}

}  // namespace varnek::fristwerk::installer
