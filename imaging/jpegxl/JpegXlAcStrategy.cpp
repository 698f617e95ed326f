/*
 * Answers questions about VarDCT transform types from one constant table and derives the
 * coefficient orders from it. Art is the range check the other type lookups go through before they
 * use an index. The natural orders are computed together on the first request and then shared by
 * reference for the rest of the program. Order offsets are looked up separately, by order kind and
 * channel.
 */
#include "imaging/jpegxl/JpegXlAcStrategy.h"

#include <algorithm>
#include <array>

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace {

#include "imaging/jpegxl/JpegXlVarDctTabellen.inc"

// The index is the transform type, so rows must not move. Row 6 is 16 high and 8 wide, one block
// across and two down; it shares order kind 4 with its mirror, row 7.
constexpr std::array<JpegXlTransformArt, JpegXlAcStrategy::Arten> ArtTabelle = {{
    {8, 8, 1, 1, 0, 0},         {8, 8, 1, 1, 1, 1},         {8, 8, 1, 1, 1, 2},         {8, 8, 1, 1, 1, 3},
    {16, 16, 2, 2, 2, 4},       {32, 32, 4, 4, 3, 5},       {16, 8, 1, 2, 4, 6},        {8, 16, 2, 1, 4, 6},
    {32, 8, 1, 4, 5, 7},        {8, 32, 4, 1, 5, 7},        {32, 16, 2, 4, 6, 8},       {16, 32, 4, 2, 6, 8},
    {8, 8, 1, 1, 1, 9},         {8, 8, 1, 1, 1, 9},         {8, 8, 1, 1, 1, 10},        {8, 8, 1, 1, 1, 10},
    {8, 8, 1, 1, 1, 10},        {8, 8, 1, 1, 1, 10},        {64, 64, 8, 8, 7, 11},      {64, 32, 4, 8, 8, 12},
    {32, 64, 8, 4, 8, 12},      {128, 128, 16, 16, 9, 13},  {128, 64, 8, 16, 10, 14},   {64, 128, 16, 8, 10, 14},
    {256, 256, 32, 32, 11, 15}, {256, 128, 16, 32, 12, 16}, {128, 256, 32, 16, 12, 16},
}};

// Lowest frequencies of the covered blocks first, then the zig-zag over the square of the
// longer side, keeping the rows that fall on the shorter side's grid.
std::vector<std::int32_t> BaueOrdnung(const JpegXlTransformArt& a) {
  // Only the longer and shorter side count, so 16x8 and 8x16 get the same list. Both have lang 2,
  // kurz 1, n 16 and 128 entries, beginning 0, 1, 16, 2, 3, 17.
  const std::int32_t lang = std::max(a.BloeckeX, a.BloeckeY), kurz = std::min(a.BloeckeX, a.BloeckeY);
  const std::int32_t verhaeltnis = lang / kurz, n = 8 * lang;
  std::vector<std::int32_t> ordnung;
  ordnung.reserve(static_cast<std::size_t>(64 * lang * kurz));
  for (std::int32_t y = 0; y < kurz; ++y)
    for (std::int32_t x = 0; x < lang; ++x) ordnung.push_back(y * n + x);
  // s numbers the anti-diagonals of the n x n square; odd ones run with y rising, even ones with y
  // falling.
  for (std::int32_t s = 0; s < 2 * n - 1; ++s) {
    const std::int32_t von = std::max(0, s - n + 1), bis = std::min(s, n - 1);
    for (std::int32_t i = 0; i <= bis - von; ++i) {
      const std::int32_t y = (s % 2 == 1) ? von + i : bis - i;
      const std::int32_t x = s - y;
      // For 16x8 only every second row of the square exists; row 2 becomes stored row 1.
      if (y % verhaeltnis != 0) continue;
      const std::int32_t zeile = y / verhaeltnis;
      // These positions were already placed by the first loop; without the skip they would appear
      // twice.
      if (zeile < kurz && x < lang) continue;
      ordnung.push_back(zeile * n + x);
    }
  }
  return ordnung;
}

}  // namespace

const JpegXlTransformArt& JpegXlAcStrategy::Art(std::int32_t type) {
  if (type < 0 || type >= Arten) throw basis::DatenFehler("JPEG XL: eine ungueltige Transformationsart.");
  return ArtTabelle[static_cast<std::size_t>(type)];
}

std::int32_t JpegXlAcStrategy::Bloecke(std::int32_t type) {
  const auto& a = Art(type);
  return a.BloeckeX * a.BloeckeY;
}

bool JpegXlAcStrategy::IsTransposed(std::int32_t type) {
  const auto& a = Art(type);
  return a.Hoehe >= a.Breite;
}

const std::vector<std::int32_t>& JpegXlAcStrategy::NaturalOrder(std::int32_t type) {
  // Built once at first use; C++ makes the initialisation of the local static thread-safe.
  static const std::array<std::vector<std::int32_t>, Arten> ordnungen = [] {
    std::array<std::vector<std::int32_t>, Arten> o;
    for (std::size_t i = 0; i < o.size(); ++i) o[i] = BaueOrdnung(ArtTabelle[i]);
    return o;
  }();
  // Called only for its exception, which must come before the index is used.
  Art(type);
  return ordnungen[static_cast<std::size_t>(type)];
}

std::int32_t JpegXlAcStrategy::OrderOffset(std::int32_t kind, std::int32_t channel) {
  if (kind < 0 || kind >= Reihenfolgen || channel < 0 || channel > 2)
    throw basis::DatenFehler("JPEG XL: eine ungueltige Transformationsart.");
  // Three channels per kind: kind 2, channel 1 reads entry 7. The entries count in units of 64.
  return 64 * ReihenfolgeVersatz[kind * 3 + channel];
}

}  // namespace varnek::imaging
