/*
 * Builds the window style once, on first use, and enters it in a theme under the window's type.
 * The setters name theme keys instead of brushes, so one shared style can serve themes with
 * different colours.
 */
#include "ui/theme/fluent/FluentFenster.h"

#include "ui/controls/base/TextElement.h"
#include "ui/controls/fenster/Window.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui::FluentVorlagen {

const std::shared_ptr<Style>& FensterStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&Window::KlassenTyp());
    s->Setze(Control::BackgroundProperty, &ThemeFarben::FensterHintergrund)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::TextPrimaer);
    return s;
  }();
  return stil;
}

void TrageFensterStil(Theme& theme) { theme.SetzeStil(&Window::KlassenTyp(), FensterStil()); }

}  // namespace varnek::ui::FluentVorlagen
