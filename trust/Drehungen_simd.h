#pragma once
// What the SIMD forms of the Argon2 block function and the BLAKE2b compression share on
// x86-64: the rotations of 64-bit words by 32, 24, 16 and 63 on SSE2 (two words a register)
// and AVX2 (four), and the SSE2 pair of neighbouring halves.
#if defined(__x86_64__) || defined(_M_X64)
#include "basis/Vektorbefehle.h"

namespace varnek::trust::simd {

#define VARNEK_SSE2 __attribute__((target("sse2"))) inline

VARNEK_SSE2 __m128i Rot32(__m128i x) { return _mm_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)); }
VARNEK_SSE2 __m128i Rot24(__m128i x) { return _mm_xor_si128(_mm_srli_epi64(x, 24), _mm_slli_epi64(x, 40)); }
VARNEK_SSE2 __m128i Rot16(__m128i x) { return _mm_xor_si128(_mm_srli_epi64(x, 16), _mm_slli_epi64(x, 48)); }
VARNEK_SSE2 __m128i Rot63(__m128i x) { return _mm_xor_si128(_mm_srli_epi64(x, 63), _mm_add_epi64(x, x)); }
// (a.hi, b.lo)
VARNEK_SSE2 __m128i HochTief(__m128i a, __m128i b) {
  return _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(a), _mm_castsi128_pd(b), 1));
}

#undef VARNEK_SSE2

#define VARNEK_AVX2 __attribute__((target("avx2"))) inline

VARNEK_AVX2 __m256i Rot32(__m256i x) { return _mm256_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)); }
VARNEK_AVX2 __m256i Rot24(__m256i x) {
  const __m256i m = _mm256_setr_epi8(3, 4, 5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9, 10, 3, 4, 5, 6, 7, 0, 1, 2, 11,
                                     12, 13, 14, 15, 8, 9, 10);
  return _mm256_shuffle_epi8(x, m);
}
VARNEK_AVX2 __m256i Rot16(__m256i x) {
  const __m256i m = _mm256_setr_epi8(2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15, 8, 9, 2, 3, 4, 5, 6, 7, 0, 1, 10,
                                     11, 12, 13, 14, 15, 8, 9);
  return _mm256_shuffle_epi8(x, m);
}
VARNEK_AVX2 __m256i Rot63(__m256i x) { return _mm256_xor_si256(_mm256_srli_epi64(x, 63), _mm256_add_epi64(x, x)); }

#undef VARNEK_AVX2

}  // namespace varnek::trust::simd
#endif
