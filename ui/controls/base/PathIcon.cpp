/*
 * Works out edge, brush and mirroring from properties and theme resources on each call and keeps
 * no copy of the results. Drawing fits the design square into the arranged area.
 */
#include "ui/controls/base/PathIcon.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/base/Symbole.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

void PathIcon::GroesseRueckruf(VarnekObject& o, const double&, const double&) {
  auto& i = static_cast<PathIcon&>(o);
  i.Markiere(true);
  i.InvalidateVisual();
}

PathIcon::PathIcon() {
  // Fuellung() chooses between two theme brushes by the enabled state, so a change must redraw.
  aktiv_ = Abonniere(static_cast<const VarnekProperty<>*>(IsEnabledProperty), [this] { InvalidateVisual(); });
}

double PathIcon::Kante() const {
  double kante = 0;
  // A locally set design size wins over the theme and is not capped.
  if (TryReadLocalValue(EntwurfsgroesseProperty, kante)) return kante;
  // A theme value of 0, -1 or NaN gives 16, while 5000 is cut to 1000.
  if (!TryFindResource(&ThemeMasse::IconGroesse, kante) || !std::isfinite(kante) || kante <= 0) return kStandardGroesse;
  return std::min(kante, kHoechstGroesse);
}

Size PathIcon::MeasureOverride(Size) {
  const double kante = Kante();
  return {kante, kante};
}

TextElement::Pinsel PathIcon::Fuellung() const {
  if (auto eigener = Foreground()) return eigener;
  TextElement::Pinsel thema;
  if (TryFindResource(IsEnabled() ? &ThemeFarben::Icon : &ThemeFarben::IconAus, thema) && thema) return thema;
  return TextElement::WirksamerVordergrund(this);
}

bool PathIcon::BleibtUngespiegelt() const {
  const std::optional<bool> spiegeln = MirrorInRightToLeft();
  if (spiegeln) return !*spiegeln;
  return !Symbole::HatRichtung(Data().get());
}

void PathIcon::OnRender(DrawingContext& kontext) {
  const Geometrie daten = Data();
  if (!daten) return;
  const double entwurf = Entwurfsgroesse();
  const double w = Lage().Width, h = Lage().Height;
  // For 48 by 32 and a design size of 24, m is 32 / 24 and the left margin (48 - 32) / 2 = 8.
  const double m = std::min(w, h) / entwurf;
  // Written as a negation so that NaN is turned away too.
  if (!(m > 0)) return;
  kontext.PushTransform({m, 0, 0, m, (w - entwurf * m) / 2, (h - entwurf * m) / 2});
  kontext.DrawGeometry(Fuellung(), nullptr, daten);
  kontext.Pop();
}

}  // namespace varnek::ui
