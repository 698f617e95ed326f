#include "ui/graphics/Akkumulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace varnek::ui {

void Akkumulator::Beginne(std::int32_t breite, std::int32_t hoehe) {
  Breite = std::max(breite, 0);
  Hoehe = std::max(hoehe, 0);
  Zeilenlaenge = Breite + 2;
  const std::size_t n = static_cast<std::size_t>(Zeilenlaenge) * static_cast<std::size_t>(Hoehe);
  if (Zellen.size() < n) Zellen.assign(std::max(n, 2 * Zellen.size()), 0.0f);
  std::fill_n(Zellen.begin(), n, 0.0f);
}

void Akkumulator::Kante(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  if (y0 == y1 || std::max(y0, y1) <= 0 || std::min(y0, y1) >= Hoehe) return;
  const double m = (x1 - x0) / (y1 - y0);
  const double h = Hoehe;
  auto klemme = [&](double& x, double& y) {
    if (y < 0) {
      x -= y * m;
      y = 0;
    } else if (y > h) {
      x += (h - y) * m;
      y = h;
    }
  };
  klemme(x0, y0);
  klemme(x1, y1);
  x0 = std::clamp(x0, -1e9, 1e9);
  x1 = std::clamp(x1, -1e9, 1e9);
  Waagerecht(x0, y0, x1, y1);
}

void Akkumulator::Waagerecht(double x0, double y0, double x1, double y1) {
  // Parts left of the band become vertical edges on x = 0 (they cover the whole row), parts
  // right of it vertical edges on x = Breite (they land in the spare cells).
  for (const double grenze : {0.0, static_cast<double>(Breite)}) {
    if ((x0 < grenze && x1 > grenze) || (x0 > grenze && x1 < grenze)) {
      const double yc = y0 + (grenze - x0) / (x1 - x0) * (y1 - y0);
      Waagerecht(x0, y0, grenze, yc);
      x0 = grenze;
      y0 = yc;
    }
  }
  const double b = Breite;
  Linie(static_cast<float>(std::clamp(x0, 0.0, b)), static_cast<float>(y0), static_cast<float>(std::clamp(x1, 0.0, b)),
        static_cast<float>(y1));
}

void Akkumulator::Linie(float x0, float y0, float x1, float y1) {
  if (y0 == y1) return;
  float dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  const float dxdy = (x1 - x0) / (y1 - y0);
  const float breite = static_cast<float>(Breite);
  float x = x0;
  const std::int32_t grenze = std::min(Hoehe, static_cast<std::int32_t>(std::ceil(y1)));
  float* zellen = Zellen.data();
  for (std::int32_t r = static_cast<std::int32_t>(y0); r < grenze; ++r) {
    const float dy = std::min(static_cast<float>(r + 1), y1) - std::max(static_cast<float>(r), y0);
    const float xn = std::clamp(x + dxdy * dy, 0.0f, breite);
    const float d = dy * dir;
    const float a = std::min(x, xn), b = std::max(x, xn);
    const std::int32_t i0 = static_cast<std::int32_t>(std::floor(a));
    const std::int32_t i1 = static_cast<std::int32_t>(std::ceil(b));
    float* zeile = zellen + static_cast<std::size_t>(r) * static_cast<std::size_t>(Zeilenlaenge);
    if (i1 <= i0 + 1) {
      const float m = (x + xn) * 0.5f - static_cast<float>(i0);
      zeile[i0] += d - d * m;
      zeile[i0 + 1] += d * m;
    } else {
      const float s = 1.0f / (b - a);
      const float g = a - static_cast<float>(i0);
      const float a0 = 0.5f * s * (1 - g) * (1 - g);
      const float rest = b - static_cast<float>(i1) + 1;
      const float am = 0.5f * s * rest * rest;
      zeile[i0] += d * a0;
      if (i1 == i0 + 2) {
        zeile[i0 + 1] += d * (1 - a0 - am);
      } else {
        const float a1 = s * (1.5f - g);
        zeile[i0 + 1] += d * (a1 - a0);
        for (std::int32_t c = i0 + 2; c <= i1 - 2; ++c) zeile[c] += d * s;
        const float a2 = a1 + static_cast<float>(i1 - i0 - 3) * s;
        zeile[i1 - 1] += d * (1 - a2 - am);
      }
      zeile[i1] += d * am;
    }
    x = xn;
  }
}

namespace {
// Eight cells without area (either zero) leave the running sum as it is.
bool AchtLeer(const float* z) {
  // Read as four 64-bit words: the compiler keeps them in registers instead of a stack copy.
  std::uint64_t w[4];
  std::memcpy(w, z, sizeof w);
  return ((w[0] | w[1] | w[2] | w[3]) & 0x7fffffff7fffffffu) == 0;
}

template <bool NichtNull>
float Falte(float summe) {
  const float v = std::fabs(summe);
  if constexpr (NichtNull) {
    return std::min(1.0f, v);
  } else {
    const float r = v - 2 * std::floor(v * 0.5f);
    return r <= 1 ? r : 2 - r;
  }
}

template <bool NichtNull>
std::int32_t Summiere(const float* z, std::int32_t breite, float* aus, std::int32_t* laeufe) {
  float summe = 0;
  std::int32_t c = 0, n = 0;
  while (c < breite) {
    if (c + 8 <= breite && AchtLeer(z + c)) {
      const float v = Falte<NichtNull>(summe);
      const std::int32_t anfang = c;
      do {
        if (!laeufe) std::fill_n(aus + c, 8, v);
        c += 8;
      } while (c + 8 <= breite && AchtLeer(z + c));
      // Runs are at least eight long and never adjacent, so Breite / 8 + 1 pairs suffice.
      if (laeufe) {
        aus[anfang] = v;
        laeufe[2 * n] = anfang;
        laeufe[2 * n + 1] = c;
        ++n;
      }
      continue;
    }
    summe += z[c];
    aus[c] = Falte<NichtNull>(summe);
    ++c;
  }
  return n;
}
}  // namespace

void Akkumulator::Deckung(std::int32_t zeile, FillRule regel, float* aus) const { Deckung(zeile, regel, aus, nullptr); }

std::int32_t Akkumulator::Deckung(std::int32_t zeile, FillRule regel, float* aus, std::int32_t* laeufe) const {
  const float* z = Zellen.data() + static_cast<std::size_t>(zeile) * static_cast<std::size_t>(Zeilenlaenge);
  if (static_cast<std::int32_t>(regel) == 1) return Summiere<true>(z, Breite, aus, laeufe);
  return Summiere<false>(z, Breite, aus, laeufe);
}

}  // namespace varnek::ui
