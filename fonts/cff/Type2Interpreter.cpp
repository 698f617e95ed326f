#include "fonts/cff/Type2Interpreter.h"

#include <cmath>

#include "basis/Fehler.h"
#include "fonts/cff/CffNumbers.h"

namespace varnek::fonts::cff {

namespace {

[[noreturn]] void Kaputt(const char* nachricht) { throw basis::DatenFehler(nachricht); }
[[noreturn]] void ZuWenigOperanden() {
  throw basis::BereichFehler("Der CharString-Operator hat zu wenige Operanden.", "operands");
}

const std::vector<double> kKeineSkalare;

}  // namespace

Type2Interpreter::Type2Interpreter(Format format, ByteSpan table, Subroutines global, Type2Pen& pen,
                                   const Scalars* scalars, std::int64_t* budget)
    : cff2_(format == Format::Cff2), table_(table), global_(global), pen_(pen), scalars_(scalars), budget_(budget) {}

// Bytes a number or an escape needs are bounded by the table, not by the charstring.
void Type2Interpreter::Beyond() const {
  if (cff2_) lesen::Ausserhalb();
  Kaputt("CFF: Zugriff jenseits der Tabelle.");
}

void Type2Interpreter::Execute(std::int64_t start, std::int64_t length, Type2State& s, int depth) {
  // CFF fails a glyph nested too deep; CFF2 skips the subroutine.
  if (cff2_ && (depth > kMaxDepthCff2 || s.ended)) return;
  if (!cff2_ && depth > kMaxDepthCff) Kaputt("CFF: CharString-Rekursion zu tief.");
  const std::int64_t groesse = static_cast<std::int64_t>(table_.size());
  if (start < 0 || length < 0 || start > groesse || length > groesse - start) {
    if (cff2_) lesen::Ausserhalb();
    Kaputt("CFF: CharString ausserhalb der Tabelle.");
  }
  const std::int64_t ende = start + length;
  const std::uint8_t* d = table_.data();
  std::int64_t p = start;
  while (p < ende && !s.ended) {
    if (++s.operations > kMaxOperations || (budget_ && --*budget_ < 0))
      Kaputt(cff2_ ? "CFF2: zu viele CharString-Operationen." : "CFF: zu viele CharString-Operationen.");
    // Numbers, the most frequent tokens, are decoded in place.
    const std::uint8_t b0 = d[p];
    if (b0 >= 32) {
      double v;
      if (b0 <= 246) {
        v = b0 - 139;
        p += 1;
      } else if (b0 <= 254) {
        if (p + 1 >= groesse) Beyond();
        const int b1 = d[p + 1];
        v = b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108;
        p += 2;
      } else {
        if (p + 4 >= groesse) Beyond();
        const auto roh = static_cast<std::int32_t>((std::uint32_t{d[p + 1]} << 24) | (std::uint32_t{d[p + 2]} << 16) |
                                                   (std::uint32_t{d[p + 3]} << 8) | d[p + 4]);
        v = roh / 65536.0;
        p += 5;
      }
      s.stack.push_back(v);
      continue;
    }
    if (b0 == 28) {
      if (p + 2 >= groesse) Beyond();
      s.stack.push_back(static_cast<std::int16_t>((d[p + 1] << 8) | d[p + 2]));
      p += 3;
      continue;
    }
    ++p;
    switch (b0) {
      case 1:
      case 3:
      case 18:
      case 23: CountStems(s); break;
      case 19:
      case 20: {
        CountStems(s);
        const std::int64_t maske = (s.stems + 7) / 8;
        // CFF2 simply ends the charstring there.
        if (!cff2_ && p + maske > ende) Kaputt("CFF: hintmask jenseits des CharStrings.");
        p += maske;
        break;
      }
      case 21: {
        const double dx = MoveOperand(s, 2, 0), dy = MoveOperand(s, 2, 1);
        s.x += dx;
        s.y += dy;
        pen_.MoveTo(s.x, s.y);
        break;
      }
      case 22:
        s.x += MoveOperand(s, 1, 0);
        pen_.MoveTo(s.x, s.y);
        break;
      case 4:
        s.y += MoveOperand(s, 1, 0);
        pen_.MoveTo(s.x, s.y);
        break;
      case 5:
        for (std::size_t i = 0; i + 2 <= s.n(); i += 2) Line(s, s[i], s[i + 1]);
        break;
      case 6: AlternatingLines(s, true); break;
      case 7: AlternatingLines(s, false); break;
      case 8: CurvesBySix(s, 0, s.n()); break;
      case 24: RCurveLine(s); break;
      case 25: RLineCurve(s); break;
      case 26: VvCurve(s); break;
      case 27: HhCurve(s); break;
      // vhcurveto starts vertical, hvcurveto horizontal; each curve flips the direction.
      case 30: AlternatingCurves(s, true); break;
      case 31: AlternatingCurves(s, false); break;
      case 10: CallSubr(s, s.local, depth); continue;
      case 29: CallSubr(s, global_, depth); continue;
      case 11: return;
      case 14:
        // endchar: in CFF it may carry the width and the four operands of seac.
        if (!cff2_) {
          if (!s.widthSeen && (s.n() == 1 || s.n() == 5)) s.widthSeen = true;
          if (const std::size_t n = s.n(); n >= 4)
            s.seac = Type2State::Seac{s[n - 4], s[n - 3], Ganzzahl(s[n - 2]), Ganzzahl(s[n - 1]), depth};
        }
        s.ended = true;
        return;
      case 15:
        if (cff2_) VsIndex(s);
        break;
      case 16:
        if (!cff2_) break;
        Blend(s);
        continue;
      case 12:
        if (cff2_ && p >= ende) continue;  // an escape that is the range's last byte
        if (p >= groesse) Beyond();
        Escape(s, d[p++]);
        break;
      default:  // reserved
        break;
    }
    s.stack.clear();
  }
}

void Type2Interpreter::CallSubr(Type2State& s, const Subroutines& subrs, int depth) {
  // CFF fails a call without index or beyond the subroutines; CFF2 makes nothing of it.
  if (s.stack.empty()) {
    if (cff2_) return;
    Kaputt("CFF: callsubr ohne Index.");
  }
  const std::int64_t index = std::int64_t{subrs.bias} + Ganzzahl(s.stack.back());
  s.stack.pop_back();
  const std::int64_t anzahl = subrs.entries ? static_cast<std::int64_t>(subrs.entries->size()) : 0;
  if (index < 0 || index >= anzahl) {
    if (cff2_) return;
    Kaputt("CFF: Subroutinen-Index ausserhalb.");
  }
  const IndexEntry& e = (*subrs.entries)[static_cast<std::size_t>(index)];
  Execute(e.start, e.length, s, depth + 1);
}

void Type2Interpreter::CountStems(Type2State& s) const {
  // An odd count before the first move carries the CFF advance width.
  if (!cff2_ && !s.widthSeen && s.n() % 2 == 1) s.widthSeen = true;
  s.stems += static_cast<std::int64_t>(s.n() / 2);
}

// Operand i of a move that reads k. CFF drops the width first and reads the top k, each
// present; CFF2 reads from the bottom, a missing operand counting as 0.
double Type2Interpreter::MoveOperand(Type2State& s, std::size_t k, std::size_t i) const {
  if (cff2_) return i < s.n() ? s[i] : 0;
  if (!s.widthSeen && s.n() > k) s.stack.erase(s.stack.begin());
  s.widthSeen = true;
  if (s.n() < k) ZuWenigOperanden();
  return s[s.n() - k + i];
}

void Type2Interpreter::Line(Type2State& s, double dx, double dy) {
  s.x += dx;
  s.y += dy;
  pen_.LineTo(s.x, s.y);
}

void Type2Interpreter::Curve(Type2State& s, double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
  const double x0 = s.x, y0 = s.y;
  const double x1 = x0 + dx1, y1 = y0 + dy1, x2 = x1 + dx2, y2 = y1 + dy2, x3 = x2 + dx3, y3 = y2 + dy3;
  pen_.Curve(x0, y0, x1, y1, x2, y2, x3, y3);
  s.x = x3;
  s.y = y3;
}

void Type2Interpreter::CurvesBySix(Type2State& s, std::size_t erster, std::size_t ende) {
  for (std::size_t i = erster; i + 6 <= ende; i += 6) Curve(s, s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
}

void Type2Interpreter::AlternatingLines(Type2State& s, bool horizontal) {
  for (std::size_t i = 0; i < s.n(); ++i, horizontal = !horizontal) horizontal ? Line(s, s[i], 0) : Line(s, 0, s[i]);
}

void Type2Interpreter::AlternatingCurves(Type2State& s, bool vertical) {
  for (std::size_t i = 0; s.n() - i >= 4; vertical = !vertical) {
    const bool fuenf = s.n() - i == 5;
    const double letzte = fuenf ? s[i + 4] : 0;
    if (vertical)
      Curve(s, 0, s[i], s[i + 1], s[i + 2], s[i + 3], letzte);
    else
      Curve(s, s[i], 0, s[i + 1], s[i + 2], letzte, s[i + 3]);
    i += fuenf ? 5 : 4;
  }
}

// The leading dx1 (dy1): CFF takes it for an odd count, CFF2 for a count of 4n + 1.
void Type2Interpreter::VvCurve(Type2State& s) {
  std::size_t i = 0;
  double dx1 = 0;
  if (s.n() % (cff2_ ? 4 : 2) == 1) dx1 = s[i++];
  for (; i + 4 <= s.n(); i += 4, dx1 = 0) Curve(s, dx1, s[i], s[i + 1], s[i + 2], 0, s[i + 3]);
}

void Type2Interpreter::HhCurve(Type2State& s) {
  std::size_t i = 0;
  double dy1 = 0;
  if (s.n() % (cff2_ ? 4 : 2) == 1) dy1 = s[i++];
  for (; i + 4 <= s.n(); i += 4, dy1 = 0) Curve(s, s[i], dy1, s[i + 1], s[i + 2], s[i + 3], 0);
}

// Curves, then a line. CFF draws the line by the top two and the curves by the operands below
// them; CFF2 draws curves while eight remain and the line by the next two.
void Type2Interpreter::RCurveLine(Type2State& s) {
  if (s.n() < 2) ZuWenigOperanden();
  if (!cff2_) {
    CurvesBySix(s, 0, s.n() - 2);
    Line(s, s[s.n() - 2], s[s.n() - 1]);
    return;
  }
  std::size_t i = 0;
  for (; s.n() - i >= 8; i += 6) Curve(s, s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
  Line(s, s[i], s[i + 1]);
}

// Lines, then a curve. CFF draws lines while more than six remain and curves by the rest;
// CFF2 lines while eight remain, then one curve that must have its six.
void Type2Interpreter::RLineCurve(Type2State& s) {
  std::size_t i = 0;
  if (!cff2_) {
    for (; s.n() - i > 6; i += 2) Line(s, s[i], s[i + 1]);
    CurvesBySix(s, i, s.n());
    return;
  }
  for (; s.n() >= 8 && s.n() - i >= 8; i += 2) Line(s, s[i], s[i + 1]);
  if (s.n() - i < 6) ZuWenigOperanden();
  Curve(s, s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
}

// The flex family; too few operands draw nothing.
void Type2Interpreter::Escape(Type2State& s, std::uint8_t b1) {
  const std::size_t n = s.n();
  if (b1 == 35 && n >= 12) {
    Curve(s, s[0], s[1], s[2], s[3], s[4], s[5]);
    Curve(s, s[6], s[7], s[8], s[9], s[10], s[11]);
  } else if (b1 == 34 && n >= 7) {
    Curve(s, s[0], 0, s[1], s[2], s[3], 0);
    Curve(s, s[4], 0, s[5], -s[2], s[6], 0);
  } else if (b1 == 36 && n >= 9) {
    Curve(s, s[0], s[1], s[2], s[3], s[4], 0);
    Curve(s, s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
  } else if (b1 == 37 && n >= 11) {
    const double sx = s[0] + s[2] + s[4] + s[6] + s[8], sy = s[1] + s[3] + s[5] + s[7] + s[9];
    Curve(s, s[0], s[1], s[2], s[3], s[4], s[5]);
    if (std::abs(sx) > std::abs(sy))
      Curve(s, s[6], s[7], s[8], s[9], s[10], -sy);
    else
      Curve(s, s[6], s[7], s[8], s[9], -sx, s[10]);
  }
}

void Type2Interpreter::VsIndex(Type2State& s) const {
  if (s.stack.empty()) return;
  const std::int32_t index = Ganzzahl(s.stack.back());
  s.scalars = scalars_ && index >= 0 && static_cast<std::size_t>(index) < scalars_->size()
                  ? (*scalars_)[static_cast<std::size_t>(index)].get()
                  : &kKeineSkalare;
}

void Type2Interpreter::Blend(Type2State& s) const {
  if (s.stack.empty()) return;
  const std::int64_t n = Ganzzahl(s.stack.back());
  s.stack.pop_back();
  if (n <= 0) return;
  const std::vector<double>& skalare = s.scalars ? *s.scalars : kKeineSkalare;
  const std::int64_t k = static_cast<std::int64_t>(skalare.size());
  const std::int64_t noetig = n * (k + 1);  // at most 2^31 * 65536: no wrap in 64 bits
  if (static_cast<std::int64_t>(s.n()) < noetig) return;
  const std::size_t basis = s.n() - static_cast<std::size_t>(noetig);
  const double* deltas = s.stack.data() + basis + n;
  for (std::int64_t i = 0; i < n; ++i) {
    double v = s.stack[basis + static_cast<std::size_t>(i)];
    for (std::int64_t j = 0; j < k; ++j) v += deltas[i * k + j] * skalare[static_cast<std::size_t>(j)];
    s.stack[basis + static_cast<std::size_t>(i)] = v;
  }
  s.stack.resize(basis + static_cast<std::size_t>(n));
}

}  // namespace varnek::fonts::cff
