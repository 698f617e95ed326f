#pragma once
// WebP: the RIFF container, the animation compositor and the lossless (VP8L) decoder. The
// lossy key frames are Vp8LossyDecoder's; an ALPH chunk before them gives their alpha.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

struct WebPAnimation {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<AnimationFrame> Frames;
  std::int32_t LoopCount = 0;

  bool operator==(const WebPAnimation&) const = default;
  std::string Text() const;
};

namespace WebPDecoder {

// The most pixels of one picture or canvas (lowered in the fuzz build with PixelCap).
inline constexpr std::int64_t Pixeldeckel = PixelCap;

RgbaImage Decode(std::span<const std::uint8_t> data);
// budget: pixels over all kept frames, each frame counting the larger of canvas and frame.
WebPAnimation DecodeAnimation(std::span<const std::uint8_t> data, std::int64_t budget);
// Straight-alpha "over" unless noBlend; pixels outside the canvas are dropped.
void Male(std::vector<std::uint8_t>& leinwand, std::int32_t breite, std::int32_t hoehe, const RgbaImage& bild,
          std::int32_t x, std::int32_t y, bool noBlend);
void Loesche(std::vector<std::uint8_t>& leinwand, std::int32_t breite, std::int32_t hoehe, std::int32_t x,
             std::int32_t y, std::int32_t w, std::int32_t h);

// An empty picture buffer with room for n bytes. On Linux its memory is asked for in huge pages
// before it is first touched, so filling it costs a few page faults instead of one per 4 KiB.
std::shared_ptr<std::vector<std::uint8_t>> Bildpuffer(std::size_t n);

RgbaImage DecodeVp8l(std::span<const std::uint8_t> payload);
// An ALPH chunk's lossless stream: no signature and no size, only transforms and the image.
std::vector<std::uint32_t> DecodeVp8lOhneKopf(std::span<const std::uint8_t> daten, std::int32_t breite,
                                              std::int32_t hoehe);
// The ALPH payload applied to a lossy image of the same size (alpha only, colour unchanged).
void WendeAlphaAn(std::span<const std::uint8_t> alph, std::vector<std::uint8_t>& rgba, std::int32_t breite,
                  std::int32_t hoehe);

// Least-significant bit first; up to nine zero bytes may be read past the end. The bytes are
// not copied: they must outlive the reader.
class BitReader {
public:
  explicit BitReader(std::span<const std::uint8_t> daten);
  std::uint32_t ReadBits(int n);
  std::uint32_t ReadBit() { return ReadBits(1); }
  // The next bits without taking them (zeros past the end, no error); Verbrauche takes them
  // and fails like ReadBits once more than the nine zero bytes are taken.
  std::uint32_t Vorschau() {
    if (bits_ < 24) Fuelle();
    return static_cast<std::uint32_t>(puffer_);
  }
  void Verbrauche(int n);
  // Takes n bits (at most those in the look-ahead) without the end check, which PruefeEnde
  // makes later: before any other error and before the data is used, so the errors stay the
  // same as with Verbrauche.
  void Nimm(int n) {
    puffer_ >>= n;
    bits_ -= n;
  }
  void PruefeEnde() const;

private:
  // Eight bytes at once away from the end; the bits beyond the whole bytes taken are the next
  // byte's own, so OR-ing that byte in later changes nothing.
  void Fuelle() {
    if (naechstes_ + 8 > daten_.size()) return FuelleAmEnde();
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&w, daten_.data() + naechstes_, 8);
    } else {
      for (int k = 7; k >= 0; --k) w = w << 8 | daten_[naechstes_ + static_cast<std::size_t>(k)];
    }
    puffer_ |= w << bits_;
    naechstes_ += static_cast<std::size_t>((64 - bits_) >> 3);
    bits_ += ((64 - bits_) >> 3) * 8;
  }
  void FuelleAmEnde();
  std::span<const std::uint8_t> daten_;
  std::size_t naechstes_ = 0;
  std::uint64_t puffer_ = 0;
  std::int64_t bits_ = 0;  // not int: stores of pixel words could alias it and keep it out of registers
  std::uint64_t grenze_ = 0;
};

class HuffmanTree {
public:
  HuffmanTree() = default;
  // anzahl 1 or 2; two equal symbols are one symbol, the smaller value is code 0.
  static HuffmanTree Simple(int anzahl, int kleiner, int groesser);
  static HuffmanTree Canonical(const std::array<std::uint16_t, 16>& anzahlen, std::vector<std::uint16_t> sortiert);
  int Decode(BitReader& leser) const;
  bool IstEinfach() const noexcept { return einfach_; }
  // For the look-ahead: symbol << 8 | length, or kUnerreicht for a pattern no code reaches.
  static constexpr std::uint32_t kUnerreicht = 64;
  std::uint32_t Eintrag(std::uint32_t vorschau) const {
    std::uint32_t e = tabelle_[vorschau & 0xFF];
    if (e & 32u) e = tabelle_[(e >> 8) + ((vorschau >> 8) & ((1u << (e & 31u)) - 1))];
    return e;
  }
  // One symbol of length 0: the code takes no bits.
  bool IstFest() const noexcept { return einfach_ && paar_[0] == paar_[1]; }
  int ErstesSymbol() const noexcept { return paar_[0]; }

private:
  bool einfach_ = true;
  std::array<std::uint16_t, 2> paar_{};
  // By the next 8 bits of the stream: an entry as Eintrag gives, or for longer codes the start
  // of their second table << 8 | 32 | its index bits. Simple codes have a table too.
  std::vector<std::uint32_t> tabelle_;
};

struct HuffmanGroup {
  std::array<HuffmanTree, 5> Codes;  // green, red, blue, alpha, distance
};

HuffmanTree ReadHuffmanCode(int alphabet, BitReader& leser);
HuffmanTree BuildHuffman(std::span<const std::uint8_t> laengen);
HuffmanGroup ReadHuffmanGroup(int cacheGroesse, BitReader& leser);

std::vector<std::uint32_t> DecodeImageStream(std::int32_t breite, std::int32_t hoehe, bool hauptbild, BitReader& leser);
std::uint32_t GetCopyValue(int prefix, BitReader& leser);
std::int64_t PlaneCodeToDistance(std::int32_t breite, std::int64_t code);

// Per-channel pixel operations on ARGB words.
std::uint32_t AddPixels(std::uint32_t a, std::uint32_t b);
std::uint32_t Average2(std::uint32_t a, std::uint32_t b);
std::uint32_t Select(std::uint32_t l, std::uint32_t t, std::uint32_t tl);
std::uint32_t ClampAddSubtractFull(std::uint32_t a, std::uint32_t b, std::uint32_t c);
std::uint32_t ClampAddSubtractHalf(std::uint32_t a, std::uint32_t b);
std::uint32_t Predict(int modus, std::uint32_t l, std::uint32_t t, std::uint32_t tl, std::uint32_t tr);

}  // namespace WebPDecoder

}  // namespace varnek::imaging
