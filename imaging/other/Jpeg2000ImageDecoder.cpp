/*
 * Turns a JPEG 2000 codestream into one plane of integer samples per component, tile by tile. For
 * a tile, Decode joins its tile-parts, BaueKachel lays out resolutions and bands, and LiesPakete
 * walks the packets, which append compressed bytes to the code-blocks they mention.
 * BloeckeInPuffer then decodes those blocks into a buffer arranged as the inverse wavelet expects,
 * and the result is colour-transformed, rounded and clamped into the planes. Packet headers depend
 * on what earlier ones said, so code-blocks and tag trees are kept in the bands between packets
 * and the packets must be read in stream order. Malformed or unsupported input ends in an
 * exception.
 */
#include "imaging/other/Jpeg2000ImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "basis/Fehler.h"
#include "imaging/RgbaImage.h"
#include "imaging/other/Jpeg2000Codestream.h"
#include "imaging/other/Jpeg2000Dwt.h"
#include "imaging/other/Jpeg2000Ebcot.h"

namespace varnek::imaging {

std::string Jpeg2000Image::Text() const {
  return "Jpeg2000Image { Width = " + std::to_string(Width) + ", Height = " + std::to_string(Height) +
         ", Components = " + std::to_string(Components) + " }";
}

namespace {

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG 2000: " + text); }

using Daten = std::span<const std::uint8_t>;

// Divides by 2^k rounding up, and Ab below rounds down. The shift is arithmetic, so negative
// coordinates, which occur when BaueKachel shifts a high-pass band, round the same way: Auf(5, 1)
// is 3 and Auf(-3, 1) is -1.
std::int64_t Auf(std::int64_t a, int k) { return (a + (std::int64_t{1} << k) - 1) >> k; }
std::int64_t Ab(std::int64_t a, int k) { return a >> k; }

// Tag tree: node values rise from the leaves to the 1 x 1 root; states persist across layers.
class TagTree {
public:
  // Stores the levels one after another in a flat array, leaves first and root last. A 3 x 2 tree
  // has levels 3 x 2, 2 x 1 and 1 x 1, starting at 0, 6 and 8. Both sides must be at least 1.
  TagTree(std::int32_t w, std::int32_t h) {
    do {
      breiten_.push_back(w);
      hoehen_.push_back(h);
      start_.push_back(static_cast<std::int32_t>(wert_.size()));
      wert_.resize(wert_.size() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
      w = (w + 1) / 2;
      h = (h + 1) / 2;
    } while (breiten_.back() > 1 || hoehen_.back() > 1);
    bekannt_.assign(wert_.size(), 0);
  }

  // Reads bits until the leaf's value is known or has reached `schwelle`. A result below the
  // threshold is exact; otherwise it means "at least this much", and a later call with a higher
  // threshold resumes from there. With threshold 1 a 0 bit gives 1, still open; with threshold 2 a
  // following 1 bit then fixes the value at 1.
  template <typename Bit>
  std::int32_t DecodeValue(std::int32_t x, std::int32_t y, std::int32_t schwelle, Bit bit) {
    // Halving a 32-bit side down to 1 gives at most 32 levels, so 40 entries are enough.
    std::int32_t knoten[40];
    int n = 0;
    for (std::size_t s = 0; s < breiten_.size(); ++s) knoten[n++] = start_[s] + (y >> s) * breiten_[s] + (x >> s);
    std::int32_t unten = 0;
    // From the root down, because a child is at least as large as its parent: the parent's value
    // is the child's starting point and costs no further bits.
    for (int i = n - 1; i >= 0; --i) {
      const std::size_t k = static_cast<std::size_t>(knoten[i]);
      if (wert_[k] < unten) wert_[k] = unten;
      while (!bekannt_[k] && wert_[k] < schwelle) {
        if (bit())
          bekannt_[k] = 1;
        else
          ++wert_[k];
      }
      unten = wert_[k];
    }
    return unten;
  }

private:
  std::vector<std::int32_t> breiten_, hoehen_, start_, wert_;
  std::vector<std::uint8_t> bekannt_;
};

// Reads packet header bits, highest bit first. Behind the end of the data it yields zeros, which
// ends the loops that run while a 1 is read and makes a further packet look empty.
class BitLeser {
public:
  BitLeser(Daten d, std::size_t pos) : d_(d), pos_(pos) {}
  int Bit() {
    if (bits_ == 0) {
      byte_ = pos_ < d_.size() ? d_[pos_] : 0;
      if (pos_ < d_.size()) ++pos_;
      // After an FF byte the next one carries a stuffed top bit, so just its lower 7 bits count.
      // `ff_` still describes the previous byte here and must be updated afterwards.
      bits_ = ff_ ? 7 : 8;
      ff_ = byte_ == 0xFF;
    }
    --bits_;
    return (byte_ >> bits_) & 1;
  }
  std::uint32_t Bits(int n) {
    std::uint32_t v = 0;
    while (n-- > 0) v = v << 1 | static_cast<std::uint32_t>(Bit());
    return v;
  }
  // The first byte after the header; a last FF takes the byte with the stuffed bit along.
  std::size_t Ende() const { return ff_ && pos_ < d_.size() ? pos_ + 1 : pos_; }

private:
  Daten d_;
  std::size_t pos_;
  std::uint32_t byte_ = 0;
  int bits_ = 0;
  bool ff_ = false;
};

// Prefix code for the number of new passes: 1, 2, 3 to 5, 6 to 36 and 37 to 164, where an all-ones
// field leads on to the next range. The bits 1, 1, 11, 00100 give 6 + 4 = 10.
std::int32_t DecodeNumPasses(BitLeser& b) {
  if (!b.Bit()) return 1;
  if (!b.Bit()) return 2;
  const std::uint32_t zwei = b.Bits(2);
  if (zwei != 3) return 3 + static_cast<std::int32_t>(zwei);
  const std::uint32_t fuenf = b.Bits(5);
  if (fuenf != 31) return 6 + static_cast<std::int32_t>(fuenf);
  return 37 + static_cast<std::int32_t>(b.Bits(7));
}

// What the packets have told about one code-block so far. `daten` grows by one piece per
// contribution, `paesse` adds up likewise, and `lblock`, the base width of the length fields,
// starts at 3 and can only grow.
struct Codeblock {
  std::int64_t x0, y0, x1, y1;  // band coordinates
  std::vector<std::uint8_t> daten;
  std::int32_t ebenen = 0, lblock = 3, paesse = 0;
  bool enthalten = false;
};

struct PrecinctBand {
  std::int32_t bx0 = 0, by0 = 0, bw = 0, bh = 0;  // block grid indices inside the band
  // Both stay null when the precinct holds no blocks of this band; DecodePacket skips the band on
  // that sign.
  std::unique_ptr<TagTree> einschluss, nullebenen;
};

// One subband of one component. Coordinates are the band's own, while `offX` and `offY` place it
// inside the tile buffer with its low-pass parts first.
struct Band {
  Jpeg2000Subband art;
  std::int32_t aufloesung = 0;
  std::int64_t x0, y0, x1, y1;  // band coordinates
  std::int64_t offX = 0, offY = 0;
  int xcb = 0, ycb = 0;
  // First column and row of the code-block grid that the band touches, and the number of columns
  // and rows. The counts stay 0 for an empty band.
  std::int64_t c0 = 0, r0 = 0, quer = 0, hoch = 0;
  std::int32_t mb = 0;
  double schritt = 1;
  // Made when first met: a few header bytes can name millions of them, the data only few.
  std::unordered_map<std::int64_t, Codeblock> bloecke;
  // Keyed by the precinct's row-major index within the resolution.
  std::unordered_map<std::size_t, PrecinctBand> precincts;
};

struct Aufloesung {
  std::int64_t x0, y0, x1, y1;
  int ppx = 15, ppy = 15;
  std::int64_t pw = 0, ph = 0;
  // Indices into a component's band vector. They hold for every component, since all of them get
  // their bands in the same order.
  std::vector<std::size_t> baender;
};

// Without subsampling the resolutions are the same for all components, so `aufl` exists once and
// just the bands are kept per component.
struct Kachel {
  std::int64_t x0, y0, x1, y1;
  std::vector<Aufloesung> aufl;
  std::vector<std::vector<Band>> komp;  // per component
};

// Step size 2^(rb - exponent) x (1 + mantissa / 2048). With rb 8, exponent 9 and mantissa 1024 it
// is 1.5 / 2 = 0.75.
double StepSize(std::int32_t rb, std::int32_t exponent, std::int32_t mantissa) {
  return std::ldexp(1.0 + mantissa / 2048.0, rb - exponent);
}

// Computes the geometry of a tile from its corners, which must be set already. Bands are made as
// LL, then HL, LH, HH for each higher resolution, the order in which `q.Bands` is indexed, so `q`
// must hold 3 x levels + 1 entries.
void BaueKachel(Kachel& k, const Jpeg2000Codestream& cs, const Jpeg2000Quantization2& q) {
  const Jpeg2000CodingStyle& st = cs.CodingStyle;
  const int L = st.DecompositionLevels;
  const int xcb = std::countr_zero(static_cast<unsigned>(st.CodeBlockWidth));
  const int ycb = std::countr_zero(static_cast<unsigned>(st.CodeBlockHeight));
  std::vector<Band> vorlage;
  for (int r = 0; r <= L; ++r) {
    Aufloesung a;
    // Resolution r is the tile halved n times, rounding up. A tile 0..17 with two levels has
    // widths 5, 9 and 17.
    const int n = L - r;
    a.x0 = Auf(k.x0, n);
    a.y0 = Auf(k.y0, n);
    a.x1 = Auf(k.x1, n);
    a.y1 = Auf(k.y1, n);
    if (!st.PrecinctExponents.empty()) {
      a.ppx = st.PrecinctExponents[static_cast<std::size_t>(r)] & 15;
      a.ppy = st.PrecinctExponents[static_cast<std::size_t>(r)] >> 4;
    }
    // Counts the precincts touched, with partial ones at both ends: 10..40 with exponent 4 gives 3
    // - 0 = 3.
    a.pw = a.x1 > a.x0 ? Auf(a.x1, a.ppx) - Ab(a.x0, a.ppx) : 0;
    a.ph = a.y1 > a.y0 ? Auf(a.y1, a.ppy) - Ab(a.y0, a.ppy) : 0;
    if (a.x1 <= a.x0 || a.y1 <= a.y0) a.pw = a.ph = 0;
    const int nb = r == 0 ? L : L - r + 1;
    // Above resolution 0 a band has half the resolution's sampling, so a precinct's side there is
    // half as long. This needs exponents of at least 1, which Decode checks beforehand.
    const int bx = r == 0 ? a.ppx : a.ppx - 1, by = r == 0 ? a.ppy : a.ppy - 1;
    // Size of the next lower resolution, which fills the top left of this one in the buffer.
    // High-pass bands start to the right of it, below it, or both.
    const std::int64_t untenB = r == 0 ? 0 : Auf(k.x1, nb) - Auf(k.x0, nb);
    const std::int64_t untenH = r == 0 ? 0 : Auf(k.y1, nb) - Auf(k.y0, nb);
    const int arten = r == 0 ? 1 : 3;
    for (int o = 0; o < arten; ++o) {
      Band b;
      b.art = r == 0 ? Jpeg2000Subband::LL : static_cast<Jpeg2000Subband>(o + 1);
      b.aufloesung = r;
      const int xob = b.art == Jpeg2000Subband::HL || b.art == Jpeg2000Subband::HH;
      const int yob = b.art == Jpeg2000Subband::LH || b.art == Jpeg2000Subband::HH;
      // High-pass samples lie half a band step further on the grid, hence the shift before
      // dividing. For 0..5 at level 1 the low band is 0..3 and the high one Auf(-1, 1)..Auf(4, 1)
      // = 0..2, together 5 samples again.
      const std::int64_t dx = xob ? std::int64_t{1} << (nb - 1) : 0, dy = yob ? std::int64_t{1} << (nb - 1) : 0;
      b.x0 = Auf(k.x0 - dx, nb);
      b.x1 = Auf(k.x1 - dx, nb);
      b.y0 = Auf(k.y0 - dy, nb);
      b.y1 = Auf(k.y1 - dy, nb);
      b.offX = xob ? untenB : 0;
      b.offY = yob ? untenH : 0;
      // A code-block must not cross a precinct border, so the smaller exponent wins.
      b.xcb = std::min(xcb, bx);
      b.ycb = std::min(ycb, by);
      const std::size_t index = vorlage.size();
      const Jpeg2000SubbandQuant& qb = q.Bands[index];
      // The most magnitude bit-planes a block of this band can have; the packet header says how
      // many of them are empty.
      b.mb = q.GuardBits + qb.Exponent - 1;
      // Extra range of the band in bits: one for each direction that was high-pass filtered.
      const int gewinn = b.art == Jpeg2000Subband::LL ? 0 : b.art == Jpeg2000Subband::HH ? 2 : 1;
      b.schritt = st.Reversible ? 1.0 : StepSize(cs.Components[0].BitDepth + gewinn, qb.Exponent, qb.Mantissa);
      if (b.x1 > b.x0 && b.y1 > b.y0) {
        b.c0 = Ab(b.x0, b.xcb);
        b.r0 = Ab(b.y0, b.ycb);
        b.quer = Auf(b.x1, b.xcb) - b.c0;
        b.hoch = Auf(b.y1, b.ycb) - b.r0;
      }
      a.baender.push_back(index);
      vorlage.push_back(std::move(b));
    }
    k.aufl.push_back(std::move(a));
  }
  // Blocks and precincts per component; step sizes depend on the component's depth.
  k.komp.resize(cs.Components.size());
  for (std::size_t c = 0; c < cs.Components.size(); ++c) {
    auto& baender = k.komp[c];
    baender.reserve(vorlage.size());
    for (std::size_t i = 0; i < vorlage.size(); ++i) {
      const Band& v = vorlage[i];
      // Copied field by field: the precinct map holds unique_ptrs, so a Band can be moved but not
      // copied. The maps start empty for each component.
      Band b;
      b.art = v.art;
      b.aufloesung = v.aufloesung;
      b.x0 = v.x0, b.y0 = v.y0, b.x1 = v.x1, b.y1 = v.y1, b.offX = v.offX, b.offY = v.offY;
      b.xcb = v.xcb, b.ycb = v.ycb, b.c0 = v.c0, b.r0 = v.r0, b.quer = v.quer, b.hoch = v.hoch, b.mb = v.mb;
      const int gewinn = b.art == Jpeg2000Subband::LL ? 0 : b.art == Jpeg2000Subband::HH ? 2 : 1;
      b.schritt = cs.CodingStyle.Reversible
                      ? 1.0
                      : StepSize(cs.Components[c].BitDepth + gewinn, q.Bands[i].Exponent, q.Bands[i].Mantissa);
      baender.push_back(std::move(b));
    }
  }
}

// Returns the band's share of a precinct, building it on first use. The tag trees made here must
// survive until the tile's last layer, because later packets continue from their state.
PrecinctBand& HolePrecinct(Band& b, const Aufloesung& a, std::size_t index) {
  auto [it, neu] = b.precincts.try_emplace(index);
  PrecinctBand& p = it->second;
  if (!neu || b.quer == 0 || b.hoch == 0) return p;
  const int r = b.aufloesung;
  const int px = r == 0 ? a.ppx : a.ppx - 1, py = r == 0 ? a.ppy : a.ppy - 1;
  const std::int64_t ii = static_cast<std::int64_t>(index) % a.pw, j = static_cast<std::int64_t>(index) / a.pw;
  // The precinct has the same grid position in the band as in the resolution, scaled with the
  // band's own exponent. It is then cut to the band, and nothing may be left of it.
  const std::int64_t px0 = (Ab(a.x0, a.ppx) + ii) << px, py0 = (Ab(a.y0, a.ppy) + j) << py;
  const std::int64_t qx0 = std::max(px0, b.x0), qx1 = std::min(px0 + (std::int64_t{1} << px), b.x1);
  const std::int64_t qy0 = std::max(py0, b.y0), qy1 = std::min(py0 + (std::int64_t{1} << py), b.y1);
  if (qx1 <= qx0 || qy1 <= qy0) return p;
  // Block indices count from the first block of the band, not of the precinct, so they can go
  // straight into the key used by HoleBlock.
  p.bx0 = static_cast<std::int32_t>(Ab(qx0, b.xcb) - b.c0);
  p.by0 = static_cast<std::int32_t>(Ab(qy0, b.ycb) - b.r0);
  p.bw = static_cast<std::int32_t>(Auf(qx1, b.xcb) - b.c0 - p.bx0);
  p.bh = static_cast<std::int32_t>(Auf(qy1, b.ycb) - b.r0 - p.by0);
  p.einschluss = std::make_unique<TagTree>(p.bw, p.bh);
  p.nullebenen = std::make_unique<TagTree>(p.bw, p.bh);
  return p;
}

// The key must match the lookup in DecodePacket. Blocks lie on a grid anchored at 0 and are cut to
// the band: with 64-wide blocks and a band starting at 10, the first one covers 10..64 and is 54
// wide.
Codeblock& HoleBlock(Band& b, std::int64_t spalte, std::int64_t zeile) {
  auto [it, neu] = b.bloecke.try_emplace(zeile * b.quer + spalte);
  Codeblock& cb = it->second;
  if (neu) {
    cb.x0 = std::max(b.x0, (b.c0 + spalte) << b.xcb);
    cb.x1 = std::min(b.x1, (b.c0 + spalte + 1) << b.xcb);
    cb.y0 = std::max(b.y0, (b.r0 + zeile) << b.ycb);
    cb.y1 = std::min(b.y1, (b.r0 + zeile + 1) << b.ycb);
  }
  return cb;
}

[[noreturn]] void ZuLang() { Kaputt("Code-Block-Daten reichen ueber das Tile hinaus."); }

// Reads one packet, header then bodies, and returns the position behind it. Block state in
// `baender` is changed along the way, so a packet cannot be read twice.
std::size_t DecodePacket(Daten d, std::size_t off, std::int32_t schicht, const Aufloesung& a, std::size_t precinct,
                         std::vector<Band>& baender, const Jpeg2000CodingStyle& st) {
  // The coding style merely permits the 6-byte SOP segment, so it is skipped where it is actually
  // found.
  if (st.Sop && off + 6 <= d.size() && d[off] == 0xFF && d[off + 1] == 0x91) off += 6;
  BitLeser b(d, off);
  struct Stueck {
    Codeblock* block;
    std::uint32_t laenge;
  };
  // Bodies follow the complete header in the same order, so the lengths are collected first. The
  // block pointers stay valid meanwhile, since inserting into an unordered_map does not move its
  // elements.
  std::vector<Stueck> stuecke;
  // A first bit of 0 marks a packet without contributions.
  if (b.Bit()) {
    for (std::size_t bi : a.baender) {
      Band& band = baender[bi];
      PrecinctBand& p = HolePrecinct(band, a, precinct);
      if (!p.einschluss) continue;
      for (std::int32_t y = 0; y < p.bh; ++y)
        for (std::int32_t x = 0; x < p.bw; ++x) {
          // A block enters the map when first included. Until then the inclusion tree tells
          // whether this layer is the one; afterwards a single bit says whether the layer adds to
          // it.
          const auto it = band.bloecke.find((p.by0 + y) * band.quer + p.bx0 + x);
          Codeblock* cbz = it == band.bloecke.end() ? nullptr : &it->second;
          if (!cbz) {
            if (p.einschluss->DecodeValue(x, y, schicht + 1, [&] { return b.Bit(); }) > schicht) continue;
            cbz = &HoleBlock(band, p.bx0 + x, p.by0 + y);
          }
          Codeblock& cb = *cbz;
          if (!cb.enthalten) {
            cb.enthalten = true;
            // The tree gives the number of empty top planes. The threshold of 999 lets the value
            // be read to its end in one go, yet stops the count when the data has run out. The
            // difference can be negative; BloeckeInPuffer takes that as 0.
            cb.ebenen = band.mb - p.nullebenen->DecodeValue(x, y, 999, [&] { return b.Bit(); });
          } else if (!b.Bit()) {
            continue;
          }
          const std::int32_t neu = DecodeNumPasses(b);
          while (b.Bit())
            if (++cb.lblock > 32) ZuLang();
          // Width of the length field: `lblock` plus the whole part of log2 of the new passes. Six
          // passes with `lblock` 3 give 3 + 3 - 1 = 5 bits. Bits collects into 32 bits, hence the
          // limit.
          const int bits = cb.lblock + std::bit_width(static_cast<unsigned>(neu)) - 1;
          if (bits > 32) ZuLang();
          const std::uint32_t laenge = b.Bits(bits);
          cb.paesse = std::min(cb.paesse + neu, 1 << 16);
          stuecke.push_back({&cb, laenge});
        }
    }
  }
  std::size_t pos = b.Ende();
  if (st.Eph && pos + 2 <= d.size() && d[pos] == 0xFF && d[pos + 1] == 0x92) pos += 2;
  for (const Stueck& s : stuecke) {
    // The inner min keeps the unsigned subtraction from wrapping.
    if (s.laenge > d.size() - std::min(pos, d.size())) ZuLang();
    s.block->daten.insert(s.block->daten.end(), d.begin() + static_cast<std::ptrdiff_t>(pos),
                          d.begin() + static_cast<std::ptrdiff_t>(pos + s.laenge));
    pos += s.laenge;
  }
  return pos;
}

// Walks the packets of the tile in its progression order; stops once the data is used up,
// since every later packet then reads as empty.
void LiesPakete(Daten d, Kachel& k, const Jpeg2000CodingStyle& st, std::int32_t komponenten) {
  std::size_t off = 0;
  const int L = st.DecompositionLevels;
  const std::int32_t schichten = st.Layers;
  // Reads the next packet and moves `off` behind it. False tells the loops below to stop.
  const auto paket = [&](std::int32_t l, int r, std::int32_t c, std::size_t p) {
    off = DecodePacket(d, off, l, k.aufl[static_cast<std::size_t>(r)], p, k.komp[static_cast<std::size_t>(c)], st);
    return off < d.size();
  };
  const auto precincts = [&](int r) {
    return static_cast<std::size_t>(k.aufl[static_cast<std::size_t>(r)].pw * k.aufl[static_cast<std::size_t>(r)].ph);
  };
  switch (st.Progression) {
    // Layer, resolution, component, precinct.
    case 0:
      for (std::int32_t l = 0; l < schichten; ++l)
        for (int r = 0; r <= L; ++r)
          for (std::int32_t c = 0; c < komponenten; ++c)
            for (std::size_t p = 0; p < precincts(r); ++p)
              if (!paket(l, r, c, p)) return;
      return;
    // As above with resolution outermost, so a low resolution gets all its layers before the next
    // one begins.
    case 1:
      for (int r = 0; r <= L; ++r)
        for (std::int32_t l = 0; l < schichten; ++l)
          for (std::int32_t c = 0; c < komponenten; ++c)
            for (std::size_t p = 0; p < precincts(r); ++p)
              if (!paket(l, r, c, p)) return;
      return;
    default: break;
  }
  // Position orders: precincts are met where their corner on the reference grid lies.
  std::int64_t schrittX = std::int64_t{1} << 62, schrittY = std::int64_t{1} << 62;
  for (int r = 0; r <= L; ++r) {
    const Aufloesung& a = k.aufl[static_cast<std::size_t>(r)];
    if (a.pw * a.ph == 0) continue;
    // A precinct of resolution r spans 2^(ppx + L - r) grid points. The smallest span serves as
    // the step; spans are powers of two, so no larger precinct's corner is missed. With exponent 7
    // and two levels the spans are 512, 256 and 128, and the step is 128.
    schrittX = std::min(schrittX, std::int64_t{1} << std::min(a.ppx + L - r, 62));
    schrittY = std::min(schrittY, std::int64_t{1} << std::min(a.ppy + L - r, 62));
  }
  const auto precinctBei = [&](int r, std::int64_t x, std::int64_t y, std::size_t& p) {
    const Aufloesung& a = k.aufl[static_cast<std::size_t>(r)];
    if (a.pw * a.ph == 0) return false;
    const int n = L - r;
    const int sx = std::min(a.ppx + n, 62), sy = std::min(a.ppy + n, 62);
    // A precinct starts at a multiple of its span. One cut by the tile's left edge has its corner
    // outside, so it is met at the edge itself.
    const bool okX = x % (std::int64_t{1} << sx) == 0 || (x == k.x0 && Ab(a.x0, a.ppx) << a.ppx != a.x0);
    const bool okY = y % (std::int64_t{1} << sy) == 0 || (y == k.y0 && Ab(a.y0, a.ppy) << a.ppy != a.y0);
    if (!okX || !okY) return false;
    const std::int64_t i = Ab(Auf(x, n), a.ppx) - Ab(a.x0, a.ppx);
    const std::int64_t j = Ab(Auf(y, n), a.ppy) - Ab(a.y0, a.ppy);
    if (i < 0 || j < 0 || i >= a.pw || j >= a.ph) return false;
    p = static_cast<std::size_t>(j * a.pw + i);
    return true;
  };
  // Next multiple of s beyond v: 5 goes to 8 and 8 to 16 for s = 8. The first step leaves an
  // unaligned tile edge for the grid.
  const auto weiter = [](std::int64_t v, std::int64_t s) { return v + s - v % s; };
  std::size_t p = 0;
  if (st.Progression == 2) {
    // Resolution, position, component, layer.
    for (int r = 0; r <= L; ++r)
      for (std::int64_t y = k.y0; y < k.y1; y = weiter(y, schrittY))
        for (std::int64_t x = k.x0; x < k.x1; x = weiter(x, schrittX))
          for (std::int32_t c = 0; c < komponenten; ++c)
            if (precinctBei(r, x, y, p))
              for (std::int32_t l = 0; l < schichten; ++l)
                if (!paket(l, r, c, p)) return;
  } else if (st.Progression == 3) {
    // Position, component, resolution, layer.
    for (std::int64_t y = k.y0; y < k.y1; y = weiter(y, schrittY))
      for (std::int64_t x = k.x0; x < k.x1; x = weiter(x, schrittX))
        for (std::int32_t c = 0; c < komponenten; ++c)
          for (int r = 0; r <= L; ++r)
            if (precinctBei(r, x, y, p))
              for (std::int32_t l = 0; l < schichten; ++l)
                if (!paket(l, r, c, p)) return;
  } else {
    // Component, position, resolution, layer.
    for (std::int32_t c = 0; c < komponenten; ++c)
      for (std::int64_t y = k.y0; y < k.y1; y = weiter(y, schrittY))
        for (std::int64_t x = k.x0; x < k.x1; x = weiter(x, schrittX))
          for (int r = 0; r <= L; ++r)
            if (precinctBei(r, x, y, p))
              for (std::int32_t l = 0; l < schichten; ++l)
                if (!paket(l, r, c, p)) return;
  }
}

// Decodes the blocks of one component and writes them at their place in the tile buffer of width
// `breite`. Blocks without data are skipped, so the caller must have zeroed the buffer. Blocks do
// not overlap, which makes the map's order irrelevant.
template <typename T, typename F>
void BloeckeInPuffer(std::vector<Band>& baender, std::vector<T>& puffer, std::int64_t breite, F umrechnen) {
  Jpeg2000Ebcot::Decoder ebcot;
  for (Band& b : baender)
    for (auto& [index, cb] : b.bloecke) {
      if (!cb.enthalten || cb.daten.empty()) continue;
      if (cb.ebenen > Jpeg2000Ebcot::MaxBitPlanes) Kaputt("ein Code-Block hat mehr als 31 Bitebenen.");
      const std::int32_t w = static_cast<std::int32_t>(cb.x1 - cb.x0), h = static_cast<std::int32_t>(cb.y1 - cb.y0);
      // The span points into the decoder's own buffer and is overwritten by the next block, so it
      // is used up first.
      const std::span<const std::int64_t> werte =
          ebcot.Decode(cb.daten, w, h, std::max(0, cb.ebenen), b.art, cb.paesse);
      for (std::int32_t y = 0; y < h; ++y) {
        T* ziel = puffer.data() + (b.offY + cb.y0 - b.y0 + y) * breite + b.offX + cb.x0 - b.x0;
        const std::int64_t* q = werte.data() + std::int64_t{y} * w;
        for (std::int32_t x = 0; x < w; ++x) ziel[x] = umrechnen(q[x], b.schritt);
      }
      // Swapping with an empty vector gives the memory back at once, which clear() would not.
      std::vector<std::uint8_t>().swap(cb.daten);
    }
}

// Shifts unsigned samples up by half the range and clamps to the bit depth. For 8 bits unsigned,
// -200 becomes -72 and then 0, and 127 becomes 255.
std::int32_t Ausgabe(std::int64_t v, const Jpeg2000Component& k) {
  const std::int64_t halb = std::int64_t{1} << (k.BitDepth - 1);
  if (!k.Signed) v += halb;
  const std::int64_t lo = k.Signed ? -halb : 0, hi = k.Signed ? halb - 1 : 2 * halb - 1;
  return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

// A component's 9/7 output bounds before the shift: -2^(B-1)..2^(B-1) - 1 for signed and unsigned
// components alike, the unsigned ones shifted up by 2^(B-1) after rounding.
struct Grenzen97 {
  double unten, oben;
  std::int32_t verschiebung;
  explicit Grenzen97(const Jpeg2000Component& k) {
    const double halb = std::ldexp(1.0, k.BitDepth - 1);
    unten = -halb;
    oben = halb - 1;
    verschiebung = k.Signed ? 0 : static_cast<std::int32_t>(halb);
  }
};

// A 9/7 sample to the output: rounded half up (NaN as 0), shifted and clamped. The bounds are
// whole, so clamping before the floor gives what clamping after it would, and the value then fits
// 32 bits; floor without the library call, which costs more than the rest without SSE4.1.
std::int32_t Ausgabe97(double v, const Grenzen97& g) {
  const double u = std::clamp(std::isnan(v) ? 0.5 : v + 0.5, g.unten, g.oben);
  // The cast cuts towards zero, so a negative fraction lands one too high and the comparison takes
  // 1 off. For v = -1.3, u is -0.8, t is 0, and the result before the shift is -1.
  const std::int32_t t = static_cast<std::int32_t>(u);
  return t - (static_cast<double>(t) > u) + g.verschiebung;
}

// A row of them, two at a time with SSE2: the same operations, so the same values.
void Ausgabe97(const double* q, std::int32_t* z, std::int64_t n, const Grenzen97& g) {
  std::int64_t x = 0;
#if defined(__SSE2__)
  const __m128d halb = _mm_set1_pd(0.5), unten = _mm_set1_pd(g.unten), oben = _mm_set1_pd(g.oben);
  const __m128i verschiebung = _mm_set1_epi32(g.verschiebung);
  for (; x + 2 <= n; x += 2) {
    const __m128d v = _mm_loadu_pd(q + x);
    const __m128d zahl = _mm_cmpord_pd(v, v);
    // Where v is NaN it is unequal to itself and the mask is 0, so the lane gets 0.5 as in the
    // scalar version.
    const __m128d plus = _mm_or_pd(_mm_and_pd(zahl, _mm_add_pd(v, halb)), _mm_andnot_pd(zahl, halb));
    const __m128d u = _mm_min_pd(_mm_max_pd(plus, unten), oben);
    const __m128i t = _mm_cvttpd_epi32(u);
    // All ones (-1) where the truncation lies above u, in the two 32-bit lanes of t.
    const __m128i drueber = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(t), u)), 0x08);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(z + x), _mm_add_epi32(_mm_add_epi32(t, drueber), verschiebung));
  }
#endif
  // Takes the odd last value, or the whole row without SSE2.
  for (; x < n; ++x) z[x] = Ausgabe97(q[x], g);
}

}  // namespace

namespace Jpeg2000ImageDecoder {

// Checks what the stages below rely on before memory for the planes is taken, then decodes the
// tiles in index order. Only one tile's coefficients are held at a time.
Jpeg2000Image Decode(std::span<const std::uint8_t> data) {
  const Jpeg2000Codestream cs = Jpeg2000Codestreams::Parse(data);
  const Jpeg2000CodingStyle& st = cs.CodingStyle;
  if (st.Layers < 1 || st.Layers > 65535) Kaputt("unsinnige Zahl von Qualitaetsschichten.");
  if (st.Progression > 4) Kaputt("unbekannter Progressionsverlauf " + std::to_string(st.Progression) + ".");
  if (st.CodeBlockStyle != 0)
    throw basis::NichtUnterstuetztFehler("JPEG 2000: nur Standard-Code-Block-Stil unterstuetzt.");
  const std::int32_t nk = static_cast<std::int32_t>(cs.Components.size());
  if (st.UseMct && nk < 3) Kaputt("die Mehrkomponenten-Transformation verlangt mindestens 3 Komponenten.");
  for (const Jpeg2000Component& k : cs.Components) {
    if (k.SubsamplingX != 1 || k.SubsamplingY != 1)
      throw basis::NichtUnterstuetztFehler("JPEG 2000: Komponenten-Unterabtastung noch nicht unterstuetzt.");
    if (k.BitDepth > 31)
      throw basis::NichtUnterstuetztFehler("JPEG 2000: Bittiefen ueber 31 Bit sind nicht unterstuetzt (hier " +
                                           std::to_string(k.BitDepth) + ").");
  }
  const std::int64_t flaeche = std::int64_t{cs.Width} * cs.Height;
  // The area is tested first, so the product with the component count is formed from an area
  // already within its cap.
  if (flaeche > PixelCap || flaeche * nk > Jpeg2000ImageDecoder::SampleCap) Kaputt("unsinnige Bildmasse.");
  // The tile grid must start at or left of (above) the image corner and reach into the image.
  if (cs.TileOffsetX > cs.ImageOffsetX || cs.TileOffsetY > cs.ImageOffsetY ||
      std::int64_t{cs.TileOffsetX} + cs.TileWidth <= cs.ImageOffsetX ||
      std::int64_t{cs.TileOffsetY} + cs.TileHeight <= cs.ImageOffsetY)
    Kaputt("die Kachelaufteilung passt nicht zum Bild.");
  const int L = st.DecompositionLevels;
  // The bands above resolution 0 use the exponent minus 1, and a 0 would turn into a negative
  // shift.
  for (std::size_t r = 1; r < st.PrecinctExponents.size(); ++r)
    if ((st.PrecinctExponents[r] & 15) == 0 || (st.PrecinctExponents[r] >> 4) == 0)
      Kaputt("ab Aufloesung 1 muss das Precinct-Mass groesser als 1 sein.");
  if (!cs.HasQcd) Kaputt("QCD-Marker fehlt.");
  const Jpeg2000Quantization2 q = Jpeg2000QcdParser::Parse(cs.Qcd, 3 * L + 1);

  auto ebenen = std::make_shared<std::vector<std::vector<std::int32_t>>>(static_cast<std::size_t>(nk));
  for (auto& e : *ebenen) e.resize(static_cast<std::size_t>(flaeche));
  // Tile-parts by tile, then stably by part index.
  std::vector<std::size_t> folge(cs.TileParts.size());
  std::iota(folge.begin(), folge.end(), std::size_t{0});
  // Tile-parts may be interleaved in the stream. Sorting brings those of a tile together; being
  // stable, it leaves equal part indices in stream order.
  std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) {
    const Jpeg2000TilePart &x = cs.TileParts[a], &y = cs.TileParts[b];
    return x.TileIndex != y.TileIndex ? x.TileIndex < y.TileIndex : x.PartIndex < y.PartIndex;
  });
  const std::int64_t xsiz = std::int64_t{cs.Width} + cs.ImageOffsetX, ysiz = std::int64_t{cs.Height} + cs.ImageOffsetY;
  std::size_t naechster = 0;
  const std::int64_t kacheln = std::int64_t{cs.TilesAcross} * cs.TilesDown;
  for (std::int64_t t = 0; t < kacheln; ++t) {
    while (naechster < folge.size() && cs.TileParts[folge[naechster]].TileIndex < t) ++naechster;
    // A tile without a tile-part is an error, not a blank area.
    if (naechster == folge.size() || cs.TileParts[folge[naechster]].TileIndex != t)
      Kaputt("die Kachel " + std::to_string(t) + " fehlt im Codestream.");
    // The parts are joined so that packets can be read as one run across their borders.
    std::vector<std::uint8_t> bytes;
    for (; naechster < folge.size() && cs.TileParts[folge[naechster]].TileIndex == t; ++naechster) {
      const Jpeg2000TilePart& tp = cs.TileParts[folge[naechster]];
      if (tp.DataOffset < 0 || tp.DataLength < 0 ||
          std::int64_t{tp.DataOffset} + tp.DataLength > static_cast<std::int64_t>(cs.Bytes.size()))
        Kaputt("die Kacheldaten liegen ausserhalb des Codestreams.");
      bytes.insert(bytes.end(), cs.Bytes.begin() + tp.DataOffset, cs.Bytes.begin() + tp.DataOffset + tp.DataLength);
    }
    const std::int64_t p = t / cs.TilesAcross, qx = t % cs.TilesAcross;
    Kachel k;
    // Cuts the tile to the image. With tiles of 128 and an image 300 wide at offset 0, the third
    // column covers 256..300.
    k.x0 = std::max<std::int64_t>(cs.TileOffsetX + qx * cs.TileWidth, cs.ImageOffsetX);
    k.y0 = std::max<std::int64_t>(cs.TileOffsetY + p * cs.TileHeight, cs.ImageOffsetY);
    k.x1 = std::min<std::int64_t>(cs.TileOffsetX + (qx + 1) * cs.TileWidth, xsiz);
    k.y1 = std::min<std::int64_t>(cs.TileOffsetY + (p + 1) * cs.TileHeight, ysiz);
    if (k.x1 <= k.x0 || k.y1 <= k.y0) Kaputt("die Kachelaufteilung passt nicht zum Bild.");
    BaueKachel(k, cs, q);
    LiesPakete(bytes, k, st, nk);
    std::vector<std::uint8_t>().swap(bytes);

    const std::int64_t w = k.x1 - k.x0, h = k.y1 - k.y0;
    const std::size_t n = static_cast<std::size_t>(w * h);
    const Jpeg2000Dwt::Bereich bereich{k.x0, k.y0, k.x1, k.y1};
    // The planes start at the image corner, the tile coordinates at the grid's origin.
    const std::int64_t ox = k.x0 - cs.ImageOffsetX, oy = k.y0 - cs.ImageOffsetY;
    const auto kopiere = [&](std::int32_t c, auto&& wert) {
      auto& ziel = (*ebenen)[static_cast<std::size_t>(c)];
      const Jpeg2000Component& komp = cs.Components[static_cast<std::size_t>(c)];
      for (std::int64_t y = 0; y < h; ++y) {
        std::int32_t* z = ziel.data() + (oy + y) * cs.Width + ox;
        for (std::int64_t x = 0; x < w; ++x) z[x] = Ausgabe(wert(static_cast<std::size_t>(y * w + x)), komp);
      }
    };
    // 9/7: a row of values at a time, then rounded and clamped as one run.
    std::vector<double> zeile97;
    const auto kopiere97 = [&](std::int32_t c, auto&& wert) {
      auto& ziel = (*ebenen)[static_cast<std::size_t>(c)];
      const Grenzen97 grenzen(cs.Components[static_cast<std::size_t>(c)]);
      zeile97.resize(static_cast<std::size_t>(w));
      for (std::int64_t y = 0; y < h; ++y) {
        for (std::int64_t x = 0; x < w; ++x)
          zeile97[static_cast<std::size_t>(x)] = wert(static_cast<std::size_t>(y * w + x));
        Ausgabe97(zeile97.data(), ziel.data() + (oy + y) * cs.Width + ox, w, grenzen);
      }
    };
    if (st.Reversible) {
      std::vector<std::vector<std::int32_t>> puffer(static_cast<std::size_t>(nk));
      for (std::int32_t c = 0; c < nk; ++c) {
        auto& pc = puffer[static_cast<std::size_t>(c)];
        pc.assign(n, 0);
        BloeckeInPuffer(k.komp[static_cast<std::size_t>(c)], pc, w, [](std::int64_t v, double) {
          // Values come in half steps with a midpoint added; halving towards zero drops it. A
          // fully decoded index of 1 arrives as 3 and gives 1, and -7 gives -3.
          return static_cast<std::int32_t>(std::clamp<std::int64_t>(v / 2, INT32_MIN, INT32_MAX));
        });
        k.komp[static_cast<std::size_t>(c)].clear();
        Jpeg2000Dwt::Inverse(pc, bereich, L);
        // Components outside the colour transform are written and released at once. The first
        // three wait until all of them are there.
        if (!st.UseMct || c >= 3) {
          kopiere(c, [&](std::size_t i) { return std::int64_t{pc[i]}; });
          std::vector<std::int32_t>().swap(pc);
        }
      }
      if (st.UseMct) {
        // Inverse reversible transform: green first, the other two from it, with the shift
        // rounding down. From 100, -20 and 10 follow -10 >> 2 = -3, green 103, red 113 and blue
        // 83. The 64-bit sums cannot overflow, and clamping comes last.
        const auto g = [&](std::size_t i) {
          return std::int64_t{puffer[0][i]} - ((std::int64_t{puffer[1][i]} + puffer[2][i]) >> 2);
        };
        kopiere(0, [&](std::size_t i) { return puffer[2][i] + g(i); });
        kopiere(1, g);
        kopiere(2, [&](std::size_t i) { return puffer[1][i] + g(i); });
      }
    } else {
      std::vector<std::vector<double>> puffer(static_cast<std::size_t>(nk));
      for (std::int32_t c = 0; c < nk; ++c) {
        auto& pc = puffer[static_cast<std::size_t>(c)];
        pc.assign(n, 0.0);
        BloeckeInPuffer(k.komp[static_cast<std::size_t>(c)], pc, w,
                        [](std::int64_t v, double schritt) { return static_cast<double>(v) * schritt / 2; });
        k.komp[static_cast<std::size_t>(c)].clear();
        Jpeg2000Dwt::Inverse97(pc, bereich, L);
        if (!st.UseMct || c >= 3) {
          kopiere97(c, [&](std::size_t i) { return pc[i]; });
          std::vector<double>().swap(pc);
        }
      }
      if (st.UseMct) {
        const auto& y = puffer[0];
        const auto& cb = puffer[1];
        const auto& cr = puffer[2];
        // Inverse irreversible colour transform on the unrounded doubles, so rounding happens
        // once, in Ausgabe97.
        kopiere97(0, [&](std::size_t i) { return y[i] + 1.402 * cr[i]; });
        kopiere97(1, [&](std::size_t i) { return y[i] - 0.344136 * cb[i] - 0.714136 * cr[i]; });
        kopiere97(2, [&](std::size_t i) { return y[i] + 1.772 * cb[i]; });
      }
    }
  }
  Jpeg2000Image bild;
  bild.Width = cs.Width;
  bild.Height = cs.Height;
  bild.Components = nk;
  bild.Samples = std::move(ebenen);
  return bild;
}

}  // namespace Jpeg2000ImageDecoder

}  // namespace varnek::imaging
