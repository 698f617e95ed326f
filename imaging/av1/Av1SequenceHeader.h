/*
 * Holds the sequence header as a plain value that can be copied and compared, filled in one go by
 * Parse. A default-constructed object is only a starting point: its zero sizes describe no real
 * stream.
 */
#pragma once
// The AV1 sequence header: what the frame header and the planes need; timing, decoder model
// and operating points are read past.
#include <cstdint>
#include <span>
#include <string>

namespace varnek::imaging {

class Av1BitReader;

struct Av1SequenceHeader {
  std::int32_t Profile = 0;
  bool StillPicture = false;
  bool ReducedStillPictureHeader = false;
  std::int32_t MaxFrameWidth = 0;
  std::int32_t MaxFrameHeight = 0;
  std::int32_t FrameWidthBits = 0;
  std::int32_t FrameHeightBits = 0;
  bool Use128x128Superblock = false;
  bool EnableFilterIntra = false;
  bool EnableIntraEdgeFilter = false;
  bool EnableSuperres = false;
  bool EnableCdef = false;
  bool EnableRestoration = false;
  bool EnableOrderHint = false;
  // 0 without order hints, otherwise 1 to 8.
  std::int32_t OrderHintBits = 0;
  // 0 is off, 1 is on, 2 leaves it to each frame; ForceIntegerMv uses the same values.
  std::int32_t ForceScreenContentTools = 0;
  std::int32_t ForceIntegerMv = 0;
  bool FilmGrainParamsPresent = false;
  std::int32_t BitDepth = 8;
  bool Monochrome = false;
  std::int32_t SubsamplingX = 0;
  std::int32_t SubsamplingY = 0;
  std::int32_t ColorPrimaries = 2;
  std::int32_t TransferCharacteristics = 2;
  std::int32_t MatrixCoefficients = 2;
  bool FullRangeColor = false;
  // Read only for 4:2:0 with colour; stays 0 in other layouts.
  std::int32_t ChromaSamplePosition = 0;
  bool SeparateUvDeltaQ = false;

  static Av1SequenceHeader Parse(std::span<const std::uint8_t> payload);
  std::string ChromaFormatName() const;

  bool operator==(const Av1SequenceHeader&) const = default;
  std::string Text() const;

private:
  void ReadColorConfig(Av1BitReader& r);
};

}  // namespace varnek::imaging
