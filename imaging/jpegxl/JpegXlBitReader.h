#pragma once
// Least-significant-bit-first reader over one codestream or section. Strict reads fail past
// the end; lenient reads (the entropy decoder's) yield zeros there and still advance.
#include <cstdint>
#include <span>

namespace varnek::imaging {

struct JpegXlU32Distribution {
  std::uint32_t Wert;
  std::uint32_t Bits;
  bool Konstant;
};

// Shorthands for the header tables: a constant, or an offset plus a bit count.
constexpr JpegXlU32Distribution JxlK(std::uint32_t wert) { return {wert, 0, true}; }
constexpr JpegXlU32Distribution JxlB(std::uint32_t bits, std::uint32_t versatz = 0) { return {versatz, bits, false}; }

class JpegXlBitReader {
public:
  explicit JpegXlBitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t Read(std::int32_t n);
  std::uint32_t ReadLenient(std::int32_t n);
  std::uint32_t PeekBits(std::int32_t n) const;
  std::uint32_t ReadU32(JpegXlU32Distribution d0, JpegXlU32Distribution d1, JpegXlU32Distribution d2,
                        JpegXlU32Distribution d3);
  std::uint64_t ReadU64();
  std::uint32_t ReadEnum();
  float ReadF16();
  bool ReadBool() { return Read(1) != 0; }
  void Skip(std::int64_t n);
  void AlignToByte();

  std::uint64_t Position() const noexcept { return position_; }
  std::uint64_t BitCount() const noexcept { return static_cast<std::uint64_t>(bytes_.size()) * 8; }
  std::size_t ByteCount() const noexcept { return bytes_.size(); }
  bool PastEnd() const noexcept { return position_ > BitCount(); }
  std::span<const std::uint8_t> Bytes() const noexcept { return bytes_; }

private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace varnek::imaging
