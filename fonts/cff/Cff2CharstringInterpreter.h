#pragma once
// Runs CFF2 charstrings at one point of the design space and records each glyph's outline
// as absolute path commands. Draws, does not hint.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fonts/cff/Cff2Tables.h"
#include "fonts/cff/Type2Interpreter.h"

namespace varnek::fonts {

enum class Cff2PathKind : std::int32_t { MoveTo = 0, LineTo = 1, Curve = 2, Close = 3 };

struct Cff2Point {
  double x = 0, y = 0;
  bool operator==(const Cff2Point&) const = default;
};

// One point for MoveTo and LineTo, three for Curve (two controls, the end), none for Close;
// kept in place so that recording a command allocates nothing.
struct Cff2PathCommand {
  Cff2PathKind Kind = Cff2PathKind::Close;
  std::array<Cff2Point, 3> Points{};
  std::size_t PointCount() const noexcept {
    return Kind == Cff2PathKind::Curve ? 3 : Kind == Cff2PathKind::Close ? 0 : 1;
  }
  bool operator==(const Cff2PathCommand&) const = default;
  std::string Text() const;
};

struct Cff2GlyphOutline {
  std::vector<Cff2PathCommand> Commands;
  bool operator==(const Cff2GlyphOutline&) const = default;
  std::string Text() const;
};

// The CFF2 mode of the Type 2 interpreter, recording: every move closes the contour before.
class Cff2CharstringInterpreter final : private cff::Type2Pen {
public:
  static constexpr int kMaxTiefe = cff::Type2Interpreter::kMaxDepthCff2;
  // Subroutines that call each other on every level could make one glyph, or a font of
  // many glyphs, take very long: a glyph may run this many tokens, an instance the other.
  static constexpr std::int32_t kMaxOperationenJeGlyph = cff::Type2Interpreter::kMaxOperations;
  static constexpr std::int64_t kMaxOperationenJeInstanz = std::int64_t{1} << 27;

  // `budget`, when given, counts down the tokens the whole instance may still run.
  Cff2CharstringInterpreter(ByteSpan table, const Cff2Tables& tables, const Cff2VarStore::Scalars& scalars,
                            std::int64_t* budget = nullptr);

  // The glyph id must be below the CharStrings count.
  Cff2GlyphOutline Run(std::int32_t glyph);
  static std::int32_t Bias(std::int64_t count);

private:
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void Curve(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) override;
  void CloseContour();

  ByteSpan table_;
  const Cff2Tables& tables_;
  const Cff2VarStore::Scalars& scalars_;
  std::int64_t* budget_;
  std::vector<Cff2PathCommand> commands_;
  bool open_ = false;
};

}  // namespace varnek::fonts
