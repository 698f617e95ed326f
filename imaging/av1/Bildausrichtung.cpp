/*
 * Maps q to 0 to 3 even when negative: q = -1 gives 3, hence code 6, or 7 when mirrored.
 */
#include "imaging/av1/Bildausrichtung.h"

#include <array>

namespace varnek::imaging::Bildausrichtung {

std::int32_t Ausrichtung(bool gespiegelt, std::int64_t q) noexcept {
  static constexpr std::array<std::int32_t, 4> gerade = {1, 8, 3, 6};
  static constexpr std::array<std::int32_t, 4> gespiegelte = {2, 5, 4, 7};
  const auto viertel = static_cast<std::size_t>(((q % 4) + 4) % 4);
  return gespiegelt ? gespiegelte[viertel] : gerade[viertel];
}

}  // namespace varnek::imaging::Bildausrichtung
