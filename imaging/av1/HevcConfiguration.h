#pragma once
// The hvcC configuration record of a HEIF item: its parameter-set NAL units and the width of the
// length prefixes in the item's data.
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

struct HevcConfiguration {
  using Nal = std::vector<std::uint8_t>;
  std::vector<Nal> VideoParameterSets;
  std::vector<Nal> SequenceParameterSets;
  std::vector<Nal> PictureParameterSets;
  std::int32_t NalLengthSize = 4;

  static HevcConfiguration Parse(std::span<const std::uint8_t> bytes);
  bool operator==(const HevcConfiguration&) const = default;
};

}  // namespace varnek::imaging
