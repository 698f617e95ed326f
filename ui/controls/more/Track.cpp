#include "ui/controls/more/Track.h"

#include <algorithm>

#include "basis/Fehler.h"

namespace varnek::ui {

void Track::Tausche(Teil teil, std::shared_ptr<UIElement> neu) {
  PruefeZugriff();
  std::shared_ptr<UIElement>* platz = teil == Teil::SeiteZurueck ? &zurueck_ : &vor_;
  std::shared_ptr<ui::Thumb> neuerDaumen;
  if (teil == Teil::Daumen) {
    neuerDaumen = std::dynamic_pointer_cast<ui::Thumb>(neu);
    if (neu && !neuerDaumen) throw basis::ArgumentFehler("Der Daumen einer Bahn muss ein Thumb sein.", "neu");
    if (neuerDaumen == daumen_) return;
  } else if (neu == *platz) {
    return;
  }
  if (neu) AddVisualChild(neu);
  if (teil == Teil::Daumen) {
    std::shared_ptr<ui::Thumb> alt = std::move(daumen_);
    daumen_ = std::move(neuerDaumen);
    if (alt) RemoveVisualChild(alt.get());
  } else {
    std::shared_ptr<UIElement> alt = std::move(*platz);
    *platz = std::move(neu);
    if (alt) RemoveVisualChild(alt.get());
    if (daumen_) {
      // The thumb is drawn above the buttons: it goes last again.
      std::shared_ptr<ui::Thumb> d = daumen_;
      RemoveVisualChild(d.get());
      daumen_ = d;
      AddVisualChild(d);
    }
  }
  InvalidateMeasure();
}

void Track::KindEntfernt(Visual& kind) {
  // A part taken away from outside is no part any more.
  if (&kind == daumen_.get()) daumen_.reset();
  if (&kind == zurueck_.get()) zurueck_.reset();
  if (&kind == vor_.get()) vor_.reset();
  FrameworkElement::KindEntfernt(kind);
}

Track::Mass Track::Masse(Size groesse) const {
  const bool senkrecht = Orientation() == ui::Orientation::Vertical;
  const double laenge = senkrecht ? groesse.Height : groesse.Width;
  double bereich = Maximum() - Minimum();
  if (!(bereich >= 0) || !std::isfinite(bereich)) bereich = 0;
  const double sicht = ViewportSize();
  double daumen;
  if (std::isnan(sicht)) {
    daumen = !daumen_ ? 0 : (senkrecht ? daumen_->GemesseneGroesse().Height : daumen_->GemesseneGroesse().Width);
  } else {
    const double summe = bereich + sicht;
    daumen = summe > 0 && std::isfinite(summe) ? sicht * laenge / summe : laenge;
  }
  if (!std::isfinite(daumen)) daumen = laenge;
  daumen = std::min(std::max(daumen, std::min(8.0, laenge)), laenge);
  return {laenge, daumen, bereich};
}

double Track::WertFuerVerschiebung(double horizontal, double vertikal) const {
  const Mass m = Masse({Lage().Width, Lage().Height});
  const double o = Orientation() == ui::Orientation::Vertical ? vertikal : horizontal;
  const double frei = m.Laenge - m.Daumen;
  if (!(frei > 0) || !(m.Bereich > 0) || !std::isfinite(o)) return 0;
  double d = o * m.Bereich / frei;
  if (IsDirectionReversed()) d = -d;
  return std::isfinite(d) ? d : 0;
}

Size Track::MeasureOverride(Size verfuegbar) {
  double breite = 0, hoehe = 0;
  for (UIElement* teil : {zurueck_.get(), vor_.get(), static_cast<UIElement*>(daumen_.get())}) {
    if (!teil) continue;
    teil->Measure(verfuegbar);
    breite = std::max(breite, teil->GemesseneGroesse().Width);
    hoehe = std::max(hoehe, teil->GemesseneGroesse().Height);
  }
  return Orientation() == ui::Orientation::Vertical ? Size{breite, 0} : Size{0, hoehe};
}

Size Track::ArrangeOverride(Size endgroesse) {
  const Mass m = Masse(endgroesse);
  double f = 0;
  if (m.Bereich > 0) f = std::clamp((Value() - Minimum()) / m.Bereich, 0.0, 1.0);
  if (!std::isfinite(f)) f = 0;
  const bool umgekehrt = IsDirectionReversed();
  const double d = (m.Laenge - m.Daumen) * (umgekehrt ? 1 - f : f);
  UIElement* davor = umgekehrt ? vor_.get() : zurueck_.get();
  UIElement* danach = umgekehrt ? zurueck_.get() : vor_.get();
  const bool senkrecht = Orientation() == ui::Orientation::Vertical;
  auto lege = [&](UIElement* teil, double anfang, double laenge) {
    if (!teil) return;
    laenge = std::max(laenge, 0.0);
    teil->Arrange(senkrecht ? Rect{0, anfang, endgroesse.Width, laenge} : Rect{anfang, 0, laenge, endgroesse.Height});
  };
  lege(davor, 0, d);
  lege(daumen_.get(), d, m.Daumen);
  lege(danach, d + m.Daumen, m.Laenge - d - m.Daumen);
  return endgroesse;
}

}  // namespace varnek::ui
