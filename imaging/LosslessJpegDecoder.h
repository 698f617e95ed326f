#pragma once
// Lossless JPEG (T.81 Annex H; SOF3 Huffman, SOF11 arithmetic) to unsigned 16-bit samples at the
// file's precision. Reads the first scan, which must cover every component without subsampling.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

struct LosslessJpegImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Components = 0;
  std::int32_t Precision = 0;
  // Lines top to bottom, pixels left to right, components in frame order; shifted by Pt.
  std::shared_ptr<const std::vector<std::uint16_t>> Samples;

  bool operator==(const LosslessJpegImage&) const = default;
  std::string Text() const;
};

namespace LosslessJpegDecoder {

inline constexpr std::int64_t Probendeckel = 64'000'000;

struct Frame {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Components = 0;
  std::int32_t Precision = 0;
  std::shared_ptr<const std::vector<std::int32_t>> Ids;

  bool operator==(const Frame&) const = default;
  std::string Text() const;
};

// Zero bits past the end of the data and at a marker, never an error. Up to 64 bits are held
// ahead; loading stops at a marker, so Restart finds the same marker as a bit-wise reader.
class BitReader {
public:
  BitReader(std::span<const std::uint8_t> data, std::size_t position) noexcept : data_(data), position_(position) {}
  std::int32_t ReadBit() noexcept { return ReadBits(1); }
  // n at most 25.
  std::int32_t ReadBits(std::int32_t n) noexcept {
    if (n <= 0) return 0;
    if (count_ < n) Fill();
    const auto v = static_cast<std::int32_t>(buffer_ >> (64 - n));
    buffer_ <<= n;
    count_ -= n;
    return v;
  }
  // The next n bits (at most 25) without taking them.
  std::uint32_t Peek(std::int32_t n) noexcept {
    if (count_ < n) Fill();
    return static_cast<std::uint32_t>(buffer_ >> (64 - n));
  }
  void Skip(std::int32_t n) noexcept {
    buffer_ <<= n;
    count_ -= n;
  }
  void Restart() noexcept;
  // Whether every bit up to the next Restart is zero: nothing left to load and the buffered
  // bits spent or zero.
  bool Erschoepft() const noexcept { return buffer_ == 0 && (stopped_ || AtMarker()); }

private:
  void Fill() noexcept;
  bool AtMarker() const noexcept;

  std::span<const std::uint8_t> data_;
  std::size_t position_;
  // The bits ahead, most significant first; below them zeros.
  std::uint64_t buffer_ = 0;
  std::int32_t count_ = 0;
  // At a marker or the end: only zero bits follow.
  bool stopped_ = false;
};

class HuffmanTable {
public:
  static HuffmanTable Build(std::span<const std::uint8_t, 16> counts, std::vector<std::uint8_t> values);
  std::uint8_t Decode(BitReader& bits) const {
    const std::uint16_t e = lookup_[bits.Peek(LookupBits)];
    if (e == 0) return DecodeSlow(bits);
    bits.Skip(e >> 8);
    return static_cast<std::uint8_t>(e);
  }

  static constexpr std::int32_t LookupBits = 9;

private:
  std::uint8_t DecodeSlow(BitReader& bits) const;

  std::array<std::int32_t, 17> minCode_{};
  std::array<std::int32_t, 17> maxCode_{};
  std::array<std::int32_t, 17> valPtr_{};
  std::vector<std::uint8_t> values_;
  // Per 9-bit prefix: the code's length << 8 | its value, 0 for a longer or invalid code.
  std::array<std::uint16_t, 1 << LookupBits> lookup_{};
};

using Tafeln = std::array<std::optional<HuffmanTable>, 16>;

LosslessJpegImage Decode(std::span<const std::uint8_t> data);
Frame ReadFrame(std::span<const std::uint8_t> payload);
void ReadHuffmanTables(std::span<const std::uint8_t> payload, Tafeln& slots);
void ReadConditioning(std::span<const std::uint8_t> payload, std::array<std::int32_t, 16>& l,
                      std::array<std::int32_t, 16>& u);
LosslessJpegImage DecodeScan(std::span<const std::uint8_t> data, std::size_t start,
                             std::span<const std::uint8_t> scanHeader, const Frame& frame, const Tafeln& slots,
                             std::int32_t restartInterval);
LosslessJpegImage DecodeScanArithmetic(std::span<const std::uint8_t> data, std::size_t start,
                                       std::span<const std::uint8_t> scanHeader, const Frame& frame,
                                       const std::array<std::int32_t, 16>& l, const std::array<std::int32_t, 16>& u,
                                       std::int32_t restartInterval);
std::int32_t ReadDifference(BitReader& bits, const HuffmanTable& table);
// e: the pixel's distance from the last restart (or the scan's start); rest as T.81 H.1.2.1.
std::int32_t PredictAfterRestart(std::int32_t predictor, std::int64_t e, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t ra, std::int32_t rb, std::int32_t rc,
                                 std::int32_t standard) noexcept;
std::int32_t Predict(std::int32_t predictor, std::int32_t ra, std::int32_t rb, std::int32_t rc) noexcept;

}  // namespace LosslessJpegDecoder

}  // namespace varnek::imaging
