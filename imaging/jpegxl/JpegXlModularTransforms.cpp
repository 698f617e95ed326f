/*
 * Applies and reverses the channel transforms of a modular image. MetaApply changes only the
 * shape, number and order of the channels, so that the list matches what is coded, and writes
 * default squeeze steps back into the transform. UndoAll later computes the samples, last
 * transform first, because each one names channels by their index in the list its predecessors
 * left. Both directions keep MetaChannelCount, the number of helper channels at the front of the
 * list, in step with every insertion and removal. Unusable indices or sizes end in a DatenFehler
 * thrown by Kaputt.
 */
#include <algorithm>
#include <string>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlModular.h"

namespace varnek::imaging {

namespace {

#include "imaging/jpegxl/JpegXlTabellen.inc"

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

using Kanal = JpegXlModularChannel;

// Both ends are inclusive and 64 bits wide, so a caller's begin + count - 1 cannot overflow. A
// count of 0 arrives as letzter < erster and is rejected.
void PruefeGleicheKanaele(const JpegXlModularImage& b, std::int64_t erster, std::int64_t letzter) {
  const auto n = static_cast<std::int64_t>(b.Channels.size());
  if (erster < 0 || letzter >= n || letzter < erster)
    Kaputt("eine Transformation nennt Kanaele ausserhalb des Bildes.");
  // With two helper channels, the range 1 to 2 throws: its first channel is a helper, its last an
  // image channel, and MetaChannelCount could not be adjusted for such a mixture.
  if (erster < b.MetaChannelCount && b.MetaChannelCount <= letzter)
    Kaputt("eine Transformation mischt Hilfs- und Bildkanaele.");
  const auto& a = b.Channels[static_cast<std::size_t>(erster)];
  for (auto i = erster + 1; i <= letzter; ++i) {
    const auto& k = b.Channels[static_cast<std::size_t>(i)];
    if (k.Width != a.Width || k.Height != a.Height || k.HShift != a.HShift || k.VShift != a.VShift)
      Kaputt("eine Transformation verlangt gleich grosse Kanaele.");
  }
}

// Has to run again before each step, since every step changes the length of the list. After it,
// begin + count is at most that length, so the callers can repeat the sum in 32 bits.
void PruefeSqueeze(const JpegXlSqueezeStep& s, std::size_t anzahl) {
  const auto n = static_cast<std::int64_t>(anzahl);
  const std::int64_t anfang = s.BeginChannel, ende = anfang + s.ChannelCount - 1;
  if (anfang < 0 || anfang >= n || ende < anfang || ende >= n)
    Kaputt("ein Squeeze nennt Kanaele ausserhalb des Bildes.");
}

// Default steps, halving the first image channel until both sides are at most 8. For 20 x 30 the
// height goes to 15 first, then the loop gives width 10, height 8 and width 5: four steps, ending
// at 5 x 8.
std::vector<JpegXlSqueezeStep> StandardSqueeze(const JpegXlModularImage& b) {
  std::vector<JpegXlSqueezeStep> schritte;
  const std::int32_t m = b.MetaChannelCount;
  const std::int32_t n = static_cast<std::int32_t>(b.Channels.size()) - m;
  if (n <= 0) return schritte;
  std::int32_t w = b.Channels[static_cast<std::size_t>(m)].Width, h = b.Channels[static_cast<std::size_t>(m)].Height;
  // With at least three image channels and the second as large as the first, the second and third
  // are halved both ways beforehand. Their residuals go to the end of the list, so the indices m
  // to m + n - 1 still name the same channels in the steps that follow.
  if (n > 2 && b.Channels[static_cast<std::size_t>(m) + 1].Width == w &&
      b.Channels[static_cast<std::size_t>(m) + 1].Height == h) {
    schritte.push_back({m + 1, 2, true, false});
    schritte.push_back({m + 1, 2, false, false});
  }
  if (h >= w && h > 8) {
    schritte.push_back({m, n, false, true});
    h = (h + 1) / 2;
  }
  while (w > 8 || h > 8) {
    if (w > 8) {
      schritte.push_back({m, n, true, true});
      w = (w + 1) / 2;
    }
    if (h > 8) {
      schritte.push_back({m, n, false, true});
      h = (h + 1) / 2;
    }
  }
  return schritte;
}

void MetaSqueeze(JpegXlModularImage& b, JpegXlModularTransform& t) {
  // InvSqueeze walks t.SqueezeSteps, so the defaults must be stored in the transform and not just
  // used here.
  if (t.SqueezeSteps.empty()) t.SqueezeSteps = StandardSqueeze(b);
  for (const auto& s : t.SqueezeSteps) {
    PruefeSqueeze(s, b.Channels.size());
    const std::int32_t anfang = s.BeginChannel, ende = anfang + s.ChannelCount - 1;
    if (anfang < b.MetaChannelCount) {
      if (ende >= b.MetaChannelCount) Kaputt("ein Squeeze mischt Hilfs- und Bildkanaele.");
      if (!s.InPlace) Kaputt("ein Squeeze auf Hilfskanaelen muss an Ort und Stelle sein.");
      // In-place residuals of helper channels land in front of the image channels and so count as
      // helpers themselves.
      b.MetaChannelCount += s.ChannelCount;
    }
    // Residuals follow the last squeezed channel or go to the end of the list; InvSqueeze derives
    // the same position again, so the two must change together.
    const std::size_t o = s.InPlace ? static_cast<std::size_t>(ende) + 1 : b.Channels.size();
    for (std::int32_t c = anfang; c <= ende; ++c) {
      // The insertion below may reallocate the list and invalidate this reference, so it is
      // fetched anew in each round and not used after the insertion.
      auto& k = b.Channels[static_cast<std::size_t>(c)];
      if (k.HShift > 30 || k.VShift > 30) Kaputt("zu viele Squeeze-Schritte.");
      if (k.Width == 0 || k.Height == 0) Kaputt("ein Squeeze auf einem leeren Kanal.");
      std::int32_t w = k.Width, h = k.Height;
      if (s.Horizontal) {
        // The averages take the rounded-up half: width 5 becomes 3 averages and 2 residuals. Width
        // 1 becomes 1 and 0, an empty residual channel that InvSqueezeH handles separately.
        k.Resize((w + 1) / 2, h);
        // A negative shift, such as the -1 that MetaPalette gives its table, stays as it is.
        if (k.HShift >= 0) ++k.HShift;
        w -= (w + 1) / 2;
      } else {
        k.Resize(w, (h + 1) / 2);
        if (k.VShift >= 0) ++k.VShift;
        h -= (h + 1) / 2;
      }
      Kanal rest(w, h, k.HShift, k.VShift);
      b.Channels.insert(b.Channels.begin() + static_cast<std::ptrdiff_t>(o + static_cast<std::size_t>(c - anfang)),
                        std::move(rest));
    }
  }
}

void MetaPalette(JpegXlModularImage& b, const JpegXlModularTransform& t) {
  const std::int64_t anfang = t.BeginChannel, n = t.ChannelCount;
  PruefeGleicheKanaele(b, anfang, anfang + n - 1);
  // Among helper channels, n channels become one index channel plus the table, a change of 2 - n:
  // three channels turn into two. Among image channels only the table is added to the helpers.
  if (anfang < b.MetaChannelCount)
    b.MetaChannelCount += static_cast<std::int32_t>(2 - n);
  else
    b.MetaChannelCount += 1;
  // The first channel of the range stays and will hold the indices; with n = 1 nothing is erased.
  b.Channels.erase(b.Channels.begin() + static_cast<std::ptrdiff_t>(anfang) + 1,
                   b.Channels.begin() + static_cast<std::ptrdiff_t>(anfang + n));
  const std::int64_t breite = static_cast<std::int64_t>(t.PaletteColours) + t.PaletteDeltas;
  if (breite > 0x7FFFFFFF) Kaputt("unbrauchbare Kanalmasse.");
  // The table has one column per entry and one row per replaced channel. Standing at the front, it
  // moves all other channels up by one, which is why InvPalette looks for the index channel at
  // BeginChannel + 1.
  b.Channels.insert(b.Channels.begin(), Kanal(static_cast<std::int32_t>(breite), static_cast<std::int32_t>(n), -1, 0));
}

// Spreads the levels 0 to 4 over 0 to 2^d - 1. For d = 8, level 4 gives 255 and level 2 gives 510
// >> 2 = 127.
std::int64_t Skaliere(std::int64_t v, std::int32_t d) { return (v * ((1ll << d) - 1)) >> 2; }

// Returns component c of colour k, where s is the table width. Any k has a value: negative ones
// come from the built-in deltas, those below s from the table, and those from s on are computed.
std::int64_t Palettenwert(const Kanal& palette, std::int64_t k, std::int32_t c, std::int64_t s, std::int32_t d) {
  if (k < 0) {
    if (c >= 3) return 0;
    // The deltas repeat every 143 indices, and neighbouring j share a row with opposite signs: k =
    // -2 gives j = 1 and row 1 as it stands, k = -3 gives j = 2 and row 1 negated.
    const std::int64_t j = (-(k + 1)) % 143;
    std::int64_t v = DeltaPalette[(j + 1) >> 1][c];
    if ((j & 1) == 0) v = -v;
    if (d > 8) v *= 1ll << (d - 8);
    return v;
  }
  if (k < s) return palette.Row(c)[k];
  if (c >= 3) return 0;
  // The first 64 indices past the table hold two bits per component. For k - s = 27 the levels are
  // 3, 2 and 1; at d = 8 the first becomes 191 + 32 = 223.
  if (k < s + 64) return Skaliere(((k - s) >> (2 * c)) % 4, d) + (1ll << std::max(0, d - 3));
  // After those, the index is read as base-5 digits: m = 38 gives the levels 3, 2 and 1, and the
  // colours repeat every 125.
  std::int64_t m = k - s - 64;
  if (c == 1) m /= 5;
  if (c == 2) m /= 25;
  return Skaliere(m % 5, d);
}

void InvPalette(JpegXlModularImage& b, const JpegXlModularTransform& t, const JpegXlWeightedHeader& wh) {
  if (b.MetaChannelCount <= 0 || b.Channels.empty()) Kaputt("eine Farbtabellen-Umkehrung ohne Tabelle.");
  const std::int32_t n = b.Channels[0].Height;
  const std::size_t ix = static_cast<std::size_t>(t.BeginChannel) + 1;
  if (n <= 0 || ix >= b.Channels.size()) Kaputt("unbrauchbare Farbtabellen-Angaben.");
  const std::int64_t s = b.Channels[0].Width;
  // In just this case the clamp below would get the bounds 0 and -1, which std::clamp does not
  // allow.
  if (s == 0 && t.PaletteDeltas == 0 && t.DeltaPredictor == 0 && n == 1) Kaputt("unbrauchbare Farbtabellen-Angaben.");
  {
    // The new channels are built before the insertion, because that may invalidate index; the
    // block ends the reference's life in time.
    const Kanal& index = b.Channels[ix];
    std::vector<Kanal> neu;
    for (std::int32_t i = 1; i < n; ++i) neu.emplace_back(index.Width, index.Height, index.HShift, index.VShift);
    b.Channels.insert(b.Channels.begin() + static_cast<std::ptrdiff_t>(ix) + 1, std::make_move_iterator(neu.begin()),
                      std::make_move_iterator(neu.end()));
  }
  const std::int32_t d = std::min(b.BitDepth, 24);
  // The index channel is also the first output channel and gets overwritten in round i = 0, while
  // the later rounds still need the indices. Hence the copy.
  const std::vector<std::int32_t> indizes = b.Channels[ix].Data;
  const Kanal& palette = b.Channels[0];
  const bool delta = t.PaletteDeltas != 0 || t.DeltaPredictor != 0;
  for (std::int32_t i = 0; i < n; ++i) {
    Kanal& aus = b.Channels[ix + static_cast<std::size_t>(i)];
    const std::int32_t w = aus.Width, h = aus.Height;
    std::unique_ptr<JpegXlWeightedPredictor> wp;
    std::int32_t kratz[16] = {};
    // Each output channel gets a predictor of its own, so no error history passes from one
    // component to the next.
    if (delta && t.DeltaPredictor == 6) wp = std::make_unique<JpegXlWeightedPredictor>(wh, w);
    for (std::int32_t y = 0; y < h; ++y) {
      std::int32_t* z = aus.Row(y);
      const std::int32_t* iz = indizes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      for (std::int32_t x = 0; x < w; ++x) {
        std::int64_t k = iz[x];
        // Only a plain one-channel palette clamps its indices; with more channels or deltas,
        // values outside the table select the built-in colours.
        if (!delta && n == 1) k = std::clamp<std::int64_t>(k, 0, s - 1);
        std::int64_t wert = Palettenwert(palette, k, i, s, d);
        // Negative indices pass this test as well, so built-in deltas are added to a prediction
        // too. Prediction reads samples of aus already finished, which ties the loops to row
        // order, left to right.
        if (delta && k < t.PaletteDeltas) {
          const auto nb = JpegXlPredictors::Nachbarn(aus, x, y);
          std::int64_t g = 0;
          if (wp) g = wp->Predict(x, y, w, nb.N, nb.W, nb.NE, nb.NW, nb.NN, kratz, 15);
          wert += JpegXlPredictors::PredictOne(t.DeltaPredictor, nb, g);
        }
        // Wraps modulo 2^32 instead of relying on the sum fitting into 32 bits.
        z[x] = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wert)));
        if (wp) wp->UpdateErrors(z[x], x, y);
      }
    }
  }
  // Mirrors MetaPalette: if the index channel was a helper, table and index give way to n
  // channels, otherwise only the table goes. The table is erased last because palette refers to it
  // throughout the loops.
  if (t.BeginChannel + 1 < b.MetaChannelCount)
    b.MetaChannelCount += n - 2;
  else
    b.MetaChannelCount -= 1;
  b.Channels.erase(b.Channels.begin());
}

void InvRct(JpegXlModularImage& b, const JpegXlModularTransform& t) {
  const std::int64_t anfang = t.BeginChannel;
  PruefeGleicheKanaele(b, anfang, anfang + 2);
  if (t.RctType == 0) return;
  // The type packs a channel order and an arithmetic: 10 gives p = 1 and art = 3, so the first
  // channel is added to the other two and the results go to positions 1, 2 and 0 of the range.
  const std::int32_t p = t.RctType / 7, art = t.RctType % 7;
  const auto a = static_cast<std::size_t>(anfang);
  const std::size_t ziel[3] = {a + static_cast<std::size_t>(p % 3), a + static_cast<std::size_t>((p + 1 + p / 3) % 3),
                               a + static_cast<std::size_t>((p + 2 - p / 3) % 3)};
  // All three are moved out first; otherwise storing one at its target could overwrite another not
  // yet moved.
  Kanal k[3] = {std::move(b.Channels[a]), std::move(b.Channels[a + 1]), std::move(b.Channels[a + 2])};
  if (art != 0) {
    const std::size_t anzahl = k[0].Data.size();
    // Unsigned arithmetic makes overflow wrap in a defined way; only the right shifts go back to
    // signed, to keep the sign bit.
    auto* A = reinterpret_cast<std::uint32_t*>(k[0].Data.data());
    auto* B = reinterpret_cast<std::uint32_t*>(k[1].Data.data());
    auto* C = reinterpret_cast<std::uint32_t*>(k[2].Data.data());
    for (std::size_t i = 0; i < anzahl; ++i) {
      const std::uint32_t x = A[i], y = B[i], z = C[i];
      if (art == 6) {
        // The steps depend on each other in this order. For x = 10, y = 5, z = 3: tmp = 9, g = 12,
        // bl = 7, and the channels become 12, 12, 7.
        const std::uint32_t tmp = x - static_cast<std::uint32_t>(static_cast<std::int32_t>(z) >> 1);
        const std::uint32_t g = z + tmp;
        const std::uint32_t bl = tmp - static_cast<std::uint32_t>(static_cast<std::int32_t>(y) >> 1);
        A[i] = bl + y;
        B[i] = g;
        C[i] = bl;
      } else {
        const std::uint32_t c2 = (art & 1) ? z + x : z;
        std::uint32_t b2 = y;
        if ((art >> 1) == 1)
          b2 = y + x;
        else if ((art >> 1) == 2)
          b2 = y + static_cast<std::uint32_t>(static_cast<std::int32_t>(x + c2) >> 1);
        B[i] = b2;
        C[i] = c2;
      }
    }
  }
  for (int i = 0; i < 3; ++i) b.Channels[ziel[i]] = std::move(k[i]);
}

// Estimates the difference within a pair from the sample before it (B), its average (a) and the
// next average (n). Outside a monotonic run the estimate is 0. For 10, 6, 2 it is 34 / 12 = 2,
// which splits the 6 into 7 and 5. The limits keep the pair from overshooting its neighbours: 6,
// 6, 0 is cut from 2 to 1 and gives 6 and 5.
std::int64_t SanfteTendenz(std::int64_t B, std::int64_t a, std::int64_t n) {
  std::int64_t d = 0;
  if (B >= a && a >= n) {
    d = (4 * B - 3 * n - a + 6) / 12;
    if (d - (d & 1) > 2 * (B - a)) d = 2 * (B - a) + 1;
    if (d + (d & 1) > 2 * (a - n)) d = 2 * (a - n);
  } else if (B <= a && a <= n) {
    d = (4 * B - 3 * n - a - 6) / 12;
    if (d + (d & 1) < 2 * (B - a)) d = 2 * (B - a) - 1;
    if (d - (d & 1) < 2 * (a - n)) d = 2 * (a - n);
  }
  return d;
}

std::int32_t Wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

void InvSqueezeH(JpegXlModularImage& b, std::size_t c, std::size_t rc) {
  Kanal& A = b.Channels[c];
  const Kanal& D = b.Channels[rc];
  // A channel one sample wide left no residuals; its averages already are the samples, and only
  // the shift has to go back.
  if (D.Width == 0) {
    --A.HShift;
    return;
  }
  if (D.Height < A.Height) Kaputt("unbrauchbare Squeeze-Masse.");
  const std::int32_t wa = A.Width, wd = D.Width;
  Kanal aus(wa + wd, A.Height, A.HShift - 1, A.VShift);
  for (std::int32_t y = 0; y < A.Height; ++y) {
    const std::int32_t* avg = A.Row(y);
    const std::int32_t* res = D.Row(y);
    std::int32_t* o = aus.Row(y);
    for (std::int32_t x = 0; x < wd; ++x) {
      const std::int64_t mittel = avg[x];
      const std::int64_t naechster = x + 1 < wa ? avg[x + 1] : mittel;
      // The left neighbour is a sample rebuilt in the previous round, so the pairs of a row cannot
      // be computed out of order or in parallel.
      const std::int64_t links = x > 0 ? o[2 * x - 1] : mittel;
      const std::int64_t diff = res[x] + SanfteTendenz(links, mittel, naechster);
      // With average 6 and diff 3 the pair is 6 + 1 = 7 and 7 - 3 = 4; the division truncates
      // toward zero.
      const std::int64_t erster = mittel + diff / 2;
      o[2 * x] = Wrap(erster);
      o[2 * x + 1] = Wrap(erster - diff);
    }
    // In an odd width the last average has no residual and is itself the sample: 3 averages and 2
    // residuals give 5 columns, the last being avg[2].
    if (aus.Width & 1) o[aus.Width - 1] = avg[wa - 1];
  }
  A = std::move(aus);
}

void InvSqueezeV(JpegXlModularImage& b, std::size_t c, std::size_t rc) {
  Kanal& A = b.Channels[c];
  const Kanal& D = b.Channels[rc];
  if (D.Height == 0) {
    --A.VShift;
    return;
  }
  if (D.Width < A.Width) Kaputt("unbrauchbare Squeeze-Masse.");
  const std::int32_t ha = A.Height, hd = D.Height, w = A.Width;
  Kanal aus(w, ha + hd, A.HShift, A.VShift - 1);
  for (std::int32_t y = 0; y < hd; ++y) {
    const std::int32_t* avg = A.Row(y);
    const std::int32_t* next = y + 1 < ha ? A.Row(y + 1) : avg;
    const std::int32_t* res = D.Row(y);
    // The row above the pair is taken from the output, so the rows must be rebuilt from top to
    // bottom.
    const std::int32_t* links = y > 0 ? aus.Row(2 * y - 1) : avg;
    std::int32_t* o0 = aus.Row(2 * y);
    std::int32_t* o1 = aus.Row(2 * y + 1);
    for (std::int32_t x = 0; x < w; ++x) {
      const std::int64_t mittel = avg[x];
      const std::int64_t diff = res[x] + SanfteTendenz(links[x], mittel, next[x]);
      const std::int64_t erster = mittel + diff / 2;
      o0[x] = Wrap(erster);
      o1[x] = Wrap(erster - diff);
    }
  }
  if (aus.Height & 1) std::copy_n(A.Row(ha - 1), w, aus.Row(aus.Height - 1));
  A = std::move(aus);
}

void InvSqueeze(JpegXlModularImage& b, const JpegXlModularTransform& t) {
  for (auto it = t.SqueezeSteps.rbegin(); it != t.SqueezeSteps.rend(); ++it) {
    const auto& s = *it;
    PruefeSqueeze(s, b.Channels.size());
    const std::int32_t anfang = s.BeginChannel, ende = anfang + s.ChannelCount - 1;
    // Residuals that were appended are the last ChannelCount entries at this point, since the
    // steps after this one have already been undone and their residuals erased.
    const std::int64_t r =
        s.InPlace ? static_cast<std::int64_t>(ende) + 1 : static_cast<std::int64_t>(b.Channels.size()) - s.ChannelCount;
    if (anfang < b.MetaChannelCount) b.MetaChannelCount -= s.ChannelCount;
    for (std::int32_t c = anfang; c <= ende; ++c) {
      const std::int64_t rc = r + (c - anfang);
      if (rc < 0 || rc >= static_cast<std::int64_t>(b.Channels.size()))
        Kaputt("ein Squeeze verweist auf einen fehlenden Restkanal.");
      const auto& A = b.Channels[static_cast<std::size_t>(c)];
      const auto& D = b.Channels[static_cast<std::size_t>(rc)];
      if (A.Width < D.Width || A.Height < D.Height) Kaputt("unbrauchbare Squeeze-Masse.");
      if (s.Horizontal)
        InvSqueezeH(b, static_cast<std::size_t>(c), static_cast<std::size_t>(rc));
      else
        InvSqueezeV(b, static_cast<std::size_t>(c), static_cast<std::size_t>(rc));
    }
    // Erasing waits until the whole step is done, because rc is counted from r with all residual
    // channels still in place.
    b.Channels.erase(b.Channels.begin() + static_cast<std::ptrdiff_t>(r),
                     b.Channels.begin() + static_cast<std::ptrdiff_t>(r + s.ChannelCount));
  }
}

}  // namespace

void JpegXlModularTransforms::MetaApply(JpegXlModularImage& b, JpegXlModularTransform& t) {
  // Kind 0 alters no channel's size or position, so its range is only checked here; the samples
  // change in InvRct.
  if (t.Kind == 0)
    PruefeGleicheKanaele(b, t.BeginChannel, static_cast<std::int64_t>(t.BeginChannel) + 2);
  else if (t.Kind == 1)
    MetaPalette(b, t);
  else
    MetaSqueeze(b, t);
}

void JpegXlModularTransforms::UndoAll(JpegXlModularImage& b, const JpegXlWeightedHeader& wh) {
  for (auto it = b.Transforms.rbegin(); it != b.Transforms.rend(); ++it) {
    if (it->Kind == 0)
      InvRct(b, *it);
    else if (it->Kind == 1)
      InvPalette(b, *it, wh);
    else
      InvSqueeze(b, *it);
  }
  // With the list emptied, a second call leaves the image unchanged.
  b.Transforms.clear();
}

}  // namespace varnek::imaging
