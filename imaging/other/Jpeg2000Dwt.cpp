#include "imaging/other/Jpeg2000Dwt.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace varnek::imaging::Jpeg2000Dwt {

namespace {

constexpr double kAlpha = -1.586134342059924;
constexpr double kBeta = -0.052980118572961;
constexpr double kGamma = 0.882911075530934;
constexpr double kDelta = 0.443506852043971;
constexpr double kK = 1.230174104914001;
constexpr double kKehrK = 1 / kK;

std::int64_t Teile(std::int64_t a, int k) { return (a + (std::int64_t{1} << k) - 1) >> k; }

// The 5/3 steps in 32 bits without overflow: floor((l + r + 2) / 4) and floor((l + r) / 2) from
// the parts of l and r, the sum wrapping as the 64-bit value truncated to 32 bits would.
struct Schritt53Tief {
  std::int32_t operator()(std::int32_t v, std::int32_t l, std::int32_t r) const {
    const std::int32_t t = (l >> 2) + (r >> 2) + (((l & 3) + (r & 3) + 2) >> 2);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) - static_cast<std::uint32_t>(t));
  }
};
struct Schritt53Hoch {
  std::int32_t operator()(std::int32_t v, std::int32_t l, std::int32_t r) const {
    const std::int32_t t = (l >> 1) + (r >> 1) + (l & r & 1);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(t));
  }
};
struct Schritt97 {
  double c;
  double operator()(double v, double l, double r) const { return v - c * (l + r); }
};

// x[i] = f(x[i], l[i], r[i]): one lifting step over a run of values, vectorised by the compiler.
template <typename T, typename F>
void Lauf(T* __restrict x, const T* l, const T* r, std::int64_t n, F f) {
  for (std::int64_t i = 0; i < n; ++i) x[i] = f(x[i], l[i], r[i]);
}

// A full strip's row has a size known here, so the copy stays inline.
template <std::int64_t N, typename T>
void Kopiere(const T* q, T* z, std::int64_t g) {
  if (g == N)
    std::copy(q, q + N, z);
  else
    std::copy(q, q + g, z);
}

// Values copied into the work arrays; 9/7 ones scaled on the way, low-pass by K, high-pass by 1/K.
template <std::int64_t N = 0, typename T>
void Sammle(const T* q, T* z, std::int64_t n, bool hoch) {
  if constexpr (std::is_same_v<T, double>) {
    const double faktor = hoch ? kKehrK : kK;
    for (std::int64_t i = 0; i < n; ++i) z[i] = q[i] * faktor;
  } else {
    Kopiere<N>(q, z, n);
  }
}

// The low and high halves of one line with a mirrored value before and after each: lo[-1] and
// lo[nl], hi[-1] and hi[nh]. Symmetric extension reaches one sample past either end, the
// neighbour mirrored inside; in the halves that is the nearest value of the other half.
template <typename T>
struct Haelften {
  std::vector<T> lo, hi;
  T* L() { return lo.data() + 1; }
  T* H() { return hi.data() + 1; }
  void Groesse(std::int64_t n) {
    const std::size_t m = static_cast<std::size_t>(n / 2 + 3);
    if (lo.size() < m) lo.resize(m), hi.resize(m);
  }
};

template <typename T>
void Spiegle(T* x, std::int64_t n) {
  x[-1] = x[0];
  x[n] = x[n - 1];
}

// Low values sit at even coordinates: with an odd start the line begins with a high value.
// Lifting on the halves: L[i] takes H[i - 1 + s] and H[i + s], H[i] takes L[i - s] and L[i + 1 - s].
void Hebe(std::int32_t* L, std::int64_t nl, std::int32_t* H, std::int64_t nh, int s) {
  Spiegle(H, nh);
  Lauf(L, H - 1 + s, H + s, nl, Schritt53Tief{});
  Spiegle(L, nl);
  Lauf(H, L - s, L + 1 - s, nh, Schritt53Hoch{});
}

// The 9/7 scaling by K and 1/K is done where the values are gathered (Sammle).
void Hebe(double* L, std::int64_t nl, double* H, std::int64_t nh, int s) {
  Spiegle(H, nh);
  Lauf(L, H - 1 + s, H + s, nl, Schritt97{kDelta});
  Spiegle(L, nl);
  Lauf(H, L - s, L + 1 - s, nh, Schritt97{kGamma});
  Spiegle(H, nh);
  Lauf(L, H - 1 + s, H + s, nl, Schritt97{kBeta});
  Spiegle(L, nl);
  Lauf(H, L - s, L + 1 - s, nh, Schritt97{kAlpha});
}

// A line of one value: a high-pass value alone is halved.
template <typename T>
void Einzeln(T& x, std::int64_t start) {
  if (start & 1) x /= 2;
}

// One line in the decomposition layout (the low half first) made interleaved, in place.
template <typename T>
void Zeile(T* z, std::int64_t n, std::int64_t start, Haelften<T>& h) {
  if (n == 1) return Einzeln(z[0], start);
  const int s = static_cast<int>(start & 1);
  const std::int64_t nl = Teile(start + n, 1) - Teile(start, 1), nh = n - nl;
  T* L = h.L();
  T* H = h.H();
  Sammle(z, L, nl, false);
  Sammle(z + nl, H, nh, true);
  Hebe(L, nl, H, nh, s);
  for (std::int64_t i = 0; i < nl; ++i) z[2 * i + s] = L[i];
  for (std::int64_t i = 0; i < nh; ++i) z[2 * i + 1 - s] = H[i];
}

// The columns of one level, a strip at a time: the strip's rows are copied into `arbeit` in
// interleaved order with a mirrored row before and after, lifted row against row and copied back.
template <typename T, typename F>
void SpaltenLauf(std::vector<T>& arbeit, std::int64_t g, std::int64_t h, int s, int paritaet, F f) {
  T* t = arbeit.data() + g;  // row k at t + k * g, rows -1 and h are the mirrors
  std::copy(t + g, t + 2 * g, t - g);
  std::copy(t + (h - 2) * g, t + (h - 1) * g, t + h * g);
  for (std::int64_t k = (s == paritaet) ? 0 : 1; k < h; k += 2) Lauf(t + k * g, t + (k - 1) * g, t + (k + 1) * g, g, f);
}

void Spalten(std::vector<std::int32_t>& arbeit, std::int64_t g, std::int64_t h, int s) {
  SpaltenLauf(arbeit, g, h, s, 0, Schritt53Tief{});
  SpaltenLauf(arbeit, g, h, s, 1, Schritt53Hoch{});
}

void Spalten(std::vector<double>& arbeit, std::int64_t g, std::int64_t h, int s) {
  SpaltenLauf(arbeit, g, h, s, 0, Schritt97{kDelta});
  SpaltenLauf(arbeit, g, h, s, 1, Schritt97{kGamma});
  SpaltenLauf(arbeit, g, h, s, 0, Schritt97{kBeta});
  SpaltenLauf(arbeit, g, h, s, 1, Schritt97{kAlpha});
}

template <typename T>
void Inverse2D(std::span<T> px, Bereich b, std::int32_t levels) {
  const std::int64_t stride = b.x1 - b.x0;
  Haelften<T> haelften;
  haelften.Groesse(b.x1 - b.x0);
  // Columns in strips, so each buffer row is read and written in one run of a cache line or more.
  constexpr std::int64_t kStreifen = 64 / sizeof(T) * 2;
  std::vector<T> arbeit(static_cast<std::size_t>(kStreifen * (b.y1 - b.y0 + 2)));
  for (int stufe = levels; stufe >= 1; --stufe) {
    const int k = stufe - 1;
    const std::int64_t rx0 = Teile(b.x0, k), rx1 = Teile(b.x1, k), ry0 = Teile(b.y0, k), ry1 = Teile(b.y1, k);
    const std::int64_t w = rx1 - rx0, h = ry1 - ry0;
    if (w <= 0 || h <= 0) continue;
    for (std::int64_t y = 0; y < h; ++y) Zeile(px.data() + y * stride, w, rx0, haelften);
    const int s = static_cast<int>(ry0 & 1);
    const std::int64_t tief = Teile(ry0 + h, 1) - Teile(ry0, 1);
    if (h == 1) {
      for (std::int64_t x = 0; x < w; ++x) Einzeln(px[static_cast<std::size_t>(x)], ry0);
      continue;
    }
    for (std::int64_t x0 = 0; x0 < w; x0 += kStreifen) {
      const std::int64_t g = std::min(kStreifen, w - x0);
      T* t = arbeit.data() + g;
      for (std::int64_t i = 0; i < h; ++i) {
        const std::int64_t ziel = i < tief ? 2 * i + s : 2 * (i - tief) + 1 - s;
        Sammle<kStreifen>(px.data() + i * stride + x0, t + ziel * g, g, i >= tief);
      }
      Spalten(arbeit, g, h, s);
      for (std::int64_t i = 0; i < h; ++i) Kopiere<kStreifen>(t + i * g, px.data() + i * stride + x0, g);
    }
  }
}

template <typename T>
void Inverse1DAllgemein(T* x, std::int64_t n, std::int64_t start) {
  if (n < 1) return;
  if (n == 1) return Einzeln(x[0], start);
  // Interleaved in, interleaved out: the halves are gathered first.
  const int s = static_cast<int>(start & 1);
  const std::int64_t nl = Teile(start + n, 1) - Teile(start, 1);
  std::vector<T> z(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < nl; ++i) z[static_cast<std::size_t>(i)] = x[2 * i + s];
  for (std::int64_t i = 0; i < n - nl; ++i) z[static_cast<std::size_t>(nl + i)] = x[2 * i + 1 - s];
  Haelften<T> h;
  h.Groesse(n);
  Zeile(z.data(), n, start, h);
  std::copy(z.begin(), z.end(), x);
}

}  // namespace

void Inverse1D(std::int32_t* x, std::int64_t n, std::int64_t start) { Inverse1DAllgemein(x, n, start); }

void Inverse1D97(double* x, std::int64_t n, std::int64_t start) { Inverse1DAllgemein(x, n, start); }

void Inverse(std::span<std::int32_t> px, Bereich bereich, std::int32_t levels) { Inverse2D(px, bereich, levels); }

void Inverse97(std::span<double> px, Bereich bereich, std::int32_t levels) { Inverse2D(px, bereich, levels); }

}  // namespace varnek::imaging::Jpeg2000Dwt
