#pragma once
// The ways the Argon2 block function can run. Argon2::Berechne takes the fastest the
// processor offers; the tests hold the others against the scalar one.
#include <cstdint>
#include <span>

#include "trust/Argon2.h"

namespace varnek::trust::argon2_wege {

enum class Weg { Skalar, Sse2, Avx2, Avx512 };

inline constexpr std::size_t Worte = 128;

struct alignas(64) Block {
  std::uint64_t v[Worte];
};

bool Moeglich(Weg weg);
Weg Schnellster();

// ziel = G(x, y), or ziel ^= G(x, y) with `mitXor`; `ziel` may be `x` or `y`. `hilf` is the
// working block, left for the caller to clear.
using Blockfunktion = void (*)(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf);
Blockfunktion Funktion(Weg weg);

// Argon2::Berechne on the given way (which must be possible).
void Berechne(Weg weg, Argon2Typ typ, std::span<const std::uint8_t> kennwort, std::span<const std::uint8_t> salz,
              std::span<const std::uint8_t> geheimnis, std::span<const std::uint8_t> zusatzdaten,
              std::uint32_t speicherKiB, std::uint32_t durchlaeufe, std::uint32_t parallelitaet,
              std::span<std::uint8_t> tag);

void GSkalar(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf);
void GSse2(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf);
void GAvx2(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf);
void GAvx512(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf);

}  // namespace varnek::trust::argon2_wege
