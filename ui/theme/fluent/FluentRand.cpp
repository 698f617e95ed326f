/*
 * Draws a bordered ring whose lower edge can shade into a second colour. OnRender picks the brush,
 * asking Verlauf for a gradient when two solid colours differ, then refills the shared ring
 * geometry if its key no longer matches, and draws it. Gradients and geometry outlive a render
 * pass, so repeated states reuse them.
 */
#include "ui/theme/fluent/FluentRand.h"

#include <array>

#include "basis/Fehler.h"
#include "ui/graphics/DrawingContext.h"

namespace varnek::ui {

FluentRand::FluentRand(int verlaeufe) {
  // Checked before the resize, so the cache has at least one slot and the modulo in Verlauf never
  // divides by zero.
  if (verlaeufe < 1 || verlaeufe > HoechsteVerlaeufe)
    throw basis::BereichFehler("Der Verlaufsspeicher fasst 1 bis 64 Einträge.", "verlaeufe");
  verlaeufe_.resize(static_cast<std::size_t>(verlaeufe));
}

std::shared_ptr<const LinearGradientBrush> FluentRand::Verlauf(Color oben, Color unten, double hoehe) {
  for (const Verlaufseintrag& e : verlaeufe_)
    if (e.Pinsel && e.Oben == oben && e.Unten == unten && GleichOderNaN(e.Hoehe, hoehe)) return e.Pinsel;
  const std::array<GradientStop, 2> stops{GradientStop{0, oben}, GradientStop{1, unten}};
  Verlaufseintrag& platz = verlaeufe_[naechster_];
  platz.Pinsel = std::make_shared<const LinearGradientBrush>(stops, Point{0, hoehe - 3}, Point{0, hoehe});
  platz.Hoehe = hoehe;
  platz.Oben = oben;
  platz.Unten = unten;
  // The oldest slot goes next: with 4 slots the fifth new gradient replaces the first. Brushes
  // already handed out stay alive through their shared_ptr.
  naechster_ = (naechster_ + 1) % verlaeufe_.size();
  ++gemachteVerlaeufe_;
  return platz.Pinsel;
}

void FluentRand::OnRender(DrawingContext& kontext) {
  std::shared_ptr<const Brush> pinsel = Rand();
  const double dicke = Dicke();
  const double w = Lage().Width, h = Lage().Height;
  // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
  if (!pinsel || !(dicke > 0) || !(w > 0) || !(h > 0)) return;
  const auto* oben = dynamic_cast<const SolidColorBrush*>(pinsel.get());
  const std::shared_ptr<const Brush> untenPinsel = Unten();
  const auto* unten = dynamic_cast<const SolidColorBrush*>(untenPinsel.get());
  if (oben && unten && !(oben->Color() == unten->Color())) pinsel = Verlauf(oben->Color(), unten->Color(), h);

  const ui::CornerRadius r = CornerRadius();
  const bool rund = !r.IstEckig();
  // Whether the ring is round is fixed when the buffer is made, so a change needs a new one.
  // Clearing the key drops Gueltig, which forces the refill below.
  if (!ring_ || schluessel_.Rund != rund) {
    ring_ = PathGeometry::EigenerPuffer(rund, 2, FillRule::EvenOdd);
    schluessel_ = {};
    schluessel_.Rund = rund;
  }
  Ringschluessel& k = schluessel_;
  if (!(k.Gueltig && GleichOderNaN(k.Dicke, dicke) && GleichOderNaN(k.Breite, w) && GleichOderNaN(k.Hoehe, h) &&
        k.Radien == r)) {
    r.FuelleRing(*ring_, {0, 0, w, h}, {dicke, dicke, dicke, dicke}, rund);
    k.Dicke = dicke;
    k.Breite = w;
    k.Hoehe = h;
    k.Radien = r;
    k.Gueltig = true;
    ++neuaufbauten_;
  }
  kontext.DrawGeometry(pinsel, nullptr, ring_);
}

}  // namespace varnek::ui
