/*
 * Turns the bytes of a NAL unit into syntax values in two stages: emulation prevention bytes are
 * removed first, then the reader walks the resulting payload bit by bit. The reader keeps a view,
 * not a copy, so the payload must outlive it. All reads advance one shared position, and running
 * past the end throws DatenFehler.
 */
#include "imaging/av1/HevcBitReader.h"

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace HevcNal {

std::vector<std::uint8_t> RemoveEmulationPrevention(std::span<const std::uint8_t> bytes,
                                                    std::vector<std::int64_t>& entfernt) {
  std::vector<std::uint8_t> aus;
  aus.reserve(bytes.size());
  entfernt.clear();
  int nullen = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    // 00 00 03 01 becomes 00 00 01 with position 2 recorded. The zero count restarts after a
    // dropped byte, so in 00 00 03 00 00 03 01 both threes go.
    if (b == 3 && nullen >= 2 && i + 1 < bytes.size() && bytes[i + 1] < 4) {
      entfernt.push_back(static_cast<std::int64_t>(i));
      nullen = 0;
      continue;
    }
    aus.push_back(b);
    nullen = b == 0 ? nullen + 1 : 0;
  }
  return aus;
}

std::vector<std::uint8_t> RemoveEmulationPrevention(std::span<const std::uint8_t> bytes) {
  std::vector<std::int64_t> entfernt;
  return RemoveEmulationPrevention(bytes, entfernt);
}

}  // namespace HevcNal

std::uint32_t HevcBitReader::ReadBit() {
  if (position_ >= BitCount()) throw basis::DatenFehler("HEVC-Bitleser: ueber das Ende hinaus gelesen.");
  // Position 10 selects byte 1 and shifts it right by 5, which is its third bit from the top.
  const std::uint32_t bit = (rbsp_[static_cast<std::size_t>(position_ >> 3)] >> (7 - (position_ & 7))) & 1u;
  ++position_;
  return bit;
}

std::uint32_t HevcBitReader::ReadBits(std::int32_t n) {
  if (n < 0 || n > 32) throw basis::DatenFehler("HEVC-Bitleser: ungueltige Bitzahl.");
  // Checked before the loop, so a refused read leaves the position where it was.
  if (position_ + n > BitCount()) throw basis::DatenFehler("HEVC-Bitleser: ueber das Ende hinaus gelesen.");
  std::uint32_t wert = 0;
  for (std::int32_t i = 0; i < n; ++i) wert = (wert << 1) | ReadBit();
  return wert;
}

std::uint32_t HevcBitReader::ReadUe() {
  int nullen = 0;
  while (ReadBit() == 0) {
    if (++nullen > 32) throw basis::DatenFehler("HEVC-Bitleser: ue(v) ausser Reichweite.");
  }
  // Handled apart because shifting a 32-bit one by 32 is undefined.
  if (nullen == 32) {
    // 2^32 − 1 + bits only fits when the 32 bits are zero.
    const std::uint32_t rest = ReadBits(32);
    if (rest != 0) throw basis::DatenFehler("HEVC-Bitleser: ue(v) ausser Reichweite.");
    return 0xFFFFFFFFu;
  }
  // For the bits 00101, two zeros give 3, and the two bits after the one add 1, making 4.
  return ((1u << nullen) - 1u) + ReadBits(nullen);
}

std::int32_t HevcBitReader::ReadSe() {
  const std::uint32_t k = ReadUe();
  const std::int64_t betrag = (static_cast<std::int64_t>(k) + 1) >> 1;
  // Odd codes are positive and even ones negative: 3 gives 2, 4 gives -2, and 0 stays 0.
  return static_cast<std::int32_t>((k & 1u) ? betrag : -betrag);
}

void HevcBitReader::Skip(std::int64_t bits) {
  // Negative counts are refused, so the position never moves back; landing exactly on the end is
  // allowed.
  if (bits < 0 || position_ + bits > BitCount())
    throw basis::DatenFehler("HEVC-Bitleser: ueber das Ende hinaus gelesen.");
  position_ += bits;
}

}  // namespace varnek::imaging
