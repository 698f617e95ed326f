/*
 * Vector versions of the decoder's inner loops: they dequantise and inverse-transform 8 x 8
 * blocks, turn YCbCr rows into three- or four-byte pixels, and double the width of subsampled
 * rows. The functions at the end choose an SSE2 or AVX2 body by the Stufe passed in, and Beste
 * finds the highest one the processor offers. A body does only what it can do exactly and reports
 * how far it came, as a flag, a count or the next index, and the caller has to finish from there.
 * Without SSE2 the same functions exist but do no work.
 */
#include "imaging/JpegSimd.h"

#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace varnek::imaging::JpegSimd {

#if defined(__SSE2__)

namespace {

// The attribute allows AVX2 instructions in these functions while the rest of the file is built
// for the baseline processor. Such a helper can be inlined only into a function with the same
// target, so it must not be called from the SSE2 code.
#define AVX2 __attribute__((target("avx2"), always_inline)) inline

// x * c modulo 2^32 for 0 <= c < 2^15 from 16-bit products: SSE2 has no 32-bit multiply.
inline __m128i Mal(__m128i x, std::int16_t c) noexcept {
  // The low product gives both halves of each lane without the carry from the lower into the
  // upper; the second product supplies that carry. For x = 70000 = 1 * 65536 + 4464 and c = 4433
  // the lower half gives 301 * 65536 + 62576, the upper 4433, and (4433 + 301) * 65536 + 62576 =
  // 310310000. Negative x work too, since all is modulo 2^32.
  const __m128i k = _mm_set1_epi16(c);
  return _mm_add_epi32(_mm_mullo_epi16(x, k), _mm_slli_epi32(_mm_mulhi_epu16(x, k), 16));
}

// The scalar pass in 32-bit lanes: only additions and products before the shift, so the lanes
// hold the 64-bit sums exactly while those fit in 32 bits.
template <int Shift>
inline void PassSse2(const __m128i* in, __m128i* out) noexcept {
  // One 8-point transform in each of the four lanes, in[k] holding input k of all four. The even
  // inputs come first; the constants carry 13 fraction bits.
  const __m128i z1 = Mal(_mm_add_epi32(in[2], in[6]), 4433);
  const __m128i t2 = _mm_sub_epi32(z1, Mal(in[6], 15137));
  const __m128i t3 = _mm_add_epi32(z1, Mal(in[2], 6270));
  // The shift by 13 brings inputs 0 and 4, which have no constant of their own, to the scale of
  // the products.
  const __m128i t0 = _mm_slli_epi32(_mm_add_epi32(in[0], in[4]), 13);
  const __m128i t1 = _mm_slli_epi32(_mm_sub_epi32(in[0], in[4]), 13);
  const __m128i t10 = _mm_add_epi32(t0, t3), t13 = _mm_sub_epi32(t0, t3);
  const __m128i t11 = _mm_add_epi32(t1, t2), t12 = _mm_sub_epi32(t1, t2);

  const __m128i z3s = _mm_add_epi32(in[7], in[3]), z4s = _mm_add_epi32(in[5], in[1]);
  const __m128i z5 = Mal(_mm_add_epi32(z3s, z4s), 9633);
  // Mal takes no negative constants, so the factors that are negative in the transform are
  // multiplied as positive ones and subtracted.
  const __m128i z1o = Mal(_mm_add_epi32(in[7], in[1]), 7373);  // negated below
  const __m128i z2o = Mal(_mm_add_epi32(in[5], in[3]), 20995);
  const __m128i z3 = _mm_sub_epi32(z5, Mal(z3s, 16069));
  const __m128i z4 = _mm_sub_epi32(z5, Mal(z4s, 3196));
  const __m128i o0 = _mm_add_epi32(Mal(in[7], 2446), _mm_sub_epi32(z3, z1o));
  const __m128i o1 = _mm_add_epi32(Mal(in[5], 16819), _mm_sub_epi32(z4, z2o));
  const __m128i o2 = _mm_add_epi32(Mal(in[3], 25172), _mm_sub_epi32(z3, z2o));
  const __m128i o3 = _mm_add_epi32(Mal(in[1], 12299), _mm_sub_epi32(z4, z1o));

  // Adding half before the arithmetic shift rounds halves upwards, as Descale does: with Shift 11,
  // -1024 becomes 0 and -1025 becomes -1.
  const __m128i r = _mm_set1_epi32(1 << (Shift - 1));
  const auto d = [r](__m128i x) { return _mm_srai_epi32(_mm_add_epi32(x, r), Shift); };
  // Outputs i and 7 - i share the same two terms and differ only in the sign of the odd one.
  out[0] = d(_mm_add_epi32(t10, o3));
  out[1] = d(_mm_add_epi32(t11, o2));
  out[2] = d(_mm_add_epi32(t12, o1));
  out[3] = d(_mm_add_epi32(t13, o0));
  out[4] = d(_mm_sub_epi32(t13, o0));
  out[5] = d(_mm_sub_epi32(t12, o1));
  out[6] = d(_mm_sub_epi32(t11, o2));
  out[7] = d(_mm_sub_epi32(t10, o3));
}

// Turns four registers seen as rows into the columns, in place: afterwards a holds the first lane
// of all four, b the second, and so on.
inline void Transponiere4(__m128i& a, __m128i& b, __m128i& c, __m128i& d) noexcept {
  const __m128i t0 = _mm_unpacklo_epi32(a, b), t1 = _mm_unpacklo_epi32(c, d);
  const __m128i t2 = _mm_unpackhi_epi32(a, b), t3 = _mm_unpackhi_epi32(c, d);
  a = _mm_unpacklo_epi64(t0, t1);
  b = _mm_unpackhi_epi64(t0, t1);
  c = _mm_unpacklo_epi64(t2, t3);
  d = _mm_unpackhi_epi64(t2, t3);
}

// The wrapping range-limit table as arithmetic: the low 10 bits as a signed number plus 128,
// clamped to 0..255 by the saturating pack.
inline __m128i Begrenze(__m128i x) noexcept {
  // The two shifts extend the sign from bit 9, so a value of 600 wraps to -424 and ends as 0,
  // while 100 becomes 228. The result here can still lie outside 0..255; the clamping happens when
  // SchreibeZeilen packs it.
  return _mm_add_epi32(_mm_srai_epi32(_mm_slli_epi32(x, 22), 22), _mm_set1_epi32(128));
}

// Sum of magnitudes below 2^15 and whether every AC coefficient is zero.
inline bool Pruefe(const __m128i* r, bool& nurDc) noexcept {
  // Decides whether the 32-bit lanes are enough for this block. nurDc is written only when the
  // answer is true, so it must not be read after a false.
  __m128i oder = _mm_setzero_si128(), summe = _mm_setzero_si128(), ac = _mm_setzero_si128();
  for (int i = 0; i < 16; ++i) {
    // m is -1 for negative lanes and 0 otherwise, so the exclusive or and the subtraction form the
    // magnitude, for which SSE2 has no instruction. -2^31 stays as it is and is caught below by
    // its top bit.
    const __m128i m = _mm_srai_epi32(r[i], 31);
    const __m128i a = _mm_sub_epi32(_mm_xor_si128(r[i], m), m);
    oder = _mm_or_si128(oder, a);
    summe = _mm_add_epi32(summe, a);
    // The mask blanks lane 0 of the first register, which is the DC coefficient.
    ac = _mm_or_si128(ac, i == 0 ? _mm_and_si128(r[i], _mm_set_epi32(-1, -1, -1, 0)) : r[i]);
  }
  // Has to come before the sum is used: only with each magnitude below 2^15 is it certain that
  // adding 64 of them did not overflow.
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(oder, 15), _mm_setzero_si128())) != 0xFFFF) return false;
  summe = _mm_add_epi32(summe, _mm_shuffle_epi32(summe, 0x4E));
  summe = _mm_add_epi32(summe, _mm_shuffle_epi32(summe, 0xB1));
  // No input is weighed by more than 11363 in a pass. With a sum S below 2^15 the first pass's
  // outputs along a row add up to about 11363 * S / 2^11, less than 181810, and 11363 times that
  // is about 2.07 * 10^9, still under 2^31. A higher limit would let the second pass overflow.
  if (_mm_cvtsi128_si32(summe) >= (1 << 15)) return false;
  nurDc = _mm_movemask_epi8(_mm_cmpeq_epi32(ac, _mm_setzero_si128())) == 0xFFFF;
  return true;
}

// With only the DC set, the first pass gives exactly c0 * 4 and the second (c0 * 4 + 16) >> 5 for
// each sample, so the block is one flat value. The masking repeats the wrap of Begrenze: c0 = 80
// gives 10 and thus 138, while c0 = 4100 gives 513, which wraps to -511 and ends as 0.
inline void FuelleDc(std::int32_t c0, std::uint8_t* out, std::size_t stride) noexcept {
  const std::int32_t roh = ((c0 * 4 + 16) >> 5) & 1023;
  const std::int32_t v = (roh >= 512 ? roh - 1024 : roh) + 128;
  const std::uint8_t b = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  for (int y = 0; y < 8; ++y) std::memset(out + static_cast<std::size_t>(y) * stride, b, 8);
}

// Rows y and y + 1 of 16-bit samples into bytes.
inline void SchreibeZeilen(__m128i a, __m128i b, std::uint8_t* out, std::size_t stride) noexcept {
  // The pack clamps to 0..255. Row y fills the low eight bytes and row y + 1 the high eight;
  // exactly eight bytes are written per row, so neighbouring blocks stay untouched.
  const __m128i p = _mm_packus_epi16(a, b);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), p);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + stride), _mm_srli_si128(p, 8));
}

// Returns false before anything is written to out if the block's values are too large, so the
// caller can still transform it another way from the same coefficients.
inline bool Transform8Sse2(const std::int32_t* koeffizienten, const std::int32_t* faktor, std::uint8_t* out,
                           std::size_t stride) noexcept {
  alignas(16) std::int32_t in[64];
  // Multiplying as unsigned makes an overflow wrap instead of being undefined, which is also what
  // the AVX2 multiplication does.
  for (int i = 0; i < 64; ++i)
    in[i] =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(koeffizienten[i]) * static_cast<std::uint32_t>(faktor[i]));
  // r[2k + h]: row k, columns 4h to 4h + 3.
  __m128i r[16];
  for (int i = 0; i < 16; ++i) r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * i));
  bool nurDc = false;
  if (!Pruefe(r, nurDc)) return false;
  if (nurDc) {
    FuelleDc(in[0], out, stride);
    return true;
  }
  // Columns: w[h][k] is row k of columns 4h..4h+3.
  __m128i w[2][8];
  // Columns first, then rows. Each pass rounds, so swapping them could change the last bit of a
  // sample. The shift of 11 leaves two of the 13 fraction bits in w.
  for (int h = 0; h < 2; ++h) {
    __m128i s[8];
    for (int k = 0; k < 8; ++k) s[k] = r[2 * k + h];
    PassSse2<11>(s, w[h]);
  }
  // Rows: t[g][k] holds column k of rows 4g..4g+3.
  __m128i o[2][8];
  for (int g = 0; g < 2; ++g) {
    // Gathers rows 4g to 4g + 3 from both halves and transposes them, so that PassSse2, which
    // works across registers, now runs along the rows.
    __m128i t[8];
    for (int h = 0; h < 2; ++h) {
      for (int j = 0; j < 4; ++j) t[4 * h + j] = w[h][4 * g + j];
      Transponiere4(t[4 * h], t[4 * h + 1], t[4 * h + 2], t[4 * h + 3]);
    }
    // The 18 bits are the 13 of the constants, the 2 kept by the first pass and 3 for the
    // transform's factor of 8.
    PassSse2<18>(t, o[g]);
    // The wrap must happen on 32-bit lanes, before the pack below, because that pack saturates and
    // would turn a wrapped value into a clamped one.
    for (int k = 0; k < 8; ++k) o[g][k] = Begrenze(o[g][k]);
    for (int h = 0; h < 2; ++h) Transponiere4(o[g][4 * h], o[g][4 * h + 1], o[g][4 * h + 2], o[g][4 * h + 3]);
    // o[g][4h + i] is now row 4g + i, columns 4h..4h+3.
    for (int i = 0; i < 4; i += 2) {
      const __m128i a = _mm_packs_epi32(o[g][i], o[g][4 + i]);
      const __m128i b = _mm_packs_epi32(o[g][i + 1], o[g][5 + i]);
      SchreibeZeilen(a, b, out + static_cast<std::size_t>(4 * g + i) * stride, stride);
    }
  }
  return true;
}

// Unlike Mal this accepts negative constants, so the AVX2 pass adds where the SSE2 pass subtracts.
AVX2 __m256i MalAvx2(__m256i x, std::int32_t c) noexcept { return _mm256_mullo_epi32(x, _mm256_set1_epi32(c)); }

// The same rounding as in PassSse2, which both have to share for equal samples.
template <int Shift>
AVX2 __m256i DescaleAvx2(__m256i x) noexcept {
  return _mm256_srai_epi32(_mm256_add_epi32(x, _mm256_set1_epi32(1 << (Shift - 1))), Shift);
}

// The butterfly's last step: even part plus and minus odd part, descaled.
template <int Shift>
AVX2 void SchreibeAvx2(__m256i t10, __m256i t11, __m256i t12, __m256i t13, __m256i o0, __m256i o1, __m256i o2,
                       __m256i o3, __m256i* out) noexcept {
  out[0] = DescaleAvx2<Shift>(_mm256_add_epi32(t10, o3));
  out[1] = DescaleAvx2<Shift>(_mm256_add_epi32(t11, o2));
  out[2] = DescaleAvx2<Shift>(_mm256_add_epi32(t12, o1));
  out[3] = DescaleAvx2<Shift>(_mm256_add_epi32(t13, o0));
  out[4] = DescaleAvx2<Shift>(_mm256_sub_epi32(t13, o0));
  out[5] = DescaleAvx2<Shift>(_mm256_sub_epi32(t12, o1));
  out[6] = DescaleAvx2<Shift>(_mm256_sub_epi32(t11, o2));
  out[7] = DescaleAvx2<Shift>(_mm256_sub_epi32(t10, o3));
}

// The butterfly of PassSse2 on eight lanes at once. Both compute modulo 2^32 with the same
// constants, so they give the same bits.
template <int Shift>
AVX2 void PassAvx2(const __m256i* in, __m256i* out) noexcept {
  const __m256i z1 = MalAvx2(_mm256_add_epi32(in[2], in[6]), 4433);
  const __m256i t2 = _mm256_add_epi32(z1, MalAvx2(in[6], -15137));
  const __m256i t3 = _mm256_add_epi32(z1, MalAvx2(in[2], 6270));
  const __m256i t0 = _mm256_slli_epi32(_mm256_add_epi32(in[0], in[4]), 13);
  const __m256i t1 = _mm256_slli_epi32(_mm256_sub_epi32(in[0], in[4]), 13);
  const __m256i t10 = _mm256_add_epi32(t0, t3), t13 = _mm256_sub_epi32(t0, t3);
  const __m256i t11 = _mm256_add_epi32(t1, t2), t12 = _mm256_sub_epi32(t1, t2);

  const __m256i z3s = _mm256_add_epi32(in[7], in[3]), z4s = _mm256_add_epi32(in[5], in[1]);
  const __m256i z5 = MalAvx2(_mm256_add_epi32(z3s, z4s), 9633);
  const __m256i z1o = MalAvx2(_mm256_add_epi32(in[7], in[1]), -7373);
  const __m256i z2o = MalAvx2(_mm256_add_epi32(in[5], in[3]), -20995);
  const __m256i z3 = _mm256_add_epi32(z5, MalAvx2(z3s, -16069));
  const __m256i z4 = _mm256_add_epi32(z5, MalAvx2(z4s, -3196));
  const __m256i o0 = _mm256_add_epi32(MalAvx2(in[7], 2446), _mm256_add_epi32(z1o, z3));
  const __m256i o1 = _mm256_add_epi32(MalAvx2(in[5], 16819), _mm256_add_epi32(z2o, z4));
  const __m256i o2 = _mm256_add_epi32(MalAvx2(in[3], 25172), _mm256_add_epi32(z2o, z3));
  const __m256i o3 = _mm256_add_epi32(MalAvx2(in[1], 12299), _mm256_add_epi32(z1o, z4));

  SchreibeAvx2<Shift>(t10, t11, t12, t13, o0, o1, o2, o3, out);
}

// The pass with 16-bit products for inputs that fit 16 bits: a and b side by side in each 32-bit
// lane, so one multiply-add gives c_a a + c_b b, the pass's terms regrouped per input (the sums
// are the same integers).
AVX2 __m256i Paar(__m256i a, __m256i b) noexcept { return _mm256_blend_epi16(a, _mm256_slli_epi32(b, 16), 0xAA); }

// Puts ca in the low and cb in the high half of each lane, matching the order in which Paar lays
// out a and b. Without the mask the sign bits of a negative ca would overwrite cb. For 8192 and
// -8192 the lane is 0xE0002000.
AVX2 __m256i Mad(__m256i paar, std::int32_t ca, std::int32_t cb) noexcept {
  const std::uint32_t k = static_cast<std::uint32_t>(cb) << 16 | (static_cast<std::uint32_t>(ca) & 0xFFFFu);
  return _mm256_madd_epi16(paar, _mm256_set1_epi32(static_cast<std::int32_t>(k)));
}

// Needs every input to fit a signed 16-bit value, because Paar keeps only the low halves;
// Transform8Avx2 makes sure of it before choosing this pass.
template <int Shift>
AVX2 void PassPaare(const __m256i* in, __m256i* out) noexcept {
  const __m256i p04 = Paar(in[0], in[4]), p26 = Paar(in[2], in[6]);
  const __m256i p17 = Paar(in[1], in[7]), p35 = Paar(in[3], in[5]);
  const __m256i t0 = Mad(p04, 8192, 8192), t1 = Mad(p04, 8192, -8192);
  // The constants are those of PassAvx2 collected per input: in[6] has 4433 - 15137 = -10704 in
  // t2, and in[2] has 4433 + 6270 = 10703 in t3.
  const __m256i t2 = Mad(p26, 4433, -10704), t3 = Mad(p26, 10703, 4433);
  const __m256i t10 = _mm256_add_epi32(t0, t3), t13 = _mm256_sub_epi32(t0, t3);
  const __m256i t11 = _mm256_add_epi32(t1, t2), t12 = _mm256_sub_epi32(t1, t2);
  // Collected the same way: in[7] enters o0 with 2446 - 7373 + 9633 - 16069 = -11363. Changing a
  // constant in one pass means working out these sums again.
  const __m256i o0 = _mm256_add_epi32(Mad(p17, 2260, -11363), Mad(p35, -6436, 9633));
  const __m256i o1 = _mm256_add_epi32(Mad(p17, 6437, 9633), Mad(p35, -11362, 2261));
  const __m256i o2 = _mm256_add_epi32(Mad(p17, 9633, -6436), Mad(p35, -2259, -11362));
  const __m256i o3 = _mm256_add_epi32(Mad(p17, 11363, 2260), Mad(p35, 9633, 6437));
  SchreibeAvx2<Shift>(t10, t11, t12, t13, o0, o1, o2, o3, out);
}

// Transposes in place in three steps: single lanes, then pairs of lanes, then 128-bit halves. The
// unpacks stay within a half, so after two steps u[0] holds column 0 of rows 0-3 below and column
// 4 of those rows above; the last step joins the matching halves.
AVX2 void Transponiere8(__m256i* r) noexcept {
  __m256i t[8], u[8];
  for (int i = 0; i < 8; i += 2) {
    t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
    t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
  }
  for (int i = 0; i < 8; i += 4) {
    u[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
    u[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
    u[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
    u[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
  }
  for (int i = 0; i < 4; ++i) {
    r[i] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x20);
    r[i + 4] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x31);
  }
}

// Follows the same contract as Transform8Sse2: false means that out is untouched. The limits are
// the same too, so both refuse the same blocks and the result does not depend on the Stufe.
__attribute__((target("avx2"))) inline bool Transform8Avx2(const std::int32_t* koeffizienten,
                                                           const std::int32_t* faktor, std::uint8_t* out,
                                                           std::size_t stride) noexcept {
  __m256i r[8], w[8];
  __m256i oder = _mm256_setzero_si256(), summe = _mm256_setzero_si256(), ac = _mm256_setzero_si256();
  for (int k = 0; k < 8; ++k) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(koeffizienten + 8 * k));
    const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(faktor + 8 * k));
    // Dequantises and gathers the checks in one loop: oder for the size of single values, summe
    // for their total, ac for anything other than the DC, whose lane is blanked in row 0.
    r[k] = _mm256_mullo_epi32(c, f);
    const __m256i a = _mm256_abs_epi32(r[k]);
    oder = _mm256_or_si256(oder, a);
    summe = _mm256_add_epi32(summe, a);
    ac = _mm256_or_si256(ac, k == 0 ? _mm256_blend_epi32(r[k], _mm256_setzero_si256(), 1) : r[k]);
  }
  // The magnitude of -2^31 stays -2^31 and so shows in the top bit.
  if (!_mm256_testz_si256(oder, _mm256_set1_epi32(-32768))) return false;
  // Folds eight lanes to one: the halves are added, then the pairs, then the neighbours. The test
  // above has already ruled out values large enough to overflow the total.
  __m128i s = _mm_add_epi32(_mm256_castsi256_si128(summe), _mm256_extracti128_si256(summe, 1));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
  const std::int32_t betrag = _mm_cvtsi128_si32(s);
  if (betrag >= (1 << 15)) return false;
  // testz of a register with itself is true only if all its bits are zero, so this is the DC-only
  // case.
  if (_mm256_testz_si256(ac, ac)) {
    FuelleDc(_mm256_cvtsi256_si32(r[0]), out, stride);
    return true;
  }
  // No pass weighs an input by more than M = 11363, so for S <= 5905 the first pass's outputs
  // stay within (M S + 2^10) / 2^11 < 2^15 and both passes fit 16-bit products.
  if (betrag <= 5905) {
    // 5905 is the largest sum that works: (11363 * 5905 + 1024) / 2048 is about 32763, whereas
    // 5906 would reach 32768 and no longer fit. The limit is checked on the inputs but also covers
    // the second pass.
    PassPaare<11>(r, w);
    Transponiere8(w);
    PassPaare<18>(w, r);
  } else {
    // The transposition puts column k of all rows into w[k], so one pass function serves both
    // directions. The output is not transposed back here; the byte shuffles below do that.
    PassAvx2<11>(r, w);
    Transponiere8(w);
    PassAvx2<18>(w, r);
  }
  // r[k] is output column k, rows in the lanes, each below 2^13 in magnitude (the second pass's
  // sums stay below 2^31): 16 bits hold them, and the wrap of the range limit works on 16-bit
  // lanes. Packed to bytes, each 128-bit half holds columns 0-3 (4-7) of rows 0-3 (4-7),
  // column-major; a byte shuffle per half and one interleave give the rows.
  __m256i p[4];
  const __m256i acht = _mm256_set1_epi16(128);
  for (int i = 0; i < 4; ++i) {
    const __m256i z = _mm256_packs_epi32(r[2 * i], r[2 * i + 1]);
    // Shifting left and back by 6 keeps the low 10 bits with their sign, like the 22 of Begrenze
    // on 32-bit lanes.
    p[i] = _mm256_add_epi16(_mm256_srai_epi16(_mm256_slli_epi16(z, 6), 6), acht);
  }
  // Within each half the indices 0, 4, 8, 12 pick the first row's byte from each of four columns,
  // then 1, 5, 9, 13 the second row's, which transposes a 4 x 4 square of bytes.
  const __m256i quer = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5, 9, 13,
                                        2, 6, 10, 14, 3, 7, 11, 15);
  const __m256i links = _mm256_shuffle_epi8(_mm256_packus_epi16(p[0], p[1]), quer);
  const __m256i rechts = _mm256_shuffle_epi8(_mm256_packus_epi16(p[2], p[3]), quer);
  // Joins the left and right four bytes of each row. The low halves now hold rows 0 and 1 in z01
  // and rows 2 and 3 in z23, the high halves rows 4 to 7 likewise; the stores below follow that
  // order.
  const __m256i z01 = _mm256_unpacklo_epi32(links, rechts), z23 = _mm256_unpackhi_epi32(links, rechts);
  const auto zeile = [&](std::size_t y) { return reinterpret_cast<__m128i*>(out + y * stride); };
  const __m128i a = _mm256_castsi256_si128(z01), b = _mm256_castsi256_si128(z23);
  const __m128i c = _mm256_extracti128_si256(z01, 1), d = _mm256_extracti128_si256(z23, 1);
  _mm_storel_epi64(zeile(0), a);
  _mm_storel_epi64(zeile(1), _mm_unpackhi_epi64(a, a));
  _mm_storel_epi64(zeile(2), b);
  _mm_storel_epi64(zeile(3), _mm_unpackhi_epi64(b, b));
  _mm_storel_epi64(zeile(4), c);
  _mm_storel_epi64(zeile(5), _mm_unpackhi_epi64(c, c));
  _mm_storel_epi64(zeile(6), d);
  _mm_storel_epi64(zeile(7), _mm_unpackhi_epi64(d, d));
  return true;
}

// Written out: the compiler turns a loop of stores into a string instruction, dearer for 256 bytes.
__attribute__((target("avx2"))) std::size_t ReiheAvx2(std::int32_t* b, std::size_t n, const std::int32_t* faktor,
                                                      std::uint8_t* out, std::size_t stride) noexcept {
  // Transforms the blocks from left to right, each 8 pixels further on, and zeroes a block's
  // coefficients once its samples are written.
  const __m256i z = _mm256_setzero_si256();
  for (std::size_t i = 0; i < n; ++i, b += 64) {
    // Leaves before the clearing, so the refused block keeps its coefficients and the caller can
    // transform it itself.
    if (!Transform8Avx2(b, faktor, out + 8 * i, stride)) return i;
    __m256i* p = reinterpret_cast<__m256i*>(b);
    _mm256_storeu_si256(p, z), _mm256_storeu_si256(p + 1, z), _mm256_storeu_si256(p + 2, z);
    _mm256_storeu_si256(p + 3, z), _mm256_storeu_si256(p + 4, z), _mm256_storeu_si256(p + 5, z);
    _mm256_storeu_si256(p + 6, z), _mm256_storeu_si256(p + 7, z);
  }
  return n;
}

// The same contract as ReiheAvx2: the result is the index of the first refused block, which Leere
// has not been run on, or n.
std::size_t ReiheSse2(std::int32_t* b, std::size_t n, const std::int32_t* faktor, std::uint8_t* out,
                      std::size_t stride) noexcept {
  for (std::size_t i = 0; i < n; ++i, b += 64) {
    if (!Transform8Sse2(b, faktor, out + 8 * i, stride)) return i;
    Leere(b);
  }
  return n;
}

// 8 pixels of R, G, B in 16-bit lanes. The factors split so that each fits a 16-bit product:
// 91881 = 65536 + 26345, 116130 = 131072 - 14942, -46802 = -65536 + 18734.
inline void Farben8(__m128i y, __m128i cb, __m128i cr, __m128i& r, __m128i& g, __m128i& b) noexcept {
  // The high factor parts become plain additions of the chroma values, and only the rest needs a
  // rounded product. For y = 100 and cr = 228 the red is 100 + 100 + 40 = 240. The results may lie
  // outside 0..255 and are clamped when the caller packs them to bytes.
  const __m128i mitte = _mm_set1_epi16(128);
  const __m128i cbd = _mm_sub_epi16(cb, mitte), crd = _mm_sub_epi16(cr, mitte);
  const __m128i lo = _mm_unpacklo_epi16(cbd, crd), hi = _mm_unpackhi_epi16(cbd, crd);
  const __m128i halb = _mm_set1_epi32(32768);
  const auto term = [&](__m128i k) {
    const __m128i a = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(lo, k), halb), 16);
    const __m128i c = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(hi, k), halb), 16);
    return _mm_packs_epi32(a, c);
  };
  // One factor: (x k + 2^15) >> 16 is the high half of the product plus the top bit of its low half.
  const auto gerundet = [](__m128i x, std::int16_t k) {
    const __m128i f = _mm_set1_epi16(k);
    return _mm_add_epi16(_mm_mulhi_epi16(x, f), _mm_srli_epi16(_mm_mullo_epi16(x, f), 15));
  };
  r = _mm_add_epi16(_mm_add_epi16(y, crd), gerundet(crd, 26345));
  // The low half 0xA7E6 is -22554 as a signed number and meets cb, the high half 18734 meets cr,
  // in the order of the unpacks above. Both products are added before the one rounding, since
  // rounding them apart could change the result by one.
  g = _mm_add_epi16(_mm_sub_epi16(y, crd), term(_mm_set1_epi32(static_cast<std::int32_t>((18734u << 16) | 0xA7E6u))));
  b = _mm_add_epi16(_mm_add_epi16(y, _mm_add_epi16(cbd, cbd)), gerundet(cbd, -14942));
}

// (x k + 2^15) >> 16 for one factor: the high half of the product plus the top bit of its low
// half.
AVX2 __m256i Gerundet(__m256i x, std::int16_t k) noexcept {
  const __m256i f = _mm256_set1_epi16(k);
  return _mm256_add_epi16(_mm256_mulhi_epi16(x, f), _mm256_srli_epi16(_mm256_mullo_epi16(x, f), 15));
}

// Farben8 on 16 pixels in full-width lanes: unpack and pack stay within 128-bit halves and undo
// each other, so the order is kept.
AVX2 void Farben16(__m256i y, __m256i cb, __m256i cr, __m256i& r, __m256i& g, __m256i& b) noexcept {
  const __m256i mitte = _mm256_set1_epi16(128);
  const __m256i cbd = _mm256_sub_epi16(cb, mitte), crd = _mm256_sub_epi16(cr, mitte);
  const __m256i lo = _mm256_unpacklo_epi16(cbd, crd), hi = _mm256_unpackhi_epi16(cbd, crd);
  const __m256i halb = _mm256_set1_epi32(32768);
  // Must be the same pair as in Farben8, so that a pixel's colour does not depend on which width
  // of loop converts it.
  const __m256i kg = _mm256_set1_epi32(static_cast<std::int32_t>((18734u << 16) | 0xA7E6u));
  const __m256i rt = Gerundet(crd, 26345);
  const __m256i gt = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(lo, kg), halb), 16),
                                        _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(hi, kg), halb), 16));
  const __m256i bt = Gerundet(cbd, -14942);
  r = _mm256_add_epi16(_mm256_add_epi16(y, crd), rt);
  g = _mm256_add_epi16(_mm256_sub_epi16(y, crd), gt);
  b = _mm256_add_epi16(_mm256_add_epi16(y, _mm256_add_epi16(cbd, cbd)), bt);
}

// Packing the two halves as separate 128-bit registers keeps the pixels in order without a
// permutation.
AVX2 __m128i Bytes16(__m256i v) noexcept {
  return _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
}

// For the 48 bytes of 16 RGB pixels: byte t of 16-byte part i takes, from channel c, the pixel
// (16 i + t) / 3 when (16 i + t) mod 3 = c (mask 3 i + c; -128 gives zero). Both halves alike.
struct RgbMasken {
  // The alignment is required by the aligned load in Maske; each row is 32 bytes long, so all nine
  // rows start on such a boundary.
  alignas(32) std::int8_t m[9][32];
};

// Runs at compile time, so the table is constant data that needs no initialisation order.
constexpr RgbMasken MacheRgbMasken() {
  RgbMasken k{};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c)
      for (int t = 0; t < 32; ++t) {
        // Byte 0 of part 1 is byte 16 of the output: 16 mod 3 = 1 makes it a green one, and 16 / 3
        // = 5 makes it that of pixel 5. The red and blue masks have -128 there, so the three
        // shuffled registers can simply be joined by or.
        const int j = 16 * i + t % 16;
        k.m[3 * i + c][t] = static_cast<std::int8_t>(j % 3 == c ? j / 3 : -128);
      }
  return k;
}

constexpr RgbMasken kRgbMasken = MacheRgbMasken();

AVX2 __m256i Maske(int i) noexcept { return _mm256_load_si256(reinterpret_cast<const __m256i*>(kRgbMasken.m[i])); }

// Bytes of 32 samples in order from two sets of 16-bit lanes.
AVX2 __m256i Bytes32(__m256i a, __m256i b) noexcept {
  // The pack works per half and leaves the quarters in the order a low, b low, a high, b high;
  // 0xD8 swaps the middle two.
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
}

// 16 pixels to 48 bytes of RGB; the byte shuffle drops the fourth byte of each pixel. 32 at a
// time first: each half of the registers holds 16 pixels, put together by shuffles.
__attribute__((target("avx2"))) std::size_t RgbZeileAvx2(const std::uint8_t* y, const std::uint8_t* cb,
                                                         const std::uint8_t* cr, std::uint8_t* aus,
                                                         std::size_t n) noexcept {
  const __m128i null = _mm_setzero_si128();
  const __m128i drei = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const auto lade = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  std::size_t x = 0;
  // Writes exactly 96 bytes for 32 pixels, so unlike the three-byte path of YCbCrZeile it needs no
  // spare pixel behind the group.
  for (; x + 32 <= n; x += 32) {
    __m256i r0, g0, b0, r1, g1, b1;
    Farben16(_mm256_cvtepu8_epi16(lade(y + x)), _mm256_cvtepu8_epi16(lade(cb + x)), _mm256_cvtepu8_epi16(lade(cr + x)),
             r0, g0, b0);
    Farben16(_mm256_cvtepu8_epi16(lade(y + x + 16)), _mm256_cvtepu8_epi16(lade(cb + x + 16)),
             _mm256_cvtepu8_epi16(lade(cr + x + 16)), r1, g1, b1);
    const __m256i r = Bytes32(r0, r1), g = Bytes32(g0, g1), b = Bytes32(b0, b1);
    __m256i o[3];
    // The low half of o[i] is part i of pixels 0-15 and the high half part i of pixels 16-31. The
    // three stores below put all low halves before the high ones: parts 0 and 1, then part 2 with
    // the second group's part 0, then its parts 1 and 2.
    for (int i = 0; i < 3; ++i)
      o[i] = _mm256_or_si256(
          _mm256_or_si256(_mm256_shuffle_epi8(r, Maske(3 * i)), _mm256_shuffle_epi8(g, Maske(3 * i + 1))),
          _mm256_shuffle_epi8(b, Maske(3 * i + 2)));
    std::uint8_t* z = aus + 3 * x;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(z), _mm256_permute2x128_si256(o[0], o[1], 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 32), _mm256_permute2x128_si256(o[2], o[0], 0x30));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 64), _mm256_permute2x128_si256(o[1], o[2], 0x31));
  }
  for (; x + 16 <= n; x += 16) {
    __m256i r16, g16, b16;
    Farben16(_mm256_cvtepu8_epi16(lade(y + x)), _mm256_cvtepu8_epi16(lade(cb + x)), _mm256_cvtepu8_epi16(lade(cr + x)),
             r16, g16, b16);
    const __m128i r = Bytes16(r16), g = Bytes16(g16), b = Bytes16(b16);
    const __m128i rg0 = _mm_unpacklo_epi8(r, g), rg1 = _mm_unpackhi_epi8(r, g);
    const __m128i b0n = _mm_unpacklo_epi8(b, null), b1n = _mm_unpackhi_epi8(b, null);
    // Each shuffle leaves four pixels in 12 bytes with zeros above. The stores then join 12 + 4, 8
    // + 8 and 4 + 12 bytes into three full registers.
    const __m128i p0 = _mm_shuffle_epi8(_mm_unpacklo_epi16(rg0, b0n), drei);
    const __m128i p1 = _mm_shuffle_epi8(_mm_unpackhi_epi16(rg0, b0n), drei);
    const __m128i p2 = _mm_shuffle_epi8(_mm_unpacklo_epi16(rg1, b1n), drei);
    const __m128i p3 = _mm_shuffle_epi8(_mm_unpackhi_epi16(rg1, b1n), drei);
    std::uint8_t* z = aus + 3 * x;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z), _mm_or_si128(p0, _mm_slli_si128(p1, 12)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 16), _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 32), _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4)));
  }
  // A multiple of 16. Up to 15 pixels are left for the caller.
  return x;
}

// One step of a 2:1 filter for 16 sample pairs: (3 · before + now + r) >> Shift gives the odd
// output, (3 · now + before + r') >> Shift the even one; the two stored interleaved.
template <int Shift>
AVX2 void Filtere16(__m256i vorher, __m256i jetzt, __m256i rundUngerade, __m256i rundGerade, std::uint8_t* z) noexcept {
  // The callers pass values of at most 1020, so four times that plus the rounding stays far below
  // 2^16 and the logical shift is right. One call writes 32 bytes at z.
  const __m256i v3 = _mm256_add_epi16(_mm256_add_epi16(vorher, vorher), vorher);
  const __m256i j3 = _mm256_add_epi16(_mm256_add_epi16(jetzt, jetzt), jetzt);
  const __m256i ungerade = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v3, jetzt), rundUngerade), Shift);
  const __m256i gerade = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(j3, vorher), rundGerade), Shift);
  const __m256i p =
      _mm256_packus_epi16(_mm256_unpacklo_epi16(ungerade, gerade), _mm256_unpackhi_epi16(ungerade, gerade));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(z), p);
}

// The 2:1 filters 16 outputs pairs at a time: the widening load keeps the order, and unpack then
// pack within each half undo each other.
__attribute__((target("avx2"))) std::int32_t H2v1Avx2(const std::uint8_t* in, std::int32_t w,
                                                      std::uint8_t* z) noexcept {
  // The first and last output have no neighbour on one side and are left to the caller. A step
  // reads up to in[j + 15] and writes z[2j - 1] to z[2j + 30], so with j + 16 <= w neither z[0]
  // nor z[2w - 1] is touched.
  std::int32_t j = 1;
  // The rounding alternates between 2 and 1 so that the halves are not all rounded the same way.
  // Samples 10 and 20 give (30 + 20 + 2) >> 2 = 13 and (60 + 10 + 1) >> 2 = 17.
  const __m256i eins = _mm256_set1_epi16(1), zwei = _mm256_set1_epi16(2);
  for (; j + 16 <= w; j += 16) {
    const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j - 1)));
    const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j)));
    Filtere16<2>(a, b, zwei, eins, z + 2 * j - 1);
  }
  return j;
}

// 3 * near + far for 16 samples.
AVX2 __m256i Summe16(const std::uint8_t* nah, const std::uint8_t* fern) noexcept {
  // The vertical step keeps its factor of 4 and is not rounded; the only rounding follows in the
  // horizontal step with its shift of 4.
  const __m256i n = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(nah)));
  const __m256i f = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(fern)));
  return _mm256_add_epi16(_mm256_add_epi16(_mm256_add_epi16(n, n), n), f);
}

// Blends the nearer row 3 to 1 with the farther one and then filters across as H2v1Avx2 does, with
// the same bounds on j. Near samples 10, 20 over far samples 14, 24 give the sums 44 and 84, and
// from them (132 + 84 + 7) >> 4 = 13 and (252 + 44 + 8) >> 4 = 19.
__attribute__((target("avx2"))) std::int32_t H2v2Avx2(const std::uint8_t* nah, const std::uint8_t* fern, std::int32_t w,
                                                      std::uint8_t* z) noexcept {
  std::int32_t j = 1;
  const __m256i sieben = _mm256_set1_epi16(7), acht = _mm256_set1_epi16(8);
  for (; j + 16 <= w; j += 16) {
    const __m256i vorher = Summe16(nah + j - 1, fern + j - 1), jetzt = Summe16(nah + j, fern + j);
    Filtere16<4>(vorher, jetzt, sieben, acht, z + 2 * j - 1);
  }
  return j;
}

}  // namespace

Stufe Beste() noexcept {
#if defined(__x86_64__) || defined(_M_X64)
  // The processor is asked once, at the first call; later calls read the stored answer. Builds for
  // 32-bit x86 stay with SSE2.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? Stufe::Avx2 : Stufe::Sse2;
#else
  return Stufe::Sse2;
#endif
}

// Expects 64 coefficients and 64 factors in the same order and writes 8 rows of 8 samples, stride
// bytes apart. False, for Stufe::Skalar or for a block with too large values, means nothing was
// written and the caller must transform the block itself. Passing Stufe::Avx2 requires a processor
// that has it.
bool Transform8(const std::int32_t* koeffizienten, const std::int32_t* faktor, std::uint8_t* out, std::size_t stride,
                Stufe stufe) noexcept {
  if (stufe == Stufe::Avx2) return Transform8Avx2(koeffizienten, faktor, out, stride);
  if (stufe == Stufe::Sse2) return Transform8Sse2(koeffizienten, faktor, out, stride);
  return false;
}

// One factor table serves all n blocks, which lie 64 values apart. A result below n is the index
// of the first block left undone; the blocks before it have their samples written.
std::size_t Transform8Reihe(std::int32_t* bloecke, std::size_t n, const std::int32_t* faktor, std::uint8_t* out,
                            std::size_t stride, Stufe stufe) noexcept {
  if (stufe == Stufe::Avx2) return ReiheAvx2(bloecke, n, faktor, out, stride);
  if (stufe == Stufe::Sse2) return ReiheSse2(bloecke, n, faktor, out, stride);
  return 0;
}

// k is the number of bytes per output pixel, 3 or 4, and k4 may be null, which makes the fourth
// byte 0. The result is how many pixels are done from the left; the caller converts the rest.
std::size_t YCbCrZeile(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, const std::uint8_t* k4,
                       std::uint8_t* aus, std::size_t n, std::size_t k, Stufe stufe) noexcept {
  if (stufe == Stufe::Skalar) return 0;
  // Only the three-byte case has an AVX2 loop; four-byte pixels go through the SSE2 loop below at
  // either Stufe.
  if (stufe == Stufe::Avx2 && k == 3) return RgbZeileAvx2(y, cb, cr, aus, n);
  const __m128i null = _mm_setzero_si128(), voll = _mm_set1_epi8(-1);
  std::size_t x = 0;
  // Three-byte pixels are written four bytes wide, the spare byte overwritten by the next pixel:
  // a pixel must follow each group.
  for (; x + 16 + (k == 3 ? 1 : 0) <= n; x += 16) {
    const __m128i y8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x));
    const __m128i cb8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + x));
    const __m128i cr8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cr + x));
    __m128i r0, g0, b0, r1, g1, b1;
    Farben8(_mm_unpacklo_epi8(y8, null), _mm_unpacklo_epi8(cb8, null), _mm_unpacklo_epi8(cr8, null), r0, g0, b0);
    Farben8(_mm_unpackhi_epi8(y8, null), _mm_unpackhi_epi8(cb8, null), _mm_unpackhi_epi8(cr8, null), r1, g1, b1);
    const __m128i r = _mm_packus_epi16(r0, r1), g = _mm_packus_epi16(g0, g1), b = _mm_packus_epi16(b0, b1);
    // The exclusive or with all ones is 255 minus the value, so a stored 200 comes out as 55. The
    // three colours are not inverted here.
    const __m128i vierte = k4 ? _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(k4 + x)), voll) : null;
    const __m128i rg0 = _mm_unpacklo_epi8(r, g), rg1 = _mm_unpackhi_epi8(r, g);
    const __m128i bk0 = _mm_unpacklo_epi8(b, vierte), bk1 = _mm_unpackhi_epi8(b, vierte);
    const __m128i p[4] = {_mm_unpacklo_epi16(rg0, bk0), _mm_unpackhi_epi16(rg0, bk0), _mm_unpacklo_epi16(rg1, bk1),
                          _mm_unpackhi_epi16(rg1, bk1)};
    std::uint8_t* z = aus + x * k;
    if (k == 4) {
      for (int i = 0; i < 4; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 16 * i), p[i]);
      continue;
    }
    // The pixels must be written in ascending order: each four-byte store covers the spare byte of
    // the one before, while going backwards would destroy the first byte of the pixel that
    // follows.
    for (int i = 0; i < 4; ++i) {
      __m128i v = p[i];
      for (int j = 0; j < 4; ++j, z += 3) {
        const std::int32_t pixel = _mm_cvtsi128_si32(v);
        std::memcpy(z, &pixel, 4);
        v = _mm_srli_si128(v, 4);
      }
    }
  }
  return x;
}

// Doubles the inside of a row and returns the first input index not yet done; the caller goes on
// from there and also supplies both ends. The AVX2 loop runs first and the SSE2 loop takes what is
// left of at least 8: for w = 30 they stop at 17 and 25, which leaves 25 to 29.
std::int32_t H2v1Innen(const std::uint8_t* in, std::int32_t w, std::uint8_t* z, Stufe stufe) noexcept {
  std::int32_t j = 1;
  if (stufe == Stufe::Skalar) return j;
  if (stufe == Stufe::Avx2) j = H2v1Avx2(in, w, z);
  const __m128i null = _mm_setzero_si128(), eins = _mm_set1_epi16(1), zwei = _mm_set1_epi16(2);
  for (; j + 8 <= w; j += 8) {
    const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + j - 1)), null);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + j)), null);
    const __m128i a3 = _mm_add_epi16(_mm_add_epi16(a, a), a), b3 = _mm_add_epi16(_mm_add_epi16(b, b), b);
    // The odd output z[2j - 1] lies nearer to sample j - 1, the even one z[2j] nearer to sample j,
    // hence the swapped weights. The rounding has to match H2v1Avx2, since both loops work on the
    // same row.
    const __m128i ungerade = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(a3, b), zwei), 2);
    const __m128i gerade = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(b3, a), eins), 2);
    const __m128i p = _mm_packus_epi16(_mm_unpacklo_epi16(ungerade, gerade), _mm_unpackhi_epi16(ungerade, gerade));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 2 * j - 1), p);
  }
  return j;
}

// The same contract as H2v1Innen, with two input rows that must both hold w samples. The order of
// the rows matters, as nah counts three times as much as fern.
std::int32_t H2v2Innen(const std::uint8_t* nah, const std::uint8_t* fern, std::int32_t w, std::uint8_t* z,
                       Stufe stufe) noexcept {
  std::int32_t j = 1;
  if (stufe == Stufe::Skalar) return j;
  if (stufe == Stufe::Avx2) j = H2v2Avx2(nah, fern, w, z);
  const __m128i null = _mm_setzero_si128(), sieben = _mm_set1_epi16(7), acht = _mm_set1_epi16(8);
  const auto summe = [&](std::int32_t i) {
    const __m128i n = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(nah + i)), null);
    const __m128i f = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(fern + i)), null);
    return _mm_add_epi16(_mm_add_epi16(_mm_add_epi16(n, n), n), f);
  };
  for (; j + 8 <= w; j += 8) {
    // vorher is the same run of sums one sample further left, so each lane pairs a sample with its
    // left neighbour.
    const __m128i vorher = summe(j - 1), jetzt = summe(j);
    const __m128i v3 = _mm_add_epi16(_mm_add_epi16(vorher, vorher), vorher);
    const __m128i j3 = _mm_add_epi16(_mm_add_epi16(jetzt, jetzt), jetzt);
    const __m128i ungerade = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v3, jetzt), sieben), 4);
    const __m128i gerade = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(j3, vorher), acht), 4);
    const __m128i p = _mm_packus_epi16(_mm_unpacklo_epi16(ungerade, gerade), _mm_unpackhi_epi16(ungerade, gerade));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + 2 * j - 1), p);
  }
  return j;
}

#undef AVX2

#else

// These stand-alone versions return what the SSE2 build returns for Stufe::Skalar, so callers need
// no conditional code of their own.
Stufe Beste() noexcept { return Stufe::Skalar; }
bool Transform8(const std::int32_t*, const std::int32_t*, std::uint8_t*, std::size_t, Stufe) noexcept { return false; }
std::size_t Transform8Reihe(std::int32_t*, std::size_t, const std::int32_t*, std::uint8_t*, std::size_t,
                            Stufe) noexcept {
  return 0;
}
std::size_t YCbCrZeile(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                       std::uint8_t*, std::size_t, std::size_t, Stufe) noexcept {
  return 0;
}
// 1 and not 0, because index 0 has no left neighbour: a loop that went on from 0 would read in
// front of the row.
std::int32_t H2v1Innen(const std::uint8_t*, std::int32_t, std::uint8_t*, Stufe) noexcept { return 1; }
std::int32_t H2v2Innen(const std::uint8_t*, const std::uint8_t*, std::int32_t, std::uint8_t*, Stufe) noexcept {
  return 1;
}

#endif

}  // namespace varnek::imaging::JpegSimd
