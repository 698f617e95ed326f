#pragma once
// The Fluent tab: a surface that fills on hover (and on selection when the theme draws no
// stroke), the header in the tab colours, and an accent stroke on the strip edge of a selected
// tab, placed for tab strips on each of the four sides.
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

// IsPointerOver, Selector.IsSelected, IsEnabled.
std::span<const VarnekProperty<>* const> Reiterzustaende();
// "Theme.ReiterStrich" by the measure rule, 3 when not usable.
double Reiterstrich(const Control& c);
ui::Pinsel Reiterflaeche(const Control& c);
ui::Pinsel Reitertext(const Control& c);

// Size and alignment of the stroke for the tab's strip side; a length of NaN is automatic.
struct Reitermarke {
  double Breite;
  double Hoehe;
  HorizontalAlignment Waagrecht;
  VerticalAlignment Senkrecht;
};
Reitermarke Markenlage(const Control& c);
// Visible on a selected tab unless the stroke is exactly 0; Hidden otherwise.
Visibility Reitermarkensicht(const Control& c);

std::shared_ptr<FrameworkElement> Reiter(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& ReiterVorlage();
const std::shared_ptr<Style>& ReiterStil();
// TabItem and Separator, the rows of this family that the list registrar leaves.
void TrageReiterStile(Theme& theme);

}  // namespace varnek::ui::FluentListen
