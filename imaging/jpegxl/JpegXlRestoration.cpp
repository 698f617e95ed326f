/*
 * Smooths the colour planes of a frame in place, with a normalised 3 x 3 filter (Gaborish) and an
 * edge-preserving one of up to three passes (Epf). Both take their input from a Randfenster, a
 * mirrored copy of the rows around those being written, so that output never feeds back into the
 * same pass. Sigma has to run before Epf: it yields one negative factor per 8 x 8 block, which
 * sets how fast a neighbour's weight falls with its difference. EpfAlle picks the passes by the
 * iteration count, and each filter ends by zeroing the padding with Nulle.
 */
#include "imaging/jpegxl/JpegXlRestoration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnek::imaging {

namespace {

// Offsets as {row, column}: the twelve neighbours at most two steps away, counting steps down and
// across together. The centre is absent because the sums already start with it.
constexpr std::array<std::array<std::int32_t, 2>, 12> KernGross = {
    {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1}, {0, 1}, {0, 2}, {1, -1}, {1, 0}, {1, 1}, {2, 0}}};
constexpr std::array<std::array<std::int32_t, 2>, 4> KernKlein = {{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};
// The plus shape over which two pixels are compared. Its first entry is the centre, which is
// handled separately, so the loops over it begin at 1.
constexpr std::array<std::array<std::int32_t, 2>, 5> Form = {{{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

}  // namespace

// Mirrors with the edge sample repeated: -1 becomes 0, -2 becomes 1, n becomes n - 1. It loops
// because a plane narrower than the reach needs several reflections: with n = 1, -3 goes to 2,
// then -1, then 0. n must be at least 1, since otherwise no x ends the loop.
std::int32_t JpegXlRestoration::Spiegel(std::int32_t x, std::int32_t n) {
  while (x < 0 || x >= n) x = x < 0 ? -x - 1 : 2 * n - x - 1;
  return x;
}

// Copies plane c into `aus` with r mirrored samples on each side and returns the row length of the
// copy. Columns between breite and spalten are mirrored too: for breite 10, spalten 16 and r 3 a
// row has 22 samples, and sample 13 repeats column 9. An empty plane gets a sized buffer but no
// samples are read.
std::int32_t JpegXlRestoration::Umrande(const std::vector<std::vector<float>>& ebenen, std::size_t c,
                                        std::int32_t breite, std::int32_t hoehe, std::int32_t zeile,
                                        std::int32_t spalten, std::int32_t r, std::vector<float>& aus) {
  const std::int32_t rb = spalten + 2 * r;
  aus.resize(static_cast<std::size_t>(rb) * static_cast<std::size_t>(std::max(hoehe, 0) + 2 * r));
  if (breite <= 0 || hoehe <= 0) return rb;
  const float* ein = ebenen[c].data();
  for (std::int32_t y = 0; y < hoehe + 2 * r; ++y) {
    const float* q = ein + static_cast<std::ptrdiff_t>(Spiegel(y - r, hoehe)) * zeile;
    float* z = aus.data() + static_cast<std::ptrdiff_t>(y) * rb;
    std::copy_n(q, breite, z + r);
    for (std::int32_t x = 0; x < r; ++x) z[x] = q[Spiegel(x - r, breite)];
    for (std::int32_t x = breite + r; x < rb; ++x) z[x] = q[Spiegel(x - r, breite)];
  }
  return rb;
}

JpegXlRestoration::Randfenster::Randfenster(const float* ebene, std::int32_t breite, std::int32_t hoehe,
                                            std::int32_t zeile, std::int32_t spalten, std::int32_t r,
                                            std::int32_t zeilen)
    : ebene_(ebene), breite_(breite), hoehe_(std::max(hoehe, 0)), zeile_(zeile), r_(r), rb_(spalten + 2 * r) {
  // A short plane is one window: every source row is read before the first write.
  k_ = hoehe_ <= zeilen + 2 * r ? std::max(hoehe_, 1) : zeilen;
  // With several windows the last r source rows are saved before anything is written. For hoehe
  // 65, 32 rows per window and r 3, the window at 64 needs the row below the plane that mirrors
  // row 62, which the window at 32 has already overwritten.
  untenAb_ = k_ >= hoehe_ ? hoehe_ : hoehe_ - r;
  puffer_.resize(static_cast<std::size_t>(rb_) * static_cast<std::size_t>(k_ + 2 * r));
  if (breite_ <= 0) return;
  unten_.resize(static_cast<std::size_t>(hoehe_ - untenAb_) * static_cast<std::size_t>(breite_));
  for (std::int32_t y = untenAb_; y < hoehe_; ++y)
    std::copy_n(ebene_ + static_cast<std::ptrdiff_t>(y) * zeile_, breite_,
                unten_.data() + static_cast<std::ptrdiff_t>(y - untenAb_) * breite_);
}

// Builds one bordered row; p counts from r rows above the plane, so p = r is source row 0. The
// saved rows lie breite apart, those of the plane zeile apart.
void JpegXlRestoration::Randfenster::Fuelle(std::int32_t p, float* z) const {
  const std::int32_t s = Spiegel(p - r_, hoehe_);
  const float* q = s >= untenAb_ ? unten_.data() + static_cast<std::ptrdiff_t>(s - untenAb_) * breite_
                                 : ebene_ + static_cast<std::ptrdiff_t>(s) * zeile_;
  std::copy_n(q, breite_, z + r_);
  for (std::int32_t x = 0; x < r_; ++x) z[x] = q[Spiegel(x - r_, breite_)];
  for (std::int32_t x = breite_ + r_; x < rb_; ++x) z[x] = q[Spiegel(x - r_, breite_)];
}

// Returns the window whose buffer row 0 is source row a - r. Calls must go 0, k_, 2 k_ and so on,
// and the caller may write only rows below a before each call. With r 1 and k_ 32, From(32) keeps
// source rows 31 and 32 from the previous window, as the plane's row 31 is filtered by now, and
// reads rows 33 to 64 afresh.
const float* JpegXlRestoration::Randfenster::From(std::int32_t a) {
  if (breite_ <= 0 || hoehe_ <= 0) return puffer_.data();
  float* b = puffer_.data();
  const auto zeile = static_cast<std::ptrdiff_t>(rb_);
  std::int32_t erste = a;
  if (a > 0) {
    // The previous window began k_ rows earlier: its last 2 r rows are this one's first.
    std::copy_n(b + k_ * zeile, 2 * r_ * zeile, b);
    erste = a + 2 * r_;
  }
  // The last window stops at the lower border; buffer rows beyond it keep old content and must not
  // be used.
  const std::int32_t ende = std::min(a + k_ + 2 * r_, hoehe_ + 2 * r_);
  for (std::int32_t p = erste; p < ende; ++p) Fuelle(p, b + (p - a) * zeile);
  return b;
}

// Clears the columns from breite to the end of each row and all rows from hoehe on, leaving the
// picture itself alone. The limits against ebene.size() allow for a plane that ends within a row.
void JpegXlRestoration::Nulle(std::vector<float>& ebene, std::int32_t breite, std::int32_t hoehe, std::int32_t zeile) {
  const auto z = static_cast<std::size_t>(zeile);
  for (std::size_t y = 0; y < static_cast<std::size_t>(hoehe) && y * z < ebene.size(); ++y)
    std::fill(ebene.begin() + static_cast<std::ptrdiff_t>(y * z + static_cast<std::size_t>(breite)),
              ebene.begin() + static_cast<std::ptrdiff_t>(std::min(ebene.size(), (y + 1) * z)), 0.0f);
  std::fill(ebene.begin() + static_cast<std::ptrdiff_t>(std::min(ebene.size(), static_cast<std::size_t>(hoehe) * z)),
            ebene.end(), 0.0f);
}

void JpegXlRestoration::Gaborish(std::vector<std::vector<float>>& ebenen, std::int32_t breite, std::int32_t hoehe,
                                 std::int32_t zeile, const JpegXlLoopFilter& f) {
  for (std::size_t c = 0; c < ebenen.size() && c < 3; ++c) {
    auto& aus = ebenen[c];
    if (breite > 0 && hoehe > 0) {
      Randfenster fenster(aus.data(), breite, hoehe, zeile, breite, 1, 32);
      const std::int32_t rb = fenster.Width();
      const float w1 = f.GabWeights[2 * c], w2 = f.GabWeights[2 * c + 1];
      // Normalises the nine weights to a sum of 1, so flat areas keep their value. With w1 = 0.1
      // and w2 = 0.05, n is 0.625, a 0.0625 and b 0.03125: 0.625 + 4 x 0.0625 + 4 x 0.03125 = 1.
      const float n = 1 / (1 + 4 * w1 + 4 * w2);
      const float a = w1 * n, b = w2 * n;
      for (std::int32_t y0 = 0; y0 < hoehe; y0 += fenster.Rows()) {
        const float* rand = fenster.From(y0);
        for (std::int32_t y = y0; y < std::min(hoehe, y0 + fenster.Rows()); ++y) {
          // o, m and u are the rows above, at and below y. The border shifts columns by one, so
          // pixel x is m[x + 1]. They point into the window and z into the plane, so the
          // __restrict promise holds.
          const float* __restrict o = rand + static_cast<std::ptrdiff_t>(y - y0) * rb;
          const float* __restrict m = o + rb;
          const float* __restrict u = m + rb;
          float* __restrict z = aus.data() + static_cast<std::ptrdiff_t>(y) * zeile;
          for (std::int32_t x = 0; x < breite; ++x) {
            const float seiten = o[x + 1] + u[x + 1] + m[x] + m[x + 2];
            const float ecken = o[x] + o[x + 2] + u[x] + u[x + 2];
            z[x] = a * seiten + n * m[x + 1] + b * ecken;
          }
        }
      }
    }
    Nulle(aus, breite, hoehe, zeile);
  }
}

std::vector<float> JpegXlRestoration::Sigma(const JpegXlLoopFilter& f, std::int32_t bx, std::int32_t by,
                                            const std::vector<std::int32_t>& quant,
                                            const std::vector<std::int32_t>& besitzer,
                                            const std::vector<std::uint8_t>& schaerfe, std::int32_t skala) {
  std::vector<float> s(static_cast<std::size_t>(bx) * static_cast<std::size_t>(by));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float q = static_cast<float>(quant[static_cast<std::size_t>(besitzer[i])]);
    const float v = f.EpfQuantMul * f.EpfSharpLut[std::min<std::size_t>(schaerfe[i], 7)] /
                    (static_cast<float>(skala) / 65536.0f * q * -1.1715729f);
    s[i] = 1 / std::min(-0.0001f, v);
  }
  return s;
}

namespace {

// One 8-pixel piece of a row: every pixel of it weighs the same taps, in the same order as a
// pixel-by-pixel loop would, so vectorising changes no value.
#if defined(__SSE2__)
template <std::int32_t Pass>
void EpfStueck(const std::array<const float*, 3>& mitte, std::int32_t rb, const float (&s)[8], float skala,
               const std::array<float, 3>& kanal, std::array<float*, 3> ziel, std::int32_t anzahl) {
  constexpr std::size_t taps = Pass == 0 ? 12 : 4;
  const std::array<std::int32_t, 2>* kern = Pass == 0 ? KernGross.data() : KernKlein.data();
  // -0.0f has only the sign bit set, so masking it out with andnot yields the absolute value.
  const __m128 vorzeichen = _mm_set1_ps(-0.0f), eins = _mm_set1_ps(1.0f), vskala = _mm_set1_ps(skala);
  const auto betrag = [&](const float* p, const float* q) {
    return _mm_andnot_ps(vorzeichen, _mm_sub_ps(_mm_loadu_ps(p), _mm_loadu_ps(q)));
  };
  for (std::int32_t h = 0; h < 8; h += 4) {
    __m128 summe[3];
    // The centre pixel enters with weight 1, so the sum of weights is at least 1 and the division
    // at the end is always defined.
    for (std::size_t c = 0; c < 3; ++c) summe[c] = _mm_loadu_ps(mitte[c] + h);
    __m128 gewichte = eins;
    const __m128 vs = _mm_loadu_ps(s + h);
    for (std::size_t k = 0; k < taps; ++k) {
      const std::ptrdiff_t versatz = static_cast<std::ptrdiff_t>(kern[k][0]) * rb + kern[k][1];
      __m128 d = _mm_setzero_ps();
      for (std::size_t c = 0; c < 3; ++c) {
        const float* p = mitte[c] + h;
        __m128 dc = betrag(p, p + versatz);
        if constexpr (Pass != 2)
          for (std::size_t o = 1; o < Form.size(); ++o) {
            const std::ptrdiff_t f = static_cast<std::ptrdiff_t>(Form[o][0]) * rb + Form[o][1];
            dc = _mm_add_ps(dc, betrag(p + f, p + f + versatz));
          }
        const __m128 t = _mm_mul_ps(_mm_set1_ps(kanal[c]), dc);
        d = c == 0 ? t : _mm_add_ps(d, t);
      }
      // max(x, 0) gives 0 for NaN as the scalar form does.
      const __m128 w = _mm_max_ps(_mm_add_ps(eins, _mm_mul_ps(_mm_mul_ps(d, vs), vskala)), _mm_setzero_ps());
      // One weight, formed from all three channels, applies to each of them, so the channels are
      // smoothed along the same edges.
      for (std::size_t c = 0; c < 3; ++c)
        summe[c] = _mm_add_ps(summe[c], _mm_mul_ps(w, _mm_loadu_ps(mitte[c] + h + versatz)));
      gewichte = _mm_add_ps(gewichte, w);
    }
    const __m128 kehr = _mm_div_ps(eins, gewichte);
    for (std::size_t c = 0; c < 3; ++c) {
      alignas(16) float aus[4];
      _mm_store_ps(aus, _mm_mul_ps(summe[c], kehr));
      // Eight pixels are computed in any case, but only `anzahl` are stored; the rest of the last
      // block lies beyond the picture's width.
      for (std::int32_t i = 0; i < 4 && h + i < anzahl; ++i) ziel[c][h + i] = aus[i];
    }
  }
}
#else
// Scalar counterpart of the SSE2 version. Sums and products must keep the same order and grouping
// in both, or the results differ between builds.
template <std::int32_t Pass>
void EpfStueck(const std::array<const float*, 3>& mitte, std::int32_t rb, const float (&s)[8], float skala,
               const std::array<float, 3>& kanal, std::array<float*, 3> ziel, std::int32_t anzahl) {
  constexpr std::size_t taps = Pass == 0 ? 12 : 4;
  const std::array<std::int32_t, 2>* kern = Pass == 0 ? KernGross.data() : KernKlein.data();
  float summe[3][8], gewichte[8];
  for (std::size_t c = 0; c < 3; ++c)
    for (std::int32_t i = 0; i < 8; ++i) summe[c][i] = mitte[c][i];
  for (std::int32_t i = 0; i < 8; ++i) gewichte[i] = 1;
  for (std::size_t k = 0; k < taps; ++k) {
    const std::ptrdiff_t versatz = static_cast<std::ptrdiff_t>(kern[k][0]) * rb + kern[k][1];
    // The channels' sums of differences, weighed and added in channel order.
    const auto abstand = [&](std::size_t c, float(&dc)[8]) {
      const float* __restrict p = mitte[c];
      const float* __restrict q = mitte[c] + versatz;
      for (std::int32_t i = 0; i < 8; ++i) dc[i] = std::abs(p[i] - q[i]);
      if constexpr (Pass != 2)
        for (std::size_t o = 1; o < Form.size(); ++o) {
          const std::ptrdiff_t f = static_cast<std::ptrdiff_t>(Form[o][0]) * rb + Form[o][1];
          for (std::int32_t i = 0; i < 8; ++i) dc[i] += std::abs(p[i + f] - q[i + f]);
        }
    };
    float d[8], dc[8];
    abstand(0, dc);
    for (std::int32_t i = 0; i < 8; ++i) d[i] = kanal[0] * dc[i];
    abstand(1, dc);
    for (std::int32_t i = 0; i < 8; ++i) d[i] += kanal[1] * dc[i];
    abstand(2, dc);
    for (std::int32_t i = 0; i < 8; ++i) d[i] += kanal[2] * dc[i];
    float w[8];
    // s is negative, so the weight falls as the difference grows: for s = -1.5 and skala = 1.65, d
    // = 0.2 gives 0.505 and d = 0.5 gives 0. With 0.0f as first argument, std::max also returns 0
    // for NaN.
    for (std::int32_t i = 0; i < 8; ++i) w[i] = std::max(0.0f, 1 + d[i] * s[i] * skala);
    for (std::size_t c = 0; c < 3; ++c) {
      const float* __restrict q = mitte[c] + versatz;
      for (std::int32_t i = 0; i < 8; ++i) summe[c][i] += w[i] * q[i];
    }
    for (std::int32_t i = 0; i < 8; ++i) gewichte[i] += w[i];
  }
  for (std::size_t c = 0; c < 3; ++c)
    for (std::int32_t i = 0; i < anzahl; ++i) ziel[c][i] = summe[c][i] * (1 / gewichte[i]);
}

#endif

template <std::int32_t Pass>
void EpfMit(std::vector<std::vector<float>>& ebenen, std::int32_t breite, std::int32_t hoehe, std::int32_t zeile,
            const std::vector<float>& sigma, std::int32_t bx, const JpegXlLoopFilter& f) {
  const float skala = (Pass == 0 ? f.EpfPass0SigmaScale : Pass == 1 ? 1.0f : f.EpfPass2SigmaScale) * 1.65f;
  // Three mirrored samples around the plane reach every tap; the rows run on to whole blocks.
  constexpr std::int32_t r = 3;
  // Rounded up: a width of 20 makes 3 blocks and 24 window columns, and the last block stores 4
  // pixels.
  const std::int32_t bloecke = (breite + 7) / 8;
  const std::array<float, 3> kanal = {f.EpfChannelScale[0], f.EpfChannelScale[1], f.EpfChannelScale[2]};
  if (breite > 0 && hoehe > 0) {
    std::array<std::optional<JpegXlRestoration::Randfenster>, 3> fenster;
    // Every channel needs its own window, because the weight of a tap depends on all three. They
    // share size and radius, so one row length and one step serve them all.
    for (std::size_t c = 0; c < 3; ++c) fenster[c].emplace(ebenen[c].data(), breite, hoehe, zeile, 8 * bloecke, r, 32);
    const std::int32_t rb = fenster[0]->Width(), k = fenster[0]->Rows();
    for (std::int32_t y0 = 0; y0 < hoehe; y0 += k) {
      const std::array<const float*, 3> rand = {fenster[0]->From(y0), fenster[1]->From(y0), fenster[2]->From(y0)};
      for (std::int32_t y = y0; y < std::min(hoehe, y0 + k); ++y) {
        const bool randzeile = y % 8 == 0 || y % 8 == 7;
        const float* zs = sigma.data() + static_cast<std::ptrdiff_t>(y / 8) * bx;
        for (std::int32_t b = 0; b < bloecke; ++b) {
          const std::int32_t x0 = 8 * b, anzahl = std::min(8, breite - x0);
          const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(y) * zeile + x0;
          // Position of the pixel in the window: for y = 33 and y0 = 32 it is in buffer row 4,
          // below the three border rows and row 32.
          const std::ptrdiff_t j = static_cast<std::ptrdiff_t>(y - y0 + r) * rb + r + x0;
          const std::array<const float*, 3> mitte = {rand[0] + j, rand[1] + j, rand[2] + j};
          const std::array<float*, 3> ziel = {ebenen[0].data() + i, ebenen[1].data() + i, ebenen[2].data() + i};
          const float s0 = zs[b];
          // Below this bound, a width under 0.256 in size, the block keeps its values.
          if (s0 < -3.90625f) {
            for (std::size_t c = 0; c < 3; ++c) std::copy_n(mitte[c], anzahl, ziel[c]);
            continue;
          }
          float s[8];
          // Pixels on the rim of an 8 x 8 block use a scaled factor: the whole piece in its first
          // and last row, otherwise just the two end pixels.
          for (std::int32_t q = 0; q < 8; ++q) s[q] = randzeile || q == 0 || q == 7 ? s0 * f.EpfBorderSadMul : s0;
          EpfStueck<Pass>(mitte, rb, s, skala, kanal, ziel, anzahl);
        }
      }
    }
  }
  for (std::size_t c = 0; c < 3; ++c) JpegXlRestoration::Nulle(ebenen[c], breite, hoehe, zeile);
}

}  // namespace

// Turns the run-time pass number into a template argument, so the choice of taps and shape is made
// outside the pixel loops. Values other than 0 and 1 run as pass 2.
void JpegXlRestoration::Epf(std::vector<std::vector<float>>& ebenen, std::int32_t breite, std::int32_t hoehe,
                            std::int32_t zeile, const std::vector<float>& sigma, std::int32_t bx,
                            const JpegXlLoopFilter& f, std::int32_t pass) {
  if (pass == 0)
    EpfMit<0>(ebenen, breite, hoehe, zeile, sigma, bx, f);
  else if (pass == 1)
    EpfMit<1>(ebenen, breite, hoehe, zeile, sigma, bx, f);
  else
    EpfMit<2>(ebenen, breite, hoehe, zeile, sigma, bx, f);
}

// One iteration runs pass 1, two run passes 1 and 2, three or more run 0, 1 and 2. Each pass
// filters the output of the one before, with the same sigma, so their order affects the result.
void JpegXlRestoration::EpfAlle(std::vector<std::vector<float>>& ebenen, std::int32_t breite, std::int32_t hoehe,
                                std::int32_t zeile, const std::vector<float>& sigma, std::int32_t bx,
                                const JpegXlLoopFilter& f) {
  if (f.EpfIterations <= 0) return;
  if (f.EpfIterations > 2) Epf(ebenen, breite, hoehe, zeile, sigma, bx, f, 0);
  Epf(ebenen, breite, hoehe, zeile, sigma, bx, f, 1);
  if (f.EpfIterations > 1) Epf(ebenen, breite, hoehe, zeile, sigma, bx, f, 2);
}

}  // namespace varnek::imaging
