#pragma once
// The Fluent templates of the auto-complete box and the search box, and the suggestion surface
// both drop-downs share.
#include <memory>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/VorlagenKontext.h"

namespace varnek::ui {
class Theme;
class Style;
}  // namespace varnek::ui

namespace varnek::ui::FluentVorschlag {

// The drop-down surface: the theme's corners (8 when missing or unusable), a 2-unit bottom edge
// while the theme wants a shadow, the suggestion colours.
std::shared_ptr<Border> Vorschlagsflaeche(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& AutoCompleteBoxVorlage();
const std::shared_ptr<ControlTemplate>& SearchBoxVorlage();
const std::shared_ptr<Style>& AutoCompleteBoxStil();
const std::shared_ptr<Style>& SearchBoxStil();
void Trage(Theme& theme);

}  // namespace varnek::ui::FluentVorschlag
