#pragma once
// The base of the floating items of a window's overlay layer (popups, menus, tooltips,
// badges). An entry belongs to an owner element: routed events and resource look-ups continue
// from the entry at its owner, not at the layer that holds it.
#include <memory>

#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

class OverlayEintrag : public FrameworkElement {
public:
  VARNEK_TYP(OverlayEintrag, FrameworkElement)

  explicit OverlayEintrag(FrameworkElement* besitzer);

  FrameworkElement* Besitzer() const noexcept { return besitzer_; }
  const std::shared_ptr<UIElement>& Child() const noexcept { return kind_; }
  void SetChild(std::shared_ptr<UIElement> kind);

  Visual* RoutenEltern() const override { return besitzer_; }
  FrameworkElement* Eintragsbesitzer() const override { return besitzer_; }

protected:
  // The entry claims no area of its own; its child is placed by the layer.
  Rect Zeichenbereich() const override { return {}; }
  bool HitTestCore(Point) override { return false; }
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override { return endgroesse; }

private:
  FrameworkElement* besitzer_;
  std::shared_ptr<UIElement> kind_;
};

}  // namespace varnek::ui
