#pragma once
// Whether a TCP port is free on this machine.
#include <cstdint>
#include <string_view>

namespace varnek::fristwerk::installer {

class Ports {
public:
  Ports() = delete;
  // Free on 127.0.0.1 and on 0.0.0.0 (both binds with exclusive address use).
  static bool Frei(std::int32_t port);
  // A TCP socket of the address's family binds to `adresse`:`port`. Socket errors give
  // false; a port outside 0 to 65535 raises BereichFehler, a malformed address
  // ArgumentFehler.
  static bool Bindbar(std::string_view adresse, std::int32_t port);
  // The first free port of start, start + 1, … (at most 200 tried, none above 65535);
  // `start` itself when none is free.
  static std::int32_t ErsterFreier(std::int32_t start);
};

}  // namespace varnek::fristwerk::installer
