#pragma once
// The Fluent input templates: the text field of every text box, the number field, and the
// toggle switch (a pill with a knob that slides between its ends in 167 ms, its caption beside).
#include <memory>
#include <span>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/Objekt.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Thickness.h"
#include "ui/theme/RessourcenSchluessel.h"
#include "ui/theme/Style.h"
#include "ui/theme/fluent/FluentGlyphe.h"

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

// IsEnabled, IsPointerOver, IsFocused, Validation.HasError, Background.
std::span<const VarnekProperty<>* const> Feldzustaende();
// The 83 ms linear colour transition of the fields.
const Uebergang<ui::Pinsel>& Eingabewechsel();
// A field's outline: the critical colour with an error, the theme's focus outline while focused
// (when it has one), else the brush of the key.
ui::Pinsel FeldRand(const Control& control, const RessourcenSchluessel<ui::Pinsel>& schluessel);

// The text field: surface, outline, "PART_Platzhalter", "PART_ContentHost", "PART_Fokuslinie".
std::shared_ptr<Grid> Feld(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& FeldVorlage();
const std::shared_ptr<Style>& TextBoxBaseStil();
// One step button of the number field.
std::shared_ptr<RepeatButton> Pfeilknopf(VorlagenKontext* k, GlyphenForm form);
// "PART_Runter" and "PART_Hoch" docked right, "PART_Text" filling the rest.
std::shared_ptr<DockPanel> Zahlenfeld(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& ZahlenfeldVorlage();
const std::shared_ptr<Style>& ZahlenfeldStil();

// The registration step of the input styles (TextBoxBase, NumericUpDown, ToggleSwitch, Slider,
// ProgressBar).
void Trage(Theme& theme);

}  // namespace varnek::ui::FluentEingabe
