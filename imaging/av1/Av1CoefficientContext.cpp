/*
 * Derives the CDF indices for the coefficient symbols of a tile. Two kinds of context meet here:
 * those taken from neighbouring transform blocks, which live in the per-plane above and left
 * arrays, and those taken from levels already decoded inside the current block, which are static
 * and keep no state. A caller asks for AllZeroContext and DcSignContext before it calls Update for
 * the same block, because Update overwrites the entries they read. Reset and Clear put entries
 * back to zero, the state of a neighbour without coefficients.
 */
#include "imaging/av1/Av1CoefficientContext.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/av1/Av1InverseTransform.h"

namespace varnek::imaging {
namespace {

using Muster = std::array<std::array<std::int8_t, 5>, 5>;

// Indexed by row and column, each capped at 4. BaseContext adds 0 to 4 to an entry, so the offsets
// lie five apart and the 2-D contexts end at 21 + 4 = 25, just below the 26 where the 1-D classes
// start. The entry at [0][0] is not used, as that position returns earlier.
constexpr Muster quadratisch{
    {{0, 1, 6, 6, 21}, {1, 6, 6, 21, 21}, {6, 6, 21, 21, 21}, {6, 21, 21, 21, 21}, {21, 21, 21, 21, 21}}};
constexpr Muster breit{
    {{0, 16, 6, 6, 21}, {16, 16, 6, 21, 21}, {16, 16, 21, 21, 21}, {16, 16, 21, 21, 21}, {16, 16, 21, 21, 21}}};
constexpr Muster hoch{
    {{0, 11, 11, 11, 11}, {11, 11, 11, 11, 11}, {6, 6, 21, 21, 21}, {6, 21, 21, 21, 21}, {21, 21, 21, 21, 21}}};

// (row, column) offsets of the neighbours that set a coefficient's context, by class.
constexpr std::int8_t sigVersatz[3][5][2] = {{{0, 1}, {1, 0}, {1, 1}, {0, 2}, {2, 0}},
                                             {{0, 1}, {1, 0}, {0, 2}, {0, 3}, {0, 4}},
                                             {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}};
// The first index is the numeric value of Av1TransformClass, so the order here and in sigVersatz
// must follow that enum.
constexpr std::int8_t magVersatz[3][3][2] = {
    {{0, 1}, {1, 0}, {1, 1}}, {{0, 1}, {1, 0}, {0, 2}}, {{0, 1}, {1, 0}, {2, 0}}};

// Positions outside the array read as 0, like a neighbour without coefficients; Schreibe drops
// such writes, so both accept any index.
std::int32_t Lese(const std::vector<std::int32_t>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}

void Schreibe(std::vector<std::int32_t>& v, std::int32_t i, std::int32_t wert) {
  if (i >= 0 && static_cast<std::size_t>(i) < v.size()) v[static_cast<std::size_t>(i)] = wert;
}

// Size in 4-sample units: a width of 64 has log2 6 and gives 64 >> 2 = 16.
std::int32_t Breite4(Av1TransformSize s) { return (1 << Av1InverseTransform::WidthLog2(s)) >> 2; }
std::int32_t Hoehe4(Av1TransformSize s) { return (1 << Av1InverseTransform::HeightLog2(s)) >> 2; }

}  // namespace

// Every plane gets arrays of luma length, whatever the subsampling. The 32 extra units take the
// writes of transforms that reach over the right or bottom edge, the widest being 16 units. At
// least one plane always exists, which EbeneVon and Update rely on when they clamp the plane
// index.
Av1CoefficientContext::Av1CoefficientContext(std::int32_t planes, std::int32_t miCols, std::int32_t miRows,
                                             std::int32_t subsamplingX, std::int32_t subsamplingY)
    : miCols_(std::max(1, miCols)), miRows_(std::max(1, miRows)), subX_(subsamplingX), subY_(subsamplingY) {
  const auto spalten = static_cast<std::size_t>(miCols_) + 32;
  const auto zeilen = static_cast<std::size_t>(miRows_) + 32;
  ebenen_.resize(static_cast<std::size_t>(std::clamp(planes, 1, 3)));
  for (Ebene& e : ebenen_) {
    e.ObenStufe.assign(spalten, 0);
    e.ObenDc.assign(spalten, 0);
    e.LinksStufe.assign(zeilen, 0);
    e.LinksDc.assign(zeilen, 0);
  }
}

void Av1CoefficientContext::Reset() {
  for (Ebene& e : ebenen_) {
    std::fill(e.ObenStufe.begin(), e.ObenStufe.end(), 0);
    std::fill(e.ObenDc.begin(), e.ObenDc.end(), 0);
    std::fill(e.LinksStufe.begin(), e.LinksStufe.end(), 0);
    std::fill(e.LinksDc.begin(), e.LinksDc.end(), 0);
  }
}

// A plane number out of range falls back to the nearest existing plane instead of indexing outside
// the vector.
const Av1CoefficientContext::Ebene& Av1CoefficientContext::EbeneVon(std::int32_t plane) const {
  return ebenen_[static_cast<std::size_t>(
      std::clamp<std::int32_t>(plane, 0, static_cast<std::int32_t>(ebenen_.size()) - 1))];
}

// Number of units that count as neighbours. Update may write beyond it, but the context sums stop
// here, so entries past the frame edge have no influence. With 24 columns and subX_ = 1 a chroma
// plane has 12.
std::int32_t Av1CoefficientContext::GrenzeX(std::int32_t plane) const noexcept {
  return plane > 0 ? miCols_ >> subX_ : miCols_;
}

std::int32_t Av1CoefficientContext::GrenzeY(std::int32_t plane) const noexcept {
  return plane > 0 ? miRows_ >> subY_ : miRows_;
}

// Luma yields 0 to 6 and chroma 7 to 12, which together fill the 13 contexts of TxbSkipCdf. Luma
// weighs how large the neighbouring levels are, chroma only whether they are non-zero.
std::int32_t Av1CoefficientContext::AllZeroContext(std::int32_t plane, Av1TransformSize size, std::int32_t x4,
                                                   std::int32_t y4, std::int32_t blockWidth,
                                                   std::int32_t blockHeight) const {
  const Ebene& e = EbeneVon(plane);
  const std::int32_t w4 = Breite4(size);
  const std::int32_t h4 = Hoehe4(size);
  const std::int32_t maxX4 = GrenzeX(plane);
  const std::int32_t maxY4 = GrenzeY(plane);
  const std::int32_t w = w4 * 4;
  const std::int32_t h = h4 * 4;
  if (plane == 0) {
    std::int32_t oben = 0;
    std::int32_t links = 0;
    for (std::int32_t k = 0; k < w4; ++k)
      if (x4 + k < maxX4) oben = std::max(oben, Lese(e.ObenStufe, x4 + k));
    for (std::int32_t k = 0; k < h4; ++k)
      if (y4 + k < maxY4) links = std::max(links, Lese(e.LinksStufe, y4 + k));
    oben = std::min(oben, 255);
    links = std::min(links, 255);
    // A transform that covers its whole block gets 0 regardless of the neighbours.
    if (blockWidth == w && blockHeight == h) return 0;
    if (oben == 0 && links == 0) return 1;
    // From here on above 5 and left 0 give 3, above 2 and left 5 give 5, and 4 and 5 give 6.
    if (oben == 0 || links == 0) return 2 + (std::max(oben, links) > 3 ? 1 : 0);
    if (std::max(oben, links) <= 3) return 4;
    if (std::min(oben, links) <= 3) return 5;
    return 6;
  }
  // Levels and dc categories are merged with OR because only zero or non-zero matters below.
  std::int32_t oben = 0;
  std::int32_t links = 0;
  for (std::int32_t k = 0; k < w4; ++k)
    if (x4 + k < maxX4) oben |= Lese(e.ObenStufe, x4 + k) | Lese(e.ObenDc, x4 + k);
  for (std::int32_t k = 0; k < h4; ++k)
    if (y4 + k < maxY4) links |= Lese(e.LinksStufe, y4 + k) | Lese(e.LinksDc, y4 + k);
  std::int32_t ctx = 7 + (oben != 0 ? 1 : 0) + (links != 0 ? 1 : 0);
  // A block larger than the transform, thus split into several, uses the upper three contexts 10
  // to 12.
  if (static_cast<std::int64_t>(blockWidth) * blockHeight > static_cast<std::int64_t>(w) * h) ctx += 3;
  return ctx;
}

// Takes a vote over the units above and left: category 1 (negative) counts -1, category 2
// (positive) +1, 0 nothing. Above {1, 1} and left {2, 0} sum to -1 and give context 1; a tie gives
// 0.
std::int32_t Av1CoefficientContext::DcSignContext(std::int32_t plane, Av1TransformSize size, std::int32_t x4,
                                                  std::int32_t y4) const {
  const Ebene& e = EbeneVon(plane);
  std::int32_t summe = 0;
  const auto zaehle = [&summe](std::int32_t v) { summe += v == 1 ? -1 : (v == 2 ? 1 : 0); };
  for (std::int32_t k = 0; k < Breite4(size); ++k)
    if (x4 + k < GrenzeX(plane)) zaehle(Lese(e.ObenDc, x4 + k));
  for (std::int32_t k = 0; k < Hoehe4(size); ++k)
    if (y4 + k < GrenzeY(plane)) zaehle(Lese(e.LinksDc, y4 + k));
  return summe < 0 ? 1 : (summe > 0 ? 2 : 0);
}

// Sums five neighbours to the right and below, each capped at 3. Read goes through the scan
// backwards over a zeroed buffer, so neighbours not decoded yet count as 0. Example: 2-D, Tx8x8,
// row 1, column 1, neighbours 3 and 1: (4 + 1) >> 1 = 2, plus offset 6, gives 8.
std::int32_t Av1CoefficientContext::BaseContext(std::span<const std::int32_t> levels, Av1TransformSize size,
                                                Av1TransformClass klasse, std::int32_t pos) {
  const Av1TransformSize a = Adjusted(size);
  const std::int32_t bwl = Av1InverseTransform::WidthLog2(a);
  const std::int32_t txh = 1 << Av1InverseTransform::HeightLog2(a);
  const std::int32_t zeile = pos >> bwl;
  const std::int32_t spalte = pos - (zeile << bwl);
  const auto k = static_cast<std::size_t>(klasse);
  std::int32_t mag = 0;
  for (const auto& v : sigVersatz[k]) {
    const std::int32_t r = zeile + v[0];
    const std::int32_t c = spalte + v[1];
    // Without the column test a neighbour right of the last column would wrap into the next row.
    if (r < txh && c < (1 << bwl)) {
      const std::size_t i = (static_cast<std::size_t>(r) << bwl) + static_cast<std::size_t>(c);
      if (i < levels.size()) mag += std::min(std::abs(levels[i]), 3);
    }
  }
  const std::int32_t ctx = std::min((mag + 1) >> 1, 4);
  switch (klasse) {
    case Av1TransformClass::TwoD:
      if (zeile == 0 && spalte == 0) return 0;
      // The offsets go by the unadjusted size: Tx64x32 is addressed as 32 x 32 but still uses the
      // table for wide transforms.
      return ctx +
             OffsetsFor(
                 size)[static_cast<std::size_t>(std::min(zeile, 4))][static_cast<std::size_t>(std::min(spalte, 4))];
    // The 1-D classes use 26 to 40 in three bands of five, chosen by the distance along one axis:
    // column 1 with ctx 2 gives 33.
    case Av1TransformClass::Horizontal: return ctx + 26 + 5 * std::min(spalte, 2);
    case Av1TransformClass::Vertical: return ctx + 26 + 5 * std::min(zeile, 2);
  }
  return ctx;
}

// c is an index in scan order, not a position. For Tx8x8 (area 64) 0 gives 0, 1 to 8 give 1, 9 to
// 16 give 2 and larger ones 3.
std::int32_t Av1CoefficientContext::BaseEobContext(Av1TransformSize size, std::int32_t c) {
  const Av1TransformSize a = Adjusted(size);
  const std::int32_t flaeche = 1 << (Av1InverseTransform::WidthLog2(a) + Av1InverseTransform::HeightLog2(a));
  if (c == 0) return 0;
  if (c <= flaeche / 8) return 1;
  if (c <= flaeche / 4) return 2;
  return 3;
}

// Result 0 to 20, matching the 21 contexts of CoeffBrCdf: 0 to 6 for position 0, 7 to 13 near the
// origin, 14 to 20 elsewhere. In 2-D at row 1, column 1, neighbours 5 and 4 give (9 + 1) >> 1 = 5,
// plus 7, so 12.
std::int32_t Av1CoefficientContext::BrContext(std::span<const std::int32_t> levels, Av1TransformSize size,
                                              Av1TransformClass klasse, std::int32_t pos) {
  const Av1TransformSize a = Adjusted(size);
  const std::int32_t bwl = Av1InverseTransform::WidthLog2(a);
  const std::int32_t txh = 1 << Av1InverseTransform::HeightLog2(a);
  const std::int32_t zeile = pos >> bwl;
  const std::int32_t spalte = pos - (zeile << bwl);
  std::int32_t mag = 0;
  for (const auto& v : magVersatz[static_cast<std::size_t>(klasse)]) {
    const std::int32_t r = zeile + v[0];
    const std::int32_t c = spalte + v[1];
    if (r < txh && c < (1 << bwl)) {
      const std::size_t i = (static_cast<std::size_t>(r) << bwl) + static_cast<std::size_t>(c);
      // Taken without abs, unlike in BaseContext, so levels must still be unsigned magnitudes;
      // Read applies the signs only after its last call here.
      if (i < levels.size()) mag += std::min(levels[i], 15);
    }
  }
  mag = std::min((mag + 1) >> 1, 6);
  if (pos == 0) return mag;
  bool nah = false;
  switch (klasse) {
    case Av1TransformClass::TwoD: nah = zeile < 2 && spalte < 2; break;
    case Av1TransformClass::Horizontal: nah = spalte == 0; break;
    case Av1TransformClass::Vertical: nah = zeile == 0; break;
  }
  return mag + (nah ? 7 : 14);
}

// Spreads one value over the full width and height of the transform, so later blocks see it from
// whichever unit they touch. Must also run for all-zero blocks, or their neighbours would see
// stale values.
void Av1CoefficientContext::Update(std::int32_t plane, Av1TransformSize size, std::int32_t x4, std::int32_t y4,
                                   std::int32_t culLevel, std::int32_t dcCategory) {
  Ebene& e = ebenen_[static_cast<std::size_t>(
      std::clamp<std::int32_t>(plane, 0, static_cast<std::int32_t>(ebenen_.size()) - 1))];
  for (std::int32_t k = 0; k < Breite4(size); ++k) {
    Schreibe(e.ObenStufe, x4 + k, culLevel);
    Schreibe(e.ObenDc, x4 + k, dcCategory);
  }
  for (std::int32_t k = 0; k < Hoehe4(size); ++k) {
    Schreibe(e.LinksStufe, y4 + k, culLevel);
    Schreibe(e.LinksDc, y4 + k, dcCategory);
  }
}

// An empty or reversed range changes nothing, and units outside the arrays are skipped.
void Av1CoefficientContext::Clear(std::int32_t plane, std::int32_t x4, std::int32_t x4end, std::int32_t y4,
                                  std::int32_t y4end) {
  Ebene& e = ebenen_[static_cast<std::size_t>(
      std::clamp<std::int32_t>(plane, 0, static_cast<std::int32_t>(ebenen_.size()) - 1))];
  for (std::int32_t i = x4; i < x4end; ++i) {
    Schreibe(e.ObenStufe, i, 0);
    Schreibe(e.ObenDc, i, 0);
  }
  for (std::int32_t i = y4; i < y4end; ++i) {
    Schreibe(e.LinksStufe, i, 0);
    Schreibe(e.LinksDc, i, 0);
  }
}

Av1TransformClass Av1CoefficientContext::ClassOf(Av1TransformType type) noexcept {
  switch (type) {
    case Av1TransformType::VDct:
    case Av1TransformType::VAdst:
    case Av1TransformType::VFlipadst: return Av1TransformClass::Vertical;
    case Av1TransformType::HDct:
    case Av1TransformType::HAdst:
    case Av1TransformType::HFlipadst: return Av1TransformClass::Horizontal;
    default: return Av1TransformClass::TwoD;
  }
}

// Caps each side at 32, the area for which levels are stored. Read sizes its buffer by the same
// cap, so positions and stride agree.
Av1TransformSize Av1CoefficientContext::Adjusted(Av1TransformSize size) {
  switch (size) {
    case Av1TransformSize::Tx64x64:
    case Av1TransformSize::Tx32x64:
    case Av1TransformSize::Tx64x32: return Av1TransformSize::Tx32x32;
    case Av1TransformSize::Tx16x64: return Av1TransformSize::Tx16x32;
    case Av1TransformSize::Tx64x16: return Av1TransformSize::Tx32x16;
    default: return size;
  }
}

// Returns a reference to one of the constant tables above, which stays valid for the whole
// program.
const std::array<std::array<std::int8_t, 5>, 5>& Av1CoefficientContext::OffsetsFor(Av1TransformSize size) {
  const std::int32_t wl = Av1InverseTransform::WidthLog2(size);
  const std::int32_t hl = Av1InverseTransform::HeightLog2(size);
  if (wl == hl) return quadratisch;
  return wl > hl ? breit : hoch;
}

}  // namespace varnek::imaging
