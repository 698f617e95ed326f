#pragma once
// Code-block decoding of JPEG 2000 (default code-block style: one MQ codeword over all passes).
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

enum class Jpeg2000Subband : std::int32_t { LL = 0, HL = 1, LH = 2, HH = 3 };

namespace Jpeg2000Ebcot {

// The most bit-planes a block may code: magnitudes stay below 2^31.
inline constexpr std::int32_t MaxBitPlanes = 31;

// Width x height values, row-major, in half steps of the quantisation index: 2 x |q| plus the
// midpoint of the last plane each coefficient was coded in, signed. All 0 without planes or passes.
// Widths and heights are 1..1024 with at most 4096 coefficients; bit-planes at most MaxBitPlanes.
std::vector<std::int64_t> Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                 std::int32_t codedBitPlanes, Jpeg2000Subband orientation, std::int32_t passes);

// The same, block after block in buffers kept between them; the result lives until the next call.
class Decoder {
public:
  std::span<const std::int64_t> Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                       std::int32_t codedBitPlanes, Jpeg2000Subband orientation, std::int32_t passes);

private:
  std::vector<std::uint32_t> zustand_, wert_;
  std::vector<std::int64_t> aus_;
};

}  // namespace Jpeg2000Ebcot

}  // namespace varnek::imaging
