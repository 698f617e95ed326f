/*
 * Upsample asks Zeile for each output row and copies its first `breite` samples into a fresh
 * plane. Zeile maps the output row to one or two source rows, clamped at the plane's edges, then
 * picks a filter from the factors and width. Its result points either into the plane or into the
 * caller's row buffer, so it lives no longer than both.
 */
#pragma once
// Brings a component plane to the frame size: triangle filters for the 2:1 cases, replication
// for the others and for planes of at most two samples across. One algorithm for 8-bit and
// 16-bit samples.
#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "imaging/JpegSimd.h"

namespace varnek::imaging::JpegUpsampler {

// Each output is 3/4 of the nearer sample and 1/4 of the other, with rounding biases 2 and 1 in
// turn. For a = 10, b = 20 the pair is 52 >> 2 = 13 and 71 >> 2 = 17.
template <typename T>
void H2v1(std::span<const T> plane, std::size_t zeile, std::int32_t w, std::span<T> aus,
          JpegSimd::Stufe stufe) noexcept {
  const T* in = plane.data() + zeile;
  T* z = aus.data();
  z[0] = in[0];
  std::int32_t j = 1;
  if constexpr (std::is_same_v<T, std::uint8_t>) j = JpegSimd::H2v1Innen(in, w, z, stufe);
  for (; j < w; ++j) {
    const std::uint32_t a = in[j - 1], b = in[j];
    z[2 * j - 1] = static_cast<T>((3 * a + b + 2) >> 2);
    z[2 * j] = static_cast<T>((3 * b + a + 1) >> 2);
  }
  z[2 * w - 1] = in[w - 1];
}

// Weights 3:1 between the rows, then 3:1 between neighbouring column sums, so the total weight is
// 16.
template <typename T>
void H2v2(std::span<const T> plane, std::size_t nah, std::size_t fern, std::int32_t w, std::span<T> aus,
          JpegSimd::Stufe stufe) noexcept {
  const T* n = plane.data() + nah;
  const T* f = plane.data() + fern;
  T* z = aus.data();
  z[0] = static_cast<T>((4 * (3 * std::uint32_t(n[0]) + f[0]) + 8) >> 4);
  std::int32_t j = 1;
  if constexpr (std::is_same_v<T, std::uint8_t>) j = JpegSimd::H2v2Innen(n, f, w, z, stufe);
  // Rebuilt from column j - 1 because the vector form may have moved j; at j == w it is the last
  // column, which the closing sample needs.
  std::uint32_t vorher = 3 * std::uint32_t(n[j - 1]) + f[j - 1];
  for (; j < w; ++j) {
    const std::uint32_t jetzt = 3 * std::uint32_t(n[j]) + f[j];
    z[2 * j - 1] = static_cast<T>((3 * vorher + jetzt + 7) >> 4);
    z[2 * j] = static_cast<T>((3 * jetzt + vorher + 8) >> 4);
    vorher = jetzt;
  }
  z[2 * w - 1] = static_cast<T>((4 * vorher + 7) >> 4);
}

// Row y of the plane brought to the frame size: the plane's own row for 1:1, else built in
// `zeile` (at least max(2 w + 2, fx w) samples).
template <typename T>
const T* Zeile(std::span<const T> plane, std::int32_t stride, std::int32_t w, std::int32_t h, std::int32_t fx,
               std::int32_t fy, std::int32_t y, std::span<T> zeile,
               JpegSimd::Stufe stufe = JpegSimd::Beste()) noexcept {
  const auto quelle = [&](std::int32_t r) {
    return static_cast<std::size_t>(std::clamp(r, 0, h - 1)) * static_cast<std::size_t>(stride);
  };
  // Row 4 takes rows 2 and 1, row 5 rows 2 and 3. Row 0 asks for row -1, which `quelle` clamps to
  // 0.
  const std::int32_t nahRow = y >> 1, fernRow = (y & 1) ? (y >> 1) + 1 : (y >> 1) - 1;
  if (fx == 1 && fy == 1) return plane.data() + quelle(y);
  if (fx == 2 && fy == 1 && w > 2) {
    H2v1<T>(plane, quelle(y), w, zeile, stufe);
  } else if (fx == 2 && fy == 2 && w > 2) {
    H2v2<T>(plane, quelle(nahRow), quelle(fernRow), w, zeile, stufe);
  } else if (fx == 1 && fy == 2) {
    const T* n = plane.data() + quelle(nahRow);
    const T* f = plane.data() + quelle(fernRow);
    // The bias alternates by row: near 10 and far 20 give 12 on even rows, 13 on odd ones.
    const std::uint32_t bias = 1 + static_cast<std::uint32_t>(y & 1);
    for (std::int32_t x = 0; x < w; ++x)
      zeile[static_cast<std::size_t>(x)] = static_cast<T>((3 * std::uint32_t(n[x]) + f[x] + bias) >> 2);
  } else {
    const T* in = plane.data() + quelle(y / fy);
    for (std::int32_t x = 0; x < w; ++x)
      std::fill_n(zeile.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(fx), fx, in[x]);
  }
  return zeile.data();
}

// Covers the 2 w samples of the filters and the fx * w of replication.
inline std::size_t Zeilenpuffer(std::int32_t w, std::int32_t fx) {
  return static_cast<std::size_t>(std::max(2 * w + 2, fx * w));
}

// A new plane of exactly X x Y samples.
template <typename T>
std::vector<T> Upsample(std::span<const T> plane, std::int32_t stride, std::int32_t w, std::int32_t h, std::int32_t fx,
                        std::int32_t fy, std::int32_t breite, std::int32_t hoehe,
                        JpegSimd::Stufe stufe = JpegSimd::Beste()) {
  std::vector<T> aus(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe));
  std::vector<T> zeile(Zeilenpuffer(w, fx));
  for (std::int32_t y = 0; y < hoehe; ++y)
    std::copy_n(Zeile<T>(plane, stride, w, h, fx, fy, y, zeile, stufe), breite,
                aus.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(breite));
  return aus;
}

}  // namespace varnek::imaging::JpegUpsampler
