#include "ui/core/OverlayEintrag.h"

#include "basis/Fehler.h"

namespace varnek::ui {

namespace {
FrameworkElement* Pruefe(FrameworkElement* besitzer) {
  if (!besitzer) throw basis::ArgumentNullFehler("besitzer");
  return besitzer;
}
}  // namespace

OverlayEintrag::OverlayEintrag(FrameworkElement* besitzer) : besitzer_(Pruefe(besitzer)) {}

void OverlayEintrag::SetChild(std::shared_ptr<UIElement> kind) {
  PruefeZugriff();
  if (kind == kind_) return;
  if (kind_) RemoveVisualChild(kind_.get());
  kind_.reset();
  if (kind) {
    AddVisualChild(kind);
    kind_ = std::move(kind);
  }
  Markiere(true);
}

Size OverlayEintrag::MeasureOverride(Size verfuegbar) {
  // Open entries never enlarge what holds them.
  if (kind_) kind_->Measure(verfuegbar);
  return {0, 0};
}

}  // namespace varnek::ui
