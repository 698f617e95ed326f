#pragma once
// Test-only: the arithmetic encoder that matches HevcCabacDecoder (the flowcharts of the public
// H.264/H.265 encoder description), so tests can write exactly the bins they mean.
#include <cstdint>
#include <vector>

#include "imaging/av1/HevcCabacDecoder.h"

namespace varnek::imaging::test {

class HevcCabacKodierer {
public:
  // The two engine tables, as the decoder's (state after an LPS; range of the LPS).
  HevcCabacKodierer(const std::uint8_t* rangeTabLps, const std::uint8_t* transIdxLps)
      : lps_(rangeTabLps), naechster_(transIdxLps) {}

  void Decision(HevcCabacContext& ctx, std::uint32_t bin) {
    const std::uint32_t lps = lps_[ctx.PStateIdx * 4 + ((range_ >> 6) & 3)];
    range_ -= lps;
    if (bin != ctx.ValMps) {
      low_ += range_;
      range_ = lps;
      if (ctx.PStateIdx == 0) ctx.ValMps = static_cast<std::uint8_t>(1 - ctx.ValMps);
      ctx.PStateIdx = naechster_[ctx.PStateIdx];
    } else if (ctx.PStateIdx < 62) {
      ++ctx.PStateIdx;
    }
    Renorm();
  }

  void Bypass(std::uint32_t bin) {
    low_ <<= 1;
    if (bin) low_ += range_;
    if (low_ >= 1024) {
      PutBit(1);
      low_ -= 1024;
    } else if (low_ < 512) {
      PutBit(0);
    } else {
      low_ -= 512;
      ++ausstehend_;
    }
  }

  void Terminate(std::uint32_t bin) {
    range_ -= 2;
    if (bin) {
      low_ += range_;
      range_ = 2;
      Renorm();
      PutBit((low_ >> 9) & 1);
      Schreibe(((low_ >> 7) & 3) | 1, 2);
    } else {
      Renorm();
    }
  }

  // The bytes after a terminate bin 1, padded with the alignment zeros.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> b = bytes_;
    if (bits_ > 0) b.push_back(static_cast<std::uint8_t>(akku_ << (8 - bits_)));
    return b;
  }

private:
  void Renorm() {
    while (range_ < 256) {
      if (low_ < 256) {
        PutBit(0);
      } else if (low_ >= 512) {
        low_ -= 512;
        PutBit(1);
      } else {
        low_ -= 256;
        ++ausstehend_;
      }
      range_ <<= 1;
      low_ <<= 1;
    }
  }
  void PutBit(std::uint32_t b) {
    if (erstes_)
      erstes_ = false;
    else
      Schreibe(b, 1);
    for (; ausstehend_ > 0; --ausstehend_) Schreibe(1 - b, 1);
  }
  void Schreibe(std::uint32_t wert, int n) {
    for (int i = n - 1; i >= 0; --i) {
      akku_ = (akku_ << 1) | ((wert >> i) & 1);
      if (++bits_ == 8) {
        bytes_.push_back(static_cast<std::uint8_t>(akku_));
        akku_ = 0;
        bits_ = 0;
      }
    }
  }

  const std::uint8_t* lps_;
  const std::uint8_t* naechster_;
  std::uint32_t low_ = 0, range_ = 510;
  bool erstes_ = true;
  int ausstehend_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::uint32_t akku_ = 0;
  int bits_ = 0;
};

}  // namespace varnek::imaging::test
