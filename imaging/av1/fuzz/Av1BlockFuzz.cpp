// Arbitrary levels and edges through dequantisation, the inverse transforms and the intra
// predictors and into a frame: every size, type and mode ends without undefined behaviour.
#include <cstdint>
#include <span>
#include <vector>

#include "basis/testhilfe/Fuzzeingabe.h"
#include "imaging/av1/Av1FrameReconstructor.h"
#include "imaging/av1/Av1IntraPrediction.h"
#include "imaging/av1/Av1InverseTransform.h"

namespace {

// Reinterprets a word as signed, so that levels can be negative.
struct Leser : varnek::basis::test::Fuzzeingabe {
  using Fuzzeingabe::Fuzzeingabe;
  std::int32_t Wert() { return static_cast<std::int32_t>(Wort()); }
};

}  // namespace

// Input bytes are consumed in the order of the calls, so adding or moving a read changes what a
// stored input means from there on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  Leser l(daten, laenge);
  const std::int32_t tiefen[] = {8, 10, 12};
  const std::int32_t tiefe = tiefen[l.Byte() % 3];
  // The remainders keep the casts within 0 to 18 for the size and 0 to 15 for the type.
  const auto groesse = static_cast<Av1TransformSize>(l.Byte() % 19);
  const auto typ = static_cast<Av1TransformType>(l.Byte() % 16);
  const bool verlustfrei = (l.Byte() & 1) != 0;
  const std::int32_t w = 1 << Av1InverseTransform::WidthLog2(groesse);
  const std::int32_t h = 1 << Av1InverseTransform::HeightLog2(groesse);
  // AV1 codes at most 32 coefficients per direction, so a 64 × 16 block has 32 × 16 levels.
  const std::int32_t tw = w < 32 ? w : 32;
  const std::int32_t th = h < 32 ? h : 32;
  std::vector<std::int32_t> stufen(static_cast<std::size_t>(tw * th));
  // Only the first 64 levels come from the input; the others stay zero.
  for (std::size_t i = 0; i < stufen.size() && i < 64; ++i) stufen[i] = l.Wert();
  const auto dq = Av1Dequantization::Dequantize(stufen, w, h, static_cast<std::int32_t>(l.Byte()) - 20,
                                                static_cast<std::int32_t>(l.Byte()), tiefe);
  // Dequantised rows are tw wide, the transform's are w wide. In a 64 × 64 block entry 32, the
  // start of row 1, moves to index 64, and all beyond the coded corner stays zero.
  std::vector<std::int64_t> breit(static_cast<std::size_t>(w * h), 0);
  for (std::int32_t i = 0; i < th; ++i) {
    for (std::int32_t j = 0; j < tw; ++j)
      breit[static_cast<std::size_t>(i * w + j)] = dq[static_cast<std::size_t>(i * tw + j)];
  }
  Av1InverseTransform::Inverse2D(breit, groesse, typ, tiefe, verlustfrei);

  const std::int32_t hoechst = (1 << tiefe) - 1;
  // Block sides run from 4 to 64, independently of the transform size above.
  const std::int32_t bw = 1 << (2 + l.Byte() % 5);
  const std::int32_t bh = 1 << (2 + l.Byte() % 5);
  // Edges may have any length from empty to bw + bh, so the predictor also meets missing
  // neighbours.
  std::vector<std::int32_t> oben(static_cast<std::size_t>(l.Byte() % (bw + bh + 1)));
  std::vector<std::int32_t> links(static_cast<std::size_t>(l.Byte() % (bw + bh + 1)));
  // The mask keeps samples in range for the depth: at 8 bits, 17 × 16 = 272 becomes 16.
  for (auto& v : oben) v = static_cast<std::int32_t>(l.Byte() * 16) & hoechst;
  for (auto& v : links) v = static_cast<std::int32_t>(l.Byte() * 16) & hoechst;
  const auto modus = static_cast<Av1IntraMode>(l.Byte() % 13);
  const std::int32_t delta = static_cast<std::int32_t>(l.Byte() % 7) - 3;
  // Bits 0 to 2 are on/off options, and bit 3 is passed as the number 0 or 1.
  const std::uint32_t schalter = l.Byte();
  Av1IntraPrediction::Predict(modus, bw, bh, oben, links, static_cast<std::int32_t>(l.Byte()) & hoechst,
                              (schalter & 1) != 0, (schalter & 2) != 0, tiefe, delta, (schalter & 4) != 0,
                              (schalter >> 3) & 1, static_cast<std::int32_t>(l.Byte() % 130) - 1,
                              static_cast<std::int32_t>(l.Byte() % 130) - 1);
  // AV1 has filter intra only for blocks up to 32 × 32.
  if (bw <= 32 && bh <= 32) {
    Av1IntraPrediction::PredictFilterIntra(static_cast<std::int32_t>(l.Byte() % 5), bw, bh, oben, links, 0, tiefe);
  }

  // The same levels added to a small frame anywhere, partly or wholly outside its planes.
  Av1SequenceHeader folge;
  folge.BitDepth = tiefe;
  folge.SubsamplingX = folge.SubsamplingY = static_cast<std::int32_t>(l.Byte() & 1);
  Av1FrameHeader rahmen;
  // 24 samples are six units of 4, so MiCols and MiRows must change together with the size.
  rahmen.FrameWidth = rahmen.UpscaledWidth = rahmen.FrameHeight = 24;
  rahmen.MiCols = rahmen.MiRows = 6;
  rahmen.base_q_idx = static_cast<std::int32_t>(l.Byte());
  rahmen.DeltaQUAc = static_cast<std::int32_t>(l.Byte() % 129) - 64;
  rahmen.CodedLossless = verlustfrei;
  Av1FrameReconstructor r(folge, rahmen);
  // Positions run from -64 to 31, so a block can end before the 24-sample plane, cross its edge or
  // start behind it.
  const std::int32_t x = static_cast<std::int32_t>(l.Byte() % 96) - 64;
  const std::int32_t y = static_cast<std::int32_t>(l.Byte() % 96) - 64;
  r.Reconstruct(static_cast<std::int32_t>(l.Byte() % 3), x, y, groesse, stufen, typ);
  return 0;
}
