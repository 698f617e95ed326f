#pragma once
// One HEVC intra picture from its SPS, PPS and slice NAL units: coding tree, reconstruction,
// deblocking, SAO, cropping to the conformance window, and conversion to RGBA.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/RgbaImage.h"

namespace varnek::imaging {

namespace HevcPictureDecoder {

// The colour description: the VUI's unless the container gives one (nclx).
struct Farbbeschreibung {
  std::int32_t MatrixCoefficients = 2;
  bool FullRange = false;
  bool operator==(const Farbbeschreibung&) const = default;
};

struct Picture {
  std::vector<std::int32_t> Luma;
  std::vector<std::int32_t> Cb;  // empty for 4:0:0
  std::vector<std::int32_t> Cr;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t ChromaWidth = 0;
  std::int32_t ChromaHeight = 0;
  std::int32_t BitDepth = 8;
  Farbbeschreibung Farbe;

  RgbaImage ToRgba() const { return ToRgba(Farbe); }
  Rgba64Image ToRgba64() const { return ToRgba64(Farbe); }
  RgbaImage ToRgba(const Farbbeschreibung& farbe) const;
  Rgba64Image ToRgba64(const Farbbeschreibung& farbe) const;
  static std::int32_t Auf8(std::int32_t wert, std::int32_t bitDepth);
};

// Which in-loop filters run (both by default; off only to compare the stages).
struct Stufen {
  bool Deblocking = true;
  bool Sao = true;
};

Picture DecodePicture(std::span<const std::uint8_t> spsNal, std::span<const std::uint8_t> ppsNal,
                      std::span<const std::uint8_t> sliceNal, const Stufen& stufen = {});

}  // namespace HevcPictureDecoder

namespace HevcIntraMode {

std::array<std::int32_t, 3> BuildCandidateList(std::int32_t a, std::int32_t b);
std::int32_t DeriveLuma(const std::array<std::int32_t, 3>& candidates, bool prevIntraLumaPredFlag, std::int32_t mpmIdx,
                        std::int32_t remIntraLumaPredMode);
// intra_chroma_pred_mode 0 … 4 with the luma mode.
std::int32_t DeriveChroma(std::int32_t intraChromaPredMode, std::int32_t lumaMode);
std::int32_t MapChroma422(std::int32_t mode);

}  // namespace HevcIntraMode

namespace HevcDeblock {

// One line p3 p2 p1 p0 q0 q1 q2 q3 across an edge.
using Zeile = std::array<std::int32_t, 8>;
bool DecideStrong(const Zeile& s, std::int32_t dpq, std::int32_t beta, std::int32_t tc);
void FilterStrong(Zeile& s, std::int32_t tc);
void FilterWeak(Zeile& s, std::int32_t tc, bool dEp, bool dEq, std::int32_t bitDepth);

}  // namespace HevcDeblock

namespace HevcSao {

std::vector<std::int32_t> ApplyBandOffset(std::span<const std::int32_t> samples, std::int32_t width,
                                          std::int32_t height, std::int32_t bandPosition,
                                          std::span<const std::int32_t> offsets, std::int32_t bitDepth);
// offsets by the raw edge index 0 … 4.
std::vector<std::int32_t> ApplyEdgeOffset(std::span<const std::int32_t> samples, std::int32_t width,
                                          std::int32_t height, std::int32_t eoClass,
                                          std::span<const std::int32_t> offsets, std::int32_t bitDepth);

}  // namespace HevcSao

}  // namespace varnek::imaging
