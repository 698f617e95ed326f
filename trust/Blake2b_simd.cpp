// The BLAKE2b compression on SSE2 (a row of four words in two registers) and AVX2 (a row in
// one). The diagonal step turns rows b, c and d by one, two and three words and back.
#include "trust/Blake2bWege.h"

#include "trust/Nullen.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(_M_X64)
// GCC 12's AVX-512 header leaves the "undefined" vectors of its own helpers uninitialised and
// warns about them wherever they are inlined: a known false alarm of the header, not of this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include "trust/Drehungen_simd.h"

namespace varnek::trust::blake2b_wege {
namespace {

using namespace simd;

// --- SSE2 ---

#define SSE2 __attribute__((target("sse2"))) inline

struct Zeilen2 {
  __m128i a0, a1, b0, b1, c0, c1, d0, d1;
};

SSE2 void Halb(__m128i& a, __m128i& b, __m128i& c, __m128i& d, __m128i x, __m128i y) {
  a = _mm_add_epi64(_mm_add_epi64(a, b), x);
  d = Rot32(_mm_xor_si128(d, a));
  c = _mm_add_epi64(c, d);
  b = Rot24(_mm_xor_si128(b, c));
  a = _mm_add_epi64(_mm_add_epi64(a, b), y);
  d = Rot16(_mm_xor_si128(d, a));
  c = _mm_add_epi64(c, d);
  b = Rot63(_mm_xor_si128(b, c));
}

template <std::size_t R>
SSE2 void Runde(Zeilen2& z, const std::uint64_t* m) {
  constexpr const std::uint8_t* s = Sigma[R % 10];
  Halb(z.a0, z.b0, z.c0, z.d0, _mm_set_epi64x(m[s[2]], m[s[0]]), _mm_set_epi64x(m[s[3]], m[s[1]]));
  Halb(z.a1, z.b1, z.c1, z.d1, _mm_set_epi64x(m[s[6]], m[s[4]]), _mm_set_epi64x(m[s[7]], m[s[5]]));
  __m128i e0 = HochTief(z.b0, z.b1), e1 = HochTief(z.b1, z.b0);
  __m128i f0 = HochTief(z.d1, z.d0), f1 = HochTief(z.d0, z.d1);
  Halb(z.a0, e0, z.c1, f0, _mm_set_epi64x(m[s[10]], m[s[8]]), _mm_set_epi64x(m[s[11]], m[s[9]]));
  Halb(z.a1, e1, z.c0, f1, _mm_set_epi64x(m[s[14]], m[s[12]]), _mm_set_epi64x(m[s[15]], m[s[13]]));
  z.b0 = HochTief(e1, e0);
  z.b1 = HochTief(e0, e1);
  z.d0 = HochTief(f0, f1);
  z.d1 = HochTief(f1, f0);
}

template <std::size_t... R>
SSE2 void Runden(Zeilen2& z, const std::uint64_t* m, std::index_sequence<R...>) {
  (Runde<R>(z, m), ...);
}

#undef SSE2

// --- AVX2 ---

#define AVX2 __attribute__((target("avx2"))) inline

AVX2 void Halb(__m256i& a, __m256i& b, __m256i& c, __m256i& d, __m256i x, __m256i y) {
  a = _mm256_add_epi64(_mm256_add_epi64(a, b), x);
  d = Rot32(_mm256_xor_si256(d, a));
  c = _mm256_add_epi64(c, d);
  b = Rot24(_mm256_xor_si256(b, c));
  a = _mm256_add_epi64(_mm256_add_epi64(a, b), y);
  d = Rot16(_mm256_xor_si256(d, a));
  c = _mm256_add_epi64(c, d);
  b = Rot63(_mm256_xor_si256(b, c));
}

template <std::size_t R>
AVX2 void Runde(__m256i& a, __m256i& b, __m256i& c, __m256i& d, const std::uint64_t* m) {
  constexpr const std::uint8_t* s = Sigma[R % 10];
  Halb(a, b, c, d, _mm256_set_epi64x(m[s[6]], m[s[4]], m[s[2]], m[s[0]]),
       _mm256_set_epi64x(m[s[7]], m[s[5]], m[s[3]], m[s[1]]));
  b = _mm256_permute4x64_epi64(b, _MM_SHUFFLE(0, 3, 2, 1));
  c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(1, 0, 3, 2));
  d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(2, 1, 0, 3));
  Halb(a, b, c, d, _mm256_set_epi64x(m[s[14]], m[s[12]], m[s[10]], m[s[8]]),
       _mm256_set_epi64x(m[s[15]], m[s[13]], m[s[11]], m[s[9]]));
  b = _mm256_permute4x64_epi64(b, _MM_SHUFFLE(2, 1, 0, 3));
  c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(1, 0, 3, 2));
  d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(0, 3, 2, 1));
}

template <std::size_t... R>
AVX2 void Runden(__m256i& a, __m256i& b, __m256i& c, __m256i& d, const std::uint64_t* m, std::index_sequence<R...>) {
  (Runde<R>(a, b, c, d, m), ...);
}

#undef AVX2

}  // namespace

// The message words are read in place: x86-64 is little-endian.
__attribute__((target("sse2"))) void VerdichteSse2(std::uint64_t (&h)[8], const std::uint8_t* block,
                                                   const std::uint64_t (&zaehler)[2], bool letzter) {
  std::uint64_t m[16];
  std::memcpy(m, block, sizeof m);
  const auto* ph = reinterpret_cast<const __m128i*>(h);
  const auto* iv = reinterpret_cast<const __m128i*>(IV);
  Zeilen2 z{_mm_loadu_si128(ph),
            _mm_loadu_si128(ph + 1),
            _mm_loadu_si128(ph + 2),
            _mm_loadu_si128(ph + 3),
            _mm_loadu_si128(iv),
            _mm_loadu_si128(iv + 1),
            _mm_xor_si128(_mm_loadu_si128(iv + 2), _mm_set_epi64x(zaehler[1], zaehler[0])),
            _mm_xor_si128(_mm_loadu_si128(iv + 3), _mm_set_epi64x(0, letzter ? -1 : 0))};
  Runden(z, m, std::make_index_sequence<12>{});
  auto* aus = reinterpret_cast<__m128i*>(h);
  _mm_storeu_si128(aus, _mm_xor_si128(_mm_loadu_si128(aus), _mm_xor_si128(z.a0, z.c0)));
  _mm_storeu_si128(aus + 1, _mm_xor_si128(_mm_loadu_si128(aus + 1), _mm_xor_si128(z.a1, z.c1)));
  _mm_storeu_si128(aus + 2, _mm_xor_si128(_mm_loadu_si128(aus + 2), _mm_xor_si128(z.b0, z.d0)));
  _mm_storeu_si128(aus + 3, _mm_xor_si128(_mm_loadu_si128(aus + 3), _mm_xor_si128(z.b1, z.d1)));
  Nullen(m, sizeof m);  // the copy holds input bytes
}

__attribute__((target("avx2"))) void VerdichteAvx2(std::uint64_t (&h)[8], const std::uint8_t* block,
                                                   const std::uint64_t (&zaehler)[2], bool letzter) {
  std::uint64_t m[16];
  std::memcpy(m, block, sizeof m);
  auto* ph = reinterpret_cast<__m256i*>(h);
  const auto* iv = reinterpret_cast<const __m256i*>(IV);
  __m256i a = _mm256_loadu_si256(ph), b = _mm256_loadu_si256(ph + 1);
  __m256i c = _mm256_loadu_si256(iv);
  __m256i d =
      _mm256_xor_si256(_mm256_loadu_si256(iv + 1), _mm256_set_epi64x(0, letzter ? -1 : 0, zaehler[1], zaehler[0]));
  Runden(a, b, c, d, m, std::make_index_sequence<12>{});
  _mm256_storeu_si256(ph, _mm256_xor_si256(_mm256_loadu_si256(ph), _mm256_xor_si256(a, c)));
  _mm256_storeu_si256(ph + 1, _mm256_xor_si256(_mm256_loadu_si256(ph + 1), _mm256_xor_si256(b, d)));
  Nullen(m, sizeof m);
}

}  // namespace varnek::trust::blake2b_wege

#else

namespace varnek::trust::blake2b_wege {
// Never chosen here (Moeglich is false); the scalar function keeps the results right anyway.
void VerdichteSse2(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2], bool letzter) {
  VerdichteSkalar(h, block, zaehler, letzter);
}
void VerdichteAvx2(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2], bool letzter) {
  VerdichteSkalar(h, block, zaehler, letzter);
}
}  // namespace varnek::trust::blake2b_wege

#endif
