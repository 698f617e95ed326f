#pragma once
// The MQ arithmetic decoder of JPEG 2000 with the 32-bit code register. Every byte outside the
// data reads as FF, so decoding past the end behaves as after a terminating marker.
#include <cstdint>
#include <span>

namespace varnek::imaging {

class MqDecoder {
public:
  explicit MqDecoder(std::span<const std::uint8_t> bytes);
  // `context` holds state x 2 + MPS and is updated.
  int Decode(std::uint8_t& context);

private:
  std::uint32_t Byte(std::size_t i) const { return i < bytes_.size() ? bytes_[i] : 0xFFu; }
  void ByteIn();

  std::span<const std::uint8_t> bytes_;
  std::size_t bp_ = 0;
  std::uint32_t a_ = 0, c_ = 0;
  int ct_ = 0;
};

}  // namespace varnek::imaging
