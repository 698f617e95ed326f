/*
 * Turns quantised AV1 levels into residual blocks in two separate steps: Dequantize scales and
 * bounds the levels, Inverse2D runs a one-dimensional kernel over the rows and then over the
 * columns. Dequantize packs its rows with stride min(txWidth, 32) while Inverse2D reads with the
 * full width, so a caller has to spread the rows of 64-wide blocks in between. Both 2D entries
 * meet in Zweidimensional, which works inside the residual buffer. Netz holds the DCT wiring once;
 * Skalar and Vektor supply its arithmetic and must round and saturate alike. Flips are reported by
 * predicates but not applied.
 */
#include "imaging/av1/Av1InverseTransform.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "basis/Vektorbefehle.h"

#include "basis/Fehler.h"

namespace varnek::imaging {
namespace {
#include "imaging/av1/Av1Tabellen.inc"

// Rounding shift: half of 2^n is added before the arithmetic shift, so ties go towards plus
// infinity. With n = 4, 8 becomes 1 and -8 becomes 0. The vector version Rund has to match this
// bit for bit.
std::int64_t Round2(std::int64_t x, std::int32_t n) {
  // A shift of 0 occurs for blocks without a row shift and for lossless ones; without this exit, 1
  // << (n - 1) would shift by -1.
  if (n <= 0) return x;
  return (x + (std::int64_t{1} << (n - 1))) >> n;
}

// Picks the 256-entry section of the quantiser tables. Other depths throw here, which makes this
// the depth check for Dequantize as well.
std::int32_t DepthRow(std::int32_t bitDepth) {
  switch (bitDepth) {
    case 8: return 0;
    case 10: return 1;
    case 12: return 2;
    default: throw basis::BereichFehler("AV1: nur 8, 10 oder 12 Bit.", "bitDepth", std::to_string(bitDepth));
  }
}

// Reverses the lowest bits of x by moving bit i to bit bits - 1 - i: Brev(3, 1) is 4 and Brev(3,
// 6) is 3.
constexpr std::int32_t Brev(std::int32_t bits, std::int32_t x) {
  std::int32_t t = 0;
  for (std::int32_t i = 0; i < bits; ++i) t |= ((x >> i) & 1) << (bits - 1 - i);
  return t;
}

// Cosine scaled by 4096 with 256 steps to the full turn. The table covers the first quarter, 0 to
// 64, and the other quarters follow by mirroring and sign: angle 100 gives -Cos128_Lookup[28].
constexpr std::int64_t Cos128(std::int32_t angle) {
  // The mask wraps angles past a full turn and negative ones too, which Sin128 relies on: -32
  // becomes 224 and reads entry 32.
  const std::int32_t a = angle & 255;
  if (a <= 64) return Cos128_Lookup[a];
  if (a <= 128) return -Cos128_Lookup[128 - a];
  if (a <= 192) return -Cos128_Lookup[a - 128];
  return Cos128_Lookup[256 - a];
}

// A sine is the cosine a quarter turn earlier, 64 steps here, so no second table is needed.
constexpr std::int64_t Sin128(std::int32_t angle) { return Cos128(angle - 64); }

// The butterfly rotation, with the pair exchanged afterwards when flip is set.
inline void B(std::int64_t* t, std::int32_t a, std::int32_t b, std::int32_t angle, bool flip) {
  const std::int64_t c = Cos128(angle);
  const std::int64_t s = Sin128(angle);
  // Both inputs are saved first because each output needs both of them. The two products are
  // summed before the single rounding; rounding them one by one would change results.
  const std::int64_t ta = t[a];
  const std::int64_t tb = t[b];
  const std::int64_t x = Round2(ta * c - tb * s, 12);
  const std::int64_t y = Round2(ta * s + tb * c, 12);
  t[a] = flip ? y : x;
  t[b] = flip ? x : y;
}

// The Hadamard step, saturated to [lo, hi].
inline void H(std::int64_t* t, std::int32_t a, std::int32_t b, bool flip, std::int64_t lo, std::int64_t hi) {
  // Swapping the indices moves the sum to the old b and leaves old t[b] - t[a] in the old a, so
  // flip changes the sign of the difference as well as its place.
  if (flip) std::swap(a, b);
  const std::int64_t x = t[a];
  const std::int64_t y = t[b];
  t[a] = std::clamp(x + y, lo, hi);
  t[b] = std::clamp(x - y, lo, hi);
}

template <std::int32_t N>
constexpr std::array<std::uint8_t, (1 << N)> brevTabelle = [] {
  // Entries fit a byte because N is at most 6 here, so the largest index is 63.
  std::array<std::uint8_t, (1 << N)> a{};
  for (std::int32_t i = 0; i < (1 << N); ++i) a[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(Brev(N, i));
  return a;
}();

// The butterfly stages of one DCT length after the input permutation, on values of the
// operations o (scalar, or four columns in vector lanes): loop bounds and angles known at
// compile time.
template <std::int32_t n, typename O>
inline void Netz(typename O::V* t, const O& o) {
  // Elements 32 to 63 exist only for length 64, 16 to 31 from length 32 on, and so on down. The
  // blocks below interleave the stages of these ranges; steps that touch the same elements depend
  // on their order, so they cannot be regrouped by length.
  if constexpr (n == 6) {
    for (int i = 0; i < 16; ++i) o.B(t, 32 + i, 63 - i, 63 - 4 * brevTabelle<4>[static_cast<std::size_t>(i)], false);
  }
  if constexpr (n >= 5) {
    // Angles follow bit-reversed order: i = 0 rotates the pair 16, 31 by 6 + (7 << 3) = 62, and i
    // = 7 rotates 23, 24 by 6.
    for (int i = 0; i < 8; ++i)
      o.B(t, 16 + i, 31 - i, 6 + (brevTabelle<3>[static_cast<std::size_t>(7 - i)] << 3), false);
  }
  if constexpr (n == 6) {
    // Neighbouring pairs alternate the flip, so the sums land at 32, 35, 36, 39 and so on, where
    // the following rotations expect them.
    for (int i = 0; i < 16; ++i) o.H(t, 32 + i * 2, 33 + i * 2, (i & 1) != 0);
  }
  if constexpr (n >= 4) {
    for (int i = 0; i < 4; ++i)
      o.B(t, 8 + i, 15 - i, 12 + (brevTabelle<2>[static_cast<std::size_t>(3 - i)] << 4), false);
  }
  if constexpr (n >= 5) {
    for (int i = 0; i < 8; ++i) o.H(t, 16 + 2 * i, 17 + 2 * i, (i & 1) != 0);
  }
  if constexpr (n == 6) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 2; ++j)
        o.B(t, 62 - i * 4 - j, 33 + i * 4 + j, 60 - 16 * brevTabelle<2>[static_cast<std::size_t>(i)] + 64 * j, true);
    }
  }
  if constexpr (n >= 3) {
    // Two rotations of the odd part of length 8: the pair 4, 7 by 56 and the pair 5, 6 by 24.
    for (int i = 0; i < 2; ++i) o.B(t, 4 + i, 7 - i, 56 - 32 * i, false);
  }
  if constexpr (n >= 4) {
    for (int i = 0; i < 4; ++i) o.H(t, 8 + 2 * i, 9 + 2 * i, (i & 1) != 0);
  }
  if constexpr (n >= 5) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) o.B(t, 30 - 4 * i - j, 17 + 4 * i + j, 24 + (j << 6) + ((1 - i) << 5), true);
    }
  }
  if constexpr (n == 6) {
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 2; ++j) o.H(t, 32 + i * 4 + j, 35 + i * 4 - j, (i & 1) != 0);
    }
  }
  // The core of every length. Pair 0, 1 turns by 32, where sine and cosine are equal; with the
  // flip, t[0] receives the scaled sum and t[1] the scaled difference. Pair 2, 3 turns by 48
  // without a flip.
  for (int i = 0; i < 2; ++i) o.B(t, 2 * i, 2 * i + 1, 32 + 16 * i, i == 0);
  if constexpr (n >= 3) {
    for (int i = 0; i < 2; ++i) o.H(t, 4 + 2 * i, 5 + 2 * i, i != 0);
  }
  if constexpr (n >= 4) {
    for (int i = 0; i < 2; ++i) o.B(t, 14 - i, 9 + i, 48 + 64 * i, true);
  }
  if constexpr (n >= 5) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 2; ++j) o.H(t, 16 + 4 * i + j, 19 + 4 * i - j, (i & 1) != 0);
    }
  }
  if constexpr (n == 6) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 4; ++j) o.B(t, 61 - i * 8 - j, 34 + i * 8 + j, 56 - i * 32 + (j >> 1) * 64, true);
    }
  }
  // This finishes the 4-point result in t[0] to t[3]. The later unflipped steps over i and 7 - i,
  // 15 - i, 31 - i and 63 - i each join a finished shorter DCT with its odd part, doubling the
  // length.
  for (int i = 0; i < 2; ++i) o.H(t, i, 3 - i, false);
  if constexpr (n >= 3) o.B(t, 6, 5, 32, true);
  if constexpr (n >= 4) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) o.H(t, 8 + 4 * i + j, 11 + 4 * i - j, i != 0);
    }
  }
  if constexpr (n >= 5) {
    for (int i = 0; i < 4; ++i) o.B(t, 29 - i, 18 + i, 48 + (i >> 1) * 64, true);
  }
  if constexpr (n == 6) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) o.H(t, 32 + 8 * i + j, 39 + 8 * i - j, (i & 1) != 0);
    }
  }
  if constexpr (n >= 3) {
    // Elements 4 to 7 must have passed the rotation of 6 and 5 above before they are merged here.
    for (int i = 0; i < 4; ++i) o.H(t, i, 7 - i, false);
  }
  if constexpr (n >= 4) {
    for (int i = 0; i < 2; ++i) o.B(t, 13 - i, 10 + i, 32, true);
  }
  if constexpr (n >= 5) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 4; ++j) o.H(t, 16 + i * 8 + j, 23 + i * 8 - j, i != 0);
    }
  }
  if constexpr (n == 6) {
    // The angle changes halfway: the pairs 59, 36 to 56, 39 turn by 48, the pairs 55, 40 to 52, 43
    // by 112.
    for (int i = 0; i < 8; ++i) o.B(t, 59 - i, 36 + i, i < 4 ? 48 : 112, true);
  }
  if constexpr (n >= 4) {
    for (int i = 0; i < 8; ++i) o.H(t, i, 15 - i, false);
  }
  if constexpr (n >= 5) {
    for (int i = 0; i < 4; ++i) o.B(t, 27 - i, 20 + i, 32, true);
  }
  if constexpr (n == 6) {
    for (int i = 0; i < 8; ++i) {
      // The two quarters of the odd half fold in opposite directions: sums go to 32 to 39 in the
      // lower one and to 56 to 63 in the upper one.
      o.H(t, 32 + i, 47 - i, false);
      o.H(t, 48 + i, 63 - i, true);
    }
  }
  if constexpr (n >= 5) {
    for (int i = 0; i < 16; ++i) o.H(t, i, 31 - i, false);
  }
  if constexpr (n == 6) {
    for (int i = 0; i < 8; ++i) o.B(t, 55 - i, 40 + i, 32, true);
  }
  if constexpr (n == 6) {
    // Last merge of length 64: output i is the sum and output 63 - i the difference of the even
    // and the odd half.
    for (int i = 0; i < 32; ++i) o.H(t, i, 63 - i, false);
  }
}

// Scalar arithmetic for Netz: one value per element, with the saturation bounds carried along so
// that the network need not know them.
struct Skalar {
  using V = std::int64_t;
  std::int64_t Lo, Hi;
  void B(V* t, std::int32_t a, std::int32_t b, std::int32_t angle, bool flip) const {
    // The qualification is needed: a plain B would find this member, whose parameters are the
    // same, and recurse without end.
    varnek::imaging::B(t, a, b, angle, flip);
  }
  void H(V* t, std::int32_t a, std::int32_t b, bool flip) const { varnek::imaging::H(t, a, b, flip, Lo, Hi); }
};

// One DCT length on scalars.
template <std::int32_t n>
void Dct(std::int64_t* t, std::int32_t r) {
  constexpr std::int32_t n0 = 1 << n;
  // The range of a signed r-bit number: r = 8 gives -128 to 127.
  const std::int64_t lo = -(std::int64_t{1} << (r - 1));
  const std::int64_t hi = (std::int64_t{1} << (r - 1)) - 1;
  bool nurDc = true;
  for (std::int32_t i = 1; i < n0; ++i) nurDc = nurDc && t[i] == 0;
  if (nurDc) {
    // Every stage but the first rotation adds or subtracts zeros, and saturating twice is
    // saturating once: each output is the rotated DC value, saturated.
    const std::int64_t v = std::clamp(Round2(t[0] * Cos128(32), 12), lo, hi);
    for (std::int32_t i = 0; i < n0; ++i) t[i] = v;
    return;
  }
  // The permutation reads from a copy, since writing t in place would overwrite inputs that are
  // still to be fetched.
  std::array<std::int64_t, n0> kopie;
  std::copy_n(t, n0, kopie.begin());
  for (std::int32_t i = 0; i < n0; ++i) t[i] = kopie[brevTabelle<n>[static_cast<std::size_t>(i)]];
  Netz<n>(t, Skalar{lo, hi});
}
#if defined(__x86_64__) || defined(_M_X64)
// Compiles single functions for AVX2 while the rest of the file keeps the baseline instruction
// set. Such code may run only after Avx2() has returned true.
#define VARNEK_AVX2 __attribute__((target("avx2")))
// Four columns in the 64-bit lanes. The products take the low 32 bits of each lane: exact, since
// the column pass starts from values saturated to at most 20 bits and its six rotation stages
// grow them by at most 2 each, far below 2^31.
struct Vektor {
  using V = __m256i;
  V Lo, Hi;

  template <std::int32_t k>
  VARNEK_AVX2 static V Rund(V x) {
    // Lane-wise Round2. Here k must lie between 1 and 63, as there is no exit for a shift of zero.
    x = _mm256_add_epi64(x, _mm256_set1_epi64x(std::int64_t{1} << (k - 1)));
    // AVX2 has no arithmetic 64-bit shift: the logical one with the sign bits put back.
    const V negativ = _mm256_cmpgt_epi64(_mm256_setzero_si256(), x);
    // Example with k = 4 and x = -24: after adding 8 it is -16, the logical shift leaves four zero
    // bits on top, and the mask shifted left by 60 fills them with ones, giving -1.
    return _mm256_or_si256(_mm256_srli_epi64(x, k), _mm256_slli_epi64(negativ, 64 - k));
  }
  // AVX2 lacks a 64-bit minimum and maximum, so each bound is a compare and a blend. The compare
  // sets a lane to all ones or all zeros, hence the bytewise blend selects whole lanes.
  VARNEK_AVX2 static V Saettige(V x, V lo, V hi) {
    x = _mm256_blendv_epi8(x, lo, _mm256_cmpgt_epi64(lo, x));
    return _mm256_blendv_epi8(x, hi, _mm256_cmpgt_epi64(x, hi));
  }
  VARNEK_AVX2 void B(V* t, std::int32_t a, std::int32_t b, std::int32_t angle, bool flip) const {
    const V c = _mm256_set1_epi64x(Cos128(angle));
    const V s = _mm256_set1_epi64x(Sin128(angle));
    const V ta = t[a];
    const V tb = t[b];
    // _mm256_mul_epi32 multiplies the signed low halves and yields full 64-bit products, so sum
    // and rounding lose nothing as long as the inputs fit 32 bits.
    const V x = Rund<12>(_mm256_sub_epi64(_mm256_mul_epi32(ta, c), _mm256_mul_epi32(tb, s)));
    const V y = Rund<12>(_mm256_add_epi64(_mm256_mul_epi32(ta, s), _mm256_mul_epi32(tb, c)));
    t[a] = flip ? y : x;
    t[b] = flip ? x : y;
  }
  VARNEK_AVX2 void H(V* t, std::int32_t a, std::int32_t b, bool flip) const {
    // Swap, sum, difference and saturation mirror the scalar H; a deviation here would make the
    // residual depend on the processor.
    if (flip) std::swap(a, b);
    const V x = t[a];
    const V y = t[b];
    t[a] = Saettige(_mm256_add_epi64(x, y), Lo, Hi);
    t[b] = Saettige(_mm256_sub_epi64(x, y), Lo, Hi);
  }
};

// The DCT column pass of a block four columns at a time, with the scalar pass's DC shortcut
// and final rounding. Flattened so that the network's steps are inlined into the AVX2 code.
template <std::int32_t n>
VARNEK_AVX2 __attribute__((flatten)) void SpaltenAvx2(std::int64_t* rest, std::int32_t w, std::int32_t r) {
  constexpr std::int32_t n0 = 1 << n;
  const Vektor o{_mm256_set1_epi64x(-(std::int64_t{1} << (r - 1))),
                 _mm256_set1_epi64x((std::int64_t{1} << (r - 1)) - 1)};
  // Address of the four values from column j on in row i. The row is widened before the
  // multiplication; the accesses below are unaligned ones, as the caller's buffer promises no
  // alignment for vectors.
  const auto stelle = [rest, w](std::int32_t i, std::int32_t j) {
    return reinterpret_cast<__m256i*>(rest + static_cast<std::ptrdiff_t>(i) * w + j);
  };
  // Steps of four need w to be a multiple of 4, which holds for transform widths of 4 to 64.
  for (std::int32_t j = 0; j < w; j += 4) {
    __m256i t[n0];
    __m256i rest0 = _mm256_setzero_si256();
    for (std::int32_t i = 0; i < n0; ++i) {
      // Loading row brev(i) into t[i] does the input permutation on the way. All rows are in t
      // before the first store, so writing back to the same buffer is harmless.
      t[i] = _mm256_loadu_si256(stelle(brevTabelle<n>[static_cast<std::size_t>(i)], j));
      // Gathers the bits of all rows but the first; bit reversal maps 0 to 0, so t[0] is the DC
      // row.
      if (i > 0) rest0 = _mm256_or_si256(rest0, t[i]);
    }
    // The shortcut needs all four columns free of AC values. If one has some, its neighbours go
    // through the full network too, which gives them the same result.
    if (_mm256_testz_si256(rest0, rest0)) {
      const __m256i v =
          Vektor::Saettige(Vektor::Rund<12>(_mm256_mul_epi32(t[0], _mm256_set1_epi64x(Cos128(32)))), o.Lo, o.Hi);
      for (std::int32_t i = 0; i < n0; ++i) t[i] = v;
    } else {
      Netz<n>(t, o);
    }
    // Includes the final rounding by 4 bits, so the caller must not round again.
    for (std::int32_t i = 0; i < n0; ++i) _mm256_storeu_si256(stelle(i, j), Vektor::Rund<4>(t[i]));
  }
}
#undef VARNEK_AVX2

// Turns the run-time log2 height into the template argument. The default stands for 6; n is
// expected to be 2 to 6.
void SpaltenVektor(std::int64_t* rest, std::int32_t w, std::int32_t n, std::int32_t r) {
  switch (n) {
    case 2: SpaltenAvx2<2>(rest, w, r); break;
    case 3: SpaltenAvx2<3>(rest, w, r); break;
    case 4: SpaltenAvx2<4>(rest, w, r); break;
    case 5: SpaltenAvx2<5>(rest, w, r); break;
    default: SpaltenAvx2<6>(rest, w, r); break;
  }
}

bool Avx2() {
  // The processor is asked once, at the first call; later calls return the stored answer.
  static const bool da = __builtin_cpu_supports("avx2");
  return da;
}
#else
// Keeps the call in Zweidimensional compilable on other processors. It is not reached there,
// because Avx2() returns false.
void SpaltenVektor(std::int64_t*, std::int32_t, std::int32_t, std::int32_t) {}
bool Avx2() { return false; }
#endif

// Scalar counterpart of SpaltenVektor's dispatch. Values outside 2 to 5 run as length 64, so
// InverseDct checks n beforehand.
void DctN(std::int64_t* t, std::int32_t n, std::int32_t r) {
  switch (n) {
    case 2: Dct<2>(t, r); break;
    case 3: Dct<3>(t, r); break;
    case 4: Dct<4>(t, r); break;
    case 5: Dct<5>(t, r); break;
    default: Dct<6>(t, r); break;
  }
}

// Interleaves the inputs from both ends: for length 8, the new order takes elements 7, 0, 5, 2, 3,
// 4, 1, 6. The copy holds 16 values, so n may be at most 4.
void AdstInputPermutation(std::int64_t* t, std::int32_t n) {
  std::array<std::int64_t, 16> kopie{};
  const std::int32_t n0 = 1 << n;
  std::copy_n(t, n0, kopie.begin());
  for (std::int32_t i = 0; i < n0; ++i) {
    const std::int32_t idx = (i & 1) != 0 ? i - 1 : n0 - i - 1;
    t[static_cast<std::size_t>(i)] = kopie[static_cast<std::size_t>(idx)];
  }
}

void AdstOutputPermutation(std::int64_t* t, std::int32_t n) {
  std::array<std::int64_t, 16> kopie{};
  const std::int32_t n0 = 1 << n;
  std::copy_n(t, n0, kopie.begin());
  for (std::int32_t i = 0; i < n0; ++i) {
    // The bits of i are combined into its Gray code and reversed, then shifted down for length 8.
    // With n = 3, i = 2 gives c = d = 1, so 12 >> 1 = 6 is read.
    const std::int32_t a = (i >> 3) & 1;
    const std::int32_t b = ((i >> 2) & 1) ^ ((i >> 3) & 1);
    const std::int32_t c = ((i >> 1) & 1) ^ ((i >> 2) & 1);
    const std::int32_t d = (i & 1) ^ ((i >> 1) & 1);
    const std::int32_t idx = ((d << 3) | (c << 2) | (b << 1) | a) >> (4 - n);
    const std::int64_t v = kopie[static_cast<std::size_t>(idx)];
    // Odd outputs change sign: for length 8, t[1] becomes -kopie[4].
    t[static_cast<std::size_t>(i)] = (i & 1) != 0 ? -v : v;
  }
}

// Four-point ADST as a direct matrix product with shared terms. Unlike the longer ones it takes no
// range and does not saturate. A lone t[0] = 4096 yields 1321, 2482, 3344, 3803.
void InverseAdst4(std::int64_t* t) {
  constexpr std::int64_t s1 = 1321, s2 = 2482, s3 = 3344, s4 = 3803;
  std::int64_t s[7] = {s1 * t[0], s2 * t[0], s3 * t[1], s4 * t[2], s1 * t[2], s2 * t[3], s4 * t[3]};
  const std::int64_t a7 = t[0] - t[2];
  const std::int64_t b7 = a7 + t[3];
  // The order matters: s[3] must be added to s[0] before it is overwritten by s[2], and s[2] must
  // be moved before it receives its own output.
  s[0] += s[3];
  s[1] -= s[4];
  s[3] = s[2];
  s[2] = s3 * b7;
  s[0] += s[5];
  s[1] -= s[6];
  const std::int64_t x0 = s[0] + s[3];
  const std::int64_t x1 = s[1] + s[3];
  const std::int64_t x2 = s[2];
  // Reusing both sums gives 3803 t[0] - 3344 t[1] + 2482 t[2] - 1321 t[3], since 1321 + 2482 =
  // 3803.
  const std::int64_t x3 = s[0] + s[1] - s[3];
  t[0] = Round2(x0, 12);
  t[1] = Round2(x1, 12);
  t[2] = Round2(x2, 12);
  t[3] = Round2(x3, 12);
}

void InverseAdst8(std::int64_t* t, std::int32_t r) {
  const std::int64_t lo = -(std::int64_t{1} << (r - 1));
  const std::int64_t hi = (std::int64_t{1} << (r - 1)) - 1;
  // Permutation, then rotations and saturating Hadamard steps in turn, with the spacing shrinking
  // from 4 to 2, then the signed output permutation.
  AdstInputPermutation(t, 3);
  for (int i = 0; i < 4; ++i) B(t, 2 * i, 2 * i + 1, 60 - 16 * i, true);
  for (int i = 0; i < 4; ++i) H(t, i, 4 + i, false, lo, hi);
  // The second pair runs backwards: i = 0 rotates 4, 5 by 48 and i = 1 rotates 7, 6 by 16.
  // Exchanging its indices would change the signs.
  for (int i = 0; i < 2; ++i) B(t, 4 + 3 * i, 5 + i, 48 - 32 * i, true);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) H(t, 4 * j + i, 2 + 4 * j + i, false, lo, hi);
  }
  for (int i = 0; i < 2; ++i) B(t, 2 + 4 * i, 3 + 4 * i, 32, true);
  AdstOutputPermutation(t, 3);
}

void InverseAdst16(std::int64_t* t, std::int32_t r) {
  const std::int64_t lo = -(std::int64_t{1} << (r - 1));
  const std::int64_t hi = (std::int64_t{1} << (r - 1)) - 1;
  AdstInputPermutation(t, 4);
  // Same scheme as length 8 with one more round: Hadamard spacings 8, 4 and 2, each followed by
  // rotations.
  for (int i = 0; i < 8; ++i) B(t, 2 * i, 2 * i + 1, 62 - 8 * i, true);
  for (int i = 0; i < 8; ++i) H(t, i, 8 + i, false, lo, hi);
  for (int i = 0; i < 2; ++i) {
    B(t, 8 + 2 * i, 9 + 2 * i, 56 - 32 * i, true);
    // The upper pairs are given in descending order, 13, 12 by 8 and 15, 14 by 40, against 8, 9 by
    // 56 and 10, 11 by 24.
    B(t, 13 + 2 * i, 12 + 2 * i, 8 + 32 * i, true);
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 2; ++j) H(t, 8 * j + i, 4 + 8 * j + i, false, lo, hi);
  }
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) B(t, 4 + 8 * j + 3 * i, 5 + 8 * j + i, 48 - 32 * i, true);
  }
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 4; ++j) H(t, 4 * j + i, 2 + 4 * j + i, false, lo, hi);
  }
  for (int i = 0; i < 4; ++i) B(t, 2 + 4 * i, 3 + 4 * i, 32, true);
  AdstOutputPermutation(t, 4);
}

void Pruefe(std::span<std::int64_t> t, std::int32_t n, std::int32_t kleinst, std::int32_t groesst) {
  // The range tests come first, so the shift is not evaluated for a negative or oversized n.
  if (n < kleinst || n > groesst || t.size() < (std::size_t{1} << n)) {
    throw basis::BereichFehler("AV1: Die Transformation braucht 2^" + std::to_string(n) + " Werte.", "n");
  }
}

}  // namespace

namespace Av1Dequantization {

std::int32_t DcQuant(std::int32_t qindex, std::int32_t bitDepth) {
  // An index outside 0 to 255 takes the nearest end of its depth's section instead of reading into
  // the neighbouring one.
  return Dc_Qlookup[DepthRow(bitDepth) * 256 + std::clamp(qindex, 0, 255)];
}

std::int32_t AcQuant(std::int32_t qindex, std::int32_t bitDepth) {
  return Ac_Qlookup[DepthRow(bitDepth) * 256 + std::clamp(qindex, 0, 255)];
}

// Extra divisor for large blocks. It is a list and not a rule by area: 16 x 32 gets 2, while 8 x
// 64 with as many values gets 1.
std::int32_t Denominator(std::int32_t width, std::int32_t height) noexcept {
  const auto ist = [&](std::int32_t w, std::int32_t h) { return width == w && height == h; };
  if (ist(32, 64) || ist(64, 32) || ist(64, 64)) return 4;
  if (ist(16, 32) || ist(16, 64) || ist(32, 16) || ist(32, 32) || ist(64, 16)) return 2;
  return 1;
}

bool IsTransformEdge(std::int32_t n) noexcept { return n == 4 || n == 8 || n == 16 || n == 32 || n == 64; }

std::vector<std::int32_t> Dequantize(std::span<const std::int32_t> coefficients, std::int32_t txWidth,
                                     std::int32_t txHeight, std::int32_t dcQindex, std::int32_t acQindex,
                                     std::int32_t bitDepth) {
  // Invalid edges allocate nothing and leave the error to the checking overload below, so no size
  // is computed from unchecked numbers.
  std::vector<std::int32_t> aus(IsTransformEdge(txWidth) && IsTransformEdge(txHeight)
                                    ? static_cast<std::size_t>(std::min(txWidth, 32) * std::min(txHeight, 32))
                                    : 0);
  Dequantize(coefficients, txWidth, txHeight, dcQindex, acQindex, bitDepth, aus);
  return aus;
}

void Dequantize(std::span<const std::int32_t> coefficients, std::int32_t txWidth, std::int32_t txHeight,
                std::int32_t dcQindex, std::int32_t acQindex, std::int32_t bitDepth, std::span<std::int32_t> out) {
  if (!IsTransformEdge(txWidth)) {
    throw basis::BereichFehler("AV1: 4 bis 64 als Zweierpotenz.", "txWidth", std::to_string(txWidth));
  }
  if (!IsTransformEdge(txHeight)) {
    throw basis::BereichFehler("AV1: 4 bis 64 als Zweierpotenz.", "txHeight", std::to_string(txHeight));
  }
  // At most 32 x 32 levels are coded: a 64 x 16 block has 32 x 16 = 512 of them.
  const std::int32_t tw = std::min(txWidth, 32);
  const std::int32_t th = std::min(txHeight, 32);
  const std::size_t anzahl = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th);
  if (coefficients.size() < anzahl) {
    throw basis::BereichFehler("AV1: " + std::to_string(txWidth) + "x" + std::to_string(txHeight) + " braucht " +
                                   std::to_string(anzahl) + " Koeffizienten.",
                               "coefficients", std::to_string(coefficients.size()));
  }
  if (out.size() < anzahl) throw basis::BereichFehler("AV1: das Ziel ist zu klein.", "out");
  // A wrong bit depth throws here, before grenze is shifted by it and before anything is written
  // to out.
  const std::int64_t dc = DcQuant(dcQindex, bitDepth);
  const std::int64_t ac = AcQuant(acQindex, bitDepth);
  const std::int64_t nenner = Denominator(txWidth, txHeight);
  // Bound of the signed result: 8 bits give 1 << 15, so values end up in -32768 to 32767.
  const std::int64_t grenze = std::int64_t{1} << (bitDepth + 7);
  for (std::size_t k = 0; k < anzahl; ++k) {
    if (coefficients[k] == 0) {
      out[k] = 0;
      continue;
    }
    // The quantiser is 64 bits wide, which makes the product 64-bit too. Only position 0 takes the
    // DC quantiser.
    const std::int64_t p = coefficients[k] * (k == 0 ? dc : ac);
    // Mask and division act on the magnitude and the sign returns afterwards, so results truncate
    // towards zero: level -1 with quantiser 29247 and divisor 2 gives -14623.
    std::int64_t m = ((p < 0 ? -p : p) & 0xFFFFFF) / nenner;
    if (p < 0) m = -m;
    out[k] = static_cast<std::int32_t>(std::clamp(m, -grenze, grenze - 1));
  }
}

}  // namespace Av1Dequantization

namespace Av1InverseTransform {

using T = Av1TransformType;

// Type names put the column transform first: AdstDct means ADST columns and DCT rows. A type
// matched by neither the DCT nor the ADST predicate of a pass uses the identity there.
bool RowIsDct(T t) noexcept { return t == T::DctDct || t == T::AdstDct || t == T::FlipadstDct || t == T::HDct; }
// Flipped types count as ADST because they share its kernel; the mirroring is a separate matter of
// the flip predicates.
bool RowIsAdst(T t) noexcept {
  return t == T::DctAdst || t == T::AdstAdst || t == T::DctFlipadst || t == T::FlipadstFlipadst ||
         t == T::AdstFlipadst || t == T::FlipadstAdst || t == T::HAdst || t == T::HFlipadst;
}
bool ColumnIsDct(T t) noexcept { return t == T::DctDct || t == T::DctAdst || t == T::DctFlipadst || t == T::VDct; }
bool ColumnIsAdst(T t) noexcept {
  return t == T::AdstDct || t == T::AdstAdst || t == T::FlipadstDct || t == T::FlipadstFlipadst ||
         t == T::AdstFlipadst || t == T::FlipadstAdst || t == T::VAdst || t == T::VFlipadst;
}
// An up-down flip belongs to the column transform, a left-right flip to the row transform.
bool FlipUpDown(T t) noexcept {
  return t == T::FlipadstDct || t == T::FlipadstFlipadst || t == T::FlipadstAdst || t == T::VFlipadst;
}
bool FlipLeftRight(T t) noexcept {
  return t == T::DctFlipadst || t == T::FlipadstFlipadst || t == T::AdstFlipadst || t == T::HFlipadst;
}

std::int32_t WidthLog2(Av1TransformSize s) { return Tx_Width_Log2[static_cast<std::size_t>(s)]; }
std::int32_t HeightLog2(Av1TransformSize s) { return Tx_Height_Log2[static_cast<std::size_t>(s)]; }

void InverseDct(std::span<std::int64_t> t, std::int32_t n, std::int32_t r) {
  Pruefe(t, n, 2, 6);
  DctN(t.data(), n, r);
}

// Longer than 16 does not occur in a valid stream; it then transforms the first 16 values.
void InverseAdst(std::span<std::int64_t> t, std::int32_t n, std::int32_t r) {
  // The check is capped at 4, so a larger n needs just 16 values and falls through to the 16-point
  // kernel.
  Pruefe(t, std::min(n, 4), 2, 4);
  if (n == 2) {
    InverseAdst4(t.data());
  } else if (n == 3) {
    InverseAdst8(t.data(), r);
  } else {
    InverseAdst16(t.data(), r);
  }
}

// Scales by a length-dependent factor: about 1.414 for 4, 2 for 8, about 2.828 for 16, and 4 for
// 32 and 64. For length 4, 1000 becomes 1414. Nothing is saturated here.
void InverseIdentity(std::span<std::int64_t> t, std::int32_t n) {
  Pruefe(t, n, 2, 6);
  for (std::size_t i = 0; i < (std::size_t{1} << n); ++i) {
    if (n == 2) {
      t[i] = Round2(t[i] * 5793, 12);
    } else if (n == 3) {
      t[i] *= 2;
    } else if (n == 4) {
      t[i] = Round2(t[i] * 11586, 12);
    } else {
      t[i] *= 4;
    }
  }
}

void InverseWalshHadamard(std::span<std::int64_t> t, std::int32_t shift) {
  if (t.size() < 4) throw basis::BereichFehler("AV1: Die Transformation braucht 2^2 Werte.", "t");
  // The inputs are taken in the order a, c, d, b. With shift 2, an input of 16, 0, 0, 0 gives a =
  // 4 and e = 2, and all four outputs become 2.
  std::int64_t a = t[0] >> shift;
  std::int64_t c = t[1] >> shift;
  std::int64_t d = t[2] >> shift;
  std::int64_t b = t[3] >> shift;
  a += c;
  d -= b;
  const std::int64_t e = (a - d) >> 1;
  b = e - b;
  c = e - c;
  a -= b;
  d += c;
  t[0] = a;
  t[1] = b;
  t[2] = c;
  t[3] = d;
}

std::vector<std::int64_t> Inverse2D(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
                                    std::int32_t bitDepth, bool lossless) {
  const auto index = static_cast<std::size_t>(size);
  // The tables are indexed in the next line to size the result, so the check is needed here as
  // well as in Zweidimensional.
  if (index > 18) throw basis::BereichFehler("AV1: unbekannte Transformationsgroesse.", "size");
  std::vector<std::int64_t> rest(std::size_t{1} << (Tx_Width_Log2[index] + Tx_Height_Log2[index]));
  Inverse2D(dequant, size, type, bitDepth, lossless, rest);
  return rest;
}

namespace {

// The kernel of one pass, chosen once per block and not anew for every row or column.
enum class Art { Wht, Dct, Adst, Identitaet };

// Runs one kernel in place without the range checks of the public entries; t has to hold 2^n
// values. whtSchiebung matters to Wht alone, which in turn ignores n and r.
void Eindimensional(Art art, std::int64_t* t, std::int32_t n, std::int32_t r, std::int32_t whtSchiebung) {
  switch (art) {
    case Art::Wht: InverseWalshHadamard(std::span<std::int64_t>(t, 4), whtSchiebung); break;
    case Art::Dct: DctN(t, n, r); break;
    case Art::Adst:
      // Longer than 16 does not occur in a valid stream; then the first 16 values are transformed.
      if (n == 2)
        InverseAdst4(t);
      else if (n == 3)
        InverseAdst8(t, r);
      else
        InverseAdst16(t, r);
      break;
    case Art::Identitaet: InverseIdentity(std::span<std::int64_t>(t, std::size_t{1} << n), n); break;
  }
}

void Zweidimensional(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
                     std::int32_t bitDepth, bool lossless, std::span<std::int64_t> residual, bool vektor);

}  // namespace

void Inverse2D(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
               std::int32_t bitDepth, bool lossless, std::span<std::int64_t> residual) {
  Zweidimensional(dequant, size, type, bitDepth, lossless, residual, Avx2());
}

void Inverse2DSkalar(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
                     std::int32_t bitDepth, bool lossless, std::span<std::int64_t> residual) {
  Zweidimensional(dequant, size, type, bitDepth, lossless, residual, false);
}

bool Vektorisiert() noexcept { return Avx2(); }

namespace {

void Zweidimensional(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
                     std::int32_t bitDepth, bool lossless, std::span<std::int64_t> residual, bool vektor) {
  const auto index = static_cast<std::size_t>(size);
  if (index > 18) throw basis::BereichFehler("AV1: unbekannte Transformationsgroesse.", "size");
  const std::int32_t log2W = Tx_Width_Log2[index];
  const std::int32_t log2H = Tx_Height_Log2[index];
  const std::int32_t w = 1 << log2W;
  const std::int32_t h = 1 << log2H;
  const auto flaeche = static_cast<std::size_t>(w * h);
  // Too few coefficients count as bad data, a small target as a bad argument, hence the two error
  // types. Both are checked before the first write.
  if (dequant.size() < flaeche) {
    throw basis::DatenFehler("AV1: der Koeffizientensatz ist mit " + std::to_string(dequant.size()) +
                             " Werten zu klein fuer einen Block von " + std::to_string(w) + " mal " +
                             std::to_string(h) + ".");
  }
  if (residual.size() < flaeche) throw basis::BereichFehler("AV1: der Restblock ist zu klein.", "residual");
  const std::int32_t zeilenSchiebung = lossless ? 0 : Transform_Row_Shift[index];
  const std::int32_t zeilenBereich = bitDepth + 8;
  // The column range is at least 16 bits: depths 8 and 10 give 16, depth 12 gives 18. The row
  // range is bitDepth + 8.
  const std::int32_t spaltenBereich = std::max(bitDepth + 6, 16);
  const std::int64_t lo = -(std::int64_t{1} << (spaltenBereich - 1));
  const std::int64_t hi = (std::int64_t{1} << (spaltenBereich - 1)) - 1;
  // Lossless overrides the type in both passes.
  const Art zeilenArt = lossless ? Art::Wht : RowIsDct(type) ? Art::Dct : RowIsAdst(type) ? Art::Adst : Art::Identitaet;
  const Art spaltenArt = lossless             ? Art::Wht
                         : ColumnIsDct(type)  ? Art::Dct
                         : ColumnIsAdst(type) ? Art::Adst
                                              : Art::Identitaet;
  // Blocks with a side ratio of 2 are scaled by 2896 / 4096, about 1 / sqrt(2), before the row
  // pass; squares and ratio 4 are not. An input of 8000 becomes 5656.
  const bool rechteckig = std::abs(log2W - log2H) == 1;
  const std::int32_t eingabeBreite = std::min(w, 32);
  std::int64_t* rest = residual.data();
  std::array<std::int64_t, 64> t{};
  for (std::int32_t i = 0; i < h; ++i) {
    std::int64_t* zeile = rest + static_cast<std::size_t>(i) * static_cast<std::size_t>(w);
    bool leer = true;
    // Rows from 32 on are not read and count as empty, like the columns from 32 on.
    if (i < 32) {
      const std::int64_t* ein = dequant.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(w);
      for (std::int32_t j = 0; j < eingabeBreite; ++j) leer = leer && ein[j] == 0;
      if (!leer) {
        for (std::int32_t j = 0; j < eingabeBreite; ++j)
          t[static_cast<std::size_t>(j)] = rechteckig ? Round2(ein[j] * 2896, 12) : ein[j];
        // t still holds the output of the previous row, so the part beyond the coded columns must
        // be cleared.
        for (std::int32_t j = eingabeBreite; j < w; ++j) t[static_cast<std::size_t>(j)] = 0;
      }
    }
    // A row of zeros stays zero through every kernel and the rounding after it.
    if (leer) {
      std::fill_n(zeile, w, 0);
      continue;
    }
    Eindimensional(zeilenArt, t.data(), log2W, zeilenBereich, 2);
    // Saturating to the column range bounds what the column kernels start from; the 32-bit
    // products of the vector pass depend on it.
    for (std::int32_t j = 0; j < w; ++j)
      zeile[j] = std::clamp(Round2(t[static_cast<std::size_t>(j)], zeilenSchiebung), lo, hi);
  }
  // The vector pass covers DCT columns and is limited to 20 bits for its products. Lossless blocks
  // have Wht columns and so do not get here.
  if (vektor && spaltenArt == Art::Dct && spaltenBereich <= 20) {
    SpaltenVektor(rest, w, log2H, spaltenBereich);
    return;
  }
  for (std::int32_t j = 0; j < w; ++j) {
    // Columns are gathered into t because the kernels work on consecutive values.
    for (std::int32_t i = 0; i < h; ++i) t[static_cast<std::size_t>(i)] = rest[static_cast<std::size_t>(i * w + j)];
    // The Walsh-Hadamard shift of 2 was already taken in the row pass, hence 0 here.
    Eindimensional(spaltenArt, t.data(), log2H, spaltenBereich, 0);
    for (std::int32_t i = 0; i < h; ++i) {
      // Lossless values are final after the second pass; the others lose the 4 extra bits now.
      rest[static_cast<std::size_t>(i * w + j)] =
          lossless ? t[static_cast<std::size_t>(i)] : Round2(t[static_cast<std::size_t>(i)], 4);
    }
  }
}

}  // namespace

}  // namespace Av1InverseTransform

}  // namespace varnek::imaging
