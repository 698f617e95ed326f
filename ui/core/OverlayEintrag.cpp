#include "ui/core/OverlayEintrag.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

namespace {

FrameworkElement* Pruefe(FrameworkElement* besitzer) {
  if (!besitzer) throw basis::ArgumentNullFehler("besitzer");
  return besitzer;
}

void RegistriereKlassenhandler() {
  static const bool einmal = [] {
    auto aussen = [](UIElement& sender, PointerEventArgs& e) {
      auto& eintrag = static_cast<OverlayEintrag&>(sender);
      if (e.Source() != &eintrag || !eintrag.SchliesstBeiAussenklick()) return;
      e.SetHandled(true);
      eintrag.OnSchliessenVerlangt();
    };
    EventManager::RegisterClassHandler<PointerEventArgs>(&OverlayEintrag::KlassenTyp(), UIElement::PointerPressedEvent,
                                                         aussen);
    EventManager::RegisterClassHandler<PointerWheelEventArgs>(
        &OverlayEintrag::KlassenTyp(), UIElement::PointerWheelChangedEvent,
        [aussen](UIElement& sender, PointerWheelEventArgs& e) { aussen(sender, e); });
    return true;
  }();
  (void)einmal;
}

const Visual* Oberstes(const Visual* v) {
  for (std::int32_t n = 0; v->VisualParent() && n < Visual::HoechsteTiefe; ++n) v = v->VisualParent();
  return v;
}

}  // namespace

OverlayEintrag::OverlayEintrag(FrameworkElement* besitzer) : besitzer_(Pruefe(besitzer)) {
  RegistriereKlassenhandler();
}

void OverlayEintrag::SetChild(std::shared_ptr<UIElement> kind) {
  PruefeZugriff();
  if (kind == kind_) return;
  if (kind) AddVisualChild(kind);
  auto alt = std::move(kind_);
  kind_ = std::move(kind);
  if (alt) RemoveVisualChild(alt.get());
  Markiere(true);
}

OverlayEbene* OverlayEintrag::OffenIn() const { return dynamic_cast<OverlayEbene*>(VisualParent()); }

void OverlayEintrag::SchliesseSelbst() {
  if (OverlayEbene* ebene = OffenIn()) ebene->Schliesse(this);
}

void OverlayEintrag::OnSchliessenVerlangt() {
  if (schliessenHandler_)
    schliessenHandler_(*this);
  else
    SchliesseSelbst();
}

void OverlayEintrag::OnBesitzerVerloren() { SchliesseSelbst(); }

bool OverlayEintrag::HitTestCore(Point punkt) { return aussenklick_ && !ImDurchlass(punkt); }

Size OverlayEintrag::MeasureOverride(Size verfuegbar) {
  // Open entries never enlarge what holds them.
  if (kind_) kind_->Measure(Begrenzt(verfuegbar));
  return {0, 0};
}

Size OverlayEintrag::Begrenzt(Size verfuegbar) {
  Size m = verfuegbar;
  try {
    m = Hoechstgroesse(verfuegbar);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
    m = verfuegbar;
  }
  auto achse = [](double grenze, double platz) {
    if (std::isnan(grenze)) return platz;
    return std::min(std::max(0.0, grenze), platz);
  };
  return {achse(m.Width, verfuegbar.Width), achse(m.Height, verfuegbar.Height)};
}

void OverlayEintrag::PlatziereKind() {
  if (!kind_ || !OffenIn()) return;
  try {
    const Size viewport{Lage().Width, Lage().Height};
    kind_->Measure(Begrenzt(viewport));
    const Size s = kind_->GemesseneGroesse();
    const Point p = Platziere(viewport, s);
    auto lege = [](double wert, double platz, double groesse) {
      if (!std::isfinite(wert)) return 0.0;
      return std::clamp(wert, 0.0, std::max(0.0, platz - groesse));
    };
    double x = lege(p.X, viewport.Width, s.Width);
    const double y = lege(p.Y, viewport.Height, s.Height);
    if (AufSchirmGespiegelt()) x = viewport.Width - x - s.Width;
    kind_->Arrange({x, y, s.Width, s.Height});
  } catch (...) {
    if (SignalArgs::MeldeEinmal(std::current_exception())) return;
    throw;
  }
}

bool OverlayEintrag::ImDurchlass(Point punkt) const {
  const auto durchlass = durchlass_.lock();
  if (!durchlass || Oberstes(durchlass.get()) != Oberstes(this)) return false;
  const Point p = LokalZuWurzel().Transform(punkt);
  const Matrix m = durchlass->LokalZuWurzel();
  const Point a = m.Transform({0, 0});
  const Point b = m.Transform({durchlass->Lage().Width, durchlass->Lage().Height});
  return p.X >= std::min(a.X, b.X) && p.X < std::max(a.X, b.X) && p.Y >= std::min(a.Y, b.Y) && p.Y < std::max(a.Y, b.Y);
}

}  // namespace varnek::ui
