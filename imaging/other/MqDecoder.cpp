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

}  // namespace varnek::imaging
