/*
 * Places a symbol and a text side by side or one above the other, with a fixed gap of 16. Both
 * layout passes pick the same two children and ask the same theme switch, and arranging uses the
 * symbol's measured size, so it relies on a measure before it.
 */
#include "ui/controls/more/Meldungsinhalt.h"

#include <algorithm>

#include "ui/controls/base/Saettigung.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

Meldungsinhalt::Meldungsinhalt() {
  themeAbo_ = Abonniere(static_cast<const VarnekProperty<>*>(FrameworkElement::ThemeProperty),
                        std::function<void()>([this] { InvalidateMeasure(); }));
}

std::pair<UIElement*, UIElement*> Meldungsinhalt::Teile(const UIElementCollection& kinder) {
  UIElement* vorletztes = nullptr;
  UIElement* letztes = nullptr;
  for (UIElement* k : kinder) {
    if (!k) continue;
    // The pair slides along the list, so after one child only letztes is set and after none both
    // stay null.
    vorletztes = letztes;
    letztes = k;
  }
  return {vorletztes, letztes};
}

bool Meldungsinhalt::Mittig() const {
  bool an = false;
  return TryFindResource(&ThemeMasse::DialogTextMittig, an) && an;
}

Size Meldungsinhalt::MeasureOverride(Size verfuegbar) {
  const auto [symbol, text] = Teile(Children());
  const double W = verfuegbar.Width, H = verfuegbar.Height;
  if (!symbol) {
    if (!text) return {0, 0};
    text->Measure({W, H});
    return text->GemesseneGroesse();
  }
  symbol->Measure({INFINITY, INFINITY});
  const Size s = symbol->GemesseneGroesse();
  if (Mittig()) {
    // The symbol is measured first because the text gets only what it leaves: of 200 high, 200 -
    // 32 - 16 = 152.
    text->Measure({W, std::max(H - s.Height - Luecke, 0.0)});
    const Size t = text->GemesseneGroesse();
    return {std::max(t.Width, s.Width), Saettigung::Summe(s.Height, Saettigung::Summe(Luecke, t.Height))};
  }
  text->Measure({std::max(W - s.Width - Luecke, 0.0), H});
  const Size t = text->GemesseneGroesse();
  return {Saettigung::Summe(s.Width, Saettigung::Summe(Luecke, t.Width)), std::max(t.Height, s.Height)};
}

Size Meldungsinhalt::ArrangeOverride(Size endgroesse) {
  const auto [symbol, text] = Teile(Children());
  const double W = endgroesse.Width, H = endgroesse.Height;
  if (!symbol) {
    if (text) text->Arrange({0, 0, W, H});
    return endgroesse;
  }
  const Size s = symbol->GemesseneGroesse();
  if (Mittig()) {
    // A symbol wider than the panel starts at 0 instead of left of it; 32 in 300 starts at 134.
    symbol->Arrange({std::max((W - s.Width) / 2, 0.0), 0, s.Width, s.Height});
    text->Arrange({0, s.Height + Luecke, W, std::max(H - s.Height - Luecke, 0.0)});
  } else {
    symbol->Arrange({0, 0, s.Width, s.Height});
    text->Arrange({s.Width + Luecke, 0, std::max(W - s.Width - Luecke, 0.0), H});
  }
  return endgroesse;
}

}  // namespace varnek::ui
