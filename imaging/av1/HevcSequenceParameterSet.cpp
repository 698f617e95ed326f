/*
 * Reads a sequence parameter set front to back, storing the fields of interest and stepping over
 * the rest. There is no index into the data: each optional part is found just by reading the flags
 * before it, so even discarded syntax must be consumed with its exact length. Values read early,
 * such as the sub-layer count and the chroma format, steer later parts. The scaling list and
 * reference set readers are exposed outside this parser, and slice header parsing uses the latter.
 */
#include "imaging/av1/HevcSequenceParameterSet.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "imaging/av1/HevcBitReader.h"

namespace varnek::imaging {

namespace {

void SkipProfileTierLevel(HevcBitReader& r, int maxSubLayersMinus1) {
  r.Skip(88 + 8);
  bool profil[8] = {}, stufe[8] = {};
  for (int i = 0; i < maxSubLayersMinus1; ++i) {
    profil[i] = r.ReadFlag();
    stufe[i] = r.ReadFlag();
  }
  // With sub-layers present, the flag pairs are padded to eight. For maxSubLayersMinus1 = 2, two
  // pairs are read and 2 × 6 = 12 bits skipped.
  if (maxSubLayersMinus1 > 0) r.Skip(2 * (8 - maxSubLayersMinus1));
  for (int i = 0; i < maxSubLayersMinus1; ++i) {
    if (profil[i]) r.Skip(88);
    if (stufe[i]) r.Skip(8);
  }
}

void SkipSubLayerHrd(HevcBitReader& r, std::uint32_t cpbAnzahl, bool subPic) {
  for (std::uint64_t k = 0; k < cpbAnzahl; ++k) {
    r.ReadUe();
    r.ReadUe();
    if (subPic) {
      r.ReadUe();
      r.ReadUe();
    }
    r.ReadBit();
  }
}

void SkipHrd(HevcBitReader& r, int maxSubLayersMinus1) {
  const bool nal = r.ReadFlag();
  const bool vcl = r.ReadFlag();
  bool subPic = false;
  if (nal || vcl) {
    subPic = r.ReadFlag();
    if (subPic) r.Skip(8 + 5 + 1 + 5);
    r.Skip(4 + 4);
    if (subPic) r.Skip(4);
    r.Skip(5 + 5 + 5);
  }
  for (int i = 0; i <= maxSubLayersMinus1; ++i) {
    const bool allgemein = r.ReadFlag();
    bool fest = true;
    // A set general flag implies a fixed rate, so the second flag is absent and fest stays true. A
    // low-delay sub-layer in turn omits the buffer count, leaving it at 1.
    if (!allgemein) fest = r.ReadFlag();
    bool geringeVerzoegerung = false;
    if (fest)
      r.ReadUe();
    else
      geringeVerzoegerung = r.ReadFlag();
    std::uint32_t cpb = 1;
    if (!geringeVerzoegerung) cpb = r.ReadUe() + 1u;
    // The count is coded minus one; the largest code wraps to 0 and is rejected.
    if (cpb == 0) throw basis::DatenFehler("SPS: ungueltige HRD-Parameter.");
    if (nal) SkipSubLayerHrd(r, cpb, subPic);
    if (vcl) SkipSubLayerHrd(r, cpb, subPic);
  }
}

void ReadVui(HevcBitReader& r, HevcSequenceParameterSet& s) {
  // The value 255 announces an explicit ratio of two 16-bit numbers. The && matters: the byte
  // exists just when the flag is set.
  if (r.ReadFlag() && r.ReadBits(8) == 255) r.Skip(32);  // aspect ratio
  if (r.ReadFlag()) r.ReadBit();                         // overscan
  if (r.ReadFlag()) {
    r.Skip(3);
    s.VideoFullRange = r.ReadFlag();
    if (r.ReadFlag()) {
      // Colour primaries and transfer characteristics, eight bits each, precede the matrix.
      r.Skip(16);
      s.MatrixCoefficients = static_cast<std::int32_t>(r.ReadBits(8));
    }
  }
  if (r.ReadFlag()) {
    r.ReadUe();
    r.ReadUe();
  }
  r.Skip(3);  // neutral chroma, field sequence, frame-field info
  if (r.ReadFlag()) {
    for (int i = 0; i < 4; ++i) r.ReadUe();
  }
  if (r.ReadFlag()) {
    r.Skip(64);
    if (r.ReadFlag()) r.ReadUe();
    if (r.ReadFlag()) SkipHrd(r, s.MaxSubLayersMinus1);
  }
  if (r.ReadFlag()) {
    r.Skip(3);
    for (int i = 0; i < 5; ++i) r.ReadUe();
  }
}

}  // namespace

void HevcSkipScalingListData(HevcBitReader& r) {
  for (int sizeId = 0; sizeId < 4; ++sizeId) {
    // The 32 × 32 size has two matrices, ids 0 and 3; the smaller sizes have six.
    for (int matrixId = 0; matrixId < 6; matrixId += sizeId == 3 ? 3 : 1) {
      if (!r.ReadFlag()) {
        // A cleared flag means the list is copied from another, so one code replaces the
        // coefficients.
        r.ReadUe();
        continue;
      }
      // The two largest sizes carry a separate DC value, then 64 coefficients like the 8 × 8 size,
      // since 1 << (4 + 2 × sizeId) is capped.
      if (sizeId > 1) r.ReadSe();
      const int anzahl = std::min(64, 1 << (4 + 2 * sizeId));
      for (int i = 0; i < anzahl; ++i) r.ReadSe();
    }
  }
}

std::int32_t HevcSequenceParameterSet::ParseShortTermRefPicSet(HevcBitReader& r, std::int32_t index,
                                                               std::int32_t anzahl,
                                                               const std::vector<std::int32_t>& bisherige) {
  bool vorhergesagt = false;
  if (index != 0) vorhergesagt = r.ReadFlag();
  if (vorhergesagt) {
    std::uint32_t deltaIdx = 1;
    // An index equal to anzahl marks a set coded in a slice header, which may name the set it is
    // predicted from. Inside the SPS the preceding set is used.
    if (index == anzahl) deltaIdx = r.ReadUe() + 1u;
    r.ReadBit();
    r.ReadUe();
    if (deltaIdx > static_cast<std::uint32_t>(index)) throw basis::DatenFehler("SPS: ungueltige Referenzbildmenge.");
    const std::size_t ref = static_cast<std::size_t>(index - static_cast<std::int32_t>(deltaIdx));
    const std::int32_t vorige = ref < bisherige.size() ? bisherige[ref] : 0;
    std::int32_t n = 0;
    // Runs one step past the reference count, because the reference set itself is also a
    // candidate. The second flag is present just when the first is 0, and either one keeps the
    // entry: with vorige = 2, the bits 1, 0 1, 0 0 give n = 2.
    for (std::int32_t j = 0; j <= vorige; ++j) {
      bool genutzt = r.ReadFlag();
      if (!genutzt) genutzt = r.ReadFlag();
      if (genutzt) ++n;
    }
    return n;
  }
  const std::uint32_t negativ = r.ReadUe();
  const std::uint32_t positiv = r.ReadUe();
  // Each picture costs at least two bits, so damaged counts end at the data's end.
  for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(negativ) + positiv; ++i) {
    r.ReadUe();
    r.ReadBit();
  }
  const std::uint64_t summe = static_cast<std::uint64_t>(negativ) + positiv;
  if (summe > 64) throw basis::DatenFehler("SPS: ungueltige Referenzbildmenge.");
  return static_cast<std::int32_t>(summe);
}

HevcSequenceParameterSet HevcSequenceParameterSet::Parse(std::span<const std::uint8_t> nal) {
  if (nal.size() < 3) throw basis::DatenFehler("SPS: zu kurz.");
  // The first two bytes are the NAL header.
  const auto rbsp = HevcNal::RemoveEmulationPrevention(nal.subspan(2));
  HevcBitReader r(rbsp);
  HevcSequenceParameterSet s;
  s.VideoParameterSetId = static_cast<std::int32_t>(r.ReadBits(4));
  s.MaxSubLayersMinus1 = static_cast<std::int32_t>(r.ReadBits(3));
  r.ReadBit();
  SkipProfileTierLevel(r, s.MaxSubLayersMinus1);
  s.SeqParameterSetId = static_cast<std::int32_t>(r.ReadUe());
  s.ChromaFormatIdc = static_cast<std::int32_t>(std::min<std::uint32_t>(r.ReadUe(), 1u << 20));
  // Must be read before the window below, whose units depend on ChromaArrayType.
  if (s.ChromaFormatIdc == 3) s.SeparateColourPlane = r.ReadFlag();
  // The cap keeps the later sums and doublings within 32 bits even for damaged values.
  const auto begrenzt = [&r] { return static_cast<std::int32_t>(std::min<std::uint32_t>(r.ReadUe(), 1u << 24)); };
  s.PicWidthInLumaSamples = begrenzt();
  s.PicHeightInLumaSamples = begrenzt();
  if (r.ReadFlag()) {
    // Offsets are coded in chroma units. In 4:2:0 a height of 1088 with a bottom offset of 4 drops
    // 8 luma rows, leaving 1080.
    const std::int32_t subW = s.ChromaArrayType() == 1 || s.ChromaArrayType() == 2 ? 2 : 1;
    const std::int32_t subH = s.ChromaArrayType() == 1 ? 2 : 1;
    s.FensterLinks = begrenzt() * subW;
    s.FensterRechts = begrenzt() * subW;
    s.FensterOben = begrenzt() * subH;
    s.FensterUnten = begrenzt() * subH;
  }
  s.BitDepthLuma = begrenzt() + 8;
  s.BitDepthChroma = begrenzt() + 8;
  s.Log2MaxPocLsb = begrenzt() + 4;
  const bool alleStufen = r.ReadFlag();
  // Without the flag just one triple is coded, for the highest sub-layer.
  for (int i = alleStufen ? 0 : s.MaxSubLayersMinus1; i <= s.MaxSubLayersMinus1; ++i) {
    r.ReadUe();
    r.ReadUe();
    r.ReadUe();
  }
  s.Log2MinCbSize = begrenzt() + 3;
  s.Log2CtbSize = s.Log2MinCbSize + begrenzt();
  s.Log2MinTbSize = begrenzt() + 2;
  s.Log2MaxTbSize = s.Log2MinTbSize + begrenzt();
  s.MaxTransformHierarchyDepthInter = begrenzt();
  s.MaxTransformHierarchyDepthIntra = begrenzt();
  s.ScalingListEnabled = r.ReadFlag();
  if (s.ScalingListEnabled && r.ReadFlag()) HevcSkipScalingListData(r);
  s.AmpEnabled = r.ReadFlag();
  s.SampleAdaptiveOffsetEnabled = r.ReadFlag();
  s.PcmEnabled = r.ReadFlag();
  if (s.PcmEnabled) {
    r.Skip(8);
    r.ReadUe();
    r.ReadUe();
    r.ReadBit();
  }
  const std::uint32_t saetze = r.ReadUe();
  if (saetze > 64) throw basis::DatenFehler("SPS: ungueltige Referenzbildmenge.");
  s.NumShortTermRefPicSets = static_cast<std::int32_t>(saetze);
  // The counts gathered so far go into each call, since a set can be predicted from an earlier
  // one. Slice headers later use the finished list the same way.
  for (std::int32_t i = 0; i < s.NumShortTermRefPicSets; ++i)
    s.DeltaPocsJeSatz.push_back(ParseShortTermRefPicSet(r, i, s.NumShortTermRefPicSets, s.DeltaPocsJeSatz));
  s.LongTermRefPicsPresent = r.ReadFlag();
  if (s.LongTermRefPicsPresent) {
    const std::uint32_t n = r.ReadUe();
    if (n > 32) throw basis::DatenFehler("SPS: ungueltige Referenzbildmenge.");
    s.NumLongTermRefPicsSps = static_cast<std::int32_t>(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      r.Skip(std::min(s.Log2MaxPocLsb, 32));
      r.ReadBit();
    }
  }
  s.TemporalMvpEnabled = r.ReadFlag();
  s.StrongIntraSmoothingEnabled = r.ReadFlag();
  if (r.ReadFlag()) ReadVui(r, s);
  if (r.ReadFlag()) {
    const bool bereich = r.ReadFlag();
    const std::uint32_t andere = r.ReadBits(7);
    bool werkzeug = andere != 0;
    if (bereich) {
      // ReadFlag stands on the left so that all nine bits are consumed even after werkzeug is
      // true.
      for (int i = 0; i < 9; ++i) werkzeug = r.ReadFlag() || werkzeug;
    }
    s.ErweiterungsWerkzeuge = werkzeug;
  }
  return s;
}

}  // namespace varnek::imaging
