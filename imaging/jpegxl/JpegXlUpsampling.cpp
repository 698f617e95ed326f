/*
 * Enlarges planes in two independent ways. Upsample builds one 5 x 5 kernel per sub-position from
 * a packed weight table, pads the plane by two mirrored samples and limits each result to the
 * range of its 25 source samples. VerdoppleZeile doubles a single row with fixed weights of three
 * quarters and one quarter, four source samples at a time where SSE2 is present. Both take their
 * edge samples through JpegXlRestoration::Spiegel. No state is kept apart from the default weight
 * tables, which are built on first use.
 */
#include "imaging/jpegxl/JpegXlUpsampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlRestoration.h"

namespace varnek::imaging {

namespace {

#include "imaging/jpegxl/JpegXlVarDctTabellen.inc"

}  // namespace

// Output 5 is 0.75 z[2] + 0.25 z[3], output 4 is 0.75 z[2] + 0.25 z[1]. At x = 0 the neighbour -1
// mirrors to 0, so the result is z[0] itself. The source must hold at least (bw + 1) / 2 samples.
void JpegXlUpsampling::VerdoppleZeile(const float* z, std::int32_t sw, std::int32_t bw, float* ziel, bool simd) {
  const auto eins = [&](std::int32_t x) {
    ziel[x] = 0.75f * z[x >> 1] + 0.25f * z[JpegXlRestoration::Spiegel((x >> 1) + 2 * (x & 1) - 1, sw)];
  };
  std::int32_t x = 0;
#if defined(__SSE2__)
  if (simd && bw >= 2) {
    // Inside the row the neighbours are the plain ones: four source samples give eight outputs,
    // each formed as the scalar step forms it.
    eins(0);
    eins(1);
    const __m128 dreiviertel = _mm_set1_ps(0.75f), viertel = _mm_set1_ps(0.25f);
    std::int32_t i = 1;
    // The right neighbours reach z[i + 4] and the outputs reach 2 i + 7, so both bounds are
    // needed. For 6 samples to 12 outputs one step writes 2 to 9.
    for (; i + 4 < sw && 2 * i + 8 <= bw; i += 4) {
      const __m128 m = _mm_mul_ps(dreiviertel, _mm_loadu_ps(z + i));
      const __m128 gerade = _mm_add_ps(m, _mm_mul_ps(viertel, _mm_loadu_ps(z + i - 1)));
      const __m128 ungerade = _mm_add_ps(m, _mm_mul_ps(viertel, _mm_loadu_ps(z + i + 1)));
      // Even and odd outputs were formed separately; unpacking interleaves them into their final
      // order.
      _mm_storeu_ps(ziel + 2 * i, _mm_unpacklo_ps(gerade, ungerade));
      _mm_storeu_ps(ziel + 2 * i + 4, _mm_unpackhi_ps(gerade, ungerade));
    }
    // The scalar loop goes on behind the last vector step and handles the mirrored right edge.
    x = 2 * i;
  }
#else
  static_cast<void>(simd);
#endif
  for (; x < bw; ++x) eins(x);
}

// The table holds the upper triangle of a symmetric n x n matrix row by row, so i and j are sorted
// before the lookup. For k = 2, n = 5 the pair (2, 1) gives 5 * 1 - 0 + 2 - 1 = 6, the second
// entry of the second row.
std::vector<float> JpegXlUpsampling::BaueKern(const std::vector<float>& w, std::int32_t k) {
  const std::int32_t a = k / 2, n = 5 * a;
  auto matrix = [&](std::int32_t i, std::int32_t j) {
    const std::int32_t x = std::max(i, j), y = std::min(i, j);
    return w[static_cast<std::size_t>(n * y - y * (y - 1) / 2 + x - y)];
  };
  std::vector<float> kern(static_cast<std::size_t>(a * a * 25));
  for (std::int32_t r = 0; r < a; ++r)
    for (std::int32_t c = 0; c < a; ++c)
      for (std::int32_t u = 0; u < 5; ++u)
        for (std::int32_t v = 0; v < 5; ++v)
          kern[static_cast<std::size_t>(((r * a + c) * 5 + u) * 5 + v)] = matrix(5 * c + v, 5 * r + u);
  return kern;
}

// A factor other than 2 or 4 gets the table for 8, so callers must check the factor first, as
// Upsample does.
const std::vector<float>& JpegXlUpsampling::Vorgabe(std::int32_t k) {
  static const std::vector<float> zwei(std::begin(HochrechnungsGewichte2), std::end(HochrechnungsGewichte2));
  static const std::vector<float> vier(std::begin(HochrechnungsGewichte4), std::end(HochrechnungsGewichte4));
  static const std::vector<float> acht(std::begin(HochrechnungsGewichte8), std::end(HochrechnungsGewichte8));
  return k == 2 ? zwei : k == 4 ? vier : acht;
}

std::vector<float> JpegXlUpsampling::Upsample(const std::vector<float>& ebene, std::int32_t breite, std::int32_t hoehe,
                                              std::int32_t zeile, std::int32_t k, std::int32_t ausBreite,
                                              std::int32_t ausHoehe, const std::vector<float>& eigene) {
  if (k != 2 && k != 4 && k != 8) throw basis::DatenFehler("JPEG XL: ungueltige Hochrechnung.");
  const std::int32_t a = k / 2;
  // Custom weights count only if their number fits the factor (15, 55 or 210); otherwise the
  // defaults are used.
  const auto& gewichte = eigene.size() == static_cast<std::size_t>(5 * a * (5 * a + 1) / 2) ? eigene : Vorgabe(k);
  const auto kern = BaueKern(gewichte, k);
  std::vector<float> aus(static_cast<std::size_t>(ausBreite) * static_cast<std::size_t>(ausHoehe), 0.0f);
  if (breite <= 0 || hoehe <= 0) return aus;
  // The weights of each of the k x k sub-positions, mirrored into tap order.
  std::vector<float> phasen(static_cast<std::size_t>(k * k * 25));
  for (std::int32_t r = 0; r < k; ++r)
    for (std::int32_t c = 0; c < k; ++c) {
      // Only a quarter of the sub-positions is stored. For k = 4, r = 3 uses kernel row 0 and r =
      // 2 uses row 1, both with the taps reversed.
      const std::int32_t rr = r < a ? r : k - 1 - r, cc = c < a ? c : k - 1 - c;
      const float* kk = kern.data() + static_cast<std::ptrdiff_t>((rr * a + cc) * 25);
      for (std::int32_t u = 0; u < 5; ++u)
        for (std::int32_t v = 0; v < 5; ++v) {
          const std::int32_t uu = r < a ? u : 4 - u, vv = c < a ? v : 4 - v;
          phasen[static_cast<std::size_t>((r * k + c) * 25 + u * 5 + v)] = kk[uu * 5 + vv];
        }
    }
  // Two mirrored samples around the plane; then every tap is a fixed offset.
  const std::int32_t rb = breite + 4;
  std::vector<float> rand(static_cast<std::size_t>(rb) * static_cast<std::size_t>(hoehe + 4));
  for (std::int32_t y = 0; y < hoehe + 4; ++y) {
    // Padded row y holds source row y - 2, so tap (2, 2) of output block x falls on source sample
    // x.
    const float* q = ebene.data() + static_cast<std::ptrdiff_t>(JpegXlRestoration::Spiegel(y - 2, hoehe)) * zeile;
    float* z = rand.data() + static_cast<std::ptrdiff_t>(y) * rb;
    for (std::int32_t x = 0; x < rb; ++x) z[x] = q[JpegXlRestoration::Spiegel(x - 2, breite)];
  }
  const auto n = static_cast<std::size_t>(breite);
  std::vector<float> puffer(3 * n);
  float* __restrict kleinst = puffer.data();
  float* __restrict groesst = kleinst + n;
  float* __restrict summe = groesst + n;
  for (std::int32_t y = 0; y < hoehe; ++y) {
    const float* oben = rand.data() + static_cast<std::ptrdiff_t>(y) * rb;
    for (std::size_t x = 0; x < n; ++x) {
      kleinst[x] = INFINITY;
      groesst[x] = -INFINITY;
    }
    for (std::int32_t u = 0; u < 5; ++u)
      for (std::int32_t v = 0; v < 5; ++v) {
        const float* __restrict q = oben + static_cast<std::ptrdiff_t>(u) * rb + v;
        for (std::size_t x = 0; x < n; ++x) {
          kleinst[x] = std::min(kleinst[x], q[x]);
          groesst[x] = std::max(groesst[x], q[x]);
        }
      }
    for (std::int32_t r = 0; r < k; ++r) {
      const std::int32_t oy = k * y + r;
      // The output may end inside a source row's k rows; what lies beyond is dropped.
      if (oy >= ausHoehe) break;
      float* ziel = aus.data() + static_cast<std::ptrdiff_t>(oy) * ausBreite;
      for (std::int32_t c = 0; c < k; ++c) {
        const float* w = phasen.data() + static_cast<std::ptrdiff_t>((r * k + c) * 25);
        for (std::size_t x = 0; x < n; ++x) summe[x] = 0;
        for (std::int32_t u = 0; u < 5; ++u)
          for (std::int32_t v = 0; v < 5; ++v) {
            const float* __restrict q = oben + static_cast<std::ptrdiff_t>(u) * rb + v;
            const float f = w[u * 5 + v];
            for (std::size_t x = 0; x < n; ++x) summe[x] += f * q[x];
          }
        // The default weights include negative ones, so a sum can overshoot; the limits of the 5 x
        // 5 neighbourhood cut that off.
        for (std::size_t x = 0; x < n; ++x) summe[x] = std::clamp(summe[x], kleinst[x], groesst[x]);
        // How many columns of this phase fit: for k = 2 and 5 output columns, phase 0 gets 3 and
        // phase 1 gets 2.
        const std::int32_t spalten = std::min(breite, (ausBreite - c + k - 1) / k);
        for (std::int32_t x = 0; x < spalten; ++x) ziel[k * x + c] = summe[static_cast<std::size_t>(x)];
      }
    }
  }
  return aus;
}

}  // namespace varnek::imaging
