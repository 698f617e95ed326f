#pragma once
// The adaptive CDFs of one AV1 tile, fresh from the default tables: Av1CdfContext for the
// mode and filter elements, Av1CoefficientCdfs for the coefficients of one quantiser context.
// Every CDF holds its N cumulative values (the last 32768) and the adaptation counter.
#include <array>
#include <cstdint>

namespace varnek::imaging {

template <std::size_t N>
using Av1Cdf = std::array<std::uint16_t, N + 1>;

struct Av1CdfContext {
  Av1CdfContext();

  std::array<Av1Cdf<4>, 4> PartitionW8Cdf;
  std::array<Av1Cdf<10>, 4> PartitionW16Cdf;
  std::array<Av1Cdf<10>, 4> PartitionW32Cdf;
  std::array<Av1Cdf<10>, 4> PartitionW64Cdf;
  std::array<Av1Cdf<8>, 4> PartitionW128Cdf;
  std::array<std::array<Av1Cdf<13>, 5>, 5> IntraFrameYModeCdf;
  std::array<Av1Cdf<13>, 13> UvModeCflNotAllowedCdf;
  std::array<Av1Cdf<14>, 13> UvModeCflAllowedCdf;
  std::array<Av1Cdf<7>, 8> AngleDeltaCdf;
  std::array<std::array<Av1Cdf<7>, 13>, 2> IntraTxTypeSet1Cdf;
  std::array<std::array<Av1Cdf<5>, 13>, 3> IntraTxTypeSet2Cdf;
  std::array<Av1Cdf<2>, 3> Tx8x8Cdf;
  std::array<Av1Cdf<3>, 3> Tx16x16Cdf;
  std::array<Av1Cdf<3>, 3> Tx32x32Cdf;
  std::array<Av1Cdf<3>, 3> Tx64x64Cdf;
  std::array<Av1Cdf<2>, 3> SkipCdf;
  Av1Cdf<5> FilterIntraModeCdf;
  std::array<Av1Cdf<2>, 22> FilterIntraCdf;
  Av1Cdf<8> CflSignCdf;
  std::array<Av1Cdf<16>, 6> CflAlphaCdf;
  Av1Cdf<2> UseWienerCdf;
  Av1Cdf<2> UseSgrprojCdf;
  Av1Cdf<3> RestorationTypeCdf;
};

struct Av1CoefficientCdfs {
  explicit Av1CoefficientCdfs(std::int32_t quantizerContext);

  // 0 for base_q_idx up to 20, 1 up to 60, 2 up to 120, else 3.
  static std::int32_t QuantizerSet(std::int32_t baseQIdx) noexcept;

  std::array<std::array<Av1Cdf<2>, 13>, 5> TxbSkipCdf;
  std::array<std::array<std::array<Av1Cdf<2>, 9>, 2>, 5> EobExtraCdf;
  std::array<std::array<Av1Cdf<5>, 2>, 2> EobPt16Cdf;
  std::array<std::array<Av1Cdf<6>, 2>, 2> EobPt32Cdf;
  std::array<std::array<Av1Cdf<7>, 2>, 2> EobPt64Cdf;
  std::array<std::array<Av1Cdf<8>, 2>, 2> EobPt128Cdf;
  std::array<std::array<Av1Cdf<9>, 2>, 2> EobPt256Cdf;
  std::array<Av1Cdf<10>, 2> EobPt512Cdf;
  std::array<Av1Cdf<11>, 2> EobPt1024Cdf;
  std::array<std::array<std::array<Av1Cdf<3>, 4>, 2>, 5> CoeffBaseEobCdf;
  std::array<std::array<std::array<Av1Cdf<4>, 42>, 2>, 5> CoeffBaseCdf;
  std::array<std::array<Av1Cdf<2>, 3>, 2> DcSignCdf;
  std::array<std::array<std::array<Av1Cdf<4>, 21>, 2>, 5> CoeffBrCdf;
};

}  // namespace varnek::imaging
