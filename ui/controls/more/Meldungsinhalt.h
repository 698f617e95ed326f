#pragma once
// The content panel of the dialog cards: the symbol beside the text, or centred above it when
// the theme centres its dialogs. Only the last two children take part.
#include <utility>

#include "ui/controls/base/Panel.h"

namespace varnek::ui {

class Meldungsinhalt : public Panel {
public:
  VARNEK_TYP(Meldungsinhalt, Panel)

  static constexpr double Luecke = 16;

  Meldungsinhalt();

  // (symbol, text): the second-to-last and the last element child; a single child is the text.
  static std::pair<UIElement*, UIElement*> Teile(const UIElementCollection& kinder);

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  bool Mittig() const;

  Abmeldung themeAbo_;
};

}  // namespace varnek::ui
