#pragma once
// Whether a TCP port is free on this machine.
#include <cstdint>
#include <string_view>

namespace varnek::fristwerk::installer {

namespace Ports {

// Free on 127.0.0.1 and on 0.0.0.0 (both binds with exclusive address use).
bool Frei(std::int32_t port);
// A TCP socket of the address's family binds to `adresse`:`port`. Socket errors give
// false; a port outside 0 to 65535 raises BereichFehler, a malformed address
// ArgumentFehler.
bool Bindbar(std::string_view adresse, std::int32_t port);
// The first free port of start, start + 1, … (at most 200 tried, none above 65535);
// `start` itself when none is free.
std::int32_t ErsterFreier(std::int32_t start);

}  // namespace Ports

}  // namespace varnek::fristwerk::installer
