/*
 * Loads the first bytes and aligns the registers, the state from which every Decode continues.
 */
#include "imaging/other/MqDecoder.h"

namespace varnek::imaging {

MqDecoder::MqDecoder(std::span<const std::uint8_t> bytes) : bp_(bytes.data()), ende_(bytes.data() + bytes.size()) {
  c_ = bytes.empty() ? 0xFFu << 16 : std::uint32_t{bytes[0]} << 16;
  ByteIn();
  c_ <<= 7;
  ct_ -= 7;
  a_ = 0x8000;
}

}  // namespace varnek::imaging
