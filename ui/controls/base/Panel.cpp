/*
 * Changes the visual children under a guard whose destructor invalidates the measure, and paints
 * the background behind them.
 */
#include "ui/controls/base/Panel.h"

namespace varnek::ui {

namespace {
// Re-measures on every way out, also when the tree throws.
struct NeuMessen {
  Panel& panel;
  ~NeuMessen() { panel.InvalidateMeasure(); }
};
}  // namespace

void Panel::FuegeHinzu(std::shared_ptr<UIElement> kind) {
  NeuMessen n{*this};
  AddVisualChild(std::move(kind));
}

void Panel::FuegeEin(std::int32_t index, std::shared_ptr<UIElement> kind) {
  NeuMessen n{*this};
  InsertVisualChild(index, std::move(kind));
}

void Panel::Entferne(UIElement* kind) {
  NeuMessen n{*this};
  RemoveVisualChild(kind);
}

void Panel::OnRender(DrawingContext& kontext) {
  // Only the size of Lage() is used, with the origin at 0, 0; without a brush nothing is drawn.
  if (auto b = Background()) kontext.DrawRectangle(b, nullptr, {0, 0, Lage().Width, Lage().Height});
}

}  // namespace varnek::ui
