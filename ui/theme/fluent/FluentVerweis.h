#pragma once
// The Fluent link button: the content over a transparent, hit-testable surface, an underline
// "PART_Linie" where the theme asks for one, both in the link colour of the state.
#include <memory>
#include <span>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Brush.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentVorlagen {

// A local Foreground brush wins in every state; else the state's link key, and Fluent.TextPrimaer
// where the theme has no brush for it.
std::shared_ptr<const Brush> VerweisFarbe(const Control& control);
// IsEnabled, IsPointerOver, IsPressed, HyperlinkButton.IsVisited, the text foreground.
std::span<const VarnekProperty<>* const> Verweiszustaende();

std::shared_ptr<Grid> Verweis(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& VerweisVorlage();
const std::shared_ptr<Style>& VerweisStil();

// The registration step of the link styles (HyperlinkButton).
void TrageVerweisStile(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
