#pragma once
// Still pictures in the HEIF container: HEIC (HEVC items, tile grids, alpha and depth
// auxiliaries) and AVIF (AV1 items with alpha), their Exif data and orientation. Damage to the
// container raises the data error; a picture that cannot be decoded leaves only a status.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "imaging/ExifCodec.h"
#include "imaging/RgbaImage.h"
#include "imaging/av1/Av1Configuration.h"
#include "imaging/av1/Av1SequenceHeader.h"
#include "imaging/av1/HevcSequenceParameterSet.h"

namespace varnek::imaging {

struct HeifImageInfo {
  std::int32_t PrimaryItemId = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::string ItemType;
  bool PixelsDecoded = false;
  std::shared_ptr<const RgbaImage> Image;
  std::string Status;
  std::optional<HevcSequenceParameterSet> HevcSps;
  std::int32_t BitstreamLength = 0;
  std::optional<Av1SequenceHeader> Av1Sequence;
  std::optional<Av1Configuration> Av1Config;
  std::shared_ptr<const RgbaImage> DepthImage;
  std::shared_ptr<const Rgba64Image> Image64;
  std::int32_t Orientation = 1;
  std::optional<ExifData> Exif;
};

namespace HeifDecoder {

// One box: its type (bytes above 127 as '?'), the offset of its payload and one past its end.
struct Box {
  std::string Type;
  std::int64_t ContentStart = 0;
  std::int64_t End = 0;
  bool operator==(const Box&) const = default;
};

inline constexpr std::size_t HoechstzahlBoxen = 100'001;

HeifImageInfo Parse(std::span<const std::uint8_t> data);

// The boxes between two offsets of the file, in order.
std::vector<Box> ReadBoxes(std::span<const std::uint8_t> data, std::int64_t start, std::int64_t end);

}  // namespace HeifDecoder

}  // namespace varnek::imaging
