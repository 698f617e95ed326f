#pragma once
// The Fluent grid splitter and range slider: a plain splitter surface that darkens under the
// pointer and while dragged, with an optional grip, and the range slider built with the Fluent
// thumb.
#include <memory>
#include <span>

#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentVorlagen {

inline constexpr double GriffdickeHoechstens = 4;

// IsEnabled, IsPointerOver, Thumb.IsDragging.
std::span<const VarnekProperty<>* const> Teilerzustaende();
// min(4, "Theme.TeilerBreite" or 4) and "Theme.TeilerGriffLaenge" or 0, by the measure rule.
double Teilergriffdicke(const FrameworkElement& element);
double Teilergrifflaenge(const FrameworkElement& element);

// The grid splitter's tree: "PART_Flaeche", the grip and the focus frame.
std::shared_ptr<Grid> Rasterteiler(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& RasterteilerVorlage();
const std::shared_ptr<Style>& RasterteilerStil();
// The splitter styles (so far the grid splitter's).
void TrageTeilerStile(Theme& theme);

const std::shared_ptr<ControlTemplate>& BereichsreglerVorlage();
const std::shared_ptr<Style>& BereichsreglerStil();
void TrageBereichsreglerStile(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
