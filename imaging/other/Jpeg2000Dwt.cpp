#include "imaging/other/Jpeg2000Dwt.h"

#include <vector>

namespace varnek::imaging::Jpeg2000Dwt {

namespace {

constexpr double kAlpha = -1.586134342059924;
constexpr double kBeta = -0.052980118572961;
constexpr double kGamma = 0.882911075530934;
constexpr double kDelta = 0.443506852043971;
constexpr double kK = 1.230174104914001;

std::int64_t Teile(std::int64_t a, int k) { return (a + (std::int64_t{1} << k) - 1) >> k; }

// Symmetric extension reaches one sample past either end: the neighbour mirrored inside.
template <typename T, typename F>
void Schritt(T* x, std::int64_t n, std::int64_t start, int paritaet, F f) {
  for (std::int64_t k = ((start & 1) == paritaet) ? 0 : 1; k < n; k += 2) {
    const T l = x[k > 0 ? k - 1 : k + 1];
    const T r = x[k + 1 < n ? k + 1 : k - 1];
    x[k] = f(x[k], l, r);
  }
}

// Interleaves `n` values read with `lies` (low part first) into `zeile` and writes them back.
template <typename T, typename Lies, typename Schreib, typename Inv>
void Zeile(std::vector<T>& zeile, std::int64_t n, std::int64_t start, Lies lies, Schreib schreib, Inv inv) {
  const std::int64_t tief = Teile(start + n, 1) - Teile(start, 1);
  const std::int64_t erstesTief = start & 1;
  for (std::int64_t i = 0; i < tief; ++i) zeile[static_cast<std::size_t>(erstesTief + 2 * i)] = lies(i);
  for (std::int64_t i = 0; i < n - tief; ++i) zeile[static_cast<std::size_t>(1 - erstesTief + 2 * i)] = lies(tief + i);
  inv(zeile.data(), n, start);
  for (std::int64_t i = 0; i < n; ++i) schreib(i, zeile[static_cast<std::size_t>(i)]);
}

template <typename T, typename Inv>
void Inverse2D(std::span<T> px, Bereich b, std::int32_t levels, Inv inv) {
  const std::int64_t stride = b.x1 - b.x0;
  std::vector<T> zeile(static_cast<std::size_t>(b.x1 - b.x0));
  std::vector<T> spalten(static_cast<std::size_t>(16 * (b.y1 - b.y0)));
  for (int stufe = levels; stufe >= 1; --stufe) {
    const int k = stufe - 1;
    const std::int64_t rx0 = Teile(b.x0, k), rx1 = Teile(b.x1, k), ry0 = Teile(b.y0, k), ry1 = Teile(b.y1, k);
    const std::int64_t w = rx1 - rx0, h = ry1 - ry0;
    if (w <= 0 || h <= 0) continue;
    for (std::int64_t y = 0; y < h; ++y) {
      T* z = px.data() + y * stride;
      Zeile(
          zeile, w, rx0, [&](std::int64_t i) { return z[i]; }, [&](std::int64_t i, T v) { z[i] = v; }, inv);
    }
    // Columns in groups, so each buffer row is read and written in one run.
    constexpr std::int64_t kGruppe = 16;
    const std::int64_t tief = Teile(ry0 + h, 1) - Teile(ry0, 1), erstesTief = ry0 & 1;
    for (std::int64_t x0 = 0; x0 < w; x0 += kGruppe) {
      const std::int64_t n = std::min(kGruppe, w - x0);
      for (std::int64_t i = 0; i < h; ++i) {
        const std::int64_t ziel = i < tief ? erstesTief + 2 * i : 1 - erstesTief + 2 * (i - tief);
        const T* q = px.data() + i * stride + x0;
        for (std::int64_t j = 0; j < n; ++j) spalten[static_cast<std::size_t>(j * h + ziel)] = q[j];
      }
      for (std::int64_t j = 0; j < n; ++j) inv(spalten.data() + j * h, h, ry0);
      for (std::int64_t i = 0; i < h; ++i) {
        T* z = px.data() + i * stride + x0;
        for (std::int64_t j = 0; j < n; ++j) z[j] = spalten[static_cast<std::size_t>(j * h + i)];
      }
    }
  }
}

}  // namespace

void Inverse1D(std::int32_t* x, std::int64_t n, std::int64_t start) {
  if (n == 1) {
    if (start & 1) x[0] /= 2;
    return;
  }
  if (n < 1) return;
  Schritt(x, n, start, 0, [](std::int32_t v, std::int32_t l, std::int32_t r) {
    return static_cast<std::int32_t>(v - ((std::int64_t{l} + r + 2) >> 2));
  });
  Schritt(x, n, start, 1, [](std::int32_t v, std::int32_t l, std::int32_t r) {
    return static_cast<std::int32_t>(v + ((std::int64_t{l} + r) >> 1));
  });
}

void Inverse1D97(double* x, std::int64_t n, std::int64_t start) {
  if (n == 1) {
    if (start & 1) x[0] /= 2;
    return;
  }
  if (n < 1) return;
  for (std::int64_t k = 0; k < n; ++k) x[k] *= ((start + k) & 1) ? 1 / kK : kK;
  Schritt(x, n, start, 0, [](double v, double l, double r) { return v - kDelta * (l + r); });
  Schritt(x, n, start, 1, [](double v, double l, double r) { return v - kGamma * (l + r); });
  Schritt(x, n, start, 0, [](double v, double l, double r) { return v - kBeta * (l + r); });
  Schritt(x, n, start, 1, [](double v, double l, double r) { return v - kAlpha * (l + r); });
}

void Inverse(std::span<std::int32_t> px, Bereich bereich, std::int32_t levels) {
  Inverse2D(px, bereich, levels, &Inverse1D);
}

void Inverse97(std::span<double> px, Bereich bereich, std::int32_t levels) {
  Inverse2D(px, bereich, levels, &Inverse1D97);
}

}  // namespace varnek::imaging::Jpeg2000Dwt
