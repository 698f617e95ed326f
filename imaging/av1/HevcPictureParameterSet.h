/*
 * Carries the picture-level switches and starting values that slice parsing depends on.
 * HevcSliceHeader::Parse tests several of the flags to decide which optional header fields are
 * present, and takes the QP and deblocking values as defaults that a slice can change.
 */
#pragma once
// The picture parameter set: the fields the intra picture decoder uses.
#include <cstdint>
#include <span>

namespace varnek::imaging {

struct HevcPictureParameterSet {
  std::int32_t PicParameterSetId = 0;
  std::int32_t SeqParameterSetId = 0;
  bool DependentSliceSegmentsEnabled = false;
  bool OutputFlagPresent = false;
  // Number of bits the slice header parser skips just before the slice type; a wrong count would
  // shift every later field of that header.
  std::int32_t NumExtraSliceHeaderBits = 0;
  bool SignDataHidingEnabled = false;
  bool CabacInitPresent = false;
  std::int32_t InitQp = 26;
  bool ConstrainedIntraPred = false;
  bool TransformSkipEnabled = false;
  bool CuQpDeltaEnabled = false;
  std::int32_t DiffCuQpDeltaDepth = 0;
  std::int32_t CbQpOffset = 0;
  std::int32_t CrQpOffset = 0;
  bool SliceChromaQpOffsetsPresent = false;
  bool TransquantBypassEnabled = false;
  bool TilesEnabled = false;
  bool EntropyCodingSyncEnabled = false;
  bool LoopFilterAcrossSlices = false;
  bool DeblockingOverrideEnabled = false;
  bool DeblockingDisabled = false;
  std::int32_t Log2ParallelMergeLevel = 2;
  bool SliceSegmentHeaderExtensionPresent = false;
  std::int32_t BetaOffsetDiv2 = 0;
  std::int32_t TcOffsetDiv2 = 0;
  bool ScalingListDataPresent = false;
  // An extension that switches on a tool of the later editions.
  bool ErweiterungsWerkzeuge = false;

  static HevcPictureParameterSet Parse(std::span<const std::uint8_t> nal);
  bool operator==(const HevcPictureParameterSet&) const = default;
};

}  // namespace varnek::imaging
