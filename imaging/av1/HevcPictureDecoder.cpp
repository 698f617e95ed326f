/*
 * Decodes one HEVC intra picture, coded as a single slice, into sample planes and converts those
 * to RGBA. DecodePicture builds a Decoder, whose constructor parses the headers and refuses what
 * cannot be decoded, then calls Run once. Run walks the coding tree blocks, reconstructing each
 * transform block while parsing because later blocks predict from its samples, and then deblocks,
 * applies SAO and crops. On the way, grids of 4 × 4 luma cells collect modes, depths, edges, QPs
 * and lossless flags, which later blocks and the filters read. The filter and mode helpers at the
 * end work without that state.
 */
#include "imaging/av1/HevcPictureDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "basis/Fehler.h"
#include "imaging/av1/HevcBitReader.h"
#include "imaging/av1/HevcCabacDecoder.h"
#include "imaging/av1/HevcIntraPrediction.h"
#include "imaging/av1/HevcResidualCoding.h"
#include "imaging/av1/HevcSliceHeader.h"
#include "imaging/av1/HevcTabellen.inc"
#include "imaging/av1/HevcTransform.h"

namespace varnek::imaging {

namespace {

using basis::DatenFehler;

// Casts an index to the type containers expect. A negative value would turn into a huge one, so
// callers test coordinates first.
std::size_t Un(std::int64_t i) { return static_cast<std::size_t>(i); }

int Vorzeichen(int v) { return (v > 0) - (v < 0); }

// SAO of one rectangle: band (type 1) or edge (type 2) offsets from src into dst.
void SaoBereich(const std::vector<std::int32_t>& src, std::vector<std::int32_t>& dst, int breite, int hoehe, int x0,
                int y0, int x1, int y1, int typ, int klasse, int band, const std::array<std::int32_t, 5>& versatz,
                int bitTiefe, const std::uint8_t* bypass, int bypassTeilerX, int bypassTeilerY, int bypassBreite) {
  // Reads come from src and writes go to dst, so no comparison sees a sample that already received
  // its offset. Samples that get no offset are not written, hence dst must start as a copy of src.
  const int hoechst = (1 << bitTiefe) - 1;
  // Offsets to the two neighbours a and b for each edge class: 0 is left and right, 1 above and
  // below, 2 the diagonal from upper left to lower right, 3 the one from upper right to lower
  // left.
  static constexpr int kDx[4][2] = {{-1, 1}, {0, 0}, {-1, 1}, {1, -1}};
  static constexpr int kDy[4][2] = {{0, 0}, {-1, 1}, {-1, 1}, {-1, 1}};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Losslessly coded samples keep their value. The flags lie on the 4 × 4 luma grid, so the
      // divisors turn plane coordinates into cells: 4 for luma, 2 for 4:2:0 chroma. A null map
      // turns the test off.
      if (bypass && bypass[Un(y / bypassTeilerY) * Un(bypassBreite) + Un(x / bypassTeilerX)]) continue;
      const int s = src[Un(y) * Un(breite) + Un(x)];
      int o;
      if (typ == 1) {
        // The value range is cut into 32 bands and four in a row carry offsets. At 8 bits, sample
        // 100 lies in band 100 >> 3 = 12; with the first band at 11, k is 1. The mask lets the run
        // wrap: from band 30, sample 5 in band 0 gives k = 2.
        const int k = ((s >> (bitTiefe - 5)) - band) & 31;
        if (k >= 4) continue;
        o = versatz[Un(k)];
      } else {
        const int ax = x + kDx[klasse][0], ay = y + kDy[klasse][0];
        const int bx = x + kDx[klasse][1], by = y + kDy[klasse][1];
        // A sample whose neighbour would lie outside the picture stays as it is. Neighbours in
        // other coding tree blocks do count, which is why the whole plane is passed.
        if (ax < 0 || ay < 0 || bx < 0 || by < 0 || ax >= breite || bx >= breite || ay >= hoehe || by >= hoehe)
          continue;
        const int a = src[Un(ay) * Un(breite) + Un(ax)];
        const int b = src[Un(by) * Un(breite) + Un(bx)];
        // The index runs from 0 for a local minimum over 2 for flat or monotone to 4 for a
        // maximum: 100 between 103 and 104 gives 2 - 1 - 1 = 0.
        o = versatz[Un(2 + Vorzeichen(s - a) + Vorzeichen(s - b))];
      }
      if (o != 0) dst[Un(y) * Un(breite) + Un(x)] = std::clamp(s + o, 0, hoechst);
    }
  }
}

// SAO settings of one coding tree block, indexed by component. The zeroed default means type 0, no
// SAO, and holds for components whose parameters are not read.
struct SaoParameter {
  std::array<std::int32_t, 3> Typ{};
  std::array<std::int32_t, 3> Klasse{};
  std::array<std::int32_t, 3> Band{};
  // By the raw edge index for edge offsets; 0 … 3 for band offsets.
  std::array<std::array<std::int32_t, 5>, 3> Versatz{};
};

// Maps a chroma QP index to the QP. In 4:2:0 it is unchanged below 30, comes from the table from
// 30 to 42 and is 6 lower above that, so 43 gives 37; other formats just cap it at 51. Negative
// values pass through.
int ChromaQpAusQpi(int qPi, int chromaArrayType) {
  if (chromaArrayType != 1) return std::min(qPi, 51);
  if (qPi < 30) return qPi;
  if (qPi > 42) return qPi - 6;
  return kQpc420[qPi - 30];
}

// Holds the state of one picture. Run hands its planes over to the result, so an object serves for
// a single picture.
class Decoder {
public:
  Decoder(std::span<const std::uint8_t> spsNal, std::span<const std::uint8_t> ppsNal,
          std::span<const std::uint8_t> sliceNal);
  HevcPictureDecoder::Picture Run(const HevcPictureDecoder::Stufen& stufen);

private:
  void DecodeAllCtbs();
  void DecodeSao(int rx, int ry);
  void DecodeCodingQuadtree(int x0, int y0, int log2, int tiefe);
  void DecodeCodingUnit(int x0, int y0, int log2);
  void DecodeTransformTree(int x0, int y0, int xBase, int yBase, int log2, int tiefe, int blkIdx, int elternCb,
                           int elternCr);
  void DecodeTransformUnit(int x0, int y0, int xBase, int yBase, int log2, int blkIdx, bool cbfLuma, int cb, int cr);
  void ReconstructLumaBlock(int x0, int y0, int n, const std::vector<std::int32_t>* level, bool transformSkip);
  void ReconstructChroma(int xc, int yc, int log2c, int cb, int cr);
  void ReconstructChromaBlock(int cIdx, int xc, int yc, int n, const std::vector<std::int32_t>* level,
                              bool transformSkip);
  void StartQuantisationGroup(int x, int y);
  void SetzeQpY();
  int ChromaQp(int cIdx) const;
  void Deblock();
  void DeblockLuma(bool vertikal);
  void DeblockChroma(bool vertikal);
  void ApplySao();
  // Index of the 4 × 4 cell that holds a luma position. At a width of 200 a row has 50 cells, so
  // (12, 9) gives 2 · 50 + 3 = 103.
  int Raster(int x, int y) const { return (y >> 2) * gitterBreite_ + (x >> 2); }

  // The slice header is parsed with the help of the two parameter sets, and members are
  // initialised in the order of their declaration, so these three must stay in this order.
  HevcSequenceParameterSet sps_;
  HevcPictureParameterSet pps_;
  HevcSliceHeader sh_;
  // The slice data from the first CABAC byte on, with the prevention bytes removed.
  std::vector<std::uint8_t> sliceDaten_;
  std::optional<HevcCabacDecoder> cabac_;
  std::optional<HevcContextModels> ctx_;
  // Context models as they stood after the second block of a row; with wavefronts the next row
  // starts from them.
  std::optional<HevcContextModels> gespeichert_;

  int breite_ = 0, hoehe_ = 0, bitTiefe_ = 8, qpBdOffset_ = 0;
  int chromaArt_ = 0, subW_ = 1, subH_ = 1, cBreite_ = 0, cHoehe_ = 0;
  int ctbLog2_ = 4, ctbGroesse_ = 16, ctbSpalten_ = 0, ctbZeilen_ = 0;
  int gitterBreite_ = 0, gitterHoehe_ = 0;
  int log2MinQg_ = 6;
  std::vector<std::int32_t> ebene_[3];
  // 1 where a sample is already reconstructed; prediction takes references just from there. Cb and
  // Cr share one map.
  std::vector<std::uint8_t> yFertig_, cFertig_;
  // One entry per 4 × 4 luma cell, addressed by Raster. kanteV_ marks cells with a transform edge
  // at their left, kanteH_ those with one at their top.
  std::vector<std::uint8_t> modus_, tiefe_, kanteV_, kanteH_, bypass_;
  // Signed, since QpY goes down to -12 at 10 bits.
  std::vector<std::int16_t> qpGitter_;
  std::vector<SaoParameter> sao_;

  // Quantisation state: the group's predictor, the last coding unit's QpY, the current QpY.
  int qpY_ = 26, qpYPred_ = 26, letzterQpY_ = 26;
  int xQg_ = 0, yQg_ = 0;
  // The QP delta is coded at most once per quantisation group; both fields are reset when a group
  // starts and hold for all its coding units.
  bool qpDeltaGelesen_ = false;
  int cuQpDelta_ = 0;
  int chromaModus_ = 0;
  int lumaModus_ = 1;
  bool cuBypass_ = false;
  HevcResidualCoding::Optionen residualOptionen_;
};

// Everything refused here is refused before the planes are allocated, so a damaged header cannot
// ask for memory beyond the pixel cap. The later code relies on these checks and does not repeat
// them.
Decoder::Decoder(std::span<const std::uint8_t> spsNal, std::span<const std::uint8_t> ppsNal,
                 std::span<const std::uint8_t> sliceNal)
    : sps_(HevcSequenceParameterSet::Parse(spsNal)),
      pps_(HevcPictureParameterSet::Parse(ppsNal)),
      sh_(HevcSliceHeader::Parse(sliceNal, sps_, pps_)) {
  if (!sh_.FirstSliceSegmentInPic || sh_.DependentSliceSegment)
    throw DatenFehler("HEVC mit mehreren Slices wird nicht unterstuetzt.");
  if (!sh_.IsIntra()) throw DatenFehler("Nur I-Slices werden unterstuetzt.");
  if (sps_.SeparateColourPlane)
    throw DatenFehler("HEVC mit getrennten Farbebenen (separate_colour_plane) wird nicht unterstuetzt.");
  const bool mitChroma = sps_.ChromaFormatIdc >= 1 && sps_.ChromaFormatIdc <= 3;
  // The chroma depth is compared just when there is chroma; a monochrome stream may state a
  // different one.
  if ((sps_.BitDepthLuma != 8 && sps_.BitDepthLuma != 10) || (mitChroma && sps_.BitDepthChroma != sps_.BitDepthLuma))
    throw DatenFehler("HEVC mit " + std::to_string(sps_.BitDepthLuma) + "/" + std::to_string(sps_.BitDepthChroma) +
                      " Bit wird nicht unterstuetzt (nur 8 oder 10 Bit, Helligkeit und Farbe gleich tief).");
  if (pps_.TilesEnabled) throw DatenFehler("HEVC mit Kacheln (tiles) wird nicht unterstuetzt.");
  if (sps_.PcmEnabled) throw DatenFehler("HEVC mit PCM-Bloecken (pcm_enabled) wird nicht unterstuetzt.");
  if (sps_.ScalingListEnabled) throw DatenFehler("HEVC mit Skalierungslisten (scaling_list) wird nicht unterstuetzt.");
  if (sps_.ErweiterungsWerkzeuge || pps_.ErweiterungsWerkzeuge)
    throw DatenFehler("HEVC mit Werkzeugen der SPS- oder PPS-Erweiterungen wird nicht unterstuetzt.");
  // The block sizes H.265 allows; anything else is damage.
  const bool groessenGut = sps_.Log2CtbSize >= 4 && sps_.Log2CtbSize <= 6 && sps_.Log2MinCbSize >= 3 &&
                           sps_.Log2MinCbSize <= sps_.Log2CtbSize && sps_.Log2MinTbSize >= 2 &&
                           sps_.Log2MinTbSize < sps_.Log2MinCbSize &&
                           sps_.Log2MaxTbSize <= std::min(5, sps_.Log2CtbSize) &&
                           sps_.MaxTransformHierarchyDepthIntra <= sps_.Log2CtbSize - sps_.Log2MinTbSize;
  // The shift happens before the size check below is evaluated, so the exponent is clamped to keep
  // a damaged value from shifting too far.
  const std::int64_t minCb = std::int64_t{1} << std::clamp(sps_.Log2MinCbSize, 0, 30);
  if (!groessenGut || sps_.PicWidthInLumaSamples <= 0 || sps_.PicHeightInLumaSamples <= 0 ||
      sps_.PicWidthInLumaSamples % minCb != 0 || sps_.PicHeightInLumaSamples % minCb != 0)
    throw DatenFehler("HEVC: ungueltige Bild- oder Blockgroessen im SPS.");
  // The product is formed in 64 bits, because two large 32-bit sides could overflow.
  if (static_cast<std::int64_t>(sps_.PicWidthInLumaSamples) * sps_.PicHeightInLumaSamples > PixelCap)
    throw DatenFehler("HEVC: das Bild ist zu gross.");
  // The lowest QP depends on the bit depth: 0 at 8 bits, -12 at 10 bits.
  if (pps_.DiffCuQpDeltaDepth > sps_.Log2CtbSize - sps_.Log2MinCbSize || pps_.InitQp < -6 * (sps_.BitDepthLuma - 8) ||
      pps_.InitQp > 51 || sh_.SliceQpY < -6 * (sps_.BitDepthLuma - 8) || sh_.SliceQpY > 51)
    throw DatenFehler("HEVC: ungueltige Quantisierungsparameter.");
  // At least one column and one row must remain after cropping.
  if (static_cast<std::int64_t>(sps_.FensterLinks) + sps_.FensterRechts >= sps_.PicWidthInLumaSamples ||
      static_cast<std::int64_t>(sps_.FensterOben) + sps_.FensterUnten >= sps_.PicHeightInLumaSamples)
    throw DatenFehler("HEVC: ungueltiges Beschnittfenster im SPS.");

  {
    // The NAL unit header takes two bytes. The CABAC offset counts within the data without
    // prevention bytes, so these are removed before the cut.
    const auto rbsp = HevcNal::RemoveEmulationPrevention(sliceNal.subspan(2));
    // An offset beyond the end gives empty data instead of an invalid iterator.
    const std::size_t anfang = std::min(rbsp.size(), Un(sh_.CabacDataByteOffset));
    sliceDaten_.assign(rbsp.begin() + static_cast<std::ptrdiff_t>(anfang), rbsp.end());
  }
  breite_ = sps_.PicWidthInLumaSamples;
  hoehe_ = sps_.PicHeightInLumaSamples;
  bitTiefe_ = sps_.BitDepthLuma;
  qpBdOffset_ = 6 * (bitTiefe_ - 8);
  // 0 stands for a picture without chroma, and every chroma step tests for it. 4:2:2 halves the
  // width alone, 4:2:0 both directions.
  chromaArt_ = mitChroma ? sps_.ChromaFormatIdc : 0;
  subW_ = chromaArt_ == 1 || chromaArt_ == 2 ? 2 : 1;
  subH_ = chromaArt_ == 1 ? 2 : 1;
  ctbLog2_ = sps_.Log2CtbSize;
  ctbGroesse_ = 1 << ctbLog2_;
  // Rounded up, so partial blocks at the right and bottom count: 200 × 136 with blocks of 64 gives
  // 4 columns and 3 rows.
  ctbSpalten_ = (breite_ + ctbGroesse_ - 1) / ctbGroesse_;
  ctbZeilen_ = (hoehe_ + ctbGroesse_ - 1) / ctbGroesse_;
  gitterBreite_ = (breite_ + 3) / 4;
  gitterHoehe_ = (hoehe_ + 3) / 4;
  // Smallest size at which a quantisation group starts: blocks of 64 with a depth of 1 give 6 - 1
  // = 5, so groups of 32.
  log2MinQg_ = ctbLog2_ - pps_.DiffCuQpDeltaDepth;
  const std::size_t flaeche = Un(breite_) * Un(hoehe_);
  ebene_[0].assign(flaeche, 0);
  yFertig_.assign(flaeche, 0);
  const std::size_t gitter = Un(gitterBreite_) * Un(gitterHoehe_);
  // 1 is the DC mode, which also stands in for a neighbour without a mode.
  modus_.assign(gitter, 1);
  tiefe_.assign(gitter, 0);
  kanteV_.assign(gitter, 0);
  kanteH_.assign(gitter, 0);
  bypass_.assign(gitter, 0);
  qpGitter_.assign(gitter, static_cast<std::int16_t>(sh_.SliceQpY));
  if (chromaArt_ != 0) {
    cBreite_ = breite_ / subW_;
    cHoehe_ = hoehe_ / subH_;
    ebene_[1].assign(Un(cBreite_) * Un(cHoehe_), 0);
    ebene_[2].assign(Un(cBreite_) * Un(cHoehe_), 0);
    cFertig_.assign(Un(cBreite_) * Un(cHoehe_), 0);
  }
  sao_.assign(Un(ctbSpalten_) * Un(ctbZeilen_), SaoParameter{});
  qpY_ = qpYPred_ = letzterQpY_ = sh_.SliceQpY;
  residualOptionen_.SignDataHidingEnabled = pps_.SignDataHidingEnabled;
  residualOptionen_.TransformSkipEnabled = pps_.TransformSkipEnabled;
}

// Decodes the blocks row by row. With wavefronts each row is a substream of its own with a fresh
// arithmetic decoder; without them one decoder runs through the whole slice.
void Decoder::DecodeAllCtbs() {
  const bool wpp = pps_.EntropyCodingSyncEnabled;
  const std::int64_t laenge = static_cast<std::int64_t>(sliceDaten_.size());
  const auto starts = sh_.SubstreamStarts(laenge);
  // The list of starts begins with the second row: row 0 runs from 0 to starts[0], row 2 from
  // starts[1] to starts[2], and the last row to the end of the data. If the list is too short, a
  // row takes the last start there is, and max keeps the length from going negative.
  const auto teilstrom = [&](int zeile) {
    std::int64_t anfang = 0, ende = laenge;
    if (wpp) {
      if (zeile > 0 && !starts.empty()) anfang = starts[Un(std::min<std::size_t>(Un(zeile - 1), starts.size() - 1))];
      if (Un(zeile) < starts.size()) ende = std::max(anfang, starts[Un(zeile)]);
    }
    return std::span<const std::uint8_t>(sliceDaten_).subspan(Un(anfang), Un(ende - anfang));
  };
  cabac_.emplace(teilstrom(0));
  ctx_.emplace(sh_.SliceQpY);
  const int letzter = ctbSpalten_ * ctbZeilen_ - 1;
  for (int ry = 0; ry < ctbZeilen_; ++ry) {
    for (int rx = 0; rx < ctbSpalten_; ++rx) {
      // The arithmetic decoder must be replaced before anything of the row is read, the SAO
      // parameters included.
      if (wpp && rx == 0 && ry > 0) {
        cabac_.emplace(teilstrom(ry));
        // The upper-right block exists only in pictures at least two blocks wide.
        if (ctbSpalten_ > 1 && gespeichert_)
          ctx_.emplace(*gespeichert_);
        else
          ctx_.emplace(sh_.SliceQpY);
        // QP prediction may not reach back into the previous row, so it starts again from the
        // slice QP.
        letzterQpY_ = sh_.SliceQpY;
      }
      if (sh_.SaoLuma || sh_.SaoChroma) DecodeSao(rx, ry);
      DecodeCodingQuadtree(rx << ctbLog2_, ry << ctbLog2_, ctbLog2_, 0);
      // Saved after the second block is fully decoded, since the next row continues with the
      // probabilities learned up to here.
      if (wpp && rx == 1) gespeichert_.emplace(*ctx_);
      const int adresse = ry * ctbSpalten_ + rx;
      // An end flag follows every coding tree block.
      const bool ende = cabac_->DecodeTerminate() != 0;
      if (ende) {
        // Tested first: behind the end of the data an end flag proves nothing, and the slice
        // counts as cut off, not as one of several.
        if (cabac_->PastEnd()) throw DatenFehler("HEVC: der Slice ist abgeschnitten.");
        // A proper end before the last block means that further slices carry the rest of the
        // picture.
        if (adresse != letzter) throw DatenFehler("HEVC mit mehreren Slices wird nicht unterstuetzt.");
        return;
      }
      if (adresse == letzter) throw DatenFehler("HEVC: der Slice ist abgeschnitten.");
      if (wpp && rx == ctbSpalten_ - 1) {
        // end_of_subset_one_bit
        if (cabac_->DecodeTerminate() == 0 || cabac_->PastEnd())
          throw DatenFehler("HEVC: der Slice ist abgeschnitten.");
      }
    }
  }
}

// Reads the SAO parameters of one block. They precede the block's coding tree in the stream but
// are applied after deblocking, so they are stored per block.
void Decoder::DecodeSao(int rx, int ry) {
  auto& c = *cabac_;
  auto& ctx = *ctx_;
  SaoParameter& p = sao_[Un(ry) * Un(ctbSpalten_) + Un(rx)];
  // Merging copies the settings of all components from the left or, failing that, from above. A
  // flag is read just where that neighbour exists; testing the position first keeps the reader in
  // step with the stream.
  if (rx > 0 && c.DecodeDecision(ctx.SaoMerge[0])) {
    p = sao_[Un(ry) * Un(ctbSpalten_) + Un(rx - 1)];
    return;
  }
  if (ry > 0 && c.DecodeDecision(ctx.SaoMerge[0])) {
    p = sao_[Un(ry - 1) * Un(ctbSpalten_) + Un(rx)];
    return;
  }
  // Largest magnitude of an offset: 7 at 8 bits, 31 at 10 bits.
  const int cMax = (1 << (std::min(bitTiefe_, 10) - 5)) - 1;
  for (int cIdx = 0; cIdx < (chromaArt_ != 0 ? 3 : 1); ++cIdx) {
    if ((cIdx == 0 && !sh_.SaoLuma) || (cIdx > 0 && !sh_.SaoChroma)) continue;
    // Cr takes type and edge class from Cb and reads its own magnitudes, signs and band position.
    // Cb must therefore come first.
    if (cIdx == 2) {
      p.Typ[2] = p.Typ[1];
      p.Klasse[2] = p.Klasse[1];
    } else {
      int typ = 0;
      // 0 means off, 10 band offset and 11 edge offset; just the first bit uses a context.
      if (c.DecodeDecision(ctx.SaoTypeIdx[0])) typ = c.DecodeBypass() ? 2 : 1;
      p.Typ[Un(cIdx)] = typ;
    }
    if (p.Typ[Un(cIdx)] == 0) continue;
    std::array<int, 4> betrag{};
    // Each magnitude is a run of ones that ends with a zero or, without one, at the maximum. All
    // four are read before any sign.
    for (int i = 0; i < 4; ++i) {
      while (betrag[Un(i)] < cMax && c.DecodeBypass()) ++betrag[Un(i)];
    }
    auto& v = p.Versatz[Un(cIdx)];
    v = {};
    if (p.Typ[Un(cIdx)] == 1) {
      // A sign follows for nonzero magnitudes alone; the band position comes after the last sign.
      for (int i = 0; i < 4; ++i) v[Un(i)] = betrag[Un(i)] != 0 && c.DecodeBypass() ? -betrag[Un(i)] : betrag[Un(i)];
      p.Band[Un(cIdx)] = static_cast<int>(c.DecodeBypassBits(5));
    } else {
      // Edge offsets carry no signs: minima are raised and maxima lowered. The order matches the
      // index in SaoBereich, with 0 in the middle for flat samples.
      v = {betrag[0], betrag[1], 0, -betrag[2], -betrag[3]};
      if (cIdx < 2) p.Klasse[Un(cIdx)] = static_cast<int>(c.DecodeBypassBits(2));
    }
  }
}

// Predicts the group's QP as the rounded mean of the left and upper neighbour. A neighbour outside
// the current coding tree block is replaced by the QP of the last coding unit decoded, so this
// must run before the group's first unit changes it. With 30 and 33 the result is (30 + 33 + 1) >>
// 1 = 32.
void Decoder::StartQuantisationGroup(int x, int y) {
  xQg_ = x;
  yQg_ = y;
  qpDeltaGelesen_ = false;
  cuQpDelta_ = 0;
  const int vorher = letzterQpY_;
  const int ctbX = x >> ctbLog2_, ctbY = y >> ctbLog2_;
  const int a = (x > 0 && ((x - 1) >> ctbLog2_) == ctbX) ? qpGitter_[Un(Raster(x - 1, y))] : vorher;
  const int b = (y > 0 && ((y - 1) >> ctbLog2_) == ctbY) ? qpGitter_[Un(Raster(x, y - 1))] : vorher;
  qpYPred_ = (a + b + 1) >> 1;
}

// Adds the delta to the prediction and wraps the sum into the valid range. At 8 bits, 50 and a
// delta of 5 give 107 mod 52 = 3; at 10 bits, 26 without a delta gives 102 mod 64 - 12 = 26. The
// second modulo keeps the result in range even for strongly negative deltas.
void Decoder::SetzeQpY() {
  const int m = 52 + qpBdOffset_;
  const std::int64_t v = static_cast<std::int64_t>(qpYPred_) + cuQpDelta_ + 52 + 2 * qpBdOffset_;
  qpY_ = static_cast<int>(((v % m) + m) % m) - qpBdOffset_;
}

void Decoder::DecodeCodingQuadtree(int x0, int y0, int log2, int tiefe) {
  const int groesse = 1 << log2;
  bool teilen;
  // The flag is in the stream just for blocks that lie inside the picture and can still be split.
  // A block that sticks out is split without a flag down to the smallest size.
  if (x0 + groesse <= breite_ && y0 + groesse <= hoehe_ && log2 > sps_.Log2MinCbSize) {
    // The context depends on how many of the left and upper neighbours are split more deeply than
    // this block.
    int inc = 0;
    if (x0 > 0 && tiefe_[Un(Raster(x0 - 1, y0))] > tiefe) ++inc;
    if (y0 > 0 && tiefe_[Un(Raster(x0, y0 - 1))] > tiefe) ++inc;
    teilen = cabac_->DecodeDecision(ctx_->SplitCuFlag[Un(inc)]) != 0;
  } else {
    teilen = log2 > sps_.Log2MinCbSize;
  }
  // Runs at each level down to the group size, so the smallest block that still qualifies sets the
  // prediction last. Smaller blocks share the group of the block above them.
  if (log2 >= log2MinQg_) StartQuantisationGroup(x0, y0);
  if (teilen) {
    const int h = groesse >> 1;
    for (int i = 0; i < 4; ++i) {
      const int x = x0 + (i & 1) * h, y = y0 + (i >> 1) * h;
      // Quarters wholly outside the picture carry no data. In a column that starts at 192 of a
      // width of 200, this skips the right-hand ones.
      if (x < breite_ && y < hoehe_) DecodeCodingQuadtree(x, y, log2 - 1, tiefe + 1);
    }
    return;
  }
  // Depth first: the coding unit's neighbours read it for split_cu_flag.
  for (int y = y0; y < std::min(y0 + groesse, hoehe_); y += 4)
    for (int x = x0; x < std::min(x0 + groesse, breite_); x += 4)
      tiefe_[Un(Raster(x, y))] = static_cast<std::uint8_t>(tiefe);
  DecodeCodingUnit(x0, y0, log2);
}

// Reads one coding unit in stream order: lossless flag, partition, luma mode, chroma mode, then
// the transform tree. The residuals depend on the modes, since these choose the scan order.
void Decoder::DecodeCodingUnit(int x0, int y0, int log2) {
  auto& c = *cabac_;
  auto& ctx = *ctx_;
  const int groesse = 1 << log2;
  cuBypass_ = pps_.TransquantBypassEnabled && c.DecodeDecision(ctx.CuTransquantBypassFlag[0]);
  // The partition is coded just at the smallest size; larger intra units are undivided by
  // definition. A 0 there means four parts.
  if (log2 == sps_.Log2MinCbSize && !c.DecodeDecision(ctx.PartMode[0]))
    throw DatenFehler("HEVC-Intra mit NxN-Aufteilung (part_mode) wird nicht unterstuetzt.");
  const bool prev = c.DecodeDecision(ctx.PrevIntraLumaPredFlag[0]) != 0;
  int mpm = 0, rem = 0;
  if (prev) {
    // Index into the candidate list: 0 gives 0, 10 gives 1 and 11 gives 2.
    if (c.DecodeBypass()) mpm = c.DecodeBypass() ? 2 : 1;
  } else {
    rem = static_cast<int>(c.DecodeBypassBits(5));
  }
  // Mode of a neighbour, or DC when it is outside the picture or not yet decoded. A neighbour
  // above the current row of coding tree blocks also counts as DC: with blocks of 64 and y0 = 64,
  // row 63 is not consulted.
  const auto kandidat = [&](int x, int y, bool oben) {
    if (x < 0 || y < 0 || !yFertig_[Un(y) * Un(breite_) + Un(x)]) return 1;
    if (oben && y < ((y0 >> ctbLog2_) << ctbLog2_)) return 1;
    return static_cast<int>(modus_[Un(Raster(x, y))]);
  };
  const auto liste = HevcIntraMode::BuildCandidateList(kandidat(x0 - 1, y0, false), kandidat(x0, y0 - 1, true));
  lumaModus_ = HevcIntraMode::DeriveLuma(liste, prev, mpm, rem);
  // No clipping is needed: blocks that stick out were split, and the constructor made sure the
  // picture is a multiple of the smallest size, so a coding unit lies inside the picture. The mode
  // is stored after the candidates were formed, for the units that follow.
  for (int y = y0; y < y0 + groesse; y += 4)
    for (int x = x0; x < x0 + groesse; x += 4) modus_[Un(Raster(x, y))] = static_cast<std::uint8_t>(lumaModus_);
  if (chromaArt_ != 0) {
    // 4 means the luma mode is taken over; otherwise two bits choose from a short list.
    int wahl = 4;
    if (c.DecodeDecision(ctx.IntraChromaPredMode[0])) wahl = static_cast<int>(c.DecodeBypassBits(2));
    chromaModus_ = HevcIntraMode::DeriveChroma(wahl, lumaModus_);
    if (chromaArt_ == 2) chromaModus_ = HevcIntraMode::MapChroma422(chromaModus_);
  }
  residualOptionen_.TransquantBypass = cuBypass_;
  // Sets the QP from the prediction and any delta the group has already read. A unit that reads no
  // delta itself keeps this value.
  SetzeQpY();
  // The ones for the parent flags stand for "may have chroma residual", so that the root reads its
  // own flags.
  DecodeTransformTree(x0, y0, x0, y0, log2, 0, 0, 1, 1);
  // Stored after the transform tree, because a delta read inside it changes the QP, and deblocking
  // needs the final one for the whole unit.
  for (int y = y0; y < y0 + groesse; y += 4) {
    for (int x = x0; x < x0 + groesse; x += 4) {
      qpGitter_[Un(Raster(x, y))] = static_cast<std::int16_t>(qpY_);
      bypass_[Un(Raster(x, y))] = cuBypass_ ? 1 : 0;
    }
  }
  letzterQpY_ = qpY_;
}

void Decoder::DecodeTransformTree(int x0, int y0, int xBase, int yBase, int log2, int tiefe, int blkIdx, int elternCb,
                                  int elternCr) {
  auto& c = *cabac_;
  auto& ctx = *ctx_;
  bool teilen;
  // The split flag is read just where both answers are allowed. Otherwise a block above the
  // largest transform size is split and any other is not.
  if (log2 <= sps_.Log2MaxTbSize && log2 > sps_.Log2MinTbSize && tiefe < sps_.MaxTransformHierarchyDepthIntra)
    teilen = c.DecodeDecision(ctx.SplitTransformFlag[Un(5 - log2)]) != 0;
  else
    teilen = log2 > sps_.Log2MaxTbSize;
  int cb = elternCb, cr = elternCr;
  // A 4 × 4 luma block has no chroma of its own outside 4:4:4, so it keeps the flags of its
  // parent.
  if ((log2 > 2 && chromaArt_ != 0) || chromaArt_ == 3) {
    // In 4:2:2 the chroma area is two squares, one above the other: bit 0 is the upper, bit 1 the
    // lower. The second flag is read where the chroma is coded, which is at an unsplit node or at
    // size 8, whose children are too small for chroma.
    const bool zweites = chromaArt_ == 2 && (!teilen || log2 == 3);
    const auto lies = [&](int eltern) {
      // If the parent has no residual for this component, no flag is read and it stays 0.
      if (tiefe != 0 && eltern == 0) return 0;
      int wert = static_cast<int>(c.DecodeDecision(ctx.CbfChroma[Un(tiefe)]));
      if (zweites) wert |= static_cast<int>(c.DecodeDecision(ctx.CbfChroma[Un(tiefe)])) << 1;
      return wert;
    };
    cb = lies(elternCb);
    cr = lies(elternCr);
  }
  if (teilen) {
    const int h = 1 << (log2 - 1);
    for (int i = 0; i < 4; ++i)
      DecodeTransformTree(x0 + (i & 1) * h, y0 + (i >> 1) * h, x0, y0, log2 - 1, tiefe + 1, i, cb, cr);
    return;
  }
  // The root of the tree uses another context than deeper levels.
  const bool cbfLuma = c.DecodeDecision(ctx.CbfLuma[tiefe == 0 ? 1 : 0]) != 0;
  DecodeTransformUnit(x0, y0, xBase, yBase, log2, blkIdx, cbfLuma, chromaArt_ != 0 ? cb : 0, chromaArt_ != 0 ? cr : 0);
}

// Residuals are read and reconstructed component by component. Luma is predicted even without a
// residual, since later blocks need its samples.
void Decoder::DecodeTransformUnit(int x0, int y0, int xBase, int yBase, int log2, int blkIdx, bool cbfLuma, int cb,
                                  int cr) {
  auto& c = *cabac_;
  auto& ctx = *ctx_;
  // The first block with any residual in the group carries the QP delta. Small blocks test the
  // parent's chroma flags here, so the delta can come before a luma block that has no residual
  // itself. The QP must be updated before anything is dequantised.
  if ((cbfLuma || cb != 0 || cr != 0) && pps_.CuQpDeltaEnabled && !qpDeltaGelesen_) {
    cuQpDelta_ = HevcResidualCoding::DecodeCuQpDeltaAbs(c, ctx);
    qpDeltaGelesen_ = true;
    SetzeQpY();
  }
  if (cbfLuma) {
    bool ts = false;
    const auto level = HevcResidualCoding::DecodeResidual(
        c, ctx, log2, 0, HevcResidualCoding::ScanIndex(log2, lumaModus_, false, chromaArt_ == 3), residualOptionen_,
        ts);
    ReconstructLumaBlock(x0, y0, 1 << log2, &level, ts);
  } else {
    ReconstructLumaBlock(x0, y0, 1 << log2, nullptr, false);
  }
  if (chromaArt_ == 0) return;
  if (log2 > 2 || chromaArt_ == 3) {
    const int log2c = chromaArt_ == 3 ? log2 : log2 - 1;
    ReconstructChroma(x0 / subW_, y0 / subH_, log2c, cb, cr);
  } else if (blkIdx == 3) {
    ReconstructChroma(xBase / subW_, yBase / subH_, 2, cb, cr);
  }
}

// Reads the residuals of both components first, all of Cb before all of Cr, and reconstructs
// afterwards. In 4:2:2 the upper square is reconstructed before the lower one, which predicts from
// it.
void Decoder::ReconstructChroma(int xc, int yc, int log2c, int cb, int cr) {
  auto& c = *cabac_;
  auto& ctx = *ctx_;
  const int n = 1 << log2c;
  const int bloecke = chromaArt_ == 2 ? 2 : 1;
  const int scanIdx = HevcResidualCoding::ScanIndex(log2c, chromaModus_, true, chromaArt_ == 3);
  std::array<std::array<std::optional<std::vector<std::int32_t>>, 2>, 2> level;
  std::array<std::array<bool, 2>, 2> ts{};
  for (int k = 0; k < 2; ++k) {
    const int flags = k == 0 ? cb : cr;
    for (int t = 0; t < bloecke; ++t) {
      if (flags & (1 << t)) {
        bool skip = false;
        level[Un(k)][Un(t)] =
            HevcResidualCoding::DecodeResidual(c, ctx, log2c, k + 1, scanIdx, residualOptionen_, skip);
        ts[Un(k)][Un(t)] = skip;
      }
    }
  }
  for (int k = 0; k < 2; ++k) {
    for (int t = 0; t < bloecke; ++t) {
      const auto& l = level[Un(k)][Un(t)];
      // A null pointer means no residual: the prediction alone becomes the block.
      ReconstructChromaBlock(k + 1, xc, yc + t * n, n, l ? &*l : nullptr, ts[Un(k)][Un(t)]);
    }
  }
}

// QP for dequantising chroma, with the offsets of both PPS and slice. At 8 bits in 4:2:0, QpY 40
// with an offset of 3 gives 43 and so 37. Deblocking has its own calculation without the slice
// offset.
int Decoder::ChromaQp(int cIdx) const {
  const int versatz = cIdx == 1 ? pps_.CbQpOffset + sh_.SliceCbQpOffset : pps_.CrQpOffset + sh_.SliceCrQpOffset;
  const int qPi = std::clamp(qpY_ + versatz, -qpBdOffset_, 57);
  return ChromaQpAusQpi(qPi, chromaArt_) + qpBdOffset_;
}

void Decoder::ReconstructLumaBlock(int x0, int y0, int n, const std::vector<std::int32_t>* level, bool transformSkip) {
  // Marks the left and top border in the edge grids for deblocking. The right and bottom ones are
  // marked by the blocks that begin there.
  for (int i = 0; i < std::max(1, n / 4); ++i) {
    if (y0 + 4 * i < hoehe_) kanteV_[Un(Raster(x0, y0 + 4 * i))] = 1;
    if (x0 + 4 * i < breite_) kanteH_[Un(Raster(x0 + 4 * i, y0))] = 1;
  }
  auto& ebene = ebene_[0];
  const auto verfuegbar = [this](std::int32_t x, std::int32_t y) { return yFertig_[Un(y) * Un(breite_) + Un(x)] != 0; };
  const bool filter = HevcReferenceSamples::FilterFlag(lumaModus_, n);
  const auto ref = HevcReferenceSamples::Build(ebene, breite_, hoehe_, x0, y0, n, verfuegbar, filter,
                                               sps_.StrongIntraSmoothingEnabled, bitTiefe_);
  auto block = HevcIntraPrediction::Predict(lumaModus_, n, ref, false, bitTiefe_);
  if (level) {
    std::vector<std::int32_t> rest;
    // In a lossless unit the decoded levels are the residual itself, without scaling or transform.
    if (cuBypass_)
      rest = *level;
    else {
      const auto koeff = HevcDequant::Dequantize(*level, n, qpY_ + qpBdOffset_, bitTiefe_);
      // The 4 × 4 luma block uses the sine transform that HEVC reserves for intra luma of this
      // size; chroma passes false.
      rest = transformSkip ? HevcTransform::InverseSkip(koeff, n, bitTiefe_)
                           : HevcTransform::Inverse(koeff, n, n == 4, bitTiefe_);
    }
    block = HevcReconstruction::AddResidual(block, rest, bitTiefe_);
  }
  for (int y = 0; y < n && y0 + y < hoehe_; ++y) {
    for (int x = 0; x < n && x0 + x < breite_; ++x) {
      ebene[Un(y0 + y) * Un(breite_) + Un(x0 + x)] = block[Un(y * n + x)];
      // Marked once the sample is final for prediction. Filters run after the whole picture, so
      // prediction sees unfiltered samples, as it must.
      yFertig_[Un(y0 + y) * Un(breite_) + Un(x0 + x)] = 1;
    }
  }
}

void Decoder::ReconstructChromaBlock(int cIdx, int xc, int yc, int n, const std::vector<std::int32_t>* level,
                                     bool transformSkip) {
  auto& ebene = ebene_[cIdx];
  const auto verfuegbar = [this](std::int32_t x, std::int32_t y) {
    return cFertig_[Un(y) * Un(cBreite_) + Un(x)] != 0;
  };
  // Reference smoothing applies to chroma in 4:4:4 alone, and the strong variant is off for
  // chroma.
  const bool filter = chromaArt_ == 3 && HevcReferenceSamples::FilterFlag(chromaModus_, n);
  const auto ref =
      HevcReferenceSamples::Build(ebene, cBreite_, cHoehe_, xc, yc, n, verfuegbar, filter, false, bitTiefe_);
  auto block = HevcIntraPrediction::Predict(chromaModus_, n, ref, true, bitTiefe_);
  if (level) {
    std::vector<std::int32_t> rest;
    if (cuBypass_)
      rest = *level;
    else {
      const auto koeff = HevcDequant::Dequantize(*level, n, ChromaQp(cIdx), bitTiefe_);
      rest = transformSkip ? HevcTransform::InverseSkip(koeff, n, bitTiefe_)
                           : HevcTransform::Inverse(koeff, n, false, bitTiefe_);
    }
    block = HevcReconstruction::AddResidual(block, rest, bitTiefe_);
  }
  for (int y = 0; y < n && yc + y < cHoehe_; ++y) {
    for (int x = 0; x < n && xc + x < cBreite_; ++x) {
      ebene[Un(yc + y) * Un(cBreite_) + Un(xc + x)] = block[Un(y * n + x)];
      // Cb marks for both components because it is reconstructed first. When Cr follows, the extra
      // marks lie inside the block area itself, while references come from the left and from
      // above.
      if (cIdx == 1) cFertig_[Un(yc + y) * Un(cBreite_) + Un(xc + x)] = 1;
    }
  }
}

// Filters the luma edges of one direction. Every edge here is between intra blocks, so no strength
// has to be worked out; the strongest one is built into the tc index.
void Decoder::DeblockLuma(bool vertikal) {
  auto& e = ebene_[0];
  const int hoechst = (1 << bitTiefe_) - 1;
  const int skala = 1 << (bitTiefe_ - 8);
  const auto& kanten = vertikal ? kanteV_ : kanteH_;
  const int laengs = vertikal ? breite_ : hoehe_;
  const int quer = vertikal ? hoehe_ : breite_;
  // Just edges on the 8-sample grid are filtered, and starting at 8 leaves the picture border out.
  // An edge reads four samples on each side and changes at most three, so edges of the same
  // direction do not affect each other.
  for (int k = 8; k < laengs; k += 8) {
    for (int s = 0; s < quer; s += 4) {
      const int x = vertikal ? k : s, y = vertikal ? s : k;
      if (!kanten[Un(Raster(x, y))]) continue;
      const int px = vertikal ? x - 1 : x, py = vertikal ? y : y - 1;
      const int qpQ = qpGitter_[Un(Raster(x, y))], qpP = qpGitter_[Un(Raster(px, py))];
      // P is the side left of or above the edge, Q the other; the thresholds follow from the mean
      // of their QPs.
      const int qPL = (qpQ + qpP + 1) >> 1;
      const int beta = kBeta[std::clamp(qPL + 2 * sh_.BetaOffsetDiv2, 0, 51)] * skala;
      // The 2 added to the index is what HEVC prescribes for edges with intra blocks. A mean of 30
      // and an offset of 1 read entry 34. The scale adapts the 8-bit table values: factor 4 at 10
      // bits.
      const int tc = kTc[std::clamp(qPL + 2 + 2 * sh_.TcOffsetDiv2, 0, 53)] * skala;
      if (beta == 0 && tc == 0) continue;
      const bool pFest = bypass_[Un(Raster(px, py))] != 0;
      const bool qFest = bypass_[Un(Raster(x, y))] != 0;
      // Sample i of line l: i = 0 … 3 is p3 … p0, 4 … 7 is q0 … q3.
      const auto index = [&](int l, int i) {
        const int d = i - 4;
        return vertikal ? Un(y + l) * Un(breite_) + Un(x + d) : Un(y + d) * Un(breite_) + Un(x + l);
      };
      const int linien = std::min(4, quer - s);
      if (linien < 4) continue;
      // The segment of four lines is copied before anything is written, so all decisions rest on
      // unfiltered samples.
      std::array<HevcDeblock::Zeile, 4> z;
      for (int l = 0; l < 4; ++l)
        for (int i = 0; i < 8; ++i) z[Un(l)][Un(i)] = e[index(l, i)];
      const auto dp = [&](int l) { return std::abs(z[Un(l)][1] - 2 * z[Un(l)][2] + z[Un(l)][3]); };
      const auto dq = [&](int l) { return std::abs(z[Un(l)][6] - 2 * z[Un(l)][5] + z[Un(l)][4]); };
      const int dp0 = dp(0), dp3 = dp(3), dq0 = dq(0), dq3 = dq(3);
      if (dp0 + dq0 + dp3 + dq3 >= beta) continue;
      const bool stark = HevcDeblock::DecideStrong(z[0], 2 * (dp0 + dq0), beta, tc) &&
                         HevcDeblock::DecideStrong(z[3], 2 * (dp3 + dq3), beta, tc);
      // Whether the second sample of a side is changed too: the limit is 3/16 of beta, so 64 gives
      // 96 >> 3 = 12.
      const bool dEp = dp0 + dp3 < ((beta + (beta >> 1)) >> 3);
      const bool dEq = dq0 + dq3 < ((beta + (beta >> 1)) >> 3);
      for (int l = 0; l < 4; ++l) {
        HevcDeblock::Zeile neu = z[Un(l)];
        if (stark)
          HevcDeblock::FilterStrong(neu, tc);
        else
          HevcDeblock::FilterWeak(neu, tc, dEp, dEq, bitTiefe_);
        for (int i = 1; i < 7; ++i) {
          // A lossless side keeps its samples even when the other side is filtered.
          if ((i < 4 && pFest) || (i >= 4 && qFest)) continue;
          e[index(l, i)] = std::clamp(neu[Un(i)], 0, hoechst);
        }
      }
    }
  }
}

void Decoder::DeblockChroma(bool vertikal) {
  const int hoechst = (1 << bitTiefe_) - 1;
  const int skala = 1 << (bitTiefe_ - 8);
  const auto& kanten = vertikal ? kanteV_ : kanteH_;
  const int laengs = vertikal ? cBreite_ : cHoehe_;
  const int quer = vertikal ? cHoehe_ : cBreite_;
  // The grid of 8 counts chroma samples, so in 4:2:0 just every 16th luma position is an edge
  // here.
  for (int k = 8; k < laengs; k += 8) {
    for (int s = 0; s < quer; ++s) {
      const int x = vertikal ? k : s, y = vertikal ? s : k;
      // The edge flag is looked up once for four chroma samples along the edge, while QP and
      // lossless flags are fetched for each sample at its luma position.
      const int gx = vertikal ? x * subW_ : (x & ~3) * subW_;
      const int gy = vertikal ? (y & ~3) * subH_ : y * subH_;
      if (!kanten[Un(Raster(gx, gy))]) continue;
      const int lx = x * subW_, ly = y * subH_;
      const int plx = vertikal ? (x - 1) * subW_ : lx, ply = vertikal ? ly : (y - 1) * subH_;
      const int qpQ = qpGitter_[Un(Raster(lx, ly))], qpP = qpGitter_[Un(Raster(plx, ply))];
      const bool pFest = bypass_[Un(Raster(plx, ply))] != 0;
      const bool qFest = bypass_[Un(Raster(lx, ly))] != 0;
      for (int cIdx = 1; cIdx <= 2; ++cIdx) {
        // Just the PPS offset counts for deblocking; the slice offset is left out.
        const int versatz = cIdx == 1 ? pps_.CbQpOffset : pps_.CrQpOffset;
        const int qpC = ChromaQpAusQpi(((qpQ + qpP + 1) >> 1) + versatz, chromaArt_);
        const int tc = kTc[std::clamp(qpC + 2 + 2 * sh_.TcOffsetDiv2, 0, 53)] * skala;
        if (tc == 0) continue;
        auto& e = ebene_[cIdx];
        const auto at = [&](int d) -> std::int32_t& {
          return vertikal ? e[Un(y) * Un(cBreite_) + Un(x + d)] : e[Un(y + d) * Un(cBreite_) + Un(x)];
        };
        const int p1 = at(-2), p0 = at(-1), q0 = at(0), q1 = at(1);
        // Just one sample on each side changes, by at most tc. For 100, 100 | 110, 110 the
        // correction is (40 - 10 + 4) >> 3 = 4, which gives 104 and 106 if tc allows it.
        const int delta = std::clamp((((q0 - p0) << 2) + p1 - q1 + 4) >> 3, -tc, tc);
        if (!pFest) at(-1) = std::clamp(p0 + delta, 0, hoechst);
        if (!qFest) at(0) = std::clamp(q0 - delta, 0, hoechst);
      }
    }
  }
}

void Decoder::Deblock() {
  if (sh_.DeblockingDisabled) return;
  // All vertical edges of the picture come before the horizontal ones, which work on the result;
  // swapping them would change the samples.
  DeblockLuma(true);
  DeblockLuma(false);
  if (chromaArt_ != 0) {
    DeblockChroma(true);
    DeblockChroma(false);
  }
}

void Decoder::ApplySao() {
  for (int cIdx = 0; cIdx < (chromaArt_ != 0 ? 3 : 1); ++cIdx) {
    if ((cIdx == 0 && !sh_.SaoLuma) || (cIdx > 0 && !sh_.SaoChroma)) continue;
    // A full copy of the deblocked plane, because edge classes look across block borders and must
    // not see samples that a neighbouring block has already offset.
    const auto kopie = ebene_[cIdx];
    const int b = cIdx == 0 ? breite_ : cBreite_, h = cIdx == 0 ? hoehe_ : cHoehe_;
    // Block size in samples of this plane: 64 becomes 32 × 32 in 4:2:0 and 32 × 64 in 4:2:2. The
    // divisors below shrink in the same way.
    const int bw = cIdx == 0 ? ctbGroesse_ : ctbGroesse_ / subW_, bh = cIdx == 0 ? ctbGroesse_ : ctbGroesse_ / subH_;
    const int tx = cIdx == 0 ? 4 : 4 / subW_, ty = cIdx == 0 ? 4 : 4 / subH_;
    for (int ry = 0; ry < ctbZeilen_; ++ry) {
      for (int rx = 0; rx < ctbSpalten_; ++rx) {
        const SaoParameter& p = sao_[Un(ry) * Un(ctbSpalten_) + Un(rx)];
        if (p.Typ[Un(cIdx)] == 0) continue;
        SaoBereich(kopie, ebene_[cIdx], b, h, rx * bw, ry * bh, std::min(b, (rx + 1) * bw), std::min(h, (ry + 1) * bh),
                   p.Typ[Un(cIdx)], p.Klasse[Un(cIdx)], p.Band[Un(cIdx)], p.Versatz[Un(cIdx)], bitTiefe_,
                   bypass_.data(), tx, ty, gitterBreite_);
      }
    }
  }
}

HevcPictureDecoder::Picture Decoder::Run(const HevcPictureDecoder::Stufen& stufen) {
  // Both filters need the finished picture and the grids filled here; SAO must follow deblocking
  // because it works on its output.
  DecodeAllCtbs();
  if (stufen.Deblocking) Deblock();
  if (stufen.Sao) ApplySao();
  HevcPictureDecoder::Picture bild;
  bild.BitDepth = bitTiefe_;
  bild.Farbe = {sps_.MatrixCoefficients, sps_.VideoFullRange};
  const int links = sps_.FensterLinks, oben = sps_.FensterOben;
  bild.Width = breite_ - links - sps_.FensterRechts;
  bild.Height = hoehe_ - oben - sps_.FensterUnten;
  // Cuts the window out of a plane. The first branch moves the plane out instead of copying it,
  // which leaves the member unusable afterwards.
  const auto schneide = [](std::vector<std::int32_t>& e, int b, int x0, int y0, int w, int h) {
    if (x0 == 0 && y0 == 0 && w == b) {
      // Nothing cut off at the left, top or right: the plane itself, shortened, is the result.
      e.resize(Un(w) * Un(h));
      return std::move(e);
    }
    std::vector<std::int32_t> aus(Un(w) * Un(h));
    for (int y = 0; y < h; ++y)
      std::copy_n(e.begin() + static_cast<std::ptrdiff_t>(Un(y0 + y) * Un(b) + Un(x0)), w,
                  aus.begin() + static_cast<std::ptrdiff_t>(Un(y) * Un(w)));
    return aus;
  };
  bild.Luma = schneide(ebene_[0], breite_, links, oben, bild.Width, bild.Height);
  if (chromaArt_ != 0) {
    // The window offsets are whole chroma units, so these divisions leave no remainder.
    bild.ChromaWidth = bild.Width / subW_;
    bild.ChromaHeight = bild.Height / subH_;
    bild.Cb = schneide(ebene_[1], cBreite_, links / subW_, oben / subH_, bild.ChromaWidth, bild.ChromaHeight);
    bild.Cr = schneide(ebene_[2], cBreite_, links / subW_, oben / subH_, bild.ChromaWidth, bild.ChromaHeight);
  }
  return bild;
}

// Weights of red and blue in luma; green gets the rest, 1 - Kr - Kb.
struct Matrix {
  double Kr, Kb;
};

// Chooses the weights by the stream's matrix_coefficients code. Codes not listed use those of
// BT.601, 0 included, so callers must treat that one separately.
Matrix MatrixFuer(int mc) {
  switch (mc) {
    case 1: return {0.2126, 0.0722};
    case 7: return {0.212, 0.087};
    case 9:
    case 10: return {0.2627, 0.0593};
    default: return {0.299, 0.114};
  }
}

// R, G, B, A per pixel in 0 … hoechst.
template <typename T>
std::shared_ptr<std::vector<T>> Wandle(const HevcPictureDecoder::Picture& b,
                                       const HevcPictureDecoder::Farbbeschreibung& f, int hoechst) {
  auto aus = std::make_shared<std::vector<T>>(Un(b.Width) * Un(b.Height) * 4);
  // Without usable chroma planes the picture is grey and the matrix plays no part.
  const bool farbe = !b.Cb.empty() && !b.Cr.empty() && b.ChromaWidth > 0 && b.ChromaHeight > 0;
  // Stretches the sample range to the target range: 1 from 8 to 8 bits, 65535 / 1023 from 10 to 16
  // bits.
  const double skala = static_cast<double>(hoechst) / ((1 << b.BitDepth) - 1);
  const double mitte = 1 << (b.BitDepth - 1);
  const auto [kr, kb] = MatrixFuer(f.MatrixCoefficients);
  const auto rund = [hoechst](double v) {
    return static_cast<T>(std::clamp(std::round(v), 0.0, static_cast<double>(hoechst)));
  };
  // The 8-bit full-range BT.601 case keeps its fixed-point form.
  const bool festkomma = hoechst == 255 && b.BitDepth == 8 && f.FullRange &&
                         MatrixFuer(f.MatrixCoefficients).Kr == 0.299 && f.MatrixCoefficients != 0;
  for (int y = 0; y < b.Height; ++y) {
    for (int x = 0; x < b.Width; ++x) {
      T* p = aus->data() + (Un(y) * Un(b.Width) + Un(x)) * 4;
      const int luma = b.Luma[Un(y) * Un(b.Width) + Un(x)];
      p[3] = static_cast<T>(hoechst);
      if (!farbe) {
        p[0] = p[1] = p[2] = rund(luma * skala);
        continue;
      }
      // Each pixel takes the chroma sample that covers it, without interpolation. The limit
      // matters for odd widths: with 5 pixels and 2 chroma samples, x = 4 would give 2 and is held
      // at 1.
      const int cx = std::min(b.ChromaWidth == b.Width ? x : x >> 1, b.ChromaWidth - 1);
      const int cy = std::min(b.ChromaHeight == b.Height ? y : y >> 1, b.ChromaHeight - 1);
      const int cb = b.Cb[Un(cy) * Un(b.ChromaWidth) + Un(cx)];
      const int cr = b.Cr[Un(cy) * Un(b.ChromaWidth) + Un(cx)];
      if (festkomma) {
        const auto rgb = HevcReconstruction::YuvToRgb(luma, cb, cr);
        p[0] = static_cast<T>(rgb.R);
        p[1] = static_cast<T>(rgb.G);
        p[2] = static_cast<T>(rgb.B);
        continue;
      }
      // Code 0 means the planes are colours already: luma holds green, Cb blue and Cr red.
      if (f.MatrixCoefficients == 0) {
        p[0] = rund(cr * skala);
        p[1] = rund(luma * skala);
        p[2] = rund(cb * skala);
        continue;
      }
      double yy = luma * skala, u = (cb - mitte) * skala, v = (cr - mitte) * skala;
      // In limited range, luma covers 219 steps from 16 and chroma 224 steps around the middle. At
      // 8 bits, 235 becomes (235 - 16) · 255 / 219 = 255.
      if (!f.FullRange) {
        u *= 255.0 / 224.0;
        v *= 255.0 / 224.0;
        yy = (yy - hoechst * 16.0 / 255.0) * 255.0 / 219.0;
      }
      p[0] = rund(yy + 2 * (1 - kr) * v);
      p[2] = rund(yy + 2 * (1 - kb) * u);
      // Green follows from the luma equation once red and blue are known, hence the division by
      // its weight.
      p[1] = rund(yy - (2 * kr * (1 - kr) / (1 - kr - kb)) * v - (2 * kb * (1 - kb) / (1 - kr - kb)) * u);
    }
  }
  return aus;
}

}  // namespace

// Rounds a sample to 8 bits. At 10 bits, 512 gives 514 >> 2 = 128, and 1023 would round up to 256,
// so it is capped at 255. Depths below 8 are not allowed for, since the shift would be negative.
std::int32_t HevcPictureDecoder::Picture::Auf8(std::int32_t wert, std::int32_t bitDepth) {
  if (bitDepth == 8) return wert;
  return std::min(255, (wert + (1 << (bitDepth - 9))) >> (bitDepth - 8));
}

RgbaImage HevcPictureDecoder::Picture::ToRgba(const Farbbeschreibung& farbe) const {
  return RgbaImage(Width, Height, Wandle<std::uint8_t>(*this, farbe, 255));
}

Rgba64Image HevcPictureDecoder::Picture::ToRgba64(const Farbbeschreibung& farbe) const {
  return Rgba64Image(Width, Height, Wandle<std::uint16_t>(*this, farbe, 65535));
}

// Each call builds its own Decoder, so calls share no state. Streams it cannot decode end in a
// DatenFehler.
HevcPictureDecoder::Picture HevcPictureDecoder::DecodePicture(std::span<const std::uint8_t> spsNal,
                                                              std::span<const std::uint8_t> ppsNal,
                                                              std::span<const std::uint8_t> sliceNal,
                                                              const Stufen& stufen) {
  Decoder d(spsNal, ppsNal, sliceNal);
  return d.Run(stufen);
}

// Forms the three most probable modes from the left and upper neighbour. If they differ, the third
// is the first of planar (0), DC (1) and vertical (26) not yet in the list. If both are the same
// direction, its two angular neighbours join it, wrapping around within 2 to 33: 10 gives 10, 9,
// 11 and 2 gives 2, 33, 3.
std::array<std::int32_t, 3> HevcIntraMode::BuildCandidateList(std::int32_t a, std::int32_t b) {
  if (a != b) {
    const int dritter = (a != 0 && b != 0) ? 0 : (a != 1 && b != 1) ? 1 : 26;
    return {a, b, dritter};
  }
  if (a < 2) return {0, 1, 26};
  return {a, 2 + ((a + 29) % 32), 2 + ((a - 2 + 1) % 32)};
}

// Without a candidate hit, the coded number counts the modes left once the three candidates are
// taken out. Stepping over them in ascending order restores the mode: with 9, 10, 11 and a coded 9
// it climbs to 12. An unsorted list could miss a step.
std::int32_t HevcIntraMode::DeriveLuma(const std::array<std::int32_t, 3>& candidates, bool prevIntraLumaPredFlag,
                                       std::int32_t mpmIdx, std::int32_t remIntraLumaPredMode) {
  if (prevIntraLumaPredFlag) return candidates[Un(std::clamp(mpmIdx, 0, 2))];
  auto sortiert = candidates;
  std::sort(sortiert.begin(), sortiert.end());
  int modus = remIntraLumaPredMode;
  for (const int k : sortiert)
    if (modus >= k) ++modus;
  return modus;
}

// The list holds planar, vertical, horizontal and DC. If the choice equals the luma mode, which 4
// already expresses, it stands for mode 34 instead: choice 1 with luma mode 26 gives 34.
std::int32_t HevcIntraMode::DeriveChroma(std::int32_t intraChromaPredMode, std::int32_t lumaMode) {
  if (intraChromaPredMode == 4) return lumaMode;
  static constexpr int kModi[4] = {0, 26, 10, 1};
  const int m = kModi[std::clamp(intraChromaPredMode, 0, 3)];
  return m == lumaMode ? 34 : m;
}

// In 4:2:2 chroma has half the width at full height, so directions have to be bent to keep their
// angle in the picture.
std::int32_t HevcIntraMode::MapChroma422(std::int32_t mode) {
  if (mode < 0 || mode > 34) throw basis::BereichFehler("mode");
  return kMapChroma422[mode];
}

bool HevcDeblock::DecideStrong(const Zeile& s, std::int32_t dpq, std::int32_t beta, std::int32_t tc) {
  return dpq < (beta >> 2) && std::abs(s[0] - s[3]) + std::abs(s[4] - s[7]) < (beta >> 3) &&
         std::abs(s[3] - s[4]) < ((5 * tc + 1) >> 1);
}

// Smooths three samples on each side, each by at most 2 · tc; the outermost ones are just read.
// All inputs are copied first, as each output needs original values. A step from 100 to 108 with
// tc 4 becomes 101, 102, 103 | 105, 106, 107. The limit to the sample range is left to the caller.
void HevcDeblock::FilterStrong(Zeile& s, std::int32_t tc) {
  const int p3 = s[0], p2 = s[1], p1 = s[2], p0 = s[3], q0 = s[4], q1 = s[5], q2 = s[6], q3 = s[7];
  const auto c = [tc](int v, int alt) { return std::clamp(v, alt - 2 * tc, alt + 2 * tc); };
  s[3] = c((p2 + 2 * p1 + 2 * p0 + 2 * q0 + q1 + 4) >> 3, p0);
  s[2] = c((p2 + p1 + p0 + q0 + 2) >> 2, p1);
  s[1] = c((2 * p3 + 3 * p2 + p1 + p0 + q0 + 4) >> 3, p2);
  s[4] = c((p1 + 2 * p0 + 2 * q0 + 2 * q1 + q2 + 4) >> 3, q0);
  s[5] = c((p0 + q0 + q1 + q2 + 2) >> 2, q1);
  s[6] = c((p0 + q0 + q1 + 3 * q2 + 2 * q3 + 4) >> 3, q2);
}

void HevcDeblock::FilterWeak(Zeile& s, std::int32_t tc, bool dEp, bool dEq, std::int32_t bitDepth) {
  const int hoechst = (1 << bitDepth) - 1;
  const int p2 = s[1], p1 = s[2], p0 = s[3], q0 = s[4], q1 = s[5], q2 = s[6];
  int delta = (9 * (q0 - p0) - 3 * (q1 - p1) + 8) >> 4;
  // A correction this large points to a real edge in the picture, so the line stays untouched.
  // With tc 0 this holds for every line.
  if (std::abs(delta) >= tc * 10) return;
  delta = std::clamp(delta, -tc, tc);
  s[3] = std::clamp(p0 + delta, 0, hoechst);
  s[4] = std::clamp(q0 - delta, 0, hoechst);
  // The second sample moves by at most half of tc, and just on a side found smooth. For a step
  // from 100 to 108 with tc 4, delta is 3: p0 becomes 103, q0 105, p1 101 and q1 106.
  if (dEp)
    s[2] = std::clamp(p1 + std::clamp((((p2 + p0 + 1) >> 1) - p1 + delta) >> 1, -(tc >> 1), tc >> 1), 0, hoechst);
  if (dEq)
    s[5] = std::clamp(q1 + std::clamp((((q2 + q0 + 1) >> 1) - q1 - delta) >> 1, -(tc >> 1), tc >> 1), 0, hoechst);
}

// Runs the decoder's own SAO routine over the whole array as one rectangle, without a lossless
// map, and returns a new array.
std::vector<std::int32_t> HevcSao::ApplyBandOffset(std::span<const std::int32_t> samples, std::int32_t width,
                                                   std::int32_t height, std::int32_t bandPosition,
                                                   std::span<const std::int32_t> offsets, std::int32_t bitDepth) {
  if (samples.size() != Un(width) * Un(height))
    throw basis::ArgumentFehler("Abtastzahl passt nicht zu width*height.", "samples");
  if (offsets.size() != 4) throw basis::ArgumentFehler("Band-Offset erwartet 4 Offsets.", "offsets");
  const std::vector<std::int32_t> src(samples.begin(), samples.end());
  std::vector<std::int32_t> dst = src;
  // The shared routine takes five values; the band index stops at 3, so the last one is not read.
  std::array<std::int32_t, 5> v{offsets[0], offsets[1], offsets[2], offsets[3], 0};
  SaoBereich(src, dst, width, height, 0, 0, width, height, 1, 0, bandPosition, v, bitDepth, nullptr, 1, 1, 0);
  return dst;
}

std::vector<std::int32_t> HevcSao::ApplyEdgeOffset(std::span<const std::int32_t> samples, std::int32_t width,
                                                   std::int32_t height, std::int32_t eoClass,
                                                   std::span<const std::int32_t> offsets, std::int32_t bitDepth) {
  if (samples.size() != Un(width) * Un(height))
    throw basis::ArgumentFehler("Abtastzahl passt nicht zu width*height.", "samples");
  // Unlike band offsets these come with signs and in index order, from minimum to maximum; the
  // middle one applies to flat samples and is added as given.
  if (offsets.size() != 5) throw basis::ArgumentFehler("Kanten-Offset erwartet 5 Offsets.", "offsets");
  // The class indexes the direction tables directly, so it must be checked before the call.
  if (eoClass < 0 || eoClass > 3)
    throw basis::ArgumentFehler("Ungueltige Kantenklasse " + std::to_string(eoClass) + ".", "eoClass");
  const std::vector<std::int32_t> src(samples.begin(), samples.end());
  std::vector<std::int32_t> dst = src;
  std::array<std::int32_t, 5> v{offsets[0], offsets[1], offsets[2], offsets[3], offsets[4]};
  SaoBereich(src, dst, width, height, 0, 0, width, height, 2, eoClass, 0, v, bitDepth, nullptr, 1, 1, 0);
  return dst;
}

}  // namespace varnek::imaging
