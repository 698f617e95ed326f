/*
 * Decodes binary decisions from arithmetic-coded JPEG data and builds coefficients and sample
 * differences from them. NextByte feeds the code register, Decide turns register, interval and one
 * bin into a decision and adapts the bin, and the DC, AC and lossless models choose which bin to
 * ask next. A decision changes both decoder and bin, so an extra, missing or swapped call upsets
 * what follows.
 */
#include "imaging/JpegArithmeticDecoder.h"

#include <cstdlib>

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace {

#include "imaging/JpegTabellen.inc"

// Magnitude category and bits of one difference (T.81 F.1.4.4.1.2); `st` is the bin of the
// first magnitude decision's set, `start` that of the X1 bins.
std::int32_t Betrag(JpegArithmeticDecoder& d, std::span<std::uint8_t> bins, std::size_t st, std::size_t start,
                    const char* zuGross) {
  std::int32_t m = d.DecodeBit(bins, st);
  if (m == 1) {
    st = start;
    while (d.DecodeBit(bins, st) == 1) {
      m *= 2;
      if (m == 0x8000) throw basis::DatenFehler(zuGross);
      ++st;
    }
  }
  // The low bits share one bin, 14 past where the doubling stopped. With m = 4 two bits follow, so
  // v is 4 to 7 and the caller's v + 1 is 5 to 8.
  std::int32_t v = m;
  for (std::int32_t b = m >> 1; b > 0; b >>= 1)
    if (d.DecodeBit(bins, st + 14) == 1) v |= b;
  return v;
}

}  // namespace

JpegArithmeticDecoder::JpegArithmeticDecoder(std::span<const std::uint8_t> region, std::size_t start)
    : region_(region), position_(start) {
  if (start >= region.size()) throw basis::DatenFehler("Arithmetisch kodierte JPEG-Entropiedaten fehlen.");
}

std::uint32_t JpegArithmeticDecoder::NextByte() noexcept {
  if (markerSeen_) return 0;
  if (position_ >= region_.size()) {
    markerSeen_ = true;
    markerPosition_ = static_cast<std::int64_t>(region_.size());
    return 0;
  }
  const std::uint8_t b = region_[position_++];
  if (b != 0xFF) return b;
  while (position_ < region_.size() && region_[position_] == 0xFF) ++position_;
  // FF 00 stands for a data byte FF. Anything else is a marker: its FF is remembered for Restart,
  // and zeros are supplied from then on.
  if (position_ < region_.size() && region_[position_] == 0) {
    ++position_;
    return 0xFF;
  }
  markerSeen_ = true;
  markerPosition_ = static_cast<std::int64_t>(position_) - 1;
  return 0;
}

std::int32_t JpegArithmeticDecoder::Decide(std::uint8_t& bin) {
  while (a_ < 0x8000) {
    if (--ct_ < 0) {
      c_ = (c_ << 8) | NextByte();
      ct_ += 8;
      // After a restart ct_ begins at -16: two bytes are read, ct_ reaches 0 and a_ becomes
      // 0x8000, doubled below to 0x10000.
      if (ct_ < 0 && ++ct_ == 0) a_ = 0x8000;
    }
    a_ <<= 1;
  }
  const std::uint32_t sv = bin;
  // Bit 7 of a bin is the more probable symbol, the low 7 bits the state; the check keeps the
  // table index below 114.
  if ((sv & 0x7F) >= 114) throw basis::DatenFehler("Arithmetischer JPEG-Scan: ungueltiger Wahrscheinlichkeitszustand.");
  const QeZustand& z = kQeZustaende[sv & 0x7F];
  const std::uint32_t mps = sv >> 7;
  const auto nachMps = [&] { bin = static_cast<std::uint8_t>(z.mps | (mps << 7)); };
  const auto nachLps = [&] { bin = static_cast<std::uint8_t>(z.lps | ((mps ^ z.wechsel) << 7)); };
  a_ -= z.qe;
  // c_ still holds ct_ bits below the compared part, so the interval is shifted up to match.
  const std::uint32_t t = a_ << ct_;
  if (c_ < t) {
    if (a_ >= 0x8000) return static_cast<std::int32_t>(mps);
    // The less probable symbol has the larger part here, so the two trade places; the branch for
    // c_ >= t does the same.
    if (a_ < z.qe) {
      nachLps();
      return static_cast<std::int32_t>(1 - mps);
    }
    nachMps();
    return static_cast<std::int32_t>(mps);
  }
  c_ -= t;
  if (a_ < z.qe) {
    a_ = z.qe;
    nachMps();
    return static_cast<std::int32_t>(mps);
  }
  a_ = z.qe;
  nachLps();
  return static_cast<std::int32_t>(1 - mps);
}

std::int32_t JpegArithmeticDecoder::DecodeBit(std::span<std::uint8_t> area, std::size_t index) {
  // Indices come from decoded data; outside the area they are damage, not misuse.
  if (index >= area.size())
    throw basis::DatenFehler("Arithmetischer JPEG-Scan: Statistikindex ausserhalb des Bereichs.");
  return Decide(area[index]);
}

std::int32_t JpegArithmeticDecoder::DecodeFixed() { return Decide(fixedBin_); }

void JpegArithmeticDecoder::Restart() {
  // After a marker the search begins at its FF. Any of D0 to D7 is accepted; the number is not
  // compared.
  std::size_t p = markerSeen_ ? static_cast<std::size_t>(markerPosition_) : position_;
  while (p + 1 < region_.size() && !(region_[p] == 0xFF && region_[p + 1] >= 0xD0 && region_[p + 1] <= 0xD7)) ++p;
  if (p + 1 >= region_.size())
    throw basis::DatenFehler("Arithmetischer JPEG-Scan: der erwartete Neustart-Marker fehlt.");
  position_ = p + 2;
  markerSeen_ = false;
  markerPosition_ = -1;
  // Makes the next Decide load two fresh bytes. The models' bins are not reset here.
  c_ = 0;
  a_ = 0;
  ct_ = -16;
}

std::int32_t JpegArithmeticDcModel::DecodeDiff(JpegArithmeticDecoder& d, std::int32_t& context) {
  // context is the first of four bins: zero, sign, then the first magnitude decision for positive
  // and for negative. It is 0, 4, 8, 12 or 16, so these sets end below the magnitude bins at 20.
  const std::size_t s0 = static_cast<std::size_t>(context);
  if (d.DecodeBit(bins_, s0) == 0) {
    context = 0;
    return 0;
  }
  const std::int32_t sign = d.DecodeBit(bins_, s0 + 1);
  const std::size_t st = s0 + 2 + static_cast<std::size_t>(sign);
  std::int32_t m = d.DecodeBit(bins_, st);
  std::size_t sm = st;
  if (m == 1) {
    sm = 20;
    while (d.DecodeBit(bins_, sm) == 1) {
      m *= 2;
      if (m == 0x8000) throw basis::DatenFehler("Arithmetische DC-Betragskategorie ist zu gross.");
      ++sm;
    }
  }
  // Picks the context for the next difference. With l_ = 0 and u_ = 1, magnitudes 1 and 2 count as
  // small and 3 upwards as large.
  if (m < ((1 << l_) >> 1))
    context = 0;
  else if (m > ((1 << u_) >> 1))
    context = 12 + 4 * sign;
  else
    context = 4 + 4 * sign;
  std::int32_t v = m;
  for (std::int32_t b = m >> 1; b > 0; b >>= 1)
    if (d.DecodeBit(bins_, sm + 14) == 1) v |= b;
  return sign ? -(v + 1) : v + 1;
}

// Bands must start at 1 or later because bins are found from k - 1, three per position: end of
// band, nonzero, magnitude. Positions in a zero run are not written, so they keep what the block
// held before.
void JpegArithmeticAcModel::DecodeBand(JpegArithmeticDecoder& d, std::span<std::int32_t, 64> block, std::int32_t first,
                                       std::int32_t last, std::int32_t al) {
  for (std::int32_t k = first; k <= last; ++k) {
    std::size_t st = 3 * static_cast<std::size_t>(k - 1);
    if (d.DecodeBit(bins_, st) == 1) return;
    while (d.DecodeBit(bins_, st + 1) == 0) {
      st += 3;
      if (++k > last) throw basis::DatenFehler("Arithmetischer AC-Lauf laeuft ueber das Band hinaus.");
    }
    const std::int32_t sign = d.DecodeFixed();
    st += 2;
    std::int32_t m = d.DecodeBit(bins_, st);
    if (m == 1 && d.DecodeBit(bins_, st) == 1) {
      m = 2;
      st = k <= kx_ ? 189 : 217;
      while (d.DecodeBit(bins_, st) == 1) {
        m *= 2;
        if (m == 0x8000) throw basis::DatenFehler("Arithmetische AC-Betragskategorie ist zu gross.");
        ++st;
      }
    }
    std::int32_t v = m;
    for (std::int32_t b = m >> 1; b > 0; b >>= 1)
      if (d.DecodeBit(bins_, st + 14) == 1) v |= b;
    const std::int32_t wert = sign ? -(v + 1) : v + 1;
    block[kZickzackNatuerlich[k]] = static_cast<std::int32_t>(static_cast<std::uint32_t>(wert) << al);
  }
}

void JpegArithmeticAcModel::DecodeBandRefine(JpegArithmeticDecoder& d, std::span<std::int32_t, 64> block,
                                             std::int32_t ss, std::int32_t se, std::int32_t al) {
  const std::int32_t p1 = 1 << al;
  const std::int32_t m1 = -p1;
  // Finds the last coefficient set by earlier scans, before this one adds more. The band cannot
  // end before it, so no end decision is read up to there.
  std::int32_t kex = se;
  while (kex > 0 && block[kZickzackNatuerlich[kex]] == 0) --kex;
  for (std::int32_t k = ss; k <= se; ++k) {
    std::size_t st = 3 * static_cast<std::size_t>(k - 1);
    if (k > kex && d.DecodeBit(bins_, st) == 1) return;
    for (;;) {
      std::int32_t& coef = block[kZickzackNatuerlich[k]];
      // A known coefficient gets one correction bit that can move it away from zero by p1; a zero
      // one may become plus or minus p1.
      if (coef != 0) {
        if (d.DecodeBit(bins_, st + 2) == 1)
          coef = static_cast<std::int32_t>(static_cast<std::uint32_t>(coef) +
                                           static_cast<std::uint32_t>(coef < 0 ? m1 : p1));
        break;
      }
      if (d.DecodeBit(bins_, st + 1) == 1) {
        coef = d.DecodeFixed() == 1 ? m1 : p1;
        break;
      }
      st += 3;
      if (++k > se) throw basis::DatenFehler("Arithmetischer AC-Verfeinerungslauf laeuft ueber das Band hinaus.");
    }
  }
}

std::int32_t JpegArithmeticLosslessModel::Classify(std::int32_t d) const noexcept {
  const std::int32_t betrag = std::abs(d);
  // With l_ = 0 and u_ = 1, 0 is class 0, 1 and 2 are class 1, 3 upwards is class 3; negatives
  // give 2 and 4.
  if (betrag <= ((1 << l_) >> 1)) return 0;
  if (betrag > (1 << u_)) return d > 0 ? 3 : 4;
  return d > 0 ? 1 : 2;
}

std::int32_t JpegArithmeticLosslessModel::DecodeDiff(JpegArithmeticDecoder& d, std::int32_t da, std::int32_t db) {
  // 25 pairs of classes with four bins each: da = 3 and db = -1 give 4 * (15 + 2) = 68 under those
  // bounds.
  const std::size_t s0 = 4 * static_cast<std::size_t>(5 * Classify(da) + Classify(db));
  if (d.DecodeBit(bins_, s0) == 0) return 0;
  const std::int32_t sign = d.DecodeBit(bins_, s0 + 1);
  const std::int32_t v =
      Betrag(d, bins_, s0 + 2 + static_cast<std::size_t>(sign), static_cast<std::size_t>(MagnitudeSetStart(db)),
             "Verlustfreies arithmetisches JPEG: die Betragskategorie ist zu gross.");
  return sign ? -(v + 1) : v + 1;
}

}  // namespace varnek::imaging
