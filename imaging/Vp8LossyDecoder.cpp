/*
 * Decodes a VP8 keyframe, the payload of lossy WebP, to opaque 8-bit RGBA. Decode builds a Frame
 * and Run drives it: headers first, then per macroblock row the modes from the first partition,
 * the coefficients from a token partition, prediction plus inverse transform, the loop filter and
 * the colour conversion. A row depends on what the row above left behind (contexts, unfiltered
 * bottom pixels, cleared coefficients), so rows must run top to bottom and macroblocks left to
 * right. With SSE2 the transform, filter and colour steps use vector code that has to match the
 * scalar code exactly.
 */
#include "imaging/Vp8LossyDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "basis/Fehler.h"
#include "imaging/WebPDecoder.h"

namespace varnek::imaging::Vp8LossyDecoder {

namespace {

#include "imaging/WebPTabellen.inc"

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler(text); }

int Klemme(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
std::uint8_t Clip1(int v) { return static_cast<std::uint8_t>(Klemme(v, 0, 255)); }

// c is the category from 0 to 3 that GetCoeffs puts together from two bits. GetCoeffs reads one
// extra bit per table entry until it meets a 0, so the tables have to end in one.
const std::uint8_t* Kategorie(int c) {
  switch (c) {
    case 0: return kKategorie3;
    case 1: return kKategorie4;
    case 2: return kKategorie5;
    default: return kKategorie6;
  }
}

// ---- prediction on a small work block: row 0 and column 0 are the borders ----

constexpr int kS = 32;  // stride of the work blocks

// Weights 1-2-1, rounded: 10, 20, 40 give (10 + 40 + 40 + 2) >> 2 = 23.
int Avg3(int a, int b, int c) { return (a + 2 * b + c + 2) >> 2; }
int Avg2(int a, int b) { return (a + b + 1) >> 1; }

// Subblock prediction at p (first pixel of the 4 x 4 block); a holds A[-1..7], l holds L[-1..3].
void PredLuma4(int modus, std::uint8_t* p, const int* a, const int* l) {
  int b[4][4];
  // Shifted by one so that index -1 is valid: the first entry of both arrays is the corner pixel
  // above and to the left.
  const int* A = a + 1;
  const int* L = l + 1;
  // The flat and the one-directional modes write whole rows.
  const auto zeile = [p](int r, std::uint32_t wert) { std::memcpy(p + r * kS, &wert, 4); };
  switch (modus) {
    case 0: {
      int v = 4;
      for (int i = 0; i < 4; ++i) v += A[i] + L[i];
      // The multiplication copies the byte into all four positions, 0x64 to 0x64646464, so byte
      // order plays no part.
      const std::uint32_t w = static_cast<std::uint32_t>(v >> 3) * 0x01010101u;
      for (int r = 0; r < 4; ++r) zeile(r, w);
      return;
    }
    case 2: {
      std::uint8_t w[4];
      // The vertical mode smooths the row above instead of copying it. Column 3 reads A[4], so the
      // above-right pixels matter here too.
      for (int c = 0; c < 4; ++c) w[c] = static_cast<std::uint8_t>(Avg3(A[c - 1], A[c], A[c + 1]));
      for (int r = 0; r < 4; ++r) std::memcpy(p + r * kS, w, 4);
      return;
    }
    case 3:
      // Row 0 uses the corner as L[-1]. There is no L[4], so the bottom row counts L[3] twice.
      for (int r = 0; r < 4; ++r)
        zeile(r, static_cast<std::uint32_t>(r == 3 ? Avg3(L[2], L[3], L[3]) : Avg3(L[r - 1], L[r], L[r + 1])) *
                     0x01010101u);
      return;
    default: break;
  }
  // The border as one line, from the bottom of the left column over the corner e[4] to the end of
  // the row above. Modes 4, 5 and 8 can then cross the corner without a special case.
  const int e[9] = {L[3], L[2], L[1], L[0], A[-1], A[0], A[1], A[2], A[3]};
  switch (modus) {
    case 1:
      // Continues the gradient of the borders: left 200, above 100 and corner 40 give 260, clamped
      // to 255.
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) b[r][c] = Klemme(L[r] + A[c] - A[-1], 0, 255);
      break;
    case 4:  // RD
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          // Constant along a down-right diagonal. It runs from 1 at the bottom left to 7 at the
          // top right, so i - 1 and i + 1 stay inside e.
          const int i = 4 - r + c;
          b[r][c] = Avg3(e[i - 1], e[i], e[i + 1]);
        }
      break;
    case 5:  // VR
      // Two rows down and one column right repeats a value, hence the double assignments. The
      // lowest two pixels of column 0 have no such partner and come from the left border and the
      // corner.
      b[3][0] = Avg3(e[1], e[2], e[3]);
      b[2][0] = Avg3(e[2], e[3], e[4]);
      b[3][1] = b[1][0] = Avg3(e[3], e[4], e[5]);
      b[2][1] = b[0][0] = Avg2(e[4], e[5]);
      b[3][2] = b[1][1] = Avg3(e[4], e[5], e[6]);
      b[2][2] = b[0][1] = Avg2(e[5], e[6]);
      b[3][3] = b[1][2] = Avg3(e[5], e[6], e[7]);
      b[2][3] = b[0][2] = Avg2(e[6], e[7]);
      b[1][3] = Avg3(e[6], e[7], e[8]);
      b[0][3] = Avg2(e[7], e[8]);
      break;
    case 6:  // LD
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          // Constant along a down-left diagonal. The last pixel would need A[8], so A[7] is
          // counted twice there.
          const int i = r + c;
          b[r][c] = i == 6 ? Avg3(A[6], A[7], A[7]) : Avg3(A[i], A[i + 1], A[i + 2]);
        }
      break;
    case 7:  // VL
      // Leans the other way than mode 5: two rows down and one column left repeats a value.
      // b[2][3] and b[3][3] leave the regular pattern; the bitstream format defines them so, and
      // making them regular would break the match with the encoder.
      b[0][0] = Avg2(A[0], A[1]);
      b[1][0] = Avg3(A[0], A[1], A[2]);
      b[2][0] = b[0][1] = Avg2(A[1], A[2]);
      b[1][1] = b[3][0] = Avg3(A[1], A[2], A[3]);
      b[2][1] = b[0][2] = Avg2(A[2], A[3]);
      b[3][1] = b[1][2] = Avg3(A[2], A[3], A[4]);
      b[2][2] = b[0][3] = Avg2(A[3], A[4]);
      b[3][2] = b[1][3] = Avg3(A[3], A[4], A[5]);
      b[2][3] = Avg3(A[4], A[5], A[6]);
      b[3][3] = Avg3(A[5], A[6], A[7]);
      break;
    case 8:  // HD
      // One row down and two columns right repeats a value. The row starts come from the left
      // border, and just the upper right reaches into the row above.
      b[3][0] = Avg2(e[0], e[1]);
      b[3][1] = Avg3(e[0], e[1], e[2]);
      b[2][0] = b[3][2] = Avg2(e[1], e[2]);
      b[2][1] = b[3][3] = Avg3(e[1], e[2], e[3]);
      b[2][2] = b[1][0] = Avg2(e[2], e[3]);
      b[2][3] = b[1][1] = Avg3(e[2], e[3], e[4]);
      b[1][2] = b[0][0] = Avg2(e[3], e[4]);
      b[1][3] = b[0][1] = Avg3(e[3], e[4], e[5]);
      b[0][2] = Avg3(e[4], e[5], e[6]);
      b[0][3] = Avg3(e[5], e[6], e[7]);
      break;
    default:  // HU
      // Uses the left column alone. Positions that would lie beyond its end are filled with the
      // last pixel L[3].
      b[0][0] = Avg2(L[0], L[1]);
      b[0][1] = Avg3(L[0], L[1], L[2]);
      b[0][2] = b[1][0] = Avg2(L[1], L[2]);
      b[0][3] = b[1][1] = Avg3(L[1], L[2], L[3]);
      b[1][2] = b[2][0] = Avg2(L[2], L[3]);
      b[1][3] = b[2][1] = Avg3(L[2], L[3], L[3]);
      b[2][2] = b[2][3] = b[3][0] = b[3][1] = b[3][2] = b[3][3] = L[3];
      break;
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) p[r * kS + c] = static_cast<std::uint8_t>(b[r][c]);
}

// Whole-block prediction (16 x 16 luma or 8 x 8 chroma) at p, borders at p[-kS] and p[-1].
// Predictors: 0 DC, 1 TM, 2 V, 3 H, 4 DC from the left, 5 DC from above, 6 flat 128.
void PredBlock(int pred, std::uint8_t* p, int n) {
  // Base-2 logarithm of n, so that the shifts below divide by the number of summed pixels.
  const int schieben = n == 16 ? 4 : 3;
  auto fuelle = [&](int v) {
    for (int r = 0; r < n; ++r) std::memset(p + r * kS, v, static_cast<std::size_t>(n));
  };
  // Only the DC predictors sum the borders.
  auto oben = [&] {
    int summe = 0;
    for (int i = 0; i < n; ++i) summe += p[i - kS];
    return summe;
  };
  auto links = [&] {
    int summe = 0;
    for (int i = 0; i < n; ++i) summe += p[i * kS - 1];
    return summe;
  };
  switch (pred) {
    // 2n border pixels plus n for rounding: for n = 16 and all borders at 100, (1600 + 1600 + 16)
    // >> 5 = 100.
    case 0: fuelle((oben() + links() + n) >> (schieben + 1)); break;
    case 4: fuelle((links() + n / 2) >> schieben); break;
    case 5: fuelle((oben() + n / 2) >> schieben); break;
    case 6: fuelle(128); break;
    case 1:
      // Reads the left, upper and corner borders while writing inside the block, so no input is
      // overwritten during the loop.
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) p[r * kS + c] = Clip1(p[r * kS - 1] + p[c - kS] - p[-kS - 1]);
      break;
    case 2:
      for (int r = 0; r < n; ++r) std::memcpy(p + r * kS, p - kS, static_cast<std::size_t>(n));
      break;
    default:
      for (int r = 0; r < n; ++r) std::memset(p + r * kS, p[r * kS - 1], static_cast<std::size_t>(n));
      break;
  }
}

// DC prediction is replaced at the picture's edge, where a border holds no real pixels: first row
// and column 6, rest of the first row 4, rest of the first column 5. Other modes read the preset
// border values 127 and 129 as they are.
int CheckMode(int spalte, int zeile, int modus) {
  if (modus != 0) return modus;
  if (zeile == 0) return spalte == 0 ? 6 : 4;
  return spalte == 0 ? 5 : 0;
}

// Damaged coefficients can push the first pass beyond 16 bits; the products stay in 64 bits.
int Mul1(int a) { return static_cast<int>((std::int64_t{a} * 20091) >> 16) + a; }
// Fixed point with 16 fraction bits: this factor is about 0.5412, and Mul1 is about 1.3066, its
// whole part supplied by the added a. For a = 100 they give 54 and 130.
int Mul2(int a) { return static_cast<int>((std::int64_t{a} * 35468) >> 16); }

void TransformOne(const std::int16_t* in, std::uint8_t* dst) {
  int tmp[16];
  // The first pass runs down the columns and the second along the rows. The second rounds with (x
  // + 4) >> 3 and adds the result to the prediction that already stands in dst; rounding after the
  // first pass would change pixels.
  for (int i = 0; i < 4; ++i) {
    const int a = in[i] + in[8 + i], b = in[i] - in[8 + i];
    const int c = Mul2(in[4 + i]) - Mul1(in[12 + i]);
    const int d = Mul1(in[4 + i]) + Mul2(in[12 + i]);
    tmp[i] = a + d;
    tmp[12 + i] = a - d;
    tmp[4 + i] = b + c;
    tmp[8 + i] = b - c;
  }
  for (int i = 0; i < 4; ++i) {
    const int* t = tmp + 4 * i;
    const int a = t[0] + t[2], b = t[0] - t[2];
    const int c = Mul2(t[1]) - Mul1(t[3]);
    const int d = Mul1(t[1]) + Mul2(t[3]);
    std::uint8_t* z = dst + i * kS;
    z[0] = Clip1(z[0] + ((a + d + 4) >> 3));
    z[3] = Clip1(z[3] + ((a - d + 4) >> 3));
    z[1] = Clip1(z[1] + ((b + c + 4) >> 3));
    z[2] = Clip1(z[2] + ((b - c + 4) >> 3));
  }
}

#if defined(__SSE2__)
// The same sums in 16-bit lanes, for coefficients within +-2048: then no sum of either pass
// leaves 16 bits. mulhi gives (x * k) >> 16 rounded down; 35468 is beyond a signed 16-bit
// factor, so Mul2 is x * (35468 - 65536) >> 16, plus x.
bool TransformOneSse2(const std::int16_t* in, std::uint8_t* dst) {
  const __m128i a01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i a23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
  const __m128i grenze = _mm_set1_epi16(2048), untere = _mm_set1_epi16(-2048);
  const __m128i aussen = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(a01, grenze), _mm_cmplt_epi16(a01, untere)),
                                      _mm_or_si128(_mm_cmpgt_epi16(a23, grenze), _mm_cmplt_epi16(a23, untere)));
  // Tested before dst is touched, so that after false Addiere can run TransformOne on the
  // untouched prediction.
  if (_mm_movemask_epi8(aussen) != 0) return false;
  const __m128i k1 = _mm_set1_epi16(20091), k2 = _mm_set1_epi16(35468 - 65536);
  const auto mul1 = [&](__m128i x) { return _mm_add_epi16(_mm_mulhi_epi16(x, k1), x); };
  const auto mul2 = [&](__m128i x) { return _mm_add_epi16(_mm_mulhi_epi16(x, k2), x); };
  // One pass over four lanes: e0..e3 are the inputs 0, 4, 8 and 12 apart.
  const auto durchgang = [&](__m128i e0, __m128i e1, __m128i e2, __m128i e3, __m128i* aus) {
    const __m128i a = _mm_add_epi16(e0, e2), b = _mm_sub_epi16(e0, e2);
    const __m128i c = _mm_sub_epi16(mul2(e1), mul1(e3)), d = _mm_add_epi16(mul1(e1), mul2(e3));
    aus[0] = _mm_add_epi16(a, d);
    aus[1] = _mm_add_epi16(b, c);
    aus[2] = _mm_sub_epi16(b, c);
    aus[3] = _mm_sub_epi16(a, d);
  };
  // Rows of four to columns of four (low 64 bits of each register).
  const auto kippe = [](__m128i* r) {
    const __m128i t01 = _mm_unpacklo_epi16(r[0], r[1]), t23 = _mm_unpacklo_epi16(r[2], r[3]);
    const __m128i lo = _mm_unpacklo_epi32(t01, t23), hi = _mm_unpackhi_epi32(t01, t23);
    r[0] = lo;
    r[1] = _mm_unpackhi_epi64(lo, lo);
    r[2] = hi;
    r[3] = _mm_unpackhi_epi64(hi, hi);
  };
  __m128i t[4], z[4];
  // In the first pass a register holds one row, so its lanes are the columns. Turning the block
  // lets the same code do the rows, and turning it again puts pixel rows back into z for the
  // output loop.
  durchgang(a01, _mm_unpackhi_epi64(a01, a01), a23, _mm_unpackhi_epi64(a23, a23), t);
  kippe(t);
  durchgang(t[0], t[1], t[2], t[3], z);
  kippe(z);
  const __m128i vier = _mm_set1_epi16(4), null = _mm_setzero_si128();
  for (int r = 0; r < 4; ++r) {
    std::uint8_t* zeile = dst + r * kS;
    std::int32_t alt;
    std::memcpy(&alt, zeile, 4);
    // Widened to 16 bits so that the sum may leave 0 to 255; the unsigned pack then clamps it as
    // Clip1 does.
    const __m128i pixel = _mm_unpacklo_epi8(_mm_cvtsi32_si128(alt), null);
    const __m128i summe = _mm_add_epi16(pixel, _mm_srai_epi16(_mm_add_epi16(z[r], vier), 3));
    const std::int32_t neu = _mm_cvtsi128_si32(_mm_packus_epi16(summe, summe));
    std::memcpy(zeile, &neu, 4);
  }
  return true;
}
#endif

// Adds the block's inverse transform to dst; false when every coefficient is zero.
[[gnu::always_inline]] inline bool Addiere(const std::int16_t* in, std::uint8_t* dst) {
  bool ac = false;
#if defined(__SSE2__)
  const __m128i null = _mm_setzero_si128();
  // Two mask bits per coefficient, set where it is zero. The two bits of the DC are forced on in
  // the test below, so that a DC alone still takes the short way.
  const auto maske = [&](const std::int16_t* q) {
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), null)));
  };
  ac = (maske(in) | maske(in + 8) << 16 | 3u) != 0xFFFFFFFFu;  // a lane but the DC's is not zero
#else
  for (int i = 1; i < 16; ++i) ac |= in[i] != 0;
#endif
  if (ac) {
#if defined(__SSE2__)
    if (TransformOneSse2(in, dst)) return true;
#endif
    TransformOne(in, dst);
    return true;
  }
  // A DC alone passes both halves unchanged: every pixel gets (dc + 4) >> 3.
  if (in[0] == 0) return false;
  // A DC of 20 adds 24 >> 3 = 3 to the 16 pixels, and -20 adds -16 >> 3 = -2: the shift rounds
  // down for negative values as in TransformOne.
  const int dc = (in[0] + 4) >> 3;
#if defined(__SSE2__)
  const __m128i wert = _mm_set1_epi16(static_cast<std::int16_t>(dc));
  for (int r = 0; r < 4; ++r) {
    std::uint8_t* zeile = dst + r * kS;
    std::int32_t alt;
    std::memcpy(&alt, zeile, 4);
    const __m128i summe = _mm_add_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(alt), _mm_setzero_si128()), wert);
    const std::int32_t neu = _mm_cvtsi128_si32(_mm_packus_epi16(summe, summe));
    std::memcpy(zeile, &neu, 4);
  }
#else
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) dst[r * kS + c] = Clip1(dst[r * kS + c] + dc);
#endif
  return true;
}

// The coefficients are left zero for the next macroblock of the column: only blocks that had
// any are cleared.
[[gnu::always_inline]] inline void TransformBlock(std::int16_t* in, std::uint8_t* dst) {
  // GetCoeffs stores nothing for a zero coefficient, so a value left here would come back as a
  // residual in a later row.
  if (Addiere(in, dst)) std::memset(in, 0, 16 * sizeof(std::int16_t));
}

// ---- loop filter on a plane: p is the first pixel after the edge (q0), s the step across it ----

int Sclip1(int v) { return Klemme(v, -128, 127); }
int Sclip2(int v) { return Klemme(v, -16, 15); }

// Large steps are taken for real picture content and left alone. With p1 = p0 = 100 and q0 = q1 =
// 108 the measure is 4 * 8 + 8 = 40, filtered when t is at least 40.
bool NeedsFilter(const std::uint8_t* p, std::ptrdiff_t s, int t) {
  const int p1 = p[-2 * s], p0 = p[-s], q0 = p[0], q1 = p[s];
  return 4 * std::abs(p0 - q0) + std::abs(p1 - q1) <= t;
}

// Beyond the edge test, the six differences between neighbours on either side must stay within it.
// Four pixels are read on each side, so the edge needs that much room.
bool NeedsFilter2(const std::uint8_t* p, std::ptrdiff_t s, int t, int it) {
  const int p3 = p[-4 * s], p2 = p[-3 * s], p1 = p[-2 * s], p0 = p[-s];
  const int q0 = p[0], q1 = p[s], q2 = p[2 * s], q3 = p[3 * s];
  if (4 * std::abs(p0 - q0) + std::abs(p1 - q1) > t) return false;
  return std::abs(p3 - p2) <= it && std::abs(p2 - p1) <= it && std::abs(p1 - p0) <= it && std::abs(q3 - q2) <= it &&
         std::abs(q2 - q1) <= it && std::abs(q1 - q0) <= it;
}

// True when the picture already varies strongly right beside the edge. The loops then change just
// p0 and q0, so that detail is not smeared.
bool Hev(const std::uint8_t* p, std::ptrdiff_t s, int schwelle) {
  return std::abs(p[-2 * s] - p[-s]) > schwelle || std::abs(p[s] - p[0]) > schwelle;
}

// Moves the two pixels at the edge towards each other. For 100, 100 | 108, 108: a = 24 - 8 = 16,
// both corrections are 2, and the edge becomes 102 | 106.
void DoFilter2(std::uint8_t* p, std::ptrdiff_t s) {
  const int p1 = p[-2 * s], p0 = p[-s], q0 = p[0], q1 = p[s];
  const int a = 3 * (q0 - p0) + Sclip1(p1 - q1);
  const int a1 = Sclip2((a + 4) >> 3), a2 = Sclip2((a + 3) >> 3);
  p[-s] = Clip1(p0 + a2);
  p[0] = Clip1(q0 - a1);
}

// Leaves p1 - q1 out of a and moves the outer pair by half the correction. For 100, 100 | 108,
// 108: a = 24, a1 = a2 = 3, a3 = 2, giving 102, 103 | 105, 106.
void DoFilter4(std::uint8_t* p, std::ptrdiff_t s) {
  const int p1 = p[-2 * s], p0 = p[-s], q0 = p[0], q1 = p[s];
  const int a = 3 * (q0 - p0);
  const int a1 = Sclip2((a + 4) >> 3), a2 = Sclip2((a + 3) >> 3), a3 = (a1 + 1) >> 1;
  p[-2 * s] = Clip1(p1 + a3);
  p[-s] = Clip1(p0 + a2);
  p[0] = Clip1(q0 - a1);
  p[s] = Clip1(q1 - a3);
}

// Spreads the correction over three pixels on each side, weaker with distance: a = 64 moves p0, p1
// and p2 by 13, 9 and 4 and the q side by the same amounts the other way.
void DoFilter6(std::uint8_t* p, std::ptrdiff_t s) {
  const int p2 = p[-3 * s], p1 = p[-2 * s], p0 = p[-s], q0 = p[0], q1 = p[s], q2 = p[2 * s];
  const int a = Sclip1(3 * (q0 - p0) + Sclip1(p1 - q1));
  const int a1 = (27 * a + 63) >> 7, a2 = (18 * a + 63) >> 7, a3 = (9 * a + 63) >> 7;
  p[-3 * s] = Clip1(p2 + a3);
  p[-2 * s] = Clip1(p1 + a2);
  p[-s] = Clip1(p0 + a1);
  p[0] = Clip1(q0 - a1);
  p[s] = Clip1(q1 - a2);
  p[2 * s] = Clip1(q2 - a3);
}

// s across the edge, entlang along it, n positions.
void SimpleFilter(std::uint8_t* p, std::ptrdiff_t s, std::ptrdiff_t entlang, int n, int schwelle) {
  // schwelle arrives here as the finished 2 * limit + 1, while FilterLoop26 and FilterLoop24 take
  // the plain limit and form that value themselves.
  for (int i = 0; i < n; ++i, p += entlang)
    if (NeedsFilter(p, s, schwelle)) DoFilter2(p, s);
}

void FilterLoop26(std::uint8_t* p, std::ptrdiff_t s, std::ptrdiff_t entlang, int n, int grenze, int innen,
                  int varianz) {
  // Used for the edges between macroblocks; its wide filter changes up to three pixels on each
  // side.
  const int t = 2 * grenze + 1;
  for (int i = 0; i < n; ++i, p += entlang)
    if (NeedsFilter2(p, s, t, innen)) {
      if (Hev(p, s, varianz))
        DoFilter2(p, s);
      else
        DoFilter6(p, s);
    }
}

void FilterLoop24(std::uint8_t* p, std::ptrdiff_t s, std::ptrdiff_t entlang, int n, int grenze, int innen,
                  int varianz) {
  // Used for the edges inside a macroblock, four pixels apart in luma. Its filter changes two
  // pixels on each side at most.
  const int t = 2 * grenze + 1;
  for (int i = 0; i < n; ++i, p += entlang)
    if (NeedsFilter2(p, s, t, innen)) {
      if (Hev(p, s, varianz))
        DoFilter2(p, s);
      else
        DoFilter4(p, s);
    }
}

#if defined(__SSE2__)
// The loop filter on 16 positions at once (a luma edge, or the same edge of U and V side by
// side). Every step gives the scalar filter's value: byte saturation stands in for the clamps,
// and clamping a before the shifts by 3 changes none of their clamped results.

struct Kante8 {
  // p0 and q0 touch the edge, p3 and q3 lie farthest from it. The filters read those outermost two
  // but never change them.
  __m128i p3, p2, p1, p0, q0, q1, q2, q3;
};

using Art = Filterart;

// Absolute difference of unsigned bytes: one of the two saturated subtractions is 0, and the OR
// keeps the other.
__m128i Betrag(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }
// 0xFF where x <= grenze (unsigned bytes).
__m128i Hoechstens(__m128i x, int grenze) {
  // The saturated difference is 0 exactly when x does not exceed the limit.
  return _mm_cmpeq_epi8(_mm_subs_epu8(x, _mm_set1_epi8(static_cast<char>(grenze))), _mm_setzero_si128());
}
// Takes ja where the mask byte is 0xFF and nein where it is 0, which replaces the branches of the
// scalar loops.
__m128i Waehle(__m128i maske, __m128i ja, __m128i nein) {
  return _mm_or_si128(_mm_and_si128(maske, ja), _mm_andnot_si128(maske, nein));
}
// Unsigned pixels to signed bytes around 128 and back.
__m128i Kippe(__m128i x) { return _mm_xor_si128(x, _mm_set1_epi8(static_cast<char>(0x80))); }
// x >> n on signed bytes: the word shift, the bits of the neighbour byte masked off, and the
// sign bit, now at 7 - n, extended by xor and subtraction.
template <int n>
__m128i SchiebeRechts(__m128i x) {
  // For n = 3 and -16 (0xF0): shifted and masked 0x1E, after the xor 0x0E, minus 0x10 gives -2.
  const __m128i maske = _mm_set1_epi8(static_cast<char>(0xFF >> n));
  const __m128i zeichen = _mm_set1_epi8(static_cast<char>(0x80 >> n));
  const __m128i t = _mm_and_si128(_mm_srli_epi16(x, n), maske);
  return _mm_sub_epi8(_mm_xor_si128(t, zeichen), zeichen);
}
// (27a + 63) >> 7, (18a + 63) >> 7 and (9a + 63) >> 7 on signed bytes: 9a once, added up.
void Anteile(__m128i a, __m128i& w1, __m128i& w2, __m128i& w3) {
  const __m128i z = _mm_setzero_si128(), neun = _mm_set1_epi16(9), r = _mm_set1_epi16(63);
  // Interleaving with zero below puts a into the high byte, and the arithmetic shift by 8 brings
  // it back sign-extended. 27 * 128 + 63 fits easily into 16 bits.
  const __m128i lo = _mm_mullo_epi16(_mm_srai_epi16(_mm_unpacklo_epi8(z, a), 8), neun);
  const __m128i hi = _mm_mullo_epi16(_mm_srai_epi16(_mm_unpackhi_epi8(z, a), 8), neun);
  __m128i tLo = _mm_add_epi16(lo, r), tHi = _mm_add_epi16(hi, r);
  w3 = _mm_packs_epi16(_mm_srai_epi16(tLo, 7), _mm_srai_epi16(tHi, 7));
  tLo = _mm_add_epi16(tLo, lo);
  tHi = _mm_add_epi16(tHi, hi);
  w2 = _mm_packs_epi16(_mm_srai_epi16(tLo, 7), _mm_srai_epi16(tHi, 7));
  tLo = _mm_add_epi16(tLo, lo);
  tHi = _mm_add_epi16(tHi, hi);
  w1 = _mm_packs_epi16(_mm_srai_epi16(tLo, 7), _mm_srai_epi16(tHi, 7));
}

// grenze is t of the scalar test 4|p0 - q0| + |p1 - q1| <= 2t + 1, tested here as the equal
// 2|p0 - q0| + |p1 - q1| / 2 <= t (t < 255, so the saturated sum answers right).
template <Art art>
void FiltereKante(Kante8& k, int grenze, int innen, int varianz) {
  // Bit 0 is cleared before the 16-bit shift, otherwise it would slip from the upper byte of a
  // pair into the top of the lower one.
  const __m128i halb = _mm_srli_epi16(_mm_and_si128(Betrag(k.p1, k.q1), _mm_set1_epi8(static_cast<char>(0xFE))), 1);
  const __m128i d0 = Betrag(k.p0, k.q0);
  __m128i maske = Hoechstens(_mm_adds_epu8(_mm_adds_epu8(d0, d0), halb), grenze);
  const __m128i dp = Betrag(k.p1, k.p0), dq = Betrag(k.q1, k.q0);
  // The simple filter tests only the edge itself, just as NeedsFilter does; the other kinds also
  // require the inner differences of NeedsFilter2.
  if constexpr (art != Art::Einfach) {
    const __m128i m = _mm_max_epu8(_mm_max_epu8(_mm_max_epu8(Betrag(k.p3, k.p2), Betrag(k.p2, k.p1)), dp),
                                   _mm_max_epu8(_mm_max_epu8(Betrag(k.q3, k.q2), Betrag(k.q2, k.q1)), dq));
    maske = _mm_and_si128(maske, Hoechstens(m, innen));
  }
  // With no position to filter the registers stay as they were loaded.
  if (_mm_movemask_epi8(maske) == 0) return;
  const __m128i p1 = Kippe(k.p1), p0 = Kippe(k.p0), q0 = Kippe(k.q0), q1 = Kippe(k.q1);
  const __m128i d = _mm_subs_epi8(q0, p0);
  // p1 - q1 is saturated first, as Sclip1 does in the scalar code; then d is added three times for
  // the factor 3.
  const __m128i a = _mm_adds_epi8(_mm_adds_epi8(_mm_adds_epi8(_mm_subs_epi8(p1, q1), d), d), d);
  const __m128i a1 = SchiebeRechts<3>(_mm_adds_epi8(a, _mm_set1_epi8(4)));
  const __m128i a2 = SchiebeRechts<3>(_mm_adds_epi8(a, _mm_set1_epi8(3)));
  // The result of DoFilter2, which the simple filter uses everywhere and the other two kinds use
  // where the variance is high.
  const __m128i p0Zwei = Kippe(_mm_adds_epi8(p0, a2)), q0Zwei = Kippe(_mm_subs_epi8(q0, a1));
  if constexpr (art == Art::Einfach) {
    k.p0 = Waehle(maske, p0Zwei, k.p0);
    k.q0 = Waehle(maske, q0Zwei, k.q0);
    return;
  }
  // Inverted "at most varianz", thus 0xFF where one of the two inner differences exceeds the
  // threshold, like Hev.
  const __m128i hev = _mm_xor_si128(Hoechstens(_mm_max_epu8(dp, dq), varianz), _mm_set1_epi8(-1));
  // Both masks lie within maske and exclude each other, so a position gets the weak filter, the
  // strong one or none.
  const __m128i schwach = _mm_and_si128(hev, maske), stark = _mm_andnot_si128(hev, maske);
  if constexpr (art == Art::Aussen) {
    __m128i w1, w2, w3;
    Anteile(a, w1, w2, w3);
    // The new values are computed from p1, p0, q0 and q1 as saved above, so the order of these
    // assignments does not matter.
    k.p2 = Waehle(stark, Kippe(_mm_adds_epi8(Kippe(k.p2), w3)), k.p2);
    k.p1 = Waehle(stark, Kippe(_mm_adds_epi8(p1, w2)), k.p1);
    k.p0 = Waehle(stark, Kippe(_mm_adds_epi8(p0, w1)), Waehle(schwach, p0Zwei, k.p0));
    k.q0 = Waehle(stark, Kippe(_mm_subs_epi8(q0, w1)), Waehle(schwach, q0Zwei, k.q0));
    k.q1 = Waehle(stark, Kippe(_mm_subs_epi8(q1, w2)), k.q1);
    k.q2 = Waehle(stark, Kippe(_mm_subs_epi8(Kippe(k.q2), w3)), k.q2);
    return;
  }
  // The inner filter's a leaves p1 - q1 out.
  const __m128i b = _mm_adds_epi8(_mm_adds_epi8(d, d), d);
  const __m128i b1 = SchiebeRechts<3>(_mm_adds_epi8(b, _mm_set1_epi8(4)));
  const __m128i b2 = SchiebeRechts<3>(_mm_adds_epi8(b, _mm_set1_epi8(3)));
  // (b1 + 1) >> 1 is a3 of DoFilter4, the half correction for the outer pair.
  const __m128i b3 = SchiebeRechts<1>(_mm_adds_epi8(b1, _mm_set1_epi8(1)));
  k.p1 = Waehle(stark, Kippe(_mm_adds_epi8(p1, b3)), k.p1);
  k.p0 = Waehle(stark, Kippe(_mm_adds_epi8(p0, b2)), Waehle(schwach, p0Zwei, k.p0));
  k.q0 = Waehle(stark, Kippe(_mm_subs_epi8(q0, b1)), Waehle(schwach, q0Zwei, k.q0));
  k.q1 = Waehle(stark, Kippe(_mm_subs_epi8(q1, b3)), k.q1);
}

// A horizontal edge: a and b point at q0 of 8 positions each (b = a + 8 for luma, or the V plane).
__m128i Lade2(const std::uint8_t* a, const std::uint8_t* b) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}
void Speichere2(std::uint8_t* a, std::uint8_t* b, __m128i x) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(a), x);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(b), _mm_unpackhi_epi64(x, x));
}

template <Art art>
void Waagerecht(std::uint8_t* a, std::uint8_t* b, std::ptrdiff_t s, int grenze, int innen, int varianz) {
  // Four rows on each side of the edge are loaded, eight positions from a and eight from b. The
  // two outermost rows are not written back, as no filter changes them.
  Kante8 k{Lade2(a - 4 * s, b - 4 * s),
           Lade2(a - 3 * s, b - 3 * s),
           Lade2(a - 2 * s, b - 2 * s),
           Lade2(a - s, b - s),
           Lade2(a, b),
           Lade2(a + s, b + s),
           Lade2(a + 2 * s, b + 2 * s),
           Lade2(a + 3 * s, b + 3 * s)};
  FiltereKante<art>(k, grenze, innen, varianz);
  Speichere2(a - 3 * s, b - 3 * s, k.p2);
  Speichere2(a - 2 * s, b - 2 * s, k.p1);
  Speichere2(a - s, b - s, k.p0);
  Speichere2(a, b, k.q0);
  Speichere2(a + s, b + s, k.q1);
  Speichere2(a + 2 * s, b + 2 * s, k.q2);
}

// A horizontal luma edge: the 16 positions are one row's bytes, loaded whole.
template <Art art>
void WaagerechtLuma(std::uint8_t* y, std::ptrdiff_t s, int grenze, int innen, int varianz) {
  // r counts rows relative to the edge: -1 is p0 and 0 is q0.
  const auto lade = [&](std::ptrdiff_t r) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + r * s)); };
  const auto speichere = [&](std::ptrdiff_t r, __m128i x) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(y + r * s), x);
  };
  Kante8 k{lade(-4), lade(-3), lade(-2), lade(-1), lade(0), lade(1), lade(2), lade(3)};
  FiltereKante<art>(k, grenze, innen, varianz);
  speichere(-3, k.p2);
  speichere(-2, k.p1);
  speichere(-1, k.p0);
  speichere(0, k.q0);
  speichere(1, k.q1);
  speichere(2, k.q2);
}

// A vertical edge: rows 0-7 from a, rows 8-15 from b, both pointing at q0; the eight columns
// around the edge are transposed into the registers and back.
template <Art art>
void Senkrecht(std::uint8_t* a, std::uint8_t* b, std::ptrdiff_t s, int grenze, int innen, int varianz) {
  __m128i z[16];
  // Loading starts four bytes left of the edge, so the eight bytes of a row are p3 to q3 in order.
  for (int r = 0; r < 8; ++r) {
    z[r] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + r * s - 4));
    z[8 + r] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + r * s - 4));
  }
  __m128i paar[8], lo[4], hi[4];
  for (int i = 0; i < 8; ++i) paar[i] = _mm_unpacklo_epi8(z[2 * i], z[2 * i + 1]);  // column c of 2 rows
  for (int i = 0; i < 4; ++i) {
    lo[i] = _mm_unpacklo_epi16(paar[2 * i], paar[2 * i + 1]);  // columns 0-3 of 4 rows
    hi[i] = _mm_unpackhi_epi16(paar[2 * i], paar[2 * i + 1]);  // columns 4-7
  }
  auto spalten = [](__m128i r03, __m128i r47, __m128i r811, __m128i r1215, __m128i& c0, __m128i& c1) {
    // Joins the four groups of four rows into whole columns of 16 pixels; this one yields the
    // lower two of the four columns in its inputs, spaltenHoch the upper two.
    const __m128i oben = _mm_unpacklo_epi32(r03, r47), unten = _mm_unpacklo_epi32(r811, r1215);
    c0 = _mm_unpacklo_epi64(oben, unten);
    c1 = _mm_unpackhi_epi64(oben, unten);
  };
  auto spaltenHoch = [](__m128i r03, __m128i r47, __m128i r811, __m128i r1215, __m128i& c0, __m128i& c1) {
    const __m128i oben = _mm_unpackhi_epi32(r03, r47), unten = _mm_unpackhi_epi32(r811, r1215);
    c0 = _mm_unpacklo_epi64(oben, unten);
    c1 = _mm_unpackhi_epi64(oben, unten);
  };
  Kante8 k;
  spalten(lo[0], lo[1], lo[2], lo[3], k.p3, k.p2);
  spaltenHoch(lo[0], lo[1], lo[2], lo[3], k.p1, k.p0);
  spalten(hi[0], hi[1], hi[2], hi[3], k.q0, k.q1);
  spaltenHoch(hi[0], hi[1], hi[2], hi[3], k.q2, k.q3);
  FiltereKante<art>(k, grenze, innen, varianz);
  // Back: byte pairs of columns per row, then quads, then the eight bytes of each row.
  const __m128i c01l = _mm_unpacklo_epi8(k.p3, k.p2), c01h = _mm_unpackhi_epi8(k.p3, k.p2);
  // The l halves hold rows 0 to 7 and the h halves rows 8 to 15.
  const __m128i c23l = _mm_unpacklo_epi8(k.p1, k.p0), c23h = _mm_unpackhi_epi8(k.p1, k.p0);
  const __m128i c45l = _mm_unpacklo_epi8(k.q0, k.q1), c45h = _mm_unpackhi_epi8(k.q0, k.q1);
  const __m128i c67l = _mm_unpacklo_epi8(k.q2, k.q3), c67h = _mm_unpackhi_epi8(k.q2, k.q3);
  const __m128i vier[8] = {_mm_unpacklo_epi16(c01l, c23l), _mm_unpackhi_epi16(c01l, c23l),
                           _mm_unpacklo_epi16(c01h, c23h), _mm_unpackhi_epi16(c01h, c23h),
                           _mm_unpacklo_epi16(c45l, c67l), _mm_unpackhi_epi16(c45l, c67l),
                           _mm_unpacklo_epi16(c45h, c67h), _mm_unpackhi_epi16(c45h, c67h)};
  for (int g = 0; g < 4; ++g) {  // rows 4g .. 4g + 3
    const __m128i r01 = _mm_unpacklo_epi32(vier[g], vier[4 + g]), r23 = _mm_unpackhi_epi32(vier[g], vier[4 + g]);
    // Groups 0 and 1 belong to a, groups 2 and 3 to b. Group 3 starts at b + 4 * s. All eight
    // bytes of a row are stored, including the unchanged p3 and q3.
    std::uint8_t* basis = g < 2 ? a + 4 * g * s : b + 4 * (g - 2) * s;
    Speichere2(basis - 4, basis + s - 4, r01);
    Speichere2(basis + 2 * s - 4, basis + 3 * s - 4, r23);
  }
}

// 16 rows of 16 bytes to 16 columns and back. Each round interleaves row i with row i + 8, which
// rotates the eight bits of (row, column) left by one: four rounds swap row and column.
void Kippe16(__m128i* z) {
  for (int runde = 0; runde < 4; ++runde) {
    __m128i t[16];
    // The results go to a second array because the two outputs of one pair land on inputs that
    // later pairs still need.
    for (int i = 0; i < 8; ++i) {
      t[2 * i] = _mm_unpacklo_epi8(z[i], z[i + 8]);
      t[2 * i + 1] = _mm_unpackhi_epi8(z[i], z[i + 8]);
    }
    for (int i = 0; i < 16; ++i) z[i] = t[i];
  }
}

// The three inner vertical edges of a luma block in turn, on one transposed copy of the block.
template <Art art>
void SenkrechtInnenLuma(std::uint8_t* y, std::ptrdiff_t s, int grenze, int innen, int varianz) {
  __m128i z[16];
  for (int r = 0; r < 16; ++r) z[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + r * s));
  Kippe16(z);
  // The edges must go from left to right: edge 8 reads columns 4 to 7, and edge 4 may just have
  // changed columns 4 and 5.
  for (int e = 4; e < 16; e += 4) {
    Kante8 k{z[e - 4], z[e - 3], z[e - 2], z[e - 1], z[e], z[e + 1], z[e + 2], z[e + 3]};
    FiltereKante<art>(k, grenze, innen, varianz);
    z[e - 3] = k.p2;
    z[e - 2] = k.p1;
    z[e - 1] = k.p0;
    z[e] = k.q0;
    z[e + 1] = k.q1;
    z[e + 2] = k.q2;
  }
  Kippe16(z);
  for (int r = 0; r < 16; ++r) _mm_storeu_si128(reinterpret_cast<__m128i*>(y + r * s), z[r]);
}

// One macroblock's edges: the left and top ones with the macroblock limit, then the inner ones;
// the simple filter leaves chroma alone.
template <bool einfach>
void FiltereMakroblock(std::uint8_t* y, std::uint8_t* u, std::uint8_t* v, std::ptrdiff_t ys, std::ptrdiff_t uvs,
                       const Filterstaerke& f, bool links, bool oben, bool innen) {
  constexpr Art aussen = einfach ? Art::Einfach : Art::Aussen, drinnen = einfach ? Art::Einfach : Art::Innen;
  // Edges between macroblocks are allowed a limit 4 higher than the inner ones and are thus
  // filtered more readily.
  const int ka = f.Kante + 4, ki = f.Kante;
  if (links) {
    Senkrecht<aussen>(y, y + 8 * ys, ys, ka, f.Innen, f.Varianz);
    if constexpr (!einfach) Senkrecht<aussen>(u, v, uvs, ka, f.Innen, f.Varianz);
  }
  // All vertical edges come before the horizontal ones, and the outer edge before the inner ones.
  // The edges share pixels, so another order gives another picture. An 8 x 8 chroma block has a
  // single inner edge, at 4.
  if (innen) {
    SenkrechtInnenLuma<drinnen>(y, ys, ki, f.Innen, f.Varianz);
    if constexpr (!einfach) Senkrecht<drinnen>(u + 4, v + 4, uvs, ki, f.Innen, f.Varianz);
  }
  if (oben) {
    WaagerechtLuma<aussen>(y, ys, ka, f.Innen, f.Varianz);
    if constexpr (!einfach) Waagerecht<aussen>(u, v, uvs, ka, f.Innen, f.Varianz);
  }
  if (innen) {
    for (int i = 4; i < 16; i += 4) WaagerechtLuma<drinnen>(y + i * ys, ys, ki, f.Innen, f.Varianz);
    if constexpr (!einfach) Waagerecht<drinnen>(u + 4 * uvs, v + 4 * uvs, uvs, ki, f.Innen, f.Varianz);
  }
}
#endif

// v has 6 fraction bits, so 16384 = 256 * 64 is the first value beyond 255.
std::uint8_t ClipRgb(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v >= 16384 ? 255 : v >> 6); }

#if defined(__SSE2__)
// Sixteen pixels of ToRgba. Each product (c << 8) * k >> 16 is (c * k) >> 8; the sums stay in
// unsigned 16 bits (at most 51,922), and subtracting with saturation at 0 keeps every result
// below 0 at 0, as ClipRgb does; >> 6 and the saturating pack give its 255 from 16,384 on.
void Rgba16(const std::uint8_t* yz, const std::uint8_t* uz, const std::uint8_t* vz, std::uint8_t* z) {
  const __m128i null = _mm_setzero_si128();
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(yz));
  const __m128i u8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(uz));
  const __m128i v8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(vz));
  // Each chroma sample is doubled, since it serves two neighbouring pixels; eight samples cover
  // the sixteen.
  const __m128i u = _mm_unpacklo_epi8(u8, u8), v = _mm_unpacklo_epi8(v8, v8);
  auto kanaele = [&](__m128i y16, __m128i u16, __m128i v16, __m128i& r, __m128i& g, __m128i& b) {
    const __m128i t = _mm_mulhi_epu16(y16, _mm_set1_epi16(19077));
    const __m128i vr = _mm_mulhi_epu16(v16, _mm_set1_epi16(26149));
    const __m128i ug = _mm_mulhi_epu16(u16, _mm_set1_epi16(6419));
    const __m128i vg = _mm_mulhi_epu16(v16, _mm_set1_epi16(13320));
    // 33050 is above the signed 16-bit range; the cast keeps its bits, and the unsigned
    // multiplication reads them correctly.
    const __m128i ub = _mm_mulhi_epu16(u16, _mm_set1_epi16(static_cast<short>(33050)));
    r = _mm_srli_epi16(_mm_subs_epu16(_mm_add_epi16(t, vr), _mm_set1_epi16(14234)), 6);
    // The constant is added before the two subtractions. Otherwise the saturation at 0 could cut
    // off an intermediate value that the constant would have lifted above 0 again.
    g = _mm_srli_epi16(_mm_subs_epu16(_mm_subs_epu16(_mm_add_epi16(t, _mm_set1_epi16(8708)), ug), vg), 6);
    b = _mm_srli_epi16(_mm_subs_epu16(_mm_add_epi16(t, ub), _mm_set1_epi16(17685)), 6);
  };
  __m128i r0, g0, b0, r1, g1, b1;
  kanaele(_mm_unpacklo_epi8(null, y), _mm_unpacklo_epi8(null, u), _mm_unpacklo_epi8(null, v), r0, g0, b0);
  kanaele(_mm_unpackhi_epi8(null, y), _mm_unpackhi_epi8(null, u), _mm_unpackhi_epi8(null, v), r1, g1, b1);
  const __m128i r = _mm_packus_epi16(r0, r1), g = _mm_packus_epi16(g0, g1), b = _mm_packus_epi16(b0, b1);
  const __m128i a = _mm_set1_epi8(-1);
  // Pairs r with g and b with a; interleaving these pairs as 16-bit units then gives the byte
  // order r, g, b, a.
  const __m128i rgLo = _mm_unpacklo_epi8(r, g), rgHi = _mm_unpackhi_epi8(r, g);
  const __m128i baLo = _mm_unpacklo_epi8(b, a), baHi = _mm_unpackhi_epi8(b, a);
  auto* aus = reinterpret_cast<__m128i*>(z);
  _mm_storeu_si128(aus, _mm_unpacklo_epi16(rgLo, baLo));
  _mm_storeu_si128(aus + 1, _mm_unpackhi_epi16(rgLo, baLo));
  _mm_storeu_si128(aus + 2, _mm_unpacklo_epi16(rgHi, baHi));
  _mm_storeu_si128(aus + 3, _mm_unpackhi_epi16(rgHi, baHi));
}
#endif

// Lowest byte first: 1, 2, 0 give 513.
std::uint32_t Le24(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}

}  // namespace

// ---- public helpers ----

void FiltereKanteSkalar(std::uint8_t* a, std::uint8_t* b, std::ptrdiff_t stride, const Filterkante& k) {
  // quer steps across the edge and entlang along it. For a vertical edge neighbours across lie one
  // byte apart and positions along it one row apart.
  const std::ptrdiff_t quer = k.Senkrecht ? 1 : stride, entlang = k.Senkrecht ? stride : 1;
  for (std::uint8_t* p : {a, b}) switch (k.Art) {
      // The simple filter wants its limit already in the form 2 * Grenze + 1; the other two loops
      // derive it themselves. Eight positions are filtered at a and eight at b.
      case Filterart::Einfach: SimpleFilter(p, quer, entlang, 8, 2 * k.Grenze + 1); break;
      case Filterart::Aussen: FilterLoop26(p, quer, entlang, 8, k.Grenze, k.Innen, k.Varianz); break;
      case Filterart::Innen: FilterLoop24(p, quer, entlang, 8, k.Grenze, k.Innen, k.Varianz); break;
    }
}

void FiltereKanteSimd(std::uint8_t* a, std::uint8_t* b, std::ptrdiff_t stride, const Filterkante& k) {
#if defined(__SSE2__)
  // Turns the run-time kind into the template argument. Where b directly follows a, the sixteen
  // positions are one run of bytes and can be loaded whole.
  const auto kante = [&]<Art art>() {
    if (k.Senkrecht)
      Senkrecht<art>(a, b, stride, k.Grenze, k.Innen, k.Varianz);
    else if (b == a + 8)
      WaagerechtLuma<art>(a, stride, k.Grenze, k.Innen, k.Varianz);
    else
      Waagerecht<art>(a, b, stride, k.Grenze, k.Innen, k.Varianz);
  };
  switch (k.Art) {
    case Art::Einfach: kante.operator()<Art::Einfach>(); break;
    case Art::Aussen: kante.operator()<Art::Aussen>(); break;
    case Art::Innen: kante.operator()<Art::Innen>(); break;
  }
#else
  FiltereKanteSkalar(a, b, stride, k);
#endif
}

// Derives the limits from a level of 0 to 63. Level 32 with sharpness 5: 32 >> 2 = 8, capped at 9
// - 5 = 4, so Innen = 4, Kante = 2 * 32 + 4 = 68 and Varianz = 1. Level 0 returns the default
// values.
Filterstaerke BerechneStaerke(int level, int schaerfe) {
  Filterstaerke f;
  if (level <= 0) return f;
  int innen = level;
  if (schaerfe > 0) {
    innen >>= schaerfe > 4 ? 2 : 1;
    innen = std::min(innen, 9 - schaerfe);
  }
  // At least 1, so that Kante is never 0 for a positive level; DoFilter takes a Kante of 0 as "no
  // filter".
  f.Innen = std::max(innen, 1);
  f.Kante = 2 * level + f.Innen;
  f.Varianz = level >= 40 ? 2 : level >= 15 ? 1 : 0;
  return f;
}

// Inverse Walsh-Hadamard transform that yields the 16 luma DCs of a macroblock, columns first and
// then rows, rounded at the end alone. A first value of 80 with zeros elsewhere gives (80 + 3) >>
// 3 = 10 in all places, which is the shortcut ParseResiduals takes.
void TransformWht(const std::int16_t* ein, std::int16_t* aus) {
  int tmp[16];
  for (int i = 0; i < 4; ++i) {
    const int a1 = ein[i] + ein[12 + i], b1 = ein[4 + i] + ein[8 + i];
    const int c1 = ein[4 + i] - ein[8 + i], d1 = ein[i] - ein[12 + i];
    tmp[i] = a1 + b1;
    tmp[4 + i] = c1 + d1;
    tmp[8 + i] = a1 - b1;
    tmp[12 + i] = d1 - c1;
  }
  for (int i = 0; i < 4; ++i) {
    const int* t = tmp + 4 * i;
    const int a1 = t[0] + t[3], b1 = t[1] + t[2], c1 = t[1] - t[2], d1 = t[0] - t[3];
    aus[4 * i + 0] = static_cast<std::int16_t>((a1 + b1 + 3) >> 3);
    aus[4 * i + 1] = static_cast<std::int16_t>((c1 + d1 + 3) >> 3);
    aus[4 * i + 2] = static_cast<std::int16_t>((a1 - b1 + 3) >> 3);
    aus[4 * i + 3] = static_cast<std::int16_t>((d1 - c1 + 3) >> 3);
  }
}

// Limited-range YUV in integer arithmetic; ZuRgba and Rgba16 must stay equal to it. For y = 235
// and u = v = 128, red is 17512 + 13074 - 14234 = 16352, and >> 6 makes 255; y = 16 gives 32 and
// thus 0.
std::array<std::uint8_t, 3> YuvZuRgb(int y, int u, int v) {
  const int t = (y * 19077) >> 8;
  return {ClipRgb(t + ((v * 26149) >> 8) - 14234), ClipRgb(t - ((u * 6419) >> 8) - ((v * 13320) >> 8) + 8708),
          ClipRgb(t + ((u * 33050) >> 8) - 17685)};
}

RgbaImage Decode(std::span<const std::uint8_t> payload) { return Frame(payload).Run(); }

// ---- boolean decoder ----

BoolDecoder::BoolDecoder(const std::uint8_t* daten, std::int64_t start, std::int64_t laenge)
    : daten_(daten), index_(start), ende_(start + laenge) {}

// Past the end of the partition zeros are delivered and the index moves on, so truncated data
// decodes to something instead of failing.
std::uint32_t BoolDecoder::NextByte() {
  const std::int64_t i = index_++;
  return i >= 0 && i < ende_ ? daten_[i] : 0u;
}

// Seven bytes at a time: value_ keeps at most bits_ + 8 significant bits, so 56 more fit.
void BoolDecoder::Lade() {
  // Seven bytes are taken at once while at least eight remain; near the end NextByte checks them
  // one by one and fills up with zeros.
  if (index_ >= 0 && ende_ - index_ >= 8) {
    std::uint64_t w = 0;
    for (int k = 0; k < 7; ++k) w = w << 8 | daten_[index_ + k];
    value_ = value_ << 56 | w;
    index_ += 7;
  } else {
    for (int k = 0; k < 7; ++k) value_ = value_ << 8 | NextByte();
  }
  bits_ += 56;
}

int BoolDecoder::GetBit(int wahrscheinlichkeit) {
  if (bits_ < 0) Lade();
  // Splits the range in proportion to the probability of a 0. With range_ 255 and probability 200
  // it is 1 + (254 * 200 >> 8) = 199, so a 1 leaves 56. The added 1 keeps a 0 possible even at
  // probability 0.
  const std::uint32_t split = 1 + (((range_ - 1) * static_cast<std::uint32_t>(wahrscheinlichkeit)) >> 8);
  // The split is compared at the position of the window, bits_ above the bottom of value_, so the
  // unread bits below it take part without disturbing.
  const std::uint64_t gross = std::uint64_t{split} << bits_;
  int bit;
  if (value_ >= gross) {
    bit = 1;
    range_ -= split;
    value_ -= gross;
  } else {
    bit = 0;
    range_ = split;
  }
  // All doublings at once; the window moves down instead of the value moving up.
  const int n = std::countl_zero(range_) - 24;
  // Brings range_ back to 128..255. A remaining range of 56 is shifted by 2 to 224. The shift is
  // at most 7, so from a bits_ of 0 or more a single bit never drops below -7 before the next
  // load.
  range_ <<= n;
  bits_ -= n;
  return bit;
}

// GetBit(128) without the product: the split is 1 + ((range - 1) >> 1).
int BoolDecoder::GetSign() {
  if (bits_ < 0) Lade();
  const std::uint32_t split = 1 + ((range_ - 1) >> 1);
  const std::uint64_t gross = std::uint64_t{split} << bits_;
  int bit = 0;
  if (value_ >= gross) {
    bit = 1;
    range_ -= split;
    value_ -= gross;
  } else {
    range_ = split;
  }
  const int n = std::countl_zero(range_) - 24;
  range_ <<= n;
  bits_ -= n;
  return bit;
}

// Highest bit first: the bits 1, 0, 1 give 5.
std::uint32_t BoolDecoder::GetValue(int n) {
  std::uint32_t v = 0;
  while (n-- > 0) v = (v << 1) | static_cast<std::uint32_t>(GetBit(128));
  return v;
}

// The magnitude comes first and its sign after it, not two's complement.
std::int32_t BoolDecoder::GetSignedValue(int n) {
  const auto v = static_cast<std::int32_t>(GetValue(n));
  return GetBit(128) ? -v : v;
}

// ---- frame header ----

Frame::Frame(std::span<const std::uint8_t> payload) : daten_(payload) {}

// Reads everything that precedes the macroblocks. After the ten fixed bytes the fields come from
// one arithmetic-coded stream without position marks, so the calls below must keep this order and
// values of no interest still have to be read. kopf_ stays open for ParseIntraMode.
void Frame::ParseHeaders() {
  const auto laenge = static_cast<std::int64_t>(daten_.size());
  if (laenge < 10) Kaputt("VP8: abgeschnittener Frame-Kopf.");
  const std::uint32_t tag = Le24(daten_.data());
  // The tag holds the frame type in bit 0, the profile in bits 1 to 3, the show flag in bit 4 and
  // the length of the first partition above that.
  if (tag & 1) throw basis::NichtUnterstuetztFehler("VP8: nur Keyframes werden dekodiert (kein Inter-Frame).");
  if (((tag >> 1) & 7) > 3) Kaputt("VP8: unbekanntes Profil.");
  if (((tag >> 4) & 1) == 0) throw basis::NichtUnterstuetztFehler("VP8: Frame nicht darstellbar.");
  if (daten_[3] != 0x9D || daten_[4] != 0x01 || daten_[5] != 0x2A) Kaputt("VP8: Startcode fehlt.");
  // The lower 14 bits are the size; the upper two are a scaling hint for display, which is
  // dropped.
  breite_ = (daten_[6] | daten_[7] << 8) & 0x3FFF;
  hoehe_ = (daten_[8] | daten_[9] << 8) & 0x3FFF;
  if (breite_ == 0 || hoehe_ == 0) Kaputt("VP8: ungueltige Bildgroesse.");
  // Checked before any plane is allocated; the header alone could otherwise ask for 16383 x 16383
  // pixels.
  if (std::int64_t{breite_} * hoehe_ > WebPDecoder::Pixeldeckel)
    Kaputt("VP8 ist zu gross: " + std::to_string(breite_) + "x" + std::to_string(hoehe_) +
           " ueberschreitet die Grenze von " + std::to_string(WebPDecoder::Pixeldeckel) + " Pixeln.");
  const std::int64_t erste = tag >> 5;
  // The first partition has to fit completely, while cut-off token partitions are tolerated in
  // ParsePartitions.
  if (erste > laenge - 10) Kaputt("VP8: ungueltige Partitionslaenge.");
  // Rounded up to whole macroblocks: a width of 17 needs 2 columns.
  spalten_ = (breite_ + 15) / 16;
  zeilen_ = (hoehe_ + 15) / 16;
  kopf_ = BoolDecoder(daten_.data(), 10, erste);
  (void)kopf_.GetValue(1);  // colour space
  (void)kopf_.GetValue(1);  // clamping: always clamped
  ParseSegmentHeader();
  ParseFilterHeader();
  ParsePartitions(10 + erste);
  ParseQuant();
  (void)kopf_.GetValue(1);  // refresh entropy probabilities
  ParseProba();
}

void Frame::ParseSegmentHeader() {
  segmentierung_ = kopf_.GetValue(1) != 0;
  if (!segmentierung_) {
    // Without segments, or without a map, macroblocks keep segment 0.
    karteAktualisieren_ = false;
    return;
  }
  karteAktualisieren_ = kopf_.GetValue(1) != 0;
  if (kopf_.GetValue(1)) {
    // Decides whether the segment values replace the frame's own quantiser and filter level or are
    // added to them; ParseQuant and PrecomputeFilterStrengths apply it.
    absolut_ = kopf_.GetValue(1) != 0;
    for (int& q : segmentQuant_) q = kopf_.GetValue(1) ? kopf_.GetSignedValue(7) : 0;
    for (int& f : segmentFilter_) f = kopf_.GetValue(1) ? kopf_.GetSignedValue(6) : 0;
  }
  // Probabilities of the three nodes of the segment tree that ParseIntraMode walks; 255 stands
  // where none is sent.
  if (karteAktualisieren_)
    for (int& p : segmentProb_) p = kopf_.GetValue(1) ? static_cast<int>(kopf_.GetValue(8)) : 255;
}

void Frame::ParseFilterHeader() {
  einfachFilter_ = kopf_.GetValue(1) != 0;
  filterLevel_ = static_cast<int>(kopf_.GetValue(6));
  schaerfe_ = static_cast<int>(kopf_.GetValue(3));
  deltas_ = kopf_.GetValue(1) != 0;
  // A delta that is not sent keeps the value it had.
  if (deltas_ && kopf_.GetValue(1)) {
    for (int& d : refDelta_)
      if (kopf_.GetValue(1)) d = kopf_.GetSignedValue(6);
    for (int& d : modusDelta_)
      if (kopf_.GetValue(1)) d = kopf_.GetSignedValue(6);
  }
  // 0 is no filtering, 1 the simple filter on luma alone, 2 the normal one. A level of 0 turns the
  // filter off for the whole frame, whatever the segments say.
  filterModus_ = filterLevel_ == 0 ? 0 : einfachFilter_ ? 1 : 2;
}

// Sets up 1, 2, 4 or 8 token partitions. Their sizes stand in a table of three bytes each, without
// an entry for the last one, which gets what is left: four partitions have a table of 9 bytes.
void Frame::ParsePartitions(std::int64_t tabelle) {
  const int anzahl = 1 << kopf_.GetValue(2);
  const auto laenge = static_cast<std::int64_t>(daten_.size());
  std::int64_t rest = laenge - tabelle - 3 * (anzahl - 1);
  partitionen_.clear();
  // The table itself does not fit. Empty partitions then stand in, so the picture is decoded from
  // zero bits and the table is never read.
  if (rest < 0) {
    for (int i = 0; i < anzahl; ++i) partitionen_.emplace_back(daten_.data(), laenge, 0);
    return;
  }
  std::int64_t pos = tabelle + 3 * (anzahl - 1);
  for (int i = 0; i < anzahl - 1; ++i) {
    // A size beyond the end is cut to the bytes left, and the partitions after it become empty.
    const std::int64_t groesse = std::min<std::int64_t>(Le24(daten_.data() + tabelle + 3 * i), rest);
    partitionen_.emplace_back(daten_.data(), pos, groesse);
    pos += groesse;
    rest -= groesse;
  }
  partitionen_.emplace_back(daten_.data(), pos, rest);
}

void Frame::ParseQuant() {
  // The base index is followed by five optional differences in the fixed order Y DC, Y2 DC, Y2 AC,
  // UV DC, UV AC. Luma AC has none, since it uses the index itself.
  const int basis = static_cast<int>(kopf_.GetValue(7));
  int d[5];
  for (int& x : d) x = kopf_.GetValue(1) ? kopf_.GetSignedValue(4) : 0;
  const int ydc = d[0], y2dc = d[1], y2ac = d[2], uvdc = d[3], uvac = d[4];
  for (int s = 0; s < 4; ++s) {
    int q = basis;
    // The index may leave the table through the additions; it is clamped at each look-up, after
    // the difference is added, not here.
    if (segmentierung_) q = segmentQuant_[static_cast<std::size_t>(s)] + (absolut_ ? 0 : basis);
    auto dc = [](int i) { return static_cast<int>(kDcTabelle[Klemme(i, 0, 127)]); };
    auto ac = [](int i) { return static_cast<int>(kAcTabelle[Klemme(i, 0, 127)]); };
    Faktoren& f = faktoren_[static_cast<std::size_t>(s)];
    f.YDc = dc(q + ydc);
    f.YAc = ac(q);
    f.Y2Dc = 2 * dc(q + y2dc);
    // About 1.55 times the table value but at least 8: a table value of 4 gives 6 and is raised to
    // 8.
    f.Y2Ac = std::max(8, (ac(q + y2ac) * 101581) >> 16);
    // The index ends at 117 here instead of 127, which limits the chroma DC factor.
    f.UvDc = static_cast<int>(kDcTabelle[Klemme(q + uvdc, 0, 117)]);
    f.UvAc = ac(q + uvac);
  }
}

void Frame::ParseProba() {
  // One update flag is read per entry, in table order; entries without an update take the standard
  // value, as a keyframe starts from the defaults.
  for (std::size_t i = 0; i < proba_.size(); ++i)
    proba_[i] =
        kopf_.GetBit(kKoeffUpdateProb[i]) ? static_cast<std::uint8_t>(kopf_.GetValue(8)) : kStandardKoeffProb[i];
  // Points each coefficient position straight at the probabilities of its band, three contexts of
  // 11 each. There are 17 positions because GetCoeffs looks up n + 1 even for n = 15. The pointers
  // lead into proba_ of this object, so a copied Frame would still refer to the original.
  for (std::size_t t = 0; t < 4; ++t)
    for (std::size_t n = 0; n < 17; ++n) baender_[t][n] = &proba_[(t * 8 + kBaender[n]) * 3 * 11];
  mitSkip_ = kopf_.GetValue(1) != 0;
  skipProb_ = mitSkip_ ? static_cast<int>(kopf_.GetValue(8)) : 0;
}

// Needs the sizes, segments and filter values of ParseHeaders. The planes cover whole macroblocks,
// so a picture 17 pixels wide gets a luma stride of 32 and ZuRgba crops later.
void Frame::AllocatePlanes() {
  const auto sp = static_cast<std::size_t>(spalten_), zl = static_cast<std::size_t>(zeilen_);
  yStride_ = sp * 16;
  uvStride_ = sp * 8;
  // Left uninitialised on purpose of cost: ReconstructRow writes every macroblock of a row before
  // the filter or the colour conversion reads it.
  y_.reset(new std::uint8_t[yStride_ * zl * 16]);
  u_.reset(new std::uint8_t[uvStride_ * zl * 8]);
  v_.reset(new std::uint8_t[uvStride_ * zl * 8]);
  obenModi_.assign(sp * 4, 0);
  obenNz_.assign(sp, 0);
  obenNzY2_.assign(sp, 0);
  zeile_.assign(sp, Makroblock{});
  // Zero from the start, which GetCoeffs and TransformBlock rely on from the first row on.
  koeffizienten_.assign(sp, {});
  // 127 is the format's value for the missing row above the picture.
  obenY_.assign(sp * 16, 127);
  obenU_.assign(sp * 8, 127);
  obenV_.assign(sp * 8, 127);
  alle_.assign(sp * zl, Makroblock{});
  PrecomputeFilterStrengths();
}

void Frame::PrecomputeFilterStrengths() {
  if (filterModus_ == 0) return;
  // Eight combinations, four segments times whole-block or 4 x 4 prediction, so DoFilter needs a
  // look-up instead of a calculation per macroblock.
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 2; ++k) {
      int level = filterLevel_;
      if (segmentierung_) level = segmentFilter_[static_cast<std::size_t>(s)] + (absolut_ ? 0 : filterLevel_);
      if (deltas_) {
        // A keyframe has intra macroblocks alone, so just the first reference delta applies, and
        // the first mode delta for 4 x 4 prediction.
        level += refDelta_[0];
        if (k == 1) level += modusDelta_[0];
      }
      staerken_[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] =
          BerechneStaerke(Klemme(level, 0, 63), schaerfe_);
    }
}

// ---- modes and tokens ----

void Frame::ParseIntraMode(int spalte) {
  Makroblock& mb = zeile_[static_cast<std::size_t>(spalte)];
  // The entry still holds the macroblock of the row above; resetting it also gives segment 0 when
  // no map is sent.
  mb = Makroblock{};
  if (karteAktualisieren_)
    mb.Segment = static_cast<std::uint8_t>(!kopf_.GetBit(segmentProb_[0]) ? kopf_.GetBit(segmentProb_[1])
                                                                          : 2 + kopf_.GetBit(segmentProb_[2]));
  // The skip bit exists in the stream only if the header announced it; the short circuit keeps the
  // decoder from reading one too many.
  mb.Skip = mitSkip_ && kopf_.GetBit(skipProb_);
  std::uint8_t* oben = &obenModi_[static_cast<std::size_t>(spalte) * 4];
  mb.Ist4x4 = !kopf_.GetBit(145);
  if (!mb.Ist4x4) {
    int modus;
    if (kopf_.GetBit(156))
      modus = kopf_.GetBit(128) ? 1 : 3;
    else
      modus = kopf_.GetBit(163) ? 2 : 0;
    mb.Modi[0] = static_cast<std::uint8_t>(modus);
    // Whole-block modes are also recorded as contexts, four columns wide and four rows high,
    // because a 4 x 4 neighbour to the right or below picks its probabilities by them.
    std::memset(oben, modus, 4);
    linksModi_.fill(static_cast<std::uint8_t>(modus));
  } else {
    for (int by = 0; by < 4; ++by)
      for (int bx = 0; bx < 4; ++bx) {
        // The probabilities depend on the modes above and to the left: ten times ten contexts with
        // nine tree nodes each.
        const std::uint8_t* p = &kBmodeProb[(oben[bx] * 10 + linksModi_[static_cast<std::size_t>(by)]) * 9];
        // Positive entries of the tree lead to the next pair of branches, while zero or negative
        // ones are leaves holding the negated mode. Mode 0 therefore ends the loop as 0.
        int i = 0, e;
        while ((e = kBmodeBaum[i + kopf_.GetBit(p[i >> 1])]) > 0) i = e;
        const auto modus = static_cast<std::uint8_t>(-e);
        mb.Modi[static_cast<std::size_t>(by * 4 + bx)] = modus;
        oben[bx] = modus;
        linksModi_[static_cast<std::size_t>(by)] = modus;
      }
  }
  if (!kopf_.GetBit(142))
    mb.ChromaModus = 0;
  else if (!kopf_.GetBit(114))
    mb.ChromaModus = 2;
  else
    mb.ChromaModus = kopf_.GetBit(183) ? 1 : 3;
}

// Reads one block of coefficients from position n on and stores them dequantised in aus, which
// must be zero beforehand. Returns the position after the last coefficient read, or the unchanged
// start when the block is empty; callers derive the contexts of later blocks from it.
[[gnu::always_inline]] inline int Frame::GetCoeffs(BoolDecoder& d, int typ, int kontext, int dcFaktor, int acFaktor,
                                                   std::int16_t* aus, int n) {
  const std::uint8_t* const* band = baender_[static_cast<std::size_t>(typ)].data();
  const std::uint8_t* p = band[n] + kontext * 11;
  for (; n < 16; ++n) {
    // "No more coefficients" is asked here alone. After a zero the inner loop skips the question,
    // because a zero is always followed by another token unless position 16 is reached.
    if (!d.GetBit(p[0])) break;
    while (!d.GetBit(p[1])) {
      if (++n == 16) return 16;
      // The context after a zero is 0, the first 11 entries of the band.
      p = band[n];
    }
    int v;
    const std::uint8_t* naechste = band[n + 1];
    if (!d.GetBit(p[2])) {
      v = 1;
      // The context for the next position depends on this value: 1 after a one, 2 (22 entries on)
      // after anything larger.
      naechste += 11;
    } else {
      if (!d.GetBit(p[3])) {
        v = !d.GetBit(p[4]) ? 2 : 3 + d.GetBit(p[5]);
      } else if (!d.GetBit(p[6])) {
        if (!d.GetBit(p[7])) {
          v = 5 + d.GetBit(159);
        } else {
          // Values 7 to 10 from two bits with fixed probabilities.
          v = 7 + 2 * d.GetBit(165);
          v += d.GetBit(145);
        }
      } else {
        const int b1 = d.GetBit(p[8]);
        const int b0 = d.GetBit(p[9 + b1]);
        const int c = 2 * b1 + b0;
        int extra = 0;
        for (const std::uint8_t* t = Kategorie(c); *t != 0; ++t) extra = 2 * extra + d.GetBit(*t);
        // The categories start at 11, 19, 35 and 67, and the extra bits count up from there.
        v = 3 + (8 << c) + extra;
      }
      naechste += 22;
    }
    if (d.GetSign()) v = -v;
    // The stream is in zigzag order and is put back into rows here. Only position 0 uses the DC
    // factor, so blocks that start at 1 leave the DC from the Y2 block untouched.
    aus[kZickzack[n]] = static_cast<std::int16_t>(v * (n > 0 ? acFaktor : dcFaktor));
    p = naechste;
  }
  return n;
}

// Reads the coefficients of one macroblock: for whole-block prediction first the Y2 block with the
// 16 luma DCs, then 16 luma, 4 U and 4 V blocks, stored in that order at offsets 0, 256 and 320.
// The contexts come from the non-zero flags of the neighbours above and to the left, which it
// replaces with its own.
void Frame::ParseResiduals(int spalte, BoolDecoder& token) {
  Makroblock& mb = zeile_[static_cast<std::size_t>(spalte)];
  std::int16_t* k = koeffizienten_[static_cast<std::size_t>(spalte)].data();
  const Faktoren& f = faktoren_[mb.Segment];
  std::uint8_t& oben = obenNz_[static_cast<std::size_t>(spalte)];
  bool irgendwas = false;
  int erste = 0, typ = 3;
  if (!mb.Ist4x4) {
    std::int16_t dc[16] = {};
    std::uint8_t& obenY2 = obenNzY2_[static_cast<std::size_t>(spalte)];
    const int nz = GetCoeffs(token, 1, obenY2 + linksNzY2_, f.Y2Dc, f.Y2Ac, dc, 0);
    obenY2 = linksNzY2_ = nz > 0 ? 1 : 0;
    irgendwas = nz > 0;
    // With at most the first coefficient present, the transform would give the same value 16
    // times, so it is computed directly; for an empty block that value is 0.
    if (nz > 1) {
      std::int16_t aus[16];
      TransformWht(dc, aus);
      for (int i = 0; i < 16; ++i) k[16 * i] = aus[i];
    } else {
      const auto wert = static_cast<std::int16_t>((dc[0] + 3) >> 3);
      for (int i = 0; i < 16; ++i) k[16 * i] = wert;
    }
    // The luma blocks now start after the DC and use their own set of probabilities.
    erste = 1;
    typ = 0;
  }
  std::uint8_t linksNeu = 0;
  for (int by = 0; by < 4; ++by) {
    // Bits 0 to 3 of the flags stand for the four luma rows on the left, or the four columns
    // above; a context is the sum of both flags, 0 to 2.
    int l = (linksNz_ >> by) & 1;
    for (int bx = 0; bx < 4; ++bx) {
      const int ctx = l + ((oben >> bx) & 1);
      const int nz = GetCoeffs(token, typ, ctx, f.YDc, f.YAc, k + (by * 4 + bx) * 16, erste);
      // Compared with the start position: an empty block that begins at 1 returns 1 and still
      // counts as empty.
      l = nz > erste ? 1 : 0;
      irgendwas |= nz > erste;
      oben = static_cast<std::uint8_t>((oben & ~(1u << bx)) | static_cast<unsigned>(l) << bx);
    }
    linksNeu = static_cast<std::uint8_t>(linksNeu | l << by);
  }
  for (int ch = 0; ch < 2; ++ch) {
    // Flags of U in bits 4 and 5, of V in bits 6 and 7.
    const int bit = 4 + 2 * ch;
    for (int by = 0; by < 2; ++by) {
      int l = (linksNz_ >> (bit + by)) & 1;
      for (int bx = 0; bx < 2; ++bx) {
        const int ctx = l + ((oben >> (bit + bx)) & 1);
        const int nz = GetCoeffs(token, 2, ctx, f.UvDc, f.UvAc, k + 256 + ch * 64 + (by * 2 + bx) * 16, 0);
        l = nz > 0 ? 1 : 0;
        irgendwas |= nz > 0;
        oben = static_cast<std::uint8_t>((oben & ~(1u << (bit + bx))) | static_cast<unsigned>(l) << (bit + bx));
      }
      linksNeu = static_cast<std::uint8_t>(linksNeu | l << (bit + by));
    }
  }
  // Stored at the end, because the old flags of the left neighbour are still needed for the rows
  // of all planes above.
  linksNz_ = linksNeu;
  mb.HatKoeffizienten = irgendwas;
}

void Frame::DecodeMb(int spalte, BoolDecoder& token) {
  Makroblock& mb = zeile_[static_cast<std::size_t>(spalte)];
  // Zero already: each block is cleared once the row above has used it.
  if (!mb.Skip) {
    ParseResiduals(spalte, token);
    return;
  }
  // A skipped macroblock has no tokens, but its neighbours still ask for its flags, so they become
  // 0.
  obenNz_[static_cast<std::size_t>(spalte)] = 0;
  linksNz_ = 0;
  // Predicted as 4 x 4, a macroblock has no Y2 block, and the flag of the last one that had stays
  // valid for the next.
  if (!mb.Ist4x4) obenNzY2_[static_cast<std::size_t>(spalte)] = linksNzY2_ = 0;
  mb.HatKoeffizienten = false;
}

// ---- reconstruction ----

void Frame::ReconstructRow(int zeile) {
  // Work blocks: luma 17 rows of kS with the border in row 0 and column 0 (pixels start at
  // [1][1]; columns 17-20 of the border row hold the above-right pixels); chroma 9 rows each.
  std::uint8_t wy[17 * kS], wu[9 * kS], wv[9 * kS];
  std::uint8_t* py = wy + kS + 1;
  std::uint8_t* pu = wu + kS + 1;
  std::uint8_t* pv = wv + kS + 1;
  // 129 is the format's value for the missing column to the left of the picture.
  for (int r = 0; r < 16; ++r) py[r * kS - 1] = 129;
  for (int r = 0; r < 8; ++r) pu[r * kS - 1] = pv[r * kS - 1] = 129;
  // The corner at the start of a row is 127 in the first row and 129 below it.
  std::uint8_t eckeY = zeile == 0 ? 127 : 129, eckeU = eckeY, eckeV = eckeY;
  // Locals, since the byte stores below could alias the members in the compiler's eyes.
  const auto zy = static_cast<std::size_t>(zeile);
  const std::size_t yStride = yStride_, uvStride = uvStride_;
  std::uint8_t* const zielY = &y_[zy * 16 * yStride];
  std::uint8_t* const zielU = &u_[zy * 8 * uvStride];
  std::uint8_t* const zielV = &v_[zy * 8 * uvStride];
  Makroblock* const alleZeile = &alle_[zy * static_cast<std::size_t>(spalten_)];
  const Makroblock* const zeileMb = zeile_.data();
  std::array<std::int16_t, 384>* const koeffizienten = koeffizienten_.data();
  std::uint8_t* const obenY = obenY_.data();
  std::uint8_t* const obenU = obenU_.data();
  std::uint8_t* const obenV = obenV_.data();
  const int spalten = spalten_;
  for (int mx = 0; mx < spalten; ++mx) {
    const auto sx = static_cast<std::size_t>(mx);
    const Makroblock& mb = zeileMb[sx];
    std::int16_t* k = koeffizienten[sx].data();
    // Borders above: the unfiltered bottom rows of the row above, or 127 in the first row.
    py[-kS - 1] = eckeY;
    pu[-kS - 1] = eckeU;
    pv[-kS - 1] = eckeV;
    // Copied from the separate line buffers, not from the planes, since the filter has already
    // changed those for the row above. The format predicts from unfiltered pixels.
    std::memcpy(py - kS, &obenY[sx * 16], 16);
    std::memcpy(pu - kS, &obenU[sx * 8], 8);
    std::memcpy(pv - kS, &obenV[sx * 8], 8);
    // The four pixels above to the right come from the next macroblock's entry in the line buffer,
    // which still holds the row above because it is overwritten later. The last column has no such
    // neighbour and repeats its own last pixel.
    if (zeile == 0)
      std::memset(py - kS + 16, 127, 4);
    else if (mx + 1 < spalten)
      std::memcpy(py - kS + 16, &obenY[(sx + 1) * 16], 4);
    else
      std::memset(py - kS + 16, obenY[sx * 16 + 15], 4);
    if (mb.Ist4x4) {
      for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 4; ++bx) {
          std::uint8_t* b = py + by * 4 * kS + bx * 4;
          int a[9], l[5];
          const std::uint8_t* reihe = b - kS;
          for (int i = -1; i < 8; ++i) a[i + 1] = reihe[i];
          // For the lower blocks of the right column the pixels above to the right belong to a
          // macroblock not yet decoded. The format uses those above the whole macroblock for all
          // four rows, columns 17 to 20 of the border row.
          if (bx == 3 && by > 0)
            for (int i = 4; i < 8; ++i) a[i + 1] = py[-kS + 12 + i];
          l[0] = a[0];
          for (int i = 0; i < 4; ++i) l[i + 1] = b[i * kS - 1];
          PredLuma4(mb.Modi[static_cast<std::size_t>(by * 4 + bx)], b, a, l);
          // The residual has to be added before the next block is predicted, because that block's
          // borders are the finished pixels of this one.
          TransformBlock(k + (by * 4 + bx) * 16, b);
        }
    } else {
      PredBlock(CheckMode(mx, zeile, mb.Modi[0]), py, 16);
      // Prediction covers the whole block at once, so here the residuals can follow in any order.
      for (int i = 0; i < 16; ++i) TransformBlock(k + i * 16, py + (i / 4) * 4 * kS + (i % 4) * 4);
    }
    const int cm = CheckMode(mx, zeile, mb.ChromaModus);
    PredBlock(cm, pu, 8);
    PredBlock(cm, pv, 8);
    for (int i = 0; i < 4; ++i) {
      TransformBlock(k + 256 + i * 16, pu + (i / 2) * 4 * kS + (i % 2) * 4);
      TransformBlock(k + 320 + i * 16, pv + (i / 2) * 4 * kS + (i % 2) * 4);
    }
    // The corner of the next macroblock is this one's above row's last pixel.
    eckeY = py[-kS + 15];
    eckeU = pu[-kS + 7];
    eckeV = pv[-kS + 7];
    if (zeile == 0) eckeY = eckeU = eckeV = 127;
    // Must come after the corners are taken and the above-right pixels are read; from here on this
    // entry belongs to the next row.
    std::memcpy(&obenY[sx * 16], py + 15 * kS, 16);
    std::memcpy(&obenU[sx * 8], pu + 7 * kS, 8);
    std::memcpy(&obenV[sx * 8], pv + 7 * kS, 8);
    for (int r = 0; r < 16; ++r) {
      std::memcpy(zielY + r * yStride + sx * 16, py + r * kS, 16);
      // The rightmost column becomes the left border of the next macroblock, unfiltered as well.
      py[r * kS - 1] = py[r * kS + 15];
    }
    for (int r = 0; r < 8; ++r) {
      std::memcpy(zielU + r * uvStride + sx * 8, pu + r * kS, 8);
      std::memcpy(zielV + r * uvStride + sx * 8, pv + r * kS, 8);
      pu[r * kS - 1] = pu[r * kS + 7];
      pv[r * kS - 1] = pv[r * kS + 7];
    }
    // zeile_ is reused for the next row; DoFilter reads the modes from this copy.
    alleZeile[sx] = mb;
  }
}

// ---- loop filter and output ----

void Frame::DoFilter(int mx, int my) {
  const Makroblock& mb =
      alle_[static_cast<std::size_t>(my) * static_cast<std::size_t>(spalten_) + static_cast<std::size_t>(mx)];
  const Filterstaerke& f = staerken_[mb.Segment][mb.Ist4x4 ? 1 : 0];
  // Filtering can be off for a single segment or mode even though the frame has a filter.
  if (f.Kante == 0) return;
  // A block predicted as a whole and without coefficients has no seams inside, so its inner edges
  // are left out.
  const bool innen = mb.Ist4x4 || mb.HatKoeffizienten;
  const auto ys = static_cast<std::ptrdiff_t>(yStride_), uvs = static_cast<std::ptrdiff_t>(uvStride_);
  std::uint8_t* y = &y_[static_cast<std::size_t>(my) * 16 * yStride_ + static_cast<std::size_t>(mx) * 16];
  const std::size_t uvPos = static_cast<std::size_t>(my) * 8 * uvStride_ + static_cast<std::size_t>(mx) * 8;
  std::uint8_t* u = &u_[uvPos];
  std::uint8_t* v = &v_[uvPos];
#if defined(__SSE2__)
  if (filterModus_ == 1)
    FiltereMakroblock<true>(y, u, v, ys, uvs, f, mx > 0, my > 0, innen);
  else
    FiltereMakroblock<false>(y, u, v, ys, uvs, f, mx > 0, my > 0, innen);
#else
  // The order is the same as in FiltereMakroblock: left, inner vertical, top, inner horizontal.
  // The luma and chroma planes do not influence each other.
  if (filterModus_ == 1) {
    if (mx > 0) SimpleFilter(y, 1, ys, 16, 2 * (f.Kante + 4) + 1);
    if (innen)
      for (int i = 4; i < 16; i += 4) SimpleFilter(y + i, 1, ys, 16, 2 * f.Kante + 1);
    if (my > 0) SimpleFilter(y, ys, 1, 16, 2 * (f.Kante + 4) + 1);
    if (innen)
      for (int i = 4; i < 16; i += 4) SimpleFilter(y + i * ys, ys, 1, 16, 2 * f.Kante + 1);
    return;
  }
  if (mx > 0) {
    FilterLoop26(y, 1, ys, 16, f.Kante + 4, f.Innen, f.Varianz);
    FilterLoop26(u, 1, uvs, 8, f.Kante + 4, f.Innen, f.Varianz);
    FilterLoop26(v, 1, uvs, 8, f.Kante + 4, f.Innen, f.Varianz);
  }
  if (innen) {
    for (int i = 4; i < 16; i += 4) FilterLoop24(y + i, 1, ys, 16, f.Kante, f.Innen, f.Varianz);
    FilterLoop24(u + 4, 1, uvs, 8, f.Kante, f.Innen, f.Varianz);
    FilterLoop24(v + 4, 1, uvs, 8, f.Kante, f.Innen, f.Varianz);
  }
  if (my > 0) {
    FilterLoop26(y, ys, 1, 16, f.Kante + 4, f.Innen, f.Varianz);
    FilterLoop26(u, uvs, 1, 8, f.Kante + 4, f.Innen, f.Varianz);
    FilterLoop26(v, uvs, 1, 8, f.Kante + 4, f.Innen, f.Varianz);
  }
  if (innen) {
    for (int i = 4; i < 16; i += 4) FilterLoop24(y + i * ys, ys, 1, 16, f.Kante, f.Innen, f.Varianz);
    FilterLoop24(u + 4 * uvs, uvs, 1, 8, f.Kante, f.Innen, f.Varianz);
    FilterLoop24(v + 4 * uvs, uvs, 1, 8, f.Kante, f.Innen, f.Varianz);
  }
#endif
}

// Right after the row is built, while it is in the cache; the order of the edges is the
// frame's raster order all the same.
void Frame::FilterRow(int zeile) {
  // Strictly from left to right, because filtering a macroblock also changes pixels of its left
  // neighbour and reads what that one's filter left there.
  for (int mx = 0; mx < spalten_; ++mx) DoFilter(mx, zeile);
}

// Converts pixel rows von to bis - 1. A chroma row serves two luma rows and a chroma sample two
// columns, repeated without interpolation; the padding on the right is skipped because x ends at
// the picture's width.
void Frame::ZuRgba(std::size_t von, std::size_t bis) {
  const auto w = static_cast<std::size_t>(breite_);
  std::uint8_t* z = rgba_->data() + von * w * 4;
  for (std::size_t y = von; y < bis; ++y) {
    const std::uint8_t* yz = &y_[y * yStride_];
    const std::uint8_t* uz = &u_[(y >> 1) * uvStride_];
    const std::uint8_t* vz = &v_[(y >> 1) * uvStride_];
    std::size_t x = 0;
#if defined(__SSE2__)
    // x stays even, so x / 2 hits the right chroma sample, and the loop below finishes the last up
    // to 15 pixels.
    for (; x + 16 <= w; x += 16, z += 64) Rgba16(yz + x, uz + x / 2, vz + x / 2, z);
#endif
    for (; x < w; ++x, z += 4) {
      const int u = uz[x >> 1], v = vz[x >> 1];
      const int t = (yz[x] * 19077) >> 8;
      z[0] = ClipRgb(t + ((v * 26149) >> 8) - 14234);
      z[1] = ClipRgb(t - ((u * 6419) >> 8) - ((v * 13320) >> 8) + 8708);
      z[2] = ClipRgb(t + ((u * 33050) >> 8) - 17685);
      z[3] = 255;
    }
  }
}

RgbaImage Frame::Run() {
  ParseHeaders();
  AllocatePlanes();
  // The number of partitions is a power of two, so the mask replaces a modulo.
  const int maske = static_cast<int>(partitionen_.size()) - 1;
  const auto w = static_cast<std::size_t>(breite_), h = static_cast<std::size_t>(hoehe_);
  rgba_ = WebPDecoder::Bildpuffer(w * h * 4);
  rgba_->resize(w * h * 4);
  // The loop filter of a macroblock row changes at most the three pixel rows above it, so the
  // row above is final once this one is filtered.
  const auto fertig = [&](int zeile) {
    // Clipped to the picture: at a height of 20 the second macroblock row converts pixel rows 16
    // to 19.
    const auto von = std::min(h, static_cast<std::size_t>(zeile) * 16);
    ZuRgba(von, std::min(h, von + 16));
  };
  for (int my = 0; my < zeilen_; ++my) {
    linksModi_.fill(0);
    // All modes of the row come first, from the first partition. DecodeMb needs the segment, the
    // skip flag and the prediction type to read the tokens.
    for (int mx = 0; mx < spalten_; ++mx) ParseIntraMode(mx);
    // A reference, since a partition is continued later: with four partitions, row 6 goes on in
    // partition 2 where row 2 stopped.
    BoolDecoder& token = partitionen_[static_cast<std::size_t>(my & maske)];
    // The left neighbours start empty in each row, while the flags above carry over from the row
    // before.
    linksNz_ = 0;
    linksNzY2_ = 0;
    for (int mx = 0; mx < spalten_; ++mx) DecodeMb(mx, token);
    ReconstructRow(my);
    if (filterModus_ != 0) FilterRow(my);
    if (my > 0) fertig(my - 1);
  }
  // No further row can change the last one, so it is converted after the loop.
  if (zeilen_ > 0) fertig(zeilen_ - 1);
  return RgbaImage(breite_, hoehe_, std::move(rgba_));
}

}  // namespace varnek::imaging::Vp8LossyDecoder
