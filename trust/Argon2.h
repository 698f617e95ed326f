#pragma once
// Argon2 (version 0x13), on the program's own BLAKE2b.
#include <cstdint>
#include <span>

namespace varnek::trust {

enum class Argon2Typ : std::int32_t {
  Argon2d = 0,
  Argon2i = 1,
  Argon2id = 2,
};

namespace Argon2 {

// Writes a tag of tag.size() bytes. Raises BereichFehler naming the parameter for
// parallelitaet outside 1…16 777 215, speicherKiB below 8 × parallelitaet, durchlaeufe
// below 1 and a tag shorter than 4 bytes. All working memory is zeroed before return.
void Berechne(Argon2Typ typ, std::span<const std::uint8_t> kennwort, std::span<const std::uint8_t> salz,
              std::span<const std::uint8_t> geheimnis, std::span<const std::uint8_t> zusatzdaten,
              std::uint32_t speicherKiB, std::uint32_t durchlaeufe, std::uint32_t parallelitaet,
              std::span<std::uint8_t> tag);

// The variable-length hash H' of `eingabe`, as long as `ziel` (at least 1 byte).
void HStrich(std::span<const std::uint8_t> eingabe, std::span<std::uint8_t> ziel);
}  // namespace Argon2

}  // namespace varnek::trust
