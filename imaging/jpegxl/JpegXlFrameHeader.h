/*
 * Holds the parsed form of a frame header as plain data, with the functions that fill it and
 * derive sizes from it. A caller gets a JpegXlFrameHeader from JpegXlFrameReader::Read, passes it
 * with a pixel size to JpegXlFrameDimensions::From, and uses the resulting counts to work out how
 * many entries ReadToc must read. JpegXlPermutation is independent of the frame header and works
 * on any entropy-coded permutation.
 */
#pragma once
// One JPEG XL frame's header, its table of contents and derived sizes.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"
#include "imaging/jpegxl/JpegXlEntropy.h"
#include "imaging/jpegxl/JpegXlImageHeader.h"

namespace varnek::imaging {

// Mode is 0 replace, 1 add, 2 blend, 3 alpha-weighted add, 4 multiply. Source is a reference slot
// from 0 to 3.
struct JpegXlBlendInfo {
  std::int32_t Mode = 0;
  std::int32_t AlphaChannel = 0;
  std::int32_t Source = 0;
  bool Clamp = false;
};

// The initialisers are the format's defaults and remain wherever the stream sends no custom value.
struct JpegXlLoopFilter {
  bool Gaborish = true;
  // Side and diagonal weight for X, Y, B.
  std::array<float, 6> GabWeights = {0.115169525f, 0.061248592f, 0.115169525f,
                                     0.061248592f, 0.115169525f, 0.061248592f};
  std::int32_t EpfIterations = 2;
  std::array<float, 8> EpfSharpLut = {0.0f, 1 / 7.0f, 2 / 7.0f, 3 / 7.0f, 4 / 7.0f, 5 / 7.0f, 6 / 7.0f, 1.0f};
  std::array<float, 3> EpfChannelScale = {40.0f, 5.0f, 3.5f};
  float EpfQuantMul = 0.46f;
  float EpfPass0SigmaScale = 0.9f;
  float EpfPass2SigmaScale = 6.5f;
  float EpfBorderSadMul = 2 / 3.0f;
  float SigmaModular = 1.0f;
};

// Initialisers stand for fields the stream omits, so changing one changes how such frames decode.
struct JpegXlFrameHeader {
  std::int32_t FrameType = 0;
  std::int32_t Encoding = 0;
  std::uint64_t Flags = 0;
  std::int32_t ColourTransform = 0;
  std::int32_t Upsampling = 1;
  std::vector<std::int32_t> EcUpsampling;
  std::int32_t GroupSizeShift = 1;
  std::int32_t NumPasses = 1;
  bool HaveCrop = false;
  std::int32_t CropWidth = 0, CropHeight = 0;
  bool IsLast = true;
  // Per-channel subsampling as powers of two, relative to the finest channel.
  std::array<std::int32_t, 3> HShift = {0, 0, 0}, VShift = {0, 0, 0};
  std::int32_t XQmScale = 3, BQmScale = 2;
  std::vector<std::int32_t> PassShift = {0};
  // Parallel lists: after pass LastPass[j], the image is complete at 1 / Downsample[j] of its
  // size.
  std::vector<std::int32_t> Downsample, LastPass;
  std::int32_t DcLevel = 0;
  std::int32_t X0 = 0, Y0 = 0;
  JpegXlBlendInfo Blending;
  std::vector<JpegXlBlendInfo> EcBlending;
  std::int32_t SaveAsReference = 0;
  bool SaveBeforeColourTransform = false;
  std::int32_t Duration = 0;
  JpegXlLoopFilter LoopFilter;
  bool IsPartial = false;

  // (maximum shift, minimum shift) of what the pass holds.
  std::pair<std::int32_t, std::int32_t> DownsamplingBracket(std::int32_t pass) const;
};

struct JpegXlFrameDimensions {
  std::int32_t Width, Height, GroupDim, GroupsX, GroupsY, DcGroupsX, DcGroupsY;
  std::int32_t BlocksX, BlocksY;
  std::int32_t NumGroups() const { return GroupsX * GroupsY; }
  std::int32_t NumDcGroups() const { return DcGroupsX * DcGroupsY; }
  static JpegXlFrameDimensions From(std::int32_t width, std::int32_t height, const JpegXlFrameHeader& header);
};

// Indexed by section, not by position in the stream. Offsets are bytes from the end of the table.
struct JpegXlToc {
  std::vector<std::uint64_t> Offsets;
  std::vector<std::uint32_t> Sizes;
};

namespace JpegXlFrameReader {
JpegXlFrameHeader Read(JpegXlBitReader& reader, const JpegXlImageInfo& info);
JpegXlToc ReadToc(JpegXlBitReader& reader, std::uint32_t entries);
}  // namespace JpegXlFrameReader

namespace JpegXlPermutation {
std::vector<std::uint32_t> Read(JpegXlAnsReader& stream, JpegXlBitReader& reader, std::uint32_t size,
                                std::uint32_t skip);
std::uint32_t Context(std::uint32_t value);
std::vector<std::uint32_t> DecodeLehmer(const std::vector<std::uint32_t>& codes);
}  // namespace JpegXlPermutation

}  // namespace varnek::imaging
