// CFF outlines: the Type 2 interpreter draws into a sink and the accumulator measures exactly;
// seac composes accented glyphs from the Standard Encoding's glyphs.
#include <algorithm>
#include <cmath>
#include <limits>

#include "basis/Fehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/CffData.h"
#include "fonts/cff/CffNumbers.h"
#include "fonts/cff/Type2Interpreter.h"

namespace varnek::fonts {

// Measures and draws CFF glyphs by handing charstring execution to Type2Interpreter, with
// BoundsAccumulator as the pen that receives the segments. RunCff builds a state, runs Interpret
// and reports the tokens spent through Berechne. An accented glyph shows up as s.seac after
// execution, and Seac then runs base and accent with new states against the same accumulator, so
// box, sink and token count carry across. The bounds calls pass no sink, while the outline call
// passes the caller's.
class GlyphBoundsReader::BoundsAccumulator final : public cff::Type2Pen {
public:
  explicit BoundsAccumulator(IGlyphOutlineSink* sink) : sink_(sink) {}

  void Point(double x, double y) {
    any_ = true;
    Weite(0, x);
    Weite(1, y);
  }
  void MoveTo(double x, double y) override {
    Point(x, y);
    if (sink_) sink_->MoveTo(x, y);
  }
  void LineTo(double x, double y) override {
    Point(x, y);
    if (sink_) sink_->LineTo(x, y);
  }
  void Curve(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) override {
    Point(x0, y0);
    Point(x3, y3);
    // Control points inside the box so far cannot widen it: the roots are only needed
    // when one lies outside.
    if (Ausserhalb(0, x1) || Ausserhalb(0, x2)) IncludeExtrema(x0, x1, x2, x3, 0);
    if (Ausserhalb(1, y1) || Ausserhalb(1, y2)) IncludeExtrema(y0, y1, y2, y3, 1);
    if (sink_) sink_->CubicTo(x1, y1, x2, y2, x3, y3);
  }
  // An S-shaped axis has two inner extrema: 0, 90, -90, 0 gives a = 540, b = -540 and c = 90, with
  // roots near 0.21 and 0.79 and values of about 26 and -26.
  void IncludeExtrema(double p0, double p1, double p2, double p3, int achse) {
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    if (std::abs(a) < 1e-12) {
      if (std::abs(b) >= 1e-12) AddRoot(-c / b, p0, p1, p2, p3, achse);
      return;
    }
    const double d = b * b - 4 * a * c;
    // Without a real root the axis runs in one direction, so the end points already bound it.
    if (d < 0) return;
    const double w = std::sqrt(d);
    AddRoot((-b + w) / (2 * a), p0, p1, p2, p3, achse);
    AddRoot((-b - w) / (2 * a), p0, p1, p2, p3, achse);
  }
  void AddRoot(double t, double p0, double p1, double p2, double p3, int achse) {
    // t = 0 and t = 1 are the end points, which Curve has entered already; roots beyond them lie
    // off the drawn piece.
    if (!(t > 0 && t < 1)) return;
    const double u = 1 - t;
    Weite(achse, u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
  }

  bool Any() const noexcept { return any_; }
  // Counts down the tokens of every run of the request; what the face is charged.
  static constexpr std::int64_t kVoll = std::int64_t{1} << 60;
  std::int64_t rest = kVoll;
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

struct GlyphBoundsReader::CharStringState : cff::Type2State {};

GlyphBoundsReader::CharStringState GlyphBoundsReader::NeuerZustand(std::int32_t glyph) const {
  CharStringState s;
  s.stack.reserve(48);
  s.local = {&cffData_->localSubrs, cffData_->localBias};
  if (cffData_->cid) {
    const std::size_t fd = glyph >= 0 && static_cast<std::size_t>(glyph) < cffData_->fdSelect.size()
                               ? cffData_->fdSelect[static_cast<std::size_t>(glyph)]
                               : 0;
    // Replaces list and bias together, since an index is only meaningful with the bias of its own
    // list.
    if (fd < cffData_->fdSubrs.size()) s.local = {&cffData_->fdSubrs[fd], cffData_->fdBias[fd]};
  }
  return s;
}

void GlyphBoundsReader::Interpret(std::int64_t start, std::int64_t length, BoundsAccumulator& acc, CharStringState& s,
                                  int depth) const {
  // The interpreter is a temporary, so whatever must outlast a run lives in s and acc. Passing
  // acc.rest by address lets seac components go on counting where the accented glyph stopped.
  cff::Type2Interpreter(cff::Format::Cff, cffData_->tabelle, {&cffData_->globalSubrs, cffData_->globalBias}, acc,
                        nullptr, &acc.rest)
      .Execute(start, length, s, depth);
  // Composition starts only after Execute has returned, and the recorded depth is passed on so
  // that Seac's depth + 1 keeps counting nested compositions.
  if (s.seac) Seac(acc, s.seac->adx, s.seac->ady, s.seac->base, s.seac->accent, s.seac->depth);
}

void GlyphBoundsReader::Seac(BoundsAccumulator& acc, double adx, double ady, std::int32_t baseCode,
                             std::int32_t accentCode, int depth) const {
  if (!cffData_->standardGids) return;
  const auto& gids = *cffData_->standardGids;
  const std::int64_t anzahl = static_cast<std::int64_t>(cffData_->charStrings.size());
  const struct {
    std::int32_t code;
    double dx, dy;
  } teile[] = {{baseCode, 0, 0}, {accentCode, adx, ady}};
  for (const auto& teil : teile) {
    const std::int32_t gid = teil.code >= 0 && teil.code <= 255 ? gids[static_cast<std::size_t>(teil.code)] : 0;
    // Glyph 0 counts as missing, so an unmapped code drops its component without failing the whole
    // glyph.
    if (gid <= 0 || gid >= anzahl) continue;
    CharStringState s = NeuerZustand(gid);
    s.x = teil.dx;
    s.y = teil.dy;
    const IndexEntry& e = cffData_->charStrings[static_cast<std::size_t>(gid)];
    Interpret(e.start, e.length, acc, s, depth + 1);
  }
}

bool GlyphBoundsReader::RunCff(std::int32_t glyph, BoundsAccumulator& acc, Art art) const {
  if (glyph < 0 || glyph >= CffGlyphCount() || Erschoepft()) return false;
  CharStringState s = NeuerZustand(glyph);
  const IndexEntry& e = cffData_->charStrings[static_cast<std::size_t>(glyph)];
  bool gut = true;
  try {
    Interpret(e.start, e.length, acc, s, 0);
  } catch (const basis::DatenFehler&) {
    gut = false;
  } catch (const basis::BereichFehler&) {
    gut = false;
  }
  // Reached after a caught failure too, so a broken glyph is still charged for the tokens it used.
  // The early return above charges nothing.
  Berechne(art, glyph, 0, BoundsAccumulator::kVoll - acc.rest);
  return gut && acc.Any();
}

bool GlyphBoundsReader::TryGetCffExactBounds(std::int32_t glyph, double& xMin, double& yMin, double& xMax,
                                             double& yMax) const {
  // Zeroed up front, so a failed call leaves zeros rather than a partly measured box.
  xMin = yMin = xMax = yMax = 0;
  if (!cffData_) return false;
  BoundsAccumulator acc(nullptr);
  if (!RunCff(glyph, acc, Art::Kasten)) return false;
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
  // In the default rounding mode halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes
  // 12.
  auto runde = [](double v) { return cff::Ganzzahl(std::nearbyint(v)); };
  box = {runde(x0), runde(y0), runde(x1), runde(y1)};
  return true;
}

bool GlyphBoundsReader::TryGetCffOutline(std::int32_t glyph, IGlyphOutlineSink& sink) const {
  BoundsAccumulator acc(&sink);
  return RunCff(glyph, acc, Art::Umriss);
}

}  // namespace varnek::fonts
