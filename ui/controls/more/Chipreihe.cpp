/*
 * Lays chips out in lines by two passes over the same children that share one wrapping rule: a
 * chip joins the line while line width, gap and chip still fit. MeasureOverride adds up widths and
 * heights only, ArrangeOverride finds the breaks again and places the chips. A change to the rule
 * in one pass has to be made in the other, or the measured height no longer fits the lines.
 */
#include "ui/controls/more/Chipreihe.h"

#include <algorithm>
#include <limits>

namespace varnek::ui {

namespace {
bool Sichtbar(const UIElement* kind) { return kind && kind->Visibility() != Visibility::Collapsed; }
}  // namespace

Size Chipreihe::MeasureOverride(Size verfuegbar) {
  const double unendlich = std::numeric_limits<double>::infinity();
  const double w = verfuegbar.Width;
  double breitest = 0, hoehe = 0, zeilenbreite = 0, zeilenhoehe = 0;
  bool erste = true;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    // Unlimited width lets each chip report the width it wants; wrapping is decided from that.
    kind->Measure({unendlich, verfuegbar.Height});
    if (!Sichtbar(kind)) continue;
    const Size g = kind->GemesseneGroesse();
    if (erste) {
      erste = false;
      zeilenbreite = g.Width;
      zeilenhoehe = g.Height;
    } else if (zeilenbreite + Abstand + g.Width <= w) {
      zeilenbreite += Abstand + g.Width;
      zeilenhoehe = std::max(zeilenhoehe, g.Height);
    } else {
      breitest = std::max(breitest, zeilenbreite);
      hoehe += zeilenhoehe + Abstand;
      zeilenbreite = g.Width;
      zeilenhoehe = g.Height;
    }
  }
  // Still true only if no visible child was seen, so there is no line to add.
  if (erste) return {0, 0};
  return {std::max(breitest, zeilenbreite), hoehe + zeilenhoehe};
}

Size Chipreihe::ArrangeOverride(Size endgroesse) {
  const double w = endgroesse.Width;
  VisualStand stand = NimmKinderStand();
  // One pass finds a line's end and height, a second places its children.
  double oben = 0;
  std::int32_t i = 0;
  bool ersteZeile = true;
  while (i < stand.Anzahl) {
    std::int32_t ende = i;
    double breite = 0, hoehe = 0;
    bool hatChip = false;
    for (; ende < stand.Anzahl; ++ende) {
      auto* kind = dynamic_cast<UIElement*>(stand.Item(ende));
      if (!Sichtbar(kind)) continue;
      const Size g = kind->GemesseneGroesse();
      // The first visible chip is taken whatever its width, so each round moves on and the outer
      // loop ends.
      if (hatChip && !(breite + Abstand + g.Width <= w)) break;
      breite = hatChip ? breite + Abstand + g.Width : g.Width;
      hoehe = std::max(hoehe, g.Height);
      hatChip = true;
    }
    if (hatChip) {
      if (!ersteZeile) oben += Abstand;
      ersteZeile = false;
    }
    double x = 0;
    bool davor = false;
    for (std::int32_t j = i; j < ende; ++j) {
      auto* kind = dynamic_cast<UIElement*>(stand.Item(j));
      if (!kind) continue;
      if (!Sichtbar(kind)) {
        kind->Arrange({0, 0, 0, 0});
        continue;
      }
      if (davor) x += Abstand;
      davor = true;
      const double b = kind->GemesseneGroesse().Width;
      kind->Arrange({x, oben, b, hoehe});
      x += b;
    }
    if (hatChip) oben += hoehe;
    i = ende;
  }
  return endgroesse;
}

}  // namespace varnek::ui
