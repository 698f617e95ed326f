// Type 2 charstrings: drawn into a sink and measured exactly. Hints are only counted so that
// hintmask bytes can be skipped; widths are recognised and dropped.
#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Fehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/CffDaten.h"
#include "fonts/cff/CffZahlen.h"

namespace varnek::fonts {

namespace {

// Runs a glyph's Type 2 charstring byte by byte, keeping operands and current point in a
// CharStringState that nested subroutine calls share. Drawing operators go through Zeichner, which
// turns relative deltas into absolute points for a BoundsAccumulator; that widens its box and
// forwards the segments to the sink if there is one. Seac restarts the interpreter with a fresh
// state for each component but keeps the accumulator, so both parts land in one box. Malformed
// data throws from any depth, and RunCff, which the measuring and outline calls share, turns the
// two exception types into false.
[[noreturn]] void Kaputt(const char* nachricht) { throw basis::DatenFehler(nachricht); }
[[noreturn]] void ZuWenigOperanden() {
  throw basis::BereichFehler("Der CharString-Operator hat zu wenige Operanden.", "operands");
}

constexpr const char* kJenseits = "CFF: Zugriff jenseits der Tabelle.";

}  // namespace

class GlyphBoundsReader::BoundsAccumulator {
public:
  explicit BoundsAccumulator(IGlyphOutlineSink* sink) : sink_(sink) {}

  void Point(double x, double y) {
    any_ = true;
    Weite(0, x);
    Weite(1, y);
  }
  void MoveTo(double x, double y) {
    Point(x, y);
    if (sink_) sink_->MoveTo(x, y);
  }
  void LineTo(double x, double y) {
    Point(x, y);
    if (sink_) sink_->LineTo(x, y);
  }
  // Both ends enter the box before the control points are tested against it. A cubic stays within
  // the hull of its four points, which is why control points inside the box need no root search.
  void Cubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
    Point(x0, y0);
    Point(x3, y3);
    // Control points inside the box so far cannot widen it: the roots are only needed
    // when one lies outside.
    if (Ausserhalb(0, x1) || Ausserhalb(0, x2)) IncludeExtrema(x0, x1, x2, x3, 0);
    if (Ausserhalb(1, y1) || Ausserhalb(1, y2)) IncludeExtrema(y0, y1, y2, y3, 1);
    if (sink_) sink_->CubicTo(x1, y1, x2, y2, x3, y3);
  }
  // Solves the derivative divided by 3, a*t^2 + b*t + c = 0, for one axis. For 0, 100, 100, 0 the
  // term a vanishes, b is -200 and c is 100, so t is 0.5 and the curve peaks at 75, not at 100.
  void IncludeExtrema(double p0, double p1, double p2, double p3, int achse) {
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    if (std::abs(a) < 1e-12) {
      if (std::abs(b) >= 1e-12) AddRoot(-c / b, p0, p1, p2, p3, achse);
      return;
    }
    const double d = b * b - 4 * a * c;
    if (d < 0) return;
    const double w = std::sqrt(d);
    AddRoot((-b + w) / (2 * a), p0, p1, p2, p3, achse);
    AddRoot((-b - w) / (2 * a), p0, p1, p2, p3, achse);
  }
  void AddRoot(double t, double p0, double p1, double p2, double p3, int achse) {
    if (!(t > 0 && t < 1)) return;
    const double u = 1 - t;
    Weite(achse, u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
  }

  bool Any() const noexcept { return any_; }
  // The limits start inverted so that the first point sets both; they mean nothing until Any() is
  // true.
  double min[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  double max[2] = {-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};

private:
  void Weite(int achse, double v) {
    min[achse] = std::min(min[achse], v);
    max[achse] = std::max(max[achse], v);
  }
  bool Ausserhalb(int achse, double v) const { return !(v >= min[achse] && v <= max[achse]); }

  IGlyphOutlineSink* sink_;
  bool any_ = false;
};

// State of one charstring run, passed by reference to the subroutines it calls, so that stack,
// point, stem count and ended flag survive call and return. localSubrs points into cffDaten_ and
// owns nothing.
struct GlyphBoundsReader::CharStringState {
  std::vector<double> stack;
  const std::vector<IndexEntry>* localSubrs = nullptr;
  std::int32_t localBias = 107;
  double x = 0, y = 0;
  std::int32_t stems = 0;
  std::int32_t operationen = 0;
  bool widthSeen = false;
  bool ended = false;

  std::size_t n() const noexcept { return stack.size(); }
  double operator[](std::size_t i) const noexcept { return stack[i]; }
};

namespace {

using State = GlyphBoundsReader::CharStringState;

}  // namespace

GlyphBoundsReader::CharStringState GlyphBoundsReader::NeuerZustand(std::int32_t glyph) const {
  CharStringState s;
  s.stack.reserve(48);
  s.localSubrs = &cffDaten_->localSubrs;
  s.localBias = cffDaten_->localBias;
  if (cffDaten_->cid) {
    // A glyph without an fdSelect entry falls back to index 0, and an index beyond fdSubrs leaves
    // the font-wide list in place.
    const std::size_t fd = glyph >= 0 && static_cast<std::size_t>(glyph) < cffDaten_->fdSelect.size()
                               ? cffDaten_->fdSelect[static_cast<std::size_t>(glyph)]
                               : 0;
    if (fd < cffDaten_->fdSubrs.size()) {
      s.localSubrs = &cffDaten_->fdSubrs[fd];
      s.localBias = cffDaten_->fdBias[fd];
    }
  }
  return s;
}

namespace {

// The drawing operators; each reads the whole stack of its state.
struct Zeichner {
  GlyphBoundsReader::BoundsAccumulator& acc;
  State& s;

  void Move() { acc.MoveTo(s.x, s.y); }
  void Line(double dx, double dy) {
    s.x += dx;
    s.y += dy;
    acc.LineTo(s.x, s.y);
  }
  void Curve(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
    const double x0 = s.x, y0 = s.y;
    const double x1 = x0 + dx1, y1 = y0 + dy1, x2 = x1 + dx2, y2 = y1 + dy2, x3 = x2 + dx3, y3 = y2 + dy3;
    acc.Cubic(x0, y0, x1, y1, x2, y2, x3, y3);
    s.x = x3;
    s.y = y3;
  }
  // More than k operands before the first move reveal a leading width: 50 10 20 with k = 2 drops
  // 50 and moves by 10, 20. widthSeen is set either way, so later surplus operands are not taken
  // for a width.
  void Width(std::size_t k) {
    if (!s.widthSeen && s.n() > k) s.stack.erase(s.stack.begin());
    s.widthSeen = true;
  }
  // Stems come in pairs, so an odd count betrays the width. It need not be erased, because the
  // halving drops it: 5 operands give 2 stems.
  void CountStems() {
    if (!s.widthSeen && s.n() % 2 == 1) s.widthSeen = true;
    s.stems += static_cast<std::int32_t>(s.n() / 2);
  }
  void RLineto() {
    for (std::size_t i = 0; i + 2 <= s.n(); i += 2) Line(s[i], s[i + 1]);
  }
  void AlternatingLineto(bool horizontal) {
    for (std::size_t i = 0; i < s.n(); ++i, horizontal = !horizontal) horizontal ? Line(s[i], 0) : Line(0, s[i]);
  }
  void RrCurveto(std::size_t erster, std::size_t ende) {
    for (std::size_t i = erster; i + 6 <= ende; i += 6) Curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
  }
  // An odd count means a leading dx1 for the first curve only; the loop step resets it to 0, so
  // later curves start vertically.
  void VvCurveto() {
    std::size_t i = 0;
    double dx1 = 0;
    if (s.n() % 2 == 1) dx1 = s[i++];
    for (; i + 4 <= s.n(); i += 4, dx1 = 0) Curve(dx1, s[i], s[i + 1], s[i + 2], 0, s[i + 3]);
  }
  void HhCurveto() {
    std::size_t i = 0;
    double dy1 = 0;
    if (s.n() % 2 == 1) dy1 = s[i++];
    for (; i + 4 <= s.n(); i += 4, dy1 = 0) Curve(s[i], dy1, s[i + 1], s[i + 2], s[i + 3], 0);
  }
  // Curves take four operands and alternate their starting direction. When exactly five remain,
  // the fifth is the end delta that is otherwise 0: of 9 operands the first curve uses 4 and the
  // last uses 5.
  void AlternatingCurveto(bool horizontal) {
    for (std::size_t i = 0; s.n() - i >= 4; horizontal = !horizontal) {
      const double letzte = s.n() - i == 5 ? s[i + 4] : 0;
      if (horizontal)
        Curve(s[i], 0, s[i + 1], s[i + 2], letzte, s[i + 3]);
      else
        Curve(0, s[i], s[i + 1], s[i + 2], s[i + 3], letzte);
      i += s.n() - i == 5 ? 5 : 4;
    }
  }
  void RCurveline() {
    // Checked before the subtraction, because n() is unsigned and n() - 2 would wrap to a huge
    // value.
    if (s.n() < 2) ZuWenigOperanden();
    RrCurveto(0, s.n() - 2);
    Line(s[s.n() - 2], s[s.n() - 1]);
  }
  void RLinecurve() {
    std::size_t i = 0;
    // Lines are drawn until six operands are left for the curve: 10 operands give two lines and
    // one curve.
    for (; s.n() - i > 6; i += 2) Line(s[i], s[i + 1]);
    RrCurveto(i, s.n());
  }
  void Flex() {
    if (s.n() < 12) return;
    Curve(s[0], s[1], s[2], s[3], s[4], s[5]);
    Curve(s[6], s[7], s[8], s[9], s[10], s[11]);
  }
  void Hflex() {
    if (s.n() < 7) return;
    Curve(s[0], 0, s[1], s[2], s[3], 0);
    Curve(s[4], 0, s[5], -s[2], s[6], 0);
  }
  void Hflex1() {
    if (s.n() < 9) return;
    Curve(s[0], s[1], s[2], s[3], s[4], 0);
    // The last dy negates the sum of the other vertical deltas, so the flex ends at the height
    // where it began.
    Curve(s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
  }
  void Flex1() {
    if (s.n() < 11) return;
    const double sx = s[0] + s[2] + s[4] + s[6] + s[8], sy = s[1] + s[3] + s[5] + s[7] + s[9];
    Curve(s[0], s[1], s[2], s[3], s[4], s[5]);
    // The single last operand runs along the axis with the larger total travel, and the other axis
    // returns to its start. With sx = 50 and sy = 4 the final step is s[10] in x and -4 in y
    // overall.
    if (std::abs(sx) > std::abs(sy))
      Curve(s[6], s[7], s[8], s[9], s[10], -sy);
    else
      Curve(s[6], s[7], s[8], s[9], -sx, s[10]);
  }
};

}  // namespace

// Runs one byte range of the table up to its end, a return or an endchar. An endchar inside a
// subroutine sets s.ended, which stops the loops of the callers as well.
void GlyphBoundsReader::Interpret(std::int64_t start, std::int64_t length, BoundsAccumulator& acc, CharStringState& s,
                                  int depth) const {
  if (depth > kCffMaxTiefe) Kaputt("CFF: CharString-Rekursion zu tief.");
  const ByteSpan t(cffDaten_->tabelle);
  const std::int64_t groesse = static_cast<std::int64_t>(t.size());
  if (start < 0 || length < 0 || start > groesse || length > groesse - start)
    Kaputt("CFF: CharString ausserhalb der Tabelle.");
  const std::int64_t ende = start + length;
  const std::uint8_t* d = t.data();
  Zeichner z{acc, s};
  std::int64_t p = start;
  while (p < ende && !s.ended) {
    // Operands count too, and the counter lives in the state, so nested subroutine calls draw on
    // one budget. The depth limit alone would not bound subroutines that call others many times.
    if (++s.operationen > kCffMaxOperationen) Kaputt("CFF: zu viele CharString-Operationen.");
    const std::uint8_t b0 = d[p];
    if (b0 >= 32) {
      double v;
      // One byte covers -107 to 107 and two bytes reach out to 1131 either way: 247, 0 gives 108
      // and 251, 0 gives -108.
      if (b0 <= 246) {
        v = b0 - 139;
        p += 1;
      } else if (b0 <= 254) {
        if (p + 1 >= groesse) Kaputt(kJenseits);
        const int b1 = d[p + 1];
        v = b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108;
        p += 2;
      } else {
        if (p + 4 >= groesse) Kaputt(kJenseits);
        // A 16.16 fixed-point number, assembled unsigned before the sign is restored: bytes 00 01
        // 80 00 make 98304, which is 1.5.
        const auto roh = static_cast<std::int32_t>((std::uint32_t{d[p + 1]} << 24) | (std::uint32_t{d[p + 2]} << 16) |
                                                   (std::uint32_t{d[p + 3]} << 8) | d[p + 4]);
        v = roh / 65536.0;
        p += 5;
      }
      s.stack.push_back(v);
      continue;
    }
    if (b0 == 28) {
      if (p + 2 >= groesse) Kaputt(kJenseits);
      s.stack.push_back(static_cast<std::int16_t>((d[p + 1] << 8) | d[p + 2]));
      p += 3;
      continue;
    }
    ++p;
    switch (b0) {
      case 1:
      case 3:
      case 18:
      case 23: z.CountStems(); break;
      case 19:
      case 20: {
        // Operands still on the stack are implied stems and must be counted before the mask is
        // sized. It holds one bit per stem, rounded up, so 9 stems take 2 bytes; a wrong count
        // would make mask bytes run as operators.
        z.CountStems();
        const std::int64_t maske = (std::int64_t{s.stems} + 7) / 8;
        if (p + maske > ende) Kaputt("CFF: hintmask jenseits des CharStrings.");
        p += maske;
        break;
      }
      case 21:
        z.Width(2);
        if (s.n() < 2) ZuWenigOperanden();
        s.x += s[s.n() - 2];
        s.y += s[s.n() - 1];
        z.Move();
        break;
      case 22:
        z.Width(1);
        if (s.n() < 1) ZuWenigOperanden();
        s.x += s[s.n() - 1];
        z.Move();
        break;
      case 4:
        z.Width(1);
        if (s.n() < 1) ZuWenigOperanden();
        s.y += s[s.n() - 1];
        z.Move();
        break;
      case 5: z.RLineto(); break;
      case 6: z.AlternatingLineto(true); break;
      case 7: z.AlternatingLineto(false); break;
      case 8: z.RrCurveto(0, s.n()); break;
      case 24: z.RCurveline(); break;
      case 25: z.RLinecurve(); break;
      case 26: z.VvCurveto(); break;
      case 27: z.HhCurveto(); break;
      case 30: z.AlternatingCurveto(false); break;
      case 31: z.AlternatingCurveto(true); break;
      // continue skips the clear below: operands under the index belong to the subroutine, and
      // what it leaves on the stack goes back to the caller.
      case 10: CallSubr(acc, s, depth, *s.localSubrs, s.localBias); continue;
      case 29: CallSubr(acc, s, depth, cffDaten_->globalSubrs, cffDaten_->globalBias); continue;
      case 11: return;
      case 14: {
        if (!s.widthSeen && (s.n() == 1 || s.n() == 5)) s.widthSeen = true;
        s.ended = true;
        // Four trailing operands ask for an accented glyph. Reading them from the end passes over
        // a leading width.
        if (s.n() >= 4) {
          const std::size_t n = s.n();
          Seac(acc, s[n - 4], s[n - 3], cff::Ganzzahl(s[n - 2]), cff::Ganzzahl(s[n - 1]), depth);
        }
        return;
      }
      case 12: {
        if (p >= groesse) Kaputt(kJenseits);
        const std::uint8_t b1 = d[p++];
        if (b1 == 34)
          z.Hflex();
        else if (b1 == 35)
          z.Flex();
        else if (b1 == 36)
          z.Hflex1();
        else if (b1 == 37)
          z.Flex1();
        break;
      }
      default:  // reserved
        break;
    }
    s.stack.clear();
  }
}

// Operands are stored less the bias: with a bias of 107, operand -107 picks entry 0. The index is
// popped first, so the subroutine sees only its own arguments.
void GlyphBoundsReader::CallSubr(BoundsAccumulator& acc, CharStringState& s, int depth,
                                 const std::vector<IndexEntry>& entries, std::int32_t bias) const {
  if (s.stack.empty()) Kaputt("CFF: callsubr ohne Index.");
  const std::int64_t index = std::int64_t{bias} + cff::Ganzzahl(s.stack.back());
  s.stack.pop_back();
  if (index < 0 || index >= static_cast<std::int64_t>(entries.size())) Kaputt("CFF: Subroutinen-Index ausserhalb.");
  const IndexEntry& e = entries[static_cast<std::size_t>(index)];
  Interpret(e.start, e.length, acc, s, depth + 1);
}

// Draws the base at the origin and the accent at adx, ady. Each gets a fresh state because stems,
// width and local subroutines are its own, while depth carries on and bounds components that end
// in seac themselves.
void GlyphBoundsReader::Seac(BoundsAccumulator& acc, double adx, double ady, std::int32_t baseCode,
                             std::int32_t accentCode, int depth) const {
  if (!cffDaten_->standardGids) return;
  const auto& gids = *cffDaten_->standardGids;
  const std::int64_t anzahl = static_cast<std::int64_t>(cffDaten_->charStrings.size());
  const struct {
    std::int32_t code;
    double dx, dy;
  } teile[] = {{baseCode, 0, 0}, {accentCode, adx, ady}};
  for (const auto& teil : teile) {
    const std::int32_t gid = teil.code >= 0 && teil.code <= 255 ? gids[static_cast<std::size_t>(teil.code)] : 0;
    // Codes outside 0 to 255 also arrive here as 0; such a component is left out and the other is
    // still drawn.
    if (gid <= 0 || gid >= anzahl) continue;
    CharStringState s = NeuerZustand(gid);
    s.x = teil.dx;
    s.y = teil.dy;
    const IndexEntry& e = cffDaten_->charStrings[static_cast<std::size_t>(gid)];
    Interpret(e.start, e.length, acc, s, depth + 1);
  }
}

// Segments reach the sink during interpretation, so it may hold part of a glyph when this returns
// false. A glyph that draws nothing, such as a space, also yields false.
bool GlyphBoundsReader::RunCff(std::int32_t glyph, BoundsAccumulator& acc) const {
  if (glyph < 0 || glyph >= CffGlyphCount()) return false;
  CharStringState s = NeuerZustand(glyph);
  const IndexEntry& e = cffDaten_->charStrings[static_cast<std::size_t>(glyph)];
  try {
    Interpret(e.start, e.length, acc, s, 0);
  } catch (const basis::DatenFehler&) {
    return false;
  } catch (const basis::BereichFehler&) {
    return false;
  }
  return acc.Any();
}

bool GlyphBoundsReader::TryGetCffExactBounds(std::int32_t glyph, double& xMin, double& yMin, double& xMax,
                                             double& yMax) const {
  xMin = yMin = xMax = yMax = 0;
  if (!cffDaten_) return false;
  BoundsAccumulator acc(nullptr);
  if (!RunCff(glyph, acc)) return false;
  xMin = acc.min[0];
  yMin = acc.min[1];
  xMax = acc.max[0];
  yMax = acc.max[1];
  return true;
}

bool GlyphBoundsReader::TryGetCffBounds(std::int32_t glyph, GlyphBox& box) const {
  box = {};
  double x0, y0, x1, y1;
  if (!TryGetCffExactBounds(glyph, x0, y0, x1, y1)) return false;
  auto runde = [](double v) { return cff::Ganzzahl(std::nearbyint(v)); };
  box = {runde(x0), runde(y0), runde(x1), runde(y1)};
  return true;
}

bool GlyphBoundsReader::TryGetCffOutline(std::int32_t glyph, IGlyphOutlineSink& sink) const {
  BoundsAccumulator acc(&sink);
  return RunCff(glyph, acc);
}

}  // namespace varnek::fonts
