#pragma once
// Most-significant-bit-first reader over one OBU payload, with the descriptors the AV1 headers
// use. Every read past the end fails before it takes a bit.
#include <cstdint>
#include <span>

namespace varnek::imaging {

class Av1BitReader {
public:
  explicit Av1BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t Read(std::int32_t n);
  bool ReadFlag() { return Read(1) != 0; }
  std::int32_t ReadSigned(std::int32_t n);
  // 2^32 - 1 after 32 leading zeros, held as -1 in the signed form.
  std::uint32_t ReadUvlc();
  std::uint32_t ReadNonSymmetric(std::uint32_t n);
  void Skip(std::int64_t n);

  std::int64_t Position() const noexcept { return position_; }
  std::int64_t BitCount() const noexcept { return static_cast<std::int64_t>(bytes_.size()) * 8; }

private:
  std::span<const std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

}  // namespace varnek::imaging
