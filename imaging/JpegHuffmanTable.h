#pragma once
// Huffman-coded JPEG data, one bit at a time: the reader over the entropy-coded segment and the
// decoding table of one DHT entry (MINCODE, MAXCODE and VALPTR).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

class JpegBitReader {
public:
  JpegBitReader(std::span<const std::uint8_t> region, std::size_t position) noexcept
      : region_(region), position_(position) {}

  std::int32_t ReadBit();
  // n bits, most significant first; 0 for n = 0.
  std::int32_t Receive(std::int32_t n);
  static std::int32_t Extend(std::int32_t v, std::int32_t t) noexcept;
  void FillByte();
  // Drops the bits of the current byte, skips fill bytes and one RST marker.
  void ExpectRestartMarker();
  void DropBits() noexcept { bitsLeft_ = 0; }
  std::size_t Position() const noexcept { return position_; }

private:
  std::span<const std::uint8_t> region_;
  std::size_t position_;
  std::uint32_t current_ = 0;
  std::int32_t bitsLeft_ = 0;
};

class JpegHuffmanTable {
public:
  // Refuses counts that give more codes than a length can hold.
  JpegHuffmanTable(std::span<const std::uint8_t, 16> counts, std::vector<std::uint8_t> values);

  std::uint8_t Decode(JpegBitReader& bits) const;

private:
  std::array<std::int32_t, 17> minCode_{};
  std::array<std::int32_t, 17> maxCode_{};
  std::array<std::int32_t, 17> valPtr_{};
  std::vector<std::uint8_t> values_;
};

}  // namespace varnek::imaging
