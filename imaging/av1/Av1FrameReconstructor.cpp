#include "imaging/av1/Av1FrameReconstructor.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "imaging/RgbaImage.h"
#include "imaging/av1/Av1InverseTransform.h"
#include "imaging/av1/Av1Partition.h"

namespace varnek::imaging {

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
  if (punkte > PixelCap)
    return "AV1: das Bild ist mit " + std::to_string(f.FrameWidth) + " mal " + std::to_string(f.FrameHeight) +
           " Bildpunkten zu gross (hoechstens " + std::to_string(PixelCap) + ").";
  return std::nullopt;
}

Av1FrameReconstructor::Av1FrameReconstructor(const Av1SequenceHeader& s, const Av1FrameHeader& f)
    : frame_(f),
      bitDepth_(s.BitDepth),
      subX_(s.Monochrome ? 1 : s.SubsamplingX),
      subY_(s.Monochrome ? 1 : s.SubsamplingY) {
  if (auto grund = Unsupported(s, f)) throw basis::NichtUnterstuetztFehler(*grund);
  const std::int32_t breite = f.MiCols * 4;
  const std::int32_t hoehe = f.MiRows * 4;
  const std::int32_t ebenen = s.Monochrome ? 1 : 3;
  planes_.reserve(static_cast<std::size_t>(ebenen));
  planes_.emplace_back(breite, hoehe);
  for (std::int32_t e = 1; e < ebenen; ++e) planes_.emplace_back(breite >> subX_, hoehe >> subY_);
}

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

void Av1FrameReconstructor::Reconstruct(std::int32_t plane, std::int32_t x, std::int32_t y, Av1TransformSize size,
                                        std::span<const std::int32_t> coefficients, Av1TransformType type) {
  Av1FramePlane& ebene = Plane(plane);
  if (static_cast<std::int32_t>(size) < 0 || static_cast<std::int32_t>(size) > 18)
    throw basis::BereichFehler("AV1: Transformgroesse 0 bis 18.", "txSize",
                               std::to_string(static_cast<std::int32_t>(size)));
  const std::int32_t w = 1 << Av1InverseTransform::WidthLog2(size);
  const std::int32_t h = 1 << Av1InverseTransform::HeightLog2(size);
  const auto [dc, ac] = QuantIndices(plane);
  const auto werte = Av1Dequantization::Dequantize(coefficients, w, h, dc, ac, bitDepth_);
  const std::int32_t tw = std::min(w, 32);
  const std::int32_t th = std::min(h, 32);
  std::vector<std::int64_t> feld(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  for (std::int32_t i = 0; i < th; ++i)
    for (std::int32_t j = 0; j < tw; ++j)
      feld[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)] =
          werte[static_cast<std::size_t>(i) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(j)];
  const auto rest = Av1InverseTransform::Inverse2D(feld, size, type, bitDepth_, frame_.CodedLossless);
  const bool spiegelnY = Av1InverseTransform::FlipUpDown(type);
  const bool spiegelnX = Av1InverseTransform::FlipLeftRight(type);
  const std::int64_t hoechster = (std::int64_t{1} << bitDepth_) - 1;
  for (std::int32_t i = 0; i < h; ++i) {
    const std::int32_t zeile = y + (spiegelnY ? h - 1 - i : i);
    if (zeile < 0 || zeile >= ebene.Height()) continue;
    for (std::int32_t j = 0; j < w; ++j) {
      const std::int32_t spalte = x + (spiegelnX ? w - 1 - j : j);
      if (spalte < 0 || spalte >= ebene.Width()) continue;
      const std::int64_t wert =
          ebene.At(spalte, zeile) +
          rest[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)];
      ebene.Set(spalte, zeile, static_cast<std::int32_t>(std::clamp<std::int64_t>(wert, 0, hoechster)));
    }
  }
}

std::int32_t Av1FrameReconstructor::Log2(std::int64_t n) noexcept { return Av1TransformSizeInfo::Log2(n); }

std::int64_t Av1FrameReconstructor::Round2(std::int64_t x, std::int32_t n) noexcept {
  if (n <= 0) return x;
  // floor((v + 1) / 2) of v = x >> (n - 1): the same value as (x + 2^(n-1)) >> n, without overflow.
  const std::int64_t v = x >> std::min(n - 1, 63);
  return (v >> 1) + (v & 1);
}

}  // namespace varnek::imaging
