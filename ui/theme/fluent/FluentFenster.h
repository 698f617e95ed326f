#pragma once
// The Fluent style of the window: no template of its own, the window's surface and text colour.
#include <memory>

namespace varnek::ui {

class Style;
class Theme;

namespace FluentVorlagen {

const std::shared_ptr<Style>& FensterStil();
// The registration step of the window style.
void TrageFensterStil(Theme& theme);

}  // namespace FluentVorlagen

}  // namespace varnek::ui
