#include "installer/system/Ports.h"

namespace varnek::fristwerk::installer {

bool Ports::Frei(std::int32_t port) { return Bindbar("127.0.0.1", port) && Bindbar("0.0.0.0", port); }

std::int32_t Ports::ErsterFreier(std::int32_t start) {
  std::int32_t port = start;
  for (int versucht = 0; versucht < 200 && port <= 65535; ++versucht, ++port) {
    if (Frei(port)) return port;
  }
  return start;
}

}  // namespace varnek::fristwerk::installer
