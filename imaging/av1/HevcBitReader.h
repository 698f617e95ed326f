#pragma once
// The HEVC syntax layer's bit reader (most significant bit first, strict at the end) and the
// removal of emulation prevention bytes from NAL units.
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

namespace HevcNal {

// The payload without emulation prevention bytes.
std::vector<std::uint8_t> RemoveEmulationPrevention(std::span<const std::uint8_t> bytes);
// The same, and the input positions of the bytes that were dropped, rising.
std::vector<std::uint8_t> RemoveEmulationPrevention(std::span<const std::uint8_t> bytes,
                                                    std::vector<std::int64_t>& entfernt);

}  // namespace HevcNal

class HevcBitReader {
public:
  explicit HevcBitReader(std::span<const std::uint8_t> rbsp) : rbsp_(rbsp) {}

  std::uint32_t ReadBit();
  std::uint32_t ReadBits(std::int32_t n);
  std::uint32_t ReadUe();
  std::int32_t ReadSe();
  bool ReadFlag() { return ReadBit() != 0; }
  void Skip(std::int64_t bits);

  std::int64_t Position() const noexcept { return position_; }
  std::int64_t BitCount() const noexcept { return static_cast<std::int64_t>(rbsp_.size()) * 8; }

private:
  std::span<const std::uint8_t> rbsp_;
  std::int64_t position_ = 0;
};

}  // namespace varnek::imaging
