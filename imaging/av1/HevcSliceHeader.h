#pragma once
// The slice segment header of one slice NAL unit, read with its SPS and PPS.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/av1/HevcPictureParameterSet.h"
#include "imaging/av1/HevcSequenceParameterSet.h"

namespace varnek::imaging {

struct HevcSliceHeader {
  std::int32_t SliceType = 2;
  bool FirstSliceSegmentInPic = true;
  bool DependentSliceSegment = false;
  std::int32_t SliceSegmentAddress = 0;
  bool SaoLuma = false;
  bool SaoChroma = false;
  std::int32_t SliceQpY = 26;
  std::int32_t SliceCbQpOffset = 0;
  std::int32_t SliceCrQpOffset = 0;
  bool DeblockingDisabled = false;
  std::int32_t BetaOffsetDiv2 = 0;
  std::int32_t TcOffsetDiv2 = 0;
  // In the payload after the NAL header, emulation prevention bytes removed.
  std::int32_t CabacDataByteOffset = 0;
  // As coded: byte counts over the slice data as stored, emulation prevention bytes included.
  std::vector<std::int32_t> EntryPointOffsets;
  // Positions (in the payload after the NAL header, as stored) of the dropped prevention bytes.
  std::vector<std::int64_t> EmulationPreventionPositions;

  bool IsIntra() const noexcept { return SliceType == 2; }
  static HevcSliceHeader Parse(std::span<const std::uint8_t> nal, const HevcSequenceParameterSet& sps,
                               const HevcPictureParameterSet& pps);
  static std::int32_t CeilLog2(std::int64_t n);
  // The start of each substream (entry point k ≥ 1, then the end), mapped into the slice data
  // after prevention removal: positions counted from the first slice-data byte.
  std::vector<std::int64_t> SubstreamStarts(std::int64_t sliceDataLength) const;
  bool operator==(const HevcSliceHeader&) const = default;
};

}  // namespace varnek::imaging
