/*
 * Hex-encodes 16 bytes from ZufallsBytes; an exception from there passes through.
 */
#include "basis/Zufall.h"
#include "basis/Texthilfen.h"

#include <array>

#include "basis/Zahlen.h"

namespace varnek::basis {

std::string ZufallsKennung() {
  std::array<std::uint8_t, 16> b{};
  ZufallsBytes(b);
  return Hex(b.data(), b.size());
}

}  // namespace varnek::basis
