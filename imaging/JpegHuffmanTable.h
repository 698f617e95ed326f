#pragma once
// Huffman-coded JPEG data: the reader over the entropy-coded segment and the decoding table of
// one DHT entry (MINCODE, MAXCODE and VALPTR, with a 9-bit look-ahead table in front). The
// reader keeps the bytes it has unstuffed in a 64-bit store but stops before a marker or the
// end, so a missing bit fails exactly where a bit-at-a-time reader would.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

class JpegBitReader {
public:
  JpegBitReader(std::span<const std::uint8_t> region, std::size_t position) noexcept
      : region_(region), position_(position) {}

  std::int32_t ReadBit() {
    if (anzahl_ == 0) {
      Nachladen();
      if (anzahl_ == 0) FillByte();
    }
    --anzahl_;
    return static_cast<std::int32_t>((vorrat_ >> anzahl_) & 1);
  }
  // n bits, most significant first; 0 for n = 0.
  std::int32_t Receive(std::int32_t n) {
    if (anzahl_ < n) Nachladen();
    if (anzahl_ >= n) {
      anzahl_ -= n;
      return static_cast<std::int32_t>((vorrat_ >> anzahl_) & ((std::uint64_t(1) << n) - 1));
    }
    std::int32_t v = 0;
    for (std::int32_t i = 0; i < n; ++i) v = v * 2 + ReadBit();
    return v;
  }
  static std::int32_t Extend(std::int32_t v, std::int32_t t) noexcept;
  // One more byte into the store, or the error of a missing byte or a marker.
  void FillByte();
  // Drops the bits of the current byte, skips fill bytes and one RST marker.
  void ExpectRestartMarker();
  // Drops the bits still held: those of the current byte, and whole bytes read ahead, which are
  // given back to the data.
  void DropBits() noexcept;
  // The next n bits (n at most 16) without taking them; false when fewer are at hand.
  bool Vorschau(std::int32_t n, std::uint32_t& bits) {
    if (anzahl_ < n) Nachladen();
    if (anzahl_ < n) return false;
    bits = static_cast<std::uint32_t>((vorrat_ >> (anzahl_ - n)) & ((std::uint32_t(1) << n) - 1));
    return true;
  }
  void Verbrauche(std::int32_t n) noexcept { anzahl_ -= n; }
  // Receive(n) when the n bits are at hand (no error can arise then); false, nothing taken,
  // otherwise.
  bool Versuche(std::int32_t n, std::int32_t& v) noexcept {
    if (anzahl_ < n) Nachladen();
    if (anzahl_ < n) return false;
    anzahl_ -= n;
    v = static_cast<std::int32_t>((vorrat_ >> anzahl_) & ((std::uint64_t(1) << n) - 1));
    return true;
  }

  // Bytes into the store while it has room, up to a marker or the end (never an error).
  void Nachladen() noexcept;
  // The store alone, for loops that keep it in registers and hand it back before every other
  // call on the reader.
  struct Fenster {
    std::uint64_t vorrat;
    std::int32_t anzahl;
  };
  Fenster Hole() const noexcept { return {vorrat_, anzahl_}; }
  void Setze(Fenster f) noexcept { vorrat_ = f.vorrat, anzahl_ = f.anzahl; }

private:
  std::span<const std::uint8_t> region_;
  std::size_t position_;
  std::uint64_t vorrat_ = 0;
  std::int32_t anzahl_ = 0;
};

class JpegHuffmanTable {
public:
  // Refuses counts that give more codes than a length can hold.
  JpegHuffmanTable(std::span<const std::uint8_t, 16> counts, std::vector<std::uint8_t> values);

  std::uint8_t Decode(JpegBitReader& bits) const;
  // The next symbol and, when its extra bits are at hand, their extended value too (`hatWert`).
  // Ac: the size is the low nibble of the symbol; else the symbol itself if at most 15.
  std::int32_t DecodeMitWert(JpegBitReader& bits, bool ac, std::int32_t& wert, bool& hatWert) const {
    std::uint32_t vorn;
    std::int32_t symbol;
    if (bits.Vorschau(9, vorn)) {
      const std::int32_t e = (ac ? mitWertAc_ : mitWertDc_)[vorn];
      if (e != 0) {
        bits.Verbrauche(e & 31);
        wert = e >> 13;
        hatWert = true;
        return (e >> 5) & 255;
      }
      const std::uint16_t f = schnell_[vorn];
      if (f != 0) {
        bits.Verbrauche(f >> 8);
        symbol = f & 255;
      } else {
        symbol = Decode(bits);
      }
    } else {
      symbol = Decode(bits);
    }
    const std::int32_t t = ac ? symbol & 15 : symbol;
    std::int32_t v = 0;
    hatWert = t <= 15 && bits.Versuche(t, v);
    if (hatWert) wert = JpegBitReader::Extend(v, t);
    return symbol;
  }

  // The look-ahead with values for AC symbols, by the next nine bits (see below).
  const std::int32_t* MitWertAc() const noexcept { return mitWertAc_.data(); }

private:
  std::array<std::int32_t, 17> minCode_{};
  std::array<std::int32_t, 17> maxCode_{};
  std::array<std::int32_t, 17> valPtr_{};
  std::vector<std::uint8_t> values_;
  // By the next nine bits: code length (0: longer or invalid, take the slow road) and value.
  std::array<std::uint16_t, 512> schnell_{};
  // By the next nine bits: bits taken (code and extra bits), symbol << 5 and value << 13; 0 when
  // they do not fit.
  std::array<std::int32_t, 512> mitWertDc_{}, mitWertAc_{};
};

}  // namespace varnek::imaging
