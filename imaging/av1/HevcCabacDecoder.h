#pragma once
// The context-adaptive arithmetic decoder of HEVC I slices and its context variables.
#include <array>
#include <cstdint>
#include <span>

namespace varnek::imaging {

struct HevcCabacContext {
  std::uint8_t PStateIdx = 0;
  std::uint8_t ValMps = 0;

  static HevcCabacContext Initialize(std::int32_t initValue, std::int32_t qp);
  bool operator==(const HevcCabacContext&) const = default;
};

// Every context the intra picture decoder reads, set up for initType 0 at the slice QP.
struct HevcContextModels {
  std::array<HevcCabacContext, 1> SaoMerge;
  std::array<HevcCabacContext, 1> SaoTypeIdx;
  std::array<HevcCabacContext, 3> SplitCuFlag;
  std::array<HevcCabacContext, 1> CuTransquantBypassFlag;
  std::array<HevcCabacContext, 4> PartMode;
  std::array<HevcCabacContext, 1> PrevIntraLumaPredFlag;
  std::array<HevcCabacContext, 1> IntraChromaPredMode;
  std::array<HevcCabacContext, 2> CbfLuma;
  std::array<HevcCabacContext, 5> CbfChroma;
  std::array<HevcCabacContext, 3> SplitTransformFlag;
  std::array<HevcCabacContext, 18> LastSigCoeffXPrefix;
  std::array<HevcCabacContext, 18> LastSigCoeffYPrefix;
  std::array<HevcCabacContext, 4> CodedSubBlockFlag;
  std::array<HevcCabacContext, 44> SigCoeffFlag;
  std::array<HevcCabacContext, 24> CoeffAbsLevelGreater1Flag;
  std::array<HevcCabacContext, 6> CoeffAbsLevelGreater2Flag;
  std::array<HevcCabacContext, 2> CuQpDeltaAbs;
  std::array<HevcCabacContext, 2> TransformSkipFlag;

  explicit HevcContextModels(std::int32_t qp);
  bool operator==(const HevcContextModels&) const = default;
};

class HevcCabacDecoder {
public:
  // Bits past the end of the data read as 0.
  explicit HevcCabacDecoder(std::span<const std::uint8_t> sliceData);

  std::uint32_t DecodeDecision(HevcCabacContext& ctx);
  std::uint32_t DecodeBypass();
  std::uint32_t DecodeBypassBits(std::int32_t n);
  std::uint32_t DecodeTerminate();

  // Whether the engine has read bits beyond the data (a conforming substream never does by the
  // time its last terminate bin decodes as 1).
  bool PastEnd() const noexcept { return position_ > static_cast<std::int64_t>(daten_.size()) * 8; }

private:
  std::uint32_t NextBit();

  std::span<const std::uint8_t> daten_;
  std::int64_t position_ = 0;
  std::uint32_t range_ = 510;
  std::uint32_t offset_ = 0;
};

}  // namespace varnek::imaging
