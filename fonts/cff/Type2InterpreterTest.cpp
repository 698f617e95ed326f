/*
 * Runs small hand-built charstrings through Type2Interpreter in CFF and in CFF2 mode and compares
 * what reaches the pen, written as text. Each table row holds one charstring and the text expected
 * per format; Lauf executes it against a Recorder. A thrown error is appended as a word, so a
 * failing run still shows what it drew before.
 */
#include "fonts/cff/Type2Interpreter.h"

#include <gtest/gtest.h>

#include <string>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts::cff {
namespace {

using test::Bytes;

struct Recorder final : Type2Pen {
  std::string text;
  void Punkt(double x, double y) {
    for (double v : {x, y}) {
      text += " ";
      text += basis::Textform::Wert(v);
    }
  }
  void MoveTo(double x, double y) override {
    text += text.empty() ? "M" : " M";
    Punkt(x, y);
  }
  void LineTo(double x, double y) override {
    text += text.empty() ? "L" : " L";
    Punkt(x, y);
  }
  // The start point is not written: it repeats the point recorded before it.
  void Curve(double, double, double x1, double y1, double x2, double y2, double x3, double y3) override {
    text += text.empty() ? "C" : " C";
    Punkt(x1, y1);
    Punkt(x2, y2);
    Punkt(x3, y3);
  }
};

// Small numbers, then an operator (none for -1).
Bytes N(std::initializer_list<int> zahlen, int op = -1) {
  Bytes b;
  // One-byte numbers hold only -107 to 107: 50 becomes byte 189, while 108 would become 247, the
  // prefix of a two-byte number.
  for (int v : zahlen) b.push_back(static_cast<std::uint8_t>(v + 139));
  if (op >= 0) b.push_back(static_cast<std::uint8_t>(op));
  return b;
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Lauf(Format format, const Bytes& cs) {
  Recorder pen;
  const std::vector<IndexEntry> keine;
  // One region with scalar 0.5, so blend expects one delta per value.
  const Type2Interpreter::Scalars skalare = {std::make_shared<const std::vector<double>>(std::vector<double>{0.5})};
  Type2State s;
  s.local = {&keine, 107};
  s.scalars = skalare[0].get();
  try {
    Type2Interpreter(format, cs, {&keine, 107}, pen, &skalare).Execute(0, static_cast<std::int64_t>(cs.size()), s, 0);
  } catch (const basis::DatenFehler&) {
    pen.text += " Daten";
  } catch (const basis::BereichFehler&) {
    // The word follows a space even when nothing was drawn, hence " Bereich" in the rows that fail
    // at once.
    pen.text += " Bereich";
  }
  return pen.text;
}

// vhcurveto (30) starts vertical and hvcurveto (31) horizontal, in both formats; the rows
// after them are what the CFF2 mode does differently.
TEST(Type2Interpreter, TheFormatsShareTheOperatorsAndDifferInTheirMode) {
  struct Fall {
    const char* name;
    Bytes cs;
    std::string cff, cff2;
  };
  const Bytes m = N({0, 0}, 21);
  // In the blend row CFF2 computes 10 + 4 * 0.5 = 12 and 20 + 6 * 0.5 = 23. CFF ignores operator
  // 16 but clears the stack, so the move finds no operands. For vvcurveto with seven, CFF takes
  // the odd 10 as dx1; CFF2 sees 7 % 4 = 3, draws from the first four and leaves the rest.
  const std::vector<Fall> faelle = {
      {"vhcurveto 4", m + N({10, 20, 30, 40}, 30), "M 0 0 C 0 10 20 40 60 40", "M 0 0 C 0 10 20 40 60 40"},
      {"hvcurveto 4", m + N({10, 20, 30, 40}, 31), "M 0 0 C 10 0 30 30 30 70", "M 0 0 C 10 0 30 30 30 70"},
      {"vhcurveto 5", m + N({10, 20, 30, 40, 5}, 30), "M 0 0 C 0 10 20 40 60 45", "M 0 0 C 0 10 20 40 60 45"},
      {"vhcurveto 9", m + N({10, 20, 30, 40, 1, 2, 3, 4, 5}, 30), "M 0 0 C 0 10 20 40 60 40 C 61 40 63 43 68 47",
       "M 0 0 C 0 10 20 40 60 40 C 61 40 63 43 68 47"},
      {"hvcurveto 8", m + N({10, 20, 30, 40, 1, 2, 3, 4}, 31), "M 0 0 C 10 0 30 30 30 70 C 30 71 32 74 36 74",
       "M 0 0 C 10 0 30 30 30 70 C 30 71 32 74 36 74"},
      {"width", N({50, 1, 2}, 21), "M 1 2", "M 50 1"},
      {"rmoveto with one", N({7}, 21), " Bereich", "M 7 0"},
      {"vvcurveto 7", m + N({10, 20, 30, 40, 1, 2, 3}, 26), "M 0 0 C 10 20 40 60 40 61", "M 0 0 C 0 10 20 40 20 80"},
      {"callsubr without index", m + N({}, 10), "M 0 0 Daten", "M 0 0"},
      {"blend", N({10, 20, 4, 6, 2}, 16) + N({}, 21), " Bereich", "M 12 23"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Lauf(Format::Cff, f.cs), f.cff);
    EXPECT_EQ(Lauf(Format::Cff2, f.cs), f.cff2);
  }
}

}  // namespace
}  // namespace varnek::fonts::cff
