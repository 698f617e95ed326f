#pragma once
// The one Type 2 charstring interpreter of CFF and CFF2 fonts. It draws and does not hint:
// stems are only counted to skip hintmask bytes. The two formats share every operator; what
// CFF2 does differently is its mode (fonts/README.md lists it): no advance width, no
// seac, blend and vsindex, the moves' operands from the bottom, and damaged data mostly
// skipped where CFF fails the glyph.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/cff/CffStructures.h"

namespace varnek::fonts::cff {

// Where a charstring draws, in absolute font units; a curve comes with its start point.
class Type2Pen {
public:
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void Curve(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) = 0;

protected:
  ~Type2Pen() = default;
};

struct Subroutines {
  const std::vector<IndexEntry>* entries = nullptr;
  std::int32_t bias = 107;
};

// One run: a glyph, or (CFF) one seac component. Subroutines run on their caller's state.
struct Type2State {
  std::vector<double> stack;
  Subroutines local;
  double x = 0, y = 0;
  std::int64_t stems = 0;
  std::int32_t operations = 0;
  bool widthSeen = false;
  bool ended = false;
  // CFF2: the region scalars of the active variation data.
  const std::vector<double>* scalars = nullptr;
  // CFF: the accent composition an endchar asked for; the caller draws it once every level
  // has ended, its components one level below the endchar.
  struct Seac {
    double adx = 0, ady = 0;
    std::int32_t base = 0, accent = 0;
    int depth = 0;
  };
  std::optional<Seac> seac;

  std::size_t n() const noexcept { return stack.size(); }
  double operator[](std::size_t i) const noexcept { return stack[i]; }
};

class Type2Interpreter {
public:
  static constexpr int kMaxDepthCff = 10;
  static constexpr int kMaxDepthCff2 = 64;
  // Tokens a state may run (numbers and operators, its subroutines' too).
  static constexpr std::int32_t kMaxOperations = 100000;

  // `table` is the whole table the entries point into; `budget`, when given, counts down
  // the tokens that every run together may still take. `scalars` are CFF2's per data entry.
  using Scalars = std::vector<std::shared_ptr<const std::vector<double>>>;

  Type2Interpreter(Format format, ByteSpan table, Subroutines global, Type2Pen& pen, const Scalars* scalars = nullptr,
                   std::int64_t* budget = nullptr);

  // Runs [start, start + length) of the table at the given nesting depth.
  void Execute(std::int64_t start, std::int64_t length, Type2State& s, int depth);

private:
  [[noreturn]] void Beyond() const;
  void CallSubr(Type2State& s, const Subroutines& subrs, int depth);
  void CountStems(Type2State& s) const;
  double MoveOperand(Type2State& s, std::size_t k, std::size_t i) const;
  void Line(Type2State& s, double dx, double dy);
  void Curve(Type2State& s, double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);
  void CurvesBySix(Type2State& s, std::size_t first, std::size_t end);
  void AlternatingLines(Type2State& s, bool horizontal);
  void AlternatingCurves(Type2State& s, bool vertical);
  void VvCurve(Type2State& s);
  void HhCurve(Type2State& s);
  void RCurveLine(Type2State& s);
  void RLineCurve(Type2State& s);
  void Escape(Type2State& s, std::uint8_t second);
  void VsIndex(Type2State& s) const;
  void Blend(Type2State& s) const;

  bool cff2_;
  ByteSpan table_;
  Subroutines global_;
  Type2Pen& pen_;
  const Scalars* scalars_;
  std::int64_t* budget_;
};

}  // namespace varnek::fonts::cff
