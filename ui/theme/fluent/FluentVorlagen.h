#pragma once
// What every Fluent template shares: how a state function reads a theme measure or brush, the
// interaction state most colours switch on, corner radii grown by an amount, the focus frame
// laid over a control, and the lists of control properties a binding follows.
#include <memory>
#include <span>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/PinselPuffer.h"
#include "ui/controls/base/Uebergang.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/theme/RessourcenSchluessel.h"

namespace varnek::ui::FluentVorlagen {

inline constexpr double HoechstesMass = 1000;

// The measure of the key when it is finite and not negative, cut at 1000; else the fallback.
double Mass(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel, double ersatz);
// The brush of the key, or none.
std::shared_ptr<const Brush> Pinsel(const FrameworkElement& element,
                                    const RessourcenSchluessel<std::shared_ptr<const Brush>>& schluessel);

// 3 disabled, 2 pressed, 1 pointer over, 0 at rest.
int Von(const Control& control);

// Every corner plus the amount, at least 0 (never -0) and at most the largest finite double.
ui::CornerRadius Plus(const ui::CornerRadius& radius, double betrag);

// The focus frame "PART_Fokus": a ring outside the control around an inner ring, shown while
// the control's IsFocusVisible is true and keeping its place in layout when hidden.
std::shared_ptr<Border> Fokusrahmen(VorlagenKontext* k);

// The three colour transitions of 83 ms, linear, mixing brushes. Alike, but three objects, so
// that a run knows which family started it: buttons, toolbar buttons, check boxes, radio buttons,
// scroll bars, chips and links; the backgrounds of date and time fields and the drop-down glyph
// buttons; the calendar's navigation button and day cell.
const Uebergang<ui::Pinsel>& Farbwechsel();
const Uebergang<ui::Pinsel>& Feldfarbwechsel();
const Uebergang<ui::Pinsel>& Kalenderfarbwechsel();

// The re-evaluation lists of the button, press and toolbar states.
std::span<const VarnekProperty<>* const> Knopfzustaende();
std::span<const VarnekProperty<>* const> Druckzustaende();
std::span<const VarnekProperty<>* const> Leistenzustaende();

}  // namespace varnek::ui::FluentVorlagen
