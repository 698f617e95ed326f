#pragma once
// One lossy JPEG frame: its components with their coefficient buffers and planes, the scans
// that fill the coefficients, the reconstruction and the conversion to a DecodedImage.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <new>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "imaging/DecodedImage.h"
#include "imaging/JpegArithmeticDecoder.h"
#include "imaging/JpegHuffmanTable.h"
#include "imaging/JpegSimd.h"

namespace varnek::imaging {

// Memory from malloc whose elements a vector sized from empty leaves as they come, for buffers
// that are written before they are read: planes the transform fills in full, coefficient blocks
// zeroed when first asked for. Only for vectors sized once from empty.
template <typename T>
struct JpegSpeicher {
  using value_type = T;
  JpegSpeicher() = default;
  template <typename U>
  JpegSpeicher(const JpegSpeicher<U>&) noexcept {}
  T* allocate(std::size_t n) {
    void* p = std::malloc(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  template <typename U>
  void construct(U*) noexcept {}
  friend bool operator==(const JpegSpeicher&, const JpegSpeicher&) = default;
};

template <typename T>
using JpegEbene = std::vector<T, JpegSpeicher<T>>;

struct JpegComponent {
  // Made by Finish.
  JpegEbene<std::uint8_t> plane8;
  JpegEbene<std::uint16_t> plane16;
  // Where its blocks begin in the frame's coefficients: 64 per allocated block, blocks row by
  // row, each block in natural order (8 * row + column).
  std::size_t coefficientStart = 0;
  std::int32_t id = 0;
  std::int32_t h = 1, v = 1;
  std::int32_t tq = 0;
  std::int32_t lastDc = 0;
  std::int32_t dcContext = 0;
  std::int32_t td = 0, ta = 0;
  std::int32_t width = 0, height = 0;
  std::int32_t blocksAcross = 0, blocksDown = 0;
  std::int32_t stride = 0;
  std::int32_t allocatedAcross = 0, allocatedDown = 0;
  std::int32_t scanCount = 0;
  // While a frame is decoded a row at a time: how many block rows the coefficients hold (0: the
  // whole component) and the first of them.
  std::int32_t pufferZeilen = 0, pufferBasis = 0;
};

// The tables and settings of one decode; later segments replace earlier ones.
struct JpegTabellen {
  std::array<std::optional<std::array<std::int32_t, 64>>, 4> quant;
  std::array<std::optional<JpegHuffmanTable>, 4> dc;
  std::array<std::optional<JpegHuffmanTable>, 4> ac;
  std::array<std::int32_t, 4> l{0, 0, 0, 0};
  std::array<std::int32_t, 4> u{1, 1, 1, 1};
  std::array<std::int32_t, 4> kx{5, 5, 5, 5};
  std::int32_t restartInterval = 0;
  std::int32_t adobeTransform = -1;
};

// The four colour tables of one bit depth, indexed by the sample value.
struct JpegFarbTafeln {
  std::vector<std::int32_t> crR, cbB, crG, cbG;
};

class JpegFrame {
public:
  JpegFrame(std::int32_t width, std::int32_t height, std::int32_t precision, std::vector<JpegComponent> components,
            std::int32_t adobeTransform, bool progressive, bool arithmetic);

  void DecodeScan(std::span<const std::uint8_t> data, std::span<const std::uint8_t> scanHeader, std::size_t start,
                  const JpegTabellen& tabellen);
  void PrepareComponents();
  void Finish(const JpegTabellen& tabellen);
  DecodedImage ToImage() const;

  static std::uint32_t YCbCrToRgb(std::int32_t y, std::int32_t cb, std::int32_t cr) noexcept;
  static std::int32_t Clamp(std::int32_t v) noexcept { return v < 0 ? 0 : v > 255 ? 255 : v; }
  static const JpegFarbTafeln& Tafeln(std::int32_t bits);
  static JpegFarbTafeln FarbTafeln(std::int32_t bits);

  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  std::int32_t Precision() const noexcept { return precision_; }
  std::int32_t Hmax() const noexcept { return hmax_; }
  std::int32_t Vmax() const noexcept { return vmax_; }
  std::span<const JpegComponent> Components() const noexcept { return components_; }

private:
  struct Scan {
    std::vector<JpegComponent*> komponenten;
    std::int32_t ss = 0, se = 0, ah = 0, al = 0;
  };

  Scan ReadScanHeader(std::span<const std::uint8_t> payload, const JpegTabellen& tabellen);
  std::span<std::int32_t, 64> Block(JpegComponent& c, std::int32_t spalte, std::int32_t zeile);
  std::int16_t* Block16(JpegComponent& c, std::int32_t spalte, std::int32_t zeile);
  std::size_t BlockIndex(const JpegComponent& c, std::int32_t spalte, std::int32_t zeile) const;
  // A coefficient of the 16-bit store, and a value into it.
  std::int32_t Lies(const std::int16_t* p) const {
    if (*p != kGross) return *p;
    const std::size_t i = static_cast<std::size_t>(p - kurz_.data());
    return grosse_[grosseBloecke_.at(i / 64)][i % 64];
  }
  void Schreibe(std::int16_t* p, std::int32_t v) {
    if (v == static_cast<std::int16_t>(v) && v != kGross) {
      *p = static_cast<std::int16_t>(v);
    } else {
      *p = kGross;
      const std::size_t i = static_cast<std::size_t>(p - kurz_.data());
      const auto [eintrag, neu] = grosseBloecke_.try_emplace(i / 64, grosse_.size());
      if (neu) grosse_.emplace_back();
      grosse_[eintrag->second][i % 64] = v;
    }
  }
  void WeiteBlock(const std::int16_t* block, std::int32_t* aus) const;
  void DecodeBlock(JpegBitReader& bits, JpegComponent& c, std::int32_t spalte, std::int32_t zeile, const Scan& scan,
                   const JpegTabellen& tabellen);
  void Restart(JpegBitReader& bits, const Scan& scan);
  void DecodeBaselineBlock(JpegBitReader& bits, JpegComponent& c, std::span<std::int32_t, 64> block,
                           const JpegHuffmanTable& dc, const JpegHuffmanTable& ac);
  void DecodeDcFirst(JpegBitReader& bits, JpegComponent& c, std::int16_t* block, const JpegHuffmanTable& dc,
                     std::int32_t al);
  void DecodeDcRefine(JpegBitReader& bits, std::int16_t* block, std::int32_t al);
  void DecodeAcFirst(JpegBitReader& bits, std::int16_t* block, std::uint64_t& maske, const JpegHuffmanTable& ac,
                     std::int32_t ss, std::int32_t se, std::int32_t al);
  void DecodeAcRefine(JpegBitReader& bits, std::int16_t* block, std::uint64_t& maske, const JpegHuffmanTable& ac,
                      std::int32_t ss, std::int32_t se, std::int32_t al);
  void RefineExisting(JpegBitReader& bits, std::int16_t* coefficient, std::int32_t p1);

  JpegArithmeticDcModel& GetDcModel(std::int32_t td, const JpegTabellen& tabellen);
  JpegArithmeticAcModel& GetAcModel(std::int32_t ta, const JpegTabellen& tabellen);
  // The scan's units in T.81 order (MCUs of several components, or the one component's own
  // block grid), with `neustart` before every interval-th unit.
  // `zeileFertig` after each row of MCUs (several components) or of blocks (one).
  template <typename Einheit, typename Neustart, typename ZeileFertig>
  void Walk(const Scan& scan, std::int32_t intervall, Einheit&& einheit, Neustart&& neustart,
            ZeileFertig&& zeileFertig);
  void Geometrie();
  bool Zeilenweise(const Scan& scan, std::span<const std::uint8_t> data, std::size_t start,
                   const JpegTabellen& tabellen) const;
  void BereiteZeilenVor(const JpegTabellen& tabellen);
  void TransformiereZeilen(JpegComponent& c, JpegSimd::Stufe stufe);
  static std::array<std::int32_t, 64> Faktoren(const std::array<std::int32_t, 64>& q) noexcept;
  void TransformBlock(JpegComponent& c, const std::int32_t* block, const std::int32_t* faktor, std::int32_t spalte,
                      std::int32_t zeile, JpegSimd::Stufe stufe);
  void RestartArithmetic(JpegArithmeticDecoder& d, const Scan& scan);
  void DecodeBlockArithmetic(JpegArithmeticDecoder& d, JpegComponent& c, std::int32_t spalte, std::int32_t zeile,
                             const Scan& scan, const JpegTabellen& tabellen);
  void DecodeDcArithmetic(JpegArithmeticDecoder& d, JpegComponent& c, std::span<std::int32_t, 64> block,
                          JpegArithmeticDcModel& model, std::int32_t al);

  template <typename T>
  std::vector<T> Hochgerechnet(const JpegComponent& c, std::span<const T> plane) const;
  DecodedImage ToImage12() const;

  std::vector<JpegComponent> components_;
  // All components' coefficients in one piece, from the first scan to Finish; a block is zeroed
  // when first asked for (while it is in the cache), `beruehrt_` marks those that were.
  JpegEbene<std::int32_t> coefficients_;
  std::vector<std::uint8_t> beruehrt_;
  // Progressive Huffman frames keep them in 16 bits, as their many scans pass over the whole
  // frame again and again; a value that does not fit is marked by kGross and kept in a 32-bit
  // side block (so a file can make the whole at most about 1.7 times what 32-bit coefficients
  // take, not a map entry per coefficient).
  static constexpr std::int16_t kGross = -32768;
  bool sechzehn_ = false;
  JpegEbene<std::int16_t> kurz_;
  // Per block, bit k set when the coefficient at zig-zag position k (k >= 1) is not zero: the
  // refinement scans then touch only those, not the whole block.
  JpegEbene<std::uint64_t> masken_;
  std::unordered_map<std::size_t, std::size_t> grosseBloecke_;
  std::deque<std::array<std::int32_t, 64>> grosse_;
  bool vorbereitet_ = false;
  // A sequential frame whose one scan carries every component and after which nothing can change
  // the result is transformed a row at a time while the row is in the cache; `faktoren_` are its
  // quantisation tables in natural order.
  bool zeilenweise_ = false;
  std::vector<std::array<std::int32_t, 64>> faktoren_;
  std::array<std::optional<JpegArithmeticDcModel>, 4> dcModels_;
  std::array<std::optional<JpegArithmeticAcModel>, 4> acModels_;
  std::int32_t width_, height_, precision_, adobeTransform_;
  std::int32_t hmax_ = 1, vmax_ = 1;
  std::int32_t eobRun_ = 0;
  std::int32_t refinementState_ = 0, refinementValue_ = 0, refinementRun_ = 0;
  bool progressive_, arithmetic_;
};

}  // namespace varnek::imaging
