/*
 * Fills the CDF arrays of a tile by copying constant tables from the included .inc into nested
 * std::arrays. The target's type drives the copy: Fuelle recurses down to the single CDFs while
 * one Leser, passed by reference, moves on through the flat table, and Mass counts at compile time
 * how many values that takes. Mode tables are copied whole; coefficient tables hold four sets, of
 * which quantizerContext picks one.
 */
#include "imaging/av1/Av1CdfContext.h"

#include "basis/Fehler.h"

namespace varnek::imaging {
namespace {
#include "imaging/av1/Av1Tabellen.inc"

// Walks a nested array of CDFs in row-major order. Whole tables carry their 32768 and counter;
// the coefficient tables store only the N - 1 leading values of each CDF.
struct Leser {
  const std::uint16_t* Wert;
  bool NurFuehrende;
};

// With NurFuehrende a four-symbol CDF (L = 5) takes three values from the table, then gets 32768
// and a zero counter; otherwise all five are copied. The pointer ends on the next CDF's first
// value.
template <std::size_t L>
void Fuelle(std::array<std::uint16_t, L>& cdf, Leser& q) {
  const std::size_t n = q.NurFuehrende ? L - 2 : L;
  for (std::size_t i = 0; i < n; ++i) cdf[i] = *q.Wert++;
  if (q.NurFuehrende) {
    cdf[L - 2] = 1 << 15;
    cdf[L - 1] = 0;
  }
}

// For arrays of uint16_t the overload above is more specialised and wins, which ends this
// recursion.
template <typename T, std::size_t K>
void Fuelle(std::array<T, K>& a, Leser& q) {
  for (T& e : a) Fuelle(e, q);
}

// Values a nested CDF array takes from its table: all, or the leading ones.
template <typename T>
struct Mass;
template <std::size_t L>
struct Mass<std::array<std::uint16_t, L>> {
  static constexpr std::size_t Ganz = L;
  static constexpr std::size_t Fuehrend = L - 2;
};
template <typename T, std::size_t K>
struct Mass<std::array<T, K>> {
  static constexpr std::size_t Ganz = K * Mass<T>::Ganz;
  static constexpr std::size_t Fuehrend = K * Mass<T>::Fuehrend;
};

// PartitionW8Cdf needs 4 * 5 = 20 values; a table of another length fails to compile instead of
// being read past its end.
template <typename T, std::size_t M>
void Ganz(T& ziel, const std::uint16_t (&quelle)[M]) {
  static_assert(Mass<T>::Ganz == M);
  Leser q{quelle, false};
  Fuelle(ziel, q);
}

// TxbSkipCdf takes 5 * 13 * 1 = 65 values per set, so its table has 260 and context 2 starts at
// value 130.
template <typename T, std::size_t M>
void Koeffizienten(T& ziel, const std::uint16_t (&quelle)[M], std::int32_t kontext) {
  static_assert(Mass<T>::Fuehrend * 4 == M);
  Leser q{quelle + static_cast<std::size_t>(kontext) * (M / 4), true};
  Fuelle(ziel, q);
}

}  // namespace

Av1CdfContext::Av1CdfContext() {
  Ganz(PartitionW8Cdf, Default_Partition_W8_Cdf);
  Ganz(PartitionW16Cdf, Default_Partition_W16_Cdf);
  Ganz(PartitionW32Cdf, Default_Partition_W32_Cdf);
  Ganz(PartitionW64Cdf, Default_Partition_W64_Cdf);
  Ganz(PartitionW128Cdf, Default_Partition_W128_Cdf);
  Ganz(IntraFrameYModeCdf, Default_Intra_Frame_Y_Mode_Cdf);
  Ganz(UvModeCflNotAllowedCdf, Default_Uv_Mode_Cfl_Not_Allowed_Cdf);
  Ganz(UvModeCflAllowedCdf, Default_Uv_Mode_Cfl_Allowed_Cdf);
  Ganz(AngleDeltaCdf, Default_Angle_Delta_Cdf);
  Ganz(IntraTxTypeSet1Cdf, Default_Intra_Tx_Type_Set1_Cdf);
  Ganz(IntraTxTypeSet2Cdf, Default_Intra_Tx_Type_Set2_Cdf);
  Ganz(Tx8x8Cdf, Default_Tx_8x8_Cdf);
  Ganz(Tx16x16Cdf, Default_Tx_16x16_Cdf);
  Ganz(Tx32x32Cdf, Default_Tx_32x32_Cdf);
  Ganz(Tx64x64Cdf, Default_Tx_64x64_Cdf);
  Ganz(SkipCdf, Default_Skip_Cdf);
  Ganz(FilterIntraModeCdf, Default_Filter_Intra_Mode_Cdf);
  Ganz(FilterIntraCdf, Default_Filter_Intra_Cdf);
  Ganz(CflSignCdf, Default_Cfl_Sign_Cdf);
  Ganz(CflAlphaCdf, Default_Cfl_Alpha_Cdf);
  Ganz(UseWienerCdf, Default_Use_Wiener_Cdf);
  Ganz(UseSgrprojCdf, Default_Use_Sgrproj_Cdf);
  Ganz(RestorationTypeCdf, Default_Restoration_Type_Cdf);
}

Av1CoefficientCdfs::Av1CoefficientCdfs(std::int32_t quantizerContext) {
  // Checked before the first copy, since the context scales the start offset and Koeffizienten
  // does not test it.
  if (quantizerContext < 0 || quantizerContext > 3) {
    throw basis::BereichFehler("AV1: Der Quantisiererkontext liegt zwischen 0 und 3.", "quantizerContext");
  }
  const std::int32_t q = quantizerContext;
  Koeffizienten(TxbSkipCdf, Default_Txb_Skip_Cdf, q);
  Koeffizienten(EobExtraCdf, Default_Eob_Extra_Cdf, q);
  Koeffizienten(EobPt16Cdf, Default_Eob_Pt_16_Cdf, q);
  Koeffizienten(EobPt32Cdf, Default_Eob_Pt_32_Cdf, q);
  Koeffizienten(EobPt64Cdf, Default_Eob_Pt_64_Cdf, q);
  Koeffizienten(EobPt128Cdf, Default_Eob_Pt_128_Cdf, q);
  Koeffizienten(EobPt256Cdf, Default_Eob_Pt_256_Cdf, q);
  Koeffizienten(EobPt512Cdf, Default_Eob_Pt_512_Cdf, q);
  Koeffizienten(EobPt1024Cdf, Default_Eob_Pt_1024_Cdf, q);
  Koeffizienten(CoeffBaseEobCdf, Default_Coeff_Base_Eob_Cdf, q);
  Koeffizienten(CoeffBaseCdf, Default_Coeff_Base_Cdf, q);
  Koeffizienten(DcSignCdf, Default_Dc_Sign_Cdf, q);
  Koeffizienten(CoeffBrCdf, Default_Coeff_Br_Cdf, q);
}

// Negative input gives 0, so the result is always a valid constructor argument.
std::int32_t Av1CoefficientCdfs::QuantizerSet(std::int32_t baseQIdx) noexcept {
  if (baseQIdx <= 20) return 0;
  if (baseQIdx <= 60) return 1;
  if (baseQIdx <= 120) return 2;
  return 3;
}

}  // namespace varnek::imaging
