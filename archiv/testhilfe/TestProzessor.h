#pragma once
// For tests only: what the processor offers and the operating system saves across switches,
// read straight from CPUID and XGETBV, as the reference for the run-time choice of the SIMD
// ways (CRC-32 folding, BLAKE2b, Argon2).
#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <cpuid.h>
#endif

namespace varnek::archiv::test {

struct Prozessorangebot {
  bool sse41 = false, pclmul = false, avx2 = false, avx512f = false, avx512vl = false, vpclmulqdq = false;
};

inline Prozessorangebot Prozessor() {
  Prozessorangebot p;
#if defined(__x86_64__) || defined(_M_X64)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return p;
  p.sse41 = c & (1u << 19);
  p.pclmul = c & (1u << 1);
  std::uint64_t xcr0 = 0;
  if (c & (1u << 27)) {  // OSXSAVE: XGETBV may be used
    std::uint32_t lo, hi;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    xcr0 = (std::uint64_t{hi} << 32) | lo;
  }
  const bool ymm = (xcr0 & 0x06) == 0x06;  // XMM and YMM state
  const bool zmm = (xcr0 & 0xE6) == 0xE6;  // and the mask and ZMM state
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return p;
  p.avx2 = ymm && (b & (1u << 5));
  p.avx512f = zmm && (b & (1u << 16));
  p.avx512vl = zmm && (b & (1u << 31));
  p.vpclmulqdq = ymm && (c & (1u << 10));
#endif
  return p;
}

}  // namespace varnek::archiv::test
