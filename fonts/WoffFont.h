#pragma once
// Unpacks a WOFF 1.0 file into the sfnt font it wraps.
#include <cstdint>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

namespace WoffFont {

bool IsWoff(ByteSpan bytes);
std::vector<std::uint8_t> Unpack(ByteSpan bytes);
// Fills `destination` (exactly origLength bytes) from one table's zlib stream.
void Inflate(ByteSpan source, std::span<std::uint8_t> destination);
inline Suchfelder SearchParams(std::uint32_t numTables) { return SuchfelderFuer(numTables); }

inline constexpr std::uint64_t kHoechstGroesse = 134217728;  // 128 MiB
}  // namespace WoffFont

}  // namespace varnek::fonts
