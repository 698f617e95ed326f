#pragma once
// The Fluent menus: the menu entry's row with its check glyph, arrow and submenu frame, the text
// colour of an entry, the tooltip's border, and the styles of menu bars, context menus, entries
// and tooltips.
#include <memory>
#include <span>

#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui {
class Theme;
class Style;
}  // namespace varnek::ui

namespace varnek::ui::FluentListen {

// The re-evaluation lists of an entry's row and of its text.
std::span<const VarnekProperty<>* const> Menuezustaende();
std::span<const VarnekProperty<>* const> Menuetextzustaende();

// Disabled, an open top-level header, keyboard focus, else the primary text colour.
ui::Pinsel MenueTextFarbe(const Control& eintrag);
// The row: transparent when disabled, the selected colour for an open top-level header, the
// focus colour, the pointer-over colour while hovered or open, else transparent.
ui::Pinsel Menueflaeche(const Control& eintrag);

// The MenuItem template: the row built by MenuItem::Zeile and the submenu in the drop-down frame.
std::shared_ptr<FrameworkElement> MenueEintrag(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& MenuItemVorlage();
const std::shared_ptr<Style>& MenuStil();
const std::shared_ptr<Style>& ContextMenuStil();
const std::shared_ptr<Style>& MenuItemStil();
// Menu, ContextMenu and MenuItem.
void TrageMenueStile(Theme& theme);

}  // namespace varnek::ui::FluentListen

namespace varnek::ui::FluentVorlagen {

// A border around the content presenter; all of the look comes from the ToolTip style.
const std::shared_ptr<ControlTemplate>& QuickInfoVorlage();
const std::shared_ptr<Style>& QuickInfoStil();
void TrageQuickInfo(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
