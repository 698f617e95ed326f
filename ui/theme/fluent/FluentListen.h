#pragma once
// The Fluent list row shared by the rows of lists: a rounded surface with the row colours, the
// selection marker at the left edge, the row itself and the focus frame.
#include <memory>
#include <span>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Uebergang.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Brush.h"
#include "ui/theme/Themeschluessel.h"

namespace varnek::ui {
class Theme;
class Style;
}  // namespace varnek::ui

namespace varnek::ui::FluentListen {

// The list family's own colour transition: 83 ms, linear, mixing brushes.
const Uebergang<ui::Pinsel>& Listenwechsel();
// The re-evaluation lists of the row colours and the row text.
std::span<const VarnekProperty<>* const> Zeilenzustaende();
std::span<const VarnekProperty<>* const> Zeilentextzustaende();

bool Gewaehlt(const Control& c);
bool Hervorgehoben(const Control& c);
// The surface: none disabled, the selected colours, the pointer-over colour, else transparent.
ui::Pinsel Zeilenflaeche(const Control& c);
ui::Pinsel Zeilentext(const Control& c);
// The marker's width, 3 when the theme's is not usable (not finite, negative, above 1000).
double MarkeBreite(const Control& c);
Visibility Markensicht(const Control& c);

// The row around a row built by the control's own template part.
std::shared_ptr<FrameworkElement> Eintrag(VorlagenKontext* k, const std::shared_ptr<FrameworkElement>& zeile);
// The ListBoxItem template: the list row around ListBoxItem::Zeile.
const std::shared_ptr<ControlTemplate>& ListBoxItemVorlage();

// A measure is usable when finite, not negative and at most 1000.
bool Brauchbar(double v);
// The key's corners or thickness when all four are finite and not negative (each capped at
// 1000), else the whole fallback.
ui::CornerRadius Radius(const FrameworkElement& element, const themeschluessel::Ecken& schluessel,
                        const ui::CornerRadius& ersatz);
Thickness Abstand(const FrameworkElement& element, const themeschluessel::Dicke& schluessel, const Thickness& ersatz);

// The drop-down frame of the combo box and the menus.
std::shared_ptr<Border> Flyout(VorlagenKontext* k, double mindestBreite);
// The combo box face: disabled, open, pointer over, else the control's background.
ui::Pinsel Klappflaeche(const Control& c);
std::shared_ptr<FrameworkElement> Klappfeld(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& ComboBoxVorlage();
const std::shared_ptr<Style>& ComboBoxStil();
// Enabled and selected, with the selection drawn in the accent colour.
bool AufAkzent(const Control& c);
// The TreeViewItem template: the list row around the tree row with its chevron and check box.
const std::shared_ptr<ControlTemplate>& TreeViewItemVorlage();
// Installs the list family's styles.
void Trage(Theme& theme);

}  // namespace varnek::ui::FluentListen
