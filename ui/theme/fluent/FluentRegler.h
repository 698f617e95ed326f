#pragma once
// The Fluent slider, its thumb (also the range slider's) and the progress bar: a thin rail with
// an accent part before a round thumb with a dot that grows under the pointer, and a hairline
// track with a thicker rounded indicator.
#include <memory>
#include <span>

#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentEingabe {

inline constexpr double GriffErsatz = 20;
inline constexpr double PunktErsatz = 12;
inline constexpr double LinieErsatz = 1;
inline constexpr double AnzeigerErsatz = 3;
inline constexpr double StrichReserve = 20;

// The thumb's dot: "Theme.ReglerPunkt" as found (12); 0 for a size <= 0, 2 less (at least 0)
// while dragged, 2 more under the pointer.
double Punkt(const Control& daumen);
// Half a line's thickness on every corner when it is thicker than 1, else square.
ui::CornerRadius LinienRadius(double dicke);
// IsEnabled, IsPointerOver, Thumb.IsDragging.
std::span<const VarnekProperty<>* const> Griffzustaende();

// The slider's tree: two tick bars and the track with the Fluent thumb.
std::shared_ptr<DockPanel> Regler(VorlagenKontext* k);
// The thumb's tree: the round knob and the dot.
std::shared_ptr<Grid> Griff(VorlagenKontext* k);
// The progress bar's tree: "PART_Track" with the line and "PART_Indicator".
std::shared_ptr<Grid> Balken(VorlagenKontext* k);

const std::shared_ptr<ControlTemplate>& ReglerVorlage();
const std::shared_ptr<ControlTemplate>& GriffVorlage();
const std::shared_ptr<ControlTemplate>& BalkenVorlage();
const std::shared_ptr<Style>& ReglerStil();
const std::shared_ptr<Style>& BalkenStil();

// The slider and progress-bar styles, part of the input registration step.
void TrageRegler(Theme& theme);

}  // namespace varnek::ui::FluentEingabe
