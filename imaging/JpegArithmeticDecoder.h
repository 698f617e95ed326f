#pragma once
// The binary arithmetic decoder of JPEG with its probability estimation, and the statistics
// models for DC differences, AC coefficients and lossless differences.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace varnek::imaging {

class JpegArithmeticDecoder {
public:
  // Refuses a start at or beyond the end of the region.
  JpegArithmeticDecoder(std::span<const std::uint8_t> region, std::size_t start);

  // One decision on bin `index` of a statistics area; the bin adapts.
  std::int32_t DecodeBit(std::span<std::uint8_t> area, std::size_t index);
  // The same on the fixed bin (signs of AC coefficients, DC refinement bits).
  std::int32_t DecodeFixed();
  std::uint32_t NextByte() noexcept;
  void Restart();

private:
  std::int32_t Decide(std::uint8_t& bin);

  std::span<const std::uint8_t> region_;
  std::uint8_t fixedBin_ = 113;
  std::size_t position_;
  std::int64_t markerPosition_ = -1;
  std::uint32_t c_ = 0;
  std::uint32_t a_ = 0;
  std::int32_t ct_ = -16;
  bool markerSeen_ = false;
};

class JpegArithmeticDcModel {
public:
  JpegArithmeticDcModel(std::int32_t l, std::int32_t u) noexcept : l_(l), u_(u) {}
  // `context` is the component's conditioning category (0, 4, 8, 12 or 16), updated here.
  std::int32_t DecodeDiff(JpegArithmeticDecoder& decoder, std::int32_t& context);
  void Clear() noexcept { bins_.fill(0); }

private:
  std::array<std::uint8_t, 64> bins_{};
  std::int32_t l_, u_;
};

class JpegArithmeticAcModel {
public:
  explicit JpegArithmeticAcModel(std::int32_t kx) noexcept : kx_(kx) {}
  // `block` holds 64 coefficients in natural order; k counts in zig-zag order.
  void DecodeBand(JpegArithmeticDecoder& decoder, std::span<std::int32_t, 64> block, std::int32_t first,
                  std::int32_t last, std::int32_t al);
  void DecodeBandRefine(JpegArithmeticDecoder& decoder, std::span<std::int32_t, 64> block, std::int32_t ss,
                        std::int32_t se, std::int32_t al);
  void Clear() noexcept { bins_.fill(0); }

private:
  std::array<std::uint8_t, 245> bins_{};
  std::int32_t kx_;
};

class JpegArithmeticLosslessModel {
public:
  JpegArithmeticLosslessModel(std::int32_t l, std::int32_t u) noexcept : l_(l), u_(u) {}
  std::int32_t Classify(std::int32_t d) const noexcept;
  std::int32_t MagnitudeSetStart(std::int32_t db) const noexcept { return Classify(db) >= 3 ? 130 : 100; }
  std::int32_t DecodeDiff(JpegArithmeticDecoder& decoder, std::int32_t da, std::int32_t db);
  void Clear() noexcept { bins_.fill(0); }

private:
  std::array<std::uint8_t, 160> bins_{};
  std::int32_t l_, u_;
};

}  // namespace varnek::imaging
