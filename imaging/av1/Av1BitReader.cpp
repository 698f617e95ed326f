/*
 * Multi-bit descriptors are all built on Read, which checks the whole request first and then
 * advances position_ one bit at a time; Skip moves it without reading.
 */
#include "imaging/av1/Av1BitReader.h"

#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging {

std::uint32_t Av1BitReader::Read(std::int32_t n) {
  if (n < 0 || n > 32)
    throw basis::DatenFehler("AV1: " + std::to_string(n) + " Bits sind keine gueltige Leseanforderung.");
  if (position_ + n > BitCount()) throw basis::DatenFehler("AV1: Lesen ueber das Ende des Bitstroms hinaus.");
  std::uint64_t wert = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint8_t byte = bytes_[static_cast<std::size_t>(position_ >> 3)];
    wert = (wert << 1) | ((byte >> (7 - (position_ & 7))) & 1u);
    ++position_;
  }
  return static_cast<std::uint32_t>(wert);
}

// Two's complement: with n = 4 the bits 1101 read as 13, and 13 - 16 gives -3.
std::int32_t Av1BitReader::ReadSigned(std::int32_t n) {
  const std::int64_t wert = Read(n);
  if (n > 0 && ((wert >> (n - 1)) & 1) != 0) return static_cast<std::int32_t>(wert - (std::int64_t{1} << n));
  return static_cast<std::int32_t>(wert);
}

// 00101 has two leading zeros, then the suffix 01, so the value is 1 + 3 = 4.
std::uint32_t Av1BitReader::ReadUvlc() {
  std::int32_t nullen = 0;
  while (Read(1) == 0) {
    if (++nullen == 32) return 0xFFFFFFFFu;
  }
  const std::uint32_t rest = Read(nullen);
  return rest + static_cast<std::uint32_t>((std::uint64_t{1} << nullen) - 1);
}

// Values below m take one bit less. For n = 5, w = 3 and m = 3: 0 to 2 take two bits, 3 and 4 take
// three.
std::uint32_t Av1BitReader::ReadNonSymmetric(std::uint32_t n) {
  if (n < 2) return 0;
  std::int32_t w = 0;
  for (std::uint32_t x = n; x != 0; x >>= 1) ++w;
  const std::uint32_t m = static_cast<std::uint32_t>((std::uint64_t{1} << w) - n);
  const std::uint32_t v = Read(w - 1);
  if (v < m) return v;
  return (v << 1) - m + Read(1);
}

void Av1BitReader::Skip(std::int64_t n) {
  if (n < 0 || n > BitCount() - position_)
    throw basis::DatenFehler("AV1: Ueberspringen ueber das Ende des Bitstroms hinaus.");
  position_ += n;
}

}  // namespace varnek::imaging
