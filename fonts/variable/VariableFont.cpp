/*
 * Turns a variable font into a static one at given axis values. User values are normalized per
 * axis, bent by avar and rounded to the 2.14 grid; the resulting coordinates give each glyph its
 * deltas. A first pass varies every glyph and derives its metrics, a second computes the boxes of
 * composites from the finished glyphs, and then all glyphs are encoded and the font rebuilt. Fonts
 * with CFF2 outlines branch off in Instantiate. Limits on points and visits keep damaged fonts
 * from exhausting memory or time.
 */
#include "fonts/variable/VariableFont.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "fonts/cff/Cff2Instancer.h"
#include "fonts/variable/GlyfReader.h"
#include "fonts/variable/GvarReader.h"
#include "fonts/variable/Variationsfehler.h"

namespace varnek::fonts {

namespace {

// Glyph points held at once while instancing (all glyphs stay until the font is written).
// A few bytes of flags with repeats make a glyph of 65,536 points, and loca may let every
// glyph read the same bytes.
constexpr std::int64_t kPunktBudget = std::int64_t{1} << 24;

// Treats two NaNs as equal; std::hash at the end of the file gives all NaNs one value to match.
bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Halves go up, so -2.5 becomes -2. NaN becomes 0, and values beyond 32 bits saturate, because
// casting them would be undefined.
std::int32_t Gerundet(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::floor(v + 0.5);
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// Gives the table's offset, or -1 if the font lacks the table.
std::int64_t Ort(const TrueTypeFont& f, std::string_view tag) {
  std::int32_t o = 0, l = 0;
  return f.TryGetTable(tag, o, l) ? o : -1;
}

}  // namespace

bool VariationAxis::operator==(const VariationAxis& o) const {
  return Tag == o.Tag && Gleich(Min, o.Min) && Gleich(Default, o.Default) && Gleich(Max, o.Max);
}

std::string VariationAxis::Text() const {
  return basis::Textform("VariationAxis")
      .Feld("Tag", Tag)
      .Feld("Min", Min)
      .Feld("Default", Default)
      .Feld("Max", Max)
      .Ende();
}

// Keeps the points as well as the box, since VisitPoints looks them up by number when a component
// is attached by points. The first point sets all four limits, so the initial values never enter
// the box.
void VariableFont::BoundsAccumulator::Add(double x, double y) {
  if (punkte_.empty()) {
    minX_ = maxX_ = x;
    minY_ = maxY_ = y;
  } else {
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }
  punkte_.emplace_back(x, y);
}

// Signed 16.16: 0x00018000 is 1.5. The cast to a signed type comes first, so that 0xFFFF8000 gives
// -0.5.
double VariableFont::Fixed(ByteSpan d, std::int64_t o) { return static_cast<std::int32_t>(lesen::U32(d, o)) / 65536.0; }

// A font without fvar has no axes and yields an empty list; InstantiateCore turns that into an
// error.
std::vector<VariationAxis> VariableFont::Axes(const TrueTypeFont& font) {
  std::vector<VariationAxis> achsen;
  const std::int64_t fvar = Ort(font, "fvar");
  if (fvar < 0) return achsen;
  const ByteSpan d = font.FontData();
  const std::int64_t anfang = fvar + lesen::U16(d, fvar + 4);
  const std::uint16_t anzahl = lesen::U16(d, fvar + 8);
  const std::uint16_t groesse = lesen::U16(d, fvar + 10);
  for (std::int64_t i = 0; i < anzahl; ++i) {
    // The step between records comes from the table, so records longer than the 16 bytes read here
    // are stepped over correctly.
    const std::int64_t a = anfang + i * groesse;
    VariationAxis achse;
    for (std::int64_t k = 0; k < 4; ++k) achse.Tag += static_cast<char>(lesen::U8(d, a + k));
    achse.Min = Fixed(d, a + 4);
    achse.Default = Fixed(d, a + 8);
    achse.Max = Fixed(d, a + 12);
    // No clamp is defined for reversed bounds: such an axis is damaged, not an argument.
    if (achse.Min > achse.Max) throw basis::DatenFehler("fvar: Achse '" + achse.Tag + "' hat Min > Max.");
    achsen.push_back(std::move(achse));
  }
  return achsen;
}

// Maps Min, Default and Max to -1, 0 and 1, with a separate scale on each side. For an axis 100,
// 400, 900 the value 650 gives 250 / 500 = 0.5, and 50 is first clamped to 100 and gives -1.
double VariableFont::Normalize(const VariationAxis& axis, double v) {
  if (axis.Min > axis.Max) throw basis::DatenFehler(kVariationsdatenBeschaedigt);
  v = std::clamp(v, axis.Min, axis.Max);
  if (v == axis.Default) return 0.0;
  // The clamp ensures Min <= v, and here v < Default, so the divisor is positive; the line below
  // holds likewise for Max.
  if (v < axis.Default) return -(axis.Default - v) / (axis.Default - axis.Min);
  return (v - axis.Default) / (axis.Max - axis.Default);
}

// Rounds to the nearest multiple of 1/16384, ties to the even step: 1.5 steps become 2, 2.5 become
// 2 and -0.5 becomes 0.
double VariableFont::Runde(double v) {
  const double s = v * 16384.0;
  double r = std::floor(s);
  const double rest = s - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r / 16384.0;
}

// One pair of lists per axis, source values and target values, in the order of the fvar axes.
std::vector<std::pair<std::vector<double>, std::vector<double>>> VariableFont::AvarSegments(const TrueTypeFont& font) {
  std::vector<std::pair<std::vector<double>, std::vector<double>>> karten;
  const std::int64_t avar = Ort(font, "avar");
  if (avar < 0) return karten;
  const ByteSpan d = font.FontData();
  const std::uint16_t anzahl = lesen::U16(d, avar + 6);
  std::int64_t p = avar + 8;
  for (std::uint16_t i = 0; i < anzahl; ++i) {
    const std::uint16_t paare = lesen::U16(d, p);
    p += 2;
    // Checked before the vectors are allocated, so a false count fails without reserving memory
    // for it.
    if (!Innerhalb(d, p, 4 * std::int64_t{paare})) lesen::Ausserhalb();
    std::vector<double> von(paare), nach(paare);
    for (std::uint16_t k = 0; k < paare; ++k, p += 4) {
      von[k] = lesen::S16(d, p) / 16384.0;
      nach[k] = lesen::S16(d, p + 2) / 16384.0;
    }
    karten.emplace_back(std::move(von), std::move(nach));
  }
  return karten;
}

// Interpolates linearly between neighbouring pairs and holds the end values outside them. With 0,
// 0.5, 1 mapped to 0, 0.25, 1, the value 0.75 gives 0.25 + 0.5 * 0.75 = 0.625. The lists must not
// be empty.
double VariableFont::RemapSegment(const std::vector<double>& from, const std::vector<double>& to, double v) {
  if (v <= from.front()) return to.front();
  if (v >= from.back()) return to.back();
  for (std::size_t k = 1; k < from.size(); ++k) {
    if (v <= from[k]) {
      if (from[k] == from[k - 1]) return to[k];
      return to[k - 1] + (v - from[k - 1]) / (from[k] - from[k - 1]) * (to[k] - to[k - 1]);
    }
  }
  return v;  // NaN compares with nothing
}

// Axes without a map, or with fewer than two pairs, keep their coordinate; surplus maps are
// ignored.
void VariableFont::ApplyAvar(const TrueTypeFont& font, std::vector<double>& coords) {
  const auto karten = AvarSegments(font);
  for (std::size_t i = 0; i < coords.size() && i < karten.size(); ++i)
    if (karten[i].first.size() > 1) coords[i] = RemapSegment(karten[i].first, karten[i].second, coords[i]);
}

// Adds the points of glyph g, transformed by t, to acc and descends into composites. Glyph numbers
// out of range and nesting beyond depth 8 add nothing, which also ends cyclic references. budget
// is shared by the whole descent; once it is negative the points are incomplete, and the caller
// has to check for that.
void VariableFont::VisitPoints(std::int32_t g, const std::vector<MutableGlyph>& glyphs, const Transform& t,
                               BoundsAccumulator& acc, std::int32_t depth, std::int64_t& budget) {
  if (g < 0 || static_cast<std::size_t>(g) >= glyphs.size() || depth > 8 || budget < 0) return;
  const MutableGlyph& glyph = glyphs[static_cast<std::size_t>(g)];
  if (glyph.IsEmpty()) return;
  if (!glyph.IsComposite()) {
    budget -= glyph.PointCount();
    if (budget < 0) return;
    for (std::int32_t i = 0; i < glyph.PointCount(); ++i) {
      const double x = glyph.X()[static_cast<std::size_t>(i)], y = glyph.Y()[static_cast<std::size_t>(i)];
      acc.Add(t.a * x + t.b * y + t.e, t.c * x + t.d * y + t.f);
    }
    return;
  }
  // This glyph's own points are the ones the accumulator gained since the call began.
  const std::size_t eigeneAnfang = acc.Points().size();
  for (const MutableGlyph::Component& k : glyph.Components()) {
    // Charged per component, so that long lists of empty components use up the budget too.
    if (--budget < 0) return;
    const double ox = k.IsXy ? k.Ex : 0.0, oy = k.IsXy ? k.Ey : 0.0;
    // Applies the component's transform first and t second, so u takes the component's points
    // straight to the coordinates of the outermost glyph.
    const Transform u{t.a * k.A + t.b * k.B, t.a * k.C + t.b * k.D,     t.c * k.A + t.d * k.B,
                      t.c * k.C + t.d * k.D, t.a * ox + t.b * oy + t.e, t.c * ox + t.d * oy + t.f};
    // A separate accumulator lets the component's points count from 0 and leaves them movable
    // until the shift is known.
    BoundsAccumulator teil;
    VisitPoints(k.GlyphIndex, glyphs, u, teil, depth + 1, budget);
    double sx = 0, sy = 0;
    if (!k.IsXy) {
      // The arguments were read with a sign, but point numbers have none: a byte 200 is stored as
      // -56, and the mask 0xFF brings back 200.
      const std::uint32_t maske = k.ArgsAreWords ? 0xFFFF : 0xFF;
      const std::size_t eltern = static_cast<std::uint32_t>(k.Ex) & maske,
                        kind = static_cast<std::uint32_t>(k.Ey) & maske;
      const std::size_t eigene = acc.Points().size() - eigeneAnfang;
      // If either point does not exist, the shift stays 0.
      if (eltern < eigene && kind < teil.Points().size()) {
        sx = acc.Points()[eigeneAnfang + eltern].first - teil.Points()[kind].first;
        sy = acc.Points()[eigeneAnfang + eltern].second - teil.Points()[kind].second;
      }
    }
    // Passing points up costs as much as creating them. One component with 100 points uses 1 + 100
    // + 100 = 201 in total.
    budget -= static_cast<std::int64_t>(teil.Points().size());
    if (budget < 0) return;
    for (const auto& [x, y] : teil.Points()) acc.Add(x + sx, y + sy);
  }
}

std::vector<std::uint8_t> VariableFont::InstantiateCore(const TrueTypeFont::Zeiger& font,
                                                        const Koordinaten& userCoords) {
  if (!font) throw basis::ArgumentNullFehler("font");
  const auto achsen = Axes(*font);
  const std::int64_t gvar = Ort(*font, "gvar");
  if (achsen.empty() || gvar < 0 || !font->HatTabelle("glyf"))
    throw basis::DatenFehler("Keine instanzierbare Variable Font (fvar/gvar/glyf noetig).");

  std::vector<double> coords;
  coords.reserve(achsen.size());
  for (const auto& achse : achsen) {
    // An axis the caller does not name stays at its default; names the font does not have are
    // ignored here.
    auto it = userCoords.find(achse.Tag);
    coords.push_back(Normalize(achse, it != userCoords.end() ? it->second : achse.Default));
  }
  ApplyAvar(*font, coords);
  // Rounding comes last, after avar, so the deltas are computed from coordinates on the 2.14 grid.
  for (double& c : coords) c = Runde(c);

  const GlyfReader glyf(font);
  GvarReader deltas(font->FontData(), gvar, static_cast<std::int32_t>(achsen.size()), font->NumGlyphs());
  const auto n = static_cast<std::size_t>(glyf.NumGlyphs());
  std::vector<MutableGlyph> glyphen;
  glyphen.reserve(n);
  std::vector<std::int32_t> advances(n), lsbs(n);
  std::int64_t punkte = 0;
  for (std::size_t g = 0; g < n; ++g) {
    const auto gid = static_cast<std::int32_t>(g);
    MutableGlyph glyph = glyf.Read(gid);
    // Counts phantom points as well. Glyphs of 65,536 points count 65,540 each: 255 of them fit
    // the limit, the 256th exceeds it.
    punkte += static_cast<std::int64_t>(glyph.X().size());
    if (punkte > kPunktBudget) throw basis::DatenFehler(kVariationsdatenBeschaedigt);
    advances[g] = glyf.AdvanceWidth(gid);
    lsbs[g] = glyf.LeftSideBearing(gid);
    const auto [dx, dy] = deltas.ComputeDeltas(gid, coords, glyph);
    glyph.ApplyDeltas(dx, dy);
    const auto p = static_cast<std::size_t>(glyph.PointCount());
    const auto& x = glyph.X();
    // After the deltas the advance is the distance between the first two phantom points: 10 and
    // 530 give 520. The subtraction is unsigned because these coordinates may lie at the ends of
    // the 32-bit range.
    advances[g] = static_cast<std::int32_t>(static_cast<std::uint32_t>(x[p + 1]) - static_cast<std::uint32_t>(x[p]));
    if (!glyph.IsComposite() && !glyph.IsEmpty()) {
      const std::int32_t kleinstes =
          p > 0 ? *std::min_element(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(p)) : 0;
      // The new bearing is the distance from the origin point to the leftmost outline point, for
      // example 30 - 10 = 20.
      lsbs[g] = static_cast<std::int32_t>(static_cast<std::uint32_t>(kleinstes) - static_cast<std::uint32_t>(x[p]));
    }
    glyphen.push_back(std::move(glyph));
  }

  // Needs a pass of its own: a component may name a glyph with a higher number, which must already
  // be varied.
  for (std::size_t g = 0; g < n; ++g) {
    if (!glyphen[g].IsComposite()) continue;
    BoundsAccumulator acc;
    // Each composite starts with a full budget, so one elaborate glyph does not use up that of the
    // next.
    std::int64_t budget = kVisitBudget;
    VisitPoints(static_cast<std::int32_t>(g), glyphen, Transform{}, acc, 0, budget);
    if (budget < 0) throw basis::DatenFehler(kVariationsdatenBeschaedigt);
    // A composite that reaches no points keeps the font's bearing and gets no box.
    if (!acc.HasPoints()) continue;
    const std::int32_t xMin = Gerundet(acc.MinX());
    glyphen[g].SetBounds(xMin, Gerundet(acc.MinY()), Gerundet(acc.MaxX()), Gerundet(acc.MaxY()));
    const auto p = static_cast<std::size_t>(glyphen[g].PointCount());
    lsbs[g] =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(xMin) - static_cast<std::uint32_t>(glyphen[g].X()[p]));
  }

  std::vector<std::vector<std::uint8_t>> kodiert;
  kodiert.reserve(n);
  for (const auto& g : glyphen) kodiert.push_back(g.IsEmpty() ? std::vector<std::uint8_t>{} : g.Encode());
  return glyf.Rebuild(kodiert, advances, lsbs);
}

// Whichever path is taken, reads out of range surface as DatenFehler, with the first exception
// nested inside for diagnosis. A null font is rejected before that, as an argument error.
std::vector<std::uint8_t> VariableFont::Instantiate(const TrueTypeFont::Zeiger& font, const Koordinaten& userCoords) {
  if (!font) throw basis::ArgumentNullFehler("font");
  const TrueTypeFont::Zeiger einzeln = font->AsStandalone();
  try {
    // Fonts with CFF2 outlines take their own instancer, whose data errors pass through; a read
    // past the data (a damaged fvar, say) is damaged data on either path.
    if (einzeln->HatTabelle("CFF2"))
      return Cff2StaticFontBuilder::Build(*einzeln, Cff2Instancer::Instantiate(einzeln, userCoords));
    return InstantiateCore(einzeln, userCoords);
  } catch (const basis::BereichFehler&) {
    std::throw_with_nested(basis::DatenFehler(kVariationsdatenBeschaedigt));
  } catch (const std::out_of_range&) {
    std::throw_with_nested(basis::DatenFehler(kVariationsdatenBeschaedigt));
  }
}

}  // namespace varnek::fonts

// Has to agree with operator==: NaNs share one value, and -0.0 is hashed as 0.0 because the two
// compare equal.
std::size_t std::hash<varnek::fonts::VariationAxis>::operator()(const varnek::fonts::VariationAxis& a) const noexcept {
  auto zahl = [](double v) { return std::isnan(v) ? std::size_t{0x7FF8} : std::hash<double>{}(v == 0.0 ? 0.0 : v); };
  std::size_t h = std::hash<std::string>{}(a.Tag);
  // Multiplying before each step makes the order count, so swapping Min and Max normally changes
  // the hash.
  for (double v : {a.Min, a.Default, a.Max}) h = h * 1000003u ^ zahl(v);
  return h;
}
