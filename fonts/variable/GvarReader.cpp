/*
 * Turns the gvar data of one glyph into x and y deltas per point at given normalised coordinates.
 * The constructor copies the font and unpacks the shared tuples and glyph offsets; ComputeDeltas
 * then walks the tuple headers and their serial data side by side, weights each tuple with Scalar
 * and adds it up through AccumulateTuple. Points a tuple doesn't list get their deltas from Iup.
 * The budget is reader state that decoding uses up across calls, so earlier calls affect whether a
 * later one throws.
 */
#include "fonts/variable/GvarReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "basis/Fehler.h"
#include "fonts/variable/Iup.h"
#include "fonts/variable/Variationsfehler.h"

namespace varnek::fonts {

GvarReader::GvarReader(ByteSpan font, std::int64_t gvar, std::int32_t axisCount, std::int32_t glyphCount,
                       std::int64_t budget)
    : daten_(font.begin(), font.end()), achsen_(axisCount), budget_(budget) {
  sharedTupleCount_ = U16(gvar + 6);
  const std::int64_t sharedOffset = gvar + U32(gvar + 8);
  const std::int32_t gvarGlyphen = U16(gvar + 12);
  const bool lang = U16(gvar + 14) & 1;
  datenAnfang_ = gvar + U32(gvar + 16);

  // Widened before multiplying, and checked against the data before the resize, so a damaged count
  // throws instead of reserving memory for it.
  const std::int64_t anzahlShared = std::int64_t{sharedTupleCount_} * achsen_;
  if (!Innerhalb(daten_, sharedOffset, 2 * anzahlShared)) lesen::Ausserhalb();
  shared_.resize(static_cast<std::size_t>(anzahlShared));
  for (std::int64_t i = 0; i < anzahlShared; ++i)
    shared_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(U16(sharedOffset + 2 * i));

  // One entry more than glyphs, because a glyph's data end where the next offset begins. The
  // smaller count wins when the font and gvar disagree.
  const std::int64_t anzahl = std::int64_t{std::min(glyphCount, gvarGlyphen)} + 1;
  if (!Innerhalb(daten_, gvar + 20, anzahl * (lang ? 4 : 2))) lesen::Ausserhalb();
  offsets_.resize(static_cast<std::size_t>(anzahl));
  // Short offsets are stored halved: a stored 3 means byte 6. Long ones are byte offsets already.
  for (std::int64_t i = 0; i < anzahl; ++i)
    offsets_[static_cast<std::size_t>(i)] =
        lang ? std::int64_t{U32(gvar + 20 + 4 * i)} : std::int64_t{U16(gvar + 20 + 2 * i)} * 2;
}

// Multiplies one factor per axis, rising from 0 at the start to 1 at the peak and falling to 0 at
// the end. With peak 0.5 and region 0.2 to 0.8, coordinate 0.7 gives (0.8 - 0.7) / 0.3, a third.
double GvarReader::Scalar(const std::vector<double>& coords, const std::vector<double>& peak,
                          const std::vector<double>* start, const std::vector<double>* end) {
  double skalar = 1.0;
  for (std::size_t i = 0; i < peak.size(); ++i) {
    const double p = peak[i];
    if (p == 0) continue;
    const double c = i < coords.size() ? coords[i] : 0.0;
    // Without a region the range runs between zero and the peak, so a coordinate on the other side
    // of zero switches the tuple off.
    const double s = start ? start->at(i) : std::min(p, 0.0);
    const double e = end ? end->at(i) : std::max(p, 0.0);
    // Tested before the range, so a coordinate exactly at the peak counts fully even if the stored
    // region doesn't contain it.
    if (c == p) continue;
    if (c < s || c > e) return 0.0;
    if (c < p)
      skalar *= p == s ? 0.0 : (c - s) / (p - s);
    else
      skalar *= e == p ? 0.0 : (e - c) / (e - p);
  }
  return skalar;
}

std::vector<double> GvarReader::Tupel(std::int64_t& position) const {
  std::vector<double> t(static_cast<std::size_t>(achsen_));
  for (auto& v : t) {
    v = static_cast<std::int16_t>(U16(position)) / 16384.0;
    position += 2;
  }
  return t;
}

std::optional<std::vector<std::uint16_t>> GvarReader::ReadPointNumbers(std::int64_t& p) const {
  std::uint32_t anzahl = lesen::U8(daten_, p++);
  // A set high bit makes the count 15 bits wide: 0x81 0x02 is 258.
  if (anzahl & 0x80) anzahl = ((anzahl & 0x7F) << 8) | lesen::U8(daten_, p++);
  if (anzahl == 0) return std::nullopt;
  std::vector<std::uint16_t> punkte;
  punkte.reserve(anzahl);
  // Numbers are stored as differences from the one before, and the sum carries on across runs.
  std::uint32_t summe = 0;
  while (punkte.size() < anzahl) {
    const std::uint8_t steuer = lesen::U8(daten_, p++);
    const std::uint32_t lauf = (steuer & 0x7Fu) + 1;
    for (std::uint32_t k = 0; k < lauf && punkte.size() < anzahl; ++k) {
      if (steuer & 0x80) {
        summe += U16(p);
        p += 2;
      } else {
        summe += lesen::U8(daten_, p++);
      }
      punkte.push_back(static_cast<std::uint16_t>(summe));
    }
  }
  return punkte;
}

std::vector<std::int32_t> GvarReader::ReadPackedDeltas(std::int64_t& p, std::int32_t count) const {
  std::vector<std::int32_t> deltas;
  deltas.reserve(static_cast<std::size_t>(std::max(count, 0)));
  // A run may be longer than what is still wanted; it is cut there and its remaining bytes stay
  // unread. A count of zero or less reads nothing.
  while (static_cast<std::int32_t>(deltas.size()) < count) {
    const std::uint8_t steuer = lesen::U8(daten_, p++);
    const std::int32_t lauf = (steuer & 0x3F) + 1;
    for (std::int32_t k = 0; k < lauf && static_cast<std::int32_t>(deltas.size()) < count; ++k) {
      // This bit is tested first, so a control byte with both bits set, such as 0xC2, gives three
      // zeros and consumes no data.
      if (steuer & 0x80) {
        deltas.push_back(0);
      } else if (steuer & 0x40) {
        deltas.push_back(static_cast<std::int16_t>(U16(p)));
        p += 2;
      } else {
        deltas.push_back(static_cast<std::int8_t>(lesen::U8(daten_, p++)));
      }
    }
  }
  return deltas;
}

void GvarReader::AccumulateTuple(const MutableGlyph& glyph, bool allPoints, const std::vector<std::uint16_t>& points,
                                 const std::vector<std::int32_t>& xd, const std::vector<std::int32_t>& yd,
                                 double scalar, std::vector<double>& dx, std::vector<double>& dy) {
  const std::size_t P = glyph.X().size();
  // Deltas go to points by position, phantom points included, up to the shorter list.
  if (allPoints) {
    for (std::size_t j = 0; j < P && j < xd.size() && j < yd.size(); ++j) {
      dx[j] += xd[j] * scalar;
      dy[j] += yd[j] * scalar;
    }
    return;
  }
  // Interpolation must see the deltas of this tuple alone, so they are collected apart from the
  // running sums and scaled afterwards.
  std::vector<double> x(P, 0.0), y(P, 0.0);
  std::vector<bool> beruehrt(P, false);
  for (std::size_t k = 0; k < points.size() && k < xd.size() && k < yd.size(); ++k) {
    const std::size_t nr = points[k];
    // A number past the last point is skipped together with its delta, so the following pairs stay
    // aligned.
    if (nr >= P) continue;
    x[nr] = xd[k];
    y[nr] = yd[k];
    beruehrt[nr] = true;
  }
  Iup::Interpolate(glyph, x, y, beruehrt);
  for (std::size_t j = 0; j < P; ++j) {
    dx[j] += scalar * x[j];
    dy[j] += scalar * y[j];
  }
}

std::pair<std::vector<double>, std::vector<double>> GvarReader::ComputeDeltas(std::int32_t g,
                                                                              const std::vector<double>& coords,
                                                                              const MutableGlyph& glyph) {
  const std::size_t P = glyph.X().size();
  std::pair<std::vector<double>, std::vector<double>> ergebnis{std::vector<double>(P, 0.0),
                                                               std::vector<double>(P, 0.0)};
  auto& [dx, dy] = ergebnis;
  if (g < 0 || static_cast<std::size_t>(g) + 1 >= offsets_.size()) return ergebnis;
  const std::int64_t von = offsets_[static_cast<std::size_t>(g)], bis = offsets_[static_cast<std::size_t>(g) + 1];
  if (bis <= von) return ergebnis;

  const std::int64_t glyphDaten = datenAnfang_ + von;
  const std::uint16_t tupelZahl = U16(glyphDaten);
  std::int64_t serial = glyphDaten + U16(glyphDaten + 2);
  std::optional<std::vector<std::uint16_t>> gemeinsam;
  // Shared point numbers lie ahead of the first tuple's data, and reading them moves serial to
  // where that tuple starts.
  if (tupelZahl & 0x8000) gemeinsam = ReadPointNumbers(serial);

  std::int64_t kopf = glyphDaten + 4;
  for (std::int32_t t = 0; t < (tupelZahl & 0x0FFF); ++t) {
    const std::uint16_t groesse = U16(kopf);
    const std::uint16_t index = U16(kopf + 2);
    kopf += 4;
    std::vector<double> peak;
    if (index & 0x8000) {
      peak = Tupel(kopf);
    } else {
      const std::int64_t nr = index & 0x0FFF;
      if (nr >= sharedTupleCount_) throw std::out_of_range("sharedTuples");
      peak.resize(static_cast<std::size_t>(achsen_));
      for (std::int32_t a = 0; a < achsen_; ++a)
        peak[static_cast<std::size_t>(a)] = shared_[static_cast<std::size_t>(nr * achsen_ + a)] / 16384.0;
    }
    std::optional<std::vector<double>> start, ende;
    // Tupel advances kopf, so peak and region must be read in this order even if the tuple turns
    // out to have no weight; otherwise the next header would be misread.
    if (index & 0x4000) {
      start = Tupel(kopf);
      ende = Tupel(kopf);
    }
    const double skalar = Scalar(coords, peak, start ? &*start : nullptr, ende ? &*ende : nullptr);
    const std::int64_t tupelAnfang = serial;
    if (skalar != 0.0) {
      std::int64_t p = serial;
      std::optional<std::vector<std::uint16_t>> eigene;
      if (index & 0x2000) eigene = ReadPointNumbers(p);
      // Without a shared list gemeinsam is empty, which again means all points.
      const auto& punkte = (index & 0x2000) ? eigene : gemeinsam;
      const bool alle = !punkte.has_value();
      const auto anzahl = static_cast<std::int32_t>(alle ? P : punkte->size());
      // Charged before decoding: x and y deltas plus one pass over the points. All 7 points of a
      // glyph cost 2 * 7 + 7 = 21.
      budget_ -= 2 * std::int64_t{anzahl} + static_cast<std::int64_t>(P);
      if (budget_ < 0) throw basis::DatenFehler(kVariationsdatenBeschaedigt);
      auto xd = ReadPackedDeltas(p, anzahl);
      auto yd = ReadPackedDeltas(p, anzahl);
      static const std::vector<std::uint16_t> keine;
      AccumulateTuple(glyph, alle, alle ? keine : *punkte, xd, yd, skalar, dx, dy);
    }
    // The declared size leads to the next tuple, not the place where decoding stopped, so skipped
    // tuples are stepped over as well.
    serial = tupelAnfang + groesse;
  }
  return ergebnis;
}

}  // namespace varnek::fonts
