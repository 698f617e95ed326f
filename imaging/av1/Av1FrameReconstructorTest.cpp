/*
 * Checks the frame reconstructor without any bitstream: two helpers build the sequence and frame
 * headers by hand, and each test changes the fields it is about before constructing an object or
 * calling a static function. The first tests cover the path up to allocation, where an unsupported
 * header has to be refused before planes exist. Later ones write levels through Reconstruct and
 * read the samples back from Planes(), so the planes are the state that carries a result from one
 * call to the next. The rest pin the arithmetic and size lookups to values worked out by hand.
 */
#include "imaging/av1/Av1FrameReconstructor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basis/Allokationszaehler.h"
#include "basis/Fehler.h"
#include "imaging/RgbaImage.h"
#include "imaging/av1/Av1InverseTransform.h"

namespace varnek::imaging {
namespace {

// Both subsampling flags are 1, so a colour sequence is 4:2:0 unless a test overrides them
// afterwards.
Av1SequenceHeader Folge(std::int32_t tiefe = 8, bool mono = false) {
  Av1SequenceHeader s;
  s.BitDepth = tiefe;
  s.Monochrome = mono;
  s.SubsamplingX = s.SubsamplingY = 1;
  return s;
}

// Units are 4 samples wide and counted in pairs, which rounds each side up to a multiple of 8: a
// width of 20 gives 2 * (27 >> 3) = 6 units. UpscaledWidth has to equal FrameWidth here, since a
// difference counts as super-resolution and is refused.
Av1FrameHeader Rahmen(std::int32_t breite, std::int32_t hoehe) {
  Av1FrameHeader f;
  f.FrameWidth = f.UpscaledWidth = breite;
  f.FrameHeight = hoehe;
  f.MiCols = 2 * ((breite + 7) >> 3);
  f.MiRows = 2 * ((hoehe + 7) >> 3);
  return f;
}

TEST(Av1FrameReconstructor, RefusesToolsInOrder) {
  // One refusal: setzen alters headers that are otherwise accepted, and beginn is only the start
  // of the expected text, so a message may continue with details.
  struct Fall {
    const char* name;
    std::function<void(Av1SequenceHeader&, Av1FrameHeader&)> setzen;
    std::string beginn;
  };
  // The last row is the smallest excess at height 8: (PixelCap / 8 + 1) * 8 is above PixelCap
  // whatever the remainder of the division.
  const std::vector<Fall> faelle = {
      {"inter", [](auto&, auto& f) { f.FrameIsIntra = false; }, "AV1: nur Einzelbilder (Intra-Rahmen)"},
      {"qmatrix", [](auto&, auto& f) { f.using_qmatrix = true; }, "AV1: der Rahmen benutzt Quantisierungsmatrizen"},
      {"delta q", [](auto&, auto& f) { f.delta_q_present = true; }, "AV1: der Rahmen traegt eine blockweise Quant"},
      {"delta lf", [](auto&, auto& f) { f.delta_lf_present = true; }, "AV1: der Rahmen traegt eine blockweise Filter"},
      {"segmente", [](auto&, auto& f) { f.segmentation.segmentation_enabled = true; },
       "AV1: Segmentierung wird nicht ausgewertet."},
      {"intrabc", [](auto&, auto& f) { f.allow_intrabc = true; }, "AV1: Intra-Block-Copy wird nicht ausgewertet."},
      {"palette", [](auto&, auto& f) { f.allow_screen_content_tools = true; },
       "AV1: die Bildschirminhalt-Werkzeuge (Palette) werden nicht ausgewertet."},
      {"superres", [](auto&, auto& f) { f.UpscaledWidth = 2 * f.FrameWidth; },
       "AV1: Ueberabtastung (use_superres) wird nicht ausgewertet."},
      {"tiefe", [](auto& s, auto&) { s.BitDepth = 9; }, "AV1: 8, 10 oder 12 Bit je Komponente (hier 9)."},
      {"gross", [](auto&, auto& f) { f = Rahmen(65536, 65536); },
       "AV1: das Bild ist mit 65536 mal 65536 Bildpunkten zu gross"},
      {"ueber der grenze", [](auto&, auto& f) { f = Rahmen(static_cast<std::int32_t>(PixelCap / 8 + 1), 8); },
       "AV1: das Bild ist mit "},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // Fresh headers for every row, so that a setting from one case cannot trigger the refusal
    // expected in the next.
    auto s = Folge();
    auto f = Rahmen(16, 16);
    fall.setzen(s, f);
    const auto grund = Av1FrameReconstructor::Unsupported(s, f);
    ASSERT_TRUE(grund.has_value());
    EXPECT_EQ(grund->substr(0, fall.beginn.size()), fall.beginn);
  }
  // The first refusal of the table wins.
  auto s = Folge(9);
  auto f = Rahmen(16, 16);
  // Three reasons apply at once: depth 9, intra block copy and quantiser matrices. The matrices
  // stand first in the table, so their text is expected.
  f.allow_intrabc = f.using_qmatrix = true;
  EXPECT_EQ(Av1FrameReconstructor::Unsupported(s, f)->substr(0, 34), "AV1: der Rahmen benutzt Quantisier");

  // Every supported depth and the cap itself pass.
  for (std::int32_t tiefe : {8, 10, 12})
    EXPECT_FALSE(Av1FrameReconstructor::Unsupported(Folge(tiefe), f = Rahmen(16, 16)));
  EXPECT_FALSE(Av1FrameReconstructor::Unsupported(Folge(), Rahmen(static_cast<std::int32_t>(PixelCap / 8), 8)));
}

TEST(Av1FrameReconstructor, OversizedFrameAllocatesNoPlane) {
  const auto s = Folge();
  const auto f = Rahmen(65536, 65536);
  // 65536 * 65536 is 2^32 samples for luma alone, so even one plane would exceed the bound by far.
  // The bound is not zero because the refusal itself needs some memory for its text.
  EXPECT_LT(basis::allokationen::Zaehle([&] {
              EXPECT_THROW(Av1FrameReconstructor(s, f), basis::NichtUnterstuetztFehler);
            }).Bytes,
            4096);
}

TEST(Av1FrameReconstructor, PlanesFollowSubsampling) {
  // 20 x 12 is 6 x 4 units rounded to whole 8 x 8 areas: 24 x 16 luma samples.
  Av1FrameReconstructor farbig(Folge(), Rahmen(20, 12));
  // An assertion rather than an expectation, because index 2 below would run past the vector if
  // planes were missing.
  ASSERT_EQ(farbig.PlaneCount(), 3);
  EXPECT_EQ(farbig.Planes()[0].Width(), 24);
  EXPECT_EQ(farbig.Planes()[0].Height(), 16);
  EXPECT_EQ(farbig.Planes()[2].Width(), 12);
  EXPECT_EQ(farbig.Planes()[2].Height(), 8);
  auto s = Folge();
  s.SubsamplingX = 1;
  s.SubsamplingY = 0;
  // In 4:2:2 only the width is halved: 24 becomes 12 while the height stays 16.
  Av1FrameReconstructor halb(s, Rahmen(20, 12));
  EXPECT_EQ(halb.Planes()[1].Width(), 12);
  EXPECT_EQ(halb.Planes()[1].Height(), 16);
  // Monochrome reports subsampling 1 and 1 whatever the header says.
  s.Monochrome = true;
  // The header still carries SubsamplingY = 0 from the 4:2:2 case, so the 1 reported below cannot
  // come from it.
  Av1FrameReconstructor grau(s, Rahmen(20, 12));
  EXPECT_EQ(grau.PlaneCount(), 1);
  EXPECT_EQ(grau.SubsamplingY(), 1);
}

TEST(Av1FrameReconstructor, QuantIndicesPerPlane) {
  auto f = Rahmen(8, 8);
  f.base_q_idx = 250;
  f.DeltaQYDc = 10;
  f.DeltaQUDc = -3;
  f.DeltaQUAc = 4;
  f.DeltaQVDc = 7;
  f.DeltaQVAc = -8;
  const Av1FrameReconstructor r(Folge(), f);
  // The luma AC index is the base itself, while the other five add their delta. 250 + 10 = 260
  // lies above the table range of 255 and must come back unclamped.
  EXPECT_EQ(r.QuantIndices(0), std::make_pair(260, 250));
  EXPECT_EQ(r.QuantIndices(1), std::make_pair(247, 254));
  EXPECT_EQ(r.QuantIndices(2), std::make_pair(257, 242));
  EXPECT_THROW(r.QuantIndices(3), basis::BereichFehler);
}

// Log2 rounds up, so 5 gives 3 and 65 gives 7, and anything below 2 gives 0. Round2 adds half of
// 2^n and shifts down arithmetically, which sends ties upwards: 2.5 becomes 3 and -2.5 becomes -2.
TEST(Av1FrameReconstructor, Log2AndRound2) {
  struct Fall {
    std::int64_t n;
    std::int32_t k;
  };
  for (const auto& [n, k] :
       std::vector<Fall>{{-4, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {64, 6}, {65, 7}})
    EXPECT_EQ(Av1FrameReconstructor::Log2(n), k) << n;
  struct Runden {
    std::int64_t x;
    std::int32_t n;
    std::int64_t ergebnis;
  };
  // A shift of zero or less returns x unchanged. The INT64 rows would overflow if the rounding
  // term were simply added in 64 bits, and a shift by 64 is undefined in C++, so these cases need
  // their own handling.
  const std::vector<Runden> runden = {{5, 0, 5},
                                      {5, -1, 5},
                                      {5, 1, 3},
                                      {-5, 1, -2},
                                      {-6, 2, -1},
                                      {6, 2, 2},
                                      {INT64_MAX, 1, std::int64_t{1} << 62},
                                      {INT64_MIN, 63, -1},
                                      {INT64_MAX, 64, 0}};
  for (const auto& [x, n, ergebnis] : runden) EXPECT_EQ(Av1FrameReconstructor::Round2(x, n), ergebnis) << x << " " << n;
}

// A block with one level at the plane's origin: every sample gets the same residual.
TEST(Av1FrameReconstructor, ReconstructAddsAndClamps) {
  Av1FrameReconstructor r(Folge(), Rahmen(16, 16));
  for (auto& v : r.Planes()[0].Samples()) v = 250;
  std::vector<std::int32_t> stufen(16, 0);
  stufen[0] = 40;
  r.Reconstruct(0, 4, 4, Av1TransformSize::Tx4x4, stufen, Av1TransformType::DctDct);
  // A reference, not a copy, so the checks after the second Reconstruct call see its result too.
  const auto& e = r.Planes()[0];
  // The block covers 4 to 7 in both directions. Columns 3 and 8 are its direct neighbours and must
  // keep 250, while the samples inside stop at the 8-bit maximum.
  EXPECT_EQ(e.At(3, 4), 250);
  EXPECT_EQ(e.At(4, 4), 255);
  EXPECT_EQ(e.At(7, 7), 255);
  EXPECT_EQ(e.At(8, 7), 250);
  stufen[0] = -3000;
  r.Reconstruct(0, 8, 8, Av1TransformSize::Tx4x4, stufen, Av1TransformType::DctDct);
  EXPECT_EQ(e.At(8, 8), 0);
  EXPECT_EQ(e.At(11, 11), 0);

  // A 64-point block past the edge of a small chroma plane writes only what lies inside.
  std::vector<std::int32_t> gross(32 * 32, 0);
  // Only 32 x 32 levels are passed for a 64 x 64 transform, matching the stride of min(width, 32).
  // The chroma plane is 8 x 8, so of a block starting at (4, 4) just the samples 4 to 7 exist.
  gross[0] = 2000;
  r.Reconstruct(1, 4, 4, Av1TransformSize::Tx64x64, gross, Av1TransformType::DctDct);
  EXPECT_GT(r.Planes()[1].At(7, 7), 0);
  EXPECT_EQ(r.Planes()[1].At(3, 3), 0);
  EXPECT_THROW(r.Reconstruct(3, 0, 0, Av1TransformSize::Tx4x4, stufen, Av1TransformType::DctDct), basis::BereichFehler);
  // An 8 x 8 transform needs 64 levels but the span holds 16; the call must throw instead of
  // reading past its end.
  EXPECT_THROW(r.Reconstruct(0, 0, 0, Av1TransformSize::Tx8x8, stufen, Av1TransformType::DctDct), basis::BereichFehler);
  // AV1 has 19 transform sizes, numbered 0 to 18, so 19 is the first invalid value.
  EXPECT_THROW(r.Reconstruct(0, 0, 0, static_cast<Av1TransformSize>(19), stufen, Av1TransformType::DctDct),
               basis::BereichFehler);
}

// The flipped types transform like their unflipped twins and write the residual mirrored.
TEST(Av1FrameReconstructor, FlippedTypesMirror) {
  // zeilen means the rows appear in reverse order, spalten the columns. With zeilen alone, sample
  // (2, 0) of the flipped block equals (2, 3) of the plain one.
  struct Fall {
    Av1TransformType gespiegelt;
    Av1TransformType gerade;
    bool zeilen;
    bool spalten;
  };
  const std::vector<Fall> faelle = {
      {Av1TransformType::FlipadstDct, Av1TransformType::AdstDct, true, false},
      {Av1TransformType::FlipadstAdst, Av1TransformType::AdstAdst, true, false},
      {Av1TransformType::VFlipadst, Av1TransformType::VAdst, true, false},
      {Av1TransformType::DctFlipadst, Av1TransformType::DctAdst, false, true},
      {Av1TransformType::AdstFlipadst, Av1TransformType::AdstAdst, false, true},
      {Av1TransformType::HFlipadst, Av1TransformType::HAdst, false, true},
      {Av1TransformType::FlipadstFlipadst, Av1TransformType::AdstAdst, true, true},
  };
  // Row-major with stride 8: indices 1 and 3 vary the block horizontally and index 8, the start of
  // the second row, varies it vertically. A DC level alone could not show a flip in both
  // directions.
  std::vector<std::int32_t> stufen(8 * 4, 0);
  stufen[0] = 30;
  stufen[1] = -20;
  stufen[8] = 12;
  stufen[3] = 9;
  for (const auto& fall : faelle) {
    SCOPED_TRACE(static_cast<int>(fall.gespiegelt));
    Av1FrameReconstructor a(Folge(), Rahmen(16, 16));
    Av1FrameReconstructor b(Folge(), Rahmen(16, 16));
    // Mid-grey leaves room for residuals of either sign; from a plane of zeros the negative ones
    // would be clamped away.
    for (auto* r : {&a, &b})
      for (auto& v : r->Planes()[0].Samples()) v = 128;
    a.Reconstruct(0, 0, 0, Av1TransformSize::Tx8x4, stufen, fall.gespiegelt);
    b.Reconstruct(0, 0, 0, Av1TransformSize::Tx8x4, stufen, fall.gerade);
    // Guards against a symmetric residual, for which the mirrored comparison would hold even if
    // nothing had been flipped.
    bool verschieden = false;
    for (std::int32_t i = 0; i < 4; ++i)
      for (std::int32_t j = 0; j < 8; ++j) {
        EXPECT_EQ(a.Planes()[0].At(j, i), b.Planes()[0].At(fall.spalten ? 7 - j : j, fall.zeilen ? 3 - i : i));
        verschieden |= a.Planes()[0].At(j, i) != b.Planes()[0].At(j, i);
      }
    EXPECT_TRUE(verschieden);
  }
}

// Lossless frames run the Walsh-Hadamard pair: a DC level of 4 at qindex 0 adds 4 / 4 = 1.
TEST(Av1FrameReconstructor, LosslessUsesWalshHadamard) {
  auto f = Rahmen(8, 8);
  f.CodedLossless = true;
  Av1FrameReconstructor r(Folge(), f);
  std::vector<std::int32_t> stufen(16, 0);
  stufen[0] = 4;
  r.Reconstruct(0, 0, 0, Av1TransformSize::Tx4x4, stufen, Av1TransformType::DctDct);
  std::vector<std::int64_t> feld(16, 0);
  // The dequantised level: 4 times the quantiser step of 4 at qindex 0. The inverse transform is
  // called directly on it to get the expected residual.
  feld[0] = 16;
  const auto rest = Av1InverseTransform::Inverse2D(feld, Av1TransformSize::Tx4x4, Av1TransformType::DctDct, 8, true);
  // The planes start at zero, so the samples equal the residual itself.
  for (std::int32_t i = 0; i < 16; ++i) EXPECT_EQ(r.Planes()[0].At(i % 4, i / 4), rest[static_cast<std::size_t>(i)]);
  EXPECT_EQ(r.Planes()[0].At(0, 0), 1);
}

TEST(Av1FrameReconstructor, TransformSetsSizesAndGeometry) {
  auto f = Rahmen(40, 24);
  Av1FrameReconstructor r(Folge(), f);
  using S = Av1TransformSize;
  // Intra set 1 up to 8 on the short side, set 2 at 16, DCT only from 32 on.
  EXPECT_EQ(r.TxSet(S::Tx4x4), 1);
  EXPECT_EQ(r.TxSet(S::Tx8x16), 1);
  EXPECT_EQ(r.TxSet(S::Tx16x16), 2);
  // The short side is 16 here and in the 64 x 16 case below, yet the result is 0 because the long
  // side reaches 32.
  EXPECT_EQ(r.TxSet(S::Tx16x32), 0);
  EXPECT_EQ(r.TxSet(S::Tx64x16), 0);
  f.reduced_tx_set = true;
  // A new object is needed because the reconstructor keeps its own copy of the header; r still
  // works with the earlier setting.
  EXPECT_EQ(Av1FrameReconstructor(Folge(), f).TxSet(S::Tx4x4), 2);
  // The largest transforms of block sizes and their splits.
  EXPECT_EQ(Av1FrameReconstructor::MaxTxSizeRect(Av1BlockSize::Block128x64), S::Tx64x64);
  EXPECT_EQ(Av1FrameReconstructor::MaxTxSizeRect(Av1BlockSize::Block16x64), S::Tx16x64);
  // Splitting halves the longer side only, and a square halves both.
  EXPECT_EQ(Av1FrameReconstructor::SplitTxSize(S::Tx64x16), S::Tx32x16);
  EXPECT_EQ(Av1FrameReconstructor::SplitTxSize(S::Tx8x4), S::Tx4x4);
  // Four splits lead down to the smallest size: 64x16, 32x16, 16x16, 8x8, 4x4.
  EXPECT_EQ(Av1FrameReconstructor::MaxTxDepth(Av1BlockSize::Block64x16), 4);
  EXPECT_EQ(Av1FrameReconstructor::ModeToTxfm(9), Av1TransformType::AdstAdst);
  EXPECT_EQ(Av1FrameReconstructor::ModeToTxfm(13), Av1TransformType::DctDct);
  // 4:2:0 chroma of a 4 x 8 block is 4 x 4; a 4:2:2 frame has no chroma shape for it.
  EXPECT_EQ(r.PlaneResidualSize(Av1BlockSize::Block4x8, 1), Av1BlockSize::Block4x4);
  auto s = Folge();
  s.SubsamplingY = 0;
  // Halving only the width would leave 2 x 8, which is not a block size, so the result is empty.
  EXPECT_FALSE(Av1FrameReconstructor(s, Rahmen(40, 24)).PlaneResidualSize(Av1BlockSize::Block4x8, 1).has_value());
  // A chroma transform block of the second 16-unit chunk, in 4:2:0.
  const auto g = r.Geometry(1, 8, 4, S::Tx8x8, 2, 1);
  Av1FrameReconstructor::TxGeometry erwartet;
  erwartet.Inside = true;
  erwartet.StartX = 16;
  erwartet.StartY = 8;
  erwartet.Row = 4;
  erwartet.Col = 8;
  erwartet.SubBlockMiRow = 4;
  erwartet.SubBlockMiCol = 8;
  erwartet.StepX = erwartet.StepY = 2;
  erwartet.MaxX = 20;
  erwartet.MaxY = 12;
  EXPECT_EQ(g, erwartet) << g.Text();
  // The start is 16 + 4 = 20, equal to MaxX, and the limit is exclusive.
  EXPECT_FALSE(r.Geometry(1, 16, 0, S::Tx4x4, 1, 0).Inside);
}

}  // namespace
}  // namespace varnek::imaging
