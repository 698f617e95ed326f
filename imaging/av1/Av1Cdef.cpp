/*
 * Finds the direction along which an 8 x 8 luma block varies least and smooths blocks along it
 * without blurring strong edges. The caller links the steps: the result of Richtungssuche can be
 * turned into a chroma direction and a variance-adjusted strength, which are then passed to the
 * block filter. Both filter entry points end in Filtere, which prepares twelve taps and runs
 * either the AVX2 rows or the scalar loop. Source and destination must be separate planes, because
 * later samples still need their unfiltered neighbours. The only state kept between calls is the
 * cached processor query.
 */
#include "imaging/av1/Av1Cdef.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "basis/Vektorbefehle.h"

namespace varnek::imaging::Av1Cdef {
namespace {

// Entry n is 840 / n, for a line of n samples. 840 is divisible by every number from 1 to 8, so
// the weighting stays exact in integers.
constexpr std::array<std::int64_t, 9> divTabelle = {0, 840, 420, 280, 210, 168, 140, 120, 105};
// Per direction the two taps as (row step, column step).
constexpr std::int32_t richtungen[8][2][2] = {
    {{-1, 1}, {-2, 2}}, {{0, 1}, {-1, 2}}, {{0, 1}, {0, 2}}, {{0, 1}, {1, 2}},
    {{1, 1}, {2, 2}},   {{1, 0}, {2, 1}},  {{1, 0}, {2, 0}}, {{1, 0}, {2, -1}},
};
// The row is chosen by the lowest bit of the primary strength. Both rows add up to 6 on each side
// of the centre, so the choice shifts weight between near and far taps without changing the total.
constexpr std::int32_t primaerTaps[2][2] = {{4, 2}, {3, 3}};
constexpr std::int32_t sekundaerTaps[2][2] = {{2, 1}, {2, 1}};
// Indexed by horizontal subsampling, vertical subsampling and luma direction. With equal
// subsampling the angle is kept. With only the columns halved, direction 0 with its step (-1, 1)
// becomes (-2, 1), which is direction 7 seen from the other side.
constexpr std::int32_t uvRichtung[2][2][8] = {
    {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 2, 2, 3, 4, 6, 0}},
    {{7, 0, 2, 4, 5, 6, 6, 6}, {0, 1, 2, 3, 4, 5, 6, 7}},
};

// The product is formed in size_t so that large dimensions do not overflow 32 bits. A buffer
// longer than the plane is accepted.
bool Passt(std::size_t laenge, std::int32_t width, std::int32_t height) {
  return width > 0 && height > 0 && laenge >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

std::string Suchergebnis::Text() const {
  return "Suchergebnis { Richtung = " + std::to_string(Richtung) + ", Varianz = " + std::to_string(Varianz) + " }";
}

// Each direction divides the 64 samples into parallel lines. Its cost adds up, over the lines, the
// squared sum divided by the number of samples, scaled by 840. The total of the squared samples is
// the same for all directions, so the largest cost marks the one whose lines are closest to
// constant.
Suchergebnis Richtungssuche(std::span<const std::int32_t> luma, std::int32_t width, std::int32_t height, std::int32_t x,
                            std::int32_t y, std::int32_t bitDepth) noexcept {
  if (!Passt(luma.size(), width, height) || x < 0 || y < 0 || x > width - 8 || y > height - 8) return {};
  // Higher bit depths are brought to the 8-bit scale, so costs and variance are comparable across
  // depths; subtracting 128 then centres the samples around zero.
  const std::int32_t schieb = std::clamp(bitDepth, 8, 12) - 8;
  // Directions 0 and 4 have 15 lines, 2 and 6 have 8, and the odd ones have 11; the remaining
  // entries stay zero.
  std::int64_t teil[8][15] = {};
  for (std::int32_t i = 0; i < 8; ++i)
    for (std::int32_t j = 0; j < 8; ++j) {
      const std::int64_t v =
          (luma[static_cast<std::size_t>(y + i) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + j)] >>
           schieb) -
          128;
      teil[0][i + j] += v;
      teil[1][i + j / 2] += v;
      teil[2][i] += v;
      teil[3][3 + i - j / 2] += v;
      teil[4][7 + i - j] += v;
      teil[5][3 - i / 2 + j] += v;
      teil[6][j] += v;
      teil[7][i / 2 + j] += v;
    }
  std::int64_t kosten[8] = {};
  for (std::int32_t i = 0; i < 8; ++i) {
    kosten[2] += teil[2][i] * teil[2][i];
    kosten[6] += teil[6][i] * teil[6][i];
  }
  // All lines of these two directions hold 8 samples, so one common weight is enough.
  kosten[2] *= divTabelle[8];
  kosten[6] *= divTabelle[8];
  // Diagonals i and 14 - i are mirror images with i + 1 samples each; the main diagonal, index 7,
  // is added separately below.
  for (std::int32_t i = 0; i < 7; ++i) {
    kosten[0] += (teil[0][i] * teil[0][i] + teil[0][14 - i] * teil[0][14 - i]) * divTabelle[i + 1];
    kosten[4] += (teil[4][i] * teil[4][i] + teil[4][14 - i] * teil[4][14 - i]) * divTabelle[i + 1];
  }
  kosten[0] += teil[0][7] * teil[0][7] * divTabelle[8];
  kosten[4] += teil[4][7] * teil[4][7] * divTabelle[8];
  for (std::int32_t i = 1; i < 8; i += 2) {
    for (std::int32_t j = 0; j < 5; ++j) kosten[i] += teil[i][3 + j] * teil[i][3 + j];
    kosten[i] *= divTabelle[8];
    for (std::int32_t j = 0; j < 3; ++j)
      kosten[i] += (teil[i][j] * teil[i][j] + teil[i][10 - j] * teil[i][10 - j]) * divTabelle[2 * j + 2];
  }
  Suchergebnis e;
  std::int64_t beste = 0;
  // The strict comparison lets the lowest index win a tie. A flat block has equal costs everywhere
  // and so ends with direction 0 and variance 0.
  for (std::int32_t i = 0; i < 8; ++i)
    if (kosten[i] > beste) {
      beste = kosten[i];
      e.Richtung = i;
    }
  // Index + 4 modulo 8 is the perpendicular direction. A wide gap to it means a clear orientation;
  // since the best cost is the maximum, the result is not negative.
  e.Varianz = (beste - kosten[(e.Richtung + 4) & 7]) >> 10;
  return e;
}

// Subsampling is clamped and the direction masked, so any argument stays inside the table.
std::int32_t ChromaRichtung(std::int32_t subsamplingX, std::int32_t subsamplingY, std::int32_t lumaDirection) noexcept {
  return uvRichtung[std::clamp(subsamplingX, 0, 1)][std::clamp(subsamplingY, 0, 1)][lumaDirection & 7];
}

// Scales the strength by (4 + stufe) / 16, rounded: from a quarter for weakly oriented blocks up
// to the full value at stufe 12. Strength 4 with variance 1024 gives 1024 >> 6 = 16, stufe 4 and
// (4 * 8 + 8) >> 4 = 2. Variance 0 switches the primary filter off.
std::int32_t PrimaerstaerkeNachVarianz(std::int32_t strength, std::int64_t variance) noexcept {
  if (variance <= 0) return 0;
  const std::int32_t stufe = (variance >> 6) != 0 ? std::min(GanzzahligerLogarithmus(variance >> 6), 12) : 0;
  return (strength * (4 + stufe) + 8) >> 4;
}

// Small differences pass unchanged, larger ones shrink and very large ones become 0, which
// preserves edges. With strength 4 and damping 5 the shift is 3: a difference of 10 gives min(10,
// 4 - 1) = 3, and 40 gives 0 because 40 >> 3 already exceeds 4.
std::int32_t Beschraenke(std::int32_t difference, std::int32_t strength, std::int32_t damping) noexcept {
  if (strength <= 0) return 0;
  // The bound of 62 keeps the shift valid for the 64-bit magnitude.
  const std::int32_t anpassung = std::min(62, std::max(0, damping - GanzzahligerLogarithmus(strength)));
  const std::int64_t betrag = std::abs(static_cast<std::int64_t>(difference));
  const std::int64_t wert = std::min(betrag, std::max<std::int64_t>(0, strength - (betrag >> anpassung)));
  return static_cast<std::int32_t>(difference < 0 ? -wert : wert);
}

namespace {

// One neighbour's offset from the centre sample, with its weight and the limits applied to its
// difference.
struct Tap {
  std::int32_t Dy, Dx, Gewicht, Staerke, Anpassung;
};

#if defined(__x86_64__) || defined(_M_X64)
// Enables AVX2 for single functions, so the rest of the file still runs on processors without it.
// Functions marked this way may only be reached after Avx2() has returned true.
#define VARNEK_AVX2 __attribute__((target("avx2")))
// The vector steps on eight and on four lanes.
struct Acht {
  using V = __m256i;
  VARNEK_AVX2 static V Lade(const std::int32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  VARNEK_AVX2 static void Lege(std::int32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  VARNEK_AVX2 static V Eins(std::int32_t x) { return _mm256_set1_epi32(x); }
  VARNEK_AVX2 static V Plus(V a, V b) { return _mm256_add_epi32(a, b); }
  VARNEK_AVX2 static V Minus(V a, V b) { return _mm256_sub_epi32(a, b); }
  VARNEK_AVX2 static V Betrag(V a) { return _mm256_abs_epi32(a); }
  VARNEK_AVX2 static V Hoechst(V a, V b) { return _mm256_max_epi32(a, b); }
  VARNEK_AVX2 static V Tiefst(V a, V b) { return _mm256_min_epi32(a, b); }
  VARNEK_AVX2 static V Schiebe(V a, std::int32_t n) { return _mm256_sra_epi32(a, _mm_cvtsi32_si128(n)); }
  // Gives a the sign of s, and 0 where s is 0; there the magnitude is 0 anyway.
  VARNEK_AVX2 static V Vorzeichen(V a, V s) { return _mm256_sign_epi32(a, s); }
  VARNEK_AVX2 static V Mal(V a, V b) { return _mm256_mullo_epi32(a, b); }
  VARNEK_AVX2 static V Sechzehntel(V a) { return _mm256_srai_epi32(a, 4); }
  VARNEK_AVX2 static V Negativ(V a) { return _mm256_cmpgt_epi32(_mm256_setzero_si256(), a); }
};

// Must offer the same operation names as Acht, because Zeilen is written once against both.
struct Vier {
  using V = __m128i;
  VARNEK_AVX2 static V Lade(const std::int32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  VARNEK_AVX2 static void Lege(std::int32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  VARNEK_AVX2 static V Eins(std::int32_t x) { return _mm_set1_epi32(x); }
  VARNEK_AVX2 static V Plus(V a, V b) { return _mm_add_epi32(a, b); }
  VARNEK_AVX2 static V Minus(V a, V b) { return _mm_sub_epi32(a, b); }
  VARNEK_AVX2 static V Betrag(V a) { return _mm_abs_epi32(a); }
  VARNEK_AVX2 static V Hoechst(V a, V b) { return _mm_max_epi32(a, b); }
  VARNEK_AVX2 static V Tiefst(V a, V b) { return _mm_min_epi32(a, b); }
  VARNEK_AVX2 static V Schiebe(V a, std::int32_t n) { return _mm_sra_epi32(a, _mm_cvtsi32_si128(n)); }
  VARNEK_AVX2 static V Vorzeichen(V a, V s) { return _mm_sign_epi32(a, s); }
  VARNEK_AVX2 static V Mal(V a, V b) { return _mm_mullo_epi32(a, b); }
  VARNEK_AVX2 static V Sechzehntel(V a) { return _mm_srai_epi32(a, 4); }
  VARNEK_AVX2 static V Negativ(V a) { return _mm_cmpgt_epi32(_mm_setzero_si128(), a); }
};

// A block's rows eight or four samples at a time; only for blocks whose taps all lie inside
// the bounds. The same integer steps as the scalar loop, lane by lane.
template <typename A>
VARNEK_AVX2 void Zeilen(const std::int32_t* quelle, std::int32_t* ziel, std::ptrdiff_t breite, std::int32_t hoehe,
                        const std::array<Tap, 12>& taps) {
  using V = typename A::V;
  const V null = A::Eins(0);
  const V acht = A::Eins(8);
  for (std::int32_t i = 0; i < hoehe; ++i) {
    const std::int32_t* q = quelle + static_cast<std::ptrdiff_t>(i) * breite;
    // One load covers a whole row of the block, so the block width has to equal the lane count of
    // A.
    const V mitte = A::Lade(q);
    V summe = null;
    V hoechst = mitte;
    V tiefst = mitte;
    for (const Tap& t : taps) {
      // Reads up to two rows and two columns beyond the block, without any bounds test.
      const V wert = A::Lade(q + static_cast<std::ptrdiff_t>(t.Dy) * breite + t.Dx);
      if (t.Staerke > 0) {
        const V differenz = A::Minus(wert, mitte);
        const V betrag = A::Betrag(differenz);
        const V grenze = A::Hoechst(null, A::Minus(A::Eins(t.Staerke), A::Schiebe(betrag, t.Anpassung)));
        summe = A::Plus(summe, A::Mal(A::Vorzeichen(A::Tiefst(betrag, grenze), differenz), A::Eins(t.Gewicht)));
      }
      // Taps of strength 0 add nothing to the sum but still widen the clamping range, exactly as
      // in the scalar loop; moving this into the condition would make the two paths differ.
      hoechst = A::Hoechst(hoechst, wert);
      tiefst = A::Tiefst(tiefst, wert);
    }
    // Negativ is -1 where the sum is negative: the scalar "- (summe < 0)".
    const V r = A::Plus(mitte, A::Sechzehntel(A::Plus(A::Plus(summe, acht), A::Negativ(summe))));
    A::Lege(ziel + static_cast<std::ptrdiff_t>(i) * breite, A::Tiefst(A::Hoechst(r, tiefst), hoechst));
  }
}

// Any width other than 8 is treated as 4, so the caller must admit only these two.
VARNEK_AVX2 void BlockAvx2(const std::int32_t* quelle, std::int32_t* ziel, std::ptrdiff_t breite,
                           std::int32_t blockBreite, std::int32_t hoehe, const std::array<Tap, 12>& taps) {
  if (blockBreite == 8)
    Zeilen<Acht>(quelle, ziel, breite, hoehe, taps);
  else
    Zeilen<Vier>(quelle, ziel, breite, hoehe, taps);
}
#undef VARNEK_AVX2

bool Avx2() {
  // The processor is asked once, on the first call; later calls reuse the answer.
  static const bool da = __builtin_cpu_supports("avx2");
  return da;
}
#else
bool Avx2() { return false; }
#endif

// The common body of both entry points. A refused call returns 0 before anything is written to the
// destination.
std::int32_t Filtere(std::span<const std::int32_t> source, std::span<std::int32_t> destination, std::int32_t width,
                     std::int32_t height, std::int32_t x0, std::int32_t y0, std::int32_t blockWidth,
                     std::int32_t blockHeight, std::int32_t primaryStrength, std::int32_t secondaryStrength,
                     std::int32_t damping, std::int32_t direction, std::int32_t bitDepth, std::int32_t firstColumn,
                     std::int32_t firstRow, std::int32_t endColumn, std::int32_t endRow, bool vektor) noexcept {
  if (!Passt(source.size(), width, height) || !Passt(destination.size(), width, height)) return 0;
  if (blockWidth <= 0 || blockHeight <= 0 || x0 < 0 || y0 < 0 || x0 > width - blockWidth || y0 > height - blockHeight)
    return 0;
  // The allowed tap area is the overlap of the caller's bounds and the plane.
  const std::int32_t spalteAb = std::max(firstColumn, 0);
  const std::int32_t spalteBis = std::min(width, endColumn);
  const std::int32_t zeileAb = std::max(firstRow, 0);
  const std::int32_t zeileBis = std::min(height, endRow);
  // The parity is taken on the 8-bit scale: at 10 bits a strength of 12 becomes 3, which is odd
  // and selects the weights 3, 3.
  const std::int32_t reihe = (primaryStrength >> (std::clamp(bitDepth, 8, 12) - 8)) & 1;
  const std::int32_t dir = direction & 7;
  // The twelve taps once per block: place, weight, strength and the damping shift of
  // Beschraenke, so that the sample loop neither searches tables nor takes logarithms.
  std::array<Tap, 12> taps{};
  std::size_t anzahl = 0;
  // At most 31: the shifted magnitude is a 32-bit value, and 31 already leaves 0 of it.
  const auto anpassung = [damping](std::int32_t staerke) {
    return staerke <= 0 ? 0 : std::min(31, std::max(0, damping - GanzzahligerLogarithmus(staerke)));
  };
  const std::int32_t priAnpassung = anpassung(primaryStrength);
  const std::int32_t sekAnpassung = anpassung(secondaryStrength);
  // For each distance and each side there is one primary tap along the direction and two secondary
  // taps two steps to either side of it: 2 * 2 * 3 fills all twelve places.
  for (std::int32_t k = 0; k < 2; ++k)
    for (std::int32_t vorzeichen = -1; vorzeichen <= 1; vorzeichen += 2) {
      taps[anzahl++] = {vorzeichen * richtungen[dir][k][0], vorzeichen * richtungen[dir][k][1], primaerTaps[reihe][k],
                        primaryStrength, priAnpassung};
      // The mask wraps negative values as well: for direction 0 the neighbours are 6 and 2.
      for (const std::int32_t d : {(dir - 2) & 7, (dir + 2) & 7})
        taps[anzahl++] = {vorzeichen * richtungen[d][k][0], vorzeichen * richtungen[d][k][1], sekundaerTaps[reihe][k],
                          secondaryStrength, sekAnpassung};
    }
  // The same limiting as Beschraenke in 32 bits, with the shift supplied by the tap.
  const auto beschraenke = [](std::int32_t differenz, std::int32_t staerke, std::int32_t anpassung) {
    if (staerke <= 0) return 0;
    const std::int32_t betrag = differenz < 0 ? -differenz : differenz;
    const std::int32_t wert = std::min(betrag, std::max(0, staerke - (betrag >> anpassung)));
    return differenz < 0 ? -wert : wert;
  };
  const auto breite = static_cast<std::ptrdiff_t>(width);
  // Taps reach two samples each way; a block that far inside the bounds needs no tests.
  const bool innen =
      x0 - 2 >= spalteAb && x0 + blockWidth + 2 <= spalteBis && y0 - 2 >= zeileAb && y0 + blockHeight + 2 <= zeileBis;
#if defined(__x86_64__) || defined(_M_X64)
  // The vector rows cannot leave out a tap for single samples, so they need a block well inside
  // the bounds and a width that fills one vector.
  if (vektor && innen && (blockWidth == 8 || blockWidth == 4)) {
    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(y0) * breite + x0;
    BlockAvx2(source.data() + start, destination.data() + start, breite, blockWidth, blockHeight, taps);
    return 1;
  }
#else
  (void)vektor;
#endif
  for (std::int32_t i = 0; i < blockHeight; ++i) {
    const std::int32_t y = y0 + i;
    const std::int32_t* quelle = source.data() + static_cast<std::ptrdiff_t>(y) * breite;
    std::int32_t* ziel = destination.data() + static_cast<std::ptrdiff_t>(y) * breite;
    for (std::int32_t j = 0; j < blockWidth; ++j) {
      const std::int32_t x = x0 + j;
      const std::int32_t mitte = quelle[x];
      std::int32_t summe = 0;
      std::int32_t hoechst = mitte;
      std::int32_t tiefst = mitte;
      for (const Tap& t : taps) {
        if (!innen) {
          const std::int32_t ty = y + t.Dy;
          const std::int32_t tx = x + t.Dx;
          // A tap left out counts neither towards the sum nor towards the clamping range.
          if (tx < spalteAb || tx >= spalteBis || ty < zeileAb || ty >= zeileBis) continue;
        }
        const std::int32_t wert = quelle[static_cast<std::ptrdiff_t>(t.Dy) * breite + x + t.Dx];
        summe += t.Gewicht * beschraenke(wert - mitte, t.Staerke, t.Anpassung);
        hoechst = std::max(hoechst, wert);
        tiefst = std::min(tiefst, wert);
      }
      // Subtracting 1 from negative sums rounds halves away from zero on both sides: a sum of 8
      // gives 16 >> 4 = 1, and -8 gives -1 >> 4 = -1 instead of 0. The clamp holds the result
      // within the samples actually used, so it needs no separate limit from the bit depth.
      ziel[x] = std::clamp(mitte + ((8 + summe - (summe < 0 ? 1 : 0)) >> 4), tiefst, hoechst);
    }
  }
  return 1;
}

}  // namespace

std::int32_t FiltereBlock(std::span<const std::int32_t> source, std::span<std::int32_t> destination, std::int32_t width,
                          std::int32_t height, std::int32_t x0, std::int32_t y0, std::int32_t blockWidth,
                          std::int32_t blockHeight, std::int32_t primaryStrength, std::int32_t secondaryStrength,
                          std::int32_t damping, std::int32_t direction, std::int32_t bitDepth, std::int32_t firstColumn,
                          std::int32_t firstRow, std::int32_t endColumn, std::int32_t endRow) noexcept {
  return Filtere(source, destination, width, height, x0, y0, blockWidth, blockHeight, primaryStrength,
                 secondaryStrength, damping, direction, bitDepth, firstColumn, firstRow, endColumn, endRow, Avx2());
}

std::int32_t FiltereBlockSkalar(std::span<const std::int32_t> source, std::span<std::int32_t> destination,
                                std::int32_t width, std::int32_t height, std::int32_t x0, std::int32_t y0,
                                std::int32_t blockWidth, std::int32_t blockHeight, std::int32_t primaryStrength,
                                std::int32_t secondaryStrength, std::int32_t damping, std::int32_t direction,
                                std::int32_t bitDepth, std::int32_t firstColumn, std::int32_t firstRow,
                                std::int32_t endColumn, std::int32_t endRow) noexcept {
  return Filtere(source, destination, width, height, x0, y0, blockWidth, blockHeight, primaryStrength,
                 secondaryStrength, damping, direction, bitDepth, firstColumn, firstRow, endColumn, endRow, false);
}

bool Vektorisiert() noexcept { return Avx2(); }

// Rounded down to base 2: 12 goes through 6 and 3 to 1 and gives 3. Values of 1 or less, negative
// ones included, give 0.
std::int32_t GanzzahligerLogarithmus(std::int64_t n) noexcept {
  std::int32_t k = 0;
  while (n > 1) {
    n >>= 1;
    ++k;
  }
  return k;
}

}  // namespace varnek::imaging::Av1Cdef
