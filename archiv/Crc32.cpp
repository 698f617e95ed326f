#include "archiv/Crc32.h"

#include "archiv/Crc32Wege.h"

#include <array>

namespace varnek::archiv {
namespace {

using Tafel = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tafel BaueTafel() {
  Tafel t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i;
    for (int k = 0; k < 8; ++k) r = (r >> 1) ^ ((r & 1) ? 0xEDB88320u : 0u);
    t[0][i] = r;
  }
  for (int k = 1; k < 8; ++k) {
    for (int j = 0; j < 256; ++j) t[k][j] = (t[k - 1][j] >> 8) ^ t[0][t[k - 1][j] & 0xFF];
  }
  return t;
}

constexpr Tafel T = BaueTafel();

inline std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace

std::uint32_t Crc32::Compute(std::span<const std::uint8_t> daten) { return ~Update(0xFFFFFFFFu, daten); }

std::uint32_t Crc32::Update(std::uint32_t crc, std::span<const std::uint8_t> daten) {
  return crc32_wege::Gewaehlt(daten.size())(crc, daten);
}

crc32_wege::Weg crc32_wege::Gewaehlt(std::size_t laenge) {
  // Below a few blocks the folding's set-up and final reduction cost more than it saves.
  if (laenge >= 256) {
    if (BreitMoeglich()) return &FaltenBreit;
    if (Avx2Moeglich()) return &FaltenAvx2;
    if (FaltenMoeglich()) return &Falten;
  }
  return &Tafel;
}

std::uint32_t crc32_wege::Tafel(std::uint32_t crc, std::span<const std::uint8_t> daten) {
  const std::uint8_t* p = daten.data();
  std::size_t rest = daten.size();
  while (rest >= 8) {
    const std::size_t a = crc ^ Le32(p);
    const std::size_t b = Le32(p + 4);
    // Grouped so that the lookups of b, which do not wait for the register, form their own
    // tree: the dependency chain from one step to the next stays short.
    const std::uint32_t vonB = (T[3][b & 0xFF] ^ T[2][(b >> 8) & 0xFF]) ^ (T[1][(b >> 16) & 0xFF] ^ T[0][b >> 24]);
    const std::uint32_t vonA = (T[7][a & 0xFF] ^ T[6][(a >> 8) & 0xFF]) ^ (T[5][(a >> 16) & 0xFF] ^ T[4][a >> 24]);
    crc = vonA ^ vonB;
    p += 8;
    rest -= 8;
  }
  while (rest-- > 0) crc = (crc >> 8) ^ T[0][(crc ^ *p++) & 0xFF];
  return crc;
}

}  // namespace varnek::archiv
