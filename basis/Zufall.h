#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace varnek::basis {

// Bytes from the operating system's cryptographic random source; raises EinAusgabeFehler
// when the source fails (never falls back to a weaker one).
void ZufallsBytes(std::span<std::uint8_t> ziel);

// 32 lower-case hexadecimal digits (128 random bits).
std::string ZufallsKennung();

}  // namespace varnek::basis
