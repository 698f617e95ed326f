/*
 * Builds and serves the orders in which the coefficients of a transform block are visited. For
 * picks a finished table by size and type; its first call fills the tables for all sizes through
 * Berechne, which chooses between the diagonal, row and column builders. Later calls only look up,
 * and the initialisation of the static table is thread-safe by the language.
 */
#include "imaging/av1/Av1ScanOrder.h"

#include <algorithm>
#include <array>

#include "basis/Fehler.h"

#include "imaging/av1/Av1InverseTransform.h"

namespace varnek::imaging::Av1ScanOrder {

namespace {

// The two 16/64 sizes must be tested before the general 64 check, which would turn them into 32 x
// 32. For the reduced sizes, positions use the reduced width: a 64 x 16 block has a stride of 32.
std::vector<std::int32_t> Berechne(Av1TransformSize size, Av1TransformType type) {
  if (size == Av1TransformSize::Tx16x64) return Diagonal(16, 32);
  if (size == Av1TransformSize::Tx64x16) return Diagonal(32, 16);
  const std::int32_t w = 1 << Av1InverseTransform::WidthLog2(size);
  const std::int32_t h = 1 << Av1InverseTransform::HeightLog2(size);
  if (w == 64 || h == 64) return Diagonal(32, 32);
  switch (type) {
    case Av1TransformType::VDct:
    case Av1TransformType::VAdst:
    case Av1TransformType::VFlipadst: return ByRow(w, h);
    case Av1TransformType::HDct:
    case Av1TransformType::HAdst:
    case Av1TransformType::HFlipadst: return ByColumn(w, h);
    default: return Diagonal(w, h);
  }
}

// Must match the number of consecutive Av1TransformSize values from 0, since the table loop casts
// each index to that type.
constexpr std::size_t groessen = 19;

}  // namespace

const std::vector<std::int32_t>& For(Av1TransformSize size, Av1TransformType type) {
  // One representative type per scan: diagonal, by row, by column.
  static const std::array<std::array<std::vector<std::int32_t>, 3>, groessen> tabellen = [] {
    std::array<std::array<std::vector<std::int32_t>, 3>, groessen> t;
    for (std::size_t g = 0; g < groessen; ++g) {
      const auto s = static_cast<Av1TransformSize>(g);
      t[g][0] = Berechne(s, Av1TransformType::DctDct);
      t[g][1] = Berechne(s, Av1TransformType::VDct);
      t[g][2] = Berechne(s, Av1TransformType::HDct);
    }
    return t;
  }();
  const auto g = static_cast<std::size_t>(size);
  if (g >= groessen) throw basis::BereichFehler("AV1: unbekannte Transformationsgroesse.", "size");
  // The grouping must stay the same as in Berechne, or a type would get the scan of another class.
  switch (type) {
    case Av1TransformType::VDct:
    case Av1TransformType::VAdst:
    case Av1TransformType::VFlipadst: return tabellen[g][1];
    case Av1TransformType::HDct:
    case Av1TransformType::HAdst:
    case Av1TransformType::HFlipadst: return tabellen[g][2];
    default: return tabellen[g][0];
  }
}

// Walks the diagonals d = row + column; unten and oben are the first and last row inside the
// block. Square blocks alternate direction, so 4 x 4 starts 0, 1, 4, 8, 5, 2. Wide blocks always
// go from the lower left up, tall ones from the upper right down.
std::vector<std::int32_t> Diagonal(std::int32_t width, std::int32_t height) {
  std::vector<std::int32_t> scan;
  scan.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t d = 0; d <= width + height - 2; ++d) {
    const std::int32_t unten = std::max(0, d - width + 1);
    const std::int32_t oben = std::min(d, height - 1);
    const bool abwaerts = height < width || (height == width && d % 2 == 0);
    for (std::int32_t k = 0; k <= oben - unten; ++k) {
      const std::int32_t zeile = abwaerts ? oben - k : unten + k;
      scan.push_back(zeile * width + (d - zeile));
    }
  }
  return scan;
}

std::vector<std::int32_t> ByRow(std::int32_t width, std::int32_t height) {
  std::vector<std::int32_t> scan(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < scan.size(); ++i) scan[i] = static_cast<std::int32_t>(i);
  return scan;
}

// For 4 x 4 this gives 0, 4, 8, 12, 1 and so on.
std::vector<std::int32_t> ByColumn(std::int32_t width, std::int32_t height) {
  std::vector<std::int32_t> scan;
  scan.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t x = 0; x < width; ++x)
    for (std::int32_t y = 0; y < height; ++y) scan.push_back(y * width + x);
  return scan;
}

}  // namespace varnek::imaging::Av1ScanOrder
