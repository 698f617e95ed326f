#include "imaging/other/MqDecoder.h"

#include "imaging/other/Jpeg2000Tabellen.inc"

namespace varnek::imaging {

using namespace Jpeg2000Tabellen;

MqDecoder::MqDecoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  c_ = Byte(0) << 16;
  ByteIn();
  c_ <<= 7;
  ct_ -= 7;
  a_ = 0x8000;
}

void MqDecoder::ByteIn() {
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

int MqDecoder::Decode(std::uint8_t& context) {
  const std::uint32_t qe = MqQe[context];
  const int mps = context & 1;
  int d;
  a_ -= qe;
  if ((c_ >> 16) < qe) {
    // LPS exchange: the lower part of the interval.
    if (a_ < qe) {
      d = mps;
      context = MqNachMps[context];
    } else {
      d = 1 - mps;
      context = MqNachLps[context];
    }
    a_ = qe;
  } else {
    c_ -= qe << 16;
    if (a_ & 0x8000) return mps;
    // MPS exchange
    if (a_ < qe) {
      d = 1 - mps;
      context = MqNachLps[context];
    } else {
      d = mps;
      context = MqNachMps[context];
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
