// The Argon2 block function on SSE2 (two words a register) and AVX2 (four words). The 1 KiB
// block is a grid of 8 × 8 pairs of words; the row rounds take eight neighbouring pairs, the
// column rounds every eighth pair, so both land on whole registers.
#include "trust/Argon2Wege.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

namespace varnek::trust::argon2_wege {
namespace {

// --- SSE2 ---

#define SSE2 __attribute__((target("sse2"))) inline

SSE2 __m128i BlaMka(__m128i x, __m128i y) {
  const __m128i p = _mm_mul_epu32(x, y);
  return _mm_add_epi64(_mm_add_epi64(x, y), _mm_add_epi64(p, p));
}
SSE2 __m128i Rot32(__m128i x) { return _mm_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)); }
SSE2 __m128i Rot24(__m128i x) { return _mm_xor_si128(_mm_srli_epi64(x, 24), _mm_slli_epi64(x, 40)); }
SSE2 __m128i Rot16(__m128i x) { return _mm_xor_si128(_mm_srli_epi64(x, 16), _mm_slli_epi64(x, 48)); }
SSE2 __m128i Rot63(__m128i x) { return _mm_xor_si128(_mm_srli_epi64(x, 63), _mm_add_epi64(x, x)); }
// (a.hi, b.lo)
SSE2 __m128i HochTief(__m128i a, __m128i b) {
  return _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(a), _mm_castsi128_pd(b), 1));
}

SSE2 void GB(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
  a = BlaMka(a, b);
  d = Rot32(_mm_xor_si128(d, a));
  c = BlaMka(c, d);
  b = Rot24(_mm_xor_si128(b, c));
  a = BlaMka(a, b);
  d = Rot16(_mm_xor_si128(d, a));
  c = BlaMka(c, d);
  b = Rot63(_mm_xor_si128(b, c));
}

// P over sixteen words held as (v0 v1) (v2 v3) … (v14 v15) in r[i[0]] … r[i[7]].
SSE2 void P(__m128i* r, const int (&i)[8]) {
  __m128i a0 = r[i[0]], a1 = r[i[1]], b0 = r[i[2]], b1 = r[i[3]];
  __m128i c0 = r[i[4]], c1 = r[i[5]], d0 = r[i[6]], d1 = r[i[7]];
  GB(a0, b0, c0, d0);
  GB(a1, b1, c1, d1);
  // Diagonals: (v5 v6) (v7 v4), (v10 v11) (v8 v9), (v15 v12) (v13 v14).
  __m128i e0 = HochTief(b0, b1), e1 = HochTief(b1, b0);
  __m128i f0 = HochTief(d1, d0), f1 = HochTief(d0, d1);
  GB(a0, e0, c1, f0);
  GB(a1, e1, c0, f1);
  r[i[0]] = a0;
  r[i[1]] = a1;
  r[i[2]] = HochTief(e1, e0);
  r[i[3]] = HochTief(e0, e1);
  r[i[4]] = c0;
  r[i[5]] = c1;
  r[i[6]] = HochTief(f0, f1);
  r[i[7]] = HochTief(f1, f0);
}

#undef SSE2

// --- AVX2 ---

#define AVX2 __attribute__((target("avx2"))) inline

AVX2 __m256i BlaMka(__m256i x, __m256i y) {
  const __m256i p = _mm256_mul_epu32(x, y);
  return _mm256_add_epi64(_mm256_add_epi64(x, y), _mm256_add_epi64(p, p));
}
AVX2 __m256i Rot32(__m256i x) { return _mm256_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)); }
AVX2 __m256i Rot24(__m256i x) {
  const __m256i m = _mm256_setr_epi8(3, 4, 5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9, 10, 3, 4, 5, 6, 7, 0,
                                     1, 2, 11, 12, 13, 14, 15, 8, 9, 10);
  return _mm256_shuffle_epi8(x, m);
}
AVX2 __m256i Rot16(__m256i x) {
  const __m256i m = _mm256_setr_epi8(2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15, 8, 9, 2, 3, 4, 5, 6, 7,
                                     0, 1, 10, 11, 12, 13, 14, 15, 8, 9);
  return _mm256_shuffle_epi8(x, m);
}
AVX2 __m256i Rot63(__m256i x) { return _mm256_xor_si256(_mm256_srli_epi64(x, 63), _mm256_add_epi64(x, x)); }

AVX2 void GB(__m256i& a, __m256i& b, __m256i& c, __m256i& d) {
  a = BlaMka(a, b);
  d = Rot32(_mm256_xor_si256(d, a));
  c = BlaMka(c, d);
  b = Rot24(_mm256_xor_si256(b, c));
  a = BlaMka(a, b);
  d = Rot16(_mm256_xor_si256(d, a));
  c = BlaMka(c, d);
  b = Rot63(_mm256_xor_si256(b, c));
}

// P over sixteen words as four rows of four.
AVX2 void P(__m256i& a, __m256i& b, __m256i& c, __m256i& d) {
  GB(a, b, c, d);
  b = _mm256_permute4x64_epi64(b, _MM_SHUFFLE(0, 3, 2, 1));
  c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(1, 0, 3, 2));
  d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(2, 1, 0, 3));
  GB(a, b, c, d);
  b = _mm256_permute4x64_epi64(b, _MM_SHUFFLE(2, 1, 0, 3));
  c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(1, 0, 3, 2));
  d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(0, 3, 2, 1));
}

#undef AVX2

}  // namespace

// The result is written after all reads of the same position, so `ziel` may be `x` or `y`.
__attribute__((target("sse2"))) void GSse2(const Block& x, const Block& y, Block& ziel, bool mitXor,
                                           Block& hilf) {
  auto* r = reinterpret_cast<__m128i*>(hilf.v);
  const auto* px = reinterpret_cast<const __m128i*>(x.v);
  const auto* py = reinterpret_cast<const __m128i*>(y.v);
  auto* pz = reinterpret_cast<__m128i*>(ziel.v);
  for (int i = 0; i < 64; ++i) r[i] = _mm_xor_si128(_mm_load_si128(px + i), _mm_load_si128(py + i));
  for (int z = 0; z < 8; ++z) {
    const int b = 8 * z;
    P(r, {b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7});
  }
  for (int s = 0; s < 8; ++s) P(r, {s, s + 8, s + 16, s + 24, s + 32, s + 40, s + 48, s + 56});
  for (int i = 0; i < 64; ++i) {
    __m128i w = _mm_xor_si128(r[i], _mm_xor_si128(_mm_load_si128(px + i), _mm_load_si128(py + i)));
    if (mitXor) w = _mm_xor_si128(w, _mm_load_si128(pz + i));
    _mm_store_si128(pz + i, w);
  }
}

__attribute__((target("avx2"))) void GAvx2(const Block& x, const Block& y, Block& ziel, bool mitXor,
                                           Block& hilf) {
  auto* r = reinterpret_cast<__m256i*>(hilf.v);
  const auto* px = reinterpret_cast<const __m256i*>(x.v);
  const auto* py = reinterpret_cast<const __m256i*>(y.v);
  auto* pz = reinterpret_cast<__m256i*>(ziel.v);
  for (int i = 0; i < 32; ++i) r[i] = _mm256_xor_si256(_mm256_load_si256(px + i), _mm256_load_si256(py + i));
  for (int z = 0; z < 8; ++z) P(r[4 * z], r[4 * z + 1], r[4 * z + 2], r[4 * z + 3]);
  // A column round takes pairs from two registers, so two of them run side by side: the low
  // halves belong to the even column, the high halves to the odd one.
  for (int k = 0; k < 4; ++k) {
    __m256i g[4], u[4];
    for (int j = 0; j < 4; ++j) {
      g[j] = _mm256_permute2x128_si256(r[k + 8 * j], r[k + 8 * j + 4], 0x20);
      u[j] = _mm256_permute2x128_si256(r[k + 8 * j], r[k + 8 * j + 4], 0x31);
    }
    P(g[0], g[1], g[2], g[3]);
    P(u[0], u[1], u[2], u[3]);
    for (int j = 0; j < 4; ++j) {
      r[k + 8 * j] = _mm256_permute2x128_si256(g[j], u[j], 0x20);
      r[k + 8 * j + 4] = _mm256_permute2x128_si256(g[j], u[j], 0x31);
    }
  }
  for (int i = 0; i < 32; ++i) {
    __m256i w = _mm256_xor_si256(r[i], _mm256_xor_si256(_mm256_load_si256(px + i), _mm256_load_si256(py + i)));
    if (mitXor) w = _mm256_xor_si256(w, _mm256_load_si256(pz + i));
    _mm256_store_si256(pz + i, w);
  }
}

}  // namespace varnek::trust::argon2_wege

#else

namespace varnek::trust::argon2_wege {
// Never chosen here (Moeglich is false); the scalar function keeps the results right anyway.
void GSse2(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf) {
  GSkalar(x, y, ziel, mitXor, hilf);
}
void GAvx2(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf) {
  GSkalar(x, y, ziel, mitXor, hilf);
}
}  // namespace varnek::trust::argon2_wege

#endif
