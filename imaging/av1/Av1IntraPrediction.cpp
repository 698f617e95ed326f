/*
 * Predicts a block of samples from the row above it, the column to its left and the corner between
 * them. Predict checks its arguments, copies both sides into Kante buffers with substitutes for
 * absent neighbours, then runs the DC, directional, smooth or Paeth branch. Directional angles
 * other than 90 and 180 may first have their edges filtered or upsampled in place, so those steps
 * must precede the sampling loops. PredictFilterIntra works without these buffers and feeds its
 * own output back in, cell by cell. The overloads that return a vector forward to those that fill
 * one, and no state outlives a call.
 */
#include "imaging/av1/Av1IntraPrediction.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging::Av1IntraPrediction {
namespace {
#include "imaging/av1/Av1Tabellen.inc"

// One edge: positions -2 .. 2 (width + height) + 7, stored from element 0.
// On the stack: up to 128 + 128 samples per side.
constexpr std::size_t kantenPlatz = 2 * 256 + 10;

// Fixed-size buffer addressed by sample position: -1 is the corner, 0 the first sample, and -2 is
// needed only once Upsample has moved the corner there. An index outside the range is clamped to
// the nearest end, so a stray write would land on an end element.
class Kante {
public:
  // Room for 2n + 10 elements, because upsampling doubles the positions in use. With n = 256 that
  // is 522, exactly kantenPlatz. Only this part is zeroed; the rest of the array stays
  // uninitialised and Index never reaches it.
  explicit Kante(std::int32_t n) : groesse_(std::min(static_cast<std::size_t>(2 * std::max(n, 0) + 10), kantenPlatz)) {
    std::fill_n(werte_.begin(), groesse_, 0);
  }
  std::int32_t& operator[](std::int32_t pos) { return werte_[Index(pos)]; }
  std::int32_t operator[](std::int32_t pos) const { return werte_[Index(pos)]; }
  std::int32_t Groesst() const { return static_cast<std::int32_t>(groesse_) - 3; }

private:
  std::size_t Index(std::int32_t pos) const { return static_cast<std::size_t>(std::clamp(pos, -2, Groesst()) + 2); }
  std::size_t groesse_;
  std::array<std::int32_t, kantenPlatz> werte_;
};

// Fills positions 0 to n - 1 and leaves the corner to the caller. Each sample comes from the side
// itself, else from the first sample of the other side, else from ersatz. A flagged but empty span
// counts as absent.
Kante BuildEdge(std::span<const std::int32_t> seite, bool da, std::span<const std::int32_t> andere, bool andereDa,
                std::int32_t ersatz, std::int32_t n) {
  Kante k(n);
  for (std::int32_t p = 0; p < n; ++p) {
    if (da && !seite.empty()) {
      k[p] = seite[std::min<std::size_t>(static_cast<std::size_t>(p), seite.size() - 1)];
    } else if (andereDa && !andere.empty()) {
      k[p] = andere[0];
    } else {
      k[p] = ersatz;
    }
  }
  return k;
}

// Rounds down: 8 gives 3, 12 gives 3 as well.
std::int32_t Log2(std::int32_t n) {
  std::int32_t k = 0;
  while (n > 1) {
    n >>= 1;
    ++k;
  }
  return k;
}

// Needs n >= 1, since n = 0 would shift by -1. The right shift rounds towards minus infinity,
// which matters for the negative sums Upsample can pass.
std::int64_t Round2(std::int64_t x, std::int32_t n) { return (x + (std::int64_t{1} << (n - 1))) >> n; }

// The default case serves 64, so any unsupported length would silently get that table too; Predict
// rejects those with IsSmoothEdge first.
std::span<const std::uint8_t> Gewichte(std::int32_t n) {
  switch (n) {
    case 4: return Sm_Weights_Tx_4x4;
    case 8: return Sm_Weights_Tx_8x8;
    case 16: return Sm_Weights_Tx_16x16;
    case 32: return Sm_Weights_Tx_32x32;
    default: return Sm_Weights_Tx_64x64;
  }
}

bool IsSmoothEdge(std::int32_t n) { return n == 4 || n == 8 || n == 16 || n == 32 || n == 64; }

void PruefeTiefe(std::int32_t bitDepth) {
  if (bitDepth != 8 && bitDepth != 10 && bitDepth != 12) {
    throw basis::BereichFehler("AV1: nur 8, 10 oder 12 Bit.", "bitDepth", std::to_string(bitDepth));
  }
}

// Five-tap smoothing in place. anzahl counts the corner as well, so 8 samples need 9. The corner
// takes part as input but is not changed, as the writing loop starts at 1.
void EdgeFilter(Kante& k, std::int32_t anzahl, std::int32_t staerke) {
  // Strength 0 has no kernel row; going on would index the table at a negative offset.
  if (staerke == 0 || anzahl <= 0) return;
  std::array<std::int32_t, kantenPlatz> kante;
  // Work from a copy, or each output would already contain its filtered predecessors.
  for (std::int32_t i = 0; i < anzahl; ++i) kante[static_cast<std::size_t>(i)] = k[i - 1];
  for (std::int32_t i = 1; i < anzahl; ++i) {
    std::int32_t s = 0;
    for (std::int32_t j = 0; j < 5; ++j) {
      // Taps that reach past either end repeat the end sample.
      const std::int32_t q = std::clamp(i - 2 + j, 0, anzahl - 1);
      s += Intra_Edge_Kernel[(staerke - 1) * 5 + j] * kante[static_cast<std::size_t>(q)];
    }
    k[i - 1] = (s + 8) >> 4;
  }
}

// Doubles the edge's resolution in place: old sample p moves to 2p, the corner to -2, and odd
// positions get interpolated values. anzahl excludes the corner here, unlike in EdgeFilter.
void Upsample(Kante& k, std::int32_t anzahl, std::int32_t hoechst) {
  std::array<std::int32_t, kantenPlatz + 3> d;
  d[0] = k[-1];
  for (std::int32_t i = -1; i < anzahl; ++i) d[static_cast<std::size_t>(i + 2)] = k[i];
  // One repeated sample at each end gives the four-tap filter its outer neighbours.
  d[static_cast<std::size_t>(anzahl + 2)] = k[anzahl - 1];
  k[-2] = d[0];
  for (std::int32_t i = 0; i < anzahl; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const std::int32_t s = -d[u] + 9 * d[u + 1] + 9 * d[u + 2] - d[u + 3];
    // The negative outer taps can overshoot: 0, 255, 255, 0 at 8 bits gives 4590, rounded to 287
    // and clamped to 255.
    k[2 * i - 1] = std::clamp(static_cast<std::int32_t>(Round2(s, 4)), 0, hoechst);
    k[2 * i] = d[u + 2];
  }
}

}  // namespace

// delta is the distance in degrees from 90 for the above edge or from 180 for the left one; its
// sign is ignored. Later tests overwrite earlier ones, so the largest threshold reached wins: 8x16
// with filterType 0 and delta 16 passes 8 and 16 and yields 2.
std::int32_t EdgeStrength(std::int32_t w, std::int32_t h, std::int32_t filterType, std::int32_t delta) noexcept {
  const std::int32_t d = std::abs(delta);
  const std::int32_t summe = w + h;
  std::int32_t s = 0;
  if (filterType == 0) {
    if (summe <= 8) {
      if (d >= 56) s = 1;
    } else if (summe <= 16) {
      if (d >= 40) s = 1;
    } else if (summe <= 24) {
      if (d >= 8) s = 1;
      if (d >= 16) s = 2;
      if (d >= 32) s = 3;
    } else if (summe <= 32) {
      s = 1;
      if (d >= 4) s = 2;
      if (d >= 32) s = 3;
    } else {
      s = 3;
    }
  } else {
    if (summe <= 8) {
      if (d >= 40) s = 1;
      if (d >= 64) s = 2;
    } else if (summe <= 16) {
      if (d >= 20) s = 1;
      if (d >= 48) s = 2;
    } else if (summe <= 24) {
      if (d >= 4) s = 3;
    } else {
      s = 3;
    }
  }
  return s;
}

// Small blocks at 1 to 39 degrees off the axis. For every size accepted here EdgeStrength returns
// 0 below 40 degrees, so an edge is either filtered or upsampled, not both.
bool UseUpsample(std::int32_t w, std::int32_t h, std::int32_t filterType, std::int32_t delta) noexcept {
  const std::int32_t d = std::abs(delta);
  if (d <= 0 || d >= 40) return false;
  return filterType == 0 ? w + h <= 16 : w + h <= 8;
}

std::vector<std::int32_t> Predict(Av1IntraMode mode, std::int32_t w, std::int32_t h, std::span<const std::int32_t> oben,
                                  std::span<const std::int32_t> links, std::int32_t ecke, bool haveAbove, bool haveLeft,
                                  std::int32_t bitDepth, std::int32_t angleDelta, bool kantenfilter,
                                  std::int32_t filterType, std::int32_t obenInnen, std::int32_t linksInnen) {
  std::vector<std::int32_t> p;
  Predict(mode, w, h, oben, links, ecke, haveAbove, haveLeft, bitDepth, angleDelta, kantenfilter, filterType, obenInnen,
          linksInnen, p);
  return p;
}

// Throws before p is touched if an argument is out of range. Both edges are copied before p is
// resized, and every sample of p is then overwritten, so its old content does not matter.
void Predict(Av1IntraMode mode, std::int32_t w, std::int32_t h, std::span<const std::int32_t> oben,
             std::span<const std::int32_t> links, std::int32_t ecke, bool haveAbove, bool haveLeft,
             std::int32_t bitDepth, std::int32_t angleDelta, bool kantenfilter, std::int32_t filterType,
             std::int32_t obenInnen, std::int32_t linksInnen, std::vector<std::int32_t>& p) {
  if (w < 1 || w > 128) throw basis::BereichFehler("AV1: 1 bis 128 Bildpunkte.", "width", std::to_string(w));
  if (h < 1 || h > 128) throw basis::BereichFehler("AV1: 1 bis 128 Bildpunkte.", "height", std::to_string(h));
  PruefeTiefe(bitDepth);
  if (angleDelta < -3 || angleDelta > 3) {
    throw basis::BereichFehler("AV1: die Feinabweichung reicht von -3 bis 3.", "angleDelta",
                               std::to_string(angleDelta));
  }
  const bool weich =
      mode == Av1IntraMode::Smooth || mode == Av1IntraMode::SmoothVertical || mode == Av1IntraMode::SmoothHorizontal;
  if (weich && (!IsSmoothEdge(w) || !IsSmoothEdge(h))) {
    throw basis::BereichFehler("AV1: die weichen Modi kennen nur Kanten von 4 bis 64 als Zweierpotenz (hier " +
                                   std::to_string(w) + "x" + std::to_string(h) + ").",
                               "width");
  }
  const std::int32_t mitte = 1 << (bitDepth - 1);
  const std::int32_t hoechst = (1 << bitDepth) - 1;
  const std::int32_t n = w + h;
  // Without any neighbour the two sides differ by design: at 8 bits the row above reads 127 and
  // the left column 129, while DC and the corner use 128.
  Kante a = BuildEdge(oben, haveAbove, links, haveLeft, mitte - 1, n);
  Kante l = BuildEdge(links, haveLeft, oben, haveAbove, mitte + 1, n);
  const std::int32_t e = haveAbove && haveLeft ? ecke : haveAbove ? a[0] : haveLeft ? l[0] : mitte;
  // Both edges carry the same corner at -1, so directional sampling can cross from one to the
  // other.
  a[-1] = e;
  l[-1] = e;
  if (obenInnen <= 0) obenInnen = w;
  if (linksInnen <= 0) linksInnen = h;

  p.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const auto setze = [&](std::int32_t i, std::int32_t j, std::int64_t v) {
    p[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)] =
        static_cast<std::int32_t>(v);
  };
  // The numeric value is needed because enumerators 1 to 8 are the directional modes and index
  // Mode_To_Angle; reordering the enum would break both uses.
  const auto m = static_cast<std::int32_t>(mode);
  if (mode == Av1IntraMode::Dc) {
    std::int64_t summe = 0;
    std::int64_t wert = mitte;
    if (haveAbove && haveLeft) {
      for (std::int32_t j = 0; j < w; ++j) summe += a[j];
      for (std::int32_t i = 0; i < h; ++i) summe += l[i];
      // w + h is not a power of two for rectangles, hence a real division: 8x4 with 10 above and
      // 40 left gives (240 + 6) / 12 = 20. A single side is divided by a shift, which relies on a
      // power-of-two length.
      wert = (summe + (n >> 1)) / n;
    } else if (haveAbove) {
      for (std::int32_t j = 0; j < w; ++j) summe += a[j];
      wert = (summe + (w >> 1)) >> Log2(w);
    } else if (haveLeft) {
      for (std::int32_t i = 0; i < h; ++i) summe += l[i];
      wert = (summe + (h >> 1)) >> Log2(h);
    }
    std::fill(p.begin(), p.end(), static_cast<std::int32_t>(wert));
  } else if (m >= 1 && m <= 8) {
    // Each step of angleDelta turns the direction by 3 degrees: 203 with -2 becomes 197.
    const std::int32_t winkel = Mode_To_Angle[m] + 3 * angleDelta;
    std::int32_t hochOben = 0;
    std::int32_t hochLinks = 0;
    if (kantenfilter && winkel != 90 && winkel != 180) {
      if (winkel > 90 && winkel < 180 && n >= 24) {
        // Between 90 and 180 both edges are used, so larger blocks smooth the corner where they
        // meet. This has to come before EdgeFilter, which reads the corner and alters a[0] and
        // l[0]. Left 20, corner 180, above 100 gives 1688 >> 4 = 105.
        const std::int32_t s = static_cast<std::int32_t>(Round2(l[0] * 5 + a[-1] * 6 + a[0] * 5, 4));
        a[-1] = s;
        l[-1] = s;
      }
      if (haveAbove) {
        // The count is the samples inside the frame, plus h when the angle is below 90 and reads
        // on beyond the block's width, plus 1 for the corner.
        EdgeFilter(a, std::min(w, obenInnen) + (winkel < 90 ? h : 0) + 1, EdgeStrength(w, h, filterType, winkel - 90));
      }
      if (haveLeft) {
        EdgeFilter(l, std::min(h, linksInnen) + (winkel > 180 ? w : 0) + 1,
                   EdgeStrength(w, h, filterType, winkel - 180));
      }
      // Kept as 0 or 1 because it serves as a shift below: positions on an upsampled edge are
      // twice as large.
      hochOben = UseUpsample(w, h, filterType, winkel - 90) ? 1 : 0;
      if (hochOben != 0) Upsample(a, w + (winkel < 90 ? h : 0), hoechst);
      hochLinks = UseUpsample(w, h, filterType, winkel - 180) ? 1 : 0;
      if (hochLinks != 0) Upsample(l, h + (winkel > 180 ? w : 0), hoechst);
    }
    // Linear blend in 32nds; schub 0 returns x, and 10 and 20 at 16 give 496 >> 5 = 15.
    const auto mische = [](std::int32_t x, std::int32_t y, std::int32_t schub) {
      return Round2(std::int64_t{x} * (32 - schub) + std::int64_t{y} * schub, 5);
    };
    if (winkel < 90) {
      // Offset along the above row per line down, in 64ths of a sample. At 45 degrees it is 64, so
      // row 0 starts at a[1].
      const std::int32_t dx = Dr_Intra_Derivative[winkel];
      const std::int32_t grenze = (n - 1) << hochOben;
      for (std::int32_t i = 0; i < h; ++i) {
        const std::int32_t idx = (i + 1) * dx;
        // Keeps five bits of the fraction. For idx 50 the plain edge gives position 0 and schub
        // 25; the upsampled one gives position 1 and schub 18.
        const std::int32_t schub = ((idx << hochOben) >> 1) & 0x1F;
        for (std::int32_t j = 0; j < w; ++j) {
          const std::int32_t basis = (idx >> (6 - hochOben)) + (j << hochOben);
          // grenze is the last filled position, so basis + 1 stays within the edge and anything
          // further repeats that sample.
          setze(i, j, basis < grenze ? mische(a[basis], a[basis + 1], schub) : a[grenze]);
        }
      }
    } else if (winkel > 90 && winkel < 180) {
      const std::int32_t dx = Dr_Intra_Derivative[180 - winkel];
      const std::int32_t dy = Dr_Intra_Derivative[winkel - 90];
      for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) {
          std::int32_t idx = (j << 6) - (i + 1) * dx;
          std::int32_t basis = idx >> (6 - hochOben);
          // The corner sits at -1, or at -2 after upsampling. A projection further left misses the
          // above row and is redone on the left column. At 135 degrees pixel (0,0) lands on the
          // corner, while (1,0) gets -2 and takes l[0].
          if (basis >= -(1 << hochOben)) {
            setze(i, j, mische(a[basis], a[basis + 1], ((idx << hochOben) >> 1) & 0x1F));
          } else {
            idx = (i << 6) - (j + 1) * dy;
            basis = idx >> (6 - hochLinks);
            setze(i, j, mische(l[basis], l[basis + 1], ((idx << hochLinks) >> 1) & 0x1F));
          }
        }
      }
    } else if (winkel > 180) {
      // The mirror image of the case below 90: columns step along the left edge, so the outer loop
      // runs over j.
      const std::int32_t dy = Dr_Intra_Derivative[270 - winkel];
      const std::int32_t grenze = (n - 1) << hochLinks;
      for (std::int32_t j = 0; j < w; ++j) {
        const std::int32_t idx = (j + 1) * dy;
        const std::int32_t schub = ((idx << hochLinks) >> 1) & 0x1F;
        for (std::int32_t i = 0; i < h; ++i) {
          const std::int32_t basis = (idx >> (6 - hochLinks)) + (i << hochLinks);
          setze(i, j, basis < grenze ? mische(l[basis], l[basis + 1], schub) : l[grenze]);
        }
      }
    } else if (winkel == 90) {
      for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) setze(i, j, a[j]);
      }
    } else {
      for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) setze(i, j, l[i]);
      }
    }
  } else if (weich) {
    const auto wW = Gewichte(w);
    const auto wH = Gewichte(h);
    for (std::int32_t i = 0; i < h; ++i) {
      for (std::int32_t j = 0; j < w; ++j) {
        // Weight of the near sample; the far one gets 256 minus it. The far samples are l[h - 1]
        // for the bottom and a[w - 1] for the right, as the block's own far sides are not known
        // yet.
        const std::int64_t gh = wH[static_cast<std::size_t>(i)];
        const std::int64_t gw = wW[static_cast<std::size_t>(j)];
        if (mode == Av1IntraMode::Smooth) {
          // Two weight pairs of 256 each sum to 512, hence the shift by 9; the one-directional
          // modes use one pair and shift by 8.
          setze(i, j, (gh * a[j] + (256 - gh) * l[h - 1] + gw * l[i] + (256 - gw) * a[w - 1] + 256) >> 9);
        } else if (mode == Av1IntraMode::SmoothVertical) {
          setze(i, j, (gh * a[j] + (256 - gh) * l[h - 1] + 128) >> 8);
        } else {
          setze(i, j, (gw * l[i] + (256 - gw) * a[w - 1] + 128) >> 8);
        }
      }
    }
  } else {
    for (std::int32_t i = 0; i < h; ++i) {
      for (std::int32_t j = 0; j < w; ++j) {
        // Distances from the estimate above + left - corner, reduced algebraically: the one to the
        // left sample is |above - corner|, so a[j] belongs here. Ties prefer left, then above.
        // With above 12, left 30, corner 10 the distances are 2, 20 and 22, and 30 is taken.
        const std::int32_t pLinks = std::abs(a[j] - e);
        const std::int32_t pOben = std::abs(l[i] - e);
        const std::int32_t pEcke = std::abs(a[j] + l[i] - 2 * e);
        setze(i, j, pLinks <= pOben && pLinks <= pEcke ? l[i] : pOben <= pEcke ? a[j] : e);
      }
    }
  }
}

std::vector<std::int32_t> PredictFilterIntra(std::int32_t filterMode, std::int32_t w, std::int32_t h,
                                             std::span<const std::int32_t> oben, std::span<const std::int32_t> links,
                                             std::int32_t ecke, std::int32_t bitDepth) {
  std::vector<std::int32_t> p;
  PredictFilterIntra(filterMode, w, h, oben, links, ecke, bitDepth, p);
  return p;
}

// Predicts in cells 4 wide and 2 high, row by row. Later cells read earlier ones from p, so the
// order is fixed. oben and links are read while p is written and must not point into it. The loops
// cover whole cells, so w is expected to be a multiple of 4 and h even.
void PredictFilterIntra(std::int32_t filterMode, std::int32_t w, std::int32_t h, std::span<const std::int32_t> oben,
                        std::span<const std::int32_t> links, std::int32_t ecke, std::int32_t bitDepth,
                        std::vector<std::int32_t>& p) {
  if (filterMode < 0 || filterMode > 4) {
    throw basis::BereichFehler("AV1: die Norm kennt fuenf Filtermodi.", "filterMode", std::to_string(filterMode));
  }
  if (w < 4 || w > 32 || h < 2 || h > 32) {
    throw basis::BereichFehler("AV1: die rekursive Vorhersage gilt bis 32 Bildpunkte (hier " + std::to_string(w) + "x" +
                                   std::to_string(h) + ").",
                               "width");
  }
  PruefeTiefe(bitDepth);
  const std::int32_t hoechst = (1 << bitDepth) - 1;
  // Short spans repeat their last sample and empty ones read 0; unlike Predict, nothing is
  // borrowed from the other side.
  const auto aus = [](std::span<const std::int32_t> s, std::int32_t k) {
    if (s.empty()) return 0;
    return s[static_cast<std::size_t>(std::clamp<std::int64_t>(k, 0, static_cast<std::int64_t>(s.size()) - 1))];
  };
  p.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const auto bei = [&](std::int32_t i, std::int32_t j) -> std::int32_t& {
    return p[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)];
  };
  for (std::int32_t i2 = 0; i2 < (h >> 1); ++i2) {
    for (std::int32_t j4 = 0; j4 < (w >> 2); ++j4) {
      // The cell's neighbours: 0 is the corner, 1 to 4 the samples above, 5 and 6 those to the
      // left. All are gathered before the cell is written.
      std::int32_t n[7];
      for (std::int32_t i = 0; i < 7; ++i) {
        if (i < 5) {
          const std::int32_t x = (j4 << 2) + i - 1;
          if (i2 == 0) {
            n[i] = x < 0 ? ecke : aus(oben, x);
          } else if (j4 == 0 && i == 0) {
            // Below the first cell row, the corner of the leftmost cell lies in the left column:
            // for i2 = 1 it is links[1].
            n[i] = aus(links, (i2 << 1) - 1);
          } else {
            n[i] = bei((i2 << 1) - 1, x);
          }
        } else {
          n[i] = j4 == 0 ? aus(links, (i2 << 1) + i - 5) : bei((i2 << 1) + i - 5, (j4 << 2) - 1);
        }
      }
      for (std::int32_t i1 = 0; i1 < 2; ++i1) {
        for (std::int32_t j1 = 0; j1 < 4; ++j1) {
          std::int32_t summe = 0;
          for (std::int32_t k = 0; k < 7; ++k)
            summe += Intra_Filter_Taps[(filterMode * 8 + (i1 << 2) + j1) * 7 + k] * n[k];
          // Rounds halves away from zero, so -24 gives -2. Negative results then end at 0 in the
          // clamp, which also keeps later cells from reading values outside the sample range.
          const std::int32_t r = summe >= 0 ? (summe + 8) >> 4 : -((8 - summe) >> 4);
          bei((i2 << 1) + i1, (j4 << 2) + j1) = std::clamp(r, 0, hoechst);
        }
      }
    }
  }
}

}  // namespace varnek::imaging::Av1IntraPrediction
