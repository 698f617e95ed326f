/*
 * Turns the coefficients of a VarDCT block into pixels, and fills a large block's lowest
 * coefficients from the DC values of the 8 x 8 blocks it covers. TransformToPixels is the entry:
 * special 8 x 8 types are taken apart by their own routines, most of which hand smaller DCTs to
 * Idct2D, and the other types go to Idct2D whole. Idct2D picks SSE2 or scalar loops that sum in
 * the same order, so both give the same bits. Cosine tables are computed once and then shared by
 * threads. LowestFrequenciesFromDc has to run before TransformToPixels, which reads the
 * coefficients it wrote.
 */
#include "imaging/jpegxl/JpegXlDct.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlAcStrategy.h"

namespace varnek::imaging {

namespace {

#include "imaging/jpegxl/JpegXlVarDctTabellen.inc"

// The only state shared between decodes: readers never lock, writers fill under the lock.
struct Kosinusspeicher {
  // Indexed directly by n, so entry 0 stays empty. Null means not built yet; a pointer once stored
  // is never replaced, so callers may keep it.
  std::array<std::atomic<const float*>, 257> Eintraege{};
  std::array<std::unique_ptr<float[]>, 257> Besitz;
  std::mutex Sperre;
};

Kosinusspeicher& Speicher() {
  static Kosinusspeicher s;
  return s;
}

// Means of the four quadrants, ordered so that qy * 2 + qx is the index. k[1] changes sign between
// top and bottom, k[8] between left and right: k[0] = 5 and k[1] = 1 alone give 6 for the top
// quadrants and 4 for the bottom ones.
std::array<float, 4> Hadamard(const float* k) {
  const float a = k[0], b = k[1], c = k[8], d = k[9];
  return {a + b + c + d, a + b - c - d, a - b + c - d, a - b - c + d};
}

}  // namespace

// The cached matrix, followed by its transpose (the first pass of a 2-D transform reads it row by row).
const float* JpegXlDct::Matrix(std::int32_t n) {
  if (n < 1 || n > 256) throw basis::BereichFehler("Keine Kosinusmatrix dieser Groesse.", "n", std::to_string(n));
  auto& s = Speicher();
  auto& eintrag = s.Eintraege[static_cast<std::size_t>(n)];
  // Acquire pairs with the release store at the end: a thread that sees the pointer also sees the
  // finished cosines behind it.
  if (const float* m = eintrag.load(std::memory_order_acquire)) return m;
  std::lock_guard<std::mutex> sperre(s.Sperre);
  // Another thread may have built the matrix while this one waited. Without this second look it
  // would be built again, and the first one freed while callers still hold its pointer.
  if (const float* m = eintrag.load(std::memory_order_relaxed)) return m;
  const auto nn = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  auto neu = std::make_unique<float[]>(2 * nn);
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t k = 0; k < n; ++k) {
      // Frequency 0 has weight 1 and the others sqrt 2, so a lone lowest coefficient comes out
      // unchanged in each sample. For n = 2 the rows are 1, 1 and 1, -1.
      const double c = std::cos(k * (2.0 * i + 1) * std::numbers::pi / (2.0 * n)) * (k > 0 ? std::numbers::sqrt2 : 1.0);
      neu[static_cast<std::size_t>(i * n + k)] = static_cast<float>(c);
      neu[nn + static_cast<std::size_t>(k * n + i)] = static_cast<float>(c);
    }
  const float* m = neu.get();
  // Ownership first, publication last: after the store other threads read without the lock. If the
  // allocation above throws, the entry is still null and the next call tries again.
  s.Besitz[static_cast<std::size_t>(n)] = std::move(neu);
  eintrag.store(m, std::memory_order_release);
  return m;
}

bool JpegXlDct::IsTransposed(std::int32_t type) { return JpegXlAcStrategy::IsTransposed(type); }

// Undoes the loss from averaging: the mean of 8 neighbouring samples of a cosine of frequency i is
// the cosine at their centre times cos a * cos 2a * cos 4a. For i = 0 the factor is 1, for i = 1
// and n = 16 about 1.109. The tables here keep i below n / 8, so 4a stays under pi / 4 and the
// divisor away from 0.
float JpegXlDct::Mittelungsfaktor(std::int32_t i, std::int32_t n) {
  const double a = i * std::numbers::pi / (2.0 * n);
  return static_cast<float>(1.0 / (std::cos(a) * std::cos(2 * a) * std::cos(4 * a)));
}

namespace {

double KosinusVorwaerts(std::size_t i, std::size_t j, std::size_t n) {
  return std::cos((2.0 * static_cast<double>(j) + 1) * std::numbers::pi * static_cast<double>(i) /
                  (2.0 * static_cast<double>(n)));
}

// tafel[i * n + j]: the cosines of ForwardScaled, so that a caller with many rows computes them once.
void VorwaertsMit(const double* tafel, const double* in, double* out, std::size_t n) {
  // The exact inverse of the scaling in Matrix: samples 1, 3 give 2 and -1, and 2 - 1 and 2 + 1
  // give them back. in is read again for each i, so out must be another buffer.
  for (std::size_t i = 0; i < n; ++i) {
    double s = 0;
    for (std::size_t j = 0; j < n; ++j) s += tafel[i * n + j] * in[j];
    out[i] = s / static_cast<double>(n) * (i > 0 ? std::numbers::sqrt2 : 1.0);
  }
}

// Per power of two n up to 32: the n x n cosines of ForwardScaled and the factors of a transform
// of 8 n samples.
struct Vorwaerts {
  // Entry s belongs to n = 2^s, with the frequency as the row; of each Faktor row only the first n
  // values are set.
  std::array<std::vector<double>, 6> Kosinus;
  std::array<std::array<float, 32>, 6> Faktor{};
};

const Vorwaerts& Vorwaertstafeln() {
  static const Vorwaerts t = [] {
    Vorwaerts v;
    for (std::size_t s = 0; s < 6; ++s) {
      const std::size_t n = std::size_t{1} << s;
      v.Kosinus[s].resize(n * n);
      for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) v.Kosinus[s][i * n + j] = KosinusVorwaerts(i, j, n);
        v.Faktor[s][i] = JpegXlDct::Mittelungsfaktor(static_cast<std::int32_t>(i), static_cast<std::int32_t>(8 * n));
      }
    }
    return v;
  }();
  return t;
}

}  // namespace

// Same result as VorwaertsMit, but with n * n cosines computed on each call. out needs at least
// in.size() entries and must not overlap in.
void JpegXlDct::ForwardScaled(std::span<const double> in, std::span<double> out) {
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    double s = 0;
    for (std::size_t j = 0; j < n; ++j) s += KosinusVorwaerts(i, j, n) * in[j];
    out[i] = s / static_cast<double>(n) * (i > 0 ? std::numbers::sqrt2 : 1.0);
  }
}

namespace {

// ziel[x] += f * q[x]: the one inner loop of both passes, over a fixed count where the size allows.
template <std::int32_t N>
inline void Mac(float* __restrict ziel, const float* __restrict q, float f, std::int32_t n) {
  if constexpr (N > 0) {
    for (std::int32_t x = 0; x < N; ++x) ziel[x] += f * q[x];
  } else {
    for (std::int32_t x = 0; x < n; ++x) ziel[x] += f * q[x];
  }
}

// Each output sums its products in the order of the plain matrix product (frequency by frequency),
// so the result does not depend on how the loops are vectorised. Trailing zero coefficients of a
// row, and the trailing rows of the first pass that stayed zero, are left out: a sum that starts
// at +0 is never -0, so adding their products (+0 or -0) would change no bit.
template <std::int32_t N>
void Idct2DMit(const float* __restrict k, std::int32_t r, std::int32_t c, bool transponiert, float* __restrict aus,
               std::int32_t breite, float* __restrict t) {
  const float* mr = JpegXlDct::Matrix(r);
  const float* mcT = JpegXlDct::Matrix(c) + static_cast<std::ptrdiff_t>(c) * c;
  // Steps between neighbouring vertical (su) and horizontal (sv) frequencies. For 16 rows and 8
  // columns, u = 1, v = 2 lies at 1 * 8 + 2 = 10, or transposed at 2 * 16 + 1 = 33.
  const std::ptrdiff_t su = transponiert ? 1 : c, sv = transponiert ? r : 1;
  // One past the last row with a non-zero coefficient. Zero rows before it still take part in the
  // second pass; a block of zeros leaves it at 0, and the output is just cleared.
  std::int32_t zeilen = 0;
  for (std::int32_t u = 0; u < r; ++u) {
    float* tz = t + static_cast<std::ptrdiff_t>(u) * c;
    const float* ku = k + u * su;
    for (std::int32_t x = 0; x < c; ++x) tz[x] = 0;
    // Shortens the row to one past its last non-zero coefficient: 3, 0, 2, 0, 0 gives 3. The
    // comparison also drops -0, but keeps NaN.
    std::int32_t ende = c;
    while (ende > 0 && ku[(ende - 1) * sv] == 0) --ende;
    for (std::int32_t v = 0; v < ende; ++v) Mac<N>(tz, mcT + static_cast<std::ptrdiff_t>(v) * c, ku[v * sv], c);
    if (ende > 0) zeilen = u + 1;
  }
  // Output row y is the sum of the intermediate rows, weighted by the cosines of sample y. Only c
  // floats per output row are written, so padding up to breite survives.
  for (std::int32_t y = 0; y < r; ++y) {
    float* ziel = aus + static_cast<std::ptrdiff_t>(y) * breite;
    const float* m = mr + static_cast<std::ptrdiff_t>(y) * r;
    for (std::int32_t x = 0; x < c; ++x) ziel[x] = 0;
    for (std::int32_t u = 0; u < zeilen; ++u) Mac<N>(ziel, t + static_cast<std::ptrdiff_t>(u) * c, m[u], c);
  }
}

#if defined(__SSE2__)
// The 8 x 8 case of Idct2DMit with the intermediate rows in registers: each lane sums the same
// products in the same order from the same +0. Each row's end comes from the non-zero lanes of the
// rows (or, transposed, of the columns, the last one that is not zero winning).
void Idct8X8Sse2(const float* __restrict k, bool transponiert, float* __restrict aus, std::int32_t breite) {
  const float* mr = JpegXlDct::Matrix(8);
  const float* mcT = mr + 64;
  const __m128 null = _mm_setzero_ps();
  alignas(16) std::int32_t ende[8];
  if (transponiert) {
    // Stored row v holds the eight vertical frequencies of horizontal frequency v, so each lane is
    // one u. As v rises, a non-zero lane overwrites its count with v + 1: values at v = 1 and v =
    // 4 leave 5.
    __m128i unten = _mm_setzero_si128(), oben = _mm_setzero_si128();
    for (std::int32_t v = 0; v < 8; ++v) {
      const __m128i nummer = _mm_set1_epi32(v + 1);
      const __m128i a = _mm_castps_si128(_mm_cmpneq_ps(_mm_loadu_ps(k + 8 * v), null));
      const __m128i b = _mm_castps_si128(_mm_cmpneq_ps(_mm_loadu_ps(k + 8 * v + 4), null));
      unten = _mm_or_si128(_mm_and_si128(a, nummer), _mm_andnot_si128(a, unten));
      oben = _mm_or_si128(_mm_and_si128(b, nummer), _mm_andnot_si128(b, oben));
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(ende), unten);
    _mm_store_si128(reinterpret_cast<__m128i*>(ende + 4), oben);
  } else {
    for (std::int32_t u = 0; u < 8; ++u) {
      const int maske = _mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(k + 8 * u), null)) |
                        (_mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(k + 8 * u + 4), null)) << 4);
      // The highest set bit gives the end: non-zero columns 0 and 2 make mask 5, which has 29
      // leading zeros, and 32 - 29 = 3.
      ende[u] = maske == 0 ? 0 : 32 - std::countl_zero(static_cast<std::uint32_t>(maske));
    }
  }
  const std::ptrdiff_t su = transponiert ? 1 : 8, sv = transponiert ? 8 : 1;
  __m128 t[16];
  std::int32_t zeilen = 0;
  for (std::int32_t u = 0; u < 8; ++u) {
    const float* ku = k + u * su;
    __m128 a = null, b = null;
    for (std::int32_t v = 0; v < ende[u]; ++v) {
      const __m128 f = _mm_set1_ps(ku[v * sv]);
      a = _mm_add_ps(a, _mm_mul_ps(f, _mm_loadu_ps(mcT + 8 * v)));
      b = _mm_add_ps(b, _mm_mul_ps(f, _mm_loadu_ps(mcT + 8 * v + 4)));
    }
    t[2 * u] = a;
    t[2 * u + 1] = b;
    if (ende[u] > 0) zeilen = u + 1;
  }
  for (std::int32_t y = 0; y < 8; ++y) {
    const float* m = mr + 8 * y;
    __m128 a = null, b = null;
    for (std::int32_t u = 0; u < zeilen; ++u) {
      const __m128 f = _mm_set1_ps(m[u]);
      a = _mm_add_ps(a, _mm_mul_ps(f, t[2 * u]));
      b = _mm_add_ps(b, _mm_mul_ps(f, t[2 * u + 1]));
    }
    float* ziel = aus + static_cast<std::ptrdiff_t>(y) * breite;
    _mm_storeu_ps(ziel, a);
    _mm_storeu_ps(ziel + 4, b);
  }
}

// Idct2DMit for C columns (8, 16 or 32) and any count of rows that is a multiple of 4, in SSE2
// lanes, the intermediate rows in t: the same products in the same order from the same +0.
template <std::int32_t C>
void IdctSse2(const float* __restrict k, std::int32_t r, bool transponiert, float* __restrict aus, std::int32_t breite,
              float* __restrict t) {
  constexpr std::int32_t V = C / 4;
  const float* mr = JpegXlDct::Matrix(r);
  const float* mcT = JpegXlDct::Matrix(C) + C * C;
  const __m128 null = _mm_setzero_ps();
  // Room for 256 rows, which is why Idct2D checks r before coming here; only the first r entries
  // are set and read.
  alignas(16) std::array<std::int32_t, 256> ende;
  if (transponiert) {
    // Four vertical frequencies per step, one per lane, hence the need for r to be a multiple of
    // 4.
    for (std::int32_t u = 0; u < r; u += 4) {
      __m128i e = _mm_setzero_si128();
      for (std::int32_t v = 0; v < C; ++v) {
        const __m128i m =
            _mm_castps_si128(_mm_cmpneq_ps(_mm_loadu_ps(k + static_cast<std::ptrdiff_t>(v) * r + u), null));
        e = _mm_or_si128(_mm_and_si128(m, _mm_set1_epi32(v + 1)), _mm_andnot_si128(m, e));
      }
      _mm_store_si128(reinterpret_cast<__m128i*>(ende.data() + u), e);
    }
  } else {
    for (std::int32_t u = 0; u < r; ++u) {
      // One bit per column: 32 columns fill the mask exactly, and a wider C would not fit.
      std::uint32_t maske = 0;
      for (std::int32_t j = 0; j < V; ++j)
        maske |= static_cast<std::uint32_t>(_mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(k + u * C + 4 * j), null)))
                 << (4 * j);
      ende[static_cast<std::size_t>(u)] = maske == 0 ? 0 : 32 - std::countl_zero(maske);
    }
  }
  const std::ptrdiff_t su = transponiert ? 1 : C, sv = transponiert ? r : 1;
  std::int32_t zeilen = 0;
  for (std::int32_t u = 0; u < r; ++u) {
    const float* ku = k + u * su;
    __m128 a[V];
    for (auto& x : a) x = null;
    const std::int32_t n = ende[static_cast<std::size_t>(u)];
    for (std::int32_t v = 0; v < n; ++v) {
      const __m128 f = _mm_set1_ps(ku[v * sv]);
      for (std::int32_t j = 0; j < V; ++j) a[j] = _mm_add_ps(a[j], _mm_mul_ps(f, _mm_loadu_ps(mcT + v * C + 4 * j)));
    }
    for (std::int32_t j = 0; j < V; ++j) _mm_storeu_ps(t + u * C + 4 * j, a[j]);
    if (n > 0) zeilen = u + 1;
  }
  for (std::int32_t y = 0; y < r; ++y) {
    const float* m = mr + static_cast<std::ptrdiff_t>(y) * r;
    __m128 a[V];
    for (auto& x : a) x = null;
    for (std::int32_t u = 0; u < zeilen; ++u) {
      const __m128 f = _mm_set1_ps(m[u]);
      for (std::int32_t j = 0; j < V; ++j) a[j] = _mm_add_ps(a[j], _mm_mul_ps(f, _mm_loadu_ps(t + u * C + 4 * j)));
    }
    float* ziel = aus + static_cast<std::ptrdiff_t>(y) * breite;
    for (std::int32_t j = 0; j < V; ++j) _mm_storeu_ps(ziel + 4 * j, a[j]);
  }
}
#endif

}  // namespace

void JpegXlDct::Idct2D(const float* k, std::int32_t r, std::int32_t c, bool transponiert, float* aus,
                       std::int32_t breite, bool simd) {
#if defined(__SSE2__)
  if (simd && r == 8 && c == 8) return Idct8X8Sse2(k, transponiert, aus, breite);
#else
  static_cast<void>(simd);
#endif
  // Transforms up to 64 x 64 work on the stack; only the large ones allocate.
  std::array<float, 4096> klein;
  // Declared at this level because t may point into it until the transform has returned.
  std::vector<float> gross;
  float* t = klein.data();
  if (static_cast<std::size_t>(r) * static_cast<std::size_t>(c) > klein.size()) {
    gross.resize(static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
    t = gross.data();
  }
#if defined(__SSE2__)
  // Widths other than 8, 16 and 32 go on to the scalar switch even with simd set, and so do row
  // counts the lanes cannot split.
  if (simd && r % 4 == 0 && r <= 256) {
    if (c == 8) return IdctSse2<8>(k, r, transponiert, aus, breite, t);
    if (c == 16) return IdctSse2<16>(k, r, transponiert, aus, breite, t);
    if (c == 32) return IdctSse2<32>(k, r, transponiert, aus, breite, t);
  }
#endif
  switch (c) {
    case 4: return Idct2DMit<4>(k, r, c, transponiert, aus, breite, t);
    case 8: return Idct2DMit<8>(k, r, c, transponiert, aus, breite, t);
    case 16: return Idct2DMit<16>(k, r, c, transponiert, aus, breite, t);
    case 32: return Idct2DMit<32>(k, r, c, transponiert, aus, breite, t);
    default: return Idct2DMit<0>(k, r, c, transponiert, aus, breite, t);
  }
}

// Each quadrant is a base value plus one residual per pixel, not a DCT. The quadrants'
// coefficients are interleaved: (qy, qx) owns every second row and column from there on.
void JpegXlDct::Identitaet(const float* k, float* aus, std::int32_t breite) {
  const auto mittel = Hadamard(k);
  for (std::int32_t qy = 0; qy < 2; ++qy)
    for (std::int32_t qx = 0; qx < 2; ++qx) {
      auto rest = [&](std::int32_t iy, std::int32_t ix) { return k[(qy + 2 * iy) * 8 + qx + 2 * ix]; };
      float summe = 0;
      for (std::int32_t iy = 0; iy < 4; ++iy)
        for (std::int32_t ix = 0; ix < 4; ++ix)
          if (iy != 0 || ix != 0) summe += rest(iy, ix);
      // p11, the pixel at (1, 1), is chosen so that the quadrant keeps its mean: with mean 5 and a
      // single residual of 16 it is 4, and fifteen pixels of 4 and one of 20 average to 5.
      const float p11 = mittel[static_cast<std::size_t>(qy * 2 + qx)] - summe / 16.0f;
      for (std::int32_t iy = 0; iy < 4; ++iy)
        for (std::int32_t ix = 0; ix < 4; ++ix) {
          float p = p11;
          // The slot of residual (0, 0) already serves the means, so pixel (0, 0) takes the
          // residual of (1, 1), which as the base pixel needs none.
          if (iy == 0 && ix == 0)
            p += rest(1, 1);
          else if (iy != 1 || ix != 1)
            p += rest(iy, ix);
          aus[(4 * qy + iy) * breite + 4 * qx + ix] = p;
        }
    }
}

// Three rounds grow the top-left corner to 2 x 2, 4 x 4 and 8 x 8: each value and its three
// differences become a 2 x 2 group. k[1] = 1 alone gives 1, 1 over -1, -1 after round one, and
// later rounds spread each sign over a whole quadrant.
void JpegXlDct::Dct2(const float* k, float* aus, std::int32_t breite) {
  std::array<float, 64> b{}, neu{};
  for (std::size_t i = 0; i < 64; ++i) b[i] = k[i];
  for (std::int32_t s = 2; s <= 8; s *= 2) {
    // Writing in place would overwrite values still to be read. The copy also carries the
    // coefficients outside the corner over to the next rounds.
    neu = b;
    const std::int32_t h = s / 2;
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < h; ++x) {
        const float c00 = b[static_cast<std::size_t>(y * 8 + x)], c01 = b[static_cast<std::size_t>(y * 8 + x + h)];
        const float c10 = b[static_cast<std::size_t>((y + h) * 8 + x)];
        const float c11 = b[static_cast<std::size_t>((y + h) * 8 + x + h)];
        neu[static_cast<std::size_t>(2 * y * 8 + 2 * x)] = c00 + c01 + c10 + c11;
        neu[static_cast<std::size_t>(2 * y * 8 + 2 * x + 1)] = c00 + c01 - c10 - c11;
        neu[static_cast<std::size_t>((2 * y + 1) * 8 + 2 * x)] = c00 - c01 + c10 - c11;
        neu[static_cast<std::size_t>((2 * y + 1) * 8 + 2 * x + 1)] = c00 - c01 - c10 + c11;
      }
    b = neu;
  }
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 8; ++x) aus[y * breite + x] = b[static_cast<std::size_t>(y * 8 + x)];
}

// Four 4 x 4 DCTs with interleaved coefficients: entry (a, b) of quadrant (qy, qx) sits in row 2a
// + qy, column 2b + qx. The first entry of each is replaced by its quadrant mean.
void JpegXlDct::Dct4(const float* k, float* aus, std::int32_t breite) {
  const auto dc = Hadamard(k);
  std::array<float, 16> teil{};
  for (std::int32_t qy = 0; qy < 2; ++qy)
    for (std::int32_t qx = 0; qx < 2; ++qx) {
      for (std::int32_t a = 0; a < 4; ++a)
        for (std::int32_t b = 0; b < 4; ++b)
          teil[static_cast<std::size_t>(a * 4 + b)] = k[(2 * a + qy) * 8 + 2 * b + qx];
      teil[0] = dc[static_cast<std::size_t>(qy * 2 + qx)];
      JpegXlDct::Idct2D(teil.data(), 4, 4, true, aus + 4 * qy * breite + 4 * qx, breite);
    }
}

// Two wide halves: even coefficient rows belong to the top, odd ones to the bottom.
void JpegXlDct::Dct4X8(const float* k, float* aus, std::int32_t breite) {
  std::array<float, 32> teil{};
  for (std::int32_t i = 0; i < 2; ++i) {
    for (std::int32_t a = 0; a < 4; ++a)
      for (std::int32_t b = 0; b < 8; ++b) teil[static_cast<std::size_t>(a * 8 + b)] = k[(2 * a + i) * 8 + b];
    // k[8] holds the difference between the halves, not a coefficient of the bottom one: k[0] = 5
    // and k[8] = 1 give means 6 and 4.
    teil[0] = i == 0 ? k[0] + k[8] : k[0] - k[8];
    JpegXlDct::Idct2D(teil.data(), 4, 8, false, aus + 4 * i * breite, breite);
  }
}

// Gathers rows as Dct4X8 does but has them read transposed: a is then the horizontal and b the
// vertical frequency, and the halves lie left and right.
void JpegXlDct::Dct8X4(const float* k, float* aus, std::int32_t breite) {
  std::array<float, 32> teil{};
  for (std::int32_t i = 0; i < 2; ++i) {
    for (std::int32_t a = 0; a < 4; ++a)
      for (std::int32_t b = 0; b < 8; ++b) teil[static_cast<std::size_t>(a * 8 + b)] = k[(2 * a + i) * 8 + b];
    teil[0] = i == 0 ? k[0] + k[8] : k[0] - k[8];
    JpegXlDct::Idct2D(teil.data(), 8, 4, true, aus + 4 * i, breite);
  }
}

// Three parts share the 64 coefficients: even rows and even columns make the 4 x 4 corner, even
// rows and odd columns the 4 x 4 DCT beside it, odd rows the 4 x 8 DCT of the other half. Bit 0 of
// orientierung puts the corner on the right, bit 1 at the bottom.
void JpegXlDct::Afv(std::int32_t orientierung, const float* k, float* aus, std::int32_t breite) {
  const std::int32_t rechts = orientierung & 1, unten = (orientierung >> 1) & 1;
  std::array<float, 16> afv{};
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 4; ++b) afv[static_cast<std::size_t>(a * 4 + b)] = k[16 * a + 2 * b];
  // Times 4 because the first basis function is 0.25 everywhere; the corner's mean thus becomes
  // k[0] + k[8] + k[1].
  afv[0] = 4 * (k[0] + k[8] + k[1]);
  for (std::int32_t i = 0; i < 16; ++i) {
    float p = 0;
    for (std::int32_t j = 0; j < 16; ++j) p += afv[static_cast<std::size_t>(j)] * static_cast<float>(AfvBasis[j][i]);
    const std::int32_t iy = i / 4, ix = i % 4;
    // Mirrors the corner so that basis pixel (0, 0) lands in the block's outer corner, for
    // orientation 3 at row 4 + 3, column 4 + 3.
    aus[(4 * unten + (unten ? 3 - iy : iy)) * breite + 4 * rechts + (rechts ? 3 - ix : ix)] = p;
  }
  std::array<float, 16> d4{};
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 4; ++b) d4[static_cast<std::size_t>(a * 4 + b)] = k[16 * a + 2 * b + 1];
  d4[0] = k[0] + k[8] - k[1];
  JpegXlDct::Idct2D(d4.data(), 4, 4, true, aus + 4 * unten * breite + 4 * (1 - rechts), breite);
  std::array<float, 32> d48{};
  for (std::int32_t a = 0; a < 4; ++a)
    for (std::int32_t b = 0; b < 8; ++b) d48[static_cast<std::size_t>(a * 8 + b)] = k[(2 * a + 1) * 8 + b];
  d48[0] = k[0] - k[8];
  JpegXlDct::Idct2D(d48.data(), 4, 8, false, aus + 4 * (1 - unten) * breite, breite);
}

void JpegXlDct::TransformToPixels(std::int32_t type, const float* k, float* aus, std::int32_t breite) {
  switch (type) {
    case 1: return Identitaet(k, aus, breite);
    case 2: return Dct2(k, aus, breite);
    case 3: return Dct4(k, aus, breite);
    case 12: return Dct4X8(k, aus, breite);
    case 13: return Dct8X4(k, aus, breite);
    case 14:
    case 15:
    case 16:
    case 17: return Afv(type - 14, k, aus, breite);
    default: {
      const auto& a = JpegXlAcStrategy::Art(type);
      Idct2D(k, a.Hoehe, a.Breite, IsTransposed(type), aus, breite);
    }
  }
}

void JpegXlDct::LowestFrequenciesFromDc(std::int32_t type, const float* dc, std::int32_t dcBreite, float* k) {
  const auto& a = JpegXlAcStrategy::Art(type);
  const std::int32_t cx = a.BloeckeX, cy = a.BloeckeY;
  // A single block needs no transform: its DC value is the lowest coefficient.
  if (cx == 1 && cy == 1) {
    k[0] = dc[0];
    return;
  }
  const bool transponiert = IsTransposed(type);
  // At most 32 x 32 blocks: the work stays on the stack; cosines and factors come from a table
  // filled once (it never changes, so the threads share it freely).
  std::array<double, 32 * 32> werte;
  std::array<double, 32> ein, aus;
  const auto nx = static_cast<std::size_t>(cx), ny = static_cast<std::size_t>(cy);
  const auto& tafeln = Vorwaertstafeln();
  // The count of trailing zeros is the table index only for powers of two: 8 blocks give entry 3.
  const double* tafelX = tafeln.Kosinus[std::countr_zero(nx)].data();
  const double* tafelY = tafeln.Kosinus[std::countr_zero(ny)].data();
  for (std::int32_t y = 0; y < cy; ++y) {
    std::copy_n(dc + static_cast<std::ptrdiff_t>(y) * dcBreite, cx, ein.begin());
    VorwaertsMit(tafelX, ein.data(), aus.data(), nx);
    for (std::int32_t x = 0; x < cx; ++x)
      werte[static_cast<std::size_t>(y * cx + x)] = aus[static_cast<std::size_t>(x)];
  }
  for (std::int32_t x = 0; x < cx; ++x) {
    for (std::int32_t y = 0; y < cy; ++y)
      ein[static_cast<std::size_t>(y)] = werte[static_cast<std::size_t>(y * cx + x)];
    VorwaertsMit(tafelY, ein.data(), aus.data(), ny);
    for (std::int32_t y = 0; y < cy; ++y)
      werte[static_cast<std::size_t>(y * cx + x)] = aus[static_cast<std::size_t>(y)];
  }
  const std::int32_t r = 8 * cy, c = 8 * cx;
  const auto& faktorX = tafeln.Faktor[std::countr_zero(nx)];
  const auto& faktorY = tafeln.Faktor[std::countr_zero(ny)];
  // Writes only the cy x cx lowest coefficients and leaves the rest of k alone. The factors raise
  // each one so that after the inverse transform every 8 x 8 block has its DC value as mean again.
  for (std::int32_t j = 0; j < cy; ++j)
    for (std::int32_t i = 0; i < cx; ++i) {
      const float v = static_cast<float>(werte[static_cast<std::size_t>(j * cx + i)]) *
                      faktorY[static_cast<std::size_t>(j)] * faktorX[static_cast<std::size_t>(i)];
      // Must match the layout Idct2D reads: for 2 x 2 blocks, i = 1 and j = 0 go to entry 16 when
      // transposed and to entry 1 otherwise.
      k[transponiert ? i * r + j : j * c + i] = v;
    }
}

}  // namespace varnek::imaging
