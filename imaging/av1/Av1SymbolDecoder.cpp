/*
 * Decodes the arithmetic-coded symbols of one tile. The constructor loads the first 15 bits, and
 * each read goes through Decode, which narrows the range, refills it from the tile and may adapt
 * the caller's table. The value, range, position and bit budget carry over from call to call, so
 * reads must follow coding order; End comes after the last one.
 */
#include "imaging/av1/Av1SymbolDecoder.h"

#include <algorithm>
#include <array>
#include <bit>

#include "basis/Fehler.h"

namespace varnek::imaging {

Av1SymbolDecoder::Av1SymbolDecoder(std::span<const std::uint8_t> tile, bool adaptationDisabled)
    : tile_(tile), adaptationDisabled_(adaptationDisabled) {
  const std::int64_t bytes = static_cast<std::int64_t>(tile_.size());
  const std::int32_t bits = static_cast<std::int32_t>(std::min<std::int64_t>(8 * bytes, 15));
  const std::int64_t puffer = ReadBits(bits);
  // The window holds inverted bits. A one-byte tile supplies 8 of the 15, the rest count as zeros,
  // and budget_ starts at -7.
  wert_ = ((std::int64_t{1} << 15) - 1) ^ (puffer << (15 - bits));
  bereich_ = 1 << 15;
  budget_ = 8 * bytes - 15;
}

std::int32_t Av1SymbolDecoder::ReadSymbol(std::span<std::uint16_t> cdf) {
  if (cdf.size() < 3) {
    throw basis::ArgumentFehler("AV1: Eine Wahrscheinlichkeitstabelle braucht mindestens zwei Symbole und den Zaehler.",
                                "cdf");
  }
  return Decode(cdf, !adaptationDisabled_);
}

bool Av1SymbolDecoder::ReadBool() {
  // Two equally likely symbols; the table is local, so nothing is adapted.
  std::array<std::uint16_t, 3> cdf = {1 << 14, 1 << 15, 0};
  return Decode(cdf, false) != 0;
}

std::uint32_t Av1SymbolDecoder::ReadLiteral(std::int32_t bits) {
  if (bits < 0 || bits > 32) throw basis::BereichFehler("AV1: 0 bis 32 Bit sind erlaubt.", "bits");
  std::uint32_t x = 0;
  for (std::int32_t i = 0; i < bits; ++i) x = (x << 1) | (ReadBool() ? 1u : 0u);
  return x;
}

std::int32_t Av1SymbolDecoder::Decode(std::span<std::uint16_t> cdf, bool adapt) {
  const std::int32_t n = static_cast<std::int32_t>(cdf.size()) - 1;
  std::int64_t cur = bereich_;
  std::int64_t prev = cur;
  std::int32_t symbol = -1;
  do {
    ++symbol;
    prev = cur;
    const std::int64_t f = (1 << 15) - cdf[static_cast<std::size_t>(symbol)];
    // The threshold falls with each symbol, and the added term keeps room for those left. For a
    // fair bool at range 32768 it is 16384 + 4 = 16388: a value from there up is symbol 0.
    cur = (((bereich_ >> 8) * (f >> 6)) >> 1) + 4 * (n - symbol - 1);
  } while (wert_ < cur && symbol < n - 1);
  // At least 1, so that the logarithm below is defined and the shift stays at 15 or less.
  bereich_ = std::max<std::int64_t>(prev - cur, 1);
  wert_ -= cur;
  const std::int32_t d = 15 - FloorLog2(bereich_);
  bereich_ <<= d;
  const std::int32_t lesen = static_cast<std::int32_t>(std::min<std::int64_t>(d, std::max<std::int64_t>(0, budget_)));
  const std::int64_t neu = ReadBits(lesen);
  // Shifts in ones and flips them with the new bits, keeping the window inverted: value 5, shift 2
  // and bits 01 give 22.
  wert_ = (neu << (d - lesen)) ^ (((wert_ + 1) << d) - 1);
  budget_ -= d;
  if (adapt) UpdateCdf(cdf, symbol, n);
  return symbol;
}

void Av1SymbolDecoder::UpdateCdf(std::span<std::uint16_t> cdf, std::int32_t symbol, std::int32_t n) {
  std::uint16_t& zaehler = cdf[static_cast<std::size_t>(n)];
  // Adaptation slows with use: for two symbols the shift is 4, then 5 from a count of 16 and 6
  // from 32. Entry 16384 rises to 17408 on symbol 0.
  const std::int32_t rate = 3 + (zaehler > 15) + (zaehler > 31) + std::min(FloorLog2(n), 2);
  for (std::int32_t i = 0; i < n - 1; ++i) {
    std::uint16_t& e = cdf[static_cast<std::size_t>(i)];
    if (i >= symbol) {
      e = static_cast<std::uint16_t>(e + (((1 << 15) - e) >> rate));
    } else {
      e = static_cast<std::uint16_t>(e - (e >> rate));
    }
  }
  if (zaehler < 32) ++zaehler;
}

std::int32_t Av1SymbolDecoder::FloorLog2(std::int64_t x) noexcept {
  if (x <= 0) return -1;
  return 63 - std::countl_zero(static_cast<std::uint64_t>(x));
}

bool Av1SymbolDecoder::BitAt(std::int64_t k) const noexcept {
  if (k < 0 || k >= static_cast<std::int64_t>(tile_.size()) * 8) return false;
  return ((tile_[static_cast<std::size_t>(k >> 3)] >> (7 - (k & 7))) & 1) != 0;
}

std::uint32_t Av1SymbolDecoder::ReadBits(std::int32_t n) {
  if (n <= 0) return 0;
  if (n > 16) {
    std::uint32_t x = 0;
    for (std::int32_t i = 0; i < n; ++i) x = (x << 1) | (BitAt(position_++) ? 1u : 0u);
    return x;
  }
  // Three bytes hold any 16 bits from any bit offset; bytes past the tile read as zeros.
  const auto byte = static_cast<std::size_t>(position_ >> 3);
  const auto lies = [this](std::size_t k) -> std::uint32_t { return k < tile_.size() ? tile_[k] : 0u; };
  const std::uint32_t fenster = (lies(byte) << 16) | (lies(byte + 1) << 8) | lies(byte + 2);
  const auto versatz = static_cast<std::int32_t>(position_ & 7);
  position_ += n;
  // At bit offset 3, reading 5 bits shifts by 16 and takes the low five bits of the first byte.
  return (fenster >> (24 - versatz - n)) & ((1u << n) - 1);
}

void Av1SymbolDecoder::End() const {
  const auto abgeschnitten = [] { return basis::DatenFehler("AV1: die Kacheldaten sind abgeschnitten."); };
  if (budget_ < -14) throw abgeschnitten();
  // Finds the closing 1 bit, after which only zeros may follow. In a 5-byte tile at position 31
  // with budget 9, bit 16 must be 1 and bits 17 to 39 must be 0.
  const std::int64_t schluss = position_ - std::min<std::int64_t>(15, budget_ + 15);
  const std::int64_t ende = position_ + std::max<std::int64_t>(0, budget_);
  if (ende > static_cast<std::int64_t>(tile_.size()) * 8 || !BitAt(schluss)) throw abgeschnitten();
  for (std::int64_t k = schluss + 1; k < ende; ++k) {
    if (BitAt(k)) throw abgeschnitten();
  }
}

}  // namespace varnek::imaging
