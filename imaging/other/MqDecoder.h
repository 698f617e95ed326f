#pragma once
// The MQ arithmetic decoder of JPEG 2000 with the 32-bit code register. Every byte outside the
// data reads as FF, so decoding past the end behaves as after a terminating marker.
#include <cstdint>
#include <span>

#include "imaging/other/Jpeg2000Tabellen.inc"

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

// Inline: the code-block passes call it for every decision.
inline void MqDecoder::ByteIn() {
  if (Byte(bp_) == 0xFF) {
    if (Byte(bp_ + 1) > 0x8F) {
      c_ += 0xFF00;
      ct_ = 8;
    } else {
      ++bp_;
      c_ += Byte(bp_) << 9;
      ct_ = 7;
    }
  } else {
    ++bp_;
    c_ += Byte(bp_) << 8;
    ct_ = 8;
  }
}

inline int MqDecoder::Decode(std::uint8_t& context) {
  const std::uint32_t qe = Jpeg2000Tabellen::MqQe[context];
  const int mps = context & 1;
  int d;
  a_ -= qe;
  if ((c_ >> 16) < qe) {
    // LPS exchange: the lower part of the interval.
    if (a_ < qe) {
      d = mps;
      context = Jpeg2000Tabellen::MqNachMps[context];
    } else {
      d = 1 - mps;
      context = Jpeg2000Tabellen::MqNachLps[context];
    }
    a_ = qe;
  } else {
    c_ -= qe << 16;
    if (a_ & 0x8000) return mps;
    // MPS exchange
    if (a_ < qe) {
      d = 1 - mps;
      context = Jpeg2000Tabellen::MqNachLps[context];
    } else {
      d = mps;
      context = Jpeg2000Tabellen::MqNachMps[context];
    }
  }
  do {
    if (ct_ == 0) ByteIn();
    a_ <<= 1;
    c_ <<= 1;
    --ct_;
  } while (!(a_ & 0x8000));
  return d;
}

}  // namespace varnek::imaging
