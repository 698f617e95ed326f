/*
 * Turns the bytes of one glyf entry into editable integer coordinates and back into bytes. Parse
 * handles simple outlines and hands negative contour counts to ParseComposite; both finish by
 * appending the phantom points, so the coordinate vectors are four longer than the point count.
 * ApplyDeltas shifts the vectors in place, and Encode or EncodeComposite writes from the same
 * vectors. In a composite they hold one entry per component instead of outline points.
 */
#include "fonts/variable/MutableGlyph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::fonts {

namespace {

// NaN counts as equal to NaN, so a component with a NaN coefficient still equals its own copy.
bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Signed 2.14 fixed point: 0x2000 is 8192 / 16384 = 0.5, and 0xC000 is -1.
double F2Dot14(ByteSpan d, std::int64_t o) { return lesen::S16(d, o) / 16384.0; }

// Casting a double outside the 32-bit range is undefined, so both ends are tested before the cast.
// NaN would pass both tests, so callers must rule it out; ApplyDeltas does so by turning NaN
// deltas into 0.
std::int32_t Saettige(double v) {
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Coordinates are sums of 16-bit steps; a damaged glyph may run them past 32 bits, which wraps.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
  // Signed overflow is undefined in C++, hence the sum in unsigned arithmetic.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

bool MutableGlyph::Component::operator==(const Component& o) const {
  return GlyphIndex == o.GlyphIndex && Gleich(A, o.A) && Gleich(B, o.B) && Gleich(C, o.C) && Gleich(D, o.D) &&
         Ex == o.Ex && Ey == o.Ey && IsXy == o.IsXy && ArgsAreWords == o.ArgsAreWords;
}

std::string MutableGlyph::Component::Text() const {
  return basis::Textform("Component")
      .Feld("GlyphIndex", GlyphIndex)
      .Feld("A", A)
      .Feld("B", B)
      .Feld("C", C)
      .Feld("D", D)
      .Feld("Ex", Ex)
      .Feld("Ey", Ey)
      .Feld("IsXy", IsXy)
      .Feld("ArgsAreWords", ArgsAreWords)
      .Ende();
}

// Needs pointCount_, xMin_ and the coordinates to be final, because it appends behind them. With
// xMin 30, lsb 20 and advance 500 the first two phantom points land at x = 10 and 510; their
// distance is the advance. The other two and every phantom y stay 0.
void MutableGlyph::Phantome(std::int32_t advance, std::int32_t lsb) {
  const auto n = static_cast<std::size_t>(pointCount_);
  x_.resize(n + 4, 0);
  y_.resize(n + 4, 0);
  onCurve_.resize(n + 4, false);
  x_[n] = Plus(xMin_, -lsb);
  x_[n + 1] = Plus(x_[n], advance);
}

MutableGlyph MutableGlyph::Empty(std::int32_t advance) {
  MutableGlyph g;
  g.leer_ = true;
  g.Phantome(advance, 0);
  return g;
}

MutableGlyph MutableGlyph::Parse(ByteSpan d, std::int64_t o, std::int32_t advance, std::int32_t lsb) {
  const std::int32_t konturen = lesen::S16(d, o);
  if (konturen < 0) return ParseComposite(d, o, advance, lsb);
  MutableGlyph g;
  g.numberOfContours_ = konturen;
  std::int64_t p = o + 10;
  g.endPoints_.reserve(static_cast<std::size_t>(konturen));
  for (std::int32_t k = 0; k < konturen; ++k, p += 2) g.endPoints_.push_back(lesen::U16(d, p));
  // End points are inclusive indices, so the last one plus one is the point count: end point 2
  // means 3 points.
  g.pointCount_ = konturen > 0 ? g.endPoints_.back() + 1 : 0;
  const std::uint16_t laenge = lesen::U16(d, p);
  p += 2;
  // The iterator copy below checks nothing itself, so the length taken from the data is tested
  // first.
  if (!Innerhalb(d, p, laenge)) lesen::Ausserhalb();
  g.instructions_.assign(d.begin() + p, d.begin() + p + laenge);
  p += laenge;

  const auto n = static_cast<std::size_t>(g.pointCount_);
  std::vector<std::uint8_t> flags;
  flags.reserve(n);
  while (flags.size() < n) {
    const std::uint8_t f = lesen::U8(d, p++);
    flags.push_back(f);
    // Bit 0x08 announces a count byte: that many further points share this flag. A count reaching
    // past the last point is cut off, so 200 repeats in a glyph of 3 points still give 3 flags.
    if (f & 0x08) {
      std::uint32_t mehr = lesen::U8(d, p++);
      while (mehr-- > 0 && flags.size() < n) flags.push_back(f);
    }
  }
  g.x_.assign(n, 0);
  g.y_.assign(n, 0);
  // The bit gleich has two meanings. With the short bit set it is the sign of a one-byte step;
  // without it, it means the coordinate repeats and no bytes follow. If neither bit is set, a
  // signed word follows. Steps add up from 0, so 30, +70, +100 give 30, 100, 200.
  auto koordinaten = [&](std::vector<std::int32_t>& ziel, std::uint8_t kurz, std::uint8_t gleich) {
    std::int32_t summe = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t f = flags[i];
      if (f & kurz) {
        const std::int32_t b = lesen::U8(d, p++);
        summe = Plus(summe, (f & gleich) ? b : -b);
      } else if (!(f & gleich)) {
        summe = Plus(summe, lesen::S16(d, p));
        p += 2;
      }
      ziel[i] = summe;
    }
  };
  // The x steps of all points precede the y steps in the data and both calls advance p, so these
  // two lines cannot change places.
  koordinaten(g.x_, 0x02, 0x10);
  koordinaten(g.y_, 0x04, 0x20);
  g.onCurve_.assign(n, false);
  for (std::size_t i = 0; i < n; ++i) g.onCurve_[i] = flags[i] & 0x01;
  // Taken from the points, not from the header, and before Phantome, which reads xMin_ and
  // lengthens x_.
  g.xMin_ = n > 0 ? *std::min_element(g.x_.begin(), g.x_.end()) : 0;
  g.Phantome(advance, lsb);
  return g;
}

MutableGlyph MutableGlyph::ParseComposite(ByteSpan d, std::int64_t o, std::int32_t advance, std::int32_t lsb) {
  MutableGlyph g;
  g.composite_ = true;
  g.numberOfContours_ = lesen::S16(d, o);
  // A composite has no outline points of its own here, so the header's xMin has to serve for the
  // phantom points.
  g.xMin_ = lesen::S16(d, o + 2);
  std::int64_t p = o + 10;
  std::uint16_t flags = 0;
  do {
    Eintrag e;
    flags = e.flags = lesen::U16(d, p);
    e.glyphIndex = lesen::U16(d, p + 2);
    p += 4;
    e.argsAreWords = flags & 0x0001;
    e.isXy = flags & 0x0002;
    if (e.argsAreWords) {
      e.arg1 = lesen::S16(d, p);
      e.arg2 = lesen::S16(d, p + 2);
      p += 4;
    } else {
      // Bytes are sign-extended: 0xFC becomes -4. A point number above 127 turns negative too, and
      // its reader has to mask it back to 8 bits.
      e.arg1 = static_cast<std::int8_t>(lesen::U8(d, p));
      e.arg2 = static_cast<std::int8_t>(lesen::U8(d, p + 1));
      p += 2;
    }
    std::int64_t transform = 0;
    // The first matching flag wins: with both 0x0008 and 0x0080 set, only a two-byte scale is
    // read.
    if (flags & 0x0008) {
      e.a = e.d = F2Dot14(d, p);
      transform = 2;
    } else if (flags & 0x0040) {
      e.a = F2Dot14(d, p);
      e.d = F2Dot14(d, p + 2);
      transform = 4;
    } else if (flags & 0x0080) {
      e.a = F2Dot14(d, p);
      e.b = F2Dot14(d, p + 2);
      e.c = F2Dot14(d, p + 4);
      e.d = F2Dot14(d, p + 6);
      transform = 8;
    }
    // The raw bytes are kept so that encoding returns the transform unrounded. The reads above
    // have already covered exactly this range.
    e.transformBytes.assign(d.begin() + p, d.begin() + p + transform);
    p += transform;
    g.eintraege_.push_back(std::move(e));
  } while (flags & 0x0020);
  // flags still holds the last component's value, and that one decides whether instructions
  // follow.
  if (flags & 0x0100) {
    const std::uint16_t laenge = lesen::U16(d, p);
    p += 2;
    if (!Innerhalb(d, p, laenge)) lesen::Ausserhalb();
    g.instructions_.assign(d.begin() + p, d.begin() + p + laenge);
  }
  // Each component counts as one point, so delta i moves the offset of component i.
  g.pointCount_ = static_cast<std::int32_t>(g.eintraege_.size());
  g.x_.resize(g.eintraege_.size());
  g.y_.resize(g.eintraege_.size());
  for (std::size_t i = 0; i < g.eintraege_.size(); ++i) {
    g.x_[i] = g.eintraege_[i].arg1;
    g.y_[i] = g.eintraege_[i].arg2;
  }
  g.Phantome(advance, lsb);
  return g;
}

void MutableGlyph::SetBounds(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax) {
  hasBounds_ = true;
  bounds_[0] = xMin;
  bounds_[1] = yMin;
  bounds_[2] = xMax;
  bounds_[3] = yMax;
}

// Both lengths are checked before the first change, so a rejected call leaves the glyph as it was.
// Surplus deltas are ignored.
void MutableGlyph::ApplyDeltas(const std::vector<double>& dx, const std::vector<double>& dy) {
  if (dx.size() < x_.size() || dy.size() < y_.size())
    throw basis::ArgumentFehler("Es fehlen Verschiebungen fuer Punkte der Glyphe.", "dx");
  // Halves go up on both sides of zero: 2.5 gives 3, -1.5 gives -1.
  auto r = [](double v) { return std::isnan(v) ? 0.0 : std::floor(v + 0.5); };
  for (std::size_t i = 0; i < x_.size(); ++i) {
    x_[i] = Saettige(x_[i] + r(dx[i]));
    y_[i] = Saettige(y_[i] + r(dy[i]));
  }
}

// Looks at the first count values only, which is how Encode keeps phantom points out of the box. A
// count of 0 still returns the first value; an empty vector throws std::out_of_range.
std::int32_t MutableGlyph::Min(const std::vector<std::int32_t>& v, std::int32_t count) {
  std::int32_t m = v.at(0);
  for (std::int32_t i = 1; i < count; ++i) m = std::min(m, v.at(static_cast<std::size_t>(i)));
  return m;
}

std::int32_t MutableGlyph::Max(const std::vector<std::int32_t>& v, std::int32_t count) {
  std::int32_t m = v.at(0);
  for (std::int32_t i = 1; i < count; ++i) m = std::max(m, v.at(static_cast<std::size_t>(i)));
  return m;
}

// Keeps the low 16 bits in two's complement: -4 is written as FF FC, 70000 as 11 70.
void MutableGlyph::WriteI16(std::vector<std::uint8_t>& s, std::int32_t value) {
  WriteU16(s, static_cast<std::uint32_t>(value));
}

void MutableGlyph::WriteU16(std::vector<std::uint8_t>& s, std::uint32_t value) {
  s.push_back(static_cast<std::uint8_t>(value >> 8));
  s.push_back(static_cast<std::uint8_t>(value));
}

// A glyph without points becomes zero bytes, even if it carries instructions.
std::vector<std::uint8_t> MutableGlyph::Encode() const {
  if (composite_) return EncodeComposite();
  std::vector<std::uint8_t> s;
  if (leer_ || pointCount_ == 0) return s;
  const auto n = static_cast<std::size_t>(pointCount_);
  // Ten header bytes and two for the instruction length, then one flag byte and two coordinate
  // words per point.
  s.reserve(12 + 2 * endPoints_.size() + instructions_.size() + 5 * n);
  WriteI16(s, numberOfContours_);
  WriteI16(s, Min(x_, pointCount_));
  WriteI16(s, Min(y_, pointCount_));
  WriteI16(s, Max(x_, pointCount_));
  WriteI16(s, Max(y_, pointCount_));
  for (std::int32_t e : endPoints_) WriteU16(s, static_cast<std::uint32_t>(e));
  WriteU16(s, static_cast<std::uint32_t>(instructions_.size()));
  s.insert(s.end(), instructions_.begin(), instructions_.end());
  // Only the on-curve bit is written. Without short or repeat bits a reader expects a full word
  // for every step, zero steps included, which is what the loop below writes.
  for (std::size_t i = 0; i < n; ++i) s.push_back(onCurve_[i] ? 1 : 0);
  for (const auto* k : {&x_, &y_}) {
    std::int32_t vorher = 0;
    for (std::size_t i = 0; i < n; ++i) {
      WriteI16(s, Plus((*k)[i], -vorher));
      vorher = (*k)[i];
    }
  }
  return s;
}

std::vector<std::uint8_t> MutableGlyph::EncodeComposite() const {
  std::vector<std::uint8_t> s;
  WriteI16(s, -1);
  // Without SetBounds the box is four zeros, since it cannot be worked out from the component
  // records alone.
  for (int i = 0; i < 4; ++i) WriteI16(s, hasBounds_ ? bounds_[i] : 0);
  for (std::size_t i = 0; i < eintraege_.size(); ++i) {
    const Eintrag& e = eintraege_[i];
    std::int32_t a1 = e.arg1, a2 = e.arg2;
    bool worte = e.argsAreWords;
    // Offsets come from the varied coordinates, while point numbers are indices and are taken from
    // the stored record.
    if (e.isXy) {
      a1 = x_[i];
      a2 = y_[i];
      // The width is chosen afresh: an offset of 3 moved by 200 is 203, too large for a signed
      // byte, so both arguments become words and bit 0x0001 is set to match.
      worte = a1 < -128 || a1 > 127 || a2 < -128 || a2 > 127;
    }
    WriteU16(s, worte ? (e.flags | 0x0001u) : (e.flags & ~0x0001u));
    WriteU16(s, e.glyphIndex);
    if (worte) {
      WriteI16(s, a1);
      WriteI16(s, a2);
    } else {
      s.push_back(static_cast<std::uint8_t>(a1));
      s.push_back(static_cast<std::uint8_t>(a2));
    }
    s.insert(s.end(), e.transformBytes.begin(), e.transformBytes.end());
  }
  // The stored flags keep WE_HAVE_INSTRUCTIONS, so its length field is written even when empty.
  const bool hatFlag = !eintraege_.empty() && (eintraege_.back().flags & 0x0100);
  if (hatFlag || !instructions_.empty()) {
    WriteU16(s, static_cast<std::uint32_t>(instructions_.size()));
    s.insert(s.end(), instructions_.begin(), instructions_.end());
  }
  return s;
}

// Ex and Ey are taken from the coordinate vectors, so after ApplyDeltas the offsets are the varied
// ones.
std::vector<MutableGlyph::Component> MutableGlyph::Components() const {
  std::vector<Component> alle;
  alle.reserve(eintraege_.size());
  for (std::size_t i = 0; i < eintraege_.size(); ++i) {
    const Eintrag& e = eintraege_[i];
    alle.push_back({e.glyphIndex, e.a, e.b, e.c, e.d, x_[i], y_[i], e.isXy, e.argsAreWords});
  }
  return alle;
}

}  // namespace varnek::fonts
