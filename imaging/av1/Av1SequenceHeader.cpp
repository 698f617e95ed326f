/*
 * Turns the payload of a sequence header OBU into an Av1SequenceHeader. Parse walks the bit stream
 * strictly in order and hands the same reader to ReadColorConfig for the colour part, then reads
 * the last flag. Many fields exist only if earlier ones have certain values, so one wrong skip or
 * condition shifts everything after it. The two text methods work on the finished fields alone.
 */
#include "imaging/av1/Av1SequenceHeader.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "imaging/av1/Av1BitReader.h"

namespace varnek::imaging {

Av1SequenceHeader Av1SequenceHeader::Parse(std::span<const std::uint8_t> payload) {
  Av1BitReader r(payload);
  Av1SequenceHeader s;
  s.Profile = static_cast<std::int32_t>(r.Read(3));
  if (s.Profile > 2) throw basis::DatenFehler("AV1: Profil " + std::to_string(s.Profile) + " ist nicht vorgesehen.");
  s.StillPicture = r.ReadFlag();
  s.ReducedStillPictureHeader = r.ReadFlag();
  if (s.ReducedStillPictureHeader) {
    r.Skip(5);
  } else {
    std::int32_t pufferVerzugBits = 0;
    bool decoderModell = false;
    if (r.ReadFlag()) {
      r.Skip(64);
      if (r.ReadFlag()) r.ReadUvlc();
      decoderModell = r.ReadFlag();
      if (decoderModell) {
        // This width is needed again for each operating point below, so it is kept although the
        // rest of the decoder model is skipped.
        pufferVerzugBits = static_cast<std::int32_t>(r.Read(5)) + 1;
        r.Skip(42);
      }
    }
    const bool anzeigeVerzug = r.ReadFlag();
    const std::int32_t punkte = static_cast<std::int32_t>(r.Read(5)) + 1;
    for (std::int32_t i = 0; i < punkte; ++i) {
      r.Skip(12);
      // The extra bit is present only for levels above 7.
      if (r.Read(5) > 7) r.Skip(1);
      // Two values of the width read above plus one flag: with a width of 10, 21 bits are skipped.
      if (decoderModell && r.ReadFlag()) r.Skip(2 * pufferVerzugBits + 1);
      if (anzeigeVerzug && r.ReadFlag()) r.Skip(4);
    }
  }
  // The stream first gives the width of each size field, then the size minus one. For 70 pixels, a
  // field width of 7 and the value 69 are enough.
  s.FrameWidthBits = static_cast<std::int32_t>(r.Read(4)) + 1;
  s.FrameHeightBits = static_cast<std::int32_t>(r.Read(4)) + 1;
  s.MaxFrameWidth = static_cast<std::int32_t>(static_cast<std::int64_t>(r.Read(s.FrameWidthBits)) + 1);
  s.MaxFrameHeight = static_cast<std::int32_t>(static_cast<std::int64_t>(r.Read(s.FrameHeightBits)) + 1);
  // The order of the condition matters: a reduced header does not contain this flag, so it must
  // not be read there.
  if (!s.ReducedStillPictureHeader && r.ReadFlag()) r.Skip(7);
  s.Use128x128Superblock = r.ReadFlag();
  s.EnableFilterIntra = r.ReadFlag();
  s.EnableIntraEdgeFilter = r.ReadFlag();
  if (s.ReducedStillPictureHeader) {
    // 2 means that each frame header decides for itself.
    s.ForceScreenContentTools = 2;
    s.ForceIntegerMv = 2;
  } else {
    r.Skip(4);
    s.EnableOrderHint = r.ReadFlag();
    if (s.EnableOrderHint) r.Skip(2);
    // A set flag leaves the choice to the frame; otherwise the next bit fixes it at 0 or 1.
    s.ForceScreenContentTools = r.ReadFlag() ? 2 : static_cast<std::int32_t>(r.Read(1));
    if (s.ForceScreenContentTools > 0) {
      s.ForceIntegerMv = r.ReadFlag() ? 2 : static_cast<std::int32_t>(r.Read(1));
    } else {
      // Without screen content tools the stream carries no bits for this field.
      s.ForceIntegerMv = 2;
    }
    // The flag came earlier, but its bit count follows only after the screen content fields.
    if (s.EnableOrderHint) s.OrderHintBits = static_cast<std::int32_t>(r.Read(3)) + 1;
  }
  s.EnableSuperres = r.ReadFlag();
  s.EnableCdef = r.ReadFlag();
  s.EnableRestoration = r.ReadFlag();
  s.ReadColorConfig(r);
  s.FilmGrainParamsPresent = r.ReadFlag();
  return s;
}

// Profile must already be set, because it decides which bits are present.
void Av1SequenceHeader::ReadColorConfig(Av1BitReader& r) {
  const bool hoheTiefe = r.ReadFlag();
  // The second depth bit exists only here. Profile 2 without the first flag is 8 bits.
  if (Profile == 2 && hoheTiefe) {
    BitDepth = r.ReadFlag() ? 12 : 10;
  } else {
    BitDepth = hoheTiefe ? 10 : 8;
  }
  // Profile 1 has no bit for this, so nothing may be read.
  Monochrome = Profile == 1 ? false : r.ReadFlag();
  if (r.ReadFlag()) {
    ColorPrimaries = static_cast<std::int32_t>(r.Read(8));
    TransferCharacteristics = static_cast<std::int32_t>(r.Read(8));
    MatrixCoefficients = static_cast<std::int32_t>(r.Read(8));
  } else {
    // 2 is the code for unspecified.
    ColorPrimaries = TransferCharacteristics = MatrixCoefficients = 2;
  }
  // Grey streams end here with no bit for separate chroma quantisers. Subsampling is still set to
  // 1 and 1, which is why ChromaFormatName asks for Monochrome first.
  if (Monochrome) {
    FullRangeColor = r.ReadFlag();
    SubsamplingX = SubsamplingY = 1;
    ChromaSamplePosition = 0;
    SeparateUvDeltaQ = false;
    return;
  }
  // RGB stored directly implies full range and 4:4:4, so neither is in the stream; the last flag
  // below still is.
  if (ColorPrimaries == 1 && TransferCharacteristics == 13 && MatrixCoefficients == 0) {
    FullRangeColor = true;
    SubsamplingX = SubsamplingY = 0;
  } else {
    FullRangeColor = r.ReadFlag();
    if (Profile == 0) {
      SubsamplingX = SubsamplingY = 1;
    } else if (Profile == 1) {
      SubsamplingX = SubsamplingY = 0;
    } else if (BitDepth == 12) {
      SubsamplingX = static_cast<std::int32_t>(r.Read(1));
      // The vertical bit follows only after a horizontal 1, so vertical subsampling alone cannot
      // arise.
      SubsamplingY = SubsamplingX == 1 ? static_cast<std::int32_t>(r.Read(1)) : 0;
    } else {
      SubsamplingX = 1;
      SubsamplingY = 0;
    }
    if (SubsamplingX == 1 && SubsamplingY == 1) ChromaSamplePosition = static_cast<std::int32_t>(r.Read(2));
  }
  SeparateUvDeltaQ = r.ReadFlag();
}

// The last return is reached only by a value filled by hand, with SubsamplingX 0 and SubsamplingY
// 1, since Parse never produces that pair.
std::string Av1SequenceHeader::ChromaFormatName() const {
  if (Monochrome) return "monochrom";
  if (SubsamplingX == 1 && SubsamplingY == 1) return "4:2:0";
  if (SubsamplingX == 1 && SubsamplingY == 0) return "4:2:2";
  if (SubsamplingX == 0 && SubsamplingY == 0) return "4:4:4";
  return "unbekannt";
}

// Lists the members by hand, so a new one must be added here, while the defaulted comparison
// includes it by itself.
std::string Av1SequenceHeader::Text() const {
  return basis::Textform("Av1SequenceHeader")
      .Feld("Profile", Profile)
      .Feld("StillPicture", StillPicture)
      .Feld("ReducedStillPictureHeader", ReducedStillPictureHeader)
      .Feld("MaxFrameWidth", MaxFrameWidth)
      .Feld("MaxFrameHeight", MaxFrameHeight)
      .Feld("FrameWidthBits", FrameWidthBits)
      .Feld("FrameHeightBits", FrameHeightBits)
      .Feld("Use128x128Superblock", Use128x128Superblock)
      .Feld("EnableFilterIntra", EnableFilterIntra)
      .Feld("EnableIntraEdgeFilter", EnableIntraEdgeFilter)
      .Feld("EnableSuperres", EnableSuperres)
      .Feld("EnableCdef", EnableCdef)
      .Feld("EnableRestoration", EnableRestoration)
      .Feld("EnableOrderHint", EnableOrderHint)
      .Feld("OrderHintBits", OrderHintBits)
      .Feld("ForceScreenContentTools", ForceScreenContentTools)
      .Feld("ForceIntegerMv", ForceIntegerMv)
      .Feld("FilmGrainParamsPresent", FilmGrainParamsPresent)
      .Feld("BitDepth", BitDepth)
      .Feld("Monochrome", Monochrome)
      .Feld("SubsamplingX", SubsamplingX)
      .Feld("SubsamplingY", SubsamplingY)
      .Feld("ColorPrimaries", ColorPrimaries)
      .Feld("TransferCharacteristics", TransferCharacteristics)
      .Feld("MatrixCoefficients", MatrixCoefficients)
      .Feld("FullRangeColor", FullRangeColor)
      .Feld("ChromaSamplePosition", ChromaSamplePosition)
      .Feld("SeparateUvDeltaQ", SeparateUvDeltaQ)
      .Ende();
}

}  // namespace varnek::imaging
