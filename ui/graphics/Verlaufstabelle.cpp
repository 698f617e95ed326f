/*
 * Samples a gradient into evenly spaced entries between its first and last stop, as straight,
 * premultiplied and, where opaque, finished pixels. Unsuitable stops end the constructor early and
 * leave the vectors empty; Farbe then answers Color{}, while Vormultipliziert indexes directly and
 * needs a filled table.
 */
#include "ui/graphics/Verlaufstabelle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/graphics/SchwacheTabelle.h"

namespace varnek::ui {

namespace {
SchwacheTabelle<Verlaufstabelle>& Tabellen() {
  static SchwacheTabelle<Verlaufstabelle> t;
  return t;
}
int Unterschied(Color a, Color b) {
  return std::max({std::abs(a.A - b.A), std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
}
}  // namespace

Verlaufstabelle::Verlaufstabelle(const GradientBrush& verlauf) {
  const auto& stops = verlauf.Stops();
  if (stops.empty()) return;
  anfang_ = stops.front().Offset;
  const double spanne = stops.back().Offset - anfang_;
  if (!(spanne > 0) || !std::isfinite(spanne)) return;
  const double schritt = spanne / 1023;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const int m = Unterschied(stops[i - 1].Color, stops[i].Color);
    // Neighbouring entries may differ by about one level per channel at most. Over a span of 1,
    // black to white (m = 255) needs at least 255 / 1023 ≈ 0.249 between its stops; equal colours
    // may lie at any distance.
    if (m != 0 && !(stops[i].Offset - stops[i - 1].Offset >= m * schritt)) return;
  }
  massstab_ = 1023 / spanne;
  eintraege_.resize(Groesse);
  vormultipliziert_.resize(Groesse);
  deckend_.resize(Groesse);
  for (std::size_t i = 0; i < Groesse; ++i) {
    const Color c = eintraege_[i] = verlauf.ColorAt(anfang_ + static_cast<double>(i) / massstab_);
    vormultipliziert_[i] = Farbe4::Aus(c.A, c.R, c.G, c.B);
    // At alpha 1 the blend keeps nothing of the destination and 255 · (c / 255) rounds back to c.
    if (c.A == 255)
      deckend_[i] = 0xff000000u | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | std::uint32_t{c.B};
  }
}

std::shared_ptr<const Verlaufstabelle> Verlaufstabelle::Fuer(const std::shared_ptr<const GradientBrush>& verlauf) {
  if (!verlauf) return nullptr;
  return Tabellen().Hole(verlauf, [&] { return std::make_shared<const Verlaufstabelle>(*verlauf); });
}

Color Verlaufstabelle::Farbe(double t) const { return eintraege_.empty() ? Color{} : eintraege_[Index(t)]; }

}  // namespace varnek::ui
