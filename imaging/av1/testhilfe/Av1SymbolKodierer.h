#pragma once
// Test only: the exact arithmetic encoder that the AV1 symbol decoder inverts.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/av1/Av1SymbolDecoder.h"

namespace varnek::imaging::test {

using Bytes = std::vector<std::uint8_t>;

// The exact arithmetic encoder that the decoder inverts. The code value minus the
// encoder's low end is what the decoder holds as range - 1 - value; symbol s covers the part of
// the range from rng - cur(s - 1) to rng - cur(s). Low is kept as a bit string of any length.
class Kodierer {
public:
  void Symbol(std::span<std::uint16_t> cdf, int s, bool anpassen) {
    const int n = static_cast<int>(cdf.size()) - 1;
    const auto cur = [&](int k) -> std::int64_t {
      if (k < 0) return bereich_;
      return ((bereich_ >> 8) * ((32768 - cdf[static_cast<std::size_t>(k)]) >> 6) >> 1) + 4 * (n - k - 1);
    };
    Addiere(bereich_ - cur(s - 1));
    bereich_ = cur(s - 1) - cur(s);
    int d = 0;
    while ((bereich_ << d) < 32768) ++d;
    bereich_ <<= d;
    niedrig_.insert(niedrig_.end(), static_cast<std::size_t>(d), 0);
    if (anpassen) Av1SymbolDecoder::UpdateCdf(cdf, s, n);
  }
  void Bool(bool b) {
    std::array<std::uint16_t, 3> cdf = {16384, 32768, 0};
    Symbol(cdf, b ? 1 : 0, false);
  }
  // The shortest tile: the code bits, a one bit where the decoder expects it, zeros to the byte.
  Bytes Ende() {
    // C = P * 2^15 + 2^14, the smallest such C not below low: P is (low - 2^14) / 2^15 rounded
    // up, the top bits of low + 2^14 - 1.
    Addiere((1 << 14) - 1);
    std::vector<std::uint8_t> bits(niedrig_.begin(), niedrig_.end() - 15);
    bits.push_back(1);
    Bytes b((bits.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i) {
      if (bits[i] != 0) b[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
    }
    return b;
  }

private:
  void Addiere(std::int64_t wert) {
    for (std::size_t i = niedrig_.size(); i-- > 0 && wert != 0;) {
      const std::int64_t summe = niedrig_[i] + (wert & 1);
      niedrig_[i] = static_cast<std::uint8_t>(summe & 1);
      wert = (wert >> 1) + (summe >> 1);
    }
  }
  std::vector<std::uint8_t> niedrig_ = std::vector<std::uint8_t>(15, 0);
  std::int64_t bereich_ = 32768;
};

}  // namespace varnek::imaging::test
