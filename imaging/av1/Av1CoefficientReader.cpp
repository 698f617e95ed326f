/*
 * Decodes the quantised coefficients of one transform block from the symbol decoder. Read first
 * decides whether the block is empty, then gets the end position from ReadEob, decodes magnitudes
 * from the last coefficient back to the first, and finally walks forward to add signs and Golomb
 * remainders. Each symbol's CDF is chosen through Av1CoefficientContext, which is updated at the
 * end for the blocks that follow. The order of reads is fixed by the bitstream: one read moved or
 * left out shifts everything after it.
 */
#include "imaging/av1/Av1CoefficientReader.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "imaging/av1/Av1CdfContext.h"
#include "imaging/av1/Av1CoefficientContext.h"
#include "imaging/av1/Av1InverseTransform.h"
#include "imaging/av1/Av1Partition.h"
#include "imaging/av1/Av1ScanOrder.h"
#include "imaging/av1/Av1SymbolDecoder.h"

namespace varnek::imaging::Av1CoefficientReader {
namespace {

// The span covers the whole array, counter included, and is writable.
template <std::size_t L>
std::int32_t Symbol(Av1SymbolDecoder& d, std::array<std::uint16_t, L>& cdf) {
  return d.ReadSymbol(std::span<std::uint16_t>(cdf));
}

}  // namespace

// Counts zero bits up to the first one, then reads as many bits below a leading 1: 0, 0, 1, 0, 1
// gives binary 101 = 5. The result is at least 1. The limit of 21 zeros ends the loop on damaged
// data and keeps x below 1 << 22.
std::int32_t Golomb(Av1SymbolDecoder& reader) {
  std::int32_t nullen = 0;
  while (nullen < 21 && !reader.ReadBool()) ++nullen;
  std::int32_t x = 1;
  for (std::int32_t i = 0; i < nullen; ++i) x = (x << 1) | (reader.ReadBool() ? 1 : 0);
  return x;
}

std::int32_t ReadEob(Av1SymbolDecoder& reader, Av1CoefficientCdfs& cdfs, std::int32_t plane, Av1TransformSize size,
                     Av1TransformType type) {
  const auto p = static_cast<std::size_t>(plane > 0 ? 1 : 0);
  const std::size_t k = Av1CoefficientContext::ClassOf(type) == Av1TransformClass::TwoD ? 0 : 1;
  // Runs from 0 for 4 x 4 to 6 for 32 x 32 and larger, as each log2 is capped at 5; Tx8x8 gives 3
  // + 3 - 4 = 2, the 64 table.
  const std::int32_t mehrfach =
      std::min(Av1InverseTransform::WidthLog2(size), 5) + std::min(Av1InverseTransform::HeightLog2(size), 5) - 4;
  std::int32_t eobPt = 1;
  switch (mehrfach) {
    case 0: eobPt += Symbol(reader, cdfs.EobPt16Cdf[p][k]); break;
    case 1: eobPt += Symbol(reader, cdfs.EobPt32Cdf[p][k]); break;
    case 2: eobPt += Symbol(reader, cdfs.EobPt64Cdf[p][k]); break;
    case 3: eobPt += Symbol(reader, cdfs.EobPt128Cdf[p][k]); break;
    case 4: eobPt += Symbol(reader, cdfs.EobPt256Cdf[p][k]); break;
    case 5: eobPt += Symbol(reader, cdfs.EobPt512Cdf[p]); break;
    default: eobPt += Symbol(reader, cdfs.EobPt1024Cdf[p]); break;
  }
  // eobPt names a range and this is its lowest value: 1, 2, 3, 5, 9 and so on. For eobPt = 5 the
  // range is 9 to 16: the adaptive symbol adds 4, the plain bits below add 2 and 1.
  std::int32_t eob = eobPt < 2 ? eobPt : (1 << (eobPt - 2)) + 1;
  if (eobPt >= 3) {
    const auto ctx = static_cast<std::size_t>(Av1TransformSizeInfo::SizeContext(size));
    if (Symbol(reader, cdfs.EobExtraCdf[ctx][p][static_cast<std::size_t>(eobPt - 3)]) != 0) eob += 1 << (eobPt - 3);
    for (std::int32_t shift = eobPt - 4; shift >= 0; --shift)
      if (reader.ReadBool()) eob += 1 << shift;
  }
  const std::int32_t w = 1 << Av1InverseTransform::WidthLog2(size);
  const std::int32_t h = 1 << Av1InverseTransform::HeightLog2(size);
  // Bounds the result by the number of coefficients that are coded: a 64-long side counts as 32,
  // so Tx16x64 has 16 * 32 = 512.
  const std::int32_t segEob =
      size == Av1TransformSize::Tx16x64 || size == Av1TransformSize::Tx64x16 ? 512 : std::min(1024, w * h);
  return std::clamp(eob, 0, segEob);
}

Av1Coefficients Read(Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs, Av1CoefficientContext* context,
                     std::int32_t plane, std::int32_t x4, std::int32_t y4, Av1TransformSize size, Av1TransformType type,
                     std::int32_t blockWidth, std::int32_t blockHeight,
                     const std::function<Av1TransformType()>& typeCallback) {
  Av1Coefficients aus;
  Read(reader, cdfs, context, plane, x4, y4, size, type, blockWidth, blockHeight, typeCallback, aus);
  return aus;
}

// Overwrites aus completely, so one object can serve many blocks and keep the capacity of its
// vector.
void Read(Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs, Av1CoefficientContext* context, std::int32_t plane,
          std::int32_t x4, std::int32_t y4, Av1TransformSize size, Av1TransformType type, std::int32_t blockWidth,
          std::int32_t blockHeight, const std::function<Av1TransformType()>& typeCallback, Av1Coefficients& aus) {
  Av1SymbolDecoder& d = basis::NichtNull(reader, "reader");
  Av1CoefficientCdfs& c = basis::NichtNull(cdfs, "cdfs");
  Av1CoefficientContext& ctx = basis::NichtNull(context, "context");
  const std::int32_t w = 1 << Av1InverseTransform::WidthLog2(size);
  const std::int32_t h = 1 << Av1InverseTransform::HeightLog2(size);
  const std::int32_t tw = std::min(w, 32);
  const std::int32_t th = std::min(h, 32);
  aus.Eob = 0;
  aus.CulLevel = 0;
  aus.DcCategory = 0;
  aus.Type = Av1TransformType::DctDct;
  aus.Levels.assign(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th), 0);
  const auto szCtx = static_cast<std::size_t>(Av1TransformSizeInfo::SizeContext(size));
  const auto p = static_cast<std::size_t>(plane > 0 ? 1 : 0);
  const auto nullKtx = static_cast<std::size_t>(ctx.AllZeroContext(plane, size, x4, y4, blockWidth, blockHeight));
  // A non-zero symbol means no coefficients. The type keeps its DctDct default and the callback is
  // not run.
  if (Symbol(d, c.TxbSkipCdf[szCtx][nullKtx]) != 0) {
    ctx.Update(plane, size, x4, y4, 0, 0);
    return;
  }
  // The callback runs exactly here, so whatever it reads from the stream lies between the all-zero
  // symbol and the end position.
  aus.Type = typeCallback ? typeCallback() : type;
  const Av1TransformClass klasse = Av1CoefficientContext::ClassOf(aus.Type);
  const std::vector<std::int32_t>& scan = Av1ScanOrder::For(size, aus.Type);
  const std::int32_t eob =
      std::min<std::int32_t>(ReadEob(d, c, plane, size, aus.Type), static_cast<std::int32_t>(scan.size()));
  auto& stufen = aus.Levels;
  // CoeffBrCdf is used only up to size context 3; larger transforms share that set.
  const auto brKtx = std::min<std::size_t>(szCtx, 3);
  for (std::int32_t i = eob - 1; i >= 0; --i) {
    const std::int32_t pos = scan[static_cast<std::size_t>(i)];
    std::int32_t stufe = 0;
    if (i == eob - 1) {
      const auto k = static_cast<std::size_t>(Av1CoefficientContext::BaseEobContext(size, i));
      // The last coefficient cannot be zero, so its three symbols stand for levels 1 to 3.
      stufe = Symbol(d, c.CoeffBaseEobCdf[szCtx][p][k]) + 1;
    } else {
      const auto k = static_cast<std::size_t>(Av1CoefficientContext::BaseContext(stufen, size, klasse, pos));
      stufe = Symbol(d, c.CoeffBaseCdf[szCtx][p][k]);
    }
    if (stufe > 2) {
      const auto k = static_cast<std::size_t>(Av1CoefficientContext::BrContext(stufen, size, klasse, pos));
      // Up to four steps of 0 to 3 raise the level from 3 to at most 15; a step below 3 ends it.
      for (std::int32_t n = 0; n < 4; ++n) {
        const std::int32_t br = Symbol(d, c.CoeffBrCdf[brKtx][p][k]);
        stufe += br;
        if (br < 3) break;
      }
    }
    stufen[static_cast<std::size_t>(pos)] = stufe;
  }
  // Signs come in a second pass because the contexts above need plain magnitudes.
  std::int32_t summe = 0;
  for (std::int32_t i = 0; i < eob; ++i) {
    const auto pos = static_cast<std::size_t>(scan[static_cast<std::size_t>(i)]);
    std::int32_t stufe = stufen[pos];
    if (stufe == 0) continue;
    bool negativ = false;
    if (i == 0) {
      const auto k = static_cast<std::size_t>(ctx.DcSignContext(plane, size, x4, y4));
      negativ = Symbol(d, c.DcSignCdf[p][k]) != 0;
    } else {
      negativ = d.ReadBool();
    }
    // Level 15 means the range was used up; a Golomb value of 1 leaves it at 15, 5 makes it 19.
    if (stufe > 14) stufe = Golomb(d) + 14;
    if (pos == 0) aus.DcCategory = negativ ? 1 : 2;
    stufe &= 0xFFFFF;
    // Capping at each step keeps the sum from overflowing, and only values up to 63 matter
    // afterwards.
    summe = std::min(summe + stufe, 1 << 21);
    stufen[pos] = negativ ? -stufe : stufe;
  }
  aus.Eob = eob;
  aus.CulLevel = std::min(63, summe);
  ctx.Update(plane, size, x4, y4, aus.CulLevel, aus.DcCategory);
}

}  // namespace varnek::imaging::Av1CoefficientReader
