/*
 * Turns the bits of a slice into bins by binary arithmetic decoding. A HevcContextModels built at
 * the slice QP supplies the adaptive probability states, which the caller keeps and passes by
 * reference to DecodeDecision; bypass and terminate bins need no context. The decode calls share
 * range_, offset_ and the bit position, so bins have to be requested in exactly the order and kind
 * in which they were coded. One wrong call shifts everything after it.
 */
#include "imaging/av1/HevcCabacDecoder.h"

#include <algorithm>

#include "imaging/av1/HevcTabellen.inc"

namespace varnek::imaging {

namespace {

// The count comes from the array, so the table behind werte must hold at least N entries.
template <std::size_t N>
void Fuelle(std::array<HevcCabacContext, N>& feld, const std::uint8_t* werte, std::int32_t qp) {
  for (std::size_t i = 0; i < N; ++i) feld[i] = HevcCabacContext::Initialize(werte[i], qp);
}

}  // namespace

// Splits initValue into a slope and an offset nibble and evaluates a line over the QP. For 200 at
// QP 22: m = 15, n = 48, zustand = (330 >> 4) + 48 = 68, giving MPS 1 and state 4. The clamp to
// 1..126 keeps PStateIdx within 0..62.
HevcCabacContext HevcCabacContext::Initialize(std::int32_t initValue, std::int32_t qp) {
  const int steigung = initValue >> 4;
  const int versatz = initValue & 15;
  const int m = steigung * 5 - 45;
  const int n = (versatz << 3) - 16;
  const int zustand = std::clamp(((m * std::clamp(qp, 0, 51)) >> 4) + n, 1, 126);
  HevcCabacContext c;
  c.ValMps = zustand > 63 ? 1 : 0;
  c.PStateIdx = static_cast<std::uint8_t>(c.ValMps ? zustand - 64 : 63 - zustand);
  return c;
}

HevcContextModels::HevcContextModels(std::int32_t qp) {
  Fuelle(SaoMerge, kInitSaoMerge, qp);
  Fuelle(SaoTypeIdx, kInitSaoType, qp);
  Fuelle(SplitCuFlag, kInitSplitCu, qp);
  Fuelle(CuTransquantBypassFlag, kInitTransquantBypass, qp);
  Fuelle(PartMode, kInitPartMode, qp);
  Fuelle(PrevIntraLumaPredFlag, kInitPrevIntraLuma, qp);
  Fuelle(IntraChromaPredMode, kInitChromaPred, qp);
  Fuelle(CbfLuma, kInitCbfLuma, qp);
  Fuelle(CbfChroma, kInitCbfChroma, qp);
  Fuelle(SplitTransformFlag, kInitSplitTransform, qp);
  Fuelle(LastSigCoeffXPrefix, kInitLastPrefix, qp);
  // X and Y start from the same table but adapt separately afterwards.
  Fuelle(LastSigCoeffYPrefix, kInitLastPrefix, qp);
  Fuelle(CodedSubBlockFlag, kInitCodedSubBlock, qp);
  Fuelle(SigCoeffFlag, kInitSigCoeff, qp);
  Fuelle(CoeffAbsLevelGreater1Flag, kInitGreater1, qp);
  Fuelle(CoeffAbsLevelGreater2Flag, kInitGreater2, qp);
  Fuelle(CuQpDeltaAbs, kInitCuQpDeltaAbs, qp);
  Fuelle(TransformSkipFlag, kInitTransformSkip, qp);
}

// Keeps only a view of the bytes, so the caller's buffer must outlive the decoder. Nine bits are
// needed up front because range_ is a nine-bit quantity.
HevcCabacDecoder::HevcCabacDecoder(std::span<const std::uint8_t> sliceData) : daten_(sliceData) {
  for (int i = 0; i < 9; ++i) offset_ = (offset_ << 1) | NextBit();
}

std::uint32_t HevcCabacDecoder::NextBit() {
  // The position advances even beyond the data, which is what PastEnd relies on.
  const std::int64_t p = position_++;
  if (p >= static_cast<std::int64_t>(daten_.size()) * 8) return 0;
  return (daten_[static_cast<std::size_t>(p >> 3)] >> (7 - (p & 7))) & 1u;
}

std::uint32_t HevcCabacDecoder::DecodeDecision(HevcCabacContext& ctx) {
  // Renormalisation keeps range_ at 256 or more, so bits 6 and 7 alone tell its four quarters
  // apart.
  const std::uint32_t lps = kRangeTabLps[ctx.PStateIdx * 4 + ((range_ >> 6) & 3)];
  range_ -= lps;
  std::uint32_t bin;
  if (offset_ < range_) {
    bin = ctx.ValMps;
    if (ctx.PStateIdx < 62) ++ctx.PStateIdx;
  } else {
    bin = 1u - ctx.ValMps;
    offset_ -= range_;
    range_ = lps;
    // The MPS flips only from state 0, so this test must come before the transition overwrites
    // PStateIdx.
    if (ctx.PStateIdx == 0) ctx.ValMps = static_cast<std::uint8_t>(1 - ctx.ValMps);
    ctx.PStateIdx = kTransIdxLps[ctx.PStateIdx];
  }
  while (range_ < 256) {
    range_ <<= 1;
    offset_ = (offset_ << 1) | NextBit();
  }
  return bin;
}

// Doubling offset_ stands in for halving range_, so an equiprobable bin costs exactly one bit and
// needs no renormalisation.
std::uint32_t HevcCabacDecoder::DecodeBypass() {
  offset_ = (offset_ << 1) | NextBit();
  if (offset_ >= range_) {
    offset_ -= range_;
    return 1;
  }
  return 0;
}

// The first bin becomes the most significant bit; n = 0 reads nothing and returns 0.
std::uint32_t HevcCabacDecoder::DecodeBypassBits(std::int32_t n) {
  std::uint32_t wert = 0;
  for (std::int32_t i = 0; i < n; ++i) wert = (wert << 1) | DecodeBypass();
  return wert;
}

std::uint32_t HevcCabacDecoder::DecodeTerminate() {
  range_ -= 2;
  // A 1 returns without renormalising, leaving offset_ at or above range_, so no further bins can
  // be decoded from this state.
  if (offset_ >= range_) return 1;
  while (range_ < 256) {
    range_ <<= 1;
    offset_ = (offset_ << 1) | NextBit();
  }
  return 0;
}

}  // namespace varnek::imaging
