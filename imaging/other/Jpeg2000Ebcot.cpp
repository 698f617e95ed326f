#include "imaging/other/Jpeg2000Ebcot.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "imaging/other/Jpeg2000Tabellen.inc"
#include "imaging/other/MqDecoder.h"

namespace varnek::imaging {

namespace {

using namespace Jpeg2000Tabellen;

enum : std::uint8_t { kSignifikant = 1, kNegativ = 2, kBesucht = 4, kVerfeinert = 8 };

struct Block {
  std::int32_t w, h, stride;
  int art;                          // 0: LL and LH, 1: HL, 2: HH
  std::vector<std::uint8_t> flags;  // padded by one on every side
  std::vector<std::uint32_t> betrag;
  std::vector<std::int8_t> ebene;  // lowest plane coded for the coefficient, -1 before it is significant
  std::uint8_t kontexte[19];
  MqDecoder mq;

  Block(std::span<const std::uint8_t> d, std::int32_t breite, std::int32_t hoehe, int a)
      : w(breite),
        h(hoehe),
        stride(breite + 2),
        art(a),
        flags(static_cast<std::size_t>(stride) * static_cast<std::size_t>(hoehe + 2)),
        betrag(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe)),
        ebene(betrag.size(), -1),
        mq(d) {
    std::copy(std::begin(Anfangskontexte), std::end(Anfangskontexte), kontexte);
  }

  std::size_t F(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x + 1);
  }
  bool Sig(std::size_t f) const { return flags[f] & kSignifikant; }

  int SignifikanzKontext(std::size_t f) const {
    const std::size_t s = static_cast<std::size_t>(stride);
    const int hz = Sig(f - 1) + Sig(f + 1);
    const int vt = Sig(f - s) + Sig(f + s);
    const int dg = Sig(f - s - 1) + Sig(f - s + 1) + Sig(f + s - 1) + Sig(f + s + 1);
    return Signifikanz[art * 45 + hz * 15 + vt * 5 + dg];
  }

  int Beitrag(std::size_t a, std::size_t b) const {
    const auto eins = [&](std::size_t f) { return Sig(f) ? ((flags[f] & kNegativ) ? -1 : 1) : 0; };
    return std::clamp(eins(a) + eins(b), -1, 1);
  }

  void WirdSignifikant(std::int32_t x, std::int32_t y, std::size_t f, int ebeneP) {
    const std::size_t s = static_cast<std::size_t>(stride);
    const int hc = Beitrag(f - 1, f + 1), vc = Beitrag(f - s, f + s);
    const int k = (hc + 1) * 3 + (vc + 1);
    const int bit = mq.Decode(kontexte[VorzeichenLabel[k]]) ^ VorzeichenXor[k];
    flags[f] |= static_cast<std::uint8_t>(kSignifikant | (bit ? kNegativ : 0));
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    betrag[i] |= 1u << ebeneP;
    ebene[i] = static_cast<std::int8_t>(ebeneP);
  }

  void Signifikanzdurchlauf(int p) {
    for (std::int32_t y0 = 0; y0 < h; y0 += 4)
      for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = y0; y < std::min(y0 + 4, h); ++y) {
          const std::size_t f = F(x, y);
          if (Sig(f)) continue;
          const int k = SignifikanzKontext(f);
          if (k == 0) continue;
          flags[f] |= kBesucht;
          if (mq.Decode(kontexte[k])) WirdSignifikant(x, y, f, p);
        }
  }

  void Verfeinerungsdurchlauf(int p) {
    const std::size_t s = static_cast<std::size_t>(stride);
    for (std::int32_t y0 = 0; y0 < h; y0 += 4)
      for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = y0; y < std::min(y0 + 4, h); ++y) {
          const std::size_t f = F(x, y);
          if (!Sig(f) || (flags[f] & kBesucht)) continue;
          int k = 16;
          if (!(flags[f] & kVerfeinert)) {
            const int n = Sig(f - 1) + Sig(f + 1) + Sig(f - s) + Sig(f + s) + Sig(f - s - 1) + Sig(f - s + 1) +
                          Sig(f + s - 1) + Sig(f + s + 1);
            k = n ? 15 : 14;
          }
          const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
          if (mq.Decode(kontexte[k])) betrag[i] |= 1u << p;
          ebene[i] = static_cast<std::int8_t>(p);
          flags[f] |= kVerfeinert;
        }
  }

  void Aufraeumdurchlauf(int p) {
    for (std::int32_t y0 = 0; y0 < h; y0 += 4)
      for (std::int32_t x = 0; x < w; ++x) {
        std::int32_t y = y0;
        const std::int32_t ende = std::min(y0 + 4, h);
        if (ende - y0 == 4) {
          bool lauf = true;
          for (std::int32_t k = y0; k < ende && lauf; ++k) {
            const std::size_t f = F(x, k);
            lauf = !(flags[f] & (kSignifikant | kBesucht)) && SignifikanzKontext(f) == 0;
          }
          if (lauf) {
            if (!mq.Decode(kontexte[17])) continue;
            int r = mq.Decode(kontexte[18]) << 1;
            r |= mq.Decode(kontexte[18]);
            y = y0 + r;
            WirdSignifikant(x, y, F(x, y), p);
            ++y;
          }
        }
        for (; y < ende; ++y) {
          const std::size_t f = F(x, y);
          if (flags[f] & (kSignifikant | kBesucht)) continue;
          if (mq.Decode(kontexte[SignifikanzKontext(f)])) WirdSignifikant(x, y, f, p);
        }
      }
  }

  void BesuchtLoeschen() {
    for (auto& f : flags) f = static_cast<std::uint8_t>(f & ~kBesucht);
  }
};

}  // namespace

namespace Jpeg2000Ebcot {

std::vector<std::int64_t> Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                 std::int32_t codedBitPlanes, Jpeg2000Subband orientation, std::int32_t passes) {
  if (width < 1 || height < 1 || width > 1024 || height > 1024 || std::int64_t{width} * height > 4096)
    throw basis::BereichFehler("Code-Block-Groesse ausserhalb.", "width");
  if (codedBitPlanes > MaxBitPlanes) throw basis::BereichFehler("Zu viele Bitebenen.", "codedBitPlanes");
  std::vector<std::int64_t> aus(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (codedBitPlanes <= 0 || passes <= 0) return aus;
  const int art = orientation == Jpeg2000Subband::HL ? 1 : orientation == Jpeg2000Subband::HH ? 2 : 0;
  Block b(data, width, height, art);
  int rest = passes;
  for (int p = codedBitPlanes - 1; p >= 0 && rest > 0; --p) {
    b.BesuchtLoeschen();
    if (p != codedBitPlanes - 1) {
      b.Signifikanzdurchlauf(p);
      if (--rest == 0) break;
      b.Verfeinerungsdurchlauf(p);
      if (--rest == 0) break;
    }
    b.Aufraeumdurchlauf(p);
    --rest;
  }
  for (std::size_t i = 0; i < aus.size(); ++i) {
    if (b.ebene[i] < 0) continue;
    const std::int64_t wert = 2 * std::int64_t{b.betrag[i]} + (std::int64_t{1} << b.ebene[i]);
    const bool negativ = b.flags[b.F(static_cast<std::int32_t>(i % static_cast<std::size_t>(width)),
                                     static_cast<std::int32_t>(i / static_cast<std::size_t>(width)))] &
                         kNegativ;
    aus[i] = negativ ? -wert : wert;
  }
  return aus;
}

}  // namespace Jpeg2000Ebcot

}  // namespace varnek::imaging
