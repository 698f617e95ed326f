#include "imaging/other/Jpeg2000Ebcot.h"

#include <algorithm>
#include <bit>

#include "basis/Fehler.h"
#include "imaging/other/Jpeg2000Tabellen.inc"
#include "imaging/other/MqDecoder.h"

namespace varnek::imaging::Jpeg2000Ebcot {

namespace {

using namespace Jpeg2000Tabellen;

// One state word per coefficient. The significance of its eight neighbours and the signs of the
// four straight ones are written into it when a neighbour becomes significant, so every context
// is one table lookup on the word.
enum : std::uint32_t {
  kW = 1,
  kO = 2,
  kN = 4,
  kS = 8,
  kNW = 16,
  kNO = 32,
  kSW = 64,
  kSO = 128,
  kNachbarn = 0xFF,
  kVzW = 1 << 8,
  kVzO = 1 << 9,
  kVzN = 1 << 10,
  kVzS = 1 << 11,
  kSignifikant = 1 << 12,
  kBesucht = 1 << 13,
  kVerfeinert = 1 << 14,
  kNegativ = 1 << 15,
};

struct Kontexttabellen {
  std::uint8_t signifikanz[3][256];  // by the neighbour bits
  std::uint8_t vorzeichen[256];      // label x 2 + XOR bit, by the straight neighbours and their signs
};

constexpr Kontexttabellen BaueTabellen() {
  Kontexttabellen t{};
  for (unsigned n = 0; n < 256; ++n) {
    const int hz = ((n & kW) != 0) + ((n & kO) != 0), vt = ((n & kN) != 0) + ((n & kS) != 0);
    const int dg = std::popcount(n >> 4);
    for (int art = 0; art < 3; ++art) t.signifikanz[art][n] = Signifikanz[art * 45 + hz * 15 + vt * 5 + dg];
    // Sign index: significance of W, O, N, S in bits 0..3, their signs in bits 4..7.
    const auto eins = [n](unsigned sig) { return (n & sig) ? ((n & (sig << 4)) ? -1 : 1) : 0; };
    const int hc = std::clamp(eins(kW) + eins(kO), -1, 1), vc = std::clamp(eins(kN) + eins(kS), -1, 1);
    const int k = (hc + 1) * 3 + (vc + 1);
    t.vorzeichen[n] = static_cast<std::uint8_t>(VorzeichenLabel[k] << 1 | VorzeichenXor[k]);
  }
  return t;
}

constexpr Kontexttabellen kTabellen = BaueTabellen();

// All passes over one block. Decoder, contexts and pointers live in locals so they stay in
// registers across the state-word stores.
void Passes(std::span<const std::uint8_t> data, std::int32_t w, std::int32_t h, std::int32_t ebenen, int art,
            std::int32_t passes, std::uint32_t* zustand, std::uint32_t* wert) {
  const std::ptrdiff_t s = w + 2;
  std::uint32_t* const z0 = zustand + s + 1;  // (x, y) at z0[y * s + x]
  const std::uint8_t* const sigKontext = kTabellen.signifikanz[art];
  MqKontext kontexte[19];
  for (int i = 0; i < 19; ++i) kontexte[i] = MqKontexte::Packe(Anfangskontexte[i]);
  MqDecoder mq(data);

  const auto wirdSignifikant = [&](std::uint32_t* z, std::uint32_t* v, int p) {
    const std::uint32_t q = *z;
    const unsigned lx = kTabellen.vorzeichen[(q & 0xF) | ((q >> 4) & 0xF0)];
    const std::uint32_t neg = static_cast<std::uint32_t>(mq.Decode(kontexte[lx >> 1])) ^ (lx & 1);
    *v = 3u << p;  // 2 x 2^p plus the midpoint 2^p, in half steps
    z[0] |= kSignifikant | neg * kNegativ;
    z[-1] |= kO | neg * kVzO;
    z[1] |= kW | neg * kVzW;
    z[-s] |= kS | neg * kVzS;
    z[s] |= kN | neg * kVzN;
    z[-s - 1] |= kSO;
    z[-s + 1] |= kSW;
    z[s - 1] |= kNO;
    z[s + 1] |= kNW;
  };

  // The scan order: stripes of four rows, their columns left to right. `spalte` gets the column's
  // first state word and value and the stripe's row count; the four words it may test are z[0],
  // z[s], z[2s] and z[3s] (the rows below the block read 0 or a neighbour bit).
  const auto jedeSpalte = [&](auto&& spalte) {
    for (std::int32_t y0 = 0; y0 < h; y0 += 4) {
      const std::int32_t zeilen = std::min(4, h - y0);
      for (std::int32_t x = 0; x < w; ++x) spalte(z0 + y0 * s + x, wert + y0 * w + x, zeilen);
    }
  };
  const auto oder4 = [s](const std::uint32_t* z) { return z[0] | z[s] | z[2 * s] | z[3 * s]; };

  const auto signifikanz = [&](int p) {
    jedeSpalte([&](std::uint32_t* z, std::uint32_t* v, std::int32_t zeilen) {
      if (!(oder4(z) & kNachbarn)) return;  // nothing significant around: nothing to code
      for (std::int32_t r = 0; r < zeilen; ++r, z += s, v += w) {
        const std::uint32_t q = *z;
        if ((q & kSignifikant) || !(q & kNachbarn)) continue;
        *z = q | kBesucht;
        if (mq.Decode(kontexte[sigKontext[q & kNachbarn]])) wirdSignifikant(z, v, p);
      }
    });
  };

  const auto verfeinerung = [&](int p) {
    const std::uint32_t bit = 1u << p;
    jedeSpalte([&](std::uint32_t* z, std::uint32_t* v, std::int32_t zeilen) {
      if (!(oder4(z) & kSignifikant)) return;
      for (std::int32_t r = 0; r < zeilen; ++r, z += s, v += w) {
        const std::uint32_t q = *z;
        if ((q & (kSignifikant | kBesucht)) != kSignifikant) continue;
        const int k = (q & kVerfeinert) ? 16 : (q & kNachbarn) ? 15 : 14;
        // Wert was 2B + 2^(p+1); bit p of B decides, the midpoint moves down to 2^p.
        *v = mq.Decode(kontexte[k]) ? *v + bit : *v - bit;
        *z = q | kVerfeinert;
      }
    });
  };

  // Clears the visited marks on the way, for the next plane.
  const auto aufraeumen = [&](int p) {
    jedeSpalte([&](std::uint32_t* z, std::uint32_t* v, std::int32_t zeilen) {
      std::int32_t r = 0;
      if (zeilen == 4 && !(oder4(z) & (kSignifikant | kBesucht | kNachbarn))) {
        if (!mq.Decode(kontexte[17])) return;
        r = mq.Decode(kontexte[18]) << 1;
        r |= mq.Decode(kontexte[18]);
        z += r * s;
        v += r * w;
        wirdSignifikant(z, v, p);
        ++r, z += s, v += w;
      }
      for (; r < zeilen; ++r, z += s, v += w) {
        const std::uint32_t q = *z;
        if (q & (kSignifikant | kBesucht)) {
          *z = q & ~kBesucht;
          continue;
        }
        if (mq.Decode(kontexte[sigKontext[q & kNachbarn]])) wirdSignifikant(z, v, p);
      }
    });
  };

  std::int32_t rest = passes;
  for (int p = ebenen - 1; p >= 0 && rest > 0; --p) {
    if (p != ebenen - 1) {
      signifikanz(p);
      if (--rest == 0) break;
      verfeinerung(p);
      if (--rest == 0) break;
    }
    aufraeumen(p);
    --rest;
  }
}

}  // namespace

std::span<const std::int64_t> Decoder::Decode(std::span<const std::uint8_t> data, std::int32_t width,
                                              std::int32_t height, std::int32_t codedBitPlanes,
                                              Jpeg2000Subband orientation, std::int32_t passes) {
  if (width < 1 || height < 1 || width > 1024 || height > 1024 || std::int64_t{width} * height > 4096)
    throw basis::BereichFehler("Code-Block-Groesse ausserhalb.", "width");
  if (codedBitPlanes > MaxBitPlanes) throw basis::BereichFehler("Zu viele Bitebenen.", "codedBitPlanes");
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (codedBitPlanes <= 0 || passes <= 0) {
    aus_.assign(n, 0);
    return aus_;
  }
  // A row of zeros above, three below: a short last stripe reads four rows too.
  zustand_.assign(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 4), 0);
  wert_.assign(n, 0);
  const int art = orientation == Jpeg2000Subband::HL ? 1 : orientation == Jpeg2000Subband::HH ? 2 : 0;
  Passes(data, width, height, codedBitPlanes, art, passes, zustand_.data(), wert_.data());
  aus_.resize(n);  // every value written below
  const std::size_t s = static_cast<std::size_t>(width) + 2;
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::uint32_t* z = zustand_.data() + (y + 1) * s + 1;
    const std::uint32_t* v = wert_.data() + y * static_cast<std::size_t>(width);
    std::int64_t* a = aus_.data() + y * static_cast<std::size_t>(width);
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
      a[x] = (z[x] & kNegativ) ? -std::int64_t{v[x]} : std::int64_t{v[x]};
  }
  return aus_;
}

std::vector<std::int64_t> Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                 std::int32_t codedBitPlanes, Jpeg2000Subband orientation, std::int32_t passes) {
  Decoder d;
  const std::span<const std::int64_t> werte = d.Decode(data, width, height, codedBitPlanes, orientation, passes);
  return {werte.begin(), werte.end()};
}

}  // namespace varnek::imaging::Jpeg2000Ebcot
