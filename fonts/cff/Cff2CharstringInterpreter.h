#pragma once
// Runs CFF2 charstrings at one point of the design space and records each glyph's outline
// as absolute path commands. Draws, does not hint.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fonts/cff/Cff2Tables.h"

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

class Cff2CharstringInterpreter {
public:
  static constexpr int kMaxTiefe = 64;
  // Subroutines that call each other on every level could make one glyph, or a font of
  // many glyphs, take very long: a glyph may run this many tokens, an instance the other.
  static constexpr std::int32_t kMaxOperationenJeGlyph = 100000;
  static constexpr std::int64_t kMaxOperationenJeInstanz = std::int64_t{1} << 27;

  // `budget`, when given, counts down the tokens the whole instance may still run.
  Cff2CharstringInterpreter(ByteSpan table, const Cff2Tables& tables, const Cff2VarStore::Scalars& scalars,
                            std::int64_t* budget = nullptr);

  // The glyph id must be below the CharStrings count.
  Cff2GlyphOutline Run(std::int32_t glyph);
  static std::int32_t Bias(std::int64_t count);

private:
  void Execute(std::int64_t start, std::int64_t length, int depth);
  void CallSubr(const std::vector<Cff2Tables::IndexEntry>& entries, int depth);
  void Blend();
  void Escape(std::uint8_t second);
  std::int64_t ReadNumber(std::int64_t position);
  void NewContour(double x, double y);
  void LineTo(double x, double y);
  void Curve(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);
  void CloseContour();
  void AlternatingLines(bool horizontalFirst);
  void VvCurve();
  void HhCurve();
  void AlternatingCurves(bool verticalFirst);
  double Op(std::size_t i) const { return stack_[i]; }
  std::size_t N() const { return stack_.size(); }

  ByteSpan table_;
  const Cff2Tables& tables_;
  const Cff2VarStore::Scalars& scalars_;
  std::int64_t* budget_;
  std::vector<double> stack_;
  std::vector<Cff2PathCommand> commands_;
  const std::vector<double>* current_ = nullptr;
  const std::vector<Cff2Tables::IndexEntry>* localSubrs_ = nullptr;
  double x_ = 0, y_ = 0;
  std::int64_t stems_ = 0;
  std::int32_t vsindex_ = 0;
  std::int32_t operationen_ = 0;
  bool ended_ = false;
  bool open_ = false;
};

}  // namespace varnek::fonts
