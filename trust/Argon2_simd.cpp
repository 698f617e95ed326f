// The Argon2 block function on SSE2 (two words a register) and AVX2 (four words). The 1 KiB
// block is a grid of 8 × 8 pairs of words; the row rounds take eight neighbouring pairs, the
// column rounds every eighth pair, so both land on whole registers.
#include "trust/Argon2Wege.h"

#if defined(__x86_64__) || defined(_M_X64)
#include "basis/Vektorbefehle.h"

#include "trust/Drehungen_simd.h"

namespace varnek::trust::argon2_wege {
namespace {

using namespace simd;

// --- SSE2 ---

#define SSE2 __attribute__((target("sse2"))) inline

SSE2 __m128i BlaMka(__m128i x, __m128i y) {
  const __m128i p = _mm_mul_epu32(x, y);
  return _mm_add_epi64(_mm_add_epi64(x, y), _mm_add_epi64(p, p));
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

// P over sixteen words as four rows of four: the column step, the diagonal turn of rows b, c
// and d, the diagonal step, the turn back. One body for both register widths.
#define VARNEK_P(ZIEL, V, DREHE)           \
  ZIEL void P(V& a, V& b, V& c, V& d) {    \
    GB(a, b, c, d);                        \
    b = DREHE(b, _MM_SHUFFLE(0, 3, 2, 1)); \
    c = DREHE(c, _MM_SHUFFLE(1, 0, 3, 2)); \
    d = DREHE(d, _MM_SHUFFLE(2, 1, 0, 3)); \
    GB(a, b, c, d);                        \
    b = DREHE(b, _MM_SHUFFLE(2, 1, 0, 3)); \
    c = DREHE(c, _MM_SHUFFLE(1, 0, 3, 2)); \
    d = DREHE(d, _MM_SHUFFLE(0, 3, 2, 1)); \
  }

VARNEK_P(AVX2, __m256i, _mm256_permute4x64_epi64)

#undef AVX2

// --- AVX-512: two of the P computations side by side, one in each half of a register ---

#define AVX512 __attribute__((target("avx512f,avx2"))) inline

AVX512 __m512i BlaMka(__m512i x, __m512i y) {
  const __m512i p = _mm512_mul_epu32(x, y);
  return _mm512_add_epi64(_mm512_add_epi64(x, y), _mm512_add_epi64(p, p));
}

AVX512 void GB(__m512i& a, __m512i& b, __m512i& c, __m512i& d) {
  a = BlaMka(a, b);
  d = _mm512_ror_epi64(_mm512_xor_si512(d, a), 32);
  c = BlaMka(c, d);
  b = _mm512_ror_epi64(_mm512_xor_si512(b, c), 24);
  a = BlaMka(a, b);
  d = _mm512_ror_epi64(_mm512_xor_si512(d, a), 16);
  c = BlaMka(c, d);
  b = _mm512_ror_epi64(_mm512_xor_si512(b, c), 63);
}

// The turns act within each 256-bit half, so both P computations turn alike.
VARNEK_P(AVX512, __m512i, _mm512_permutex_epi64)

#undef VARNEK_P
#undef AVX512

}  // namespace

// The result is written after all reads of the same position, so `ziel` may be `x` or `y`.
__attribute__((target("sse2"))) void GSse2(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf) {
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

__attribute__((target("avx2"))) void GAvx2(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf) {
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

// The block stays in sixteen registers of eight words. A row round takes two neighbouring P
// computations side by side (one in each 256-bit half); a column round takes the even and
// the odd column of a pair likewise, gathered from two registers by one two-source permute.
__attribute__((target("avx512f,avx2"))) void GAvx512(const Block& x, const Block& y, Block& ziel, bool mitXor, Block&) {
  const auto* px = reinterpret_cast<const __m512i*>(x.v);
  const auto* py = reinterpret_cast<const __m512i*>(y.v);
  auto* pz = reinterpret_cast<__m512i*>(ziel.v);
  __m512i q[16];
  for (int i = 0; i < 16; ++i) q[i] = _mm512_xor_si512(_mm512_loadu_si512(px + i), _mm512_loadu_si512(py + i));
  constexpr int Unten = _MM_SHUFFLE(1, 0, 1, 0), Oben = _MM_SHUFFLE(3, 2, 3, 2);
  for (int z = 0; z < 8; z += 2) {
    __m512i a = _mm512_shuffle_i64x2(q[2 * z], q[2 * z + 2], Unten);
    __m512i b = _mm512_shuffle_i64x2(q[2 * z], q[2 * z + 2], Oben);
    __m512i c = _mm512_shuffle_i64x2(q[2 * z + 1], q[2 * z + 3], Unten);
    __m512i d = _mm512_shuffle_i64x2(q[2 * z + 1], q[2 * z + 3], Oben);
    P(a, b, c, d);
    q[2 * z] = _mm512_shuffle_i64x2(a, b, Unten);
    q[2 * z + 2] = _mm512_shuffle_i64x2(a, b, Oben);
    q[2 * z + 1] = _mm512_shuffle_i64x2(c, d, Unten);
    q[2 * z + 3] = _mm512_shuffle_i64x2(c, d, Oben);
  }
  const __m512i gerade = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
  const __m512i ungerade = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
  const __m512i erste = _mm512_setr_epi64(0, 1, 4, 5, 8, 9, 12, 13);
  const __m512i zweite = _mm512_setr_epi64(2, 3, 6, 7, 10, 11, 14, 15);
  for (int t = 0; t < 2; ++t) {
    __m512i g[4], u[4];
    for (int j = 0; j < 4; ++j) {
      g[j] = _mm512_permutex2var_epi64(q[t + 4 * j], gerade, q[t + 4 * j + 2]);
      u[j] = _mm512_permutex2var_epi64(q[t + 4 * j], ungerade, q[t + 4 * j + 2]);
    }
    P(g[0], g[1], g[2], g[3]);
    P(u[0], u[1], u[2], u[3]);
    for (int j = 0; j < 4; ++j) {
      q[t + 4 * j] = _mm512_permutex2var_epi64(g[j], erste, u[j]);
      q[t + 4 * j + 2] = _mm512_permutex2var_epi64(g[j], zweite, u[j]);
    }
  }
  for (int i = 0; i < 16; ++i) {
    __m512i w = _mm512_ternarylogic_epi64(q[i], _mm512_loadu_si512(px + i), _mm512_loadu_si512(py + i), 0x96);
    if (mitXor) w = _mm512_xor_si512(w, _mm512_loadu_si512(pz + i));
    _mm512_storeu_si512(pz + i, w);
  }
}

}  // namespace varnek::trust::argon2_wege

#else

namespace varnek::trust::argon2_wege {
// Never chosen here (Moeglich is false); the scalar function keeps the results right anyway.
void GSse2(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf) { GSkalar(x, y, ziel, mitXor, hilf); }
void GAvx2(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf) { GSkalar(x, y, ziel, mitXor, hilf); }
void GAvx512(const Block& x, const Block& y, Block& ziel, bool mitXor, Block& hilf) {
  GSkalar(x, y, ziel, mitXor, hilf);
}
}  // namespace varnek::trust::argon2_wege

#endif
