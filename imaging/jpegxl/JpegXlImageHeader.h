/*
 * Carries the image-wide settings that frame decoding depends on and declares the function that
 * reads them. ReadHeaders hands back a JpegXlImageInfo together with the bit reader, so that frame
 * decoding goes on at the place where the headers ended. The frame code takes its channel counts
 * and bit depth from that struct; a default-built one describes an 8-bit, three-channel RGB image
 * without extra channels.
 */
#pragma once
// Everything of a JPEG XL codestream before its first frame.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"

namespace varnek::imaging {

enum class JpegXlColourSpace : std::int32_t { Rgb = 0, Grey = 1, Xyb = 2 };

// The values jump from 6 to 16, so they can't serve as a dense array index.
enum class JpegXlExtraChannelType : std::int32_t {
  Alpha = 0,
  Depth = 1,
  SpotColour = 2,
  SelectionMask = 3,
  Black = 4,
  ColourFilterArray = 5,
  Thermal = 6,
  Optional = 16,
};

struct JpegXlExtraChannel {
  JpegXlExtraChannelType Type = JpegXlExtraChannelType::Alpha;
  std::int32_t BitsPerSample = 8;
  std::int32_t DimensionShift = 0;
  std::string Name;
  bool AlphaAssociated = false;
};

class JpegXlFarbkodierung {
public:
  // Each inner array is an x, y chromaticity pair.
  std::array<std::array<float, 2>, 3> Primaries = {
      {{0.639998686f, 0.330010138f}, {0.300003784f, 0.600003357f}, {0.150002046f, 0.059997204f}}};
  float Gamma = 0;
  std::int32_t TransferFunction = 13;
  float WhiteX = 0.3127f, WhiteY = 0.329f;
};

struct JpegXlImageInfo {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t ColourChannels = 3;
  std::int32_t BitsPerSample = 8;
  std::int32_t ExponentBitsPerSample = 0;
  JpegXlColourSpace ColourSpace = JpegXlColourSpace::Rgb;
  std::int32_t Orientation = 1;
  bool XybEncoded = true;
  bool WantsIccProfile = false;
  bool HasPreview = false;
  bool HasAnimation = false;
  std::vector<JpegXlExtraChannel> ExtraChannelList;
  bool HasTimecodes = false;

  // Taken from the list itself, so the count can't drift from the entries.
  std::int32_t ExtraChannels() const { return static_cast<std::int32_t>(ExtraChannelList.size()); }
  bool HasAlpha() const;
  // With three colour channels and one alpha channel this gives 3 + 1 = 4.
  std::int32_t TotalChannels() const { return ColourChannels + ExtraChannels(); }

  float IntensityTarget = 255;
  std::array<float, 9> OpsinInverseMatrix = {11.0315666f, -9.8669443f, -0.164623f, -3.2541473f, 4.4187703f,
                                             -0.164623f,  -3.6588514f, 2.712923f,  1.9459282f};
  std::array<float, 3> OpsinBias = {-0.0037931f, -0.0037931f, -0.0037931f};
  std::array<float, 4> QuantBias = {0.9453499f, 0.9299455f, 0.9500649f, 0.145f};
  JpegXlFarbkodierung ColourEncoding;
  // Copies of the info share these read-only bytes; the pointer is null until a profile is set.
  std::shared_ptr<const std::vector<std::uint8_t>> IccBytes;
  bool HasUpsamplingWeights = false;
  // Custom weights for the factors 2, 4, 8; empty where the defaults hold.
  std::array<std::vector<float>, 3> UpsamplingWeights;
};

namespace JpegXlImageHeader {
// The reader, byte-aligned at the first frame header, reads from the given codestream.
std::pair<JpegXlImageInfo, JpegXlBitReader> ReadHeaders(std::span<const std::uint8_t> codestream);
void UeberspringeErweiterungen(JpegXlBitReader& reader);
}  // namespace JpegXlImageHeader

}  // namespace varnek::imaging
