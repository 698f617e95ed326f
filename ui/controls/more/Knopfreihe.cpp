/*
 * Lays out dialog buttons in one row, right-aligned or filling the width, or in a vertical stack.
 * Measuring adds up the children's natural sizes, decides between row and stack and keeps the
 * choice in gestapelt_; arranging reads that flag instead of deciding again, so a measure has to
 * come first. Both passes look up the gap and the switches afresh, which is why a theme change
 * must invalidate the measure.
 */
#include "ui/controls/more/Knopfreihe.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/base/Saettigung.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

Knopfreihe::Knopfreihe() {
  themeAbo_ = Abonniere(static_cast<const VarnekProperty<>*>(FrameworkElement::ThemeProperty),
                        std::function<void()>([this] { InvalidateMeasure(); }));
}

double Knopfreihe::Abstand() const {
  double s = Standardabstand;
  if (!TryFindResource(&ThemeMasse::DialogKnopfAbstand, s)) return Standardabstand;
  // Infinity is rejected before the cap applies, so it gives 8 and not 1000.
  if (!std::isfinite(s) || s < 0) return Standardabstand;
  return std::min(s, Hoechstabstand);
}

bool Knopfreihe::Schalter(const RessourcenSchluessel<bool>* schluessel) const {
  bool an = false;
  return TryFindResource(schluessel, an) && an;
}

Size Knopfreihe::MeasureOverride(Size verfuegbar) {
  const Size frei{INFINITY, INFINITY};
  double maxW = 0, maxH = 0, sumW = 0, sumH = 0;
  std::int64_t n = 0;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    kind->Measure(frei);
    // Collapsed children leave before the count, so they add neither width nor gap.
    if (kind->Visibility() == ui::Visibility::Collapsed) continue;
    const Size& d = kind->GemesseneGroesse();
    ++n;
    maxW = std::max(maxW, d.Width);
    maxH = std::max(maxH, d.Height);
    sumW = Saettigung::Summe(sumW, d.Width);
    sumH = Saettigung::Summe(sumH, d.Height);
  }
  const double s = Abstand();
  // n buttons have n - 1 gaps; without the guard an empty row would get a negative one.
  const double luecken = n > 0 ? Saettigung::Produkt(s, static_cast<double>(n - 1)) : 0;
  double reihe = Schalter(&ThemeMasse::DialogTextknoepfe) ? sumW : Saettigung::Produkt(static_cast<double>(n), maxW);
  if (n > 0) reihe = Saettigung::Summe(reihe, luecken);
  // A lone button stays a row at any width. Widths 60, 80 and 100 need 3 * 100 + 2 * 8 = 316, so
  // 300 stacks them and 400 does not; the switch acts from three buttons on.
  gestapelt_ = n > 1 && ((Schalter(&ThemeMasse::DialogKnoepfeGestapelt) && n > 2) || reihe > verfuegbar.Width);
  if (gestapelt_) return {maxW, Saettigung::Summe(sumH, luecken)};
  return {reihe, maxH};
}

Size Knopfreihe::ArrangeOverride(Size endgroesse) {
  const double W = endgroesse.Width, H = endgroesse.Height;
  const double s = Abstand();
  const bool mittig = Schalter(&ThemeMasse::DialogTextMittig);
  const bool umgekehrt = Schalter(&ThemeMasse::DialogBestaetigenZuletzt);
  const bool eigen = Schalter(&ThemeMasse::DialogTextknoepfe);
  VisualStand stand = NimmKinderStand();
  double maxW = 0, sumW = 0;
  std::int64_t n = 0;
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    if (kind->Visibility() == ui::Visibility::Collapsed) {
      kind->Arrange({0, 0, 0, 0});
      continue;
    }
    ++n;
    maxW = std::max(maxW, kind->GemesseneGroesse().Width);
    sumW = Saettigung::Summe(sumW, kind->GemesseneGroesse().Width);
  }
  const double luecken = n > 0 ? Saettigung::Produkt(s, static_cast<double>(n - 1)) : 0;
  if (gestapelt_) {
    double y = 0;
    for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
      auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
      if (!kind || kind->Visibility() == ui::Visibility::Collapsed) continue;
      const Size& d = kind->GemesseneGroesse();
      if (eigen) {
        // Capped at W so that the left edge never turns negative.
        const double w = std::min(d.Width, W);
        kind->Arrange({W - w, y, w, d.Height});
      } else {
        kind->Arrange({0, y, W, d.Height});
      }
      y = Saettigung::Summe(y, Saettigung::Summe(d.Height, s));
    }
    return endgroesse;
  }
  // Centred buttons share the whole width, and gaps wider than W leave them 0.
  if (mittig && n > 0) maxW = std::max((W - luecken) / static_cast<double>(n), 0.0);
  const double gesamt = eigen ? sumW : Saettigung::Produkt(static_cast<double>(n), maxW);
  // With W = 400 the row of 316 starts at 84; a row wider than W starts at 0 and runs over on the
  // right.
  double x = mittig ? 0 : std::max(W - Saettigung::Summe(gesamt, luecken), 0.0);
  for (std::int32_t j = 0; j < stand.Anzahl; ++j) {
    // Reversal walks the children backwards, so the first child ends up rightmost.
    const std::int32_t i = umgekehrt ? stand.Anzahl - 1 - j : j;
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind || kind->Visibility() == ui::Visibility::Collapsed) continue;
    const double w = eigen ? kind->GemesseneGroesse().Width : maxW;
    kind->Arrange({x, 0, w, H});
    x = Saettigung::Summe(x, Saettigung::Summe(w, s));
  }
  return endgroesse;
}

}  // namespace varnek::ui
