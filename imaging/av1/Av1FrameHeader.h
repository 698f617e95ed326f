/*
 * Holds the header values that steer the decoding of the frame, from tile layout and quantizer to
 * the settings of the post filters. The private readers take the bit reader by reference, so they
 * share its position and have to run in the order of the syntax.
 */
#pragma once
// The uncompressed header of an AV1 still picture (reduced still-picture sequence header:
// one shown key frame). Fields carry the names of the syntax elements they hold. Tools the
// decoder refuses are still read in full, so that the rest of the header stays aligned.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging {

class Av1BitReader;
struct Av1SequenceHeader;

struct Av1Segmentation {
  bool segmentation_enabled = false;
  std::array<std::array<bool, 8>, 8> FeatureEnabled{};
  std::array<std::array<std::int32_t, 8>, 8> FeatureData{};
};

struct Av1FrameHeader {
  std::int32_t frame_type = 0;
  bool FrameIsIntra = true;
  std::int32_t primary_ref_frame = 7;
  bool disable_cdf_update = false;
  bool allow_screen_content_tools = false;
  bool allow_intrabc = false;
  std::int32_t UpscaledWidth = 0;
  std::int32_t FrameWidth = 0;
  std::int32_t FrameHeight = 0;
  std::int32_t RenderWidth = 0;
  std::int32_t RenderHeight = 0;
  std::int32_t MiCols = 0;
  std::int32_t MiRows = 0;
  // Length of the header in bits. The tiles of a frame OBU begin at the next whole byte: 83 bits
  // put them at byte 11.
  std::int32_t HeaderBits = 0;

  std::int32_t TileCols = 0;
  std::int32_t TileRows = 0;
  std::int32_t TileColsLog2 = 0;
  std::int32_t TileRowsLog2 = 0;
  // Tile borders in 4x4 units. Tile i spans entry i to entry i + 1, so the list needs one entry
  // more than there are tile columns; the rows work alike.
  std::vector<std::int32_t> MiColStarts;
  std::vector<std::int32_t> MiRowStarts;
  std::int32_t context_update_tile_id = 0;
  std::int32_t TileSizeBytes = 0;

  std::int32_t base_q_idx = 0;
  std::int32_t DeltaQYDc = 0;
  std::int32_t DeltaQUDc = 0;
  std::int32_t DeltaQUAc = 0;
  std::int32_t DeltaQVDc = 0;
  std::int32_t DeltaQVAc = 0;
  bool using_qmatrix = false;
  std::int32_t qm_y = 0;
  std::int32_t qm_u = 0;
  std::int32_t qm_v = 0;
  Av1Segmentation segmentation;
  bool delta_q_present = false;
  std::int32_t delta_q_res = 0;
  bool delta_lf_present = false;
  std::int32_t delta_lf_res = 0;
  bool delta_lf_multi = false;
  bool CodedLossless = false;
  bool AllLossless = false;

  std::array<std::int32_t, 4> loop_filter_level{};
  std::int32_t loop_filter_sharpness = 0;
  bool loop_filter_delta_enabled = false;
  std::array<std::int32_t, 8> loop_filter_ref_deltas{1, 0, 0, 0, -1, 0, -1, -1};
  std::int32_t CdefDamping = 3;
  std::int32_t cdef_bits = 0;
  // Strengths are looked up with the CDEF index read for a 64x64 area; the reconstructor takes an
  // index past the list as strength 0.
  std::vector<std::int32_t> cdef_y_pri_strength{0};
  std::vector<std::int32_t> cdef_y_sec_strength{0};
  std::vector<std::int32_t> cdef_uv_pri_strength{0};
  std::vector<std::int32_t> cdef_uv_sec_strength{0};
  std::array<std::int32_t, 3> FrameRestorationType{};
  // Edge length of a restoration unit in the plane's own samples; with 0 the reconstructor reads
  // and restores nothing for that plane.
  std::array<std::int32_t, 3> LoopRestorationSize{};
  // With 2, blocks of a lossy frame read a transform depth; otherwise they take the largest
  // transform that fits.
  std::int32_t TxMode = 0;
  bool reduced_tx_set = false;
  bool apply_grain = false;

  static Av1FrameHeader Parse(std::span<const std::uint8_t> payload, const Av1SequenceHeader* sequence);

private:
  void ReadTileInfo(Av1BitReader& r, const Av1SequenceHeader& s);
  void ReadQuantizationParams(Av1BitReader& r, const Av1SequenceHeader& s, std::int32_t ebenen);
  void ReadSegmentationParams(Av1BitReader& r);
  bool IsCodedLossless() const;
  void ReadLoopFilterParams(Av1BitReader& r, std::int32_t ebenen);
  void ReadCdefParams(Av1BitReader& r, std::int32_t ebenen);
  void ReadRestorationParams(Av1BitReader& r, const Av1SequenceHeader& s, std::int32_t ebenen);
};

}  // namespace varnek::imaging
