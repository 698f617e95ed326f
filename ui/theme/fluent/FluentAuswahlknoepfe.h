#pragma once
// The Fluent chip, segment bar and segment: the trees their controls build, with the fill, edge,
// corner and text colours bound onto them by state, and the styles that carry them.
#include <memory>
#include <span>

#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Chip;
class SegmentedControlItem;
class Theme;
}  // namespace varnek::ui

namespace varnek::ui::FluentVorlagen {

// IsEnabled, IsPointerOver, IsPressed, IsChecked, Chip.IsCheckable.
std::span<const VarnekProperty<>* const> Chipzustaende();
// IsEnabled, IsPointerOver, the segment's IsPressed, Selector.IsSelected, the segment's Lage.
std::span<const VarnekProperty<>* const> Segmentzustaende();

// A chip shows the selected colours when it is checkable and checked: only such a chip toggles.
bool ChipGewaehlt(const Control& control);
std::shared_ptr<const Brush> ChipFlaeche(const Control& control);
std::shared_ptr<const Brush> ChipRand(const Control& control);
std::shared_ptr<const Brush> ChipText(const Control& control);

// Theme.SegmentSchieber: the selection drawn as a slider of the bar, not segments with dividers.
bool Schieberlook(const FrameworkElement& element);
std::shared_ptr<const Brush> SegmentFuellung(const SegmentedControlItem& item);
ui::CornerRadius SegmentEcken(const SegmentedControlItem& item);
Thickness SegmentTrennrand(const SegmentedControlItem& item);
std::shared_ptr<const Brush> SegmentText(const SegmentedControlItem& item);

// The chip's border with the focus frame over it; the bar's border; the segment's border with
// the focus frame.
std::shared_ptr<Grid> Chipbaum(VorlagenKontext* k);
std::shared_ptr<FrameworkElement> Segmentleiste(VorlagenKontext* k);
std::shared_ptr<Grid> Segment(VorlagenKontext* k);

const std::shared_ptr<ControlTemplate>& ChipVorlage();
const std::shared_ptr<ControlTemplate>& SegmentleisteVorlage();
const std::shared_ptr<ControlTemplate>& SegmentVorlage();

// SegmentedControl, SegmentedControlItem, Chip, ChipGroup and Schliessknopf.
void TrageAuswahlknopfStile(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
