#include "fonts/cff/Cff2CharstringInterpreter.h"

#include <cmath>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/CffZahlen.h"

namespace varnek::fonts {

namespace {

const std::vector<double> kKeineSkalare;
const std::vector<Cff2Tables::IndexEntry> kKeineSubrs;

[[noreturn]] void ZuWenigOperanden() {
  throw basis::BereichFehler("Der CharString-Operator hat zu wenige Operanden.", "operands");
}

const char* Name(Cff2PathKind k) {
  switch (k) {
    case Cff2PathKind::MoveTo: return "MoveTo";
    case Cff2PathKind::LineTo: return "LineTo";
    case Cff2PathKind::Curve: return "Curve";
    case Cff2PathKind::Close: return "Close";
  }
  return "?";
}

}  // namespace

std::string Cff2PathCommand::Text() const {
  std::string punkte;
  for (std::size_t i = 0; i < PointCount(); ++i) {
    if (i) punkte += ", ";
    punkte += "(" + basis::Textform::Wert(Points[i].x) + ", " + basis::Textform::Wert(Points[i].y) + ")";
  }
  return basis::Textform("Cff2PathCommand")
      .Feld("Kind", std::string(Name(Kind)))
      .Feld("Points", "[" + punkte + "]")
      .Ende();
}

std::string Cff2GlyphOutline::Text() const {
  return basis::Textform("Cff2GlyphOutline").Feld("Commands", std::to_string(Commands.size()) + " Befehle").Ende();
}

Cff2CharstringInterpreter::Cff2CharstringInterpreter(ByteSpan table, const Cff2Tables& tables,
                                                     const Cff2VarStore::Scalars& scalars, std::int64_t* budget)
    : table_(table), tables_(tables), scalars_(scalars), budget_(budget) {
  current_ = scalars_.empty() ? &kKeineSkalare : scalars_[0].get();
  stack_.reserve(48);
}

std::int32_t Cff2CharstringInterpreter::Bias(std::int64_t count) { return GlyphBoundsReader::Bias(count); }

Cff2GlyphOutline Cff2CharstringInterpreter::Run(std::int32_t glyph) {
  const auto g = static_cast<std::size_t>(glyph);
  const std::int64_t fd = g < tables_.FdSelect.size() ? tables_.FdSelect[g] : 0;
  localSubrs_ = fd >= 0 && fd < static_cast<std::int64_t>(tables_.LocalSubrs.size())
                    ? tables_.LocalSubrs[static_cast<std::size_t>(fd)].get()
                    : &kKeineSubrs;
  const auto& e = tables_.CharStrings.at(g);
  Execute(e.start, e.length, 0);
  CloseContour();
  return {std::move(commands_)};
}

void Cff2CharstringInterpreter::NewContour(double x, double y) {
  CloseContour();
  x_ = x;
  y_ = y;
  open_ = true;
  commands_.push_back({Cff2PathKind::MoveTo, {{{x, y}}}});
}

void Cff2CharstringInterpreter::LineTo(double x, double y) {
  x_ = x;
  y_ = y;
  commands_.push_back({Cff2PathKind::LineTo, {{{x, y}}}});
}

void Cff2CharstringInterpreter::Curve(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
  const Cff2Point p1{x_ + dx1, y_ + dy1}, p2{p1.x + dx2, p1.y + dy2}, p3{p2.x + dx3, p2.y + dy3};
  commands_.push_back({Cff2PathKind::Curve, {{p1, p2, p3}}});
  x_ = p3.x;
  y_ = p3.y;
}

void Cff2CharstringInterpreter::CloseContour() {
  if (!open_) return;
  commands_.push_back({Cff2PathKind::Close, {}});
  open_ = false;
}

void Cff2CharstringInterpreter::AlternatingLines(bool horizontal) {
  for (std::size_t i = 0; i < N(); ++i, horizontal = !horizontal)
    horizontal ? LineTo(x_ + Op(i), y_) : LineTo(x_, y_ + Op(i));
}

void Cff2CharstringInterpreter::VvCurve() {
  std::size_t i = 0;
  double dx1 = 0;
  if (N() % 4 == 1) dx1 = Op(i++);
  for (; i + 4 <= N(); i += 4, dx1 = 0) Curve(dx1, Op(i), Op(i + 1), Op(i + 2), 0, Op(i + 3));
}

void Cff2CharstringInterpreter::HhCurve() {
  std::size_t i = 0;
  double dy1 = 0;
  if (N() % 4 == 1) dy1 = Op(i++);
  for (; i + 4 <= N(); i += 4, dy1 = 0) Curve(Op(i), dy1, Op(i + 1), Op(i + 2), Op(i + 3), 0);
}

void Cff2CharstringInterpreter::AlternatingCurves(bool vertical) {
  for (std::size_t i = 0; N() - i >= 4; vertical = !vertical) {
    const bool fuenf = N() - i == 5;
    const double letzte = fuenf ? Op(i + 4) : 0;
    if (vertical)
      Curve(0, Op(i), Op(i + 1), Op(i + 2), Op(i + 3), letzte);
    else
      Curve(Op(i), 0, Op(i + 1), Op(i + 2), letzte, Op(i + 3));
    i += fuenf ? 5 : 4;
  }
}

void Cff2CharstringInterpreter::Escape(std::uint8_t b1) {
  const std::size_t n = N();
  if (b1 == 35 && n >= 12) {
    Curve(Op(0), Op(1), Op(2), Op(3), Op(4), Op(5));
    Curve(Op(6), Op(7), Op(8), Op(9), Op(10), Op(11));
  } else if (b1 == 34 && n >= 7) {
    Curve(Op(0), 0, Op(1), Op(2), Op(3), 0);
    Curve(Op(4), 0, Op(5), -Op(2), Op(6), 0);
  } else if (b1 == 36 && n >= 9) {
    Curve(Op(0), Op(1), Op(2), Op(3), Op(4), 0);
    Curve(Op(5), 0, Op(6), Op(7), Op(8), -(Op(1) + Op(3) + Op(7)));
  } else if (b1 == 37 && n >= 11) {
    const double sx = Op(0) + Op(2) + Op(4) + Op(6) + Op(8), sy = Op(1) + Op(3) + Op(5) + Op(7) + Op(9);
    Curve(Op(0), Op(1), Op(2), Op(3), Op(4), Op(5));
    if (std::abs(sx) > std::abs(sy))
      Curve(Op(6), Op(7), Op(8), Op(9), Op(10), -sy);
    else
      Curve(Op(6), Op(7), Op(8), Op(9), -sx, Op(10));
  }
}

void Cff2CharstringInterpreter::Blend() {
  if (stack_.empty()) return;
  const std::int64_t n = cff::Ganzzahl(stack_.back());
  stack_.pop_back();
  if (n <= 0) return;
  const std::int64_t k = static_cast<std::int64_t>(current_->size());
  const std::int64_t noetig = n * (k + 1);  // at most 2^31 * 65536: no wrap in 64 bits
  if (static_cast<std::int64_t>(N()) < noetig) return;
  const std::size_t basis = N() - static_cast<std::size_t>(noetig);
  const double* deltas = stack_.data() + basis + n;
  for (std::int64_t i = 0; i < n; ++i) {
    double v = stack_[basis + static_cast<std::size_t>(i)];
    for (std::int64_t j = 0; j < k; ++j) v += deltas[i * k + j] * (*current_)[static_cast<std::size_t>(j)];
    stack_[basis + static_cast<std::size_t>(i)] = v;
  }
  stack_.resize(basis + static_cast<std::size_t>(n));
}

std::int64_t Cff2CharstringInterpreter::ReadNumber(std::int64_t p) {
  const std::uint8_t b0 = lesen::U8(table_, p);
  if (b0 == 28) {
    stack_.push_back(lesen::S16(table_, p + 1));
    return p + 3;
  }
  if (b0 <= 246) {
    stack_.push_back(b0 - 139);
    return p + 1;
  }
  if (b0 <= 254) {
    const int b1 = lesen::U8(table_, p + 1);
    stack_.push_back(b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108);
    return p + 2;
  }
  stack_.push_back(static_cast<std::int32_t>(lesen::U32(table_, p + 1)) / 65536.0);
  return p + 5;
}

void Cff2CharstringInterpreter::CallSubr(const std::vector<Cff2Tables::IndexEntry>& entries, int depth) {
  if (stack_.empty()) return;
  const std::int64_t index =
      std::int64_t{cff::Ganzzahl(stack_.back())} + Bias(static_cast<std::int64_t>(entries.size()));
  stack_.pop_back();
  if (index < 0 || index >= static_cast<std::int64_t>(entries.size())) return;
  const auto& e = entries[static_cast<std::size_t>(index)];
  Execute(e.start, e.length, depth + 1);
}

void Cff2CharstringInterpreter::Execute(std::int64_t start, std::int64_t length, int depth) {
  if (depth > kMaxTiefe || ended_) return;
  const std::int64_t ende = start + length;
  std::int64_t p = start;
  while (p < ende && !ended_) {
    if (++operationen_ > kMaxOperationenJeGlyph || (budget_ && --*budget_ < 0))
      throw basis::DatenFehler("CFF2: zu viele CharString-Operationen.");
    const std::uint8_t b0 = lesen::U8(table_, p);
    if (b0 == 28 || b0 >= 32) {
      p = ReadNumber(p);
      continue;
    }
    ++p;
    switch (b0) {
      case 1:
      case 3:
      case 18:
      case 23: stems_ += static_cast<std::int64_t>(N() / 2); break;
      case 19:
      case 20:
        stems_ += static_cast<std::int64_t>(N() / 2);
        p += (stems_ + 7) / 8;
        break;
      case 21: NewContour(x_ + (N() > 0 ? Op(0) : 0), y_ + (N() > 1 ? Op(1) : 0)); break;
      case 22: NewContour(x_ + (N() > 0 ? Op(0) : 0), y_); break;
      case 4: NewContour(x_, y_ + (N() > 0 ? Op(0) : 0)); break;
      case 5:
        for (std::size_t i = 0; i + 2 <= N(); i += 2) LineTo(x_ + Op(i), y_ + Op(i + 1));
        break;
      case 6: AlternatingLines(true); break;
      case 7: AlternatingLines(false); break;
      case 8:
        for (std::size_t i = 0; i + 6 <= N(); i += 6)
          Curve(Op(i), Op(i + 1), Op(i + 2), Op(i + 3), Op(i + 4), Op(i + 5));
        break;
      case 24: {
        std::size_t i = 0;
        for (; N() - i >= 8; i += 6) Curve(Op(i), Op(i + 1), Op(i + 2), Op(i + 3), Op(i + 4), Op(i + 5));
        if (N() - i < 2) ZuWenigOperanden();
        LineTo(x_ + Op(i), y_ + Op(i + 1));
        break;
      }
      case 25: {
        std::size_t i = 0;
        for (; N() >= 8 && N() - i >= 8; i += 2) LineTo(x_ + Op(i), y_ + Op(i + 1));
        if (N() - i < 6) ZuWenigOperanden();
        Curve(Op(i), Op(i + 1), Op(i + 2), Op(i + 3), Op(i + 4), Op(i + 5));
        break;
      }
      case 26: VvCurve(); break;
      case 27: HhCurve(); break;
      case 30: AlternatingCurves(true); break;
      case 31: AlternatingCurves(false); break;
      case 10: CallSubr(*localSubrs_, depth); continue;
      case 29: CallSubr(tables_.GlobalSubrs, depth); continue;
      case 11: return;
      case 14: ended_ = true; return;
      case 15:
        if (N() > 0) {
          vsindex_ = cff::Ganzzahl(stack_.back());
          current_ = vsindex_ >= 0 && static_cast<std::size_t>(vsindex_) < scalars_.size()
                         ? scalars_[static_cast<std::size_t>(vsindex_)].get()
                         : &kKeineSkalare;
        }
        break;
      case 16: Blend(); continue;
      case 12:
        if (p >= ende) continue;  // an escape that is the range's last byte
        Escape(lesen::U8(table_, p));
        ++p;
        break;
      default:  // reserved
        break;
    }
    stack_.clear();
  }
}

}  // namespace varnek::fonts
