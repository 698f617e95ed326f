#pragma once
// The Fluent input templates; so far the toggle switch: a pill with a knob that slides between
// its ends in 167 ms, and the caption beside it.
#include <memory>
#include <span>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Objekt.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Thickness.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentEingabe {

// A toggle button whose IsChecked is true; false and undetermined are off.
bool An(const Control& control);
// The knob's margin: inset by half the height left over, at the left end when off, at the right
// end when on.
Thickness KnopfRand(const Control& control);
// OnContent when on, else OffContent; the switch's own Content when that is none.
Objekt Beschriftung(const Control& control);
// IsEnabled, IsPointerOver, IsChecked.
std::span<const VarnekProperty<>* const> Schalterzustaende();

// "PART_Pille", "PART_Knopf" and the caption "PART_Inhalt".
std::shared_ptr<StackPanel> Kippschalter(VorlagenKontext* k);
// A grid of Kippschalter's panel and the focus frame.
const std::shared_ptr<ControlTemplate>& KippschalterVorlage();
const std::shared_ptr<Style>& KippschalterStil();

// The registration step of the input styles (ToggleSwitch, Slider, ProgressBar).
void Trage(Theme& theme);

}  // namespace varnek::ui::FluentEingabe
