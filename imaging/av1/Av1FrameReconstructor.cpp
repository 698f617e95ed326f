/*
 * Turns the OBUs of one intra frame into sample planes. Run finds the headers, refuses tools not
 * handled here, decodes the tiles in index order, then filters and returns the result. Inside a
 * tile, DecodePartition recurses down to DecodeBlock, which reads the modes and then predicts and
 * reconstructs one transform block after another, since later blocks predict from finished
 * samples. Maps with one entry per 4x4 unit carry modes, sizes and skip flags to later blocks and
 * to the filters. Symbols must be read in exactly the order of the syntax, because each read moves
 * the shared decoder on.
 */
#include "imaging/av1/Av1FrameReconstructor.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "imaging/RgbaImage.h"
#include "imaging/av1/Av1Cdef.h"
#include "imaging/av1/Av1CdfContext.h"
#include "imaging/av1/Av1CoefficientContext.h"
#include "imaging/av1/Av1CoefficientReader.h"
#include "imaging/av1/Av1Deblocking.h"
#include "imaging/av1/Av1InverseTransform.h"
#include "imaging/av1/Av1LoopRestoration.h"
#include "imaging/av1/Av1Obu.h"
#include "imaging/av1/Av1Partition.h"
#include "imaging/av1/Av1SymbolDecoder.h"
#include "imaging/av1/Av1TileGroup.h"

namespace varnek::imaging {
namespace {
#include "imaging/av1/Av1Tabellen.inc"

// Marks the entries of Subsampled_Size for which no block size exists. Valid sizes run from 0 to
// 21, so 22 is the first free number.
constexpr std::int32_t blockUngueltig = 22;

// Context class of each intra mode for the neighbours of intra_frame_y_mode.
constexpr std::uint8_t intraModusKontext[13] = {0, 1, 2, 3, 4, 4, 4, 4, 3, 0, 1, 2, 0};
// Filter-intra blocks carry the luma mode Dc, which says nothing about direction. This table gives
// the mode whose statistics ReadTransformType uses for them instead, indexed by filter_intra_mode.
constexpr Av1IntraMode filterRichtung[5] = {Av1IntraMode::Dc, Av1IntraMode::Vertical, Av1IntraMode::Horizontal,
                                            Av1IntraMode::Directional157, Av1IntraMode::Dc};
using T = Av1TransformType;
// Transform type that goes with a chroma mode, indexed by mode 0 to 12. Entry 13 stands for chroma
// from luma and gives DctDct.
constexpr T modusZuTyp[14] = {T::DctDct,  T::AdstDct, T::DctAdst,  T::DctDct,  T::AdstAdst, T::AdstDct,  T::DctAdst,
                              T::DctAdst, T::AdstDct, T::AdstAdst, T::AdstDct, T::DctAdst,  T::AdstAdst, T::DctDct};
// Both tables turn a decoded symbol into a transform type. They follow the symbol order of the
// set, not that of the enum: symbol 0 is Idtx, symbol 1 DctDct.
constexpr T inversSatz1[7] = {T::Idtx, T::DctDct, T::VDct, T::HDct, T::AdstAdst, T::AdstDct, T::DctAdst};
constexpr T inversSatz2[5] = {T::Idtx, T::DctDct, T::AdstAdst, T::AdstDct, T::DctAdst};
// Per block size, which of the depth CDFs ReadTxSize uses. Only the first size, 4x4, has 0: it
// can't be split and reads no depth.
constexpr std::uint8_t tiefeJeBlock[22] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 2, 2, 3, 3, 4, 4};
using S = Av1TransformSize;
// One split step per transform size: squares halve both sides, 2:1 shapes become squares, 4:1
// shapes halve the long side (16x64 becomes 16x32). 4x4 maps to itself, so further steps do no
// harm.
constexpr S teileTx[19] = {S::Tx4x4, S::Tx4x4,  S::Tx8x8,   S::Tx16x16, S::Tx32x32, S::Tx4x4,   S::Tx4x4,
                           S::Tx8x8, S::Tx8x8,  S::Tx16x16, S::Tx16x16, S::Tx32x32, S::Tx32x32, S::Tx4x8,
                           S::Tx8x4, S::Tx8x16, S::Tx16x8,  S::Tx16x32, S::Tx32x16};

// Whether a transform type may occur in a set. Luma types are read from the set's own alphabet;
// this test is for chroma, whose type is derived from the mode and can fall outside.
bool InSatz(std::int32_t satz, Av1TransformType t) {
  switch (satz) {
    case 0: return t == T::DctDct;
    case 1:
      return t == T::DctDct || t == T::AdstDct || t == T::DctAdst || t == T::AdstAdst || t == T::Idtx || t == T::VDct ||
             t == T::HDct;
    default: return t == T::DctDct || t == T::AdstDct || t == T::DctAdst || t == T::AdstAdst || t == T::Idtx;
  }
}

// Takes the table by mutable reference and passes on its whole length, because ReadSymbol may
// adapt it, and its last entry is the adaptation counter, not a probability.
template <std::size_t L>
std::int32_t Symbol(Av1SymbolDecoder& d, std::array<std::uint16_t, L>& cdf) {
  return d.ReadSymbol(std::span<std::uint16_t>(cdf));
}

std::int32_t Breite(Av1TransformSize s) { return 1 << Av1InverseTransform::WidthLog2(s); }
std::int32_t Hoehe(Av1TransformSize s) { return 1 << Av1InverseTransform::HeightLog2(s); }

// Searches the 19 sizes for an exact match; shapes without a transform, such as 128x128, give
// nullopt.
std::optional<Av1TransformSize> FindeTx(std::int32_t w, std::int32_t h) {
  for (std::int32_t i = 0; i < 19; ++i) {
    const auto s = static_cast<Av1TransformSize>(i);
    if (Breite(s) == w && Hoehe(s) == h) return s;
  }
  return std::nullopt;
}

const char* const keinStrom = "AV1: der Strom enthaelt keinen Sequenzkopf und keinen Rahmen.";
const char* const unzerlegbar = "AV1: die Kachelgruppe liess sich nicht zerlegen.";

}  // namespace

std::string Av1FrameReconstructor::TxGeometry::Text() const {
  return "TxGeometry { Inside = " + std::string(Inside ? "True" : "False") + ", StartX = " + std::to_string(StartX) +
         ", StartY = " + std::to_string(StartY) + ", Row = " + std::to_string(Row) + ", Col = " + std::to_string(Col) +
         ", SubBlockMiRow = " + std::to_string(SubBlockMiRow) + ", SubBlockMiCol = " + std::to_string(SubBlockMiCol) +
         ", StepX = " + std::to_string(StepX) + ", StepY = " + std::to_string(StepY) +
         ", MaxX = " + std::to_string(MaxX) + ", MaxY = " + std::to_string(MaxY) + " }";
}

// Decodes the first frame of the stream. Most failures come back as nullopt with the reason in
// message; a tile reaching outside its group and cut-off tile data throw instead, so callers need
// to handle both.
std::optional<Av1DecodedFrame> Av1FrameReconstructor::Run(std::span<const std::uint8_t> bytes, std::string& message) {
  message.clear();
  const std::vector<Av1ObuInfo> obus = Av1Obu::Enumerate(bytes);
  std::optional<Av1SequenceHeader> sequenz;
  // The list's size stands for "no frame found". The search stops at the first frame, so a
  // sequence header behind it isn't looked at; of several before it, the last one counts.
  std::size_t rahmenObu = obus.size();
  for (std::size_t i = 0; i < obus.size(); ++i) {
    const Av1ObuInfo& o = obus[i];
    const auto nutzlast =
        bytes.subspan(static_cast<std::size_t>(o.PayloadOffset), static_cast<std::size_t>(o.PayloadLength));
    if (o.Type == Av1ObuType::SequenceHeader) {
      try {
        sequenz = Av1SequenceHeader::Parse(nutzlast);
      } catch (const basis::DatenFehler&) {
        message = "AV1: der Sequenzkopf ist unbrauchbar.";
        return std::nullopt;
      }
    } else if (o.Type == Av1ObuType::FrameHeader || o.Type == Av1ObuType::Frame) {
      rahmenObu = i;
      break;
    }
  }
  if (!sequenz || rahmenObu == obus.size()) {
    message = keinStrom;
    return std::nullopt;
  }
  const Av1ObuInfo& ro = obus[rahmenObu];
  const std::vector<std::uint8_t> nutzlast(bytes.begin() + ro.PayloadOffset,
                                           bytes.begin() + ro.PayloadOffset + ro.PayloadLength);
  Av1FrameHeader kopf;
  try {
    kopf = Av1FrameHeader::Parse(nutzlast, &*sequenz);
  } catch (const basis::DatenFehler& e) {
    message = e.what();
    return std::nullopt;
  }
  // Asked before constructing, because the constructor throws for the same reasons; here the
  // reason becomes the message.
  if (auto grund = Unsupported(*sequenz, kopf)) {
    message = *grund;
    return std::nullopt;
  }
  Av1FrameReconstructor r(*sequenz, kopf);
  // Rounds up to whole bytes, since tile data starts byte-aligned: 83 header bits take (83 + 7) /
  // 8 = 11 bytes. The range check below keeps the iterator arithmetic inside the payload.
  const std::int64_t kopfBytes = (static_cast<std::int64_t>(kopf.HeaderBits) + 7) / 8;
  if (kopfBytes < 0 || kopfBytes > static_cast<std::int64_t>(nutzlast.size())) {
    message = "AV1: der Rahmenkopf endet ausserhalb der Bytes.";
    return std::nullopt;
  }
  // A frame OBU carries its tiles; after a frame-header OBU they follow in tile-group OBUs,
  // each group going on where the one before ended.
  std::vector<std::vector<std::uint8_t>> gruppen;
  if (ro.Type == Av1ObuType::Frame) {
    gruppen.emplace_back(nutzlast.begin() + kopfBytes, nutzlast.end());
  } else {
    for (std::size_t i = rahmenObu + 1; i < obus.size(); ++i) {
      const Av1ObuInfo& o = obus[i];
      // Another frame starts here; tile groups behind it belong to that one. Other OBU types in
      // between are passed over.
      if (o.Type == Av1ObuType::FrameHeader || o.Type == Av1ObuType::Frame) break;
      if (o.Type != Av1ObuType::TileGroup) continue;
      gruppen.emplace_back(bytes.begin() + o.PayloadOffset, bytes.begin() + o.PayloadOffset + o.PayloadLength);
    }
  }
  const std::int32_t kacheln = kopf.TileCols * kopf.TileRows;
  // Index of the tile due next. Each group has to start with it, which catches missing, repeated
  // and reordered groups.
  std::int32_t naechste = 0;
  for (const auto& gruppe : gruppen) {
    // Once the last tile is decoded, surplus groups are ignored.
    if (naechste >= kacheln) break;
    const std::vector<Av1TileData> teile = Av1TileGroup::Split(gruppe, &kopf);
    if (teile.empty() || teile.front().Index != naechste) {
      message = unzerlegbar;
      return std::nullopt;
    }
    for (const Av1TileData& t : teile) {
      // Tested before iterators are formed from the values. The sum is taken in 64 bits, so two
      // large int32 values can't wrap and slip through.
      if (t.Offset < 0 || t.Length < 0 ||
          static_cast<std::int64_t>(t.Offset) + t.Length > static_cast<std::int64_t>(gruppe.size()))
        throw basis::BereichFehler("AV1: die Kachel liegt ausserhalb der Kachelgruppe.", "tile", t.Text());
      // The decoder gets the bytes of this tile alone. They are declared before it and so outlive
      // it.
      const std::vector<std::uint8_t> daten(gruppe.begin() + t.Offset, gruppe.begin() + t.Offset + t.Length);
      Av1SymbolDecoder decoder(daten, kopf.disable_cdf_update);
      r.DecodeTile(decoder, t);
      decoder.End();
      naechste = t.Index + 1;
    }
    // The last tile of a whole group takes the bytes that remain; ending before them, the
    // walk stopped at a size field that passes the group's end.
    const Av1TileData& letzte = teile.back();
    if (static_cast<std::size_t>(letzte.Offset) + static_cast<std::size_t>(letzte.Length) != gruppe.size())
      throw basis::DatenFehler("AV1: die Kacheldaten sind abgeschnitten.");
  }
  // Fewer tiles than the header announces give a failure, not a partly filled picture.
  if (naechste != kacheln) {
    message = unzerlegbar;
    return std::nullopt;
  }
  // Has to wait for the last tile, because the filters read and change samples across tile
  // borders.
  r.ApplyPostFilters();
  return r.Result();
}

// Width and Height are those of the picture, while the planes cover whole 4x4 units: with MiCols
// 14 the luma plane is 56 samples wide even if FrameWidth is 50. Whoever uses the frame has to
// crop.
Av1DecodedFrame Av1FrameReconstructor::Result() const {
  Av1DecodedFrame f;
  f.Planes = planes_;
  f.Width = frame_.FrameWidth;
  f.Height = frame_.FrameHeight;
  f.BitDepth = bitDepth_;
  f.SubsamplingX = subX_;
  f.SubsamplingY = subY_;
  f.MatrixCoefficients = sequence_.MatrixCoefficients;
  f.Monochrome = sequence_.Monochrome;
  f.FullRangeColor = sequence_.FullRangeColor;
  return f;
}

// Returns the first reason for refusing the frame, or nullopt. Code further down builds on these
// refusals: the block syntax here reads no segment ids, palette flags or block deltas, so letting
// such a frame through would put the symbol reads out of step.
std::optional<std::string> Av1FrameReconstructor::Unsupported(const Av1SequenceHeader& s, const Av1FrameHeader& f) {
  if (!f.FrameIsIntra) return "AV1: nur Einzelbilder (Intra-Rahmen) werden rekonstruiert.";
  if (f.using_qmatrix)
    return "AV1: der Rahmen benutzt Quantisierungsmatrizen (using_qmatrix) \xE2\x80\x94 die normative Tabelle "
           "Quantizer_Matrix ist hier nicht hinterlegt; ohne sie waere jeder Koeffizient falsch zurueckgerechnet.";
  if (f.delta_q_present)
    return "AV1: der Rahmen traegt eine blockweise Quantisierungsabweichung (delta_q_present) \xE2\x80\x94 die "
           "Fortschreibung ist hier nicht umgesetzt.";
  if (f.delta_lf_present)
    return "AV1: der Rahmen traegt eine blockweise Filterpegel-Abweichung (delta_lf_present) \xE2\x80\x94 sie ist "
           "hier nicht umgesetzt.";
  if (f.segmentation.segmentation_enabled) return "AV1: Segmentierung wird nicht ausgewertet.";
  if (f.allow_intrabc) return "AV1: Intra-Block-Copy wird nicht ausgewertet.";
  if (f.allow_screen_content_tools) return "AV1: die Bildschirminhalt-Werkzeuge (Palette) werden nicht ausgewertet.";
  if (f.UpscaledWidth != f.FrameWidth) return "AV1: Ueberabtastung (use_superres) wird nicht ausgewertet.";
  if (s.BitDepth != 8 && s.BitDepth != 10 && s.BitDepth != 12)
    return "AV1: 8, 10 oder 12 Bit je Komponente (hier " + std::to_string(s.BitDepth) + ").";
  // The header allows 65,536 squared; the planes would be allocated at once.
  const std::int64_t punkte = static_cast<std::int64_t>(f.FrameWidth) * static_cast<std::int64_t>(f.FrameHeight);
  // The product is formed in 64 bits, because 65,536 times 65,536 is 2^32 and doesn't fit an
  // int32.
  if (punkte > PixelCap)
    return "AV1: das Bild ist mit " + std::to_string(f.FrameWidth) + " mal " + std::to_string(f.FrameHeight) +
           " Bildpunkten zu gross (hoechstens " + std::to_string(PixelCap) + ").";
  return std::nullopt;
}

// Sizes the planes and maps for the whole frame once; the tiles then fill them in turn. Monochrome
// counts as subsampled both ways, whatever the sequence header says.
Av1FrameReconstructor::Av1FrameReconstructor(const Av1SequenceHeader& s, const Av1FrameHeader& f)
    : sequence_(s),
      frame_(f),
      bitDepth_(s.BitDepth),
      subX_(s.Monochrome ? 1 : s.SubsamplingX),
      subY_(s.Monochrome ? 1 : s.SubsamplingY) {
  if (auto grund = Unsupported(s, f)) throw basis::NichtUnterstuetztFehler(*grund);
  // At least one unit each way, so the maps aren't empty and clamping to miRows_ - 1 or miCols_ -
  // 1 yields a valid index.
  miCols_ = std::max(1, f.MiCols);
  miRows_ = std::max(1, f.MiRows);
  // Superblock edge in 4x4 units: 128 / 4 = 32 or 64 / 4 = 16.
  sbUnits_ = s.Use128x128Superblock ? 32 : 16;
  sbSize_ = s.Use128x128Superblock ? Av1BlockSize::Block128x128 : Av1BlockSize::Block64x64;
  // The planes are sized in whole 4x4 units, not by the picture, since blocks are predicted and
  // reconstructed in such units even where the picture ends inside one.
  const std::int32_t breite = miCols_ * 4;
  const std::int32_t hoehe = miRows_ * 4;
  const std::int32_t ebenen = s.Monochrome ? 1 : 3;
  planes_.reserve(static_cast<std::size_t>(ebenen));
  planes_.emplace_back(breite, hoehe);
  for (std::int32_t e = 1; e < ebenen; ++e) planes_.emplace_back(breite >> subX_, hoehe >> subY_);
  const std::size_t einheiten = static_cast<std::size_t>(miCols_) * static_cast<std::size_t>(miRows_);
  yModes_.assign(einheiten, 0);
  uvModes_.assign(einheiten, 0);
  miSizes_.assign(einheiten, 0);
  skips_.assign(einheiten, 0);
  txSizes_.assign(einheiten, 0);
  txTypes_.assign(einheiten, 0);
  // -1 means that no index has been read yet. ReadCdef depends on it to read once per 64x64 area,
  // and CdefBlock leaves areas alone that still hold it.
  cdefIdx_.assign(einheiten, -1);
  // One map per plane, because chroma uses other transform sizes than luma. Entries are addressed
  // in 4x4 units of the plane itself, so subsampled chroma fills just the upper left part.
  lfTxSizes_.assign(static_cast<std::size_t>(ebenen), std::vector<std::uint8_t>(einheiten, 0));
  // Needs planes_ and the subsampling in place, as it makes one entry per plane.
  AllocateRestoration();
}

Av1FrameReconstructor::~Av1FrameReconstructor() = default;

// Returns the quantizer indices for DC and AC, in this order. Luma has a delta for DC alone: base
// 100 with DeltaQYDc -4 gives {96, 100}.
std::pair<std::int32_t, std::int32_t> Av1FrameReconstructor::QuantIndices(std::int32_t plane) const {
  const std::int32_t b = frame_.base_q_idx;
  switch (plane) {
    case 0: return {b + frame_.DeltaQYDc, b};
    case 1: return {b + frame_.DeltaQUDc, b + frame_.DeltaQUAc};
    case 2: return {b + frame_.DeltaQVDc, b + frame_.DeltaQVAc};
    default: throw basis::BereichFehler("AV1: Ebene 0, 1 oder 2.", "plane", std::to_string(plane));
  }
}

Av1FramePlane& Av1FrameReconstructor::Plane(std::int32_t plane) {
  if (plane < 0 || plane >= PlaneCount())
    throw basis::BereichFehler("AV1: der Rahmen hat " + std::to_string(PlaneCount()) + " Ebenen.", "plane",
                               std::to_string(plane));
  return planes_[static_cast<std::size_t>(plane)];
}

// Adds the residual of one transform block to the prediction, which must already be in the plane.
// The levels are dequantized, put into a full-size field, transformed back and added with clipping
// to the sample range.
void Av1FrameReconstructor::Reconstruct(std::int32_t plane, std::int32_t x, std::int32_t y, Av1TransformSize size,
                                        std::span<const std::int32_t> coefficients, Av1TransformType type) {
  Av1FramePlane& ebene = Plane(plane);
  if (static_cast<std::int32_t>(size) < 0 || static_cast<std::int32_t>(size) > 18)
    throw basis::BereichFehler("AV1: Transformgroesse 0 bis 18.", "txSize",
                               std::to_string(static_cast<std::int32_t>(size)));
  const std::int32_t w = 1 << Av1InverseTransform::WidthLog2(size);
  const std::int32_t h = 1 << Av1InverseTransform::HeightLog2(size);
  const auto [dc, ac] = QuantIndices(plane);
  // AV1 codes at most the 32x32 low-frequency corner of a transform: a 64x16 block brings 32x16
  // values, and the rest is zero.
  const std::int32_t tw = std::min(w, 32);
  const std::int32_t th = std::min(h, 32);
  const auto flaeche = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  // The buffers are members, so their memory is reused from block to block. Old contents remain
  // after a resize, which is why the loop below has to write the zeros as well.
  werte_.resize(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th));
  feld_.resize(flaeche);
  rest_.resize(flaeche);
  Av1Dequantization::Dequantize(coefficients, w, h, dc, ac, bitDepth_, werte_);
  // Each value of the field written once: the coded top-left, zeros beside and below it.
  for (std::int32_t i = 0; i < h; ++i) {
    const auto zeile = feld_.begin() + static_cast<std::ptrdiff_t>(i) * w;
    if (i < th) {
      std::copy_n(werte_.begin() + static_cast<std::ptrdiff_t>(i) * tw, tw, zeile);
      std::fill(zeile + tw, zeile + w, 0);
    } else {
      std::fill(zeile, zeile + w, 0);
    }
  }
  Av1InverseTransform::Inverse2D(feld_, size, type, bitDepth_, frame_.CodedLossless, rest_);
  const bool spiegelnY = Av1InverseTransform::FlipUpDown(type);
  const bool spiegelnX = Av1InverseTransform::FlipLeftRight(type);
  const std::int64_t hoechster = (std::int64_t{1} << bitDepth_) - 1;
  const std::int32_t breite = ebene.Width();
  std::int32_t* proben = ebene.Samples().data();
  for (std::int32_t i = 0; i < h; ++i) {
    // Flipped types store the residual mirrored: with h = 8, row 0 goes to y + 7. Columns are
    // treated likewise below.
    const std::int32_t zeile = y + (spiegelnY ? h - 1 - i : i);
    // A transform block that starts inside the plane may reach beyond it; that part has no samples
    // to change.
    if (zeile < 0 || zeile >= ebene.Height()) continue;
    std::int32_t* ziel = proben + static_cast<std::size_t>(zeile) * static_cast<std::size_t>(breite);
    const std::int64_t* quelle = rest_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(w);
    for (std::int32_t j = 0; j < w; ++j) {
      const std::int32_t spalte = x + (spiegelnX ? w - 1 - j : j);
      if (spalte < 0 || spalte >= breite) continue;
      // Clipped to the sample range, 0 to 1023 at 10 bits, because later blocks predict from these
      // values.
      ziel[spalte] = static_cast<std::int32_t>(std::clamp<std::int64_t>(ziel[spalte] + quelle[j], 0, hoechster));
    }
  }
}

std::int32_t Av1FrameReconstructor::Log2(std::int64_t n) noexcept { return Av1TransformSizeInfo::Log2(n); }

// Divides by 2^n and rounds halves up: 5 with n = 1 gives 3. With n of 0 or less the value comes
// back unchanged, so callers can pass a subsampling shift of 0 for luma.
std::int64_t Av1FrameReconstructor::Round2(std::int64_t x, std::int32_t n) noexcept {
  if (n <= 0) return x;
  // floor((v + 1) / 2) of v = x >> (n - 1): the same value as (x + 2^(n-1)) >> n, without overflow.
  const std::int64_t v = x >> std::min(n - 1, 63);
  return (v >> 1) + (v & 1);
}

// Position in the row-major maps. It doesn't check its arguments; Store and Read test the range
// first, and LoopfilterTxSizeAt clamps.
std::size_t Av1FrameReconstructor::Index(std::int32_t row, std::int32_t col) const noexcept {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(miCols_) + static_cast<std::size_t>(col);
}

// Writes outside the frame are dropped. Callers fill maps over a block's full size and count on
// this where the block hangs over the right or bottom edge.
template <typename E>
void Av1FrameReconstructor::Store(std::int32_t row, std::int32_t col, std::vector<E>& array, E value) {
  if (row >= 0 && row < miRows_ && col >= 0 && col < miCols_) array[Index(row, col)] = value;
}

// Outside the frame the caller's fallback applies, so each caller decides what a missing neighbour
// means: 0 for most maps, 1 for the skip flags in CdefBlock.
template <typename E>
E Av1FrameReconstructor::Read(std::int32_t row, std::int32_t col, const std::vector<E>& array, E fallback) const {
  if (row >= 0 && row < miRows_ && col >= 0 && col < miCols_) return array[Index(row, col)];
  return fallback;
}

// Decodes one tile from start to end. The symbol statistics and coefficient contexts are made
// anew, so nothing learned in one tile reaches the next, while planes and maps are shared by the
// frame. The decoder is borrowed: decoder_ is valid during this call alone.
void Av1FrameReconstructor::DecodeTile(Av1SymbolDecoder& decoder, const Av1TileData& tile) {
  decoder_ = &decoder;
  cdf_ = std::make_unique<Av1CdfContext>();
  coefCdfs_ = std::make_unique<Av1CoefficientCdfs>(Av1CoefficientCdfs::QuantizerSet(frame_.base_q_idx));
  coefContext_ = std::make_unique<Av1CoefficientContext>(PlaneCount(), miCols_, miRows_, subX_, subY_);
  const auto zeile = static_cast<std::size_t>(tile.Row);
  const auto spalte = static_cast<std::size_t>(tile.Column);
  // Entry + 1 is needed as the tile's end, hence the test against size with one added. It comes
  // before the border lists are indexed.
  if (tile.Row < 0 || tile.Column < 0 || zeile + 1 >= frame_.MiRowStarts.size() ||
      spalte + 1 >= frame_.MiColStarts.size())
    throw basis::BereichFehler("AV1: die Kachel liegt ausserhalb des Rahmens.", "tile", tile.Text());
  miRowStart_ = frame_.MiRowStarts[zeile];
  // The last border may lie past the frame; without the limit, blocks there would count as inside
  // the tile.
  miRowEnd_ = std::min(frame_.MiRowStarts[zeile + 1], miRows_);
  miColStart_ = frame_.MiColStarts[spalte];
  miColEnd_ = std::min(frame_.MiColStarts[spalte + 1], miCols_);
  // Restoration coefficients are coded as differences to earlier ones of the same tile, so the
  // references start over.
  ResetRestorationReferences();
  for (std::int32_t r = miRowStart_; r < miRowEnd_; r += sbUnits_) {
    for (std::int32_t c = miColStart_; c < miColEnd_; c += sbUnits_) {
      // The order is fixed. The flags describe one superblock and must be fresh before its first
      // prediction, and the restoration units stand in the stream ahead of the partition.
      ClearBlockDecodedFlags(r, c);
      ReadLoopRestoration(r, c, sbSize_);
      depth_ = 0;
      DecodePartition(r, c, sbSize_);
    }
  }
  decoder_ = nullptr;
}

// Works out for each plane how many restoration units it has and makes room for their parameters,
// which ReadLrUnit fills and RestoreBlock reads.
void Av1FrameReconstructor::AllocateRestoration() {
  restoration_.assign(planes_.size(), Restoration{});
  for (std::size_t p = 0; p < restoration_.size(); ++p) {
    Restoration& r = restoration_[p];
    const std::int32_t groesse = frame_.LoopRestorationSize[p];
    if (groesse > 0) {
      const std::int32_t sx = p > 0 ? subX_ : 0;
      const std::int32_t sy = p > 0 ? subY_ : 0;
      // Rounds to the nearest count, at least 1: side 1080 with size 256 gives (1080 + 128) / 256
      // = 4, so the last unit also takes the 56 samples left over. A side of 100 gives 0 and is
      // raised to 1.
      const auto einheiten = [groesse](std::int64_t seite) {
        return static_cast<std::int32_t>(std::max<std::int64_t>((seite + (groesse >> 1)) / groesse, 1));
      };
      r.UnitRows = einheiten(Round2(frame_.FrameHeight, sy));
      r.UnitCols = einheiten(Round2(frame_.UpscaledWidth, sx));
    }
    const auto n = static_cast<std::size_t>(r.UnitRows) * static_cast<std::size_t>(r.UnitCols);
    r.LrType.assign(n, 0);
    r.LrWiener.assign(n, {});
    r.LrSgrSet.assign(n, 0);
    r.LrSgrXqd.assign(n, {});
  }
}

// Sets both Wiener passes and the self-guided weights to their middle values, the starting point
// for the first unit read in a tile.
void Av1FrameReconstructor::ResetRestorationReferences() {
  for (Restoration& r : restoration_) {
    for (auto& durchgang : r.RefLrWiener)
      for (std::size_t i = 0; i < 3; ++i) durchgang[i] = Wiener_Taps_Mid[i];
    r.RefSgrXqd = {Sgrproj_Xqd_Mid[0], Sgrproj_Xqd_Mid[1]};
  }
}

// Reads the parameters of the restoration units whose top-left corner lies in this superblock, so
// each unit is read once, however many superblocks it spans.
void Av1FrameReconstructor::ReadLoopRestoration(std::int32_t row, std::int32_t col, Av1BlockSize size) {
  if (frame_.allow_intrabc) return;
  const std::int32_t w = Av1Partition::Width(size) / 4;
  const std::int32_t h = Av1Partition::Height(size) / 4;
  for (std::int32_t p = 0; p < PlaneCount(); ++p) {
    const auto i = static_cast<std::size_t>(p);
    const std::int32_t groesse = frame_.LoopRestorationSize[i];
    if (frame_.FrameRestorationType[i] == 0 || groesse <= 0) continue;
    const std::int32_t sx = p > 0 ? subX_ : 0;
    const std::int32_t sy = p > 0 ? subY_ : 0;
    const Restoration& r = restoration_[i];
    // Rounded up to the first unit starting at or after the superblock. With size 256 in luma, the
    // 64-wide superblock at row 0 gives units 0 to 1, so unit 0 is read; row 16 gives (64 + 255) /
    // 256 = 1 to (128 + 255) / 256 = 1, so none is.
    const std::int32_t zeileAb = (row * (4 >> sy) + groesse - 1) / groesse;
    // Limited to UnitRows, because the remainder at the bottom belongs to the last unit and has no
    // parameters of its own.
    const std::int32_t zeileBis = std::min(r.UnitRows, ((row + h) * (4 >> sy) + groesse - 1) / groesse);
    const std::int32_t spalteAb = (col * (4 >> sx) + groesse - 1) / groesse;
    const std::int32_t spalteBis = std::min(r.UnitCols, ((col + w) * (4 >> sx) + groesse - 1) / groesse);
    for (std::int32_t ur = zeileAb; ur < zeileBis; ++ur)
      for (std::int32_t uc = spalteAb; uc < spalteBis; ++uc) ReadLrUnit(p, ur, uc);
  }
}

// Reads type and parameters of one unit. Frame type 1 allows Wiener or nothing, 2 self-guided or
// nothing, and otherwise the symbol itself chooses 0, 1 or 2. New values also become the reference
// for the plane's next unit.
void Av1FrameReconstructor::ReadLrUnit(std::int32_t plane, std::int32_t unitRow, std::int32_t unitCol) {
  Restoration& r = restoration_[static_cast<std::size_t>(plane)];
  std::int32_t typ = 0;
  switch (frame_.FrameRestorationType[static_cast<std::size_t>(plane)]) {
    case 1: typ = Symbol(*decoder_, cdf_->UseWienerCdf) != 0 ? 1 : 0; break;
    case 2: typ = Symbol(*decoder_, cdf_->UseSgrprojCdf) != 0 ? 2 : 0; break;
    default: typ = Symbol(*decoder_, cdf_->RestorationTypeCdf); break;
  }
  // Guards the storing alone. Symbols are read and references updated in either case, so the
  // stream stays in step.
  const bool drin = unitRow >= 0 && unitRow < r.UnitRows && unitCol >= 0 && unitCol < r.UnitCols;
  const std::size_t einheit = drin ? static_cast<std::size_t>(unitRow) * static_cast<std::size_t>(r.UnitCols) +
                                         static_cast<std::size_t>(unitCol)
                                   : 0;
  if (drin) r.LrType[einheit] = typ;
  if (typ == 1) {
    // The first pass fills entries 0 to 2, the second 3 to 5. RestoreBlock takes them as the
    // vertical and the horizontal filter in that order.
    for (std::size_t durchgang = 0; durchgang < 2; ++durchgang) {
      // Chroma uses a shorter filter: its outermost tap isn't coded and is set to 0 here.
      const std::size_t erster = plane > 0 ? 1 : 0;
      if (drin && plane > 0) r.LrWiener[einheit][durchgang * 3] = 0;
      for (std::size_t j = erster; j < 3; ++j) {
        const std::int32_t v = DecodeSignedSubexpWithRef(Wiener_Taps_Min[j], Wiener_Taps_Max[j] + 1, Wiener_Taps_K[j],
                                                         r.RefLrWiener[durchgang][j]);
        if (drin) r.LrWiener[einheit][durchgang * 3 + j] = v;
        r.RefLrWiener[durchgang][j] = v;
      }
    }
  } else if (typ == 2) {
    const auto satz = static_cast<std::int32_t>(decoder_->ReadLiteral(4));
    if (drin) r.LrSgrSet[einheit] = satz;
    for (std::size_t i = 0; i < 2; ++i) {
      // Each set takes four table entries, with the radii of the two passes at offsets 0 and 2.
      // Radius 0 means that the pass is off and no weight is coded for it.
      const std::int32_t radius = Sgr_Params[static_cast<std::size_t>(satz) * 4 + i * 2];
      std::int32_t v = 0;
      if (radius != 0) {
        v = DecodeSignedSubexpWithRef(Sgrproj_Xqd_Min[i], Sgrproj_Xqd_Max[i] + 1, 4, r.RefSgrXqd[i]);
      } else if (i == 1) {
        // The missing second weight follows from the first, as they are meant to add up to 128: a
        // first weight of 40 gives 88, then limited to the allowed range. RefSgrXqd[0] already
        // holds this unit's first weight, since i = 0 ran before.
        v = std::clamp<std::int32_t>((1 << 7) - r.RefSgrXqd[0], Sgrproj_Xqd_Min[1], Sgrproj_Xqd_Max[1]);
      }
      if (drin) r.LrSgrXqd[einheit][i] = v;
      r.RefSgrXqd[i] = v;
    }
  }
}

// Reads a value from low up to, but not including, high, coded by its distance from the reference
// r. Small codes mean values close to r, so slowly changing coefficients cost few bits.
std::int32_t Av1FrameReconstructor::DecodeSignedSubexpWithRef(std::int32_t low, std::int32_t high, std::int32_t k,
                                                              std::int32_t r) {
  const std::int32_t mx = high - low;
  const std::int32_t ref = r - low;
  const std::int32_t v = DecodeSubexp(mx, k);
  // inverse_recenter around the reference, mirrored when it lies in the upper half.
  const auto zurueck = [](std::int32_t bezug, std::int32_t wert) {
    // Codes alternate below and above the reference until the lower side is used up. With
    // reference 3, codes 0, 1, 2, 3, 4, 5 give 3, 2, 4, 1, 5, 0; from 6 on the code is the value
    // itself.
    if (wert > 2 * bezug) return wert;
    if ((wert & 1) != 0) return bezug - ((wert + 1) >> 1);
    return bezug + (wert >> 1);
  };
  // In the upper half the range is counted from its top. With mx = 16 and reference 12, the
  // mirrored reference is 3; code 1 gives 2, and 15 - 2 = 13.
  const std::int32_t x = (ref << 1) <= mx ? zurueck(ref, v) : mx - 1 - zurueck(mx - 1 - ref, v);
  return x + low;
}

// Reads a number below numSyms in buckets that grow: the first two hold 2^k values, then each
// doubles. For numSyms = 16 and k = 1 the buckets are 0 to 1 and 2 to 3, and the remaining 12
// values go through ReadNonSymmetric with 4 added.
std::int32_t Av1FrameReconstructor::DecodeSubexp(std::int32_t numSyms, std::int32_t k) {
  std::int32_t i = 0;
  std::int32_t mk = 0;
  while (true) {
    const std::int32_t b2 = i != 0 ? k + i - 1 : k;
    const std::int32_t a = 1 << b2;
    // Ends the loop once the rest is small enough for one near-uniform code. Since mk grows in
    // each round, this point is reached.
    if (numSyms <= mk + 3 * a) return ReadNonSymmetric(numSyms - mk) + mk;
    if (!decoder_->ReadBool()) return static_cast<std::int32_t>(decoder_->ReadLiteral(b2)) + mk;
    ++i;
    mk += a;
  }
}

// Reads one of n nearly equally likely values, the first m with one bit less. For n = 12, w is 4
// and m is 4: three bits give 0 to 3 directly, while 4 to 7 take another bit and become 4 to 11.
// With n of 1 or less nothing is read.
std::int32_t Av1FrameReconstructor::ReadNonSymmetric(std::int32_t n) {
  if (n <= 1) return 0;
  const std::int32_t w = FloorLog2(n) + 1;
  const std::int32_t m = (1 << w) - n;
  const auto v = static_cast<std::int32_t>(decoder_->ReadLiteral(w - 1));
  if (v < m) return v;
  return (v << 1) - m + (decoder_->ReadBool() ? 1 : 0);
}

std::int32_t Av1FrameReconstructor::FloorLog2(std::int64_t n) noexcept {
  std::int32_t k = 0;
  while (n > 1) {
    n >>= 1;
    ++k;
  }
  return k;
}

// Prepares, for one superblock, the flags that tell which 4x4 units are already decoded. Each
// plane has a grid with a border of one unit around it, so coordinates start at -1 and are stored
// with 1 added.
void Av1FrameReconstructor::ClearBlockDecodedFlags(std::int32_t r, std::int32_t c) {
  decoded_.resize(static_cast<std::size_t>(PlaneCount()));
  decodedStride_.resize(static_cast<std::size_t>(PlaneCount()));
  for (std::int32_t p = 0; p < PlaneCount(); ++p) {
    const std::int32_t sx = p > 0 ? subX_ : 0;
    const std::int32_t sy = p > 0 ? subY_ : 0;
    const std::int32_t breite = (sbUnits_ >> sx) + 2;
    const std::int32_t hoehe = (sbUnits_ >> sy) + 2;
    auto& feld = decoded_[static_cast<std::size_t>(p)];
    feld.assign(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe), 0);
    decodedStride_[static_cast<std::size_t>(p)] = breite;
    // Units left up to the tile's right edge. The row above counts as decoded just that far, which
    // includes the start of the superblock to the upper right if the tile has one.
    const std::int32_t sbBreite4 = (miColEnd_ - c) >> sx;
    const std::int32_t sbHoehe4 = (miRowEnd_ - r) >> sy;
    for (std::int32_t y = -1; y <= (sbUnits_ >> sy); ++y)
      for (std::int32_t x = -1; x <= (sbUnits_ >> sx); ++x)
        if ((y < 0 && x < sbBreite4) || (x < 0 && y < sbHoehe4))
          feld[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x + 1)] =
              1;
    // The unit to the lower left belongs to a superblock that is decoded later, so the flag the
    // loop set there is taken back.
    feld[static_cast<std::size_t>((sbUnits_ >> sy) + 1) * static_cast<std::size_t>(breite)] = 0;
  }
}

// Coordinates are 4x4 units of the plane, relative to the superblock. Whatever lies outside the
// grid counts as not decoded, so prediction repeats known samples instead of reading unfinished
// ones.
bool Av1FrameReconstructor::BlockDecoded(std::int32_t plane, std::int32_t y, std::int32_t x) const {
  if (plane < 0 || static_cast<std::size_t>(plane) >= decoded_.size()) return false;
  const std::int32_t breite = decodedStride_[static_cast<std::size_t>(plane)];
  const auto& feld = decoded_[static_cast<std::size_t>(plane)];
  const std::int32_t hoehe = static_cast<std::int32_t>(feld.size()) / breite;
  if (x < -1 || y < -1 || x + 1 >= breite || y + 1 >= hoehe) return false;
  return feld[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x + 1)] !=
         0;
}

void Av1FrameReconstructor::SetBlockDecoded(std::int32_t plane, std::int32_t y, std::int32_t x) {
  if (plane < 0 || static_cast<std::size_t>(plane) >= decoded_.size()) return;
  const std::int32_t breite = decodedStride_[static_cast<std::size_t>(plane)];
  auto& feld = decoded_[static_cast<std::size_t>(plane)];
  const std::int32_t hoehe = static_cast<std::int32_t>(feld.size()) / breite;
  if (x < -1 || y < -1 || x + 1 >= breite || y + 1 >= hoehe) return;
  feld[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x + 1)] = 1;
}

// Tests against the tile, not the frame. Contexts and prediction depend on it to stay within the
// tile; the frame's own edges are covered too, as tiles end there.
bool Av1FrameReconstructor::IsInside(std::int32_t row, std::int32_t col) const noexcept {
  return col >= miColStart_ && col < miColEnd_ && row >= miRowStart_ && row < miRowEnd_;
}

// Reads how a square is divided and decodes the parts in coding order. A split recurses, while the
// other types go straight to DecodeBlock. Squares starting outside the frame return before reading
// a symbol, which is what a forced split at the frame edge relies on.
void Av1FrameReconstructor::DecodePartition(std::int32_t r, std::int32_t c, Av1BlockSize b) {
  if (r >= miRows_ || c >= miCols_ || depth_ > 8) return;
  const bool availU = IsInside(r - 1, c);
  const bool availL = IsInside(r, c - 1);
  // Half the edge in 4x4 units: 64 / 8 = 8. A quarter is then 4.
  const std::int32_t halb = Av1Partition::Width(b) / 8;
  const std::int32_t viertel = halb / 2;
  // Whether the lower half begins inside the frame. If it doesn't, the block can't stay whole, and
  // the stream carries a reduced choice or none.
  const bool hatZeilen = r + halb < miRows_;
  const bool hatSpalten = c + halb < miCols_;
  Av1PartitionType art = Av1PartitionType::None;
  // These sizes can't be divided further, so the stream holds no symbol for them.
  if (b == Av1BlockSize::Block4x4 || b == Av1BlockSize::Block4x8 || b == Av1BlockSize::Block8x4) {
    art = Av1PartitionType::None;
  } else if (hatZeilen && hatSpalten) {
    art = static_cast<Av1PartitionType>(decoder_->ReadSymbol(PartitionCdf(r, c, b, availU, availL)));
  } else if (hatSpalten) {
    // The lower half is outside, which leaves a choice between the upper half as one block and a
    // split.
    art = ReadSplitOr(r, c, b, availU, availL, true) ? Av1PartitionType::Split : Av1PartitionType::Horizontal;
  } else if (hatZeilen) {
    art = ReadSplitOr(r, c, b, availU, availL, false) ? Av1PartitionType::Split : Av1PartitionType::Vertical;
  } else {
    // Right and lower halves are both outside, so a split is implied and nothing is read.
    art = Av1PartitionType::Split;
  }
  const auto teil = Av1Partition::Subsize(art, b);
  const auto viertelGross = Av1Partition::Subsize(Av1PartitionType::Split, b);
  // Rejects combinations that have no block size. The four types from HorizontalA to VerticalB
  // also use the quarter square, so the dereferences below depend on this test.
  if (!teil || (art >= Av1PartitionType::HorizontalA && art <= Av1PartitionType::VerticalB && !viertelGross))
    throw basis::DatenFehler("AV1: die Blockaufteilung passt nicht zur Blockgroesse.");
  const Av1BlockSize sub = *teil;
  switch (art) {
    case Av1PartitionType::None: DecodeBlock(r, c, sub); break;
    case Av1PartitionType::Horizontal:
      DecodeBlock(r, c, sub);
      if (hatZeilen) DecodeBlock(r + halb, c, sub);
      break;
    case Av1PartitionType::Vertical:
      DecodeBlock(r, c, sub);
      if (hatSpalten) DecodeBlock(r, c + halb, sub);
      break;
    case Av1PartitionType::Split:
      ++depth_;
      // Upper left, upper right, lower left, lower right: each part finds the neighbours above and
      // to its left finished.
      DecodePartition(r, c, sub);
      DecodePartition(r, c + halb, sub);
      DecodePartition(r + halb, c, sub);
      DecodePartition(r + halb, c + halb, sub);
      --depth_;
      break;
    case Av1PartitionType::HorizontalA:
      DecodeBlock(r, c, *viertelGross);
      DecodeBlock(r, c + halb, *viertelGross);
      DecodeBlock(r + halb, c, sub);
      break;
    case Av1PartitionType::HorizontalB:
      DecodeBlock(r, c, sub);
      DecodeBlock(r + halb, c, *viertelGross);
      DecodeBlock(r + halb, c + halb, *viertelGross);
      break;
    case Av1PartitionType::VerticalA:
      DecodeBlock(r, c, *viertelGross);
      DecodeBlock(r + halb, c, *viertelGross);
      DecodeBlock(r, c + halb, sub);
      break;
    case Av1PartitionType::VerticalB:
      DecodeBlock(r, c, sub);
      DecodeBlock(r, c + halb, *viertelGross);
      DecodeBlock(r + halb, c + halb, *viertelGross);
      break;
    case Av1PartitionType::Horizontal4:
      for (std::int32_t i = 0; i < 4; ++i)
        if (i < 3 || r + viertel * 3 < miRows_) DecodeBlock(r + viertel * i, c, sub);
      break;
    case Av1PartitionType::Vertical4:
      for (std::int32_t i = 0; i < 4; ++i)
        if (i < 3 || c + viertel * 3 < miCols_) DecodeBlock(r, c + viertel * i, sub);
      break;
  }
}

// Chooses the partition statistics by block width and by whether the neighbours are divided more
// finely. For a 32x32 block bsl is 3; a 16-wide block above gives 2 and counts, a 32-high one on
// the left doesn't, so the context is 1.
std::span<std::uint16_t> Av1FrameReconstructor::PartitionCdf(std::int32_t r, std::int32_t c, Av1BlockSize b,
                                                             bool availU, bool availL) {
  const std::int32_t bsl = Log2(Av1Partition::Width(b) / 4);
  const auto oben = static_cast<Av1BlockSize>(Read<std::uint8_t>(r - 1, c, miSizes_, 0));
  const auto links = static_cast<Av1BlockSize>(Read<std::uint8_t>(r, c - 1, miSizes_, 0));
  const bool a = availU && Log2(Av1Partition::Width(oben) / 4) < bsl;
  const bool l = availL && Log2(Av1Partition::Height(links) / 4) < bsl;
  const auto ctx = static_cast<std::size_t>((l ? 2 : 0) + (a ? 1 : 0));
  switch (bsl) {
    case 1: return cdf_->PartitionW8Cdf[ctx];
    case 2: return cdf_->PartitionW16Cdf[ctx];
    case 3: return cdf_->PartitionW32Cdf[ctx];
    case 4: return cdf_->PartitionW64Cdf[ctx];
    default: return cdf_->PartitionW128Cdf[ctx];
  }
}

// Reads the two-way choice at the frame edge. It has no statistics of its own; the probability of
// a split is summed from the full partition CDF over the types that divide the visible half.
bool Av1FrameReconstructor::ReadSplitOr(std::int32_t r, std::int32_t c, Av1BlockSize b, bool availU, bool availL,
                                        bool horizontal) {
  const std::span<std::uint16_t> p = PartitionCdf(r, c, b, availU, availL);
  // The last entry is the adaptation counter, so the number of symbols is one less than the size.
  const std::int32_t n = static_cast<std::int32_t>(p.size()) - 1;
  const auto wahrsch = [&](Av1PartitionType t) -> std::int32_t {
    const auto k = static_cast<std::int32_t>(t);
    // Small blocks have fewer partition types; those missing from their table add nothing.
    if (k >= n) return 0;
    return p[static_cast<std::size_t>(k)] - (k > 0 ? p[static_cast<std::size_t>(k - 1)] : 0);
  };
  using P = Av1PartitionType;
  std::int32_t summe = 0;
  if (horizontal) {
    // The visible part is the upper half, so the types that divide it into left and right count.
    // HorizontalB is left out, because its upper half stays whole.
    summe = wahrsch(P::Vertical) + wahrsch(P::Split) + wahrsch(P::HorizontalA) + wahrsch(P::VerticalA) +
            wahrsch(P::VerticalB);
    // Four-strip types don't exist for 128x128, so that entry must not be read as one.
    if (b != Av1BlockSize::Block128x128) summe += wahrsch(P::Vertical4);
  } else {
    // Here the left half is visible, and the types count that divide it into top and bottom.
    // VerticalB keeps it whole and is left out.
    summe = wahrsch(P::Horizontal) + wahrsch(P::Split) + wahrsch(P::HorizontalA) + wahrsch(P::HorizontalB) +
            wahrsch(P::VerticalA);
    if (b != Av1BlockSize::Block128x128) summe += wahrsch(P::Horizontal4);
  }
  // A sum of 8192 gives {24576, 32768, 0}: symbol 1, the split, has a probability of one quarter.
  // The table is local, so whatever the decoder adapts in it is lost, and the real partition
  // statistics stay as they are.
  std::array<std::uint16_t, 3> cdf{static_cast<std::uint16_t>(std::clamp((1 << 15) - summe, 0, 1 << 15)),
                                   std::uint16_t{1 << 15}, 0};
  return decoder_->ReadSymbol(cdf) != 0;
}

// Decodes one block: modes and transform size first, then prediction and residual. The maps it
// fills are what blocks below and to the right read as context, so they have to be complete before
// the next block begins.
void Av1FrameReconstructor::DecodeBlock(std::int32_t r, std::int32_t c, Av1BlockSize b) {
  if (r >= miRows_ || c >= miCols_) return;
  SetBlockState(r, c, b);
  IntraFrameModeInfo();
  ReadBlockTxSize();
  const std::int32_t bw4 = Av1Partition::Width(b) / 4;
  const std::int32_t bh4 = Av1Partition::Height(b) / 4;
  // A skipped block brings no coefficients. Its contexts are cleared, as otherwise its neighbours
  // would go by values left from an earlier block.
  if (skip_) ResetBlockContext(bw4, bh4);
  for (std::int32_t y = 0; y < bh4; ++y)
    for (std::int32_t x = 0; x < bw4; ++x) {
      Store<std::uint8_t>(r + y, c + x, yModes_, static_cast<std::uint8_t>(yMode_));
      // Blocks without chroma leave the entry alone, so uvModes_ is meaningful only where a block
      // with chroma wrote it. FilterType picks its positions accordingly.
      if (hasChroma_) Store<std::uint8_t>(r + y, c + x, uvModes_, static_cast<std::uint8_t>(uvMode_));
    }
  Residual();
  for (std::int32_t y = 0; y < bh4; ++y)
    for (std::int32_t x = 0; x < bw4; ++x) {
      Store<std::uint8_t>(r + y, c + x, skips_, skip_ ? 1 : 0);
      Store<std::uint8_t>(r + y, c + x, miSizes_, static_cast<std::uint8_t>(b));
    }
}

// Sets position, size, chroma flag and neighbour availability for the current block. The methods
// called from DecodeBlock read these members, so this has to come first.
void Av1FrameReconstructor::SetBlockState(std::int32_t r, std::int32_t c, Av1BlockSize b) {
  miRow_ = r;
  miCol_ = c;
  miSize_ = b;
  const std::int32_t bw4 = Av1Partition::Width(b) / 4;
  const std::int32_t bh4 = Av1Partition::Height(b) / 4;
  // With subsampling, several blocks 4 samples wide or high share one chroma block, which is coded
  // with the last of them. Of four 4x4 blocks in 4:2:0, only the one at odd row and odd column has
  // chroma.
  if (bh4 == 1 && subY_ != 0 && (r & 1) == 0)
    hasChroma_ = false;
  else if (bw4 == 1 && subX_ != 0 && (c & 1) == 0)
    hasChroma_ = false;
  else
    hasChroma_ = PlaneCount() > 1;
  availU_ = IsInside(r - 1, c);
  availL_ = IsInside(r, c - 1);
  availUChroma_ = availU_;
  availLChroma_ = availL_;
  if (hasChroma_) {
    // That shared chroma block starts one unit before the current luma block, so its neighbour
    // above lies two rows up; the left side works the same way.
    if (subY_ != 0 && bh4 == 1) availUChroma_ = IsInside(r - 2, c);
    if (subX_ != 0 && bw4 == 1) availLChroma_ = IsInside(r, c - 2);
  } else {
    availUChroma_ = false;
    availLChroma_ = false;
  }
}

void Av1FrameReconstructor::ResetBlockContext(std::int32_t bw4, std::int32_t bh4) {
  for (std::int32_t p = 0; p < (hasChroma_ ? 3 : 1); ++p) {
    const std::int32_t sx = p > 0 ? subX_ : 0;
    const std::int32_t sy = p > 0 ? subY_ : 0;
    // The end is added before shifting. In 4:2:0 a 4x4 block at column 3 gives 1 to 2; shifting
    // start and width separately would give 1 to 1.
    coefContext_->Clear(p, miCol_ >> sx, (miCol_ + bw4) >> sx, miRow_ >> sy, (miRow_ + bh4) >> sy);
  }
}

// Reads the modes in syntax order. The skip flag comes first, because ReadCdef depends on it, and
// the luma mode comes before chroma, as it selects the chroma statistics.
void Av1FrameReconstructor::IntraFrameModeInfo() {
  skip_ = ReadSkip();
  ReadCdef();
  // Neighbouring modes are reduced to five classes for the context. A missing neighbour takes the
  // class of mode 0, and the remainder by 13 keeps the table index in range.
  const auto oben = static_cast<std::size_t>(
      intraModusKontext[availU_ ? Read<std::uint8_t>(miRow_ - 1, miCol_, yModes_, 0) % 13 : 0]);
  const auto links = static_cast<std::size_t>(
      intraModusKontext[availL_ ? Read<std::uint8_t>(miRow_, miCol_ - 1, yModes_, 0) % 13 : 0]);
  yMode_ = static_cast<Av1IntraMode>(Symbol(*decoder_, cdf_->IntraFrameYModeCdf[oben][links]));
  angleDeltaY_ = ReadAngleDelta(yMode_);
  // These members still hold the previous block's values. They are reset here because the branches
  // below don't set each of them.
  uvMode_ = Av1IntraMode::Dc;
  cfl_ = false;
  cflAlphaU_ = cflAlphaV_ = 0;
  angleDeltaUV_ = 0;
  if (hasChroma_) {
    const auto y = static_cast<std::size_t>(yMode_);
    if (CflAllowed()) {
      const std::int32_t uv = Symbol(*decoder_, cdf_->UvModeCflAllowedCdf[y]);
      // Symbol 13, one past the regular modes, means chroma from luma. uvMode_ then stays Dc, so
      // ReadAngleDelta reads nothing, and Dc is also the base onto which the luma part is added.
      if (uv == 13) {
        cfl_ = true;
        ReadCflAlphas();
      } else {
        uvMode_ = static_cast<Av1IntraMode>(uv);
      }
    } else {
      uvMode_ = static_cast<Av1IntraMode>(Symbol(*decoder_, cdf_->UvModeCflNotAllowedCdf[y]));
    }
    angleDeltaUV_ = ReadAngleDelta(uvMode_);
  }
  FilterIntraModeInfo();
}

// The context counts the skipped neighbours, 0 to 2.
bool Av1FrameReconstructor::ReadSkip() {
  std::int32_t ctx = 0;
  if (availU_) ctx += Read<std::uint8_t>(miRow_ - 1, miCol_, skips_, 0);
  if (availL_) ctx += Read<std::uint8_t>(miRow_, miCol_ - 1, skips_, 0);
  return Symbol(*decoder_, cdf_->SkipCdf[static_cast<std::size_t>(std::min(ctx, 2))]) != 0;
}

// Reads the CDEF index of a 64x64 area, which the stream carries with the first block there that
// isn't skipped. If the whole area is skipped, the entry stays -1 and the filter passes it by.
void Av1FrameReconstructor::ReadCdef() {
  if (skip_ || frame_.CodedLossless || !sequence_.EnableCdef || frame_.allow_intrabc) return;
  // Rounds down to the corner of the 64x64 area: unit 21 becomes 16. CdefBlock looks the index up
  // at the same corner.
  const std::int32_t r = miRow_ & ~15;
  const std::int32_t c = miCol_ & ~15;
  if (Read<std::int32_t>(r, c, cdefIdx_, 0) != -1) return;
  const auto wert = static_cast<std::int32_t>(decoder_->ReadLiteral(frame_.cdef_bits));
  const std::int32_t w4 = Av1Partition::Width(miSize_) / 4;
  const std::int32_t h4 = Av1Partition::Height(miSize_) / 4;
  // A block of 128 covers several such areas but carries one index, so it is entered at the corner
  // of each.
  for (std::int32_t i = r; i < r + h4; i += 16)
    for (std::int32_t j = c; j < c + w4; j += 16) Store<std::int32_t>(i, j, cdefIdx_, wert);
}

// Only modes 1 to 8 have a direction to refine, and blocks below 8x8 have no refinement. Symbol 0
// means -3 and symbol 3 no change. In the other cases no symbol is read.
std::int32_t Av1FrameReconstructor::ReadAngleDelta(Av1IntraMode mode) {
  if (miSize_ < Av1BlockSize::Block8x8) return 0;
  const auto m = static_cast<std::int32_t>(mode);
  if (m < 1 || m > 8) return 0;
  return Symbol(*decoder_, cdf_->AngleDeltaCdf[static_cast<std::size_t>(m - 1)]) - 3;
}

// Lossless frames use 4x4 transforms throughout, so there the chroma block must itself be 4x4.
// Otherwise neither side of the luma block may exceed 32.
bool Av1FrameReconstructor::CflAllowed() const {
  if (frame_.CodedLossless) {
    const auto rest = PlaneResidualSize(miSize_, 1);
    return rest && *rest == Av1BlockSize::Block4x4;
  }
  return std::max(Av1Partition::Width(miSize_), Av1Partition::Height(miSize_)) <= 32;
}

// One symbol holds both signs, each 0 for zero, 1 for negative and 2 for positive. The added 1
// leaves out the case of both being zero. Symbol 4 gives 5 / 3 = 1 and 5 % 3 = 2: U negative, V
// positive. Magnitudes follow for non-zero signs alone.
void Av1FrameReconstructor::ReadCflAlphas() {
  const std::int32_t zeichen = Symbol(*decoder_, cdf_->CflSignCdf);
  const std::int32_t signU = (zeichen + 1) / 3;
  const std::int32_t signV = (zeichen + 1) % 3;
  cflAlphaU_ = 0;
  cflAlphaV_ = 0;
  if (signU != 0) {
    cflAlphaU_ = 1 + Symbol(*decoder_, cdf_->CflAlphaCdf[static_cast<std::size_t>((signU - 1) * 3 + signV)]);
    if (signU == 1) cflAlphaU_ = -cflAlphaU_;
  }
  if (signV != 0) {
    cflAlphaV_ = 1 + Symbol(*decoder_, cdf_->CflAlphaCdf[static_cast<std::size_t>((signV - 1) * 3 + signU)]);
    if (signV == 1) cflAlphaV_ = -cflAlphaV_;
  }
}

void Av1FrameReconstructor::FilterIntraModeInfo() {
  // Cleared first, since PredictIntra and ReadTransformType look at the flag for blocks that never
  // read it.
  useFilterIntra_ = false;
  filterIntraMode_ = 0;
  if (sequence_.EnableFilterIntra && yMode_ == Av1IntraMode::Dc &&
      std::max(Av1Partition::Width(miSize_), Av1Partition::Height(miSize_)) <= 32) {
    useFilterIntra_ = Symbol(*decoder_, cdf_->FilterIntraCdf[static_cast<std::size_t>(miSize_)]) != 0;
    if (useFilterIntra_) filterIntraMode_ = Symbol(*decoder_, cdf_->FilterIntraModeCdf);
  }
}

// Sets the one luma transform size of the block and records it over the block's area, where
// TxDepthContext finds it for later neighbours.
void Av1FrameReconstructor::ReadBlockTxSize() {
  txSize_ = frame_.CodedLossless ? Av1TransformSize::Tx4x4 : ReadTxSize();
  const std::int32_t bw4 = Av1Partition::Width(miSize_) / 4;
  const std::int32_t bh4 = Av1Partition::Height(miSize_) / 4;
  for (std::int32_t r = miRow_; r < miRow_ + bh4; ++r)
    for (std::int32_t c = miCol_; c < miCol_ + bw4; ++c)
      Store<std::uint8_t>(r, c, txSizes_, static_cast<std::uint8_t>(txSize_));
}

// Returns the largest fitting transform, or, where the frame allows a choice, that size split as
// often as the depth symbol says: 32x32 with depth 2 goes to 16x16 and then 8x8.
Av1TransformSize Av1FrameReconstructor::ReadTxSize() {
  const Av1TransformSize groesste = MaxTxSizeRect(miSize_);
  if (miSize_ == Av1BlockSize::Block4x4 || frame_.TxMode != 2) return groesste;
  const auto ctx = static_cast<std::size_t>(TxDepthContext(groesste));
  const std::int32_t tiefeMax = MaxTxDepth(miSize_);
  std::int32_t tiefe = 0;
  if (tiefeMax <= 1)
    tiefe = Symbol(*decoder_, cdf_->Tx8x8Cdf[ctx]);
  else if (tiefeMax == 2)
    tiefe = Symbol(*decoder_, cdf_->Tx16x16Cdf[ctx]);
  else if (tiefeMax == 3)
    tiefe = Symbol(*decoder_, cdf_->Tx32x32Cdf[ctx]);
  else
    tiefe = Symbol(*decoder_, cdf_->Tx64x64Cdf[ctx]);
  Av1TransformSize t = groesste;
  for (std::int32_t i = 0; i < tiefe; ++i) t = SplitTxSize(t);
  return t;
}

// Counts the neighbours whose transform is at least as wide (above) or as high (left) as this
// block's largest one, which gives 0 to 2.
std::int32_t Av1FrameReconstructor::TxDepthContext(Av1TransformSize maxRect) const {
  const std::int32_t obenW =
      availU_ ? Breite(static_cast<Av1TransformSize>(Read<std::uint8_t>(miRow_ - 1, miCol_, txSizes_, 0))) : 0;
  const std::int32_t linksH =
      availL_ ? Hoehe(static_cast<Av1TransformSize>(Read<std::uint8_t>(miRow_, miCol_ - 1, txSizes_, 0))) : 0;
  return (obenW >= Breite(maxRect) ? 1 : 0) + (linksH >= Hoehe(maxRect) ? 1 : 0);
}

void Av1FrameReconstructor::Residual() {
  ForEachTransformBlock(0, 2,
                        [this](std::int32_t plane, std::int32_t bx, std::int32_t by, Av1TransformSize t, std::int32_t x,
                               std::int32_t y) { TransformBlock(plane, bx, by, t, x, y); });
}

// Calls the action for the transform blocks of the current block in coding order. Blocks larger
// than 64 are handled in 64x64 pieces, and a piece finishes luma and both chroma planes before the
// next one starts.
void Av1FrameReconstructor::ForEachTransformBlock(std::int32_t firstPlane, std::int32_t lastPlane,
                                                  const Aktion& action) {
  const std::int32_t breitenStuecke = std::max(1, Av1Partition::Width(miSize_) >> 6);
  const std::int32_t hoehenStuecke = std::max(1, Av1Partition::Height(miSize_) >> 6);
  const Av1BlockSize stueck = breitenStuecke > 1 || hoehenStuecke > 1 ? Av1BlockSize::Block64x64 : miSize_;
  // A block without chroma stops after plane 0.
  const std::int32_t letzte = std::min(lastPlane, hasChroma_ ? 2 : 0);
  for (std::int32_t cy = 0; cy < hoehenStuecke; ++cy)
    for (std::int32_t cx = 0; cx < breitenStuecke; ++cx)
      for (std::int32_t p = firstPlane; p <= letzte; ++p) {
        const Av1TransformSize t = frame_.CodedLossless ? Av1TransformSize::Tx4x4 : PlaneTxSize(p);
        const auto rest = PlaneResidualSize(stueck, p);
        if (!rest) continue;
        const std::int32_t sx = p > 0 ? subX_ : 0;
        const std::int32_t sy = p > 0 ? subY_ : 0;
        const std::int32_t schrittX = Breite(t) >> 2;
        const std::int32_t schrittY = Hoehe(t) >> 2;
        const std::int32_t w4 = Av1Partition::Width(*rest) / 4;
        const std::int32_t h4 = Av1Partition::Height(*rest) / 4;
        // Dropping the lowest bit moves the shared chroma block of small luma blocks to its true
        // start: in 4:2:0, column 3 gives (3 >> 1) * 4 = 4.
        const std::int32_t baseX = (miCol_ >> sx) * 4;
        const std::int32_t baseY = (miRow_ >> sy) * 4;
        for (std::int32_t y = 0; y < h4; y += schrittY)
          for (std::int32_t x = 0; x < w4; x += schrittX)
            action(p, baseX, baseY, t, x + ((cx << 4) >> sx), y + ((cy << 4) >> sy));
      }
}

// Luma uses the size read from the stream. Chroma has no symbol for it and takes the largest that
// fits, but no side of 64: 16x64 becomes 16x32, and 64x64 becomes 32x32.
Av1TransformSize Av1FrameReconstructor::PlaneTxSize(std::int32_t plane) const {
  if (plane == 0) return txSize_;
  const auto rest = PlaneResidualSize(miSize_, plane);
  const Av1TransformSize uv = MaxTxSizeRect(rest ? *rest : Av1BlockSize::Block4x4);
  if (Breite(uv) == 64 || Hoehe(uv) == 64) {
    if (Breite(uv) == 16) return Av1TransformSize::Tx16x32;
    if (Hoehe(uv) == 16) return Av1TransformSize::Tx32x16;
    return Av1TransformSize::Tx32x32;
  }
  return uv;
}

// Size of the block in the given plane, looked up with four entries per block size, one for each
// mix of horizontal and vertical subsampling. Nullopt means that this mix leaves no valid block.
std::optional<Av1BlockSize> Av1FrameReconstructor::PlaneResidualSize(Av1BlockSize size, std::int32_t plane) const {
  const std::int32_t sx = plane > 0 ? subX_ : 0;
  const std::int32_t sy = plane > 0 ? subY_ : 0;
  const auto i = static_cast<std::size_t>(size) * 4 + static_cast<std::size_t>(sx) * 2 + static_cast<std::size_t>(sy);
  if (i >= std::size(Subsampled_Size) || Subsampled_Size[i] == blockUngueltig) return std::nullopt;
  return static_cast<Av1BlockSize>(Subsampled_Size[i]);
}

// Sides are capped at 64, the largest transform, so a 128x128 block starts from 64x64.
Av1TransformSize Av1FrameReconstructor::MaxTxSizeRect(Av1BlockSize size) {
  return FindeTx(std::min(Av1Partition::Width(size), 64), std::min(Av1Partition::Height(size), 64))
      .value_or(Av1TransformSize::Tx4x4);
}

Av1TransformSize Av1FrameReconstructor::SplitTxSize(Av1TransformSize size) {
  return teileTx[static_cast<std::size_t>(std::clamp(static_cast<std::int32_t>(size), 0, 18))];
}

std::int32_t Av1FrameReconstructor::MaxTxDepth(Av1BlockSize size) {
  return tiefeJeBlock[static_cast<std::size_t>(std::clamp(static_cast<std::int32_t>(size), 0, 21))];
}

Av1TransformType Av1FrameReconstructor::ModeToTxfm(std::int32_t uvMode) {
  return modusZuTyp[static_cast<std::size_t>(std::clamp(uvMode, 0, 13))];
}

// Chooses the set of transform types a size may use. A long side of 32 or more leaves DCT alone
// (0); 16x16 or a frame with the reduced set gives the smaller set (2); the rest uses the larger
// one (1). So 8x16 is in set 1, 8x32 in set 0.
std::int32_t Av1FrameReconstructor::TxSet(Av1TransformSize size) const {
  const std::int32_t oben = Av1TransformSizeInfo::SquareUp(size);
  if (oben >= 3) return 0;
  if (frame_.reduced_tx_set || Av1TransformSizeInfo::Square(size) == 2) return 2;
  return 1;
}

// Converts a transform block's place into the coordinate systems in use. Start and Max are samples
// of the plane, Row and Col are luma 4x4 units. In 4:2:0 chroma, baseX 32 and x 2 give StartX 40
// and Col (40 << 1) >> 2 = 20, which is 4 within a 64-wide superblock.
Av1FrameReconstructor::TxGeometry Av1FrameReconstructor::Geometry(std::int32_t plane, std::int32_t baseX,
                                                                  std::int32_t baseY, Av1TransformSize size,
                                                                  std::int32_t x, std::int32_t y) const {
  const std::int32_t sx = plane > 0 ? subX_ : 0;
  const std::int32_t sy = plane > 0 ? subY_ : 0;
  TxGeometry g;
  g.StartX = baseX + 4 * x;
  g.StartY = baseY + 4 * y;
  g.Row = (g.StartY << sy) >> 2;
  g.Col = (g.StartX << sx) >> 2;
  const std::int32_t maske = sequence_.Use128x128Superblock ? 31 : 15;
  g.SubBlockMiRow = g.Row & maske;
  g.SubBlockMiCol = g.Col & maske;
  g.StepX = Breite(size) >> 2;
  g.StepY = Hoehe(size) >> 2;
  g.MaxX = (miCols_ * 4) >> sx;
  g.MaxY = (miRows_ * 4) >> sy;
  // Only the start has to be inside; the block itself may reach over the edge, and the writing
  // code clips.
  g.Inside = g.StartX < g.MaxX && g.StartY < g.MaxY;
  return g;
}

// Tells which neighbouring samples prediction may use. Left and above exist inside the block or if
// the neighbouring block is in the tile. The two far corners depend on coding order and are looked
// up in the flags of the current superblock.
void Av1FrameReconstructor::Neighbours(std::int32_t plane, const TxGeometry& g, std::int32_t x, std::int32_t y,
                                       bool& haveLeft, bool& haveAbove, bool& haveAboveRight,
                                       bool& haveBelowLeft) const {
  const std::int32_t sx = plane > 0 ? subX_ : 0;
  const std::int32_t sy = plane > 0 ? subY_ : 0;
  haveLeft = (plane == 0 ? availL_ : availLChroma_) || x > 0;
  haveAbove = (plane == 0 ? availU_ : availUChroma_) || y > 0;
  haveAboveRight = BlockDecoded(plane, (g.SubBlockMiRow >> sy) - 1, (g.SubBlockMiCol >> sx) + g.StepX);
  haveBelowLeft = BlockDecoded(plane, (g.SubBlockMiRow >> sy) + g.StepY, (g.SubBlockMiCol >> sx) - 1);
}

// Handles one transform block: predict, add the residual, then mark it as decoded. The steps can't
// be swapped, because the residual is added onto the prediction and the next block predicts from
// the sum.
void Av1FrameReconstructor::TransformBlock(std::int32_t plane, std::int32_t baseX, std::int32_t baseY,
                                           Av1TransformSize size, std::int32_t x, std::int32_t y) {
  const TxGeometry g = Geometry(plane, baseX, baseY, size, x, y);
  // Blocks that start outside the frame have no data in the stream, so nothing may be read for
  // them.
  if (!g.Inside) return;
  const std::int32_t sx = plane > 0 ? subX_ : 0;
  const std::int32_t sy = plane > 0 ? subY_ : 0;
  const Av1IntraMode modus = plane == 0 ? yMode_ : (cfl_ ? Av1IntraMode::Dc : uvMode_);
  bool links = false;
  bool oben = false;
  bool obenRechts = false;
  bool untenLinks = false;
  Neighbours(plane, g, x, y, links, oben, obenRechts, untenLinks);
  PredictIntra(plane, g.StartX, g.StartY, links, oben, obenRechts, untenLinks, modus, size, g.MaxX - 1, g.MaxY - 1);
  // Works on top of the Dc prediction just written and needs the block's luma finished, which the
  // plane order of ForEachTransformBlock ensures.
  if (plane > 0 && cfl_) PredictChromaFromLuma(plane, g.StartX, g.StartY, size);
  if (plane == 0) {
    // Remembers how far luma has been reconstructed. Transform blocks outside the frame return
    // earlier, so chroma from luma won't read past the last real one.
    maxLumaW_ = g.StartX + 4 * g.StepX;
    maxLumaH_ = g.StartY + 4 * g.StepY;
  }
  if (!skip_) {
    const std::int32_t x4 = g.StartX >> 2;
    const std::int32_t y4 = g.StartY >> 2;
    const auto rest = PlaneResidualSize(miSize_, plane).value_or(Av1BlockSize::Block4x4);
    struct Ort {
      std::int32_t Plane, X4, Y4;
      Av1TransformSize Size;
    } const ort{plane, x4, y4, size};
    // Two pointers: small enough for std::function to hold without allocating.
    const std::function<Av1TransformType()> typLesen = [this, o = &ort]() {
      // Passed as a callback, since in AV1 the luma transform type stands in the middle of the
      // coefficient syntax, after the flag for an empty block. Chroma reads nothing here and
      // derives its type.
      if (o->Plane == 0) ReadTransformType(o->X4, o->Y4, o->Size);
      return ComputeTxType(o->Plane, o->Size, o->X4, o->Y4);
    };
    Av1Coefficients& k = koeffizienten_;
    Av1CoefficientReader::Read(decoder_, coefCdfs_.get(), coefContext_.get(), plane, x4, y4, size,
                               Av1TransformType::DctDct, Av1Partition::Width(rest), Av1Partition::Height(rest),
                               typLesen, k);
    if (k.Eob == 0 && plane == 0) {
      for (std::int32_t i = 0; i < g.StepY; ++i)
        for (std::int32_t j = 0; j < g.StepX; ++j)
          Store<std::uint8_t>(y4 + i, x4 + j, txTypes_, static_cast<std::uint8_t>(Av1TransformType::DctDct));
    }
    // Without coefficients the prediction already is the result.
    if (k.Eob > 0) Reconstruct(plane, g.StartX, g.StartY, size, k.Levels, k.Type);
  }
  for (std::int32_t i = 0; i < g.StepY; ++i)
    for (std::int32_t j = 0; j < g.StepX; ++j) {
      // Done for skipped blocks too: their samples are just as usable for prediction, and
      // deblocking needs the transform size on both sides of an edge.
      SetBlockDecoded(plane, (g.SubBlockMiRow >> sy) + i, (g.SubBlockMiCol >> sx) + j);
      StoreLoopfilterTxSize(plane, (g.Row >> sy) + i, (g.Col >> sx) + j, size);
    }
}

// Collects the row above and the column to the left, runs the predictor and copies the result into
// the plane. Samples that aren't there are replaced, so the predictor gets complete edges.
void Av1FrameReconstructor::PredictIntra(std::int32_t plane, std::int32_t x, std::int32_t y, bool haveLeft,
                                         bool haveAbove, bool haveAboveRight, bool haveBelowLeft, Av1IntraMode mode,
                                         Av1TransformSize size, std::int32_t maxX, std::int32_t maxY) {
  Av1FramePlane& e = Plane(plane);
  const std::int32_t w = Breite(size);
  const std::int32_t h = Hoehe(size);
  const std::int32_t basis = 1 << (bitDepth_ - 1);
  const auto n = static_cast<std::size_t>(w + h);
  // One buffer for both edges, above first, then left. It must get its final size before the spans
  // are taken, as a later resize could leave them dangling. Each edge has w + h samples, because
  // directional modes reach past the block.
  kante_.resize(2 * n);
  const std::span<std::int32_t> oben(kante_.data(), n);
  const std::span<std::int32_t> links(kante_.data() + n, n);
  // Last usable column above; positions beyond it repeat that sample. For an 8 wide block at x =
  // 16 this is 23, or 31 if the upper right is decoded, and never past the frame.
  const std::int32_t obenGrenze = std::min(maxX, x + (haveAboveRight ? 2 * w : w) - 1);
  const std::int32_t linksGrenze = std::min(maxY, y + (haveBelowLeft ? 2 * h : h) - 1);
  if (haveAbove) {
    for (std::size_t i = 0; i < n; ++i) oben[i] = e.At(std::min(obenGrenze, x + static_cast<std::int32_t>(i)), y - 1);
  } else {
    // Without a row above, the nearest left sample stands in; with neither, a value just below
    // mid-grey, 127 at 8 bits. The left edge mirrors this with 129.
    std::fill(oben.begin(), oben.end(), haveLeft ? e.At(x - 1, y) : basis - 1);
  }
  if (haveLeft) {
    for (std::size_t i = 0; i < n; ++i) links[i] = e.At(x - 1, std::min(linksGrenze, y + static_cast<std::int32_t>(i)));
  } else {
    std::fill(links.begin(), links.end(), haveAbove ? e.At(x, y - 1) : basis + 1);
  }
  // The corner falls back from the true corner to the first sample above, then to the first on the
  // left, then to mid-grey.
  std::int32_t ecke = basis;
  if (haveAbove && haveLeft)
    ecke = e.At(x - 1, y - 1);
  else if (haveAbove)
    ecke = e.At(x, y - 1);
  else if (haveLeft)
    ecke = e.At(x - 1, y);
  std::vector<std::int32_t>& pred = vorhersage_;
  if (plane == 0 && useFilterIntra_) {
    Av1IntraPrediction::PredictFilterIntra(filterIntraMode_, w, h, oben, links, ecke, bitDepth_, pred);
  } else {
    Av1IntraPrediction::Predict(mode, w, h, oben, links, ecke, haveAbove, haveLeft, bitDepth_,
                                plane == 0 ? angleDeltaY_ : angleDeltaUV_, sequence_.EnableIntraEdgeFilter,
                                FilterType(plane), maxX - x + 1, maxY - y + 1, pred);
  }
  // Av1FramePlane::Set's clipping, once per row.
  const std::int32_t ab = std::max(0, -x);
  // Cuts the copied columns to the plane: a 16 wide block at x = 40 in a plane 48 wide keeps 8.
  // Rows outside are left out in the loop.
  const std::int32_t bis = std::min(w, e.Width() - x);
  for (std::int32_t i = 0; i < h; ++i) {
    if (y + i < 0 || y + i >= e.Height() || ab >= bis) continue;
    std::copy(pred.begin() + static_cast<std::ptrdiff_t>(i) * w + ab,
              pred.begin() + static_cast<std::ptrdiff_t>(i) * w + bis,
              e.Samples().begin() + static_cast<std::ptrdiff_t>(y + i) * e.Width() + x + ab);
  }
}

// Returns 1 if the block above or to the left uses one of the smooth modes, which Predict takes
// into account when it filters the edges.
std::int32_t Av1FrameReconstructor::FilterType(std::int32_t plane) const {
  bool glatt = false;
  if (plane == 0 ? availU_ : availUChroma_) {
    std::int32_t r = miRow_ - 1;
    std::int32_t c = miCol_;
    if (plane > 0) {
      // Chroma modes of small blocks are stored at the odd unit of a pair, so the lookup moves
      // there. In 4:2:0 a block at column 4 looks at column 5 above, and one at row 5 goes up to
      // row 3, not 4. The left side does the same with the axes swapped.
      if (subX_ != 0 && (miCol_ & 1) == 0) ++c;
      if (subY_ != 0 && (miRow_ & 1) != 0) --r;
    }
    glatt = IsSmooth(r, c, plane);
  }
  if (plane == 0 ? availL_ : availLChroma_) {
    std::int32_t r = miRow_;
    std::int32_t c = miCol_ - 1;
    if (plane > 0) {
      if (subX_ != 0 && (miCol_ & 1) != 0) --c;
      if (subY_ != 0 && (miRow_ & 1) == 0) ++r;
    }
    glatt = glatt || IsSmooth(r, c, plane);
  }
  return glatt ? 1 : 0;
}

bool Av1FrameReconstructor::IsSmooth(std::int32_t row, std::int32_t col, std::int32_t plane) const {
  const auto m = static_cast<Av1IntraMode>(Read<std::uint8_t>(row, col, plane == 0 ? yModes_ : uvModes_, 0));
  return m == Av1IntraMode::Smooth || m == Av1IntraMode::SmoothVertical || m == Av1IntraMode::SmoothHorizontal;
}

// Adds the luma detail of the block to its chroma prediction: the luma samples are averaged down
// to chroma size, their mean is subtracted, and the difference is scaled with the signed factor of
// this plane.
void Av1FrameReconstructor::PredictChromaFromLuma(std::int32_t plane, std::int32_t startX, std::int32_t startY,
                                                  Av1TransformSize size) {
  const std::int32_t w = Breite(size);
  const std::int32_t h = Hoehe(size);
  const Av1FramePlane& luma = planes_[0];
  Av1FramePlane& e = Plane(plane);
  const std::int32_t alpha = plane == 1 ? cflAlphaU_ : cflAlphaV_;
  cflLuma_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::int64_t* l = cflLuma_.data();
  std::int64_t summe = 0;
  const std::int32_t lumaBreite = luma.Width();
  const std::int32_t lumaHoehe = luma.Height();
  const std::int32_t* lumaProben = luma.Samples().data();
  // The clamps of Av1FramePlane::At, done once per row and column instead of per sample.
  const auto spalteIn = [lumaBreite](std::int32_t x) { return std::clamp(x, 0, lumaBreite - 1); };
  const auto zeileIn = [lumaHoehe](std::int32_t y) { return std::clamp(y, 0, lumaHoehe - 1); };
  for (std::int32_t i = 0; i < h; ++i) {
    // Stops at the last luma rows that were reconstructed and repeats them. Rows beyond belong to
    // no decoded transform block yet. Columns are limited in the same way.
    const std::int32_t ly = std::min((startY + i) << subY_, maxLumaH_ - (1 << subY_));
    const std::int32_t* zeile0 = lumaProben + static_cast<std::ptrdiff_t>(zeileIn(ly)) * lumaBreite;
    const std::int32_t* zeile1 = lumaProben + static_cast<std::ptrdiff_t>(zeileIn(ly + 1)) * lumaBreite;
    for (std::int32_t j = 0; j < w; ++j) {
      const std::int32_t lx = std::min((startX + j) << subX_, maxLumaW_ - (1 << subX_));
      const std::int32_t x0 = spalteIn(lx);
      const std::int32_t x1 = spalteIn(lx + 1);
      std::int64_t t = zeile0[x0];
      if (subX_ != 0) t += zeile0[x1];
      if (subY_ != 0) {
        t += zeile1[x0];
        if (subX_ != 0) t += zeile1[x1];
      }
      // Brings each format to eight times the average luma: four summed samples are doubled in
      // 4:2:0, a single one is multiplied by 8 in 4:4:4.
      const std::int64_t v = t << (3 - subX_ - subY_);
      l[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)] = v;
      summe += v;
    }
  }
  // The number of samples is a power of two, so the mean is a rounded shift, by 6 for 8x8.
  const std::int64_t mittel =
      Round2(summe, Av1InverseTransform::WidthLog2(size) + Av1InverseTransform::HeightLog2(size));
  const std::int64_t hoechst = (std::int64_t{1} << bitDepth_) - 1;
  // Only samples inside the plane change.
  const std::int32_t spalteAb = std::max(0, -startX);
  const std::int32_t spalteBis = std::min(w, e.Width() - startX);
  const std::int32_t zeileBis = std::min(h, e.Height() - startY);
  for (std::int32_t i = std::max(0, -startY); i < zeileBis; ++i) {
    std::int32_t* zeile = e.Samples().data() + static_cast<std::ptrdiff_t>(startY + i) * e.Width() + startX;
    const std::int64_t* lz = l + static_cast<std::ptrdiff_t>(i) * w;
    for (std::int32_t j = spalteAb; j < spalteBis; ++j) {
      // Luma is held in eighths and alpha counts in eighths as well, hence the shift by 6. A
      // difference of 10 is stored as 80; with alpha 4 that is 320, and 320 / 64 adds 5.
      const std::int64_t a = alpha * (lz[j] - mittel);
      // Rounds the magnitude, so that both signs behave alike: -96 gives -2, just as 96 gives 2,
      // where a plain rounded shift would give -1.
      const std::int64_t skaliert = a < 0 ? -Round2(-a, 6) : Round2(a, 6);
      zeile[j] = static_cast<std::int32_t>(std::clamp<std::int64_t>(zeile[j] + skaliert, 0, hoechst));
    }
  }
}

bool Av1FrameReconstructor::LumaTxTypeIsSignalled(Av1TransformSize size) const {
  return TxSet(size) != 0 && frame_.base_q_idx > 0;
}

// Reads the luma transform type if the stream carries one, otherwise takes DctDct. The result is
// stored in txTypes_, from where ComputeTxType fetches it straight afterwards.
void Av1FrameReconstructor::ReadTransformType(std::int32_t x4, std::int32_t y4, Av1TransformSize size) {
  Av1TransformType typ = Av1TransformType::DctDct;
  if (LumaTxTypeIsSignalled(size)) {
    const auto quadrat = static_cast<std::size_t>(Av1TransformSizeInfo::Square(size));
    // The statistics depend on the prediction direction. A filter-intra block has none in yMode_,
    // so its filter mode supplies one.
    const auto richtung = static_cast<std::size_t>(
        useFilterIntra_ ? filterRichtung[static_cast<std::size_t>(std::clamp(filterIntraMode_, 0, 4))] : yMode_);
    if (TxSet(size) == 1)
      typ = inversSatz1[static_cast<std::size_t>(
          Symbol(*decoder_, cdf_->IntraTxTypeSet1Cdf[std::min<std::size_t>(quadrat, 1)][richtung]))];
    else
      typ = inversSatz2[static_cast<std::size_t>(
          Symbol(*decoder_, cdf_->IntraTxTypeSet2Cdf[std::min<std::size_t>(quadrat, 2)][richtung]))];
  }
  for (std::int32_t i = 0; i < Hoehe(size) >> 2; ++i)
    for (std::int32_t j = 0; j < Breite(size) >> 2; ++j)
      Store<std::uint8_t>(y4 + i, x4 + j, txTypes_, static_cast<std::uint8_t>(typ));
}

// Gives the type used for the inverse transform. Luma returns what ReadTransformType stored, so
// that has to run first. Chroma derives it from its mode and falls back to DctDct if the set for
// this size lacks the type, as it does for 32x32.
Av1TransformType Av1FrameReconstructor::ComputeTxType(std::int32_t plane, Av1TransformSize size, std::int32_t x4,
                                                      std::int32_t y4) const {
  if (frame_.CodedLossless || Av1TransformSizeInfo::SquareUp(size) > 3) return Av1TransformType::DctDct;
  if (plane == 0) return static_cast<Av1TransformType>(Read<std::uint8_t>(y4, x4, txTypes_, 0));
  const Av1TransformType t = ModeToTxfm(cfl_ ? 13 : static_cast<std::int32_t>(uvMode_));
  return InSatz(TxSet(size), t) ? t : Av1TransformType::DctDct;
}

// Runs the filters in their fixed order: deblocking in place, then CDEF from the deblocked planes
// into copies, then restoration, which needs both. The planes must therefore keep the deblocked
// samples until the very end.
void Av1FrameReconstructor::ApplyPostFilters() {
  if (frame_.CodedLossless || frame_.allow_intrabc) return;
  ApplyDeblocking();
  bool restauriert = false;
  for (std::int32_t p = 0; p < PlaneCount(); ++p)
    restauriert |= frame_.FrameRestorationType[static_cast<std::size_t>(p)] != 0;
  // Without either filter the copies CDEF would make come back unchanged: spare them.
  if (!sequence_.EnableCdef && !restauriert) return;
  std::vector<std::vector<std::int32_t>> cdef = ApplyCdef();
  ApplyLoopRestoration(cdef);
}

// Filters plane by plane, with the vertical edges of the whole plane before the horizontal ones,
// since the second pass works on the output of the first. If both luma levels are 0, chroma is
// left alone too.
void Av1FrameReconstructor::ApplyDeblocking() {
  if (frame_.loop_filter_level[0] == 0 && frame_.loop_filter_level[1] == 0) return;
  for (std::int32_t p = 0; p < PlaneCount(); ++p) {
    // Levels 0 and 1 are for the two luma passes, 2 for U and 3 for V, hence p + 1.
    if (p > 0 && frame_.loop_filter_level[static_cast<std::size_t>(p + 1)] == 0) continue;
    // One 4x4 unit of subsampled chroma spans two luma units, so the loop moves by two to visit
    // each chroma edge once.
    const std::int32_t zeilenSchritt = p > 0 ? 1 << subY_ : 1;
    const std::int32_t spaltenSchritt = p > 0 ? 1 << subX_ : 1;
    for (std::int32_t durchgang = 0; durchgang < 2; ++durchgang)
      for (std::int32_t r = 0; r < miRows_; r += zeilenSchritt)
        for (std::int32_t c = 0; c < miCols_; c += spaltenSchritt) FilterEdge(p, durchgang, r, c);
  }
}

// Filters a piece of edge four samples long, the left (pass 0) or upper (pass 1) side of one unit,
// if a transform block begins there.
void Av1FrameReconstructor::FilterEdge(std::int32_t plane, std::int32_t pass, std::int32_t row, std::int32_t col) {
  if (plane < 0 || plane >= PlaneCount()) return;
  const std::int32_t x = col * 4;
  const std::int32_t y = row * 4;
  // The outer edges of the picture have no neighbour to smooth towards. Units past the picture
  // size are left out, although the planes contain them.
  if (x >= frame_.FrameWidth || y >= frame_.FrameHeight || (pass == 0 && x == 0) || (pass != 0 && y == 0)) return;
  const std::int32_t sx = plane > 0 ? subX_ : 0;
  const std::int32_t sy = plane > 0 ? subY_ : 0;
  // Moves to the odd unit of a subsampled pair. Shifting back gives the same plane position: row 4
  // becomes 5, and both give 2.
  row |= sy;
  col |= sx;
  const std::int32_t vorZeile = row - (pass != 0 ? 1 << sy : 0);
  const std::int32_t vorSpalte = col - (pass == 0 ? 1 << sx : 0);
  const Av1TransformSize tx = LoopfilterTxSizeAt(plane, row >> sy, col >> sx);
  const Av1TransformSize vorTx = LoopfilterTxSizeAt(plane, vorZeile >> sy, vorSpalte >> sx);
  const std::int32_t xp = x >> sx;
  const std::int32_t yp = y >> sy;
  // Transform blocks start at multiples of their own size, so the remainder tells whether an edge
  // is here: at 8 inside a 16 wide transform it is 8, and nothing is filtered.
  if (pass == 0 ? xp % Breite(tx) != 0 : yp % Hoehe(tx) != 0) return;
  const std::int32_t groesse = Av1Deblocking::Filtergroesse(pass == 0 ? Breite(tx) : Hoehe(tx),
                                                            pass == 0 ? Breite(vorTx) : Hoehe(vorTx), plane > 0);
  std::int32_t stufe = FilterLevel(row, col, plane, pass);
  // If this side has level 0, the level of the block across the edge decides.
  if (stufe == 0) stufe = FilterLevel(vorZeile, vorSpalte, plane, pass);
  if (stufe <= 0) return;
  const Av1Deblocking::Filterstaerke staerke = Av1Deblocking::Staerke(stufe, frame_.loop_filter_sharpness);
  Av1FramePlane& e = planes_[static_cast<std::size_t>(plane)];
  const std::int32_t dx = pass == 0 ? 1 : 0;
  const std::int32_t dy = pass == 0 ? 0 : 1;
  for (std::int32_t i = 0; i < 4; ++i)
    Av1Deblocking::FiltereKante(e.Samples(), e.Width(), e.Height(), xp + dy * i, yp + dx * i, dx, dy, groesse, plane,
                                staerke, bitDepth_);
}

// Level for a plane and pass. Position is ignored, as nothing varies by block in the frames
// accepted here. The delta counts double from level 32 on: with delta 1, level 20 becomes 21 and
// level 40 becomes 42.
std::int32_t Av1FrameReconstructor::FilterLevel(std::int32_t, std::int32_t, std::int32_t plane,
                                                std::int32_t pass) const {
  const std::size_t i = plane == 0 ? (pass == 0 ? 0 : 1) : static_cast<std::size_t>(std::clamp(plane, 1, 2) + 1);
  std::int32_t stufe = std::clamp(frame_.loop_filter_level[i], 0, 63);
  // Only intra blocks, no segments and no block deltas: the intra reference delta is all that varies.
  if (frame_.loop_filter_delta_enabled)
    stufe = std::clamp(stufe + (frame_.loop_filter_ref_deltas[0] * (1 << (stufe >> 5))), 0, 63);
  return stufe;
}

void Av1FrameReconstructor::StoreLoopfilterTxSize(std::int32_t plane, std::int32_t row, std::int32_t col,
                                                  Av1TransformSize size) {
  if (plane < 0 || plane >= PlaneCount()) return;
  Store<std::uint8_t>(row, col, lfTxSizes_[static_cast<std::size_t>(plane)], static_cast<std::uint8_t>(size));
}

// Positions are clamped to the map and the value to the last transform size, so the result can be
// used as a table index.
Av1TransformSize Av1FrameReconstructor::LoopfilterTxSizeAt(std::int32_t plane, std::int32_t row,
                                                           std::int32_t col) const {
  if (plane < 0 || plane >= PlaneCount()) return Av1TransformSize::Tx4x4;
  const std::uint8_t wert = lfTxSizes_[static_cast<std::size_t>(plane)]
                                      [Index(std::clamp(row, 0, miRows_ - 1), std::clamp(col, 0, miCols_ - 1))];
  return static_cast<Av1TransformSize>(std::min<std::uint8_t>(wert, 18));
}

// Filters in 8x8 luma steps from planes_ into copies, so no block sees the filtered samples of
// another. With CDEF off, the plain copies go on to restoration.
std::vector<std::vector<std::int32_t>> Av1FrameReconstructor::ApplyCdef() const {
  std::vector<std::vector<std::int32_t>> ausgabe;
  ausgabe.reserve(planes_.size());
  for (const Av1FramePlane& e : planes_) ausgabe.push_back(e.Samples());
  if (!sequence_.EnableCdef) return ausgabe;
  for (std::int32_t r = 0; r < miRows_; r += 2)
    for (std::int32_t c = 0; c < miCols_; c += 2)
      CdefBlock(ausgabe, r, c, Read<std::int32_t>(r & ~15, c & ~15, cdefIdx_, 0));
  return ausgabe;
}

// Filters one 8x8 block in its planes. The direction is searched once in luma and then used for
// chroma too.
void Av1FrameReconstructor::CdefBlock(std::vector<std::vector<std::int32_t>>& output, std::int32_t row,
                                      std::int32_t col, std::int32_t index) const {
  if (index < 0) return;
  // The block is left out if its four units are all skipped. Units outside the frame count as
  // skipped, so they can't cause filtering on their own.
  const auto ausgelassen = [this](std::int32_t r, std::int32_t c) { return Read<std::uint8_t>(r, c, skips_, 1) != 0; };
  if (ausgelassen(row, col) && ausgelassen(row + 1, col) && ausgelassen(row, col + 1) && ausgelassen(row + 1, col + 1))
    return;
  const Av1FramePlane& luma = planes_[0];
  const Av1Cdef::Suchergebnis suche =
      Av1Cdef::Richtungssuche(luma.Samples(), luma.Width(), luma.Height(), 4 * col, 4 * row, bitDepth_);
  // Strengths are given for 8-bit samples and scaled up for deeper ones: at 10 bits a strength of
  // 4 becomes 16. Damping grows by the same 2, being a logarithmic value.
  const std::int32_t schieb = bitDepth_ - 8;
  const auto staerke = [index, schieb](const std::vector<std::int32_t>& werte) {
    return static_cast<std::size_t>(index) < werte.size() ? werte[static_cast<std::size_t>(index)] << schieb : 0;
  };
  const std::int32_t primaer = staerke(frame_.cdef_y_pri_strength);
  // Luma adapts its primary strength to the variance found by the search, whereas chroma uses the
  // strength as given. Direction 0 applies if there is no primary strength.
  CdefPlane(output, 0, row, col, Av1Cdef::PrimaerstaerkeNachVarianz(primaer, suche.Varianz),
            staerke(frame_.cdef_y_sec_strength), frame_.CdefDamping + schieb, primaer == 0 ? 0 : suche.Richtung);
  if (PlaneCount() == 1) return;
  const std::int32_t uvPrimaer = staerke(frame_.cdef_uv_pri_strength);
  // Chroma that is subsampled differently in the two axes sees the luma angle distorted, so the
  // direction is mapped first.
  const std::int32_t uvRichtung = uvPrimaer == 0 ? 0 : Av1Cdef::ChromaRichtung(subX_, subY_, suche.Richtung);
  for (std::int32_t p = 1; p < PlaneCount(); ++p)
    CdefPlane(output, p, row, col, uvPrimaer, staerke(frame_.cdef_uv_sec_strength), frame_.CdefDamping + schieb - 1,
              uvRichtung);
}

void Av1FrameReconstructor::CdefPlane(std::vector<std::vector<std::int32_t>>& output, std::int32_t plane,
                                      std::int32_t row, std::int32_t col, std::int32_t primary, std::int32_t secondary,
                                      std::int32_t damping, std::int32_t direction) const {
  if (plane < 0 || plane >= PlaneCount() || static_cast<std::size_t>(plane) >= output.size()) return;
  const std::int32_t sx = plane > 0 ? subX_ : 0;
  const std::int32_t sy = plane > 0 ? subY_ : 0;
  const Av1FramePlane& e = planes_[static_cast<std::size_t>(plane)];
  // Taps reach as far as the frame's mode-info area, across tile boundaries: the plane is
  // exactly that area.
  Av1Cdef::FiltereBlock(e.Samples(), output[static_cast<std::size_t>(plane)], e.Width(), e.Height(), (4 * col) >> sx,
                        (4 * row) >> sy, 8 >> sx, 8 >> sy, primary, secondary, damping, direction, bitDepth_, 0, 0,
                        (4 * miCols_) >> sx, (4 * miRows_) >> sy);
}

// Takes over the CDEF output, restores the planes that ask for it and moves the result into
// planes_. The vectors in cdef are left moved-from and must not be used afterwards.
void Av1FrameReconstructor::ApplyLoopRestoration(std::vector<std::vector<std::int32_t>>& cdef) {
  bool benutzt = false;
  for (std::int32_t p = 0; p < PlaneCount(); ++p)
    benutzt |= frame_.FrameRestorationType[static_cast<std::size_t>(p)] != 0;
  if (cdef.size() < planes_.size()) return;
  if (benutzt) {
    // A second copy to write to, because each 4x4 step reads neighbours that must still hold CDEF
    // output. Samples of units without a filter pass through unchanged.
    std::vector<std::vector<std::int32_t>> ziel = cdef;
    for (std::int32_t y = 0; y < frame_.FrameHeight; y += 4)
      for (std::int32_t x = 0; x < frame_.UpscaledWidth; x += 4)
        for (std::int32_t p = 0; p < PlaneCount(); ++p)
          if (frame_.FrameRestorationType[static_cast<std::size_t>(p)] != 0) RestoreBlock(cdef, ziel, p, y / 4, x / 4);
    cdef = std::move(ziel);
  }
  // Comes last on purpose: RestoreBlock reads the deblocked samples from planes_ up to this point.
  for (std::size_t p = 0; p < planes_.size(); ++p) planes_[p].Samples() = std::move(cdef[p]);
}

// Restores one step of 4x4 luma samples, or 2x2 chroma samples in 4:2:0, with the filter of its
// restoration unit.
void Av1FrameReconstructor::RestoreBlock(const std::vector<std::vector<std::int32_t>>& source,
                                         std::vector<std::vector<std::int32_t>>& destination, std::int32_t plane,
                                         std::int32_t row, std::int32_t col) const {
  if (plane < 0 || plane >= PlaneCount()) return;
  const auto i = static_cast<std::size_t>(plane);
  if (i >= source.size() || i >= destination.size()) return;
  const std::int32_t groesse = frame_.LoopRestorationSize[i];
  if (groesse <= 0) return;
  const std::int32_t sx = plane > 0 ? subX_ : 0;
  const std::int32_t sy = plane > 0 ? subY_ : 0;
  const Restoration& lr = restoration_[i];
  Av1LoopRestoration::Streifen streifen;
  // Stripes are 64 luma rows high and moved up by 8. Row 13 gives 60 / 64 = 0, a stripe from -8 to
  // 55; row 14 gives 64 / 64 = 1, one from 56 to 119. Chroma bounds are these shifted by sy.
  const std::int32_t nummer = (4 * row + 8) / 64;
  streifen.StripeStartY = (nummer * 64 - 8) >> sy;
  streifen.StripeEndY = streifen.StripeStartY + (64 >> sy) - 1;
  streifen.PlaneEndX = static_cast<std::int32_t>(Round2(frame_.UpscaledWidth, sx)) - 1;
  streifen.PlaneEndY = static_cast<std::int32_t>(Round2(frame_.FrameHeight, sy)) - 1;
  // Unit rows have the same offset of 8 as the stripes, columns have none. The cap gives the
  // remainder at the lower and right edges to the last unit, matching the counts made in
  // AllocateRestoration.
  const std::int32_t einheitZeile = std::min(lr.UnitRows - 1, ((4 * row + 8) >> sy) / groesse);
  const std::int32_t einheitSpalte = std::min(lr.UnitCols - 1, ((4 * col) >> sx) / groesse);
  const std::int32_t x = (4 * col) >> sx;
  const std::int32_t y = (4 * row) >> sy;
  // PlaneEndX is the last valid column, so the + 1 makes it a count. The step is cut where the
  // picture ends inside it.
  const std::int32_t w = std::min(4 >> sx, streifen.PlaneEndX - x + 1);
  const std::int32_t h = std::min(4 >> sy, streifen.PlaneEndY - y + 1);
  if (w <= 0 || h <= 0 || einheitZeile < 0 || einheitSpalte < 0) return;
  const auto einheit = static_cast<std::size_t>(einheitZeile) * static_cast<std::size_t>(lr.UnitCols) +
                       static_cast<std::size_t>(einheitSpalte);
  if (einheit >= lr.LrType.size()) return;
  const Av1FramePlane& e = planes_[i];
  // 1 is Wiener and 2 self-guided, as ReadLrUnit stored them. With 0 the destination keeps the
  // CDEF output it was copied from.
  if (lr.LrType[einheit] == 1) {
    const auto& k = lr.LrWiener[einheit];
    const auto senkrecht = Av1LoopRestoration::WienerKoeffizienten(std::span<const std::int32_t>(k.data(), 3));
    const auto waagrecht = Av1LoopRestoration::WienerKoeffizienten(std::span<const std::int32_t>(k.data() + 3, 3));
    // Gets both pictures: CDEF output for rows inside the stripe, and the deblocked plane, which
    // AV1 uses for rows beyond the stripe's edges.
    Av1LoopRestoration::WienerImStreifen(source[i], e.Samples(), e.Width(), e.Height(), destination[i], x, y, w, h,
                                         senkrecht, waagrecht, bitDepth_, streifen);
  } else if (lr.LrType[einheit] == 2) {
    Av1LoopRestoration::SelbstgefuehrterFilterImStreifen(source[i], e.Samples(), e.Width(), e.Height(), destination[i],
                                                         x, y, w, h, lr.LrSgrSet[einheit], lr.LrSgrXqd[einheit][0],
                                                         lr.LrSgrXqd[einheit][1], bitDepth_, streifen);
  }
}

}  // namespace varnek::imaging
