#pragma once
// The Fluent dock splitter: the splitter surface that lightens under the pointer, an optional
// grip laid across or along the bar by the way the splitter moves, and the focus frame; and the
// styles of the splitter and the split container.
#include <memory>

#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Splitter;
class Theme;
}  // namespace varnek::ui

namespace varnek::ui::FluentVorlagen {

// The grip's extent along one axis (true: its width): the grip thickness when the axis is the
// one the splitter moves along (a splitter docked left or right moves sideways), else the grip
// length.
double SplitterGriff(const Splitter& splitter, bool waagrecht);

// "PART_Flaeche", the grip and the focus frame.
std::shared_ptr<Grid> Dockteiler(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& SplitterVorlage();
const std::shared_ptr<Style>& SplitterStil();
const std::shared_ptr<Style>& SplitContainerStil();
// SplitContainer and Splitter, after the grid splitter's style.
void TrageDockteilerStile(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
