/*
 * Implements the parts of the brushes that need checking or arithmetic. Gradient stops are
 * validated and sorted once in the constructor, and ColorAt depends on that order to find the two
 * stops around a position. Solid brushes refuse a colour change unless they came from
 * Veraenderliche.
 */
#include "ui/graphics/Brush.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::ui {

std::shared_ptr<SolidColorBrush> SolidColorBrush::Veraenderliche(ui::Color farbe) {
  auto b = std::make_shared<SolidColorBrush>(farbe);
  b->veraenderlich_ = true;
  return b;
}

void SolidColorBrush::SetColor(ui::Color farbe) {
  if (!veraenderlich_) throw basis::OperationFehler("Nur ein veränderlicher Pinsel ändert seine Farbe.");
  farbe_ = farbe;
}

std::string GradientStop::Text() const {
  return basis::Textform("GradientStop").Feld("Offset", Offset).Feld("Color", Color).Ende();
}

GradientBrush::GradientBrush(std::string_view typname, std::span<const GradientStop> stops) : Brush(typname) {
  if (stops.empty()) throw basis::ArgumentFehler("Ein Verlauf braucht mindestens einen Farbstopp.", "stops");
  // Must precede the sort: NaN has no consistent order, and infinite offsets would spoil the
  // interpolation.
  for (const auto& s : stops)
    if (!std::isfinite(s.Offset))
      throw basis::ArgumentFehler("Die Position eines Farbstopps muss endlich sein.", "stops");
  stops_.assign(stops.begin(), stops.end());
  // Stable, because the given order of equal offsets decides which colour lies on which side of a
  // hard edge.
  std::stable_sort(stops_.begin(), stops_.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.Offset < b.Offset; });
}

ui::Color GradientBrush::ColorAt(double x) const {
  const auto& s = stops_;
  // The negated test also sends NaN to the first colour.
  if (!(x > s.front().Offset)) return s.front().Color;
  if (x >= s.back().Offset) return s.back().Color;
  // The last offset is greater than x here, so the search ends inside the list. It passes equal
  // offsets: with 0, 0.5, 0.5, 1 and x = 0.5 it stops at index 3. Thus a.Offset <= x < b.Offset,
  // and the divisor below is never 0.
  std::size_t j = 1;
  while (!(x < s[j].Offset)) ++j;
  const auto& a = s[j - 1];
  const auto& b = s[j];
  const double t = (x - a.Offset) / (b.Offset - a.Offset);
  auto kanal = [t](std::uint8_t ci, std::uint8_t cj) {
    const double v = std::nearbyint((double(cj) - double(ci)) * t + double(ci));  // halves to even
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
  };
  return {kanal(a.Color.A, b.Color.A), kanal(a.Color.R, b.Color.R), kanal(a.Color.G, b.Color.G),
          kanal(a.Color.B, b.Color.B)};
}

std::size_t MeshTriangle::Hash() const {
  std::size_t h = A.Hash();
  for (std::size_t w : {ColorA.Hash(), B.Hash(), ColorB.Hash(), C.Hash(), ColorC.Hash()}) h = HashVerbinde(h, w);
  return h;
}

std::string MeshTriangle::Text() const {
  return basis::Textform("MeshTriangle")
      .Feld("A", A)
      .Feld("ColorA", ColorA)
      .Feld("B", B)
      .Feld("ColorB", ColorB)
      .Feld("C", C)
      .Feld("ColorC", ColorC)
      .Ende();
}

}  // namespace varnek::ui
