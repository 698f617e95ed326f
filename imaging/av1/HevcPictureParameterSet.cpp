/*
 * Reads an HEVC picture parameter set front to back into one struct of flags and numbers. The
 * syntax has no field offsets, so each read starts where the previous one ended, and values the
 * struct doesn't keep must still be consumed in order.
 */
#include "imaging/av1/HevcPictureParameterSet.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "imaging/av1/HevcBitReader.h"
#include "imaging/av1/HevcSequenceParameterSet.h"

namespace varnek::imaging {

HevcPictureParameterSet HevcPictureParameterSet::Parse(std::span<const std::uint8_t> nal) {
  if (nal.size() < 3) throw basis::DatenFehler("PPS: zu kurz.");
  // Drops the two-byte NAL header; the size check above leaves at least one payload byte.
  const auto rbsp = HevcNal::RemoveEmulationPrevention(nal.subspan(2));
  HevcBitReader r(rbsp);
  HevcPictureParameterSet p;
  // Capping at 2^30 keeps the cast and later sums such as ue() + 2 within int32.
  const auto ue = [&r] { return static_cast<std::int32_t>(std::min<std::uint32_t>(r.ReadUe(), 1u << 30)); };
  const auto se = [&r] { return std::clamp(r.ReadSe(), -(1 << 30), 1 << 30); };
  p.PicParameterSetId = ue();
  p.SeqParameterSetId = ue();
  p.DependentSliceSegmentsEnabled = r.ReadFlag();
  p.OutputFlagPresent = r.ReadFlag();
  p.NumExtraSliceHeaderBits = static_cast<std::int32_t>(r.ReadBits(3));
  p.SignDataHidingEnabled = r.ReadFlag();
  p.CabacInitPresent = r.ReadFlag();
  r.ReadUe();
  r.ReadUe();
  // Coded relative to 26: a value of -4 gives 22.
  p.InitQp = 26 + se();
  p.ConstrainedIntraPred = r.ReadFlag();
  p.TransformSkipEnabled = r.ReadFlag();
  p.CuQpDeltaEnabled = r.ReadFlag();
  if (p.CuQpDeltaEnabled) p.DiffCuQpDeltaDepth = ue();
  p.CbQpOffset = se();
  p.CrQpOffset = se();
  p.SliceChromaQpOffsetsPresent = r.ReadFlag();
  r.Skip(2);  // weighted prediction
  p.TransquantBypassEnabled = r.ReadFlag();
  p.TilesEnabled = r.ReadFlag();
  p.EntropyCodingSyncEnabled = r.ReadFlag();
  if (p.TilesEnabled) {
    const std::uint32_t spalten = r.ReadUe();
    const std::uint32_t zeilen = r.ReadUe();
    // Explicit sizes follow only when this uniform-spacing flag is 0. Both counts are coded minus
    // one, so the last column and row have no entry.
    if (!r.ReadFlag()) {
      for (std::uint64_t i = 0; i < spalten; ++i) r.ReadUe();
      for (std::uint64_t i = 0; i < zeilen; ++i) r.ReadUe();
    }
    r.ReadBit();
  }
  p.LoopFilterAcrossSlices = r.ReadFlag();
  if (r.ReadFlag()) {
    p.DeblockingOverrideEnabled = r.ReadFlag();
    p.DeblockingDisabled = r.ReadFlag();
    if (!p.DeblockingDisabled) {
      p.BetaOffsetDiv2 = se();
      p.TcOffsetDiv2 = se();
    }
  }
  p.ScalingListDataPresent = r.ReadFlag();
  if (p.ScalingListDataPresent) HevcSkipScalingListData(r);
  r.ReadBit();
  p.Log2ParallelMergeLevel = ue() + 2;
  p.SliceSegmentHeaderExtensionPresent = r.ReadFlag();
  if (r.ReadFlag()) {
    const bool bereich = r.ReadFlag();
    bool werkzeug = r.ReadBits(7) != 0;
    if (bereich) {
      // The read stands left of || so its bits are consumed even when werkzeug is already true.
      if (p.TransformSkipEnabled) werkzeug = r.ReadUe() != 0 || werkzeug;
      werkzeug = r.ReadFlag() || werkzeug;                           // cross-component prediction
      werkzeug = r.ReadFlag() || werkzeug;                           // chroma QP offset lists
      // Stopping early is harmless here, since the result is settled and nothing is read
      // afterwards.
      if (!werkzeug) werkzeug = r.ReadUe() != 0 || r.ReadUe() != 0;  // SAO offset scales
    }
    p.ErweiterungsWerkzeuge = werkzeug;
  }
  return p;
}

}  // namespace varnek::imaging
