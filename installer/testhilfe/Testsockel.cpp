/*
 * Takes a port from a briefly held Testsockel, closed by the inner block before Ports::Frei checks
 * it.
 */
#include "installer/testhilfe/Testsockel.h"

#include "installer/system/Ports.h"

namespace varnek::fristwerk::installer {

std::int32_t FreierPort() {
  for (;;) {
    std::int32_t port = 0;
    {
      Testsockel s("127.0.0.1");
      port = s.Port();
    }
    if (port && Ports::Frei(port)) return port;
  }
}

}  // namespace varnek::fristwerk::installer
