/*
 * Flattens the paint graph of a COLR version 1 glyph into a list of layers, lowest first. Layers
 * fills a Context with the palette, the list offsets and, when coordinates are given, the
 * variation store and its region scalars; these must be in place before Walk starts. Walk descends
 * recursively, composing transforms on the way, and at a glyph paint asks TryResolveFill for the
 * colour or gradient below it. Results, visit budget and caches live in the Context and so last
 * for one call. A reading error caught in Layers ends the walk, and the layers found so far are
 * returned.
 */
#include "fonts/colour/ColorFontV1.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "basis/Fehler.h"

namespace varnek::fonts {

namespace {

// Lets NaN equal NaN, which == does not, so a value holding NaN still equals its own copy.
bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string Zahl(double v) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%g", v);
  return puffer;
}

// Indexed by the enum's value: the order must follow ColorV1CompositeMode, from 0 for Clear to 27
// for Luminosity.
const char* const kModi[] = {"Clear",     "Src",        "Dest",      "SrcOver",    "DestOver",  "SrcIn",
                             "DestIn",    "SrcOut",     "DestOut",   "SrcAtop",    "DestAtop",  "Xor",
                             "Plus",      "Screen",     "Overlay",   "Darken",     "Lighten",   "ColorDodge",
                             "ColorBurn", "HardLight",  "SoftLight", "Difference", "Exclusion", "Multiply",
                             "Hue",       "Saturation", "Color",     "Luminosity"};

const char* ArtName(ColorV1FillKind k) {
  switch (k) {
    case ColorV1FillKind::Solid: return "Solid";
    case ColorV1FillKind::LinearGradient: return "LinearGradient";
    case ColorV1FillKind::RadialGradient: return "RadialGradient";
    case ColorV1FillKind::SweepGradient: return "SweepGradient";
  }
  return "?";
}
const char* ExtendName(ColorV1Extend e) {
  return e == ColorV1Extend::Repeat ? "Repeat" : e == ColorV1Extend::Reflect ? "Reflect" : "Pad";
}

ColorV1Affine Verschiebung(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

// The colour of a palette entry; beyond the palette (the foreground entry 0xFFFF too) opaque black.
ColorLayer Eintrag(const ColorFontV1::Context& c, std::uint32_t index) {
  if (index < c.Palette.size()) return c.Palette[index];
  return {0, 0, 0, 0, 1};
}

}  // namespace

std::string Text(ColorV1CompositeMode m) {
  auto i = static_cast<std::uint8_t>(m);
  return i < std::size(kModi) ? kModi[i] : std::to_string(i);
}

// The square root of the factor by which areas grow: scales 0.5 and 1.5 give about 0.866. abs
// keeps the root real for mirroring matrices.
double ColorV1Affine::MeanScale() const { return std::sqrt(std::abs(XX * YY - XY * YX)); }
bool ColorV1Affine::operator==(const ColorV1Affine& o) const {
  return Gleich(XX, o.XX) && Gleich(YX, o.YX) && Gleich(XY, o.XY) && Gleich(YY, o.YY) && Gleich(Dx, o.Dx) &&
         Gleich(Dy, o.Dy);
}
std::string ColorV1Affine::Text() const {
  return "ColorV1Affine { XX = " + Zahl(XX) + ", YX = " + Zahl(YX) + ", XY = " + Zahl(XY) + ", YY = " + Zahl(YY) +
         ", Dx = " + Zahl(Dx) + ", Dy = " + Zahl(Dy) + " }";
}

bool ColorV1Stop::operator==(const ColorV1Stop& o) const {
  return Gleich(Offset, o.Offset) && Gleich(R, o.R) && Gleich(G, o.G) && Gleich(B, o.B) && Gleich(A, o.A);
}
std::string ColorV1Stop::Text() const {
  return "ColorV1Stop { Offset = " + Zahl(Offset) + ", R = " + Zahl(R) + ", G = " + Zahl(G) + ", B = " + Zahl(B) +
         ", A = " + Zahl(A) + " }";
}

// One shared empty vector for fills without stops. Fill equality compares the Stops pointer, so
// two equal solid fills would differ if each made its own.
std::shared_ptr<const std::vector<ColorV1Stop>> ColorV1Fill::Leer() {
  static const auto leer = std::make_shared<const std::vector<ColorV1Stop>>();
  return leer;
}
ColorV1Fill ColorV1Fill::Solid(double r, double g, double b, double a) {
  ColorV1Fill f;
  f.R = r, f.G = g, f.B = b, f.A = a;
  return f;
}
ColorV1Fill ColorV1Fill::Sweep(double cx, double cy, double startDegrees, double endDegrees,
                               std::shared_ptr<const std::vector<ColorV1Stop>> stops, ColorV1Extend extend) {
  ColorV1Fill f;
  f.Kind = ColorV1FillKind::SweepGradient;
  f.A = 1;
  // A sweep keeps its angles in X1 and Y1, so for this kind they are degrees and not a point.
  f.X0 = cx, f.Y0 = cy, f.X1 = startDegrees, f.Y1 = endDegrees;
  f.Stops = std::move(stops);
  f.Extend = extend;
  return f;
}
// Fills with the same stops in separate vectors are unequal. The colour line cache lives in the
// Context, so gradients from two Layers calls differ here even for the same glyph.
bool ColorV1Fill::operator==(const ColorV1Fill& o) const {
  return Kind == o.Kind && Gleich(R, o.R) && Gleich(G, o.G) && Gleich(B, o.B) && Gleich(A, o.A) && Gleich(X0, o.X0) &&
         Gleich(Y0, o.Y0) && Gleich(X1, o.X1) && Gleich(Y1, o.Y1) && Gleich(X2, o.X2) && Gleich(Y2, o.Y2) &&
         Gleich(R0, o.R0) && Gleich(R1, o.R1) && Stops == o.Stops && Extend == o.Extend;
}
std::string ColorV1Fill::Text() const {
  std::string t = "ColorV1Fill { Kind = " + std::string(ArtName(Kind)) + ", R = " + Zahl(R) + ", G = " + Zahl(G) +
                  ", B = " + Zahl(B) + ", A = " + Zahl(A) + ", X0 = " + Zahl(X0) + ", Y0 = " + Zahl(Y0) +
                  ", X1 = " + Zahl(X1) + ", Y1 = " + Zahl(Y1) + ", X2 = " + Zahl(X2) + ", Y2 = " + Zahl(Y2) +
                  ", R0 = " + Zahl(R0) + ", R1 = " + Zahl(R1) + ", Stops = [";
  for (std::size_t i = 0; Stops && i < Stops->size(); ++i) t += (i ? ", " : "") + (*Stops)[i].Text();
  return t + "], Extend = " + ExtendName(Extend) + " }";
}
std::string ColorV1Layer::Text() const {
  return "ColorV1Layer { GlyphId = " + std::to_string(GlyphId) + ", Fill = " + Fill.Text() +
         ", Transform = " + Transform.Text() + ", BlendMode = " + varnek::fonts::Text(BlendMode) + " }";
}

// Gives the delta of a paint's k-th variable field in the raw units of that field; the caller
// scales it. Without a store, with the index 0xFFFFFFFF or for a negative row it is 0, so the
// default value stands.
double ColorFontV1::Context::Delta(std::uint32_t varIndexBase, std::int64_t k) const {
  if (!Store || varIndexBase == 0xFFFFFFFF) return 0;
  auto zeile = Store->Row(static_cast<std::int64_t>(varIndexBase) + k);
  if (zeile.first < 0) return 0;
  // try_emplace reports whether the row is new, so later fields that share a row reuse the stored
  // number.
  auto [eintrag, neu] = Zeilen.try_emplace(zeile, 0.0);
  if (neu) eintrag->second = Store->RowDelta(zeile, Scalars);
  return eintrag->second;
}

double ColorFontV1::Fixed(ByteSpan d, std::int64_t pos) {
  // The cast to a signed value comes before the division: 0x00018000 is 1.5 and 0xFFFF0000 is -1.
  return static_cast<std::int32_t>(lesen::U32(d, pos)) / 65536.0;
}
double ColorFontV1::F2Dot14(ByteSpan d, std::int64_t pos) { return lesen::S16(d, pos) / 16384.0; }
std::int64_t ColorFontV1::U24(ByteSpan d, std::int64_t pos) {
  if (!Innerhalb(d, pos, 3)) lesen::Ausserhalb();
  return (std::int64_t{d[pos]} << 16) | (d[pos + 1] << 8) | d[pos + 2];
}

ColorV1Affine ColorFontV1::ReadAffine(ByteSpan d, std::int64_t pos) {
  return {Fixed(d, pos),      Fixed(d, pos + 4),  Fixed(d, pos + 8),
          Fixed(d, pos + 12), Fixed(d, pos + 16), Fixed(d, pos + 20)};
}

// The result applies b first and then a, so the outer transform is passed as a. With a moving x by
// 10 and b doubling, (1, 1) becomes (2, 2) and then (12, 2).
ColorV1Affine ColorFontV1::Compose(const ColorV1Affine& a, const ColorV1Affine& b) {
  return {a.XX * b.XX + a.XY * b.YX, a.YX * b.XX + a.YY * b.YX,        a.XX * b.XY + a.XY * b.YY,
          a.YX * b.XY + a.YY * b.YY, a.XX * b.Dx + a.XY * b.Dy + a.Dx, a.YX * b.Dx + a.YY * b.Dy + a.Dy};
}
// Angles count half turns, so 0.5 is 90 degrees and turns (1, 0) into (0, 1).
ColorV1Affine ColorFontV1::Rotate(double angle) {
  double t = angle * std::numbers::pi;
  return {std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 0, 0};
}
// The x angle enters negated: 0.25, or 45 degrees, gives XY = -1, while the y angle keeps its
// sign.
ColorV1Affine ColorFontV1::Skew(double xAngle, double yAngle) {
  return {1, std::tan(yAngle * std::numbers::pi), -std::tan(xAngle * std::numbers::pi), 1, 0, 0};
}
// Moves the centre to the origin, applies m and moves back, so the centre stays put: halving about
// (500, 450) leaves an offset of (250, 225).
ColorV1Affine ColorFontV1::AroundCenter(const ColorV1Affine& m, double cx, double cy) {
  return Compose(Verschiebung(cx, cy), Compose(m, Verschiebung(-cx, -cy)));
}

namespace {

// The fields after the child offset of the transform paints 14 to 31: 'F' F2DOT14, 'W' FWORD.
const char* Felder(std::uint8_t statisch) {
  switch (statisch) {
    case 14: return "WW";
    case 16: return "FF";
    case 18: return "FFWW";
    case 20: return "F";
    case 22: return "FWW";
    case 24: return "F";
    case 26: return "FWW";
    case 28: return "FF";
    case 30: return "FFWW";
  }
  return nullptr;
}

// v holds the fields in the order Felder lists them; uniform scaling uses its one factor for both
// axes. The default branch serves format 30.
ColorV1Affine Matrix(std::uint8_t statisch, const double* v) {
  switch (statisch) {
    case 14: return Verschiebung(v[0], v[1]);
    case 16: return {v[0], 0, 0, v[1], 0, 0};
    case 18: return ColorFontV1::AroundCenter({v[0], 0, 0, v[1], 0, 0}, v[2], v[3]);
    case 20: return {v[0], 0, 0, v[0], 0, 0};
    case 22: return ColorFontV1::AroundCenter({v[0], 0, 0, v[0], 0, 0}, v[1], v[2]);
    case 24: return ColorFontV1::Rotate(v[0]);
    case 26: return ColorFontV1::AroundCenter(ColorFontV1::Rotate(v[0]), v[1], v[2]);
    case 28: return ColorFontV1::Skew(v[0], v[1]);
    default: return ColorFontV1::AroundCenter(ColorFontV1::Skew(v[0], v[1]), v[2], v[3]);
  }
}

// Reads a transform paint; `c` null reads the static formats, otherwise the variable ones.
bool LeseTransform(ByteSpan d, const ColorFontV1::Context* c, std::int64_t pos, std::int64_t& child, ColorV1Affine& m) {
  child = -1;
  m = ColorV1Affine::Identity();
  std::uint8_t format = lesen::U8(d, pos);
  bool variabel = format & 1;
  // Odd formats are the variable ones. A format of the other kind is refused, with child at -1 and
  // m the identity, so callers can try the static reader and then the variable one on the same
  // paint.
  if (format < 12 || format > 31 || variabel != (c != nullptr)) return false;
  std::uint8_t statisch = format & ~1;
  std::int64_t kind = pos + ColorFontV1::U24(d, pos + 1);
  if (statisch == 12) {
    std::int64_t a = pos + ColorFontV1::U24(d, pos + 4);
    m = ColorFontV1::ReadAffine(d, a);
    if (variabel) {
      // The variation index follows the 24 matrix bytes, and the six values take consecutive
      // deltas from it in units of 1/65536.
      std::uint32_t basis = lesen::U32(d, a + 24);
      double* f[] = {&m.XX, &m.YX, &m.XY, &m.YY, &m.Dx, &m.Dy};
      for (int k = 0; k < 6; ++k) *f[k] += c->Delta(basis, k) / 65536.0;
    }
    child = kind;
    return true;
  }
  const char* art = Felder(statisch);
  double v[4] = {};
  int n = 0;
  // The fields are 2 bytes wide from pos + 4 on. The loop leaves n at the field count, which puts
  // the variation index right after the last field: at pos + 12 for format 19.
  for (; art[n]; ++n) v[n] = art[n] == 'F' ? ColorFontV1::F2Dot14(d, pos + 4 + 2 * n) : lesen::S16(d, pos + 4 + 2 * n);
  if (variabel) {
    std::uint32_t basis = lesen::U32(d, pos + 4 + 2 * n);
    for (int k = 0; k < n; ++k) v[k] += c->Delta(basis, k) / (art[k] == 'F' ? 16384.0 : 1.0);
  }
  m = Matrix(statisch, v);
  child = kind;
  return true;
}

}  // namespace

bool ColorFontV1::TryReadTransform(ByteSpan d, std::int64_t pos, std::int64_t& child, ColorV1Affine& transform) {
  return LeseTransform(d, nullptr, pos, child, transform);
}
bool ColorFontV1::TryReadVarTransform(const Context& c, std::int64_t pos, std::int64_t& child,
                                      ColorV1Affine& transform) {
  return LeseTransform(c.Data, &c, pos, child, transform);
}

std::shared_ptr<const std::vector<ColorV1Stop>> ColorFontV1::ReadColorLine(Context& c, std::int64_t pos, bool variable,
                                                                           ColorV1Extend& extend) {
  // operator[] creates the entry on first use, and a null pointer marks it as not yet read. The
  // form is part of the key because the same bytes give different stops at 6 and at 10 bytes each.
  auto& eintrag = c.Farbverlaeufe[{pos, variable}];
  if (eintrag.first) {
    extend = eintrag.second;
    return eintrag.first;
  }
  auto d = c.Data;
  auto e = lesen::U8(d, pos);
  extend = e == 1 ? ColorV1Extend::Repeat : e == 2 ? ColorV1Extend::Reflect : ColorV1Extend::Pad;
  std::int64_t n = lesen::U16(d, pos + 1);
  std::int64_t schritt = variable ? 10 : 6;
  // The whole block is checked before reserve, so a large count costs memory only where the bytes
  // exist.
  if (!Innerhalb(d, pos + 3, n * schritt)) lesen::Ausserhalb();
  c.StopBytes += n * schritt;
  if (c.StopBytes > static_cast<std::int64_t>(d.size())) lesen::Ausserhalb();
  auto stops = std::make_shared<std::vector<ColorV1Stop>>();
  stops->reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    std::int64_t s = pos + 3 + i * schritt;
    double offset = F2Dot14(d, s), alpha = F2Dot14(d, s + 4);
    if (variable) {
      std::uint32_t basis = lesen::U32(d, s + 6);
      offset += c.Delta(basis, 0) / 16384.0;
      alpha += c.Delta(basis, 1) / 16384.0;
    }
    auto f = Eintrag(c, lesen::U16(d, s + 2));
    stops->push_back({offset, f.R, f.G, f.B, f.A * alpha});
  }
  eintrag = {std::move(stops), extend};
  return eintrag.first;
}

// Follows transforms down to a solid or gradient paint, with t as the product of those passed.
// Returns false and leaves fill untouched beyond the depth limit, at a negative position or at a
// paint that is neither fill nor transform.
bool ColorFontV1::TryResolveFill(Context& c, std::int64_t pos, const ColorV1Affine& t, std::int32_t depth,
                                 ColorV1Fill& fill) {
  if (depth > kMaxTiefe || pos < 0) return false;
  auto d = c.Data;
  std::uint8_t format = lesen::U8(d, pos);
  auto wert = [&](std::int64_t o) { return static_cast<double>(lesen::S16(d, pos + o)); };
  switch (format) {
    case 2:
    case 3: {
      double alpha = F2Dot14(d, pos + 3);
      if (format == 3) alpha += c.Delta(lesen::U32(d, pos + 5), 0) / 16384.0;
      auto f = Eintrag(c, lesen::U16(d, pos + 1));
      // The paint's alpha multiplies the palette colour's own: 0.5 on an entry with 128/255 gives
      // about 0.251.
      fill = ColorV1Fill::Solid(f.R, f.G, f.B, f.A * alpha);
      return true;
    }
    case 4:
    case 5: {
      double v[6];
      for (int k = 0; k < 6; ++k) v[k] = wert(4 + 2 * k);
      if (format == 5) {
        std::uint32_t basis = lesen::U32(d, pos + 16);
        for (int k = 0; k < 6; ++k) v[k] += c.Delta(basis, k);
      }
      ColorV1Fill f;
      f.Kind = ColorV1FillKind::LinearGradient;
      f.A = 1;
      std::tie(f.X0, f.Y0) = t.Apply(v[0], v[1]);
      std::tie(f.X1, f.Y1) = t.Apply(v[2], v[3]);
      std::tie(f.X2, f.Y2) = t.Apply(v[4], v[5]);
      f.Stops = ReadColorLine(c, pos + U24(d, pos + 1), format == 5, f.Extend);
      fill = f;
      return true;
    }
    case 6:
    case 7: {
      // The values are in file order, x, y and radius per circle, which is also the order of their
      // deltas. Radii are read unsigned, coordinates signed.
      double v[6] = {wert(4),  wert(6),  static_cast<double>(lesen::U16(d, pos + 8)),
                     wert(10), wert(12), static_cast<double>(lesen::U16(d, pos + 14))};
      if (format == 7) {
        std::uint32_t basis = lesen::U32(d, pos + 16);
        for (int k = 0; k < 6; ++k) v[k] += c.Delta(basis, k);
      }
      ColorV1Fill f;
      f.Kind = ColorV1FillKind::RadialGradient;
      f.A = 1;
      std::tie(f.X0, f.Y0) = t.Apply(v[0], v[1]);
      std::tie(f.X1, f.Y1) = t.Apply(v[3], v[4]);
      // A radius is a length, so translation leaves it alone. Under uneven scaling the circle
      // stays a circle and takes the mean scale: 400 under 1.5 by 0.5 becomes about 346.4.
      f.R0 = v[2] * t.MeanScale();
      f.R1 = v[5] * t.MeanScale();
      f.Stops = ReadColorLine(c, pos + U24(d, pos + 1), format == 7, f.Extend);
      fill = f;
      return true;
    }
    case 8:
    case 9: {
      double cx = wert(4), cy = wert(6), a0 = F2Dot14(d, pos + 8), a1 = F2Dot14(d, pos + 10);
      if (format == 9) {
        std::uint32_t basis = lesen::U32(d, pos + 12);
        cx += c.Delta(basis, 0);
        cy += c.Delta(basis, 1);
        a0 += c.Delta(basis, 2) / 16384.0;
        a1 += c.Delta(basis, 3) / 16384.0;
      }
      auto [x, y] = t.Apply(cx, cy);
      ColorV1Extend extend;
      auto stops = ReadColorLine(c, pos + U24(d, pos + 1), format == 9, extend);
      // Stored angles are half turns shifted by one: -1 is 0 degrees, 0 is 180 and 1 is 360.
      fill = ColorV1Fill::Sweep(x, y, (a0 + 1) * 180, (a1 + 1) * 180, std::move(stops), extend);
      return true;
    }
    default: break;
  }
  std::int64_t kind;
  ColorV1Affine m;
  // m goes on the inner side, so the transform nearest the fill acts on its points first.
  if (TryReadTransform(d, pos, kind, m) || TryReadVarTransform(c, pos, kind, m))
    return TryResolveFill(c, kind, Compose(t, m), depth + 1, fill);
  return false;
}

// Binary search over 6-byte records behind a 4-byte count, so the records must be sorted by glyph
// id. The stored offset counts from the start of the list; -1 means the glyph has no paint.
std::int64_t ColorFontV1::FindBaseGlyphPaint(ByteSpan d, std::int64_t liste, std::int32_t glyphId) {
  auto anzahl = static_cast<std::int32_t>(lesen::U32(d, liste));
  std::int32_t lo = 0, hi = anzahl - 1;
  while (lo <= hi) {
    std::int32_t mitte = static_cast<std::int32_t>((static_cast<std::int64_t>(lo) + hi) / 2);
    std::int64_t r = liste + 4 + 6 * static_cast<std::int64_t>(mitte);
    std::int32_t g = lesen::U16(d, r);
    if (g == glyphId) return liste + lesen::U32(d, r + 2);
    if (g < glyphId)
      lo = mitte + 1;
    else
      hi = mitte - 1;
  }
  return -1;
}

void ColorFontV1::Walk(Context& c, std::int64_t pos, const ColorV1Affine& t, std::int32_t depth,
                       ColorV1CompositeMode mode) {
  // Paints may lead back to an ancestor or to themselves, and the depth limit ends such loops. A
  // glyph reference that finds no paint arrives here as -1.
  if (depth > kMaxTiefe || pos < 0) return;
  // Depth alone would still allow up to 255 children at many levels, so visits are counted as
  // well. Resetting to 0 makes later calls fail too without the counter running down further.
  if (--c.Budget < 0) {
    c.Budget = 0;
    return;
  }
  auto d = c.Data;
  std::uint8_t format = lesen::U8(d, pos);
  switch (format) {
    case 1: {
      std::int64_t anzahl = lesen::U8(d, pos + 1);
      std::int64_t erste = lesen::U32(d, pos + 2);
      if (c.LayerList < 0) return;
      // Offsets count from the layer list and start after its 4-byte count, so entry 3 is at byte
      // 16. Walking in stored order keeps the first layer lowest.
      for (std::int64_t i = 0; i < anzahl; ++i)
        Walk(c, c.LayerList + lesen::U32(d, c.LayerList + 4 + 4 * (erste + i)), t, depth + 1, mode);
      return;
    }
    case 10: {
      std::int64_t kind = pos + U24(d, pos + 1);
      std::int32_t glyph = lesen::U16(d, pos + 4);
      ColorV1Fill fill;
      // The fill starts from the identity while t goes into the layer: transforms above the glyph
      // paint belong to the whole layer, those below it move the fill alone. The fill's depth
      // starts again at 0.
      if (TryResolveFill(c, kind, ColorV1Affine::Identity(), 0, fill)) c.Result.push_back({glyph, fill, t, mode});
      return;
    }
    case 11: {
      auto wurzel = FindBaseGlyphPaint(d, c.BaseGlyphList, lesen::U16(d, pos + 1));
      Walk(c, wurzel, t, depth + 1, mode);
      return;
    }
    case 32: {
      std::int64_t quelle = pos + U24(d, pos + 1);
      auto modus = static_cast<ColorV1CompositeMode>(lesen::U8(d, pos + 4));
      std::int64_t hinten = pos + U24(d, pos + 5);
      // The backdrop goes first because later layers lie on top. It keeps the inherited mode, and
      // the source takes this paint's own.
      Walk(c, hinten, t, depth + 1, mode);
      Walk(c, quelle, t, depth + 1, modus);
      return;
    }
    default: break;
  }
  std::int64_t kind;
  ColorV1Affine m;
  if (TryReadTransform(d, pos, kind, m) || TryReadVarTransform(c, pos, kind, m))
    Walk(c, kind, Compose(t, m), depth + 1, mode);
}

bool ColorFontV1::IsColorV1(const TrueTypeFont::Zeiger& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  std::int64_t laenge = 0;
  auto colr = ColorFont::Tabelle(*font, "COLR", &laenge);
  if (colr < 0 || laenge <= 1) return false;
  return lesen::U16(font->FontData(), colr) != 0;
}

std::vector<ColorV1Layer> ColorFontV1::Layers(const TrueTypeFont::Zeiger& font, std::int32_t glyphId,
                                              std::int32_t paletteIndex, std::span<const double> coordinates) {
  if (!font) throw basis::ArgumentNullFehler("font");
  std::int64_t laenge = 0;
  auto colr = ColorFont::Tabelle(*font, "COLR", &laenge);
  auto cpal = ColorFont::Tabelle(*font, "CPAL");
  if (colr < 0 || laenge <= 1 || cpal < 0) return {};
  auto d = font->FontData();
  if (lesen::U16(d, colr) == 0) return {};
  Context c;
  c.Data = d;
  try {
    c.Palette = ColorFont::ReadPalette(d, cpal, paletteIndex);
    c.BaseGlyphList = colr + lesen::U32(d, colr + 14);
    std::int64_t layerList = lesen::U32(d, colr + 18);
    // An offset of 0 means there is no layer list; -1 makes Walk skip paints that refer to it.
    c.LayerList = layerList ? colr + layerList : -1;
    auto wurzel = FindBaseGlyphPaint(d, c.BaseGlyphList, glyphId);
    if (wurzel < 0) return {};
    // The variation offsets at 26 and 30 end at byte 34, so a shorter table has none. Without
    // coordinates the store stays unset and Delta returns 0.
    if (laenge >= 34 && !coordinates.empty()) {
      std::int64_t store = lesen::U32(d, colr + 30);
      std::int64_t map = lesen::U32(d, colr + 26);
      if (store) c.Store = ItemVariationStore::Parse(d, colr + store, map ? colr + map : 0);
      c.Coordinates.assign(coordinates.begin(), coordinates.end());
      if (c.Store) c.Scalars = c.Store->RegionScalars(c.Coordinates);
    }
    Walk(c, wurzel, ColorV1Affine::Identity(), 0, ColorV1CompositeMode::SrcOver);
  } catch (const basis::ArgumentFehler&) {
  } catch (const basis::OperationFehler&) {
  }
  // Result is a member, so without std::move the return would copy it.
  return std::move(c.Result);
}

}  // namespace varnek::fonts
