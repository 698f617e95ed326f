#pragma once
// The MQ arithmetic decoder of JPEG 2000 with the 32-bit code register. Every byte outside the
// data reads as FF, so decoding past the end behaves as after a terminating marker.
#include <bit>
#include <cstdint>
#include <span>

#include "imaging/other/Jpeg2000Tabellen.inc"

namespace varnek::imaging {

// A context packed for the decoder: Qe in the upper 16 bits, state x 2 + MPS in the lower ones,
// so an MPS decision without renormalisation costs one load.
using MqKontext = std::uint32_t;

namespace MqKontexte {

constexpr MqKontext Packe(unsigned index) { return std::uint32_t{Jpeg2000Tabellen::MqQe[index]} << 16 | index; }

struct Uebergaenge {
  MqKontext nachMps[94], nachLps[94];
};

constexpr Uebergaenge BaueUebergaenge() {
  Uebergaenge u{};
  for (unsigned i = 0; i < 94; ++i) {
    u.nachMps[i] = Packe(Jpeg2000Tabellen::MqNachMps[i]);
    u.nachLps[i] = Packe(Jpeg2000Tabellen::MqNachLps[i]);
  }
  return u;
}

inline constexpr Uebergaenge Tabelle = BaueUebergaenge();

}  // namespace MqKontexte

class MqDecoder {
public:
  explicit MqDecoder(std::span<const std::uint8_t> bytes);
  // `context` holds state x 2 + MPS and is updated.
  int Decode(std::uint8_t& context);
  int Decode(MqKontext& context);

private:
  void ByteIn();
  void Renormalize();

  // BP as a pointer; it never passes the end, where the bytes read as FF.
  const std::uint8_t* bp_;
  const std::uint8_t* ende_;
  std::uint32_t a_ = 0, c_ = 0;
  int ct_ = 0;
};

// Inline: the code-block passes call it for every decision and keep the decoder in registers.
inline void MqDecoder::ByteIn() {
  std::uint32_t b0 = 0xFF, b1 = 0xFF;
  if (ende_ - bp_ >= 2) {
    b0 = bp_[0];
    b1 = bp_[1];
  } else if (bp_ != ende_) {
    b0 = bp_[0];
  }
  if (b0 == 0xFF) {
    if (b1 > 0x8F) {
      c_ += 0xFF00;
      ct_ = 8;
    } else {
      ++bp_;
      c_ += b1 << 9;
      ct_ = 7;
    }
  } else {
    ++bp_;
    c_ += b1 << 8;
    ct_ = 8;
  }
}

// Shifts until A has its top bit again, taking in a byte whenever the counter runs out: the
// whole shift at once where the counter allows it, as the bit-by-bit loop would.
inline void MqDecoder::Renormalize() {
  int n = std::countl_zero(a_) - 16;
  while (n > ct_) {
    a_ <<= ct_;
    c_ <<= ct_;
    n -= ct_;
    ByteIn();
  }
  a_ <<= n;
  c_ <<= n;
  ct_ -= n;
}

inline int MqDecoder::Decode(MqKontext& context) {
  const std::uint32_t qe = context >> 16;
  const int mps = context & 1;
  const unsigned index = context & 0x7F;
  int d;
  a_ -= qe;
  if ((c_ >> 16) < qe) {
    // LPS exchange: the lower part of the interval.
    if (a_ < qe) {
      d = mps;
      context = MqKontexte::Tabelle.nachMps[index];
    } else {
      d = 1 - mps;
      context = MqKontexte::Tabelle.nachLps[index];
    }
    a_ = qe;
  } else {
    c_ -= qe << 16;
    if (a_ & 0x8000) return mps;
    // MPS exchange
    if (a_ < qe) {
      d = 1 - mps;
      context = MqKontexte::Tabelle.nachLps[index];
    } else {
      d = mps;
      context = MqKontexte::Tabelle.nachMps[index];
    }
  }
  Renormalize();
  return d;
}

inline int MqDecoder::Decode(std::uint8_t& context) {
  MqKontext k = MqKontexte::Packe(context);
  const int d = Decode(k);
  context = static_cast<std::uint8_t>(k & 0x7F);
  return d;
}

}  // namespace varnek::imaging
