#pragma once
// The ways Crc32 can compute, each on a raw register; `Crc32::Update` picks the fastest the
// processor offers. Visible so that the tests can hold them against each other.
#include <cstddef>
#include <cstdint>
#include <span>

namespace varnek::archiv::crc32_wege {

// Slicing by eight tables; runs everywhere.
std::uint32_t Tafel(std::uint32_t crc, std::span<const std::uint8_t> daten);

// Carry-less multiplication folding 64 bytes a step (PCLMULQDQ), the tail by the tables.
bool FaltenMoeglich();
std::uint32_t Falten(std::uint32_t crc, std::span<const std::uint8_t> daten);

// The same on two blocks a register (VPCLMULQDQ with AVX2), 128 bytes a step.
bool Avx2Moeglich();
std::uint32_t FaltenAvx2(std::uint32_t crc, std::span<const std::uint8_t> daten);

// The same on four blocks a register (VPCLMULQDQ with AVX-512), 256 bytes a step.
bool BreitMoeglich();
std::uint32_t FaltenBreit(std::uint32_t crc, std::span<const std::uint8_t> daten);

// The way `Crc32::Update` takes for a range of `laenge` bytes.
using Weg = std::uint32_t (*)(std::uint32_t crc, std::span<const std::uint8_t> daten);
Weg Gewaehlt(std::size_t laenge);

}  // namespace varnek::archiv::crc32_wege
