#pragma once
// Checked big-endian reads over font bytes. C++ checks no index by itself, so every read of
// outside data goes through here; offsets are 64-bit so that no sum wraps before the check.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::fonts {

using ByteSpan = std::span<const std::uint8_t>;

// True when [offset, offset + laenge) lies inside `daten`.
inline bool Innerhalb(ByteSpan daten, std::int64_t offset, std::int64_t laenge) noexcept {
  return offset >= 0 && laenge >= 0 && offset <= static_cast<std::int64_t>(daten.size()) &&
         laenge <= static_cast<std::int64_t>(daten.size()) - offset;
}

namespace lesen {

[[noreturn]] inline void Ausserhalb() {
  throw basis::BereichFehler("Der Lesezugriff liegt ausserhalb der Daten.", "offset");
}

inline std::uint8_t U8(ByteSpan d, std::int64_t o) {
  if (!Innerhalb(d, o, 1)) Ausserhalb();
  return d[static_cast<std::size_t>(o)];
}
inline std::uint16_t U16(ByteSpan d, std::int64_t o) {
  if (!Innerhalb(d, o, 2)) Ausserhalb();
  auto p = d.data() + o;
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
inline std::int16_t S16(ByteSpan d, std::int64_t o) { return static_cast<std::int16_t>(U16(d, o)); }
inline std::uint32_t U32(ByteSpan d, std::int64_t o) {
  if (!Innerhalb(d, o, 4)) Ausserhalb();
  auto p = d.data() + o;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace lesen

// Writes into a byte array that the caller sized beforehand.
inline void SchreibeU16(std::vector<std::uint8_t>& ziel, std::size_t o, std::uint32_t wert) {
  ziel.at(o) = static_cast<std::uint8_t>(wert >> 8);
  ziel.at(o + 1) = static_cast<std::uint8_t>(wert);
}
inline void SchreibeU32(std::vector<std::uint8_t>& ziel, std::size_t o, std::uint32_t wert) {
  SchreibeU16(ziel, o, wert >> 16);
  SchreibeU16(ziel, o + 2, wert & 0xFFFF);
}

// The table directory's search fields for a table count.
struct Suchfelder {
  std::uint16_t searchRange;
  std::uint16_t entrySelector;
  std::uint16_t rangeShift;
  bool operator==(const Suchfelder&) const = default;
};
inline Suchfelder SuchfelderFuer(std::uint32_t anzahl) {
  std::uint32_t p = 1, log = 0;
  while (anzahl >= 2 && p * 2 <= anzahl) {
    p *= 2;
    ++log;
  }
  return {static_cast<std::uint16_t>(16 * p), static_cast<std::uint16_t>(log),
          static_cast<std::uint16_t>(16 * anzahl - 16 * p)};
}

// The OpenType table checksum of [start, start + laenge), the last word filled with zeros.
inline std::uint32_t TabellenPruefsumme(ByteSpan d, std::size_t start, std::size_t laenge) {
  std::uint32_t summe = 0;
  for (std::size_t i = 0; i < laenge; i += 4) {
    std::uint32_t wort = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      std::size_t pos = start + i + k;
      wort = (wort << 8) | ((i + k < laenge && pos < d.size()) ? d[pos] : 0u);
    }
    summe += wort;
  }
  return summe;
}

}  // namespace varnek::fonts
