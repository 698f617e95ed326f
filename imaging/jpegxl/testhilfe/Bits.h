#pragma once
// Test-only: writes fields least significant bit first, as the decoder reads them.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnek::imaging::test {

class Bits {
public:
  Bits& Put(std::uint64_t wert, int n) {
    for (int i = 0; i < n; ++i, ++pos_) {
      if (pos_ % 8 == 0) bytes_.push_back(0);
      if ((wert >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(1u << (pos_ % 8));
    }
    return *this;
  }
  // Normal numbers and zero only, which is all the tests need.
  Bits& F16(float v) {
    if (v == 0) return Put(0, 16);
    const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
    const std::uint32_t vorzeichen = b >> 31, exponent = ((b >> 23) & 0xFF) - 127 + 15, mantisse = (b >> 13) & 0x3FF;
    return Put((vorzeichen << 15) | (exponent << 10) | mantisse, 16);
  }
  Bits& Align() {
    while (pos_ % 8) Put(0, 1);
    return *this;
  }
  std::vector<std::uint8_t> Get() const { return bytes_; }
  std::size_t Position() const { return pos_; }

private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace varnek::imaging::test
