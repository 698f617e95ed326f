/*
 * Takes HEVC residual blocks from coded levels to samples: levels are scaled to coefficients,
 * these become a residual by the inverse transform or by the skip path, and the residual is added
 * to the prediction. Blocks are square, stored row by row, and each step returns a new vector.
 * Sizes and element counts are checked before any block is indexed, and a mismatch throws
 * ArgumentFehler. The only state kept between calls is the set of DCT matrices, built once.
 * Conversion to RGB works on single samples and stands apart from this chain.
 */
#include "imaging/av1/HevcTransform.h"

#include <algorithm>
#include <array>
#include <string>

#include "basis/Fehler.h"
#include "imaging/av1/HevcTabellen.inc"

namespace varnek::imaging {

namespace {

// Doubles as the size check; text is the start of the error message, to which the size and a full
// stop are added.
int Log2Groesse(std::int32_t n, const char* text) {
  switch (n) {
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    default: throw basis::ArgumentFehler(text + std::to_string(n) + ".", "size");
  }
}

// Callers check n first, so the casts never see a negative size.
void PruefeAnzahl(std::size_t anzahl, std::int32_t n) {
  if (anzahl != static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
    throw basis::ArgumentFehler("Koeffizientenzahl " + std::to_string(anzahl) + " passt nicht zu " + std::to_string(n) +
                                    "×" + std::to_string(n) + ".",
                                "coeffs");
}

// The 4-, 8- and 16-point matrices are rows k × 32 / N of the 32-point one.
struct Matrizen {
  std::array<std::vector<std::int8_t>, 4> Dct;
  Matrizen() {
    for (int l = 0; l < 4; ++l) {
      const int n = 4 << l;
      auto& m = Dct[static_cast<std::size_t>(l)];
      m.resize(static_cast<std::size_t>(n * n));
      // For n = 4, row 1 is the first four entries of row 8 of the 32-point matrix. The division
      // is exact, as each n divides 32.
      for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i) m[static_cast<std::size_t>(k * n + i)] = kTransMatrix[(k * 32 / n) * 32 + i];
    }
  }
};

// Built on the first call, which C++ makes thread-safe for a local static. The spans that Matrix
// hands out point into it, so it must not become a temporary.
const Matrizen& AlleMatrizen() {
  static const Matrizen m;
  return m;
}

}  // namespace

std::vector<std::int32_t> HevcDequant::Dequantize(std::span<const std::int32_t> levels, std::int32_t n, std::int32_t qp,
                                                  std::int32_t bitDepth) {
  const int log2n = Log2Groesse(n, "Ungueltige HEVC-Blockgroesse ");
  PruefeAnzahl(levels.size(), n);
  // A negative qp counts as 0, which keeps the table index and the shift below from going
  // negative.
  const int q = std::max(0, qp);
  const int bdShift = bitDepth + log2n - 5;
  // Six steps of qp double the factor. With a table entry of 64 at qp 4 the factor is 1024; in an
  // 8-bit 4 × 4 block bdShift is 5, and level 3 gives (3072 + 16) >> 5 = 96.
  const std::int64_t faktor = std::int64_t{16} * kLevelScale[q % 6] << (q / 6);
  std::vector<std::int32_t> aus(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] == 0) continue;
    aus[i] = static_cast<std::int32_t>(
        std::clamp<std::int64_t>((levels[i] * faktor + (std::int64_t{1} << (bdShift - 1))) >> bdShift, -32768, 32767));
  }
  return aus;
}

// The DST exists for size 4 only, and each other combination outside the four DCT sizes throws.
// The span owns nothing.
std::span<const std::int8_t> HevcTransform::Matrix(std::int32_t n, bool dst) {
  if (dst && n == 4) return kDst;
  if (!dst && (n == 4 || n == 8 || n == 16 || n == 32))
    return AlleMatrizen().Dct[static_cast<std::size_t>(Log2Groesse(n, "") - 2)];
  throw basis::ArgumentFehler(
      "Keine HEVC-Transformmatrix fuer Groesse " + std::to_string(n) + " (DST=" + (dst ? "True" : "False") + ").",
      "size");
}

// Columns are transformed first into g, then rows into r. With a matrix whose first row is all 64,
// a lone first coefficient of 64 at 8 bits gives (4096 + 64) >> 7 = 32 down column 0, then (2048 +
// 2048) >> 12 = 1 in every sample.
std::vector<std::int32_t> HevcTransform::Inverse(std::span<const std::int32_t> coeffs, std::int32_t n, bool dst,
                                                 std::int32_t bitDepth) {
  const auto m = Matrix(n, dst);
  PruefeAnzahl(coeffs.size(), n);
  const auto un = [](int i) { return static_cast<std::size_t>(i); };
  // Rows below the last non-zero one add nothing.
  int hoechsteZeile = -1, hoechsteSpalte = -1;
  bool sechzehnBit = true;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (const std::int32_t c = coeffs[un(y * n + x)]; c != 0) {
        hoechsteZeile = std::max(hoechsteZeile, y);
        hoechsteSpalte = std::max(hoechsteSpalte, x);
        sechzehnBit = sechzehnBit && c >= -32768 && c <= 32767;
      }
  std::vector<std::int32_t> r(un(n * n));
  if (hoechsteZeile < 0) return r;
  // With 16-bit inputs (all a decoder produces) every sum fits 32 bits: at most 32 terms of
  // |90| × 32768 in either pass, so the inner loops can run over contiguous rows.
  std::array<std::int32_t, 32 * 32> g{};
  // Columns right of the last non-zero one stay zero in g, so the second pass can leave them out
  // of its sums as well.
  const int spalten = hoechsteSpalte + 1;
  for (int y = 0; y < n; ++y) {
    if (sechzehnBit) {
      std::array<std::int32_t, 32> zeile{};
      for (int k = 0; k <= hoechsteZeile; ++k) {
        const std::int32_t faktor = m[un(k * n + y)];
        const std::int32_t* c = coeffs.data() + un(k * n);
        for (int x = 0; x < spalten; ++x) zeile[un(x)] += faktor * c[x];
      }
      for (int x = 0; x < spalten; ++x) g[un(y * n + x)] = std::clamp((zeile[un(x)] + 64) >> 7, -32768, 32767);
    } else {
      // Coefficients beyond 16 bits could overflow 32-bit sums, so this branch adds in 64 bits.
      // Its clamp brings g back to 16 bits, which the 32-bit second pass relies on.
      for (int x = 0; x < spalten; ++x) {
        std::int64_t e = 0;
        for (int k = 0; k <= hoechsteZeile; ++k) e += std::int64_t{m[un(k * n + y)]} * coeffs[un(k * n + x)];
        g[un(y * n + x)] = static_cast<std::int32_t>(std::clamp<std::int64_t>((e + 64) >> 7, -32768, 32767));
      }
    }
  }
  // 12 for 8-bit and 10 for 10-bit samples. The bit depth must stay below 20, or the rounding term
  // would need a negative shift.
  const int shift = 20 - bitDepth;
  const std::int32_t rund = std::int32_t{1} << (shift - 1);
  for (int y = 0; y < n; ++y) {
    std::int32_t* aus = r.data() + un(y * n);
    for (int k = 0; k < spalten; ++k) {
      const std::int32_t faktor = g[un(y * n + k)];
      const std::int8_t* basis = m.data() + un(k * n);
      for (int x = 0; x < n; ++x) aus[x] += faktor * basis[x];
    }
    for (int x = 0; x < n; ++x) aus[x] = (aus[x] + rund) >> shift;
  }
  return r;
}

std::vector<std::int32_t> HevcTransform::InverseSkip(std::span<const std::int32_t> coeffs, std::int32_t n,
                                                     std::int32_t bitDepth) {
  const int log2n = Log2Groesse(n, "Ungueltige HEVC-Blockgroesse ");
  PruefeAnzahl(coeffs.size(), n);
  const int shift = 20 - bitDepth;
  std::vector<std::int32_t> r(coeffs.size());
  for (std::size_t i = 0; i < coeffs.size(); ++i) {
    const std::int64_t c = std::clamp<std::int64_t>(coeffs[i], -32768, 32767);
    // Scales without mixing positions. In an 8-bit 4 × 4 block this is × 128, then >> 12 with
    // rounding: 16 gives 1 and 15 gives 0.
    r[i] = static_cast<std::int32_t>(((c << (5 + log2n)) + (std::int64_t{1} << (shift - 1))) >> shift);
  }
  return r;
}

std::vector<std::int32_t> HevcReconstruction::AddResidual(std::span<const std::int32_t> prediction,
                                                          std::span<const std::int32_t> residual,
                                                          std::int32_t bitDepth) {
  if (prediction.size() != residual.size())
    throw basis::ArgumentFehler("Vorhersage und Residuum muessen gleich lang sein.", "");
  const int hoechst = (1 << bitDepth) - 1;
  std::vector<std::int32_t> aus(prediction.size());
  // At 8 bits 250 + 10 becomes 255, and 3 - 10 becomes 0.
  for (std::size_t i = 0; i < aus.size(); ++i) aus[i] = std::clamp(prediction[i] + residual[i], 0, hoechst);
  return aus;
}

// The constants subtracted are the chroma factors times 128, so cb = cr = 128 gives grey with all
// three equal to y. For y = 76, cb = 85, cr = 255 the result is 254, 1, 0, with blue clipped from
// -1.
HevcReconstruction::Rgb HevcReconstruction::YuvToRgb(std::int32_t y, std::int32_t cb, std::int32_t cr) {
  const auto clip = [](std::int32_t v) { return std::clamp(v, 0, 255); };
  return {clip(y + ((cr * 91881 - 11760768) >> 16)), clip(y - ((cb * 22554 + cr * 46802 - 8877568) >> 16)),
          clip(y + ((cb * 116130 - 14864640) >> 16))};
}

}  // namespace varnek::imaging
