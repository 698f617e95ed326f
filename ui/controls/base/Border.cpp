/*
 * Lays out one child inside frame and padding, draws background and frame, and decides which
 * points hit the border. Measuring and arranging subtract the same saturated sums, so both passes
 * agree on the child's room. Drawing and hit testing share the shapes of Flaeche and Ring, cached
 * buffers that are rewritten in place when their key changes.
 */
#include "ui/controls/base/Border.h"

#include <algorithm>
#include <limits>

#include "ui/graphics/DrawingContext.h"

namespace varnek::ui {

// Only positive infinity exceeds the largest double; NaN fails the comparison and passes through.
double Border::Saettige(double wert) {
  constexpr double groesste = std::numeric_limits<double>::max();
  return wert > groesste ? groesste : wert;
}

Thickness Border::Summe(const Thickness& a, const Thickness& b) {
  return {Saettige(a.Left + b.Left), Saettige(a.Top + b.Top), Saettige(a.Right + b.Right),
          Saettige(a.Bottom + b.Bottom)};
}

bool Border::IstDurchsichtig(const Brush* pinsel) {
  const auto* voll = dynamic_cast<const SolidColorBrush*>(pinsel);
  return voll && voll->Color().A == 0;
}

void Border::SetChild(std::shared_ptr<UIElement> kind) {
  PruefeZugriff();
  if (kind == kind_) return;
  // The new child is attached first: when that fails, the old one stays and nothing changes.
  if (kind) AddVisualChild(kind);
  // Keeps the old child alive to the end of the function, so the raw pointer given to
  // RemoveVisualChild stays valid.
  auto alt = std::move(kind_);
  kind_ = std::move(kind);
  // The destructor asks for a new measure even when RemoveVisualChild throws, because kind_ has
  // changed by then.
  struct Nachmessen {
    Border& b;
    ~Nachmessen() { b.Markiere(true); }
  } nachmessen{*this};
  if (alt) RemoveVisualChild(alt.get());
}

Size Border::MeasureOverride(Size verfuegbar) {
  const Thickness s = Summe(BorderThickness(), Padding());
  // Two saturated sides can overflow again when added. A finite h also keeps an unlimited width
  // from becoming infinity minus infinity, which is NaN.
  const double h = Saettige(s.Waagrecht()), v = Saettige(s.Senkrecht());
  if (!kind_) return {h, v};
  // With thickness 1 and padding 4 on each side h is 10: of 100 the child is offered 90, and a
  // child 50 wide makes the border 60.
  kind_->Measure({std::max(0.0, verfuegbar.Width - h), std::max(0.0, verfuegbar.Height - v)});
  const Size& g = kind_->GemesseneGroesse();
  return {Saettige(g.Width + h), Saettige(g.Height + v)};
}

Size Border::ArrangeOverride(Size endgroesse) {
  if (kind_) {
    const Thickness s = Summe(BorderThickness(), Padding());
    Rect innen{s.Left, s.Top, 0, 0};
    innen.Width = std::max(0.0, endgroesse.Width - Saettige(s.Waagrecht()));
    innen.Height = std::max(0.0, endgroesse.Height - Saettige(s.Senkrecht()));
    kind_->Arrange(innen);
  }
  return endgroesse;
}

const std::shared_ptr<PathGeometry>& Border::Flaeche() {
  const ui::CornerRadius r = CornerRadius();
  const double w = Lage().Width, h = Lage().Height;
  const bool rund = !r.IstEckig();
  // A buffer is made for either round or square corners, so a change of kind needs a new one; the
  // emptied key then forces a rewrite.
  if (!flaeche_ || flaechenSchluessel_.Rund != rund) {
    flaeche_ = PathGeometry::EigenerPuffer(rund, 1, rund ? FillRule::Nonzero : FillRule::EvenOdd);
    flaechenSchluessel_ = {};
    flaechenSchluessel_.Rund = rund;
  }
  FlaechenSchluessel& k = flaechenSchluessel_;
  // A plain == would never match a NaN size and would rewrite the shape on each call.
  if (k.Gueltig && GleichOderNaN(k.Breite, w) && GleichOderNaN(k.Hoehe, h) && k.Radien == r) return flaeche_;
  const Rect rahmen{0, 0, w, h};
  ui::CornerRadius::Setze(*flaeche_, 0, ui::CornerRadius::Berechne(rahmen, r.Aussen(rahmen).Ellipsen()), rund);
  flaeche_->Fertig();
  k.Breite = w;
  k.Hoehe = h;
  k.Radien = r;
  k.Gueltig = true;
  ++neuaufbauten_;
  return flaeche_;
}

std::shared_ptr<PathGeometry> Border::Ring() {
  const Thickness t = BorderThickness();
  // Negated so that NaN also counts as no thickness; a single side above 0 is enough for a ring.
  if (!(Saettige(t.Waagrecht()) + Saettige(t.Senkrecht()) > 0)) return nullptr;
  const ui::CornerRadius r = CornerRadius();
  const double w = Lage().Width, h = Lage().Height;
  const bool rund = !r.IstEckig();
  if (!ring_ || ringSchluessel_.Rund != rund) {
    ring_ = PathGeometry::EigenerPuffer(rund, 2, FillRule::EvenOdd);
    ringSchluessel_ = {};
    ringSchluessel_.Rund = rund;
  }
  RingSchluessel& k = ringSchluessel_;
  if (k.Gueltig && GleichOderNaN(k.Breite, w) && GleichOderNaN(k.Hoehe, h) && k.Dicke == t && k.Radien == r)
    return ring_;
  r.FuelleRing(*ring_, {0, 0, w, h}, t, rund);
  k.Breite = w;
  k.Hoehe = h;
  k.Dicke = t;
  k.Radien = r;
  k.Gueltig = true;
  ++neuaufbauten_;
  return ring_;
}

void Border::OnRender(DrawingContext& kontext) {
  std::shared_ptr<const Brush> hinten = Background();
  std::shared_ptr<const Brush> rand = BorderBrush();
  // Dropped before a shape is requested, so an invisible brush builds no path.
  if (IstDurchsichtig(hinten.get())) hinten = nullptr;
  if (IstDurchsichtig(rand.get())) rand = nullptr;
  if (!hinten && !rand) return;
  if (hinten) {
    if (CornerRadius().IstEckig())
      kontext.DrawRectangle(hinten, nullptr, {0, 0, Lage().Width, Lage().Height});
    else
      kontext.DrawGeometry(hinten, nullptr, Flaeche());
  }
  if (rand)
    if (auto ring = Ring()) kontext.DrawGeometry(rand, nullptr, ring);
}

bool Border::HitTestCore(Point punkt) {
  const bool hinten = Background() != nullptr;
  const bool rand = BorderBrush() != nullptr;
  if (!hinten && !rand) return false;
  if (!Rect{0, 0, Lage().Width, Lage().Height}.Contains(punkt)) return false;
  if (hinten) {
    if (CornerRadius().IstEckig()) return true;
    // A miss in a rounded corner does not end the test, as the frame is still asked. With a frame
    // brush alone, the open middle is not hit.
    if (Flaeche()->Contains(punkt)) return true;
  }
  if (rand)
    if (auto ring = Ring()) return ring->Contains(punkt);
  return false;
}

}  // namespace varnek::ui
