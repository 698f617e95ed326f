#pragma once
// Lossy WebP: one VP8 key frame decoded into an opaque RGBA image. Prediction reads the
// unfiltered pixels; the loop filter follows each macroblock row (the next row predicts from
// its own unfiltered copy); chroma is replicated, not interpolated.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/RgbaImage.h"

namespace varnek::imaging::Vp8LossyDecoder {

RgbaImage Decode(std::span<const std::uint8_t> payload);

// The boolean entropy decoder; past its end it reads zero bytes and never fails.
class BoolDecoder {
public:
  BoolDecoder() = default;
  BoolDecoder(const std::uint8_t* daten, std::int64_t start, std::int64_t laenge);
  int GetBit(int wahrscheinlichkeit);
  int GetSign();  // GetBit(128)
  std::uint32_t GetValue(int n);
  std::int32_t GetSignedValue(int n);
  std::uint32_t NextByte();

private:
  void Lade();
  const std::uint8_t* daten_ = nullptr;
  std::int64_t index_ = 0, ende_ = 0;
  // The comparison window of value_ starts at bit bits_; below 0 the next bytes are due.
  std::uint64_t value_ = 0;
  std::uint32_t range_ = 255;
  int bits_ = -8;
};

struct Filterstaerke {
  int Innen = 0;    // interior limit
  int Kante = 0;    // edge limit; 0 filters nothing
  int Varianz = 0;  // high-edge-variance threshold
};

// Level 0..63 (already clamped) and sharpness 0..7 to the strengths.
Filterstaerke BerechneStaerke(int level, int schaerfe);

// One loop-filter edge of 16 positions: 8 from a and 8 from b, both at the first pixel past the
// edge (q0); stride is the plane's. senkrecht: the edge runs down the rows. grenze is the edge
// limit (Kante + 4 on a macroblock edge). Both forms give the same bits; the SIMD one is the
// scalar one where the machine has no SSE2.
enum class Filterart { Einfach, Aussen, Innen };
struct Filterkante {
  bool Senkrecht = true;
  Filterart Art = Filterart::Aussen;
  int Grenze = 0, Innen = 0, Varianz = 0;
};
void FiltereKanteSkalar(std::uint8_t* a, std::uint8_t* b, std::ptrdiff_t stride, const Filterkante& k);
void FiltereKanteSimd(std::uint8_t* a, std::uint8_t* b, std::ptrdiff_t stride, const Filterkante& k);
// The inverse Walsh-Hadamard transform: output k is the DC of luma block k.
void TransformWht(const std::int16_t* ein, std::int16_t* aus);
// One pixel of the colour conversion.
std::array<std::uint8_t, 3> YuvZuRgb(int y, int u, int v);

class Frame {
public:
  // The payload is not copied: it must outlive the frame.
  explicit Frame(std::span<const std::uint8_t> payload);
  RgbaImage Run();

private:
  struct Makroblock {
    std::uint8_t Segment = 0;
    bool Ist4x4 = false;
    bool HatKoeffizienten = false;
    bool Skip = false;
    std::array<std::uint8_t, 16> Modi{};
    std::uint8_t ChromaModus = 0;
  };

  void ParseHeaders();
  void ParseSegmentHeader();
  void ParseFilterHeader();
  void ParsePartitions(std::int64_t tabelle);
  void ParseQuant();
  void ParseProba();
  void AllocatePlanes();
  void PrecomputeFilterStrengths();
  void ParseIntraMode(int spalte);
  void DecodeMb(int spalte, BoolDecoder& token);
  void ParseResiduals(int spalte, BoolDecoder& token);
  int GetCoeffs(BoolDecoder& d, int typ, int kontext, int dcFaktor, int acFaktor, std::int16_t* aus, int n);
  void ReconstructRow(int zeile);
  void FilterRow(int zeile);
  void DoFilter(int spalte, int zeile);
  // Pixel rows [von, bis) of the planes into rgba_, while they are still in the cache.
  void ZuRgba(std::size_t von, std::size_t bis);

  std::span<const std::uint8_t> daten_;
  std::int32_t breite_ = 0, hoehe_ = 0;
  int spalten_ = 0, zeilen_ = 0;
  BoolDecoder kopf_;
  std::vector<BoolDecoder> partitionen_;

  bool segmentierung_ = false, karteAktualisieren_ = false, absolut_ = true;
  std::array<int, 4> segmentQuant_{}, segmentFilter_{};
  std::array<int, 3> segmentProb_{255, 255, 255};
  bool einfachFilter_ = false, deltas_ = false;
  int filterLevel_ = 0, schaerfe_ = 0, filterModus_ = 0;
  std::array<int, 4> refDelta_{}, modusDelta_{};

  struct Faktoren {
    int YDc = 0, YAc = 0, Y2Dc = 0, Y2Ac = 0, UvDc = 0, UvAc = 0;
  };
  std::array<Faktoren, 4> faktoren_{};
  std::array<std::uint8_t, 4 * 8 * 3 * 11> proba_{};
  // Per plane type and position: the probabilities of its band in context 0.
  std::array<std::array<const std::uint8_t*, 17>, 4> baender_{};
  bool mitSkip_ = false;
  int skipProb_ = 0;
  std::array<std::array<Filterstaerke, 2>, 4> staerken_{};

  // Carried between macroblocks and rows.
  std::vector<std::uint8_t> obenModi_;  // 4 per column
  std::array<std::uint8_t, 4> linksModi_{};
  std::vector<std::uint8_t> obenNz_, obenNzY2_;
  std::uint8_t linksNz_ = 0, linksNzY2_ = 0;
  std::vector<Makroblock> zeile_;
  std::vector<std::array<std::int16_t, 384>> koeffizienten_;
  std::vector<std::uint8_t> obenY_, obenU_, obenV_;  // bottom rows of the row above, unfiltered
  std::vector<Makroblock> alle_;                     // per frame, for the loop filter

  // Every byte is written by the reconstruction before it is read, so the planes start
  // uninitialised.
  std::unique_ptr<std::uint8_t[]> y_, u_, v_;
  std::size_t yStride_ = 0, uvStride_ = 0;
  std::shared_ptr<std::vector<std::uint8_t>> rgba_;
};

}  // namespace varnek::imaging::Vp8LossyDecoder
