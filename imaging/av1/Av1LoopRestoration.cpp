/*
 * Filters one block of an AV1 plane, either with a separable 7-tap filter or with a blend of the
 * source and two box-filtered versions of it. Both ways check the block with BereichGueltig and
 * fetch neighbours through Streifenwert, which picks the source or the deblocked buffer by row.
 * They reach three samples past each side of the block, so source and destination must be separate
 * buffers if neighbouring blocks are to see unfiltered samples. Refused arguments give 0 and leave
 * the destination untouched.
 */
#include "imaging/av1/Av1LoopRestoration.h"

#include <algorithm>

namespace varnek::imaging::Av1LoopRestoration {
namespace {

// Each row holds radius and eps for pass 0, then for pass 1. Radius 0 switches a pass off: pass 0
// in sets 10 to 13, pass 1 in sets 14 and 15.
constexpr std::int32_t sgrParameter[16][4] = {
    {2, 12, 1, 4},  {2, 15, 1, 6},  {2, 18, 1, 8},  {2, 21, 1, 9},  {2, 24, 1, 10}, {2, 29, 1, 11},
    {2, 36, 1, 12}, {2, 45, 1, 13}, {2, 56, 1, 14}, {2, 68, 1, 15}, {0, 0, 1, 5},   {0, 0, 1, 8},
    {0, 0, 1, 11},  {0, 0, 1, 14},  {2, 30, 0, 0},  {2, 75, 0, 0},
};

// Halves round up: Runde(3, 1) is 2, Runde(-3, 1) is -1. The n <= 0 case is needed because 8-bit
// samples ask for a shift of 0.
std::int64_t Runde(std::int64_t x, std::int32_t n) { return n <= 0 ? x : (x + (std::int64_t{1} << (n - 1))) >> n; }

// The stripe with its plane ends held inside the plane, so that no read leaves it.
Streifen Begrenzt(const Streifen& s, std::int32_t width, std::int32_t height) {
  Streifen b = s;
  // std::clamp needs its lower bound no greater than the upper, so width and height must be
  // positive; callers run BereichGueltig first.
  b.PlaneEndX = std::clamp(s.PlaneEndX, 0, width - 1);
  b.PlaneEndY = std::clamp(s.PlaneEndY, 0, height - 1);
  return b;
}

}  // namespace

std::string Streifen::Text() const {
  return "Streifen { StripeStartY = " + std::to_string(StripeStartY) + ", StripeEndY = " + std::to_string(StripeEndY) +
         ", PlaneEndX = " + std::to_string(PlaneEndX) + ", PlaneEndY = " + std::to_string(PlaneEndY) + " }";
}

std::array<std::int32_t, 7> WienerKoeffizienten(std::span<const std::int32_t> coefficients) noexcept {
  std::array<std::int32_t, 7> f{};
  // The centre tap takes what the mirrored pairs leave of 128, so flat areas keep their value: 3,
  // -7, 15 give 128 - 6 + 14 - 30 = 106. Missing coefficients count as 0, and an empty span yields
  // the identity filter.
  f[3] = 128;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int32_t c = i < coefficients.size() ? coefficients[i] : 0;
    f[i] = c;
    f[6 - i] = c;
    f[3] -= 2 * c;
  }
  return f;
}

std::pair<std::int32_t, std::int32_t> Satzparameter(std::int32_t set, std::int32_t pass) noexcept {
  const auto& p = sgrParameter[std::clamp(set, 0, 15)];
  const std::int32_t d = std::clamp(pass, 0, 1);
  return {p[2 * d], p[2 * d + 1]};
}

bool BereichGueltig(std::span<const std::int32_t> a, std::span<const std::int32_t> b, std::int32_t width,
                    std::int32_t height, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) noexcept {
  if (width <= 0 || height <= 0) return false;
  const auto n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (a.size() < n || b.size() < n) return false;
  // Subtracting on the right avoids overflow in x + w. At width 16 and w 4, x = 12 is the last
  // column accepted.
  return w > 0 && h > 0 && x >= 0 && y >= 0 && x <= width - w && y <= height - h;
}

std::int32_t Streifenwert(std::span<const std::int32_t> source, std::span<const std::int32_t> deblocked,
                          std::int32_t stride, std::int32_t x, std::int32_t y, const Streifen& stripe) noexcept {
  // Clamping comes before the row tests, so a stripe starting at -8 reads source row 0 for rows
  // above the plane. Past a stripe edge two deblocked rows are used and the outer one repeats:
  // with StripeEndY 55, row 58 reads row 57.
  x = std::max(0, std::min(stripe.PlaneEndX, x));
  y = std::max(0, std::min(stripe.PlaneEndY, y));
  const auto stelle = [stride](std::int32_t sx, std::int32_t sy) {
    return static_cast<std::size_t>(sy) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(sx);
  };
  if (y < stripe.StripeStartY) return deblocked[stelle(x, std::max(stripe.StripeStartY - 2, y))];
  if (y > stripe.StripeEndY) return deblocked[stelle(x, std::min(stripe.StripeEndY + 2, y))];
  return source[stelle(x, y)];
}

std::int32_t WienerImStreifen(std::span<const std::int32_t> source, std::span<const std::int32_t> deblocked,
                              std::int32_t width, std::int32_t height, std::span<std::int32_t> destination,
                              std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                              std::span<const std::int32_t> verticalFilter,
                              std::span<const std::int32_t> horizontalFilter, std::int32_t bitDepth,
                              const Streifen& stripe) {
  if (!BereichGueltig(source, destination, width, height, x, y, w, h) ||
      !BereichGueltig(deblocked, deblocked, width, height, x, y, w, h))
    return 0;
  if (verticalFilter.size() < 7 || horizontalFilter.size() < 7) return 0;
  const Streifen s = Begrenzt(stripe, width, height);
  const std::int32_t bd = std::clamp(bitDepth, 8, 12);
  // The two shifts add up to 14 at each depth, which removes the gain of 128 * 128 from the two
  // passes.
  const std::int32_t runde0 = bd == 12 ? 5 : 3;
  const std::int32_t runde1 = bd == 12 ? 9 : 11;
  // Bounds of the intermediate values: -2048 to 6143 at 8 bits, where a flat 255 gives 4080.
  // Negative values must survive here, since the vertical taps may still bring them back into
  // range.
  const std::int64_t versatz = std::int64_t{1} << (bd + 6 - runde0);
  const std::int64_t grenze = (std::int64_t{1} << (bd + 8 - runde0)) - 1;
  const std::int64_t hoechst = (std::int64_t{1} << bd) - 1;
  // At most 4 x 4 blocks come from the driver, but any block inside the plane is filtered.
  std::vector<std::int64_t> zwischen(static_cast<std::size_t>(h + 6) * static_cast<std::size_t>(w));
  // Row r holds plane row y + r - 3; the three extra rows on either side feed the vertical taps.
  for (std::int32_t r = 0; r < h + 6; ++r)
    for (std::int32_t c = 0; c < w; ++c) {
      std::int64_t summe = 0;
      for (std::int32_t t = 0; t < 7; ++t)
        summe += static_cast<std::int64_t>(horizontalFilter[static_cast<std::size_t>(t)]) *
                 Streifenwert(source, deblocked, width, x + c + t - 3, y + r - 3, s);
      zwischen[static_cast<std::size_t>(r) * static_cast<std::size_t>(w) + static_cast<std::size_t>(c)] =
          std::clamp(Runde(summe, runde0), -versatz, grenze - versatz);
    }
  // A horizontal sum of 2805 at 8 bits was stored as 351; an identity vertical filter makes that
  // 44928, and the shift by 11 gives 22.
  for (std::int32_t r = 0; r < h; ++r)
    for (std::int32_t c = 0; c < w; ++c) {
      std::int64_t summe = 0;
      for (std::int32_t t = 0; t < 7; ++t)
        summe += static_cast<std::int64_t>(verticalFilter[static_cast<std::size_t>(t)]) *
                 zwischen[static_cast<std::size_t>(r + t) * static_cast<std::size_t>(w) + static_cast<std::size_t>(c)];
      destination[static_cast<std::size_t>(y + r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + c)] =
          static_cast<std::int32_t>(std::clamp<std::int64_t>(Runde(summe, runde1), 0, hoechst));
    }
  return 1;
}

std::vector<std::int64_t> BoxfilterImStreifen(std::span<const std::int32_t> source,
                                              std::span<const std::int32_t> deblocked, std::int32_t width,
                                              std::int32_t height, std::int32_t x, std::int32_t y, std::int32_t w,
                                              std::int32_t h, std::int32_t set, std::int32_t pass,
                                              std::int32_t bitDepth, const Streifen& stripe) {
  const auto [r, eps] = Satzparameter(set, pass);
  // Sets with radius 0 also have eps 0, so leaving here keeps n2e from becoming a zero divisor.
  if (r == 0 || !BereichGueltig(source, deblocked, width, height, x, y, w, h)) return {};
  const Streifen s = Begrenzt(stripe, width, height);
  const std::int32_t bd = std::clamp(bitDepth, 8, 12);
  const std::int64_t n = (2 * r + 1) * (2 * r + 1);
  const std::int64_t n2e = n * n * eps;
  const std::int64_t faktor = ((std::int64_t{1} << 20) + n2e / 2) / n2e;
  const std::int64_t einsDurchN = ((std::int64_t{1} << 12) + n / 2) / n;
  // One extra ring of boxes around the block feeds the 3 x 3 weighting below, hence the + 1 in the
  // indices.
  const std::int32_t bw = w + 2;
  const auto feld = static_cast<std::size_t>(bw) * static_cast<std::size_t>(h + 2);
  std::vector<std::int64_t> a(feld);
  std::vector<std::int64_t> b(feld);
  for (std::int32_t i = -1; i < h + 1; ++i)
    for (std::int32_t j = -1; j < w + 1; ++j) {
      std::int64_t quadrate = 0;
      std::int64_t summe = 0;
      for (std::int32_t dy = -r; dy <= r; ++dy)
        for (std::int32_t dx = -r; dx <= r; ++dx) {
          const std::int64_t c = Streifenwert(source, deblocked, width, x + j + dx, y + i + dy, s);
          quadrate += c * c;
          summe += c;
        }
      // Scaled to 8-bit size so that eps acts alike at each depth. The two separate roundings can
      // push the difference below 0, hence the max.
      quadrate = Runde(quadrate, 2 * (bd - 8));
      const std::int64_t d = Runde(summe, bd - 8);
      const std::int64_t p = std::max<std::int64_t>(0, quadrate * n - d * d);
      // z is about variance / eps. One 16 among eight 0s at eps 4 gives p = 9 * 256 - 256 = 2048,
      // z = 6 and a2 = 219. An a2 near 256 keeps the source sample, one near 1 takes the box mean.
      const std::int64_t z = Runde(p * faktor, 20);
      std::int64_t a2 = 0;
      if (z >= 255)
        a2 = 256;
      else if (z == 0)
        a2 = 1;
      else
        a2 = ((z << 8) + z / 2) / (z + 1);
      const auto k = static_cast<std::size_t>(i + 1) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(j + 1);
      a[k] = a2;
      b[k] = Runde((256 - a2) * summe * einsDurchN, 12);
    }
  std::vector<std::int64_t> f(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::int32_t i = 0; i < h; ++i) {
    // Pass 0 weights only boxes on odd rows: an even row takes 16 from above and 16 from below, an
    // odd row 16 from its own, hence the shift by 5 or 4. Parity counts from the block's top, so
    // blocks starting at odd offsets change the result.
    const std::int32_t schieb = pass == 0 && (i & 1) != 0 ? 4 : 5;
    for (std::int32_t j = 0; j < w; ++j) {
      std::int64_t sa = 0;
      std::int64_t sb = 0;
      for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
          std::int64_t gewicht = 0;
          if (pass == 0)
            gewicht = ((i + dy) & 1) != 0 ? (dx == 0 ? 6 : 5) : 0;
          else
            gewicht = dx == 0 || dy == 0 ? 4 : 3;
          const auto k = static_cast<std::size_t>(i + 1 + dy) * static_cast<std::size_t>(bw) +
                         static_cast<std::size_t>(j + 1 + dx);
          sa += gewicht * a[k];
          sb += gewicht * b[k];
        }
      const std::int64_t v = sa * source[static_cast<std::size_t>(y + i) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x + j)] +
                             sb;
      f[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)] =
          Runde(v, 8 + schieb - 4);
    }
  }
  return f;
}

std::int32_t SelbstgefuehrterFilterImStreifen(std::span<const std::int32_t> source,
                                              std::span<const std::int32_t> deblocked, std::int32_t width,
                                              std::int32_t height, std::span<std::int32_t> destination, std::int32_t x,
                                              std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t set,
                                              std::int32_t w0, std::int32_t w1, std::int32_t bitDepth,
                                              const Streifen& stripe) {
  if (!BereichGueltig(source, destination, width, height, x, y, w, h) ||
      !BereichGueltig(deblocked, deblocked, width, height, x, y, w, h))
    return 0;
  // The block was checked above, so an empty result can only mean radius 0.
  const std::vector<std::int64_t> f0 =
      BoxfilterImStreifen(source, deblocked, width, height, x, y, w, h, set, 0, bitDepth, stripe);
  const std::vector<std::int64_t> f1 =
      BoxfilterImStreifen(source, deblocked, width, height, x, y, w, h, set, 1, bitDepth, stripe);
  const std::int64_t w2 = 128 - std::int64_t{w0} - w1;
  const std::int64_t hoechst = (std::int64_t{1} << std::clamp(bitDepth, 8, 12)) - 1;
  for (std::int32_t i = 0; i < h; ++i)
    for (std::int32_t j = 0; j < w; ++j) {
      const auto stelle =
          static_cast<std::size_t>(y + i) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + j);
      const auto k = static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j);
      const std::int64_t u = std::int64_t{source[stelle]} << 4;
      // u replaces a switched-off pass, so the weights still total 128. Set 10 with w0 = -32 and
      // w1 = 31 has w2 = 129; a flat 100 gives 128 * 1600 = 204800, and the shift by 11 (4
      // fraction bits, 7 weight bits) returns 100.
      const std::int64_t v = w1 * u + w0 * (f0.empty() ? u : f0[k]) + w2 * (f1.empty() ? u : f1[k]);
      destination[stelle] = static_cast<std::int32_t>(std::clamp<std::int64_t>(Runde(v, 11), 0, hoechst));
    }
  return 1;
}

}  // namespace varnek::imaging::Av1LoopRestoration
