#pragma once
// The Fluent toolbar and status bar: their styles, and the styles the theme keeps under the
// toolbar's and status bar's keys for the buttons and separators inside them.
#include <memory>

#include "ui/controls/base/ControlTemplate.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentVorlagen {

// A line 1 wide between items of a row (margin 4,6,4,6), and 1 high between items of a column.
// The 1-wide one carries its own template, a line as wide as the separator and as high as the
// row (no inset); the separator's default template draws a line 1 high.
const std::shared_ptr<Style>& TrennerStil();
const std::shared_ptr<ControlTemplate>& SenkrechteTrennlinie();
// The style of every separator: "Theme.Trennlinie", insets 0,2,0,2.
const std::shared_ptr<Style>& TrennlinienStil();
const std::shared_ptr<Style>& WaagrechterTrennerStil();
// New objects on every call: each theme gets its own.
std::shared_ptr<Style> WerkzeugleistenStil();
std::shared_ptr<Style> StatusleistenStil();

// ToolBar, the four toolbar keys, StatusBar and "StatusBar.Separator".
void TrageLeistenStile(Theme& theme);
// Separator.
void TrageTrennlinienStil(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
