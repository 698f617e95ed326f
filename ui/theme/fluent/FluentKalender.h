#pragma once
// The Fluent look of the calendar: the frame, the month block with its navigation buttons, the
// day cell (state layer, fill, ring, text, strike line) and the month or year cell. The state
// functions take the templated cell and read the theme's switches.
#include <memory>
#include <span>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/controls/more/GlyphenForm.h"
#include "ui/graphics/Brush.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentVorlagen {

// The month block: header (title and arrows), weekday row, day grid and, with months, the raster.
std::shared_ptr<FrameworkElement> MonatBlock(VorlagenKontext* k, bool mitMonaten);
// A 32 × 32 header arrow.
std::shared_ptr<Kalenderknopf> Pfeilknopf(VorlagenKontext* k, GlyphenForm form);

std::shared_ptr<const Brush> TagFlaeche(const Control& tag);
std::shared_ptr<const Brush> TagText(const Control& tag);
std::shared_ptr<const Brush> TagRing(const Control& tag);
bool TagFett(const Control& tag);
bool BandZelle(const Control& tag);

// IsEnabled, IsPointerOver, IsPressed and the six day states; the short list with IsBlackedOut
// alone; the month cell's list.
std::span<const VarnekProperty<>* const> Tagzustaende();
std::span<const VarnekProperty<>* const> TagzustaendeKurz();
std::span<const VarnekProperty<>* const> Monatszellzustaende();

const std::shared_ptr<ControlTemplate>& KalenderknopfVorlage();
const std::shared_ptr<ControlTemplate>& KalenderVorlage();
const std::shared_ptr<ControlTemplate>& KalendermonatVorlage();
const std::shared_ptr<ControlTemplate>& TagVorlage();
const std::shared_ptr<ControlTemplate>& MonatszellenVorlage();

// The registration step: Calendar, Kalendermonat, CalendarDayButton, CalendarButton.
void TrageKalenderStile(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
