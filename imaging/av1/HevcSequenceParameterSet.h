#pragma once
// The sequence parameter set: the fields the intra picture decoder uses, the conformance window
// and the VUI colour description; everything else is read past.
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

class HevcBitReader;

struct HevcSequenceParameterSet {
  std::int32_t VideoParameterSetId = 0;
  std::int32_t MaxSubLayersMinus1 = 0;
  std::int32_t SeqParameterSetId = 0;
  std::int32_t ChromaFormatIdc = 1;
  std::int32_t PicWidthInLumaSamples = 0;
  std::int32_t PicHeightInLumaSamples = 0;
  std::int32_t BitDepthLuma = 8;
  std::int32_t BitDepthChroma = 8;
  std::int32_t Log2MaxPocLsb = 4;
  std::int32_t Log2MinCbSize = 3;
  std::int32_t Log2CtbSize = 3;
  std::int32_t Log2MinTbSize = 2;
  std::int32_t Log2MaxTbSize = 2;
  std::int32_t MaxTransformHierarchyDepthIntra = 0;
  std::int32_t MaxTransformHierarchyDepthInter = 0;
  bool ScalingListEnabled = false;
  bool AmpEnabled = false;
  bool SampleAdaptiveOffsetEnabled = false;
  bool PcmEnabled = false;
  std::int32_t NumShortTermRefPicSets = 0;
  bool TemporalMvpEnabled = false;
  bool StrongIntraSmoothingEnabled = false;
  bool SeparateColourPlane = false;
  // The conformance window in luma samples (offsets × SubWidthC or SubHeightC).
  std::int32_t FensterLinks = 0, FensterRechts = 0, FensterOben = 0, FensterUnten = 0;
  // The VUI colour description; without one H.265's inferred values (unspecified, limited range).
  std::int32_t MatrixCoefficients = 2;
  bool VideoFullRange = false;
  bool LongTermRefPicsPresent = false;
  std::int32_t NumLongTermRefPicsSps = 0;
  // Delta-picture count of each short-term set, for sets predicted in a slice header.
  std::vector<std::int32_t> DeltaPocsJeSatz;
  // An extension that switches on a tool of the later editions (range, multilayer, 3D, SCC).
  bool ErweiterungsWerkzeuge = false;

  static HevcSequenceParameterSet Parse(std::span<const std::uint8_t> nal);
  // Reads one st_ref_pic_set(index) and returns its delta-picture count.
  static std::int32_t ParseShortTermRefPicSet(HevcBitReader& r, std::int32_t index, std::int32_t anzahl,
                                              const std::vector<std::int32_t>& bisherige);
  std::int32_t SubWidthC() const noexcept { return ChromaFormatIdc == 1 || ChromaFormatIdc == 2 ? 2 : 1; }
  std::int32_t SubHeightC() const noexcept { return ChromaFormatIdc == 1 ? 2 : 1; }
  // 0 for monochrome or separate planes, else chroma_format_idc.
  std::int32_t ChromaArrayType() const noexcept { return SeparateColourPlane ? 0 : ChromaFormatIdc; }
  bool operator==(const HevcSequenceParameterSet&) const = default;
};

// Skips scaling_list_data().
void HevcSkipScalingListData(HevcBitReader& r);

}  // namespace varnek::imaging
