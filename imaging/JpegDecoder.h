#pragma once
// JPEG files held in memory (ITU-T T.81 interchange format) to 8-bit samples: sequential and
// progressive DCT frames with Huffman or arithmetic coding, 8 or 12 bits, 1, 3 or 4 components.
// Files whose first frame is lossless go to the lossless decoder.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/DecodedImage.h"
#include "imaging/JpegFrame.h"

namespace varnek::imaging::JpegDecoder {

inline constexpr std::int64_t Pixeldeckel = 64'000'000;

DecodedImage Decode(std::span<const std::uint8_t> data);
// The marker loop; returns the finished frame.
JpegFrame ParseFrame(std::span<const std::uint8_t> data, JpegTabellen& tabellen);
// The next marker after entropy-coded data, or the data length.
std::size_t FindNextMarker(std::span<const std::uint8_t> data, std::size_t position) noexcept;
// Whether after the entropy-coded data from `position` the marker loop meets only segments that
// leave a finished frame as it is, up to EOI or the end: no scan, frame header or quantisation
// table, and nothing it would refuse.
bool NurNochDasEnde(std::span<const std::uint8_t> data, std::size_t position) noexcept;

JpegFrame ReadFrameHeader(std::span<const std::uint8_t> payload, std::int32_t adobeTransform, bool progressive,
                          bool arithmetic);
void EnsureSupportedSampling(std::span<const JpegComponent> components);
void ReadQuantizationTables(std::span<const std::uint8_t> payload, JpegTabellen& tabellen);
void ReadHuffmanTables(std::span<const std::uint8_t> payload, JpegTabellen& tabellen);
void ReadArithmeticConditioning(std::span<const std::uint8_t> payload, JpegTabellen& tabellen);

// The pre-scan for a lossless first frame, with the Adobe transform and the component ids.
struct VerlustfreiBefund {
  bool verlustfrei = false;
  std::int32_t adobeTransform = -1;
  std::vector<std::int32_t> ids;
};
VerlustfreiBefund VerlustfreierRahmen(std::span<const std::uint8_t> data);
DecodedImage VerlustfreiAlsBild(std::span<const std::uint8_t> data, const VerlustfreiBefund& befund);

}  // namespace varnek::imaging::JpegDecoder
