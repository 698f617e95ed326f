/*
 * Smooths the samples across one transform edge, one line of samples per call. FiltereKante drives
 * it: Masken first lets Erreichbar check the position, then measures the differences around the
 * edge, and its bits choose between no filter, the narrow one and the wide one. Staerke,
 * Filtergroesse and Filterlaenge supply the thresholds and sizes that go in. The two filters index
 * the samples without checks of their own, so they rely on that order.
 */
#include "imaging/av1/Av1Deblocking.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace varnek::imaging::Av1Deblocking {
namespace {

std::size_t Stelle(std::int32_t width, std::int32_t x, std::int32_t y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// The sample i steps across the edge: 0 is q0, -1 is p0.
std::int32_t Probe(std::span<const std::int32_t> s, std::int32_t width, std::int32_t x, std::int32_t y, std::int32_t dx,
                   std::int32_t dy, std::int32_t i) {
  return s[Stelle(width, x + i * dx, y + i * dy)];
}

// Thresholds are defined for 8 bits and scaled by this shift: 10 bits give 2, so a limit of 10
// becomes 40.
std::int32_t Schiebung(std::int32_t bitDepth) { return std::clamp(bitDepth - 8, 0, 4); }

}  // namespace

std::string Filterstaerke::Text() const {
  return "Filterstaerke { Limit = " + std::to_string(Limit) + ", Blimit = " + std::to_string(Blimit) +
         ", Thresh = " + std::to_string(Thresh) + " }";
}

// Out-of-range input is clamped, not refused. Level 40 with sharpness 3 shifts by 1 to 20, capped
// at 9 - 3 = 6; Blimit is 2 * 42 + 6 = 90 and Thresh is 40 >> 4 = 2.
Filterstaerke Staerke(std::int32_t level, std::int32_t sharpness) noexcept {
  level = std::clamp(level, 0, 63);
  sharpness = std::clamp(sharpness, 0, 7);
  const std::int32_t shift = sharpness > 4 ? 2 : (sharpness > 0 ? 1 : 0);
  Filterstaerke s;
  s.Limit = sharpness > 0 ? std::clamp(level >> shift, 1, 9 - sharpness) : std::max(1, level >> shift);
  s.Blimit = 2 * (level + 2) + s.Limit;
  s.Thresh = level >> 4;
  return s;
}

// The smaller transform beside the edge decides, so the filter does not reach past it: 64 against
// 32 still gives the luma cap of 16, and chroma stops at 8.
std::int32_t Filtergroesse(std::int32_t sizeA, std::int32_t sizeB, bool chroma) noexcept {
  const std::int32_t basis = std::max(0, std::min(sizeA, sizeB));
  return std::min(basis, chroma ? 8 : 16);
}

std::int32_t Filterlaenge(std::int32_t filterSize, bool chroma) noexcept {
  if (filterSize == 4) return 4;
  if (chroma) return 6;
  if (filterSize == 8) return 8;
  return 16;
}

bool Erreichbar(std::span<const std::int32_t> samples, std::int32_t width, std::int32_t height, std::int32_t x,
                std::int32_t y, std::int32_t dx, std::int32_t dy, std::int32_t filterSize,
                std::int32_t filterLength) noexcept {
  // Tested before the size check, since a negative width or height would turn into a huge value in
  // the cast to size_t.
  if (width <= 0 || height <= 0) return false;
  if (samples.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
  if (!((dx == 1 && dy == 0) || (dx == 0 && dy == 1))) return false;
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  // The reach is the highest q index read. The p side needs one sample more because q0 sits at x
  // itself: with reach 6, x must be at least 7.
  std::int32_t weite = 1;
  if (filterSize == 16)
    weite = 6;
  else if (filterLength == 8)
    weite = 3;
  else if (filterLength == 6)
    weite = 2;
  return x - dx * (weite + 1) >= 0 && x + dx * weite < width && y - dy * (weite + 1) >= 0 && y + dy * weite < height;
}

// Returns 0 for an unreachable position, which callers cannot tell from an edge without any bits
// set; both mean that nothing is filtered.
std::uint32_t Masken(std::span<const std::int32_t> samples, std::int32_t width, std::int32_t height, std::int32_t x,
                     std::int32_t y, std::int32_t dx, std::int32_t dy, std::int32_t filterSize, bool chroma,
                     const Filterstaerke& strength, std::int32_t bitDepth) noexcept {
  const std::int32_t laenge = Filterlaenge(filterSize, chroma);
  if (!Erreichbar(samples, width, height, x, y, dx, dy, filterSize, laenge)) return 0;
  // p[i] lies i + 1 samples before the edge, q[i] i samples after it.
  std::array<std::int32_t, 7> p{};
  std::array<std::int32_t, 7> q{};
  // Samples loaded per side: 7 for size 16, otherwise 2, 3 or 4 for the lengths 4, 6 and 8.
  // Further entries stay 0 and must not be compared.
  const std::int32_t vorhanden = filterSize == 16 ? 7 : std::min(4, laenge / 2);
  for (std::int32_t i = 0; i < vorhanden; ++i) {
    p[static_cast<std::size_t>(i)] = Probe(samples, width, x, y, dx, dy, -1 - i);
    q[static_cast<std::size_t>(i)] = Probe(samples, width, x, y, dx, dy, i);
  }
  const std::int32_t schieb = Schiebung(bitDepth);
  const std::int32_t limit = strength.Limit << schieb;
  const std::int32_t blimit = strength.Blimit << schieb;
  const std::int32_t thresh = strength.Thresh << schieb;
  const std::int32_t flach = 1 << schieb;
  const auto d = [](std::int32_t a, std::int32_t b) { return std::abs(a - b); };
  std::uint32_t ergebnis = 0;
  if (d(p[1], p[0]) > thresh || d(q[1], q[0]) > thresh) ergebnis |= HevMaske;
  // maske collects reasons against filtering, so FilterMaske is set when none applies. With level
  // 10 and sharpness 0, Blimit is 34: sides of 100 and 110 give 10 * 2 + 10 / 2 = 25 and pass,
  // while 100 and 140 give 100 and stay untouched.
  bool maske = d(p[1], p[0]) > limit || d(q[1], q[0]) > limit || d(p[0], q[0]) * 2 + d(p[1], q[1]) / 2 > blimit;
  if (laenge >= 6) maske = maske || d(p[2], p[1]) > limit || d(q[2], q[1]) > limit;
  if (laenge >= 8) maske = maske || d(p[3], p[2]) > limit || d(q[3], q[2]) > limit;
  if (!maske) ergebnis |= FilterMaske;
  if (filterSize >= 8) {
    bool uneben = d(p[1], p[0]) > flach || d(q[1], q[0]) > flach || d(p[2], p[0]) > flach || d(q[2], q[0]) > flach;
    if (laenge >= 8) uneben = uneben || d(p[3], p[0]) > flach || d(q[3], q[0]) > flach;
    if (!uneben) ergebnis |= FlachMaske;
  }
  // Looks at the outer samples 4 to 6 only; the inner ones are covered by FlachMaske.
  if (filterSize >= 16) {
    bool uneben = false;
    for (std::size_t i = 3; i < 6; ++i) uneben = uneben || d(p[i + 1], p[0]) > flach || d(q[i + 1], q[0]) > flach;
    if (!uneben) ergebnis |= Flach2Maske;
  }
  return ergebnis;
}

std::int32_t FiltereKante(std::span<std::int32_t> samples, std::int32_t width, std::int32_t height, std::int32_t x,
                          std::int32_t y, std::int32_t dx, std::int32_t dy, std::int32_t filterSize, std::int32_t plane,
                          const Filterstaerke& strength, std::int32_t bitDepth) noexcept {
  const std::uint32_t m = Masken(samples, width, height, x, y, dx, dy, filterSize, plane > 0, strength, bitDepth);
  if ((m & FilterMaske) == 0) return 0;
  // Size 4 stays narrow even on flat sides. Size 16 falls back to the 8-weight filter when the
  // near samples are flat but the outer ones are not.
  if (filterSize != 4 && (m & FlachMaske) != 0)
    BreiterFilter(samples, width, x, y, dx, dy, filterSize == 8 || (m & Flach2Maske) == 0 ? 3 : 4, plane);
  else
    SchmalerFilter(samples, width, x, y, dx, dy, (m & HevMaske) != 0, bitDepth);
  return 1;
}

void SchmalerFilter(std::span<std::int32_t> samples, std::int32_t width, std::int32_t x, std::int32_t y,
                    std::int32_t dx, std::int32_t dy, bool hev, std::int32_t bitDepth) noexcept {
  const std::int32_t bd = std::clamp(bitDepth, 8, 12);
  // Samples are shifted to lie around zero, so the clamp to the signed range (-128 to 127 at 8
  // bits) keeps results within 0 to 255 once o is added back.
  const std::int32_t o = 128 << (bd - 8);
  const std::int32_t tief = -(1 << (bd - 1));
  const std::int32_t hoch = (1 << (bd - 1)) - 1;
  const auto c = [tief, hoch](std::int32_t v) { return std::clamp(v, tief, hoch); };
  const std::size_t ip1 = Stelle(width, x - 2 * dx, y - 2 * dy);
  const std::size_t ip0 = Stelle(width, x - dx, y - dy);
  const std::size_t iq0 = Stelle(width, x, y);
  const std::size_t iq1 = Stelle(width, x + dx, y + dy);
  const std::int32_t ps1 = samples[ip1] - o;
  const std::int32_t ps0 = samples[ip0] - o;
  const std::int32_t qs0 = samples[iq0] - o;
  const std::int32_t qs1 = samples[iq1] - o;
  // With high variance p1 - q1 enters the correction and the outer samples stay as they are;
  // otherwise they move too.
  std::int32_t f = hev ? c(ps1 - qs1) : 0;
  f = c(f + 3 * (qs0 - ps0));
  // The roundings differ so that a small step does not move both sides: f = 4 gives 1 here and 0
  // below. For 100, 100, 110, 110 without high variance, f = 30 and both are 4, so p0 and q0
  // become 104 and 106; g = 2 makes p1 and q1 102 and 108.
  const std::int32_t filter1 = c(f + 4) >> 3;
  const std::int32_t filter2 = c(f + 3) >> 3;
  samples[iq0] = c(qs0 - filter1) + o;
  samples[ip0] = c(ps0 + filter2) + o;
  if (!hev) {
    const std::int32_t g = (filter1 + 1) >> 1;
    samples[iq1] = c(qs1 - g) + o;
    samples[ip1] = c(ps1 + g) + o;
  }
}

void BreiterFilter(std::span<std::int32_t> samples, std::int32_t width, std::int32_t x, std::int32_t y, std::int32_t dx,
                   std::int32_t dy, std::int32_t log2Size, std::int32_t plane) noexcept {
  // Samples changed per side: 6 for the 16-weight filter, 3 for luma and 2 for chroma with 8
  // weights.
  const std::int32_t n = log2Size == 4 ? 6 : (plane == 0 ? 3 : 2);
  // Taps within n2 of the centre count twice, which brings the sum to 1 << log2Size: 7 + 1 = 8 for
  // luma, 5 + 3 = 8 for chroma, 13 + 3 = 16 for the long one.
  const std::int32_t n2 = log2Size == 3 && plane == 0 ? 0 : 1;
  // A copy of the unfiltered samples, with offset 7 mapping i = -7 to index 0. Sums must not read
  // samples that are already filtered.
  std::array<std::int32_t, 14> alt{};
  for (std::int32_t i = -(n + 1); i <= n; ++i)
    alt[static_cast<std::size_t>(i + 7)] = samples[Stelle(width, x + i * dx, y + i * dy)];
  std::array<std::int32_t, 12> neu{};
  for (std::int32_t i = -n; i < n; ++i) {
    std::int32_t t = 0;
    for (std::int32_t j = -n; j <= n; ++j) {
      // Taps beyond the outermost sample repeat it, so nothing outside the checked reach is read.
      const std::int32_t k = std::clamp(i + j, -(n + 1), n);
      t += alt[static_cast<std::size_t>(k + 7)] * (std::abs(j) <= n2 ? 2 : 1);
    }
    neu[static_cast<std::size_t>(i + n)] = (t + (1 << (log2Size - 1))) >> log2Size;
  }
  for (std::int32_t i = -n; i < n; ++i)
    samples[Stelle(width, x + i * dx, y + i * dy)] = neu[static_cast<std::size_t>(i + n)];
}

}  // namespace varnek::imaging::Av1Deblocking
