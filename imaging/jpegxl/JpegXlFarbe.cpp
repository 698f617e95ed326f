/*
 * Turns decoded XYB planes into linear sRGB and from there into output samples. One way leads
 * through LinearSrgbNachZiel, which changes primaries and white point, then a transfer curve per
 * plane, then rounding to integers in Farbwerte or Verschraenke; the other converts into an
 * embedded ICC profile. Except for the ICC step, the float planes are changed in place until the
 * rounding. The sRGB curve has a fast path through a table that falls back to the exact curve
 * where the two could round differently. With SSE2 the loops take four values at a time and leave
 * the rest to scalar code.
 */
#include "imaging/jpegxl/JpegXlFarbe.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "basis/Fehler.h"
#include "imaging/other/IccColorConverter.h"
#include "imaging/other/IccProfile.h"
#include "imaging/other/IccStandardProfiles.h"

namespace varnek::imaging {

namespace {

// In the order red, green, blue; LinearSrgbNachZiel compares them by index with the target's
// primaries.
constexpr std::array<std::array<double, 2>, 3> SrgbPrimaer = {
    {{0.6399987f, 0.33001015f}, {0.3000038f, 0.60000336f}, {0.15000205f, 0.059997205f}}};

constexpr JpegXlFarbe::Matrix3 BradfordMatrix = {
    {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};

// XYZ of a chromaticity, scaled to Y = 1, so y must not be 0. For 0.3127, 0.329 this gives about
// 0.950, 1, 1.089.
std::array<double, 3> Weiss(double x, double y) { return {x / y, 1.0, (1 - x - y) / y}; }

std::array<double, 3> Anwenden(const JpegXlFarbe::Matrix3& m, const std::array<double, 3>& v) {
  std::array<double, 3> r{};
  for (std::size_t i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

// Mirrors the curve through the origin, because std::pow with a fractional exponent gives NaN for
// negative values, and colours outside the target's primaries do have negative components.
template <typename F>
float MitVorzeichen(float v, F kurve) {
  return v < 0 ? -kurve(-v) : kurve(v);
}

float Srgb(float a) { return a <= 0.0031308f ? 12.92f * a : 1.055f * std::pow(a, 0.41666666f) - 0.055f; }

// The sRGB curve from 2^-9 to 2^3 in 256 steps per octave, keyed by the top bits of the float
// and interpolated linearly within a step: off the exact curve by less than TabellenFehler.
constexpr std::uint32_t TabellenAnfang = (127u - 9u) << 8, TabellenEnde = (127u + 3u) << 8;
constexpr double TabellenFehler = 4e-6;
using SrgbTabelle = std::array<float, TabellenEnde - TabellenAnfang + 1>;
// 12 octaves of 256 steps make 3072, and one more entry for 8.0 itself gives the last step a
// right-hand end.
static_assert(std::is_same_v<SrgbTabelle, std::array<float, 3073>>, "the table that Ebenenkodierer holds");

// Entry j belongs to the float whose upper bits are TabellenAnfang + j and whose low 15 bits are
// 0. The power formula is used below the knee at 0.0031308 as well, so that the step that contains
// the knee is interpolated between two points of the same curve.
void FuelleSrgbTabelle(SrgbTabelle& t) {
  for (std::size_t j = 0; j < t.size(); ++j) {
    const double x = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(TabellenAnfang + j) << 15));
    t[j] = static_cast<float>(1.055 * std::pow(x, static_cast<double>(0.41666666f)) - 0.055);
  }
}

// Works for a from 2^-9 up to but not including 8; outside that the index leaves the table. For
// 1.0 the upper bits are 127 * 256 = 32512, which gives entry 2304 with a share of 0.
float SrgbAusTabelle(const SrgbTabelle& t, float a) {
  const auto bits = std::bit_cast<std::uint32_t>(a);
  const std::uint32_t j = (bits >> 15) - TabellenAnfang;
  const float anteil = static_cast<float>(bits & 0x7FFF) * (1.0f / 32768);
  return t[j] + anteil * (t[j + 1] - t[j]);
}

}  // namespace

// Works in place on the first three planes, which must hold n values each and must not overlap.
// The cube root of the bias comes off before cubing and the bias is added after it, so XYB 0, 0, 0
// gives -b0 + b0 = 0 in each cone and stays black.
void JpegXlFarbe::XybNachLinear(std::vector<std::vector<float>>& e, std::size_t n, const JpegXlImageInfo& info) {
  const auto& m = info.OpsinInverseMatrix;
  const auto& b = info.OpsinBias;
  const float w0 = std::cbrt(b[0]), w1 = std::cbrt(b[1]), w2 = std::cbrt(b[2]);
  // An IntensityTarget of 255 leaves the values as they are; a higher one scales them down.
  const float skala = 255.0f / info.IntensityTarget;
  const float b0 = b[0], b1 = b[1], b2 = b[2];
  const std::array<float, 9> mm = {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]};
  float* __restrict e0 = e[0].data();
  float* __restrict e1 = e[1].data();
  float* __restrict e2 = e[2].data();
  for (std::size_t i = 0; i < n; ++i) {
    const float x = e0[i], y = e1[i], bb = e2[i];
    const float a = y + x - w0, c = y - x - w1, d = bb - w2;
    const float l = a * a * a + b0, mi = c * c * c + b1, s = d * d * d + b2;
    e0[i] = (mm[0] * l + mm[1] * mi + mm[2] * s) * skala;
    e1[i] = (mm[3] * l + mm[4] * mi + mm[5] * s) * skala;
    e2[i] = (mm[6] * l + mm[7] * mi + mm[8] * s) * skala;
  }
}

JpegXlFarbe::Matrix3 JpegXlFarbe::Mal(const Matrix3& a, const Matrix3& b) {
  Matrix3 r{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

// Divides the cofactors by the determinant. The indices run cyclically, which brings the
// alternating signs with it, and a and b come from j while c and d come from i, which transposes.
JpegXlFarbe::Matrix3 JpegXlFarbe::Invertiere(const Matrix3& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // Written as a negated comparison so that a NaN determinant is refused too.
  if (!(std::abs(det) >= 1e-12)) throw basis::DatenFehler("JPEG XL: die Primaerfarben sind entartet.");
  Matrix3 r{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  return r;
}

// The columns start as the XYZ of each primary at Y = 1 and are then scaled so that RGB 1, 1, 1
// lands exactly on the white point. Primaries on one line make the matrix singular, and Invertiere
// throws.
JpegXlFarbe::Matrix3 JpegXlFarbe::RgbNachXyz(const std::array<std::array<double, 2>, 3>& p, double wx, double wy) {
  Matrix3 pm{};
  for (std::size_t k = 0; k < 3; ++k) {
    const auto spalte = Weiss(p[k][0], p[k][1]);
    for (std::size_t i = 0; i < 3; ++i) pm[i][k] = spalte[i];
  }
  const auto s = Anwenden(Invertiere(pm), Weiss(wx, wy));
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < 3; ++k) pm[i][k] *= s[k];
  return pm;
}

// Goes into cone responses, scales each by the ratio of the two whites and goes back, so the old
// white lands on the new one; equal whites give the identity.
JpegXlFarbe::Matrix3 JpegXlFarbe::Bradford(double vonX, double vonY, double nachX, double nachY) {
  const auto rho = Anwenden(BradfordMatrix, Weiss(vonX, vonY));
  const auto rho2 = Anwenden(BradfordMatrix, Weiss(nachX, nachY));
  Matrix3 d{};
  for (std::size_t k = 0; k < 3; ++k) d[k][k] = rho2[k] / rho[k];
  return Mal(Invertiere(BradfordMatrix), Mal(d, BradfordMatrix));
}

void JpegXlFarbe::LinearSrgbNachZiel(std::vector<std::vector<float>>& e, std::size_t n, const JpegXlFarbkodierung& k) {
  bool gleich = std::abs(k.WhiteX - 0.3127) < 1e-4 && std::abs(k.WhiteY - 0.329) < 1e-4;
  std::array<std::array<double, 2>, 3> ziel{};
  for (std::size_t i = 0; i < 3; ++i) {
    ziel[i] = {k.Primaries[i][0], k.Primaries[i][1]};
    gleich =
        gleich && std::abs(ziel[i][0] - SrgbPrimaer[i][0]) < 0.001 && std::abs(ziel[i][1] - SrgbPrimaer[i][1]) < 0.001;
  }
  // Nothing to convert when white point and primaries match within the tolerances, which also
  // spares the values a rounding.
  if (gleich) return;
  // Read from right to left: source RGB to XYZ, white adaptation, XYZ to target RGB. Nothing is
  // clamped, so components can come out negative or above 1.
  const auto m = Mal(Invertiere(RgbNachXyz(ziel, k.WhiteX, k.WhiteY)),
                     Mal(Bradford(0.3127, 0.329, k.WhiteX, k.WhiteY), RgbNachXyz(SrgbPrimaer, 0.3127, 0.329)));
  for (std::size_t i = 0; i < n; ++i) {
    const auto v = Anwenden(m, {e[0][i], e[1][i], e[2][i]});
    for (std::size_t c = 0; c < 3; ++c) e[c][i] = static_cast<float>(v[c]);
  }
}

// Zero, negative values and NaN give 0. An input of 1 gives 1, as numerator and denominator are
// then both 19.6875.
float JpegXlFarbe::Pq(float x) {
  if (!(x > 0)) return 0;
  const float p = std::pow(x, 0.15930176f);
  return std::pow((0.8359375f + 18.851563f * p) / (1 + 18.6875f * p), 78.84375f);
}

// The two branches meet at 1/12, where the root gives 0.5 and the logarithm gives 0.5 as well.
float JpegXlFarbe::Hlg(float x) {
  if (!(x > 0)) return 0;
  if (x <= 0.083333336f) return std::sqrt(3 * x);
  return 0.17883277f * std::log(12 * x - 0.28466892f) + 0.5599107f;
}

// A positive Gamma takes precedence over TransferFunction, and a number without a case of its own
// gets the sRGB curve. The constructor of Ebenenkodierer repeats this choice, so a new case has to
// be added there too.
float JpegXlFarbe::Kodiere(float v, const JpegXlFarbkodierung& k, float ziel) {
  if (k.Gamma > 0) return MitVorzeichen(v, [&](float a) { return std::pow(a, k.Gamma); });
  switch (k.TransferFunction) {
    case 1:
      return MitVorzeichen(
          v, [](float a) { return a < 0.018f ? 4.5f * a : 1.0992968f * std::pow(a, 0.45f) - 0.09929682f; });
    case 8: return v;
    // This curve is absolute with 1 standing for 10000, so with ziel = 250 a value of 1 enters as
    // 0.025. Like case 18 it turns negative values into 0.
    case 16: return Pq(v * ziel / 10000);
    case 17: return MitVorzeichen(v, [](float a) { return std::pow(a, 0.3846154f); });
    case 18: return Hlg(v);
    default: return MitVorzeichen(v, Srgb);
  }
}

namespace {

// The sRGB curve over a plane: the table, the linear part, and the curve itself where the table
// could round to another step of the grid (outside it, or within `band` of a step's edge).
// Negative values keep their sign; they come out as 0 on any grid, so only positive ones need the
// look at the step.
struct SrgbEbene {
  const SrgbTabelle& T;
  float R, Band;

  float Skalar(float v) const {
    const float betrag = std::abs(v);
    const int linear = betrag <= 0.0031308f, tabelle = static_cast<int>(betrag > 0.0031308f) & (betrag < 8.0f);
    // Outside the table's range 1.0 stands in, which keeps the index valid; the result for it is
    // not used then.
    const float n = SrgbAusTabelle(T, tabelle ? betrag : 1.0f);
    // Forms the same sum as the rounding in Farbwert, so a fraction close to 0 or 1 means that the
    // table's small error could change the integer. With R = 255 the band is about 0.0013 on
    // either side.
    const float stelle = n * R + 0.5f;
    const float rest = stelle - static_cast<float>(static_cast<std::int32_t>(stelle));
    const int rand = static_cast<int>(rest < Band) | static_cast<int>(rest > 1 - Band);
    // NaN fails both range tests and therefore also goes to the exact curve.
    if ((1 - (linear | tabelle)) | (tabelle & rand & static_cast<int>(v > 0))) return MitVorzeichen(v, Srgb);
    return linear ? 12.92f * v : std::copysign(n, v);
  }

  // Works in place. The vector loop follows Skalar lane by lane, and the values left after the
  // last group of four go through Skalar itself.
  void Zeile(float* w, std::size_t n, bool simd) const {
    std::size_t i = 0;
#if defined(__SSE2__)
    if (simd) {
      const __m128 vorzeichen = _mm_set1_ps(-0.0f), knick = _mm_set1_ps(0.0031308f), oben = _mm_set1_ps(8.0f);
      const __m128 vr = _mm_set1_ps(R), halb = _mm_set1_ps(0.5f), vband = _mm_set1_ps(Band),
                   gegenband = _mm_set1_ps(1 - Band), steigung = _mm_set1_ps(12.92f), eins = _mm_set1_ps(1.0f);
      const __m128 alle = _mm_castsi128_ps(_mm_set1_epi32(-1));
      const __m128i anfang = _mm_set1_epi32(static_cast<std::int32_t>(TabellenAnfang)), unten = _mm_set1_epi32(0x7FFF);
      const __m128 schritt = _mm_set1_ps(1.0f / 32768);
      for (; i + 4 <= n; i += 4) {
        const __m128 v = _mm_loadu_ps(w + i);
        const __m128 b = _mm_andnot_ps(vorzeichen, v);
        const __m128 linear = _mm_cmple_ps(b, knick);
        const __m128 tabelle = _mm_and_ps(_mm_cmpgt_ps(b, knick), _mm_cmplt_ps(b, oben));
        // The table's step and share as SrgbAusTabelle forms them, the two entries fetched lane by lane.
        const __m128i bits = _mm_castps_si128(_mm_or_ps(_mm_and_ps(tabelle, b), _mm_andnot_ps(tabelle, eins)));
        // The largest index is that of the step just below 8.0, so reading the entry behind it
        // stays inside the table.
        alignas(16) std::int32_t j[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(j), _mm_sub_epi32(_mm_srli_epi32(bits, 15), anfang));
        const __m128 anteil = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(bits, unten)), schritt);
        // An entry and the next one are neighbours in the table: one 8-byte load per lane.
        const auto paar = [&](std::size_t l) {
          std::int64_t bits;
          std::memcpy(&bits, T.data() + j[l], sizeof bits);
          return _mm_castsi128_ps(_mm_cvtsi64_si128(bits));
        };
        // Sorts the four pairs into t0 with the left ends of the steps and t1 with the right ends.
        const __m128 vorn = _mm_unpacklo_ps(paar(0), paar(1)), hinten = _mm_unpacklo_ps(paar(2), paar(3));
        const __m128 t0 = _mm_movelh_ps(vorn, hinten), t1 = _mm_movehl_ps(hinten, vorn);
        const __m128 nn = _mm_add_ps(t0, _mm_mul_ps(anteil, _mm_sub_ps(t1, t0)));
        const __m128 stelle = _mm_add_ps(_mm_mul_ps(nn, vr), halb);
        const __m128 rest = _mm_sub_ps(stelle, _mm_cvtepi32_ps(_mm_cvttps_epi32(stelle)));
        const __m128 rand = _mm_or_ps(_mm_cmplt_ps(rest, vband), _mm_cmpgt_ps(rest, gegenband));
        // Marks the lanes that need the exact curve: those neither linear nor in the table, NaN
        // among them, and positive table values close to a rounding edge.
        const __m128 marke = _mm_or_ps(_mm_andnot_ps(_mm_or_ps(linear, tabelle), alle),
                                       _mm_and_ps(tabelle, _mm_and_ps(rand, _mm_cmpgt_ps(v, _mm_setzero_ps()))));
        const __m128 mitVorzeichen = _mm_or_ps(_mm_andnot_ps(vorzeichen, nn), _mm_and_ps(vorzeichen, v));
        const __m128 ergebnis =
            _mm_or_ps(_mm_and_ps(linear, _mm_mul_ps(steigung, v)), _mm_andnot_ps(linear, mitVorzeichen));
        const int genau = _mm_movemask_ps(marke);
        if (genau == 0) {
          _mm_storeu_ps(w + i, ergebnis);
          continue;
        }
        alignas(16) float alt[4];
        // The inputs are saved before the store overwrites them, since marked lanes are recomputed
        // from the original value.
        _mm_store_ps(alt, v);
        _mm_storeu_ps(w + i, ergebnis);
        for (std::size_t l = 0; l < 4; ++l)
          if (genau & (1 << l)) w[i + l] = MitVorzeichen(alt[l], Srgb);
      }
    }
#endif
    for (; i < n; ++i) w[i] = Skalar(w[i]);
  }
};

}  // namespace

// Both roundings add a positive amount to a value above 0, so truncation is the floor.
std::int32_t JpegXlFarbe::Farbwert(float v, double hoch) {
  const float c = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;  // NaN to 0; 1 rounds to hoch
  // With hoch = 255, a value of 0.5 gives 127.5 + 0.5 and so 128.
  return static_cast<std::int32_t>(static_cast<double>(c) * hoch + 0.5);
}

namespace {

#if defined(__SSE2__)
// Farbwert four at a time: NaN and negatives to 0, at most 1, then the same double rounding.
inline __m128i Farbwert4(__m128 v, __m128d vh) {
  const __m128d halb = _mm_set1_pd(0.5);
  // The comparison is false for NaN, so the mask clears it to 0 along with the negatives before
  // the minimum is taken.
  const __m128 g = _mm_min_ps(_mm_and_ps(_mm_cmpgt_ps(v, _mm_setzero_ps()), v), _mm_set1_ps(1.0f));
  // Two doubles fit in a register, so the lower and upper pair are rounded apart and then joined.
  const __m128i unten = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(g), vh), halb));
  const __m128i oben = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(g, g)), vh), halb));
  return _mm_unpacklo_epi64(unten, oben);
}
#endif

}  // namespace

void JpegXlFarbe::Farbwerte(const float* __restrict q, std::int32_t* __restrict z, std::int64_t m, double hoch,
                            bool simd) {
  std::int64_t i = 0;
#if defined(__SSE2__)
  const __m128d vh = _mm_set1_pd(hoch);
  for (; simd && i + 4 <= m; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + i), Farbwert4(_mm_loadu_ps(q + i), vh));
#else
  static_cast<void>(simd);
#endif
  for (; i < m; ++i) z[i] = Farbwert(q[i], hoch);
}

// Writes three integers per pixel, so o needs room for 3 * m and must not overlap the planes.
void JpegXlFarbe::Verschraenke(const float* __restrict r, const float* __restrict g, const float* __restrict b,
                               std::int32_t* __restrict o, std::int64_t m, double hoch, bool simd) {
  std::int64_t i = 0;
#if defined(__SSE2__)
  const __m128d vh = _mm_set1_pd(hoch);
  for (; simd && i + 4 <= m; i += 4) {
    // The integers are only relabelled as floats for the shuffles, which move bits and do not
    // convert.
    const __m128 vr = _mm_castsi128_ps(Farbwert4(_mm_loadu_ps(r + i), vh));
    const __m128 vg = _mm_castsi128_ps(Farbwert4(_mm_loadu_ps(g + i), vh));
    const __m128 vb = _mm_castsi128_ps(Farbwert4(_mm_loadu_ps(b + i), vh));
    // r0 g0 b0 r1 | g1 b1 r2 g2 | b2 r3 g3 b3
    const __m128 rgUnten = _mm_unpacklo_ps(vr, vg), rgOben = _mm_unpackhi_ps(vr, vg);
    const __m128 gbUnten = _mm_unpacklo_ps(vg, vb), gbOben = _mm_unpackhi_ps(vg, vb);
    const __m128 brUnten = _mm_unpacklo_ps(vb, vr), brOben = _mm_unpackhi_ps(vb, vr);
    auto* ziel = reinterpret_cast<__m128i*>(o + 3 * i);
    _mm_storeu_si128(ziel, _mm_castps_si128(_mm_shuffle_ps(rgUnten, brUnten, _MM_SHUFFLE(3, 0, 1, 0))));
    _mm_storeu_si128(ziel + 1, _mm_castps_si128(_mm_shuffle_ps(gbUnten, rgOben, _MM_SHUFFLE(1, 0, 3, 2))));
    _mm_storeu_si128(ziel + 2, _mm_castps_si128(_mm_shuffle_ps(brOben, gbOben, _MM_SHUFFLE(3, 2, 3, 0))));
  }
#else
  static_cast<void>(simd);
#endif
  for (; i < m; ++i) {
    o[3 * i] = Farbwert(r[i], hoch);
    o[3 * i + 1] = Farbwert(g[i], hoch);
    o[3 * i + 2] = Farbwert(b[i], hoch);
  }
}

// Builds the table once, so that an object can encode many planes. raster is the highest integer
// the values will be rounded to; it decides how close to an edge the table may be used.
JpegXlFarbe::Ebenenkodierer::Ebenenkodierer(const JpegXlFarbkodierung& k, float ziel, double raster, bool simd)
    : k_(k), ziel_(ziel), simd_(simd) {
  const bool srgb = k.Gamma <= 0 && k.TransferFunction != 1 && k.TransferFunction != 8 && k.TransferFunction != 16 &&
                    k.TransferFunction != 17 && k.TransferFunction != 18;
  // The table is only used while its error is below a quarter of a grid step: a raster of 255
  // gives about 0.001, while 65535 gives 0.262 and takes the exact curve throughout.
  const double grenze = TabellenFehler * raster;
  if (!srgb || !(grenze < 0.25)) return;
  tabelle_ = std::make_unique<SrgbTabelle>();
  FuelleSrgbTabelle(*tabelle_);
  // The step test runs in float: a few units in the last place of the grid's top widen its band.
  r_ = static_cast<float>(raster);
  band_ = static_cast<float>(grenze + raster * 0x1p-20);
}

JpegXlFarbe::Ebenenkodierer::~Ebenenkodierer() = default;

void JpegXlFarbe::Ebenenkodierer::Kodiere(std::span<float> werte) const {
  if (!tabelle_) {
    for (float& v : werte) v = JpegXlFarbe::Kodiere(v, k_, ziel_);
    return;
  }
  const SrgbEbene e{*tabelle_, r_, band_};
  e.Zeile(werte.data(), werte.size(), simd_);
}

namespace {

// Sets up a new encoder, and with it possibly the table's 3073 powers, on each call; for several
// planes one Ebenenkodierer is cheaper.
void KodiereEbeneMit(std::span<float> werte, const JpegXlFarbkodierung& k, float ziel, double raster, bool simd) {
  JpegXlFarbe::Ebenenkodierer(k, ziel, raster, simd).Kodiere(werte);
}

}  // namespace

void JpegXlFarbe::KodiereEbene(std::span<float> werte, const JpegXlFarbkodierung& k, float ziel, double raster) {
  KodiereEbeneMit(werte, k, ziel, raster, true);
}

void JpegXlFarbe::KodiereEbeneSkalar(std::span<float> werte, const JpegXlFarbkodierung& k, float ziel, double raster) {
  KodiereEbeneMit(werte, k, ziel, raster, false);
}

// The Y row of the matrix from RGB to XYZ. The three weights sum to 1 apart from rounding, because
// RGB 1, 1, 1 maps to a white with Y = 1.
std::array<float, 3> JpegXlFarbe::Leuchtdichte() {
  const auto m = RgbNachXyz(SrgbPrimaer, 0.3127, 0.329);
  return {static_cast<float>(m[1][0]), static_cast<float>(m[1][1]), static_cast<float>(m[1][2])};
}

// The exponent is the inverse of a gamma of 563/256, about 2.2. The clamp drops whatever lies
// outside 0 to 1, which LinearSrgbNachZiel would keep.
double JpegXlFarbe::EingebautKodiere(double v) { return std::pow(std::clamp(v, 0.0, 1.0), 256.0 / 563.0); }

// Converts pixel by pixel from the built-in RGB profile to the embedded one and returns new
// planes. e must have three planes of at least n values even if farben is 1.
std::vector<std::vector<float>> JpegXlFarbe::LinearSrgbNachIcc(const std::vector<std::vector<float>>& e, std::size_t n,
                                                               std::span<const std::uint8_t> icc, std::int32_t farben) {
  std::optional<IccProfile> ziel;
  if (!IccProfile::TryParse(icc, ziel) || !ziel)
    throw basis::NichtUnterstuetztFehler("JPEG XL: das eingebettete ICC-Profil ist nicht lesbar.");
  const auto eigenBytes = IccStandardProfiles::BuildMatrixTrcRgb();
  std::optional<IccProfile> eigen;
  IccProfile::TryParse(eigenBytes, eigen);
  std::optional<IccColorConverter> wandler;
  // A DatenFehler while building the converter counts as a profile that cannot be used, so callers
  // get the same NichtUnterstuetztFehler as for a missing converter.
  try {
    if (eigen) wandler = IccColorConverter::Create(&*eigen, &*ziel, IccRenderingIntent::RelativeColorimetric);
  } catch (const basis::DatenFehler&) {
    wandler.reset();
  }
  if (!wandler)
    throw basis::NichtUnterstuetztFehler("JPEG XL: in das eingebettete ICC-Profil laesst sich nicht umrechnen.");
  const std::int32_t ausgaenge = wandler->DestinationTransform().Lut().OutputChannels();
  // At most three planes come out, and never more than the profile has outputs: four outputs with
  // farben = 3 give 3.
  const auto k = static_cast<std::size_t>(std::clamp(std::min(ausgaenge, farben), 1, 3));
  std::vector<std::vector<float>> aus(k, std::vector<float>(n));
  // Sized for all outputs of the profile, although only the first k are kept.
  std::vector<double> geraet(static_cast<std::size_t>(std::max(ausgaenge, 1)));
  for (std::size_t i = 0; i < n; ++i) {
    const double rgb[3] = {EingebautKodiere(e[0][i]), EingebautKodiere(e[1][i]), EingebautKodiere(e[2][i])};
    const auto xyz = wandler->SourceTransform().ToConnectionSpace(rgb);
    wandler->DestinationTransform().FromConnectionSpaceInto(xyz, geraet);
    for (std::size_t c = 0; c < k; ++c) aus[c][i] = static_cast<float>(geraet[c]);
  }
  return aus;
}

// Lets an image without an ICC profile pass unless it has a black channel, and throws otherwise if
// the profile does not suit the number of colour channels.
void JpegXlFarbe::PruefeAusgabeprofil(const JpegXlImageInfo& info) {
  bool passt = true;
  if (info.IccBytes) {
    const auto& b = *info.IccBytes;
    // Bytes 16 to 19 of an ICC header name the colour space of the data, padded with a blank as in
    // "RGB ". A shorter profile gives an empty string, which matches neither name.
    const std::string raum = b.size() >= 20 ? std::string(b.begin() + 16, b.begin() + 20) : std::string();
    passt = raum == (info.ColourChannels == 1 ? "GRAY" : "RGB ");
  }
  for (const auto& e : info.ExtraChannelList) passt = passt && e.Type != JpegXlExtraChannelType::Black;
  if (!passt)
    throw basis::NichtUnterstuetztFehler("JPEG XL: in das eingebettete ICC-Profil laesst sich nicht umrechnen.");
}

}  // namespace varnek::imaging
