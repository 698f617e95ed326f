#pragma once
// The base of the layout panels: an ordered list of children, drawn in that order, and an
// optional background. Measuring and arranging belong to the subclasses.
#include <memory>

#include "ui/controls/base/UIElementCollection.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui {

class Panel : public FrameworkElement {
public:
  VARNEK_TYP(Panel, FrameworkElement)

  static inline VarnekProperty<std::shared_ptr<const Brush>>* const BackgroundProperty =
      VarnekProperty<std::shared_ptr<const Brush>>::Register<Panel>(
          "Background", PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(
                            [](VarnekObject& o, const std::shared_ptr<const Brush>&,
                               const std::shared_ptr<const Brush>&) { static_cast<Visual&>(o).InvalidateVisual(); }));

  Panel() = default;

  std::shared_ptr<const Brush> Background() const { return GetValue(BackgroundProperty); }
  void SetBackground(std::shared_ptr<const Brush> b) { SetValue(BackgroundProperty, std::move(b)); }

  UIElementCollection& Children() noexcept { return kinder_; }
  const UIElementCollection& Children() const noexcept { return kinder_; }

  // Each re-measures the panel also when the tree refused the change.
  void FuegeHinzu(std::shared_ptr<UIElement> kind);
  void FuegeEin(std::int32_t index, std::shared_ptr<UIElement> kind);
  void Entferne(UIElement* kind);

  // The changed-callback of the attached layout properties of children: re-measures the
  // child's parent when it is a T.
  template <typename T>
  static void ElternNeuMessen(VarnekObject& element) {
    if (auto* v = dynamic_cast<Visual*>(&element))
      if (auto* eltern = dynamic_cast<T*>(v->VisualParent())) eltern->InvalidateMeasure();
  }

protected:
  void OnRender(DrawingContext& kontext) override;

private:
  UIElementCollection kinder_{*this};
};

}  // namespace varnek::ui
