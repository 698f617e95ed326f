/*
 * Checks scan orders, the reading of end-of-block positions and Golomb values, the refusal of null
 * arguments, and the contexts taken from neighbouring blocks. The reading tests are round trips:
 * the test encoder writes chosen symbols and bits, and the decoder must return the number they
 * stand for. The context tests share one context object, so their order matters: an Update changes
 * what the later expectations see until Reset clears it.
 */
#include "imaging/av1/Av1CoefficientReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "imaging/av1/Av1CdfContext.h"
#include "imaging/av1/Av1CoefficientContext.h"
#include "imaging/av1/Av1ScanOrder.h"
#include "imaging/av1/Av1SymbolDecoder.h"
#include "imaging/av1/testhilfe/Av1SymbolKodierer.h"

namespace varnek::imaging {
namespace {
#include "imaging/av1/Av1Tabellen.inc"

// Scan entries are row-major positions in the coded area, so entry i names the coefficient read at
// step i.
TEST(Av1ScanOrder, DiagonalsEqualTheReferenceScans) {
  const struct {
    int w, h;
    const std::int16_t* tabelle;
  } faelle[] = {{4, 4, Default_Scan_4x4},     {8, 8, Default_Scan_8x8}, {16, 16, Default_Scan_16x16},
                {32, 32, Default_Scan_32x32}, {4, 8, Default_Scan_4x8}, {8, 16, Default_Scan_8x16}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
    const auto scan = Av1ScanOrder::Diagonal(f.w, f.h);
    ASSERT_EQ(scan.size(), static_cast<std::size_t>(f.w * f.h));
    for (std::size_t i = 0; i < scan.size(); ++i) ASSERT_EQ(scan[i], f.tabelle[i]) << i;
  }
  // Wider than tall runs each diagonal from its lowest row up.
  EXPECT_EQ(Av1ScanOrder::Diagonal(8, 4)[1], 8);
  // By column the second entry lies one row down, which is index 4 in a block 4 wide.
  EXPECT_EQ(Av1ScanOrder::ByColumn(4, 8)[1], 4);
  // 64-sample sides code their top-left 32 x 32 (16 on the short side of 16 x 64).
  EXPECT_EQ(Av1ScanOrder::For(Av1TransformSize::Tx64x64, Av1TransformType::DctDct), Av1ScanOrder::Diagonal(32, 32));
  // The long side is cut from 64 to 32 while the short side stays 16, hence 16 x 32.
  EXPECT_EQ(Av1ScanOrder::For(Av1TransformSize::Tx16x64, Av1TransformType::DctDct), Av1ScanOrder::Diagonal(16, 32));
  // One-dimensional types change the scan: VAdst goes by row and HDct by column, while the
  // identity keeps the diagonal one.
  EXPECT_EQ(Av1ScanOrder::For(Av1TransformSize::Tx8x8, Av1TransformType::VAdst), Av1ScanOrder::ByRow(8, 8));
  EXPECT_EQ(Av1ScanOrder::For(Av1TransformSize::Tx8x4, Av1TransformType::HDct), Av1ScanOrder::ByColumn(8, 4));
  EXPECT_EQ(Av1ScanOrder::For(Av1TransformSize::Tx8x4, Av1TransformType::Idtx), Av1ScanOrder::Diagonal(8, 4));
}

TEST(Av1CoefficientReader, EndOfBlockAndGolombValues) {
  // eobPt 1 and 2 are the end itself; from 3 on eob_extra and plain bits follow.
  const struct {
    // An extra of -1 means that no eob_extra symbol is written. Symbol 4 starts at 9; extra 1 adds
    // 4, and the bits 0, 1 add 0 * 2 + 1, giving 14. Symbol 3 starts at 5; extra 0 adds nothing
    // and the one bit adds 1, giving 6.
    int symbol, extra;
    std::vector<bool> bits;
    int eob;
  } faelle[] = {{0, -1, {}, 1},       {1, -1, {}, 2}, {2, 0, {}, 3}, {2, 1, {}, 4}, {4, 1, {false, true}, 9 + 4 + 1},
                {3, 0, {true}, 5 + 1}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.eob);
    // Writer and reader own separate tables built with the same argument, so both start from equal
    // probabilities and neither sees changes made by the other.
    Av1CoefficientCdfs schreib(0);
    test::Kodierer k;
    k.Symbol(schreib.EobPt16Cdf[0][0], f.symbol, true);
    // The first symbol with an extra part is 2, so its table index is symbol - 2.
    if (f.extra >= 0) k.Symbol(schreib.EobExtraCdf[0][0][static_cast<std::size_t>(f.symbol - 2)], f.extra, true);
    for (const bool b : f.bits) k.Bool(b);
    const auto kachel = k.Ende();
    Av1SymbolDecoder d(kachel, false);
    Av1CoefficientCdfs lies(0);
    EXPECT_EQ(Av1CoefficientReader::ReadEob(d, lies, 0, Av1TransformSize::Tx4x4, Av1TransformType::DctDct), f.eob);
    EXPECT_NO_THROW(d.End());
  }
  // The count of leading zeros tells how many bits follow the first one bit. For 0, 0, 1, 0, 1 two
  // bits follow, and binary 101 is 5.
  const struct {
    std::vector<bool> bits;
    int wert;
  } golomb[] = {
      {{true}, 1}, {{false, true, false}, 2}, {{false, true, true}, 3}, {{false, false, true, false, true}, 5}};
  for (const auto& g : golomb) {
    test::Kodierer k;
    for (const bool b : g.bits) k.Bool(b);
    const auto kachel = k.Ende();
    Av1SymbolDecoder d(kachel, false);
    EXPECT_EQ(Av1CoefficientReader::Golomb(d), g.wert);
  }
}

TEST(Av1CoefficientReader, MissingPartsAreArgumentErrors) {
  const std::vector<std::uint8_t> b(8, 0x55);
  Av1SymbolDecoder d(b, false);
  Av1CoefficientCdfs c(0);
  Av1CoefficientContext k(3, 4, 4, 1, 1);
  // One pointer is null per call while the other two are valid, so each expectation tests a single
  // check.
  const auto lies = [&](Av1SymbolDecoder* dd, Av1CoefficientCdfs* cc, Av1CoefficientContext* kk) {
    Av1CoefficientReader::Read(dd, cc, kk, 0, 0, 0, Av1TransformSize::Tx4x4, Av1TransformType::DctDct, 4, 4, {});
  };
  EXPECT_THROW(lies(nullptr, &c, &k), basis::ArgumentNullFehler);
  EXPECT_THROW(lies(&d, nullptr, &k), basis::ArgumentNullFehler);
  EXPECT_THROW(lies(&d, &c, nullptr), basis::ArgumentNullFehler);
}

TEST(Av1CoefficientContext, ContextsOfTheNeighbours) {
  Av1CoefficientContext k(3, 8, 8, 1, 1);
  // Luma: a transform as large as its block has context 0; otherwise the neighbours' levels.
  EXPECT_EQ(k.AllZeroContext(0, Av1TransformSize::Tx8x8, 0, 0, 8, 8), 0);
  // Nothing is stored yet, but the transform is smaller than its block, so the context is 1
  // instead of 0.
  EXPECT_EQ(k.AllZeroContext(0, Av1TransformSize::Tx4x4, 0, 0, 8, 8), 1);
  // The last argument is what DcSignContext answers from: 2 here gives 2 below, and the chroma
  // update with 1 gives 1.
  k.Update(0, Av1TransformSize::Tx4x4, 0, 0, 5, 2);
  EXPECT_EQ(k.AllZeroContext(0, Av1TransformSize::Tx4x4, 1, 0, 8, 8), 3);
  EXPECT_EQ(k.AllZeroContext(0, Av1TransformSize::Tx4x4, 0, 1, 8, 8), 3);
  EXPECT_EQ(k.DcSignContext(0, Av1TransformSize::Tx4x4, 0, 1), 2);
  // Chroma: any set context counts, and a block larger than its transform adds 3.
  k.Update(1, Av1TransformSize::Tx4x4, 0, 0, 0, 1);
  EXPECT_EQ(k.AllZeroContext(1, Av1TransformSize::Tx4x4, 0, 1, 4, 4), 8);
  EXPECT_EQ(k.AllZeroContext(1, Av1TransformSize::Tx4x4, 0, 1, 8, 8), 11);
  EXPECT_EQ(k.DcSignContext(1, Av1TransformSize::Tx4x4, 0, 1), 1);
  k.Reset();
  // The same query gave 3 before Reset, so the stored levels are gone.
  EXPECT_EQ(k.AllZeroContext(0, Av1TransformSize::Tx4x4, 1, 0, 8, 8), 1);
  // The end-of-block position classes and the shape patterns.
  EXPECT_EQ(Av1CoefficientContext::BaseEobContext(Av1TransformSize::Tx8x8, 0), 0);
  // The limits are fractions of the 64 coefficients: up to 64 / 8 = 8 is class 1, up to 64 / 4 =
  // 16 is class 2, and 17 falls into class 3.
  EXPECT_EQ(Av1CoefficientContext::BaseEobContext(Av1TransformSize::Tx8x8, 8), 1);
  EXPECT_EQ(Av1CoefficientContext::BaseEobContext(Av1TransformSize::Tx8x8, 16), 2);
  EXPECT_EQ(Av1CoefficientContext::BaseEobContext(Av1TransformSize::Tx8x8, 17), 3);
  EXPECT_EQ(Av1CoefficientContext::Adjusted(Av1TransformSize::Tx64x16), Av1TransformSize::Tx32x16);
  EXPECT_EQ(Av1CoefficientContext::OffsetsFor(Av1TransformSize::Tx16x8)[0][1], 16);
  EXPECT_EQ(Av1CoefficientContext::OffsetsFor(Av1TransformSize::Tx8x16)[0][1], 11);
  const std::vector<int> stufen(64, 0);
  EXPECT_EQ(Av1CoefficientContext::BaseContext(stufen, Av1TransformSize::Tx8x8, Av1TransformClass::TwoD, 0), 0);
  // In a block 8 wide, position 16 is row 2, column 0. With zero levels the result comes from the
  // position alone.
  EXPECT_EQ(Av1CoefficientContext::BaseContext(stufen, Av1TransformSize::Tx8x8, Av1TransformClass::Vertical, 16), 36);
  // Position 9 is row 1, column 1, still in the low-frequency corner, which gives 7 even without
  // any levels.
  EXPECT_EQ(Av1CoefficientContext::BrContext(stufen, Av1TransformSize::Tx8x8, Av1TransformClass::TwoD, 9), 7);
}

}  // namespace
}  // namespace varnek::imaging
