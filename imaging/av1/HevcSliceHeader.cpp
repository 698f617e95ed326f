/*
 * Reads a slice segment header up to the first byte of CABAC data and converts the coded entry
 * points into substream positions. Parse needs the SPS and PPS the slice refers to, because they
 * decide which fields exist and how wide they are. It also records where emulation prevention
 * bytes were removed; SubstreamStarts relies on those positions, since entry points count stored
 * bytes while the decoder works on the reduced payload.
 */
#include "imaging/av1/HevcSliceHeader.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "imaging/av1/HevcBitReader.h"

namespace varnek::imaging {

// Bits needed to tell n values apart: n = 5 shifts 4, 2, 1 and gives 3, n = 4 gives 2, and n below
// 2 gives 0.
std::int32_t HevcSliceHeader::CeilLog2(std::int64_t n) {
  std::int32_t bits = 0;
  for (std::int64_t v = n - 1; v > 0; v >>= 1) ++bits;
  return n < 2 ? 0 : bits;
}

HevcSliceHeader HevcSliceHeader::Parse(std::span<const std::uint8_t> nal, const HevcSequenceParameterSet& sps,
                                       const HevcPictureParameterSet& pps) {
  if (nal.size() < 3) throw basis::DatenFehler("Slice: zu kurz.");
  HevcSliceHeader h;
  const auto rbsp = HevcNal::RemoveEmulationPrevention(nal.subspan(2), h.EmulationPreventionPositions);
  HevcBitReader r(rbsp);
  const auto se = [&r] { return std::clamp(r.ReadSe(), -(1 << 20), 1 << 20); };
  const int nalTyp = (nal[0] >> 1) & 0x3F;
  h.FirstSliceSegmentInPic = r.ReadFlag();
  // Types 16 to 23, the random access range, carry one extra flag here.
  if (nalTyp >= 16 && nalTyp <= 23) r.ReadBit();
  r.ReadUe();
  h.SliceQpY = pps.InitQp;
  bool abhaengig = false;
  if (!h.FirstSliceSegmentInPic) {
    if (pps.DependentSliceSegmentsEnabled) abhaengig = r.ReadFlag();
    const std::int64_t ctb = std::int64_t{1} << std::clamp(sps.Log2CtbSize, 0, 30);
    // Partial blocks at the edges count as whole ones. For 1920 × 1080 with 64-sample blocks that
    // is 30 × 17 = 510 addresses, so the address takes 9 bits.
    const std::int64_t breite = (sps.PicWidthInLumaSamples + ctb - 1) / ctb;
    const std::int64_t hoehe = (sps.PicHeightInLumaSamples + ctb - 1) / ctb;
    h.SliceSegmentAddress = static_cast<std::int32_t>(r.ReadBits(CeilLog2(breite * hoehe)));
  }
  h.DependentSliceSegment = abhaengig;
  bool deblockAus = pps.DeblockingDisabled;
  h.BetaOffsetDiv2 = pps.BetaOffsetDiv2;
  h.TcOffsetDiv2 = pps.TcOffsetDiv2;
  // A dependent segment codes none of these fields; in h they keep the PPS values set above or the
  // struct defaults.
  if (!abhaengig) {
    r.Skip(pps.NumExtraSliceHeaderBits);
    h.SliceType = static_cast<std::int32_t>(std::min<std::uint32_t>(r.ReadUe(), 1000));
    if (pps.OutputFlagPresent) r.ReadBit();
    if (sps.SeparateColourPlane) r.Skip(2);
    // Types 19 and 20 are IDR pictures, which have no picture order count bits or reference sets.
    if (nalTyp != 19 && nalTyp != 20) {
      r.Skip(std::min(sps.Log2MaxPocLsb, 32));
      if (!r.ReadFlag()) {
        HevcSequenceParameterSet::ParseShortTermRefPicSet(r, sps.NumShortTermRefPicSets, sps.NumShortTermRefPicSets,
                                                          sps.DeltaPocsJeSatz);
      } else if (sps.NumShortTermRefPicSets > 1) {
        r.Skip(CeilLog2(sps.NumShortTermRefPicSets));
      }
      if (sps.LongTermRefPicsPresent) {
        std::uint32_t ausSps = 0;
        if (sps.NumLongTermRefPicsSps > 0) ausSps = r.ReadUe();
        const std::uint64_t alle = static_cast<std::uint64_t>(ausSps) + r.ReadUe();
        for (std::uint64_t i = 0; i < alle; ++i) {
          // The first ausSps entries are indexes into the SPS list, coded just when it has more
          // than one entry; the rest spell out their order count and a flag.
          if (i < ausSps) {
            if (sps.NumLongTermRefPicsSps > 1) r.Skip(CeilLog2(sps.NumLongTermRefPicsSps));
          } else {
            r.Skip(std::min(sps.Log2MaxPocLsb, 32));
            r.ReadBit();
          }
          if (r.ReadFlag()) r.ReadUe();
        }
      }
      if (sps.TemporalMvpEnabled) r.ReadBit();
    }
    if (sps.SampleAdaptiveOffsetEnabled) {
      h.SaoLuma = r.ReadFlag();
      if (sps.ChromaArrayType() != 0) h.SaoChroma = r.ReadFlag();
    }
    // P and B slices are refused by the picture decoder; their syntax is not read.
    h.SliceQpY = pps.InitQp + se();
    if (pps.SliceChromaQpOffsetsPresent) {
      h.SliceCbQpOffset = se();
      h.SliceCrQpOffset = se();
    }
    bool ueberschrieben = false;
    if (pps.DeblockingOverrideEnabled) ueberschrieben = r.ReadFlag();
    if (ueberschrieben) {
      deblockAus = r.ReadFlag();
      if (!deblockAus) {
        h.BetaOffsetDiv2 = se();
        h.TcOffsetDiv2 = se();
      }
    }
    // The flag is coded just when some in-loop filter can act on this slice.
    if (pps.LoopFilterAcrossSlices && (h.SaoLuma || h.SaoChroma || !deblockAus)) r.ReadBit();
  }
  h.DeblockingDisabled = deblockAus;
  if (pps.TilesEnabled || pps.EntropyCodingSyncEnabled) {
    const std::uint32_t anzahl = r.ReadUe();
    if (anzahl > 0) {
      const std::uint32_t laenge = r.ReadUe() + 1u;
      if (laenge > 32) throw basis::DatenFehler("HEVC-Bitleser: ungueltige Bitzahl.");
      for (std::uint64_t i = 0; i < anzahl; ++i) {
        const std::uint64_t wert = static_cast<std::uint64_t>(r.ReadBits(static_cast<std::int32_t>(laenge))) + 1;
        // Offsets are coded minus one, hence the + 1 above; the cap keeps the value within 32
        // bits.
        h.EntryPointOffsets.push_back(static_cast<std::int32_t>(std::min<std::uint64_t>(wert, 1u << 30)));
      }
    }
  }
  if (pps.SliceSegmentHeaderExtensionPresent) r.Skip(std::int64_t{8} * r.ReadUe());
  // The alignment is a one bit followed by zeros, so a header that already ends on a byte boundary
  // still takes a whole extra byte.
  r.ReadBit();
  while (r.Position() % 8 != 0) r.ReadBit();
  h.CabacDataByteOffset = static_cast<std::int32_t>(r.Position() / 8);
  return h;
}

std::vector<std::int64_t> HevcSliceHeader::SubstreamStarts(std::int64_t sliceDataLength) const {
  // Where the slice data begins in the stored payload: the header's bytes plus the prevention
  // bytes dropped inside it.
  const auto& ep = EmulationPreventionPositions;
  // Grows by one for each removed byte before it, so the positions must be ascending. With a
  // 10-byte header and removals at 4 and 15, it becomes 11.
  std::int64_t anfangRoh = CabacDataByteOffset;
  for (const std::int64_t p : ep) {
    if (p < anfangRoh)
      ++anfangRoh;
    else
      break;
  }
  std::vector<std::int64_t> starts;
  std::int64_t roh = anfangRoh;
  for (const std::int32_t versatz : EntryPointOffsets) {
    roh += versatz;
    // Counts the removals before this stored position. Continuing that example, an offset of 20
    // gives roh = 31 with two removals, so the substream starts at 31 - 2 - 10 = 19.
    const std::int64_t entfernt = std::lower_bound(ep.begin(), ep.end(), roh) - ep.begin();
    starts.push_back(std::clamp<std::int64_t>(roh - entfernt - CabacDataByteOffset, 0, sliceDataLength));
  }
  return starts;
}

}  // namespace varnek::imaging
