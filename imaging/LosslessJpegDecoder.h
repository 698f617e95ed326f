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

// Zero bits past the end of the data and at a marker, never an error.
class BitReader {
public:
  BitReader(std::span<const std::uint8_t> data, std::size_t position) noexcept : data_(data), position_(position) {}
  std::int32_t ReadBit() noexcept;
  std::int32_t ReadBits(std::int32_t n) noexcept;
  void Restart() noexcept;
  // Whether every bit up to the next Restart is zero: nothing left to load and the buffered
  // bits spent or zero.
  bool Erschoepft() const noexcept;

private:
  std::span<const std::uint8_t> data_;
  std::size_t position_;
  std::uint32_t current_ = 0;
  std::int32_t bitsLeft_ = 0;
};

class HuffmanTable {
public:
  static HuffmanTable Build(std::span<const std::uint8_t, 16> counts, std::vector<std::uint8_t> values);
  std::uint8_t Decode(BitReader& bits) const;

private:
  std::array<std::int32_t, 17> minCode_{};
  std::array<std::int32_t, 17> maxCode_{};
  std::array<std::int32_t, 17> valPtr_{};
  std::vector<std::uint8_t> values_;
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
