#pragma once
// Brings a component plane to the frame size: triangle filters for the 2:1 cases, replication
// for the others and for planes of at most two samples across. One algorithm for 8-bit and
// 16-bit samples.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging::JpegUpsampler {

template <typename T>
void H2v1(std::span<const T> plane, std::size_t zeile, std::int32_t w, std::span<T> aus) noexcept {
  const T* in = plane.data() + zeile;
  T* z = aus.data();
  z[0] = in[0];
  for (std::int32_t j = 1; j < w; ++j) {
    const std::uint32_t a = in[j - 1], b = in[j];
    z[2 * j - 1] = static_cast<T>((3 * a + b + 2) >> 2);
    z[2 * j] = static_cast<T>((3 * b + a + 1) >> 2);
  }
  z[2 * w - 1] = in[w - 1];
}

template <typename T>
void H2v2(std::span<const T> plane, std::size_t nah, std::size_t fern, std::int32_t w, std::span<T> aus) noexcept {
  const T* n = plane.data() + nah;
  const T* f = plane.data() + fern;
  T* z = aus.data();
  std::uint32_t vorher = 3 * std::uint32_t(n[0]) + f[0];
  z[0] = static_cast<T>((4 * vorher + 8) >> 4);
  for (std::int32_t j = 1; j < w; ++j) {
    const std::uint32_t jetzt = 3 * std::uint32_t(n[j]) + f[j];
    z[2 * j - 1] = static_cast<T>((3 * vorher + jetzt + 7) >> 4);
    z[2 * j] = static_cast<T>((3 * jetzt + vorher + 8) >> 4);
    vorher = jetzt;
  }
  z[2 * w - 1] = static_cast<T>((4 * vorher + 7) >> 4);
}

// A new plane of exactly X x Y samples.
template <typename T>
std::vector<T> Upsample(std::span<const T> plane, std::int32_t stride, std::int32_t w, std::int32_t h, std::int32_t fx,
                        std::int32_t fy, std::int32_t breite, std::int32_t hoehe) {
  std::vector<T> aus(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe));
  std::vector<T> zeile(static_cast<std::size_t>(std::max(2 * w + 2, fx * w)));
  const auto quelle = [&](std::int32_t r) {
    return static_cast<std::size_t>(std::clamp(r, 0, h - 1)) * static_cast<std::size_t>(stride);
  };
  for (std::int32_t y = 0; y < hoehe; ++y) {
    T* ziel = aus.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(breite);
    const std::int32_t nahRow = y >> 1, fernRow = (y & 1) ? (y >> 1) + 1 : (y >> 1) - 1;
    if (fx == 1 && fy == 1) {
      std::copy_n(plane.data() + quelle(y), breite, ziel);
      continue;
    }
    if (fx == 2 && fy == 1 && w > 2) {
      H2v1<T>(plane, quelle(y), w, zeile);
    } else if (fx == 2 && fy == 2 && w > 2) {
      H2v2<T>(plane, quelle(nahRow), quelle(fernRow), w, zeile);
    } else if (fx == 1 && fy == 2) {
      const T* n = plane.data() + quelle(nahRow);
      const T* f = plane.data() + quelle(fernRow);
      const std::uint32_t bias = 1 + static_cast<std::uint32_t>(y & 1);
      for (std::int32_t x = 0; x < w; ++x)
        zeile[static_cast<std::size_t>(x)] = static_cast<T>((3 * std::uint32_t(n[x]) + f[x] + bias) >> 2);
    } else {
      const T* in = plane.data() + quelle(y / fy);
      for (std::int32_t x = 0; x < w; ++x)
        std::fill_n(zeile.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(fx), fx, in[x]);
    }
    std::copy_n(zeile.data(), breite, ziel);
  }
  return aus;
}

}  // namespace varnek::imaging::JpegUpsampler
