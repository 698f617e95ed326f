#pragma once
// The Fluent date, date-and-time and time fields: the drop-down surface, the text inset that
// makes room for the drop-down button, the glyph template of that button, the three field
// templates and the styles that carry them.
#include <memory>
#include <span>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/graphics/PathGeometry.h"
#include "ui/theme/Style.h"
#include "ui/theme/Themeschluessel.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentVorlagen {

// The drop-down surface of a date or time field; its values follow the theme only.
std::shared_ptr<Border> DatumKlappenflaeche(VorlagenKontext* k);
// Theme.DatumsklappeRadius, each corner at most 1000; 8 on every corner without the key or
// when any corner is negative or not finite.
ui::CornerRadius DatumRadius(const FrameworkElement& element);
// Theme.FeldAbstand side by side (a side that is negative or not finite is 0, at most 1000),
// the right side widened by the drop-down button and, with a validation error, by 22.
Thickness DatumFeldAbstand(const Control& control);

// Theme.DatumsfeldKnopfBreite, Theme.DatumsfeldDrehknopfBreite (12 to 64),
// Theme.FokuslinieDicke, Theme.DatumsklappeAbstand and Theme.ZeitklappeBreite (120 to 1000).
double Datumsknopfbreite(const FrameworkElement& element);
double Datumsdrehbreite(const FrameworkElement& element);
double Datumsfokuslinie(const FrameworkElement& element);
double Datumsklappenabstand(const FrameworkElement& element);
double Zeitklappenbreite(const FrameworkElement& element);

// The drop-down glyph button: a hover surface and the symbol of the key, or the fallback
// geometry when the theme has none.
std::shared_ptr<ControlTemplate> KlappKnopfVorlage(const themeschluessel::Form& symbol,
                                                   std::shared_ptr<const PathGeometry> ersatz);
// The two instances: the calendar and the clock.
const std::shared_ptr<ControlTemplate>& DatumsknopfVorlage();
const std::shared_ptr<ControlTemplate>& ZeitknopfVorlage();

// The field states of the date-and-time and of the time field.
std::span<const VarnekProperty<>* const> Datumszustaende();
std::span<const VarnekProperty<>* const> Zeitzustaende();

const std::shared_ptr<ControlTemplate>& DatumsfeldVorlage();
const std::shared_ptr<ControlTemplate>& DatumZeitVorlage();
const std::shared_ptr<ControlTemplate>& ZeitfeldVorlage();

const std::shared_ptr<Style>& DatumsfeldStil();
const std::shared_ptr<Style>& SegmentfeldStil();
const std::shared_ptr<Style>& DatumZeitStil();
const std::shared_ptr<Style>& ZeitfeldStil();

// The registration steps: DatePicker, Segmentfeld and DateTimePicker; TimePicker.
void TrageDatumsfeldStile(Theme& theme);
void TrageZeitStile(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
