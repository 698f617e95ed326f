#include "ui/graphics/Akkumulator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnek::ui {

namespace {
// floor and ceil for the small non-negative values of band coordinates, without a libm call.
std::int32_t Abrunden(float v) {
  const auto t = static_cast<std::int32_t>(v);
  return t - (v < static_cast<float>(t));
}
std::int32_t Aufrunden(float v) {
  const auto t = static_cast<std::int32_t>(v);
  return t + (v > static_cast<float>(t));
}
}  // namespace

void Akkumulator::Beginne(std::int32_t breite, std::int32_t hoehe) {
  // Narrow bands are cleared whole, wide ones where edges wrote.
  float* zellen = Zellen.data();
  if (Zeilenlaenge <= 64) {
    std::fill_n(zellen, static_cast<std::size_t>(Zeilenlaenge) * static_cast<std::size_t>(Hoehe), 0.0f);
  } else {
    for (std::int32_t r = 0; r < Hoehe; ++r) {
      const auto i = static_cast<std::size_t>(r);
      if (bis_[i] > von_[i])
        std::fill(zellen + i * static_cast<std::size_t>(Zeilenlaenge) + static_cast<std::size_t>(von_[i]),
                  zellen + i * static_cast<std::size_t>(Zeilenlaenge) + static_cast<std::size_t>(bis_[i]), 0.0f);
    }
  }
  Breite = std::max(breite, 0);
  Hoehe = std::max(hoehe, 0);
  Zeilenlaenge = Breite + 2;
  const std::size_t n = static_cast<std::size_t>(Zeilenlaenge) * static_cast<std::size_t>(Hoehe);
  if (Zellen.size() < n) Zellen.assign(std::max(n, 2 * Zellen.size()), 0.0f);
  if (von_.size() < static_cast<std::size_t>(Hoehe)) {
    von_.resize(static_cast<std::size_t>(Hoehe));
    bis_.resize(static_cast<std::size_t>(Hoehe));
  }
  std::fill_n(von_.begin(), Hoehe, Zeilenlaenge);
  std::fill_n(bis_.begin(), Hoehe, 0);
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
  const double b = Breite;
  if (x0 >= 0 && x0 <= b && x1 >= 0 && x1 <= b) {
    // Inside the band's columns nothing is split or clamped.
    Linie(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1));
    return;
  }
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

// Linie's work on the band's arrays, given as locals so that a loop over many edges keeps them
// in registers (stores into von and bis could otherwise change the members, as far as the
// compiler knows).
struct Bandzellen {
  float* zellen;
  std::int32_t* von;
  std::int32_t* bis;
  std::size_t laenge;
  std::int32_t hoehe;
  float breite;
};

namespace {

[[gnu::always_inline]] inline void LinieIn(const Bandzellen& band, float x0, float y0, float x1, float y1) {
  if (y0 == y1) return;
  float dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  const float breite = band.breite;
  float x = x0;
  float* zellen = band.zellen;
  std::int32_t* von = band.von;
  std::int32_t* bis = band.bis;
  const std::size_t laenge = band.laenge;
  // x is never negative here: the truncation is the floor.
  if (x0 == x1 && x0 >= 0 && x0 <= breite) {
    // Vertical: the same two cells in every row, with the weights the general case gives.
    const std::int32_t grenze = std::min(band.hoehe, Aufrunden(y1));
    const auto i0 = static_cast<std::int32_t>(x);
    const float m = (x + x) * 0.5f - static_cast<float>(i0);
    const std::int32_t erste = static_cast<std::int32_t>(y0);
    const auto zeile = [&](std::int32_t r, float d) {
      float* z = zellen + static_cast<std::size_t>(r) * laenge;
      z[i0] += d - d * m;
      z[i0 + 1] += d * m;
    };
    // Rows the edge crosses whole have dy = 1 exactly: the same two weights in each.
    const std::int32_t mitte0 = std::max(erste, Aufrunden(y0)),
                       mitte1 = std::max(mitte0, std::min(grenze, Abrunden(y1)));
    for (std::int32_t r = erste; r < mitte0 && r < grenze; ++r)
      zeile(r, (std::min(static_cast<float>(r + 1), y1) - std::max(static_cast<float>(r), y0)) * dir);
    const float w0 = dir - dir * m, w1 = dir * m;
    for (std::int32_t r = mitte0; r < mitte1; ++r) {
      float* z = zellen + static_cast<std::size_t>(r) * laenge;
      z[i0] += w0;
      z[i0 + 1] += w1;
    }
    for (std::int32_t r = mitte1; r < grenze; ++r)
      zeile(r, (std::min(static_cast<float>(r + 1), y1) - std::max(static_cast<float>(r), y0)) * dir);
    for (std::int32_t r = erste; r < grenze; ++r) {
      von[r] = std::min(von[r], i0);
      bis[r] = std::max(bis[r], i0 + 2);
    }
    return;
  }
  const float dxdy = (x1 - x0) / (y1 - y0);
  std::int32_t r = static_cast<std::int32_t>(y0);
  float* zeile = zellen + static_cast<std::size_t>(r) * laenge;
  // Row numbers as floats, counted exactly (bands are far shorter than 2^24 rows). Row r is
  // crossed while r < min(ceil(y1), Hoehe), that is while r < min(y1, Hoehe).
  float oben = static_cast<float>(r);
  const float ende = std::min(y1, static_cast<float>(band.hoehe));
  for (; oben < ende; ++r, zeile += laenge) {
    const float unten = oben + 1;
    const float dy = std::min(unten, y1) - std::max(oben, y0);
    oben = unten;
    const float xn = std::clamp(x + dxdy * dy, 0.0f, breite);
    const float d = dy * dir;
    const float a = std::min(x, xn), b = std::max(x, xn);
    const auto i0 = static_cast<std::int32_t>(a);
    const float f0 = static_cast<float>(i0);
    von[r] = std::min(von[r], i0);
    // Within one cell when ceil(b) <= i0 + 1, that is b <= i0 + 1.
    if (b <= f0 + 1) {
      bis[r] = std::max(bis[r], i0 + 2);
      const float m = (x + xn) * 0.5f - f0;
      zeile[i0] += d - d * m;
      zeile[i0 + 1] += d * m;
    } else {
      const std::int32_t i1 = Aufrunden(b);
      bis[r] = std::max(bis[r], i1 + 1);
      const float s = 1.0f / (b - a);
      const float g = a - f0;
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

}  // namespace

Bandzellen Akkumulator::Band() {
  const auto laenge = static_cast<std::size_t>(Zeilenlaenge);
  return {Zellen.data(), von_.data(), bis_.data(), laenge, Hoehe, static_cast<float>(Breite)};
}

void Akkumulator::Linie(float x0, float y0, float x1, float y1) { LinieIn(Band(), x0, y0, x1, y1); }

void Akkumulator::Kanten(const Kantenenden* kanten, const std::int32_t* auswahl, std::int32_t anzahl, float dx,
                         float dy) {
  const Bandzellen band = Band();
  const float breite = band.breite, hoehe = static_cast<float>(band.hoehe);
#if defined(__SSE2__)
  // The four coordinates of an edge moved and tested at once (the same subtractions and
  // comparisons, lane by lane).
  const __m128 verschub = _mm_setr_ps(dx, dy, dx, dy), grenze = _mm_setr_ps(breite, hoehe, breite, hoehe);
  for (std::int32_t i = 0; i < anzahl; ++i) {
    const __m128 p = _mm_sub_ps(_mm_loadu_ps(&kanten[auswahl[i]].XA), verschub);
    const int innen = _mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(p, _mm_setzero_ps()), _mm_cmple_ps(p, grenze)));
    alignas(16) float k[4];
    _mm_store_ps(k, p);
    if (innen == 15) {
      LinieIn(band, k[0], k[1], k[2], k[3]);
    } else if ((innen & 5) == 5 && k[0] == k[2] && std::isfinite(k[1]) && std::isfinite(k[3])) {
      // A vertical edge within the band's columns (a shape's side reaching past the band): of
      // Kante's work only the ends' clamping to the band's rows is left, which is exact.
      if (k[1] == k[3] || std::max(k[1], k[3]) <= 0 || std::min(k[1], k[3]) >= hoehe) continue;
      LinieIn(band, k[0], std::clamp(k[1], 0.0f, hoehe), k[2], std::clamp(k[3], 0.0f, hoehe));
    } else {
      Kante(k[0], k[1], k[2], k[3]);
    }
  }
#else
  for (std::int32_t i = 0; i < anzahl; ++i) {
    const Kantenenden& k = kanten[auswahl[i]];
    const float xa = k.XA - dx, ya = k.YA - dy, xb = k.XB - dx, yb = k.YB - dy;
    // An edge within the band needs none of Kante's clamping (and NaN fails these tests).
    if (xa >= 0 && xa <= breite && xb >= 0 && xb <= breite && ya >= 0 && ya <= hoehe && yb >= 0 && yb <= hoehe)
      LinieIn(band, xa, ya, xb, yb);
    else
      Kante(xa, ya, xb, yb);
  }
#endif
}

namespace {
// Eight cells without area (either zero) leave the running sum as it is.
bool AchtLeer(const float* z) {
  // Read as four 64-bit words: the compiler keeps them in registers instead of a stack copy.
  std::uint64_t w[4];
  std::memcpy(w, z, sizeof w);
  return ((w[0] | w[1] | w[2] | w[3]) & 0x7fffffff7fffffffu) == 0;
}

// The last of eight cells that holds area, -1 if none does.
std::int32_t LetzteFlaeche(const float* z) {
  std::uint64_t w[4];
  std::memcpy(w, z, sizeof w);
  for (std::int32_t k = 3; k >= 0; --k)
    if (const std::uint64_t v = w[k] & 0x7fffffff7fffffffu) return 2 * k + (v >> 32 != 0);
  return -1;
}

// Four such windows in a row.
bool VierAchtLeer(const float* z) {
#if defined(__SSE2__)
  __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z));
  for (int k = 1; k < 8; ++k) o = _mm_or_si128(o, _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + 4 * k)));
  o = _mm_and_si128(o, _mm_set1_epi32(0x7fffffff));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(o, _mm_setzero_si128())) == 0xffff;
#else
  std::uint64_t w[16];
  std::memcpy(w, z, sizeof w);
  std::uint64_t o = 0;
  for (const std::uint64_t v : w) o |= v;
  return (o & 0x7fffffff7fffffffu) == 0;
#endif
}

template <bool NichtNull>
float Falte(float summe) {
  const float v = std::fabs(summe);
  if constexpr (NichtNull) {
    return std::min(1.0f, v);
  } else {
    // Below 2 the floor is 0 and r is v itself.
    const float r = v < 2 ? v : v - 2 * std::floor(v * 0.5f);
    return r <= 1 ? r : 2 - r;
  }
}

// Cells [von, bis) may hold area, all others are 0. The runs come out as a scan from the left
// would find them: wherever eight cells without area start, at every position.
template <bool NichtNull>
std::int32_t Summiere(const float* z, std::int32_t breite, std::int32_t von, std::int32_t bis, float* aus,
                      std::int32_t* laeufe) {
  float summe = 0;
  std::int32_t c = 0, n = 0;
  auto lauf = [&](std::int32_t anfang, std::int32_t ende) {
    const float v = Falte<NichtNull>(summe);
    if (laeufe) {
      aus[anfang] = v;
      laeufe[2 * n] = anfang;
      laeufe[2 * n + 1] = ende;
      ++n;
    } else {
      std::fill(aus + anfang, aus + ende, v);
    }
  };
  bis = std::min(bis, breite);
  if (bis <= von) von = bis = breite;
  // Before von the sum stays 0: a run begins at 0 that needs no look at those cells.
  if (von >= 8) {
    c = von - von % 8;
    while (c + 8 <= breite && AchtLeer(z + c)) c += 8;
    lauf(0, c);
  }
  while (c < bis) {
    if (c + 8 <= breite) {
      const std::int32_t j = LetzteFlaeche(z + c);
      if (j < 0) {
        const std::int32_t anfang = c;
        do {
          c += 8;
          while (c + 32 <= breite && VierAchtLeer(z + c)) c += 32;
        } while (c + 8 <= breite && AchtLeer(z + c));
        // Runs are at least eight long and never adjacent, so Breite / 8 + 1 pairs suffice.
        lauf(anfang, c);
        continue;
      }
      // Every window starting at c … c + j holds cell c + j, so none of them begins a run. (An
      // empty cell adds a zero, which changes the sum at most from -0 to +0.)
      for (const std::int32_t e = c + j; c < e; ++c) {
        summe += z[c];
        aus[c] = Falte<NichtNull>(summe);
      }
    }
    summe += z[c];
    aus[c] = Falte<NichtNull>(summe);
    ++c;
  }
  // From bis on the sum no longer changes.
  if (c < breite) {
    const std::int32_t ende = c + (breite - c) / 8 * 8;
    if (ende > c) {
      lauf(c, ende);
      c = ende;
    }
    const float v = Falte<NichtNull>(summe);
    for (; c < breite; ++c) aus[c] = v;
  }
  return n;
}
}  // namespace

void Akkumulator::Deckung(std::int32_t zeile, FillRule regel, float* aus) const { Deckung(zeile, regel, aus, nullptr); }

std::int32_t Akkumulator::Deckung(std::int32_t zeile, FillRule regel, float* aus, std::int32_t* laeufe) const {
  const float* z = Zellen.data() + static_cast<std::size_t>(zeile) * static_cast<std::size_t>(Zeilenlaenge);
  const auto r = static_cast<std::size_t>(zeile);
  const std::int32_t von = von_[r], bis = bis_[r];
  if (static_cast<std::int32_t>(regel) == 1) return Summiere<true>(z, Breite, von, bis, aus, laeufe);
  return Summiere<false>(z, Breite, von, bis, aus, laeufe);
}

}  // namespace varnek::ui
