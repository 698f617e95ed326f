/*
 * Apply fills three random planes group by group, runs each through Falte and adds them to the
 * colour planes, scaled by Staerke at the brightness of the pixel. The output is reproducible only
 * as long as the order of the draws stays the same: one generator serves a group's three planes in
 * turn, so an additional or missing Fill changes the values drawn after it. Read delivers the
 * strengths, and if they are all zero, Apply returns before drawing anything.
 */
#include "imaging/jpegxl/JpegXlNoise.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlRestoration.h"

namespace varnek::imaging {

namespace {

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

// The random floats of one group row by row: 16 per fill, and a fill of its own for the rest
// (1 to 16 floats), so a row of exactly 16 takes one fill.
void Zufallsgruppe(JpegXlNoise::Xorshift128Plus& rng, float* ebene, std::size_t zeile, std::int32_t gw,
                   std::int32_t gh) {
  JpegXlNoise::Woerter w;
  for (std::int32_t y = 0; y < gh; ++y) {
    float* z = ebene + static_cast<std::size_t>(y) * zeile;
    std::int32_t x = 0;
    for (; x + 16 <= gw; x += 16) {
      rng.Fill(w);
      for (std::int32_t i = 0; i < 16; ++i) z[x + i] = JpegXlNoise::BitsNachFloat(w, i);
    }
    rng.Fill(w);
    for (std::int32_t i = 0; x + i < gw; ++i) z[x + i] = JpegXlNoise::BitsNachFloat(w, i);
  }
}

// A high pass over 5 x 5 whose weights sum to 0: 0.16 for each neighbour, -3.84 at the centre.
void Falte(std::vector<std::vector<float>>& ebenen, std::size_t c, std::int32_t w, std::int32_t h,
           std::vector<float>& rand) {
  // The sums read the bordered copy in rand, whose rows are rb apart, so the results can overwrite
  // the plane without entering later sums. The border of 2 lets the 5 x 5 window reach past the
  // edges.
  const std::int32_t rb = JpegXlRestoration::Umrande(ebenen, c, w, h, w, w, 2, rand);
  float* aus = ebenen[c].data();
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      const float* mitte = rand.data() + static_cast<std::ptrdiff_t>(y + 2) * rb + x + 2;
      float summe = 0;
      for (std::int32_t dy = -2; dy <= 2; ++dy)
        for (std::int32_t dx = -2; dx <= 2; ++dx)
          if (dx != 0 || dy != 0) summe += mitte[dy * rb + dx];
      // The 24 neighbours weigh 24 * 0.16 = 3.84, so a constant cancels out: random values from
      // [1, 2) come out scattered around 0.
      aus[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          0.16f * summe - 3.84f * *mitte;
    }
}

}  // namespace

JpegXlNoise::Parameter JpegXlNoise::Read(JpegXlBitReader& r) {
  Parameter p{};
  // Ten bits over 1024 stay below 1: 512 gives 0.5, and the largest value gives 1023 / 1024.
  for (auto& v : p) v = static_cast<float>(r.Read(10)) / 1024.0f;
  return p;
}

// Interpolates linearly between eight knots that lie 1/6 apart. For v = 0.25, s is 1.5, so the
// result lies halfway between p[1] and p[2].
float JpegXlNoise::Staerke(const Parameter& p, float v) {
  const float s = std::max(0.0f, 6 * v);  // NaN to 0
  const float unten = std::floor(s);
  // Compared as a float before the cast, so a huge luminance cannot overflow the index. From s = 7
  // on, i = 6 with f = 1 yields the last knot, and i + 1 stays in range.
  const std::size_t i = unten > 6 ? 6 : static_cast<std::size_t>(unten);
  const float f = unten > 6 ? 1.0f : s - unten;
  return std::clamp(p[i] + (p[i + 1] - p[i]) * f, 0.0f, 1.0f);
}

float JpegXlNoise::BitsNachFloat(const Woerter& w, std::int32_t i) {
  const auto haelfte =
      static_cast<std::uint32_t>(w[static_cast<std::size_t>(i / 2)] >> (32 * static_cast<std::uint32_t>(i & 1)));
  // The upper 23 bits become the mantissa under the exponent of 1.0: the half 0x80000000 gives
  // 1.5.
  return std::bit_cast<float>((haelfte >> 9) | 0x3F800000u);
}

std::int32_t JpegXlNoise::Spiegel(std::int32_t i, std::int32_t n) { return JpegXlRestoration::Spiegel(i, n); }

std::uint64_t JpegXlNoise::SplitMix64(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

JpegXlNoise::Xorshift128Plus::Xorshift128Plus(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  constexpr std::uint64_t Gold = 0x9E3779B97F4A7C15ull;
  // Only the first lane takes the seeds and the added constant; each further lane mixes the state
  // of the one before, so the loop has to run upwards.
  s0_[0] = SplitMix64((static_cast<std::uint64_t>(a) << 32 | b) + Gold);
  s1_[0] = SplitMix64((static_cast<std::uint64_t>(c) << 32 | d) + Gold);
  for (std::size_t i = 1; i < s0_.size(); ++i) {
    s0_[i] = SplitMix64(s0_[i - 1]);
    s1_[i] = SplitMix64(s1_[i - 1]);
  }
}

void JpegXlNoise::Xorshift128Plus::Fill(Woerter& aus) {
  for (std::size_t i = 0; i < aus.size(); ++i) {
    std::uint64_t a = s0_[i];
    const std::uint64_t b = s1_[i];
    // The output is the sum of the old state, taken before the lane moves on.
    aus[i] = a + b;
    s0_[i] = b;
    a ^= a << 23;
    s1_[i] = a ^ b ^ (a >> 18) ^ (b >> 5);
  }
}

void JpegXlNoise::Apply(std::vector<JpegXlEbene>& farbe, std::int32_t w, std::int32_t h, const Parameter& p,
                        std::int32_t g, float xFaktor, float bFaktor, std::uint32_t sichtbar, std::uint32_t verborgen) {
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (farbe.size() < 3 || g < 1) Kaputt("es fehlen Kanaele nach dem Dekodieren.");
  for (std::size_t c = 0; c < 3; ++c) {
    if (!farbe[c] || farbe[c]->size() < n) Kaputt("ein Kanal ist kleiner als das Bild.");
    // Planes may be one and the same buffer; without a copy of its own, each channel's noise would
    // add up in it and reach its other owners.
    if (farbe[c].use_count() > 1) farbe[c] = std::make_shared<std::vector<float>>(*farbe[c]);
  }
  if (n == 0 || std::all_of(p.begin(), p.end(), [](float v) { return v == 0; })) return;
  std::vector<std::vector<float>> zufall(3, std::vector<float>(n));
  for (std::int32_t y0 = 0; y0 < h; y0 += g)
    for (std::int32_t x0 = 0; x0 < w; x0 += g) {
      // The group's corner is part of the seed, so a group's values do not depend on which groups
      // were filled before it.
      Xorshift128Plus rng(sichtbar, verborgen, static_cast<std::uint32_t>(x0), static_cast<std::uint32_t>(y0));
      const std::size_t start =
          static_cast<std::size_t>(y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0);
      for (auto& ebene : zufall)
        Zufallsgruppe(rng, ebene.data() + start, static_cast<std::size_t>(w), std::min(g, w - x0), std::min(g, h - y0));
    }
  std::vector<float> rand;
  // Filtering waits until all groups are filled, because the window reaches across group borders.
  for (std::size_t c = 0; c < 3; ++c) Falte(zufall, c, w, h, rand);
  float* px = farbe[0]->data();
  float* py = farbe[1]->data();
  float* pb = farbe[2]->data();
  const float* zr = zufall[0].data();
  const float* zg = zufall[1].data();
  const float* zc = zufall[2].data();
  for (std::size_t i = 0; i < n; ++i) {
    // Both strengths must be taken before px and py change below, as they depend on the colour
    // without noise.
    const float sr = Staerke(p, (py[i] + px[i]) * 0.5f), sg = Staerke(p, (py[i] - px[i]) * 0.5f);
    // Red and green share 127/128 of their noise and differ in the remaining 1/128, so at equal
    // strengths the grain changes mainly the brightness and hardly the difference added to px.
    const float gemeinsam = 0.22f * zc[i] * (127.0f / 128);
    const float rot = sr * (0.22f * zr[i] / 128 + gemeinsam);
    const float gruen = sg * (0.22f * zg[i] / 128 + gemeinsam);
    const float summe = rot + gruen;
    px[i] += rot - gruen + xFaktor * summe;
    py[i] += summe;
    pb[i] += bFaktor * summe;
  }
}

}  // namespace varnek::imaging
