/*
 * Turns corner radii, a rectangle and border thicknesses into outlines for a path. Aussen scales
 * the radii until they fit the rectangle, Innen subtracts the border from them, and Berechne
 * combines a rectangle with corner ellipses into final edges. FuelleRing runs these steps for the
 * outer and the inner outline and hands both to the path through Setze. Unusable numbers are
 * replaced by 0 along the way, so layout values need no prior check.
 */
#include "ui/graphics/CornerRadius.h"

#include <algorithm>

#include "basis/Textform.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

namespace {

// NaN, infinite and negative values all become 0.
double Sauber(double d) { return std::isfinite(d) && d > 0 ? d : 0; }

// Factor that fits two radii on one side of the given length.
double Faktor(double a, double b, double laenge) {
  // Radii 30 and 20 on a side of 40 give 40 / 50 = 0.8. A sum of 0 never exceeds a cleaned length,
  // so there is no division by zero.
  const double summe = a + b;
  return summe > laenge ? laenge / summe : 1.0;
}

Thickness SaubereDicke(const Thickness& t) {
  return {Sauber(t.Left), Sauber(t.Top), Sauber(t.Right), Sauber(t.Bottom)};
}

}  // namespace

bool CornerRadius::IstGueltig() const {
  for (double d : {TopLeft, TopRight, BottomRight, BottomLeft})
    if (!(std::isfinite(d) && d >= 0)) return false;
  return true;
}

CornerRadius CornerRadius::Aussen(const Rect& rect) const {
  const double w = Sauber(rect.Width), h = Sauber(rect.Height);
  const double tl = Sauber(TopLeft), tr = Sauber(TopRight), br = Sauber(BottomRight), bl = Sauber(BottomLeft);
  // The tightest side sets one factor for all four corners, which keeps their proportions. With
  // radii of 20 on 100 × 20, the short sides give 20 / 40 = 0.5 and every radius becomes 10.
  const double s = std::min({1.0, Faktor(tl, tr, w), Faktor(bl, br, w), Faktor(tl, bl, h), Faktor(tr, br, h)});
  return {tl * s, tr * s, br * s, bl * s};
}

Eckellipsen CornerRadius::Ellipsen() const {
  // Horizontal and vertical radius are equal, so these corners are circular.
  return {TopLeft, TopLeft, TopRight, TopRight, BottomRight, BottomRight, BottomLeft, BottomLeft};
}

Eckellipsen CornerRadius::Innen(const Rect& rect, const Thickness& dicke) const {
  const CornerRadius a = Aussen(rect);
  const Thickness t = SaubereDicke(dicke);
  // Each axis loses the thickness of its own side, so a round outer corner can turn elliptical
  // inside. Radius 10 with left 4 and top 12 leaves 6 and 0, which is a square corner.
  auto d = [](double r, double s) { return std::max(0.0, r - s); };
  return {d(a.TopLeft, t.Left),      d(a.TopLeft, t.Top),        d(a.TopRight, t.Right),  d(a.TopRight, t.Top),
          d(a.BottomRight, t.Right), d(a.BottomRight, t.Bottom), d(a.BottomLeft, t.Left), d(a.BottomLeft, t.Bottom)};
}

Rect CornerRadius::Eingerueckt(const Rect& rect, const Thickness& t) {
  // Opposite sides that together exceed the rectangle leave size 0, not a negative one: width 10
  // with 6 on both sides gives 0. The thickness is used as passed; FuelleRing cleans it first.
  return {rect.X + t.Left, rect.Y + t.Top, std::max(0.0, rect.Width - (t.Left + t.Right)),
          std::max(0.0, rect.Height - (t.Top + t.Bottom))};
}

Rundrechteck CornerRadius::Berechne(const Rect& rect, const Eckellipsen& e) {
  const double w = Sauber(rect.Width), h = Sauber(rect.Height);
  const double x = std::isfinite(rect.X) ? rect.X : 0, y = std::isfinite(rect.Y) ? rect.Y : 0;
  Eckellipsen r{Sauber(e.ObenLinksX),   Sauber(e.ObenLinksY),   Sauber(e.ObenRechtsX), Sauber(e.ObenRechtsY),
                Sauber(e.UntenRechtsX), Sauber(e.UntenRechtsY), Sauber(e.UntenLinksX), Sauber(e.UntenLinksY)};
  // Fitted again because the ellipses may belong to a different, smaller rectangle than the one
  // their radii were scaled for. Horizontal radii are measured against the width, vertical ones
  // against the height.
  const double s = std::min({1.0, Faktor(r.ObenLinksX, r.ObenRechtsX, w), Faktor(r.UntenLinksX, r.UntenRechtsX, w),
                             Faktor(r.ObenLinksY, r.UntenLinksY, h), Faktor(r.ObenRechtsY, r.UntenRechtsY, h)});
  for (double* d : {&r.ObenLinksX, &r.ObenLinksY, &r.ObenRechtsX, &r.ObenRechtsY, &r.UntenRechtsX, &r.UntenRechtsY,
                    &r.UntenLinksX, &r.UntenLinksY})
    *d *= s;
  return {x, y, x + w, y + h, r};
}

void CornerRadius::Setze(PathGeometry& pfad, int figur, const Rundrechteck& r, bool rund) {
  if (rund) {
    const Eckellipsen& e = r.Radien;
    pfad.SetzeRund(figur, r.Left, r.Top, r.Right, r.Bottom, e.ObenLinksX, e.ObenLinksY, e.ObenRechtsX, e.ObenRechtsY,
                   e.UntenRechtsX, e.UntenRechtsY, e.UntenLinksX, e.UntenLinksY);
  } else {
    pfad.SetzeRechteck(figur, r.Left, r.Top, r.Right, r.Bottom);
  }
}

void CornerRadius::FuelleRing(PathGeometry& pfad, const Rect& rect, const Thickness& dicke, bool rund) const {
  const Thickness t = SaubereDicke(dicke);
  // Figure 0 is the outer outline and figure 1 the inner one. Both are set before Fertig is
  // called.
  Setze(pfad, 0, Berechne(rect, Aussen(rect).Ellipsen()), rund);
  Setze(pfad, 1, Berechne(Eingerueckt(rect, t), Innen(rect, t)), rund);
  pfad.Fertig();
}

std::size_t CornerRadius::Hash() const {
  std::size_t h = HashDouble(TopLeft);
  // Combined one after another in a fixed order starting from TopLeft, with the same four fields
  // that Text lists first.
  for (double d : {TopRight, BottomRight, BottomLeft}) h = HashVerbinde(h, HashDouble(d));
  return h;
}

std::string CornerRadius::Text() const {
  return basis::Textform("CornerRadius")
      .Feld("TopLeft", TopLeft)
      .Feld("TopRight", TopRight)
      .Feld("BottomRight", BottomRight)
      .Feld("BottomLeft", BottomLeft)
      .Feld("IstGueltig", IstGueltig())
      .Feld("IstEckig", IstEckig())
      .Ende();
}

}  // namespace varnek::ui
