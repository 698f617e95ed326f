#pragma once
// The ways the BLAKE2b compression can run. Blake2b takes the fastest the processor offers;
// the tests hold the others against the scalar one.
#include <cstdint>
#include <span>

namespace varnek::trust::blake2b_wege {

enum class Weg { Skalar, Avx2 };

bool Moeglich(Weg weg);
Weg Schnellster();

// Compresses one 128-byte block into `h`; `zaehler` is the byte count so far, `letzter` marks
// the final block.
using Verdichtung = void (*)(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2],
                             bool letzter);
Verdichtung Funktion(Weg weg);

void VerdichteSkalar(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2], bool letzter);
void VerdichteAvx2(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2], bool letzter);

// Blake2b::Hash on the given way (which must be possible).
void Hash(Weg weg, std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel);

inline constexpr std::uint64_t IV[8] = {
    0x6A09E667F3BCC908ull, 0xBB67AE8584CAA73Bull, 0x3C6EF372FE94F82Bull, 0xA54FF53A5F1D36F1ull,
    0x510E527FADE682D1ull, 0x9B05688C2B3E6C1Full, 0x1F83D9ABFB41BD6Bull, 0x5BE0CD19137E2179ull,
};

inline constexpr std::uint8_t Sigma[10][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4}, {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13}, {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11}, {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5}, {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0},
};

}  // namespace varnek::trust::blake2b_wege
