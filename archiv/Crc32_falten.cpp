// Folding: the register is carried across 64-byte blocks by multiplying with x^n mod P
// (carry-less, in the bit-reflected order of the CRC), then reduced to 32 bits by Barrett.
// The constants are x^n mod P for the fold distances n, reflected and shifted by one.
#include "archiv/Crc32Wege.h"

#if defined(__x86_64__) || defined(_M_X64)
#include "basis/Vektorbefehle.h"
// Set only on x86-64, since the intrinsics below exist nowhere else. The target attributes let
// single functions use instructions that the rest of the build need not assume.
#define VARNEK_CRC_FALTEN 1
#endif

namespace varnek::archiv::crc32_wege {

#ifdef VARNEK_CRC_FALTEN

namespace {

// A fold over d bits needs the factors for d + 32 and d - 32, because the halves of a block lie 64
// bits apart: four blocks are 512 bits, hence 544 and 480.
constexpr std::uint64_t K544 = 0x154442bd4, K480 = 0x1c6e41596;  // four blocks
constexpr std::uint64_t K160 = 0x1751997d0, K96 = 0x0ccaa009e;   // one block
constexpr std::uint64_t K64 = 0x163cd6124;
constexpr std::uint64_t Mu = 0x1f7011641, Poly = 0x1db710641;  // floor(x^64 / P), P

// The low half of x holds the earlier bytes and so the higher powers; it takes the low factor of
// k, the high half the high one. The XOR of both products is congruent to x moved forward, and neu
// is the block already at that place.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Falte(__m128i x, __m128i k, __m128i neu) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), neu);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Lade(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The remaining whole blocks into `x`, then 128 to 64 bits, 64 to 32 and the Barrett
// reduction. `n` is a multiple of 16.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t Schluss(__m128i x, const std::uint8_t* p, std::size_t n) {
  // _mm_set_epi64x takes the high half first, so K160 lands in the low half, where Falte expects
  // the larger distance.
  const __m128i eins = _mm_set_epi64x(K96, K160);
  for (; n >= 16; n -= 16, p += 16) x = Falte(x, eins, Lade(p));
  // The low half times K96 falls onto the high half, which moves down by eight bytes.
  x = _mm_xor_si128(_mm_clmulepi64_si128(x, eins, 0x10), _mm_srli_si128(x, 8));
  const __m128i maske = _mm_set_epi32(0, 0, 0, -1);
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, maske), _mm_set_epi64x(0, K64), 0x00), _mm_srli_si128(x, 4));
  const __m128i barrett = _mm_set_epi64x(Poly, Mu);
  // q is the Barrett quotient, cut to 32 bits. Its product with Poly cancels the low 32 bits of x
  // and leaves the remainder in bits 32 to 63, which is element 1.
  __m128i q = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x, maske), barrett, 0x00), maske);
  q = _mm_clmulepi64_si128(q, barrett, 0x10);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(q, x), 1));
}

// `n` is at least 64 and a multiple of 16.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t Bloecke(std::uint32_t crc, const std::uint8_t* p,
                                                               std::size_t n) {
  // The register belongs to the first four bytes of the data, just as Tafel XORs it into its first
  // word.
  __m128i x0 = _mm_xor_si128(Lade(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = Lade(p + 16), x2 = Lade(p + 32), x3 = Lade(p + 48);
  p += 64;
  n -= 64;
  const __m128i vier = _mm_set_epi64x(K480, K544);
  // With n = 208 the first load leaves 144, two rounds leave 16, and Schluss takes that last
  // block.
  while (n >= 64) {
    x0 = Falte(x0, vier, Lade(p));
    x1 = Falte(x1, vier, Lade(p + 16));
    x2 = Falte(x2, vier, Lade(p + 32));
    x3 = Falte(x3, vier, Lade(p + 48));
    p += 64;
    n -= 64;
  }
  const __m128i eins = _mm_set_epi64x(K96, K160);
  // x0 is the earliest block, so it goes one block forward onto x1, and the sum onward to x2 and
  // x3; another order would give wrong powers.
  __m128i x = Falte(x0, eins, x1);
  x = Falte(x, eins, x2);
  x = Falte(x, eins, x3);
  return Schluss(x, p, n);
}

// --- Two 128-bit lanes a register (VPCLMULQDQ on AVX2) ---

constexpr std::uint64_t K1056 = 0x1e88ef372, K992 = 0x14a7fe880;  // eight blocks
constexpr std::uint64_t K288 = 0xf1da05aa, K224 = 0x15a546366;    // two blocks

#define MITTEL __attribute__((target("avx2,vpclmulqdq,pclmul,sse4.1")))

// Multiplies within each 128-bit lane and never across, so both lanes move by the same distance.
MITTEL inline __m256i Falte(__m256i x, __m256i k, __m256i neu) {
  return _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(x, k, 0x00), _mm256_clmulepi64_epi128(x, k, 0x11)),
                          neu);
}

MITTEL inline __m256i Lade2(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// `n` is at least 128 and a multiple of 16.
MITTEL std::uint32_t BloeckeAvx2(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
  // The upper lane must be zero here, as it is XORed onto the second block of data.
  __m256i x0 = _mm256_xor_si256(Lade2(p), _mm256_zextsi128_si256(_mm_cvtsi32_si128(static_cast<int>(crc))));
  __m256i x1 = Lade2(p + 32), x2 = Lade2(p + 64), x3 = Lade2(p + 96);
  p += 128;
  n -= 128;
  const __m256i acht = _mm256_broadcastsi128_si256(_mm_set_epi64x(K992, K1056));
  while (n >= 128) {
    x0 = Falte(x0, acht, Lade2(p));
    x1 = Falte(x1, acht, Lade2(p + 32));
    x2 = Falte(x2, acht, Lade2(p + 64));
    x3 = Falte(x3, acht, Lade2(p + 96));
    p += 128;
    n -= 128;
  }
  // One register spans two blocks, so folding x0 onto x1 is a move by 256 bits.
  const __m256i zwei = _mm256_broadcastsi128_si256(_mm_set_epi64x(K224, K288));
  __m256i x = Falte(x0, zwei, x1);
  x = Falte(x, zwei, x2);
  x = Falte(x, zwei, x3);
  for (; n >= 32; n -= 32, p += 32) x = Falte(x, zwei, Lade2(p));
  // The first lane one block forward onto the second.
  const __m128i y = Falte(_mm256_castsi256_si128(x), _mm_set_epi64x(K96, K160), _mm256_extracti128_si256(x, 1));
  return Schluss(y, p, n);
}

#undef MITTEL

// --- Four 128-bit lanes a register (VPCLMULQDQ on AVX-512) ---

constexpr std::uint64_t K2080 = 0x11542778a, K2016 = 0x1322d1430;  // sixteen blocks
// Needed only at the end, to bring lane 0 three blocks forward onto lane 3.
constexpr std::uint64_t K416 = 0x3db1ecdc, K352 = 0x174359406;     // three blocks

#define BREIT __attribute__((target("avx512f,avx512vl,vpclmulqdq,pclmul,sse4.1")))

BREIT inline __m512i Falte(__m512i x, __m512i k, __m512i neu) {
  // 0x96 is the truth table of a three-way XOR, so one instruction replaces two.
  return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, k, 0x00), _mm512_clmulepi64_epi128(x, k, 0x11), neu,
                                   0x96);
}

BREIT inline __m512i Lade4(const std::uint8_t* p) { return _mm512_loadu_si512(p); }

// `n` is at least 256 and a multiple of 16.
BREIT std::uint32_t BloeckeBreit(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
  __m512i x0 = _mm512_xor_si512(Lade4(p), _mm512_castsi128_si512(_mm_cvtsi32_si128(static_cast<int>(crc))));
  __m512i x1 = Lade4(p + 64), x2 = Lade4(p + 128), x3 = Lade4(p + 192);
  p += 256;
  n -= 256;
  const __m512i sechzehn = _mm512_broadcast_i32x4(_mm_set_epi64x(K2016, K2080));
  while (n >= 256) {
    x0 = Falte(x0, sechzehn, Lade4(p));
    x1 = Falte(x1, sechzehn, Lade4(p + 64));
    x2 = Falte(x2, sechzehn, Lade4(p + 128));
    x3 = Falte(x3, sechzehn, Lade4(p + 192));
    p += 256;
    n -= 256;
  }
  // A register of four lanes is as wide as one 64-byte step in Bloecke, so the same pair of
  // factors serves.
  const __m512i vier = _mm512_broadcast_i32x4(_mm_set_epi64x(K480, K544));
  __m512i x = Falte(x0, vier, x1);
  x = Falte(x, vier, x2);
  x = Falte(x, vier, x3);
  for (; n >= 64; n -= 64, p += 64) x = Falte(x, vier, Lade4(p));
  // The four lanes onto the last one: three, two and one block forward.
  const __m512i stufen = _mm512_set_epi64(0, 0, K96, K160, K224, K288, K352, K416);
  // Lanes 0, 1 and 2 move by 384, 256 and 128 bits; lane 3 of stufen is zero, so its product
  // vanishes.
  const __m512i gefaltet =
      _mm512_xor_si512(_mm512_clmulepi64_epi128(x, stufen, 0x00), _mm512_clmulepi64_epi128(x, stufen, 0x11));
  __m128i y = _mm_xor_si128(_mm512_extracti32x4_epi32(gefaltet, 0), _mm512_extracti32x4_epi32(gefaltet, 1));
  // Lane 3 is already in place and comes unmultiplied from x.
  y = _mm_xor_si128(y, _mm_xor_si128(_mm512_extracti32x4_epi32(gefaltet, 2), _mm512_extracti32x4_epi32(x, 3)));
  return Schluss(y, p, n);
}

#undef BREIT

}  // namespace

// The answer is kept in a static, because Gewaehlt may ask again for every longer range.
bool FaltenMoeglich() {
  static const bool moeglich = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return moeglich;
}

bool Avx2Moeglich() {
  // FaltenMoeglich is part of the condition because BloeckeAvx2 ends in the 128-bit Falte and
  // Schluss.
  static const bool moeglich =
      FaltenMoeglich() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq");
  return moeglich;
}

bool BreitMoeglich() {
  static const bool moeglich = FaltenMoeglich() && __builtin_cpu_supports("avx512f") &&
                               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("vpclmulqdq");
  return moeglich;
}

std::uint32_t Falten(std::uint32_t crc, std::span<const std::uint8_t> daten) {
  if (daten.size() < 64) return Tafel(crc, daten);
  // Rounds down to whole blocks: 1,100 bytes give 1,088 for folding and 12 for the tables, which
  // carry on from the raw register.
  const std::size_t bloecke = daten.size() & ~std::size_t{15};
  crc = Bloecke(crc, daten.data(), bloecke);
  return Tafel(crc, daten.subspan(bloecke));
}

std::uint32_t FaltenAvx2(std::uint32_t crc, std::span<const std::uint8_t> daten) {
  if (daten.size() < 128) return Falten(crc, daten);
  const std::size_t bloecke = daten.size() & ~std::size_t{15};
  crc = BloeckeAvx2(crc, daten.data(), bloecke);
  return Tafel(crc, daten.subspan(bloecke));
}

std::uint32_t FaltenBreit(std::uint32_t crc, std::span<const std::uint8_t> daten) {
  // Goes to Falten and not to FaltenAvx2, since BreitMoeglich does not ask for avx2.
  if (daten.size() < 256) return Falten(crc, daten);
  const std::size_t bloecke = daten.size() & ~std::size_t{15};
  crc = BloeckeBreit(crc, daten.data(), bloecke);
  return Tafel(crc, daten.subspan(bloecke));
}

#else

bool FaltenMoeglich() { return false; }
bool Avx2Moeglich() {
  static const bool moeglich =
      FaltenMoeglich() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq");
  return moeglich;
}

bool Avx2Moeglich() { return false; }
bool BreitMoeglich() { return false; }
// Never chosen here; the tables keep the result right anyway.
std::uint32_t Falten(std::uint32_t crc, std::span<const std::uint8_t> daten) { return Tafel(crc, daten); }
std::uint32_t FaltenAvx2(std::uint32_t crc, std::span<const std::uint8_t> daten) { return Tafel(crc, daten); }
std::uint32_t FaltenBreit(std::uint32_t crc, std::span<const std::uint8_t> daten) { return Tafel(crc, daten); }

#endif

}  // namespace varnek::archiv::crc32_wege
