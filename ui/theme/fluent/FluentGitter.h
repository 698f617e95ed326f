#pragma once
// The Fluent look of the data grid: the column-header template with its state functions and its
// own colour transition, and the styles of the grid, its headers and its rows. Made once per
// process and shared by every theme.
#include <memory>
#include <span>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/PinselPuffer.h"
#include "ui/controls/base/Uebergang.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/Thickness.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentGitter {

// Enabled, and the pointer over it or a ButtonBase that is pressed.
bool Aktiv(const Control& control);

// 83 ms, linear, mixing brushes: the header's own, so that a run knows it came from a header.
const Uebergang<ui::Pinsel>& Farbwechsel();
// IsEnabled, IsPointerOver, ButtonBase.IsPressed, the text foreground.
std::span<const VarnekProperty<>* const> Kopfzustaende();

// The surface: pressed, then pointer over, when enabled; else a fully transparent brush, so
// that the header stays hit-testable.
std::shared_ptr<const Brush> Flaeche(const Control& control);
// Theme.ZeileFokusText while Aktiv, else the header's own Foreground.
std::shared_ptr<const Brush> Textfarbe(const Control& control);
// Room for the sort arrow on the right while a direction is set.
Thickness Pfeilraum(const Control& control);
// The arrow's place: the header's right padding, at most 8, from the right edge.
Thickness Pfeilrand(const Control& control);
// The upward chevron for Ascending, the downward one for Descending, none without a direction.
std::shared_ptr<const PathGeometry> Pfeil(const Control& control);

// "PART_Flaeche", the content in a border, the sort arrow, the column divider.
std::shared_ptr<Grid> Kopf(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& KopfVorlage();

const std::shared_ptr<Style>& GitterStil();
const std::shared_ptr<Style>& KopfStil();
const std::shared_ptr<Style>& ZeilenStil();

// Registers DataGrid, DataGridColumnHeader and DataGridRow, in this order.
void Trage(Theme& theme);

}  // namespace varnek::ui::FluentGitter
