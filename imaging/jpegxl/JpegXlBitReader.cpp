/*
 * Reads bit fields, variable-length integers and half floats from a byte span, with one bit
 * position as the only changing state. PeekBits assembles the value without moving; the strict and
 * the lenient read both build on it and then advance. The composite readers use the strict read,
 * so a truncated stream ends in the data error.
 */
#include "imaging/jpegxl/JpegXlBitReader.h"

#include <bit>
#include <cstring>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace {

[[noreturn]] void Ende() { throw basis::DatenFehler("JPEG XL: Lesen ueber das Ende des Bitstroms hinaus."); }

void PruefeBreite(std::int32_t n) {
  if (n < 0 || n > 32)
    throw basis::DatenFehler("JPEG XL: " + std::to_string(n) + " Bits sind keine gueltige Leseanforderung.");
}

}  // namespace

std::uint32_t JpegXlBitReader::PeekBits(std::int32_t n) const {
  if (n < 1) return 0;
  const std::uint64_t byte = position_ >> 3;
  std::uint64_t wort = 0;
  // Eight bytes hold any request, since at most 7 skipped bits plus 32 wanted ones are needed.
  if (byte + 8 <= bytes_.size()) {
    // x64 only: the eight bytes load least significant first.
    std::memcpy(&wort, bytes_.data() + byte, 8);
  } else {
    // Near the end five bytes suffice for those 39 bits; bytes beyond the end stay zero.
    for (std::uint64_t i = 0; i < 5 && byte + i < bytes_.size(); ++i)
      wort |= static_cast<std::uint64_t>(bytes_[static_cast<std::size_t>(byte + i)]) << (8 * i);
  }
  wort >>= (position_ & 7);
  return n >= 32 ? static_cast<std::uint32_t>(wort) : static_cast<std::uint32_t>(wort & ((1ull << n) - 1));
}

std::uint32_t JpegXlBitReader::Read(std::int32_t n) {
  PruefeBreite(n);
  if (position_ + static_cast<std::uint64_t>(n) > BitCount()) Ende();
  const std::uint32_t wert = PeekBits(n);
  position_ += static_cast<std::uint64_t>(n);
  return wert;
}

// The position may move past the end here; PastEnd reports it afterwards.
std::uint32_t JpegXlBitReader::ReadLenient(std::int32_t n) {
  PruefeBreite(n);
  const std::uint32_t wert = PeekBits(n);
  position_ += static_cast<std::uint64_t>(n);
  return wert;
}

std::uint32_t JpegXlBitReader::ReadU32(JpegXlU32Distribution d0, JpegXlU32Distribution d1, JpegXlU32Distribution d2,
                                       JpegXlU32Distribution d3) {
  const JpegXlU32Distribution d[4] = {d0, d1, d2, d3};
  // Two bits choose the distribution; a constant one consumes nothing more.
  const auto& wahl = d[Read(2)];
  if (wahl.Konstant) return wahl.Wert;
  return wahl.Wert + Read(static_cast<std::int32_t>(wahl.Bits));
}

std::uint64_t JpegXlBitReader::ReadU64() {
  switch (Read(2)) {
    case 0: return 0;
    case 1: return 1 + Read(4);
    case 2: return 17 + Read(8);
    default: break;
  }
  // Selector 3: 12 bits, then groups of 8, each announced by a 1 bit. At shift 60 only 4 bits of
  // the result are left, so the last group is shorter and no further flag follows.
  std::uint64_t wert = Read(12);
  std::int32_t shift = 12;
  while (Read(1)) {
    if (shift == 60) {
      wert |= static_cast<std::uint64_t>(Read(4)) << 60;
      break;
    }
    wert |= static_cast<std::uint64_t>(Read(8)) << shift;
    shift += 8;
  }
  return wert;
}

// Yields 0, 1, 2..17 or 18..81, depending on the selector.
std::uint32_t JpegXlBitReader::ReadEnum() { return ReadU32(JxlK(0), JxlK(1), JxlB(4, 2), JxlB(6, 18)); }

float JpegXlBitReader::ReadF16() {
  const std::uint32_t bits = Read(16);
  const std::uint32_t vorzeichen = bits >> 15, exponent = (bits >> 10) & 31, bruch = bits & 1023;
  if (exponent == 31) throw basis::DatenFehler("JPEG XL: F16 laesst weder unendlich noch 'keine Zahl' zu.");
  if (exponent == 0) {
    // Subnormal: the fraction times 2^-24, with no implied leading one.
    const float wert = static_cast<float>(bruch) / 1024.0f / 16384.0f;
    return vorzeichen ? -wert : wert;
  }
  // Rebiases the exponent from 15 to 127: 0x3C00 has exponent 15, becomes 127 and gives 1.0.
  return std::bit_cast<float>((vorzeichen << 31) | ((exponent + 112) << 23) | (bruch << 13));
}

void JpegXlBitReader::Skip(std::int64_t n) {
  // Lenient reads can leave the position past the end, so that is tested first; otherwise the
  // unsigned difference would wrap.
  if (n < 0 || position_ > BitCount() || static_cast<std::uint64_t>(n) > BitCount() - position_)
    throw basis::DatenFehler("JPEG XL: Ueberspringen ueber das Ende des Bitstroms hinaus.");
  position_ += static_cast<std::uint64_t>(n);
}

// Position 13 skips 3 bits, position 16 none.
void JpegXlBitReader::AlignToByte() { Skip(static_cast<std::int64_t>((8 - (position_ & 7)) & 7)); }

}  // namespace varnek::imaging
