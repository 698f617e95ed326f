#pragma once
// Rebuilds one AV1 intra frame into sample planes: the driver over the item's OBUs, the tile
// walk down to the transform blocks, and the residual step that adds a block to the planes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "imaging/av1/Av1CoefficientReader.h"
#include "imaging/av1/Av1FrameHeader.h"
#include "imaging/av1/Av1FramePlane.h"
#include "imaging/av1/Av1IntraPrediction.h"
#include "imaging/av1/Av1Partition.h"
#include "imaging/av1/Av1SequenceHeader.h"
#include "imaging/av1/Av1TransformSize.h"

namespace varnek::imaging {

class Av1SymbolDecoder;
class Av1CoefficientContext;
struct Av1CdfContext;
struct Av1CoefficientCdfs;
struct Av1TileData;

class Av1FrameReconstructor {
public:
  struct TxGeometry {
    bool Inside = false;
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::int32_t SubBlockMiRow = 0;
    std::int32_t SubBlockMiCol = 0;
    std::int32_t StepX = 0;
    std::int32_t StepY = 0;
    std::int32_t MaxX = 0;
    std::int32_t MaxY = 0;

    bool operator==(const TxGeometry&) const = default;
    std::string Text() const;
  };

  // The item's OBUs to planes; empty with the message set when the item cannot be decoded.
  // Damaged tile data raises the data error "AV1: die Kacheldaten sind abgeschnitten.".
  static std::optional<Av1DecodedFrame> Run(std::span<const std::uint8_t> bytes, std::string& message);

  // Refuses, as a text, what would be decoded wrongly or would take too much memory; checked
  // before the constructor allocates anything.
  static std::optional<std::string> Unsupported(const Av1SequenceHeader& sequence, const Av1FrameHeader& frame);

  // Raises the refusal of Unsupported rather than allocating planes for it.
  Av1FrameReconstructor(const Av1SequenceHeader& sequence, const Av1FrameHeader& frame);
  ~Av1FrameReconstructor();
  Av1FrameReconstructor(const Av1FrameReconstructor&) = delete;
  Av1FrameReconstructor& operator=(const Av1FrameReconstructor&) = delete;

  std::int32_t PlaneCount() const noexcept { return static_cast<std::int32_t>(planes_.size()); }
  std::int32_t SubsamplingX() const noexcept { return subX_; }
  std::int32_t SubsamplingY() const noexcept { return subY_; }
  std::int32_t BitDepth() const noexcept { return bitDepth_; }
  const std::vector<Av1FramePlane>& Planes() const noexcept { return planes_; }
  std::vector<Av1FramePlane>& Planes() noexcept { return planes_; }

  void DecodeTile(Av1SymbolDecoder& decoder, const Av1TileData& tile);
  Av1DecodedFrame Result() const;

  // (DC qindex, AC qindex) of a plane, not clamped: the lookups clamp.
  std::pair<std::int32_t, std::int32_t> QuantIndices(std::int32_t plane) const;

  // Adds the residual of the levels (row-major, stride min(width, 32)) to the prediction at
  // sample (x, y) of the plane; samples outside the plane are neither read nor written.
  void Reconstruct(std::int32_t plane, std::int32_t x, std::int32_t y, Av1TransformSize size,
                   std::span<const std::int32_t> coefficients, Av1TransformType type);

  TxGeometry Geometry(std::int32_t plane, std::int32_t baseX, std::int32_t baseY, Av1TransformSize size, std::int32_t x,
                      std::int32_t y) const;
  std::optional<Av1BlockSize> PlaneResidualSize(Av1BlockSize size, std::int32_t plane) const;
  static Av1TransformSize MaxTxSizeRect(Av1BlockSize size);
  static Av1TransformSize SplitTxSize(Av1TransformSize size);
  static std::int32_t MaxTxDepth(Av1BlockSize size);
  static Av1TransformType ModeToTxfm(std::int32_t uvMode);
  std::int32_t TxSet(Av1TransformSize size) const;

  static std::int32_t Log2(std::int64_t n) noexcept;
  static std::int64_t Round2(std::int64_t x, std::int32_t n) noexcept;
  static std::int32_t FloorLog2(std::int64_t n) noexcept;

  // The loop-restoration parameters read with the tiles, per plane and unit (row-major).
  struct Restoration {
    std::int32_t UnitRows = 1;
    std::int32_t UnitCols = 1;
    std::vector<std::int32_t> LrType;
    std::vector<std::array<std::int32_t, 6>> LrWiener;
    std::vector<std::int32_t> LrSgrSet;
    std::vector<std::array<std::int32_t, 2>> LrSgrXqd;
    std::array<std::array<std::int32_t, 3>, 2> RefLrWiener{};
    std::array<std::int32_t, 2> RefSgrXqd{};
  };
  const std::vector<Restoration>& RestorationState() const noexcept { return restoration_; }

  // The in-loop filters once the last tile is decoded: deblocking in place, CDEF into copies,
  // restoration from those copies back into the planes.
  void ApplyPostFilters();
  void ApplyDeblocking();
  void FilterEdge(std::int32_t plane, std::int32_t pass, std::int32_t row, std::int32_t col);
  std::int32_t FilterLevel(std::int32_t row, std::int32_t col, std::int32_t plane, std::int32_t pass) const;
  // The transform size covering a unit of a plane (chroma in subsampled units); writes outside
  // the map are ignored, reads are clamped into it.
  void StoreLoopfilterTxSize(std::int32_t plane, std::int32_t row, std::int32_t col, Av1TransformSize size);
  Av1TransformSize LoopfilterTxSizeAt(std::int32_t plane, std::int32_t row, std::int32_t col) const;

  // One array per plane: the deblocked samples, CDEF applied where the frame asks for it.
  std::vector<std::vector<std::int32_t>> ApplyCdef() const;
  void CdefBlock(std::vector<std::vector<std::int32_t>>& output, std::int32_t row, std::int32_t col,
                 std::int32_t index) const;
  void CdefPlane(std::vector<std::vector<std::int32_t>>& output, std::int32_t plane, std::int32_t row, std::int32_t col,
                 std::int32_t primary, std::int32_t secondary, std::int32_t damping, std::int32_t direction) const;

  // Restores from the CDEF output (one array per plane) and leaves the final samples in the planes.
  void ApplyLoopRestoration(std::vector<std::vector<std::int32_t>>& cdef);
  void RestoreBlock(const std::vector<std::vector<std::int32_t>>& source,
                    std::vector<std::vector<std::int32_t>>& destination, std::int32_t plane, std::int32_t row,
                    std::int32_t col) const;

private:
  using Aktion =
      std::function<void(std::int32_t, std::int32_t, std::int32_t, Av1TransformSize, std::int32_t, std::int32_t)>;

  Av1FramePlane& Plane(std::int32_t plane);
  std::size_t Index(std::int32_t row, std::int32_t col) const noexcept;
  template <typename T>
  void Store(std::int32_t row, std::int32_t col, std::vector<T>& array, T value);
  template <typename T>
  T Read(std::int32_t row, std::int32_t col, const std::vector<T>& array, T fallback) const;

  void ClearBlockDecodedFlags(std::int32_t row, std::int32_t col);
  bool BlockDecoded(std::int32_t plane, std::int32_t y, std::int32_t x) const;
  void SetBlockDecoded(std::int32_t plane, std::int32_t y, std::int32_t x);
  bool IsInside(std::int32_t row, std::int32_t col) const noexcept;

  void AllocateRestoration();
  void ResetRestorationReferences();
  void ReadLoopRestoration(std::int32_t row, std::int32_t col, Av1BlockSize size);
  void ReadLrUnit(std::int32_t plane, std::int32_t unitRow, std::int32_t unitCol);
  std::int32_t DecodeSubexp(std::int32_t numSyms, std::int32_t k);
  std::int32_t ReadNonSymmetric(std::int32_t n);
  std::int32_t DecodeSignedSubexpWithRef(std::int32_t low, std::int32_t high, std::int32_t k, std::int32_t r);

  void DecodePartition(std::int32_t row, std::int32_t col, Av1BlockSize size);
  std::span<std::uint16_t> PartitionCdf(std::int32_t row, std::int32_t col, Av1BlockSize size, bool availU,
                                        bool availL);
  bool ReadSplitOr(std::int32_t row, std::int32_t col, Av1BlockSize size, bool availU, bool availL, bool horizontal);
  void DecodeBlock(std::int32_t row, std::int32_t col, Av1BlockSize size);
  void SetBlockState(std::int32_t row, std::int32_t col, Av1BlockSize size);
  void ResetBlockContext(std::int32_t bw4, std::int32_t bh4);

  void IntraFrameModeInfo();
  bool ReadSkip();
  void ReadCdef();
  std::int32_t ReadAngleDelta(Av1IntraMode mode);
  bool CflAllowed() const;
  void ReadCflAlphas();
  void FilterIntraModeInfo();
  void ReadBlockTxSize();
  Av1TransformSize ReadTxSize();
  std::int32_t TxDepthContext(Av1TransformSize maxRect) const;

  void Residual();
  void ForEachTransformBlock(std::int32_t firstPlane, std::int32_t lastPlane, const Aktion& action);
  Av1TransformSize PlaneTxSize(std::int32_t plane) const;
  void Neighbours(std::int32_t plane, const TxGeometry& g, std::int32_t x, std::int32_t y, bool& haveLeft,
                  bool& haveAbove, bool& haveAboveRight, bool& haveBelowLeft) const;

  void TransformBlock(std::int32_t plane, std::int32_t baseX, std::int32_t baseY, Av1TransformSize size, std::int32_t x,
                      std::int32_t y);
  void PredictIntra(std::int32_t plane, std::int32_t x, std::int32_t y, bool haveLeft, bool haveAbove,
                    bool haveAboveRight, bool haveBelowLeft, Av1IntraMode mode, Av1TransformSize size,
                    std::int32_t maxX, std::int32_t maxY);
  std::int32_t FilterType(std::int32_t plane) const;
  bool IsSmooth(std::int32_t row, std::int32_t col, std::int32_t plane) const;
  void PredictChromaFromLuma(std::int32_t plane, std::int32_t startX, std::int32_t startY, Av1TransformSize size);
  void ReadTransformType(std::int32_t x4, std::int32_t y4, Av1TransformSize size);
  bool LumaTxTypeIsSignalled(Av1TransformSize size) const;
  Av1TransformType ComputeTxType(std::int32_t plane, Av1TransformSize size, std::int32_t x4, std::int32_t y4) const;

  Av1SequenceHeader sequence_;
  Av1FrameHeader frame_;
  std::int32_t bitDepth_;
  std::int32_t subX_;
  std::int32_t subY_;
  std::int32_t miCols_ = 0;
  std::int32_t miRows_ = 0;
  std::int32_t sbUnits_ = 16;
  Av1BlockSize sbSize_ = Av1BlockSize::Block64x64;
  std::vector<Av1FramePlane> planes_;

  std::vector<std::uint8_t> yModes_;
  std::vector<std::uint8_t> uvModes_;
  std::vector<std::uint8_t> miSizes_;
  std::vector<std::uint8_t> skips_;
  std::vector<std::uint8_t> txSizes_;
  std::vector<std::uint8_t> txTypes_;
  std::vector<std::int32_t> cdefIdx_;
  std::vector<std::vector<std::uint8_t>> lfTxSizes_;
  std::vector<Restoration> restoration_;

  Av1SymbolDecoder* decoder_ = nullptr;
  std::unique_ptr<Av1CdfContext> cdf_;
  std::unique_ptr<Av1CoefficientCdfs> coefCdfs_;
  std::unique_ptr<Av1CoefficientContext> coefContext_;
  std::int32_t miRowStart_ = 0;
  std::int32_t miRowEnd_ = 0;
  std::int32_t miColStart_ = 0;
  std::int32_t miColEnd_ = 0;
  std::vector<std::vector<std::uint8_t>> decoded_;
  std::vector<std::int32_t> decodedStride_;
  std::int32_t depth_ = 0;

  std::int32_t miRow_ = 0;
  std::int32_t miCol_ = 0;
  Av1BlockSize miSize_ = Av1BlockSize::Block4x4;
  bool hasChroma_ = false;
  bool availU_ = false;
  bool availL_ = false;
  bool availUChroma_ = false;
  bool availLChroma_ = false;
  bool skip_ = false;
  Av1IntraMode yMode_ = Av1IntraMode::Dc;
  Av1IntraMode uvMode_ = Av1IntraMode::Dc;
  bool cfl_ = false;
  std::int32_t angleDeltaY_ = 0;
  std::int32_t angleDeltaUV_ = 0;
  bool useFilterIntra_ = false;
  std::int32_t filterIntraMode_ = 0;
  std::int32_t cflAlphaU_ = 0;
  std::int32_t cflAlphaV_ = 0;
  Av1TransformSize txSize_ = Av1TransformSize::Tx4x4;
  std::int32_t maxLumaW_ = 0;
  std::int32_t maxLumaH_ = 0;

  // Scratch of one transform block and one prediction, kept so that no block allocates.
  Av1Coefficients koeffizienten_;
  std::vector<std::int32_t> werte_;
  std::vector<std::int64_t> feld_;
  std::vector<std::int64_t> rest_;
  std::vector<std::int32_t> kante_;
  std::vector<std::int32_t> vorhersage_;
  std::vector<std::int64_t> cflLuma_;
};

}  // namespace varnek::imaging
