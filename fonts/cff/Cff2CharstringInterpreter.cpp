/*
 * Runs one glyph's charstring through the shared Type 2 interpreter and records the drawing calls
 * as path commands. Run picks the subroutines and scalars for the glyph and passes this object as
 * the pen; the interpreter calls back into MoveTo, LineTo and Curve, which append to commands_.
 * Close commands come from here and depend on open_.
 */
#include "fonts/cff/Cff2CharstringInterpreter.h"

#include "basis/Textform.h"

namespace varnek::fonts {

namespace {

// Static empties, so that a pointer to them stays valid for the whole run.
const std::vector<double> kKeineSkalare;
const std::vector<Cff2Tables::IndexEntry> kKeineSubrs;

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
    // appended piece by piece: GCC 12 at -O3 takes "(" + text for an overlapping copy
    punkte += "(";
    punkte += basis::Textform::Wert(Points[i].x);
    punkte += ", ";
    punkte += basis::Textform::Wert(Points[i].y);
    punkte += ")";
  }
  return basis::Textform("Cff2PathCommand")
      .Feld("Kind", std::string(Name(Kind)))
      .Feld("Points", "[" + punkte + "]")
      .Ende();
}

std::string Cff2GlyphOutline::Text() const {
  return basis::Textform("Cff2GlyphOutline").Feld("Commands", std::to_string(Commands.size()) + " Befehle").Ende();
}

// The tables and scalars are held by reference and must outlive this object.
Cff2CharstringInterpreter::Cff2CharstringInterpreter(ByteSpan table, const Cff2Tables& tables,
                                                     const Cff2VarStore::Scalars& scalars, std::int64_t* budget)
    : table_(table), tables_(tables), scalars_(scalars), budget_(budget) {}

std::int32_t Cff2CharstringInterpreter::Bias(std::int64_t count) { return cff::Bias(count); }

Cff2GlyphOutline Cff2CharstringInterpreter::Run(std::int32_t glyph) {
  const auto g = static_cast<std::size_t>(glyph);
  // A glyph without an FdSelect entry uses font dict 0; a dict without local subroutines in the
  // tables gets the empty list.
  const std::int64_t fd = g < tables_.FdSelect.size() ? tables_.FdSelect[g] : 0;
  const auto* lokal = fd >= 0 && fd < static_cast<std::int64_t>(tables_.LocalSubrs.size())
                          ? tables_.LocalSubrs[static_cast<std::size_t>(fd)].get()
                          : &kKeineSubrs;
  cff::Type2State s;
  s.stack.reserve(48);
  s.local = {lokal, Bias(static_cast<std::int64_t>(lokal->size()))};
  s.scalars = scalars_.empty() ? &kKeineSkalare : scalars_[0].get();
  const cff::Subroutines global{&tables_.GlobalSubrs, Bias(static_cast<std::int64_t>(tables_.GlobalSubrs.size()))};
  // Throws std::out_of_range for a glyph id that is too large.
  const auto& e = tables_.CharStrings.at(g);
  cff::Type2Interpreter(cff::Format::Cff2, table_, global, *this, &scalars_, budget_).Execute(e.start, e.length, s, 0);
  // No further move follows the last contour, so it is closed here.
  CloseContour();
  // Moves the recording out; Cff2Instancer creates a new interpreter for each glyph.
  return {std::move(commands_)};
}

void Cff2CharstringInterpreter::MoveTo(double x, double y) {
  CloseContour();
  open_ = true;
  commands_.push_back({Cff2PathKind::MoveTo, {{{x, y}}}});
}

void Cff2CharstringInterpreter::LineTo(double x, double y) { commands_.push_back({Cff2PathKind::LineTo, {{{x, y}}}}); }

// The start point is ignored, since it is the end of the preceding command. Whoever reads the
// outline has to carry the current point along, as LinkeKante does.
void Cff2CharstringInterpreter::Curve(double, double, double x1, double y1, double x2, double y2, double x3,
                                      double y3) {
  commands_.push_back({Cff2PathKind::Curve, {{{x1, y1}, {x2, y2}, {x3, y3}}}});
}

void Cff2CharstringInterpreter::CloseContour() {
  // Without an open contour nothing is recorded, so the first move and a blank glyph produce no
  // Close.
  if (!open_) return;
  commands_.push_back({Cff2PathKind::Close, {}});
  open_ = false;
}

}  // namespace varnek::fonts
