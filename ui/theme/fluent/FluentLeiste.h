#pragma once
// The Fluent scroll bar: a rounded bar that shows a fill and its arrows only while the pointer
// is over it, with a thin thumb that grows a little under the pointer.
#include <memory>

#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"

namespace varnek::ui::FluentVorlagen {

inline constexpr double LeistendickeErsatz = 12;
inline constexpr double GriffdickeErsatz = 6;
inline constexpr double GriffdickeUeberErsatz = 8;

// The scroll bar's tree: a border around the two arrows and the track.
std::shared_ptr<FrameworkElement> Leiste(VorlagenKontext* kontext);
// An arrow button of the scroll bar being built, the back one or the forward one.
std::shared_ptr<RepeatButton> Pfeil(VorlagenKontext* kontext, bool vor);
// A border around the content whose background follows the control's.
const std::shared_ptr<ControlTemplate>& Inhaltsflaeche();
// The scroll bar's template, built by Leiste.
const std::shared_ptr<ControlTemplate>& Leistenvorlage();
// The ScrollBar style: the template, the thumb colour and radius.
std::shared_ptr<Style> LeistenStil();
void TrageLeiste(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
