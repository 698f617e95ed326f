#pragma once
// Vector forms of the JPEG reconstruction steps: the 8-bit inverse DCT, YCbCr to RGB and the
// 2:1 triangle filters. Each gives the same samples as its scalar form (JpegIdct,
// JpegFrame::ToImage, JpegUpsampler); SSE2 is the x64 baseline, AVX2 is chosen at run time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnek::imaging::JpegSimd {

enum class Stufe { Skalar, Sse2, Avx2 };

#if defined(__SSE2__)
template <std::size_t... I>
inline void Nullen(void* block, std::index_sequence<I...>) noexcept {
  __m128i* z = static_cast<__m128i*>(block);
  const __m128i n = _mm_setzero_si128();
  (_mm_storeu_si128(z + I, n), ...);
}
#endif

// Zeroes a block of 64 coefficients with plain stores: for 256 bytes a string instruction costs
// more. Written out, as the compiler turns a loop of them back into one.
template <typename T>
inline void Leere(T* block) noexcept {
#if defined(__SSE2__)
  Nullen(block, std::make_index_sequence<64 * sizeof(T) / 16>{});
#else
  std::fill_n(block, 64, T{0});
#endif
}

// The best form this processor runs.
Stufe Beste() noexcept;

// One block to 8-bit samples, rows `stride` apart: coefficient i (natural order) is
// koeffizienten[i] * faktor[i] modulo 2^32. False (nothing written) for Stufe::Skalar and
// when the magnitudes of those coefficients sum to 2^15 or more: only below that do 32-bit
// lanes hold the 64-bit transform's sums exactly.
bool Transform8(const std::int32_t* koeffizienten, const std::int32_t* faktor, std::uint8_t* out, std::size_t stride,
                Stufe stufe) noexcept;

// Transform8 on consecutive blocks (64 coefficients each, their outputs 8 samples apart), each
// zeroed once written; returns how many it did before the first it leaves (n when all).
std::size_t Transform8Reihe(std::int32_t* bloecke, std::size_t n, const std::int32_t* faktor, std::uint8_t* out,
                            std::size_t stride, Stufe stufe) noexcept;

// YCbCr to interleaved RGB (k = 3) or RGB plus 255 - K (k = 4, `k4` then names the K row).
// Returns how many leading pixels it converted, a multiple of 16; the caller does the rest.
std::size_t YCbCrZeile(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, const std::uint8_t* k4,
                       std::uint8_t* aus, std::size_t n, std::size_t k, Stufe stufe) noexcept;

// The inner outputs of the 2:1 triangle filters, z[2j - 1] and z[2j] as JpegUpsampler writes
// them, for j from 1 on; returns the first j left to the caller (1 for Stufe::Skalar).
std::int32_t H2v1Innen(const std::uint8_t* in, std::int32_t w, std::uint8_t* z, Stufe stufe) noexcept;
std::int32_t H2v2Innen(const std::uint8_t* nah, const std::uint8_t* fern, std::int32_t w, std::uint8_t* z,
                       Stufe stufe) noexcept;

}  // namespace varnek::imaging::JpegSimd
