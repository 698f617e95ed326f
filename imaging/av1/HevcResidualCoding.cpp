/*
 * Turns CABAC bins into the signed coefficient levels of one transform block, and also reads the
 * QP delta and picks the scan order. DecodeResidual finds the last significant position, then
 * walks the 4 × 4 subblocks backwards from there to the DC subblock, using scan tables that are
 * built once and shared. The decoder and the context models are changed by each bin read, so the
 * reads must stay in bitstream order and none may be added, dropped or swapped.
 */
#include "imaging/av1/HevcResidualCoding.h"

#include <algorithm>
#include <array>

#include "basis/Fehler.h"
#include "imaging/av1/HevcTabellen.inc"

namespace varnek::imaging {

namespace {

struct Punkt {
  std::uint8_t X, Y;
};

// Scans of 1 × 1 to 8 × 8 subblocks and of the 4 × 4 positions, by scanIdx and log2 size.
struct Scans {
  // Indexed by scanIdx, then log2 of the side. Entry [s][2] does double duty: it orders the 16
  // positions inside a subblock and also the 4 × 4 subblocks of a 16 × 16 block.
  std::array<std::array<std::vector<Punkt>, 4>, 3> Feld;
  Scans() {
    for (int s = 0; s < 3; ++s) {
      for (int l = 0; l < 4; ++l) {
        for (const auto& [x, y] : HevcScanOrder::Build(s, 1 << l))
          Feld[static_cast<std::size_t>(s)][static_cast<std::size_t>(l)].push_back(
              {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
      }
    }
  }
};

// The function-local static is built on the first call, with thread-safe initialisation, and is
// read-only afterwards.
const Scans& AlleScans() {
  static const Scans scans;
  return scans;
}

// Decodes the part of a level that its flags could not express. A unary prefix up to 3 is followed
// by rice bits; beyond that the suffix grows by one bit per step. With rice 0, prefix 3 gives 3,
// prefix 4 gives 4 to 5 and prefix 5 gives 6 to 9, so the ranges join without gaps.
std::uint32_t Remaining(HevcCabacDecoder& cabac, int rice) {
  int prefix = 0;
  while (cabac.DecodeBypass()) {
    // Ends a run of ones in damaged data. The longest accepted prefix is 18, which with rice 4
    // means a 19-bit suffix and a sum that still fits 32 bits.
    if (++prefix == 19) return 0;
  }
  if (prefix <= 3) return (static_cast<std::uint32_t>(prefix) << rice) + cabac.DecodeBypassBits(rice);
  return (((1u << (prefix - 3)) + 2u) << rice) + cabac.DecodeBypassBits(prefix - 3 + rice);
}

}  // namespace

std::vector<std::pair<std::int32_t, std::int32_t>> HevcScanOrder::Build(std::int32_t scanIdx, std::int32_t blkSize) {
  if (scanIdx < 0 || scanIdx > 2)
    throw basis::ArgumentFehler("Ungueltiger scanIdx " + std::to_string(scanIdx) + ".", "scanIdx");
  std::vector<std::pair<std::int32_t, std::int32_t>> scan;
  // A negative size makes the second factor 0, so nothing is reserved, and the loops below then
  // return an empty scan.
  scan.reserve(static_cast<std::size_t>(blkSize) * static_cast<std::size_t>(std::max(blkSize, 0)));
  if (scanIdx == 1) {
    for (int y = 0; y < blkSize; ++y)
      for (int x = 0; x < blkSize; ++x) scan.emplace_back(x, y);
  } else if (scanIdx == 2) {
    for (int x = 0; x < blkSize; ++x)
      for (int y = 0; y < blkSize; ++y) scan.emplace_back(x, y);
  } else {
    // Each anti-diagonal runs from bottom left to top right. For size 2 the order is (0,0), (0,1),
    // (1,0), (1,1); at d = 2 the candidate x = 2 lies outside and is dropped.
    for (int d = 0; d <= 2 * (blkSize - 1); ++d) {
      for (int y = std::min(d, blkSize - 1); y >= 0; --y) {
        const int x = d - y;
        if (x < blkSize) scan.emplace_back(x, y);
      }
    }
  }
  return scan;
}

std::int32_t HevcResidualCoding::ScanIndex(std::int32_t log2TrafoSize, std::int32_t predModeIntra, bool chroma,
                                           bool format444) {
  // The scan depends on the mode just for small blocks: 4 × 4, and 8 × 8 in luma or 4:4:4 chroma.
  // Near-horizontal modes 6 to 14 take the vertical scan, near-vertical modes 22 to 30 the
  // horizontal one, and the rest the diagonal.
  if (log2TrafoSize == 2 || (log2TrafoSize == 3 && (!chroma || format444))) {
    if (predModeIntra >= 6 && predModeIntra <= 14) return 2;
    if (predModeIntra >= 22 && predModeIntra <= 30) return 1;
  }
  return 0;
}

// Returns the signed delta, not just its magnitude. Up to five context-coded ones form the prefix,
// the first with a context of its own; a full prefix is followed by an Exp-Golomb suffix. Five
// ones, then bypass bins 1, 0 and 1, give 5 + 1 + 1 = 7 before the sign.
std::int32_t HevcResidualCoding::DecodeCuQpDeltaAbs(HevcCabacDecoder& cabac, HevcContextModels& ctx) {
  std::int64_t wert = 0;
  while (wert < 5 && cabac.DecodeDecision(ctx.CuQpDeltaAbs[wert == 0 ? 0 : 1])) ++wert;
  if (wert == 5) {
    int k = 0;
    // The cap on k bounds the shift and the bit count when damaged data holds a long run of ones.
    while (k < 32 && cabac.DecodeBypass()) {
      wert += std::int64_t{1} << k;
      ++k;
    }
    wert += cabac.DecodeBypassBits(k);
  }
  // Limiting the magnitude before the sign is applied keeps the cast to 32 bits exact.
  wert = std::min<std::int64_t>(wert, 1 << 20);
  if (wert != 0 && cabac.DecodeBypass()) wert = -wert;
  return static_cast<std::int32_t>(wert);
}

std::vector<std::int32_t> HevcResidualCoding::DecodeResidual(HevcCabacDecoder& cabac, HevcContextModels& ctx,
                                                             std::int32_t log2TrafoSize, std::int32_t cIdx,
                                                             std::int32_t scanIdx, const Optionen& optionen,
                                                             bool& transformSkip) {
  if (log2TrafoSize < 2 || log2TrafoSize > 5)
    throw basis::ArgumentFehler(
        "Ungueltige HEVC-Blockgroesse " + std::to_string(1 << std::clamp(log2TrafoSize, 0, 30)) + ".", "log2TrafoSize");
  const auto& scans = AlleScans();
  if (scanIdx < 0 || scanIdx > 2)
    throw basis::ArgumentFehler("Ungueltiger scanIdx " + std::to_string(scanIdx) + ".", "scanIdx");
  const int groesse = 1 << log2TrafoSize;
  const int sb = groesse >> 2;
  const bool chroma = cIdx > 0;
  std::vector<std::int32_t> level(static_cast<std::size_t>(groesse * groesse), 0);

  transformSkip = false;
  if (optionen.TransformSkipEnabled && !optionen.TransquantBypass && log2TrafoSize == 2)
    transformSkip = cabac.DecodeDecision(ctx.TransformSkipFlag[chroma ? 1 : 0]) != 0;

  // Longest last-position prefix: 3 for a 4 × 4 block, 9 for 32 × 32. A prefix that reaches it has
  // no terminating zero bin.
  const int cMax = (log2TrafoSize << 1) - 1;
  // Luma sizes use consecutive context ranges. For 32 × 32 the offset is 9 + 1 = 10 and the shift
  // 1, so prefix bins 0 to 8 use contexts 10 to 14, and chroma starts right after at 15.
  const int ctxOffset = chroma ? 15 : 3 * (log2TrafoSize - 2) + ((log2TrafoSize - 1) >> 2);
  const int ctxShift = chroma ? log2TrafoSize - 2 : (log2TrafoSize + 1) >> 2;
  int px = 0, py = 0;
  while (px < cMax &&
         cabac.DecodeDecision(ctx.LastSigCoeffXPrefix[static_cast<std::size_t>(ctxOffset + (px >> ctxShift))]))
    ++px;
  while (py < cMax &&
         cabac.DecodeDecision(ctx.LastSigCoeffYPrefix[static_cast<std::size_t>(ctxOffset + (py >> ctxShift))]))
    ++py;
  // Prefixes up to 3 are the coordinate itself; larger ones name a range that suffix bits refine.
  // Prefix 6 gives n = 2, a base of 8 and two bits, so 8 to 11. Both prefixes precede both
  // suffixes in the stream, hence the separate step.
  const auto position = [&cabac](int p) {
    if (p <= 3) return p;
    const int n = (p >> 1) - 1;
    return (1 << n) * (2 + (p & 1)) + static_cast<int>(cabac.DecodeBypassBits(n));
  };
  int lastX = position(px);
  int lastY = position(py);
  // For the vertical scan the two coordinates are coded swapped.
  if (scanIdx == 2) std::swap(lastX, lastY);

  const auto& sbScan = scans.Feld[static_cast<std::size_t>(scanIdx)][static_cast<std::size_t>(log2TrafoSize - 2)];
  const auto& scan4 = scans.Feld[static_cast<std::size_t>(scanIdx)][2];
  int lastSub = 0, lastPos = 0;
  for (int i = 0; i < sb * sb; ++i) {
    if (sbScan[static_cast<std::size_t>(i)].X == (lastX >> 2) && sbScan[static_cast<std::size_t>(i)].Y == (lastY >> 2))
      lastSub = i;
  }
  for (int n = 0; n < 16; ++n) {
    if (scan4[static_cast<std::size_t>(n)].X == (lastX & 3) && scan4[static_cast<std::size_t>(n)].Y == (lastY & 3))
      lastPos = n;
  }

  // The row stride is 8 for every block size, enough for the 8 × 8 subblocks of a 32 × 32 block.
  std::array<std::uint8_t, 64> csbf{};
  int greater1Zustand = 1;
  bool ersterTeilblock = true;
  for (int i = lastSub; i >= 0; --i) {
    const int xS = sbScan[static_cast<std::size_t>(i)].X;
    const int yS = sbScan[static_cast<std::size_t>(i)].Y;
    // The walk runs backwards, so the right and lower neighbours are already decoded; outside the
    // block they count as 0.
    const int rechts = xS + 1 < sb ? csbf[static_cast<std::size_t>(yS * 8 + xS + 1)] : 0;
    const int unten = yS + 1 < sb ? csbf[static_cast<std::size_t>((yS + 1) * 8 + xS)] : 0;
    bool dcErschliessen = false;
    std::uint8_t flag = 1;
    // The subblock with the last position and the DC subblock have no coded flag and are taken as
    // coded. For the others, a set flag promises at least one nonzero level, which is what allows
    // position 0 to be inferred.
    if (i < lastSub && i > 0) {
      flag = static_cast<std::uint8_t>(cabac.DecodeDecision(
          ctx.CodedSubBlockFlag[static_cast<std::size_t>(std::min(rechts | unten, 1) + (chroma ? 2 : 0))]));
      dcErschliessen = true;
    }
    csbf[static_cast<std::size_t>(yS * 8 + xS)] = flag;
    const int prevCsbf = rechts + 2 * unten;

    // Significant positions, scan order from high to low.
    std::array<std::uint8_t, 16> sig{};
    int anzahl = 0;
    // The last position is known to be nonzero, so it gets no significance flag and the loop
    // starts one below it.
    if (i == lastSub) sig[static_cast<std::size_t>(anzahl++)] = static_cast<std::uint8_t>(lastPos);
    if (flag) {
      for (int n = (i == lastSub ? lastPos - 1 : 15); n >= 0; --n) {
        const int xP = scan4[static_cast<std::size_t>(n)].X;
        const int yP = scan4[static_cast<std::size_t>(n)].Y;
        const int xC = (xS << 2) + xP;
        const int yC = (yS << 2) + yP;
        bool signifikant;
        if (n > 0 || !dcErschliessen) {
          int sigCtx;
          if (log2TrafoSize == 2) {
            sigCtx = kCtxIdxMap[(yC << 2) + xC];
          } else if (xC + yC == 0) {
            sigCtx = 0;
          } else {
            // The neighbours steer the context: if just the right one is coded, the top rows rank
            // highest; if just the lower one is, the left columns do. Luma ends at 2 + 3 + 21 =
            // 26, and the chroma contexts follow from 27.
            if (prevCsbf == 0)
              sigCtx = xP + yP == 0 ? 2 : xP + yP < 3 ? 1 : 0;
            else if (prevCsbf == 1)
              sigCtx = yP == 0 ? 2 : yP == 1 ? 1 : 0;
            else if (prevCsbf == 2)
              sigCtx = xP == 0 ? 2 : xP == 1 ? 1 : 0;
            else
              sigCtx = 2;
            if (!chroma) {
              if (xS > 0 || yS > 0) sigCtx += 3;
              sigCtx += log2TrafoSize == 3 ? (scanIdx == 0 ? 9 : 15) : 21;
            } else {
              sigCtx += log2TrafoSize == 3 ? 9 : 12;
            }
          }
          signifikant =
              cabac.DecodeDecision(ctx.SigCoeffFlag[static_cast<std::size_t>(chroma ? 27 + sigCtx : sigCtx)]) != 0;
          if (signifikant) dcErschliessen = false;
        } else {
          signifikant = true;  // position 0 of a coded subblock with no other significant position
        }
        if (signifikant) sig[static_cast<std::size_t>(anzahl++)] = static_cast<std::uint8_t>(n);
      }
    }
    // Leaving here keeps greater1Zustand from the last subblock that held levels, which the next
    // context set depends on.
    if (anzahl == 0) continue;

    int ctxSet = (i == 0 || chroma) ? 0 : 2;
    // greater1Ctx stays at 0 once a level above 1 is seen, so a final 0 moves the next subblock
    // with levels to the following context set.
    if (!ersterTeilblock && greater1Zustand == 0) ++ctxSet;
    ersterTeilblock = false;
    int greater1Ctx = 1;
    int ersterG1 = -1;
    std::array<std::uint8_t, 16> g1{};
    // At most eight levels per subblock get a greater-than-1 flag, and the first one set also gets
    // a greater-than-2 flag. Later levels rely on the bypass-coded remainder.
    for (int k = 0; k < std::min(anzahl, 8); ++k) {
      const int inc = ctxSet * 4 + std::min(3, greater1Ctx) + (chroma ? 16 : 0);
      g1[static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(cabac.DecodeDecision(ctx.CoeffAbsLevelGreater1Flag[static_cast<std::size_t>(inc)]));
      if (g1[static_cast<std::size_t>(k)]) {
        greater1Ctx = 0;
        if (ersterG1 < 0) ersterG1 = k;
      } else if (greater1Ctx > 0) {
        ++greater1Ctx;
      }
    }
    greater1Zustand = greater1Ctx;
    int g2 = 0;
    if (ersterG1 >= 0)
      g2 = static_cast<int>(
          cabac.DecodeDecision(ctx.CoeffAbsLevelGreater2Flag[static_cast<std::size_t>(ctxSet + (chroma ? 4 : 0))]));
    // sig runs from high to low scan positions, so this is the distance between the outermost
    // nonzero levels. If it exceeds 3, the sign of the last listed level is not coded but follows
    // from the parity of the sum.
    const bool versteckt = optionen.SignDataHidingEnabled && !optionen.TransquantBypass &&
                           sig[0] - sig[static_cast<std::size_t>(anzahl - 1)] > 3;
    std::array<std::uint8_t, 16> vorzeichen{};
    for (int k = 0; k < anzahl; ++k) {
      if (k == anzahl - 1 && versteckt) break;
      vorzeichen[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(cabac.DecodeBypass());
    }
    int rice = 0;
    std::int64_t summe = 0;
    for (int k = 0; k < anzahl; ++k) {
      int basis = 1;
      int grenze = 1;
      if (k < 8) {
        basis = 1 + g1[static_cast<std::size_t>(k)] + (k == ersterG1 ? g2 : 0);
        grenze = k == ersterG1 ? 3 : 2;
      }
      std::int64_t betrag = basis;
      // A remainder follows just when the flags reached their ceiling: 3 for the first level above
      // 1, 2 for others among the first eight, 1 after that. With both flags set and a remainder
      // of 4, the level is 3 + 4 = 7. At rice 0 that exceeds 3, so rice becomes 1.
      if (basis == grenze) {
        betrag += Remaining(cabac, rice);
        if (betrag > 3 * (1 << rice)) rice = std::min(rice + 1, 4);
      }
      summe += betrag;
      std::int64_t wert = vorzeichen[static_cast<std::size_t>(k)] ? -betrag : betrag;
      // The hidden-sign level is the last one processed, so summe is complete here; an odd sum
      // makes it negative.
      if (versteckt && k == anzahl - 1 && (summe & 1)) wert = -wert;
      const int n = sig[static_cast<std::size_t>(k)];
      const int xC = (xS << 2) + scan4[static_cast<std::size_t>(n)].X;
      const int yC = (yS << 2) + scan4[static_cast<std::size_t>(n)].Y;
      level[static_cast<std::size_t>(yC * groesse + xC)] =
          static_cast<std::int32_t>(std::clamp<std::int64_t>(wert, -32768, 32767));
    }
  }
  return level;
}

}  // namespace varnek::imaging
