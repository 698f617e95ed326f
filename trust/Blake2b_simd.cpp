// The BLAKE2b compression on AVX2: the four rows of the 4 × 4 state of words in four
// registers, G on all four columns at once.
#include "trust/Blake2bWege.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <utility>

#include "trust/Drehungen_simd.h"

namespace varnek::trust::blake2b_wege {
namespace {

using namespace simd;

#define AVX2 __attribute__((target("avx2"), always_inline)) inline

// The message words a and b in both 128-bit lanes, from the registers p[k] that hold the
// words 2k and 2k + 1 in each lane: one instruction or none.
template <int A, int B>
AVX2 __m256i Paar(const __m256i* p) {
  if constexpr (A % 2 == 0 && B == A + 1) {
    return p[A / 2];
  } else if constexpr (A % 2 == 0 && B % 2 == 0) {
    return _mm256_unpacklo_epi64(p[A / 2], p[B / 2]);
  } else if constexpr (A % 2 == 1 && B % 2 == 1) {
    return _mm256_unpackhi_epi64(p[A / 2], p[B / 2]);
  } else if constexpr (A % 2 == 0) {
    return _mm256_blend_epi32(p[A / 2], p[B / 2], 0xCC);
  } else {
    return _mm256_alignr_epi8(p[B / 2], p[A / 2], 8);
  }
}

// (m[I0], m[I1], m[I2], m[I3]), element 0 first.
template <int I0, int I1, int I2, int I3>
AVX2 __m256i Worte(const __m256i* p) {
  const __m256i unten = Paar<I0, I1>(p), oben = Paar<I2, I3>(p);
  return _mm256_blend_epi32(unten, oben, 0xF0);
}

// a + x, held as it is: the compiler would otherwise reassociate the sum to (b + x) + a and
// put two adds after b, the word finished last, on the chain.
AVX2 __m256i Vorab(__m256i a, __m256i x) {
  __m256i s = _mm256_add_epi64(a, x);
  __asm__("" : "+x"(s));
  return s;
}

// G on the four columns. The message word goes onto a first, so that the add waiting for b
// is the only one left on the chain.
AVX2 void Halb(__m256i& a, __m256i& b, __m256i& c, __m256i& d, __m256i x, __m256i y) {
  a = _mm256_add_epi64(Vorab(a, x), b);
  d = Rot32(_mm256_xor_si256(d, a));
  c = _mm256_add_epi64(c, d);
  b = Rot24(_mm256_xor_si256(b, c));
  a = _mm256_add_epi64(Vorab(a, y), b);
  d = Rot16(_mm256_xor_si256(d, a));
  c = _mm256_add_epi64(c, d);
  b = Rot63(_mm256_xor_si256(b, c));
}

// The diagonal step turns rows a, c and d and leaves b, the row finished last, where it is:
// element k then holds (a[k-1], b[k], c[k+1], d[k+2]), and the lane turns wait for no result
// of the chain. The diagonal G calls land in the elements as 3, 0, 1, 2.
template <std::size_t R>
AVX2 void Runde(__m256i& a, __m256i& b, __m256i& c, __m256i& d, const __m256i* p) {
  constexpr const auto& s = Sigma[R % 10];
  Halb(a, b, c, d, Worte<s[0], s[2], s[4], s[6]>(p), Worte<s[1], s[3], s[5], s[7]>(p));
  a = _mm256_permute4x64_epi64(a, _MM_SHUFFLE(2, 1, 0, 3));
  c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(0, 3, 2, 1));
  d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(1, 0, 3, 2));
  Halb(a, b, c, d, Worte<s[14], s[8], s[10], s[12]>(p), Worte<s[15], s[9], s[11], s[13]>(p));
  a = _mm256_permute4x64_epi64(a, _MM_SHUFFLE(0, 3, 2, 1));
  c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(2, 1, 0, 3));
  d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(1, 0, 3, 2));
}

template <std::size_t... R>
AVX2 void Runden(__m256i& a, __m256i& b, __m256i& c, __m256i& d, const __m256i* p, std::index_sequence<R...>) {
  (Runde<R>(a, b, c, d, p), ...);
}

#undef AVX2

}  // namespace

// The message words are read in place (x86-64 is little-endian) into registers; no copy of
// the block is made.
__attribute__((target("avx2"))) void VerdichteAvx2(std::uint64_t (&h)[8], const std::uint8_t* block,
                                                   const std::uint64_t (&zaehler)[2], bool letzter) {
  __m256i p[8];
  for (int k = 0; k < 8; ++k)
    p[k] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block) + k));
  auto* ph = reinterpret_cast<__m256i*>(h);
  const __m256i h0 = _mm256_loadu_si256(ph), h1 = _mm256_loadu_si256(ph + 1);
  __m256i a = h0, b = h1;
  __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(IV));
  __m256i d = _mm256_xor_si256(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(IV) + 1),
      _mm256_set_epi64x(0, letzter ? -1 : 0, static_cast<long long>(zaehler[1]), static_cast<long long>(zaehler[0])));
  Runden(a, b, c, d, p, std::make_index_sequence<12>{});
  _mm256_storeu_si256(ph, _mm256_xor_si256(h0, _mm256_xor_si256(a, c)));
  _mm256_storeu_si256(ph + 1, _mm256_xor_si256(h1, _mm256_xor_si256(b, d)));
}

}  // namespace varnek::trust::blake2b_wege

#else

namespace varnek::trust::blake2b_wege {
// Never chosen here (Moeglich is false); the scalar function keeps the results right anyway.
void VerdichteAvx2(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2], bool letzter) {
  VerdichteSkalar(h, block, zaehler, letzter);
}
}  // namespace varnek::trust::blake2b_wege

#endif
