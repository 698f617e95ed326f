/*
 * Predicts a square block from the samples bordering it. Build collects the neighbours from the
 * plane, fills gaps and optionally smooths them; Predict turns the result into n × n values in row
 * order. FilterFlag gives the mode-dependent smoothing decision, which the caller passes to Build
 * as its filter argument. No state is kept between calls, but the plane must already hold the
 * reconstructed neighbours when Build runs.
 */
#include "imaging/av1/HevcIntraPrediction.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "basis/Fehler.h"
#include "imaging/av1/HevcTabellen.inc"

namespace varnek::imaging {

namespace {

// Also serves as the size check: Build calls it only for the exception it throws on sizes other
// than 4, 8, 16 and 32.
int Log2Block(std::int32_t n) {
  switch (n) {
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    default: throw basis::ArgumentFehler("Ungueltige Blockgroesse " + std::to_string(n) + ".", "size");
  }
}

}  // namespace

// Smooths only when the mode lies far enough from pure horizontal (10) and vertical (26). At n =
// 8, mode 2 has distance 8 > 7 and is filtered, while mode 9 has distance 1 and is not. Planar, as
// mode 0, comes out at distance 10 and so is filtered from size 8 upwards.
bool HevcReferenceSamples::FilterFlag(std::int32_t mode, std::int32_t n) {
  if (mode == 1 || n == 4) return false;
  const int abstand = std::min(std::abs(mode - 26), std::abs(mode - 10));
  const int schwelle = n == 8 ? 7 : n == 16 ? 1 : 0;
  return abstand > schwelle;
}

// Lays the neighbours out as one line of 4n + 1 samples, so that substitution and smoothing run
// around the corner without special cases, then splits the line into Left, Corner and Top.
HevcReferenzen HevcReferenceSamples::Build(std::span<const std::int32_t> plane, std::int32_t planeWidth,
                                           std::int32_t planeHeight, std::int32_t x0, std::int32_t y0, std::int32_t n,
                                           const std::function<bool(std::int32_t, std::int32_t)>& isAvailable,
                                           bool filter, bool strong, std::int32_t bitDepth) {
  Log2Block(n);
  // Order: left column bottom to top, corner, top row left to right.
  const int anzahl = 4 * n + 1;
  std::vector<std::int32_t> p(static_cast<std::size_t>(anzahl));
  std::vector<std::uint8_t> da(static_cast<std::size_t>(anzahl));
  const auto hole = [&](int i, int x, int y) {
    // The bounds are tested first, so isAvailable is never asked about a position outside the
    // plane.
    if (x >= 0 && y >= 0 && x < planeWidth && y < planeHeight && isAvailable(x, y)) {
      p[static_cast<std::size_t>(i)] =
          plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(planeWidth) + static_cast<std::size_t>(x)];
      da[static_cast<std::size_t>(i)] = 1;
    }
  };
  // For n = 4 at (4, 4), index 0 is (3, 11), index 7 is (3, 4), index 8 the corner (3, 3), and
  // indices 9 to 16 run from (4, 3) to (11, 3).
  for (int k = 0; k < 2 * n; ++k) hole(k, x0 - 1, y0 + 2 * n - 1 - k);
  hole(2 * n, x0 - 1, y0 - 1);
  for (int k = 0; k < 2 * n; ++k) hole(2 * n + 1 + k, x0 + k, y0 - 1);
  const auto erster = std::find(da.begin(), da.end(), 1);
  // With no neighbour at all, mid-grey is used: 128 at 8 bits.
  if (erster == da.end()) {
    std::fill(p.begin(), p.end(), 1 << (bitDepth - 1));
  } else {
    // The start of the line takes the first available sample; after that each gap can copy its
    // predecessor, which is already filled. This makes the ascending order essential.
    if (!da[0]) p[0] = p[static_cast<std::size_t>(erster - da.begin())];
    for (int i = 1; i < anzahl; ++i) {
      if (!da[static_cast<std::size_t>(i)]) p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i - 1)];
    }
  }
  if (filter) {
    const int ecke = p[static_cast<std::size_t>(2 * n)];
    const int untenLinks = p[0];
    const int obenRechts = p[static_cast<std::size_t>(anzahl - 1)];
    const int schwelle = 1 << (bitDepth - 5);
    // Both edges count as flat if their middle sample is close to the mean of their two ends,
    // within 8 / 2 = 4 at 8 bits.
    const bool flach = strong && n == 32 &&
                       std::abs(ecke + obenRechts - 2 * p[static_cast<std::size_t>(2 * n + n)]) < schwelle &&
                       std::abs(ecke + untenLinks - 2 * p[static_cast<std::size_t>(n)]) < schwelle;
    // The filters read p and write q, so no sample is computed from an already smoothed neighbour.
    // The two end samples keep their values in both variants, and the strong one also keeps the
    // corner.
    std::vector<std::int32_t> q(p);
    if (flach) {
      // Index 2n − 1 − y holds left[y]; 2n + 1 + x holds top[x].
      for (int y = 0; y < 63; ++y)
        q[static_cast<std::size_t>(63 - y)] = ((63 - y) * ecke + (y + 1) * untenLinks + 32) >> 6;
      for (int x = 0; x < 63; ++x)
        q[static_cast<std::size_t>(65 + x)] = ((63 - x) * ecke + (x + 1) * obenRechts + 32) >> 6;
    } else {
      for (int i = 1; i + 1 < anzahl; ++i)
        q[static_cast<std::size_t>(i)] = (p[static_cast<std::size_t>(i - 1)] + 2 * p[static_cast<std::size_t>(i)] +
                                          p[static_cast<std::size_t>(i + 1)] + 2) >>
                                         2;
    }
    p.swap(q);
  }
  HevcReferenzen r;
  r.Left.resize(static_cast<std::size_t>(2 * n));
  r.Top.resize(static_cast<std::size_t>(2 * n));
  for (int k = 0; k < 2 * n; ++k) r.Left[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(2 * n - 1 - k)];
  r.Corner = p[static_cast<std::size_t>(2 * n)];
  for (int k = 0; k < 2 * n; ++k) r.Top[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(2 * n + 1 + k)];
  return r;
}

// Reference lengths are checked against 2n because angular modes can read that far. Longer
// references are accepted and the excess ignored.
std::vector<std::int32_t> HevcIntraPrediction::Predict(std::int32_t mode, std::int32_t n, const HevcReferenzen& ref,
                                                       bool boundaryFiltersDisabled, std::int32_t bitDepth) {
  if (mode < 0 || mode > 34)
    throw basis::ArgumentFehler("Ungueltiger Intra-Modus " + std::to_string(mode) + ".", "mode");
  const int log2n = Log2Block(n);
  if (static_cast<int>(ref.Top.size()) < 2 * n || static_cast<int>(ref.Left.size()) < 2 * n)
    throw basis::ArgumentFehler("Referenz-Samples zu kurz (Laenge < 2N).", "");
  const auto& top = ref.Top;
  const auto& left = ref.Left;
  const int hoechst = (1 << bitDepth) - 1;
  const auto un = [](int i) { return static_cast<std::size_t>(i); };
  std::vector<std::int32_t> pred(un(n * n));
  // Edge smoothing is limited to blocks below 32.
  const bool randfilter = !boundaryFiltersDisabled && n < 32;
  // Planar averages a horizontal and a vertical interpolation, whose far ends are the samples just
  // beyond the block, top[n] and left[n].
  if (mode == 0) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        pred[un(y * n + x)] =
            ((n - 1 - x) * left[un(y)] + (x + 1) * top[un(n)] + (n - 1 - y) * top[un(x)] + (y + 1) * left[un(n)] + n) >>
            (log2n + 1);
    return pred;
  }
  if (mode == 1) {
    // Starting at n rounds the mean of 2n samples. For n = 8 with 90 above and 50 to the left:
    // (1120 + 8) >> 4 = 70.
    int summe = n;
    for (int i = 0; i < n; ++i) summe += top[un(i)] + left[un(i)];
    const int dc = summe >> (log2n + 1);
    std::fill(pred.begin(), pred.end(), dc);
    if (randfilter) {
      pred[0] = (left[0] + 2 * dc + top[0] + 2) >> 2;
      for (int x = 1; x < n; ++x) pred[un(x)] = (top[un(x)] + 3 * dc + 2) >> 2;
      for (int y = 1; y < n; ++y) pred[un(y * n)] = (left[un(y)] + 3 * dc + 2) >> 2;
    }
    return pred;
  }
  // Modes from 18 up project from the top row. The lower ones run the same loops on the left
  // column and are transposed when stored.
  const bool vertikal = mode >= 18;
  const int winkel = kIntraPredAngle[mode];
  // Main references along the prediction direction, side references across it.
  const auto& haupt = vertikal ? top : left;
  const auto& seite = vertikal ? left : top;
  std::array<std::int32_t, 3 * 32 + 1> puffer{};
  // Shifting the pointer by 32 makes negative indices valid; the lowest needed is n * winkel >> 5,
  // at least -32 for an angle of -32.
  std::int32_t* refp = puffer.data() + 32;  // ref[-32 … 64]
  refp[0] = ref.Corner;
  for (int x = 1; x <= n; ++x) refp[x] = haupt[un(x - 1)];
  if (winkel < 0) {
    const int grenze = (n * winkel) >> 5;
    // At -1 the smallest index read below is still refp[0], so no extension is needed.
    if (grenze < -1) {
      const int inv = kInvAngle[mode - 11];
      for (int x = grenze; x <= -1; ++x) {
        // Projects a position before the corner onto the side reference. With inv = -256, x = -1
        // gives (384 >> 8) - 1 = 0, the first side sample.
        const int idx = ((x * inv + 128) >> 8) - 1;
        refp[x] = idx < 0 ? ref.Corner : seite[un(idx)];
      }
    }
  } else {
    // Positive angles look past the block's width, so the second half of the main reference is
    // needed as well.
    for (int x = n + 1; x <= 2 * n; ++x) refp[x] = haupt[un(x - 1)];
  }
  for (int y = 0; y < n; ++y) {
    // Offsets are in 1/32 sample: the shift gives whole samples and the mask the fraction, also
    // for negative angles, because the shift rounds down.
    const int iIdx = ((y + 1) * winkel) >> 5;
    const int iFact = ((y + 1) * winkel) & 31;
    for (int x = 0; x < n; ++x) {
      // With a zero fraction the second sample is not touched. At angle 32 in the last line it
      // would lie at index 2n + 1, beyond the filled part.
      const int wert =
          iFact ? ((32 - iFact) * refp[x + iIdx + 1] + iFact * refp[x + iIdx + 2] + 16) >> 5 : refp[x + iIdx + 1];
      if (vertikal)
        pred[un(y * n + x)] = wert;
      else
        pred[un(x * n + y)] = wert;
    }
  }
  // Purely vertical prediction would leave a step at the left edge, so the first column follows
  // half the left column's change from the corner. The sum can leave the sample range, hence the
  // clamp; mode 10 mirrors this in the first row.
  if (randfilter && mode == 26) {
    for (int y = 0; y < n; ++y) pred[un(y * n)] = std::clamp(top[0] + ((left[un(y)] - ref.Corner) >> 1), 0, hoechst);
  }
  if (randfilter && mode == 10) {
    for (int x = 0; x < n; ++x) pred[un(x)] = std::clamp(left[0] + ((top[un(x)] - ref.Corner) >> 1), 0, hoechst);
  }
  return pred;
}

}  // namespace varnek::imaging
