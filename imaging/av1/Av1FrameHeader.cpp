/*
 * Turns the bits of a reduced still-picture frame header into the fields of Av1FrameHeader. Parse
 * walks the payload once, and the Read helpers continue on the same bit reader, so their order is
 * the order of the bitstream. Earlier results decide which later fields are present: lossless
 * coding, intra block copy and the sequence flags each drop whole groups. Fields that are not kept
 * are still consumed, because one bit missed would shift everything after it and falsify
 * HeaderBits.
 */
#include "imaging/av1/Av1FrameHeader.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "imaging/av1/Av1BitReader.h"
#include "imaging/av1/Av1SequenceHeader.h"

namespace varnek::imaging {
namespace {
#include "imaging/av1/Av1Tabellen.inc"

// Smallest k for which blk << k reaches target: 1 and 5 give 3, and a target no larger than blk
// gives 0.
std::int32_t TileLog2(std::int64_t blk, std::int64_t target) {
  std::int32_t k = 0;
  while ((blk << k) < target) ++k;
  return k;
}

// A clear flag means a delta of 0 and no further bits.
std::int32_t ReadDeltaQ(Av1BitReader& r) { return r.ReadFlag() ? r.ReadSigned(7) : 0; }

}  // namespace

Av1FrameHeader Av1FrameHeader::Parse(std::span<const std::uint8_t> payload, const Av1SequenceHeader* sequence) {
  const Av1SequenceHeader& s = basis::NichtNull(sequence, "sequence");
  if (!s.ReducedStillPictureHeader) {
    throw basis::NichtUnterstuetztFehler(
        "AV1: Nur der Einzelbild-Rahmenkopf (reduced_still_picture_header) ist umgesetzt; ein Bewegtbild braucht "
        "die Bezugsbild-Verwaltung, die hier fehlt.");
  }
  Av1BitReader r(payload);
  Av1FrameHeader h;
  h.disable_cdf_update = r.ReadFlag();
  // A sequence value of 2 leaves the choice to a bit in the frame; any other value fixes it
  // without reading one.
  h.allow_screen_content_tools = s.ForceScreenContentTools == 2 ? r.ReadFlag() : s.ForceScreenContentTools != 0;
  // The integer motion vector bit is present under these conditions and has no field here, so it
  // is passed over, as are the order hint bits.
  if (h.allow_screen_content_tools && s.ForceIntegerMv == 2) r.Skip(1);
  r.Skip(s.OrderHintBits);

  h.UpscaledWidth = s.MaxFrameWidth;
  h.FrameHeight = s.MaxFrameHeight;
  // Super-resolution denominator over a fixed numerator of 8: 8 means no scaling, and a coded
  // value gives 9 to 16.
  std::int32_t nenner = 8;
  if (s.EnableSuperres && r.ReadFlag()) nenner = static_cast<std::int32_t>(r.Read(3)) + 9;
  // Rounded division in 64 bits, so width * 8 cannot overflow: 1920 with denominator 16 gives 960,
  // with 9 it gives 1707.
  h.FrameWidth = static_cast<std::int32_t>((std::int64_t{h.UpscaledWidth} * 8 + nenner / 2) / nenner);
  // Counts units of 4 samples, rounded up to whole 8 x 8 blocks and therefore even: a width of 33
  // gives 10.
  h.MiCols = 2 * ((h.FrameWidth + 7) >> 3);
  h.MiRows = 2 * ((h.FrameHeight + 7) >> 3);
  if (r.ReadFlag()) {
    h.RenderWidth = static_cast<std::int32_t>(r.Read(16)) + 1;
    h.RenderHeight = static_cast<std::int32_t>(r.Read(16)) + 1;
  } else {
    h.RenderWidth = h.UpscaledWidth;
    h.RenderHeight = h.FrameHeight;
  }
  // Intra block copy needs an unscaled frame, so the flag is absent under super-resolution.
  if (h.allow_screen_content_tools && h.UpscaledWidth == h.FrameWidth) h.allow_intrabc = r.ReadFlag();

  const std::int32_t ebenen = s.Monochrome ? 1 : 3;
  h.ReadTileInfo(r, s);
  h.ReadQuantizationParams(r, s, ebenen);
  h.ReadSegmentationParams(r);
  if (h.base_q_idx > 0) {
    h.delta_q_present = r.ReadFlag();
    if (h.delta_q_present) h.delta_q_res = static_cast<std::int32_t>(r.Read(2));
  }
  // Loop filter deltas depend on quantiser deltas being present, and intra block copy removes them
  // because the loop filter parameters are dropped as well.
  if (h.delta_q_present && !h.allow_intrabc) {
    h.delta_lf_present = r.ReadFlag();
    if (h.delta_lf_present) {
      h.delta_lf_res = static_cast<std::int32_t>(r.Read(2));
      h.delta_lf_multi = r.ReadFlag();
    }
  }
  // Must follow the quantiser and segmentation fields, which it evaluates, and precede the filter
  // groups, whose presence depends on it.
  h.CodedLossless = h.IsCodedLossless();
  // A lossless frame that was scaled is not lossless as a whole, so restoration parameters can
  // still follow while deblocking and CDEF ones do not.
  h.AllLossless = h.CodedLossless && h.FrameWidth == h.UpscaledWidth;
  if (!h.CodedLossless && !h.allow_intrabc) h.ReadLoopFilterParams(r, ebenen);
  if (!h.CodedLossless && !h.allow_intrabc && s.EnableCdef) h.ReadCdefParams(r, ebenen);
  if (!h.AllLossless && !h.allow_intrabc && s.EnableRestoration) h.ReadRestorationParams(r, s, ebenen);
  // Lossless frames take mode 0 without reading a bit; otherwise the flag selects between 1 and 2.
  h.TxMode = h.CodedLossless ? 0 : r.ReadFlag() ? 2 : 1;
  h.reduced_tx_set = r.ReadFlag();

  if (s.FilmGrainParamsPresent) {
    h.apply_grain = r.ReadFlag();
    if (h.apply_grain) {
      // Film grain is measured, not stored: the counts are read just to know how many bits to pass
      // over. Scaling points take 16 bits apiece.
      r.Skip(16);
      const std::int32_t yPunkte = static_cast<std::int32_t>(r.Read(4));
      r.Skip(16 * yPunkte);
      const bool ausLuma = s.Monochrome ? false : r.ReadFlag();
      std::int32_t cbPunkte = 0;
      std::int32_t crPunkte = 0;
      // With 4:2:0 chroma and no luma points the chroma counts are absent, and they stay 0.
      if (!s.Monochrome && !ausLuma && !(s.SubsamplingX == 1 && s.SubsamplingY == 1 && yPunkte == 0)) {
        cbPunkte = static_cast<std::int32_t>(r.Read(4));
        r.Skip(16 * cbPunkte);
        crPunkte = static_cast<std::int32_t>(r.Read(4));
        r.Skip(16 * crPunkte);
      }
      r.Skip(2);
      const std::int32_t lag = static_cast<std::int32_t>(r.Read(2));
      // Coefficient positions for the lag: lag 3 gives 2 * 3 * 4 = 24. Chroma has one more, 25,
      // when luma points exist.
      const std::int32_t lumaPositionen = 2 * lag * (lag + 1);
      const std::int32_t chromaPositionen = yPunkte > 0 ? lumaPositionen + 1 : lumaPositionen;
      if (yPunkte > 0) r.Skip(8 * lumaPositionen);
      if (ausLuma || cbPunkte > 0) r.Skip(8 * chromaPositionen);
      if (ausLuma || crPunkte > 0) r.Skip(8 * chromaPositionen);
      r.Skip(4);
      if (cbPunkte > 0) r.Skip(25);
      if (crPunkte > 0) r.Skip(25);
      r.Skip(2);
    }
  }
  h.HeaderBits = static_cast<std::int32_t>(r.Position());
  return h;
}

// Works in superblocks and stores the tile starts in units of 4 samples. The start lists are
// cleared first, so nothing from an earlier call remains.
void Av1FrameHeader::ReadTileInfo(Av1BitReader& r, const Av1SequenceHeader& s) {
  // A superblock is 16 or 32 units of 4 samples wide; sbCols and sbRows round up, so a partial one
  // at the border counts.
  const std::int32_t sbShift = s.Use128x128Superblock ? 5 : 4;
  const std::int32_t sbCols = (MiCols + (1 << sbShift) - 1) >> sbShift;
  const std::int32_t sbRows = (MiRows + (1 << sbShift) - 1) >> sbShift;
  // Limits of 4096 samples in width and 4096 * 2304 in area, in superblocks: 64 and 2304 for 64 x
  // 64 ones. A frame 8000 wide has 125 columns and needs at least 2 tile columns.
  const std::int32_t maxTileWidthSb = 4096 >> (sbShift + 2);
  const std::int32_t maxTileAreaSb = (4096 * 2304) >> (2 * (sbShift + 2));
  const std::int32_t minLog2TileCols = TileLog2(maxTileWidthSb, sbCols);
  const std::int32_t maxLog2TileCols = TileLog2(1, std::min(sbCols, 64));
  const std::int32_t maxLog2TileRows = TileLog2(1, std::min(sbRows, 64));
  const std::int32_t minLog2Tiles = std::max(minLog2TileCols, TileLog2(maxTileAreaSb, std::int64_t{sbRows} * sbCols));
  MiColStarts.clear();
  MiRowStarts.clear();
  if (r.ReadFlag()) {
    TileColsLog2 = minLog2TileCols;
    while (TileColsLog2 < maxLog2TileCols && r.ReadFlag()) ++TileColsLog2;
    // Rounding up can yield fewer tiles than 1 << TileColsLog2: 5 columns with log2 2 give width 2
    // and starts 0, 2, 4. TileCols is therefore counted from the list.
    const std::int32_t breite = (sbCols + (1 << TileColsLog2) - 1) >> TileColsLog2;
    for (std::int32_t start = 0; start < sbCols; start += breite) MiColStarts.push_back(start << sbShift);
    // The rows make up whatever the columns leave open of the minimum tile count that the area
    // limit demands.
    TileRowsLog2 = std::max(minLog2Tiles - TileColsLog2, 0);
    while (TileRowsLog2 < maxLog2TileRows && r.ReadFlag()) ++TileRowsLog2;
    const std::int32_t hoehe = (sbRows + (1 << TileRowsLog2) - 1) >> TileRowsLog2;
    for (std::int32_t start = 0; start < sbRows; start += hoehe) MiRowStarts.push_back(start << sbShift);
  } else {
    std::int32_t breitest = 0;
    for (std::int32_t start = 0; start < sbCols;) {
      MiColStarts.push_back(start << sbShift);
      // The value read is below its bound, so adding 1 gives a width from 1 to that bound; the
      // loop advances and cannot pass sbCols.
      const std::int32_t breite = static_cast<std::int32_t>(r.ReadNonSymmetric(
                                      static_cast<std::uint32_t>(std::min(maxTileWidthSb, sbCols - start)))) +
                                  1;
      breitest = std::max(breitest, breite);
      start += breite;
    }
    TileColsLog2 = TileLog2(1, static_cast<std::int64_t>(MiColStarts.size()));
    // The height limit follows from the area and the widest column. For 125 x 70 superblocks
    // minLog2Tiles is 2, so 8750 >> 3 = 1093, and a widest column of 64 allows 17 rows.
    const std::int64_t flaeche =
        minLog2Tiles > 0 ? (std::int64_t{sbRows} * sbCols) >> (minLog2Tiles + 1) : std::int64_t{sbRows} * sbCols;
    const std::int64_t hoechsteHoehe = std::max<std::int64_t>(flaeche / breitest, 1);
    for (std::int32_t start = 0; start < sbRows;) {
      MiRowStarts.push_back(start << sbShift);
      const std::int64_t grenze = std::min<std::int64_t>(hoechsteHoehe, sbRows - start);
      start += static_cast<std::int32_t>(r.ReadNonSymmetric(static_cast<std::uint32_t>(grenze))) + 1;
    }
    TileRowsLog2 = TileLog2(1, static_cast<std::int64_t>(MiRowStarts.size()));
  }
  TileCols = static_cast<std::int32_t>(MiColStarts.size());
  TileRows = static_cast<std::int32_t>(MiRowStarts.size());
  // Appended after counting, so tile i runs from entry i to entry i + 1, and the last one ends at
  // the frame border.
  MiColStarts.push_back(MiCols);
  MiRowStarts.push_back(MiRows);
  context_update_tile_id = 0;
  TileSizeBytes = 0;
  // A single tile has neither field: the id stays 0 and TileSizeBytes 0, otherwise it is 1 to 4.
  if (TileColsLog2 > 0 || TileRowsLog2 > 0) {
    context_update_tile_id = static_cast<std::int32_t>(r.Read(TileRowsLog2 + TileColsLog2));
    TileSizeBytes = static_cast<std::int32_t>(r.Read(2)) + 1;
  }
}

void Av1FrameHeader::ReadQuantizationParams(Av1BitReader& r, const Av1SequenceHeader& s, std::int32_t ebenen) {
  base_q_idx = static_cast<std::int32_t>(r.Read(8));
  DeltaQYDc = ReadDeltaQ(r);
  if (ebenen > 1) {
    // The flag is read only if the sequence allows separate chroma deltas; without it V takes over
    // the values of U.
    const bool getrennt = s.SeparateUvDeltaQ && r.ReadFlag();
    DeltaQUDc = ReadDeltaQ(r);
    DeltaQUAc = ReadDeltaQ(r);
    if (getrennt) {
      DeltaQVDc = ReadDeltaQ(r);
      DeltaQVAc = ReadDeltaQ(r);
    } else {
      DeltaQVDc = DeltaQUDc;
      DeltaQVAc = DeltaQUAc;
    }
  }
  using_qmatrix = r.ReadFlag();
  if (using_qmatrix) {
    qm_y = static_cast<std::int32_t>(r.Read(4));
    qm_u = static_cast<std::int32_t>(r.Read(4));
    qm_v = s.SeparateUvDeltaQ ? static_cast<std::int32_t>(r.Read(4)) : qm_u;
  }
}

void Av1FrameHeader::ReadSegmentationParams(Av1BitReader& r) {
  // Reset before the flag is read, so disabled segmentation leaves no old features behind.
  segmentation = Av1Segmentation{};
  segmentation.segmentation_enabled = r.ReadFlag();
  if (!segmentation.segmentation_enabled) return;
  for (std::size_t i = 0; i < 8; ++i) {
    for (std::size_t j = 0; j < 8; ++j) {
      const bool an = r.ReadFlag();
      segmentation.FeatureEnabled[i][j] = an;
      if (!an) continue;
      const std::int32_t bits = Segmentation_Feature_Bits[j];
      const std::int32_t grenze = Segmentation_Feature_Max[j];
      if (Segmentation_Feature_Signed[j] == 1) {
        // One bit more than the feature width carries the sign; the clamp keeps coded values
        // beyond the feature's maximum in range.
        segmentation.FeatureData[i][j] = std::clamp(r.ReadSigned(bits + 1), -grenze, grenze);
      } else {
        segmentation.FeatureData[i][j] = std::clamp(static_cast<std::int32_t>(r.Read(bits)), 0, grenze);
      }
    }
  }
}

// Lossless requires zero deltas and an effective index of 0 in all eight segments, whether or not
// blocks use them. A base of 10 with segment data -20 clamps to 0 and passes.
bool Av1FrameHeader::IsCodedLossless() const {
  if (DeltaQYDc != 0 || DeltaQUDc != 0 || DeltaQUAc != 0 || DeltaQVDc != 0 || DeltaQVAc != 0) return false;
  for (std::size_t i = 0; i < 8; ++i) {
    std::int32_t q = base_q_idx;
    if (segmentation.segmentation_enabled && segmentation.FeatureEnabled[i][0]) {
      q = std::clamp(base_q_idx + segmentation.FeatureData[i][0], 0, 255);
    }
    if (q != 0) return false;
  }
  return true;
}

void Av1FrameHeader::ReadLoopFilterParams(Av1BitReader& r, std::int32_t ebenen) {
  loop_filter_level[0] = static_cast<std::int32_t>(r.Read(6));
  loop_filter_level[1] = static_cast<std::int32_t>(r.Read(6));
  // With both luma levels 0 the chroma levels are not coded.
  if (ebenen > 1 && (loop_filter_level[0] != 0 || loop_filter_level[1] != 0)) {
    loop_filter_level[2] = static_cast<std::int32_t>(r.Read(6));
    loop_filter_level[3] = static_cast<std::int32_t>(r.Read(6));
  }
  loop_filter_sharpness = static_cast<std::int32_t>(r.Read(3));
  loop_filter_delta_enabled = r.ReadFlag();
  if (loop_filter_delta_enabled && r.ReadFlag()) {
    // A delta without its flag keeps the value it had before.
    for (std::int32_t& delta : loop_filter_ref_deltas) {
      if (r.ReadFlag()) delta = r.ReadSigned(7);
    }
    // Two mode deltas are consumed and dropped.
    for (int i = 0; i < 2; ++i) {
      if (r.ReadFlag()) r.ReadSigned(7);
    }
  }
}

void Av1FrameHeader::ReadCdefParams(Av1BitReader& r, std::int32_t ebenen) {
  CdefDamping = static_cast<std::int32_t>(r.Read(2)) + 3;
  cdef_bits = static_cast<std::int32_t>(r.Read(2));
  cdef_y_pri_strength.clear();
  cdef_y_sec_strength.clear();
  cdef_uv_pri_strength.clear();
  cdef_uv_sec_strength.clear();
  // Secondary strengths are coded in 2 bits, where 3 stands for 4: the possible values are 0, 1, 2
  // and 4.
  const auto zweite = [&r] {
    const std::int32_t v = static_cast<std::int32_t>(r.Read(2));
    return v == 3 ? 4 : v;
  };
  // Up to 8 sets, since cdef_bits is at most 3. Monochrome frames push zeros for chroma so that
  // the four lists keep the same length.
  for (std::int32_t i = 0; i < (1 << cdef_bits); ++i) {
    cdef_y_pri_strength.push_back(static_cast<std::int32_t>(r.Read(4)));
    cdef_y_sec_strength.push_back(zweite());
    if (ebenen > 1) {
      cdef_uv_pri_strength.push_back(static_cast<std::int32_t>(r.Read(4)));
      cdef_uv_sec_strength.push_back(zweite());
    } else {
      cdef_uv_pri_strength.push_back(0);
      cdef_uv_sec_strength.push_back(0);
    }
  }
}

void Av1FrameHeader::ReadRestorationParams(Av1BitReader& r, const Av1SequenceHeader& s, std::int32_t ebenen) {
  bool irgendeine = false;
  bool chroma = false;
  for (std::int32_t i = 0; i < ebenen; ++i) {
    FrameRestorationType[static_cast<std::size_t>(i)] = Remap_Lr_Type[r.Read(2)];
    if (FrameRestorationType[static_cast<std::size_t>(i)] != 0) {
      irgendeine = true;
      if (i > 0) chroma = true;
    }
  }
  // Without a restored plane no unit size is coded, and the sizes stay unchanged.
  if (!irgendeine) return;
  std::int32_t schiebung = static_cast<std::int32_t>(r.Read(1));
  // With 128 x 128 superblocks the shift is 1 or 2, so units are 128 or 256; otherwise it is 0, 1
  // or 2 and 64 is possible too.
  if (s.Use128x128Superblock) {
    ++schiebung;
  } else if (schiebung != 0) {
    schiebung += static_cast<std::int32_t>(r.Read(1));
  }
  LoopRestorationSize[0] = 256 >> (2 - schiebung);
  // Chroma units may be halved only when both directions are subsampled and a chroma plane is
  // restored; otherwise no bit is read.
  const std::int32_t uvSchiebung =
      s.SubsamplingX == 1 && s.SubsamplingY == 1 && chroma ? static_cast<std::int32_t>(r.Read(1)) : 0;
  LoopRestorationSize[1] = LoopRestorationSize[0] >> uvSchiebung;
  LoopRestorationSize[2] = LoopRestorationSize[0] >> uvSchiebung;
}

}  // namespace varnek::imaging
