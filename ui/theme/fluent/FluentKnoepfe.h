#pragma once
// The Fluent button templates: the surface of plain, accent and drop-down buttons, the toolbar
// button and the split button, the state functions bound into them, and the styles that carry
// them. The templates and styles are made once per process and shared by every theme.
#include <memory>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/theme/RessourcenSchluessel.h"
#include "ui/theme/Style.h"

namespace varnek::ui {
class Theme;
}

namespace varnek::ui::FluentVorlagen {

// The accent flag, a toggle button whose IsChecked is true, or a half of a split button that
// shows the switched-on colours.
bool Hervorgehoben(const Control& control, bool akzent);
// The surface fill by interaction state and emphasis; at rest the control's own Background
// (an emphasised surface without the accent flag takes Fluent.Akzent instead, except a
// switched-on split-button half, which keeps its bound fill).
std::shared_ptr<const Brush> Fuellung(const Control& control, bool akzent);
// The key of the edge brush: Theme.RandUeber under the pointer, else Fluent.Rand.
const RessourcenSchluessel<std::shared_ptr<const Brush>>& RandFuer(const Control& control);
// The lower edge of a surface that is not emphasised, at rest or under the pointer.
std::shared_ptr<const Brush> UntenFuer(const Control& control);
// The lower edge in every state.
std::shared_ptr<const Brush> Unterkante(const Control& control, bool akzent);
// The text colour of the surface.
std::shared_ptr<const Brush> Textfarbe(const Control& control, bool akzent);

// The surface: "PART_Flaeche", the ring "PART_Rand", the content (with the drop-down chevron
// when mitPfeil) and the focus frame.
std::shared_ptr<Grid> Schaltflaeche(VorlagenKontext* k, bool akzent, bool mitPfeil);

// The toolbar button: transparent at rest, a surface under the pointer, pressed or checked.
std::shared_ptr<const Brush> Leistenflaeche(const Control& control);
std::shared_ptr<Grid> Leistenknopf(VorlagenKontext* k);

// The corners of the left or right half of a split button: the control's outer corners, the
// inner ones rounded by at most 4 when the halves stand apart, else square.
ui::CornerRadius Teilecken(const Control& control, bool links);
// Whether a split button shows the switched-on colours: a ToggleSplitButton that is checked.
bool An(const Control& control);
// "PART_PrimaryButton", the divider, "PART_SecondaryButton" with the chevron, the focus frame.
std::shared_ptr<Grid> Teilknopf(VorlagenKontext* k);

const std::shared_ptr<ControlTemplate>& KnopfVorlage();
const std::shared_ptr<ControlTemplate>& AkzentVorlage();
const std::shared_ptr<ControlTemplate>& KlappknopfVorlage();
const std::shared_ptr<ControlTemplate>& LeistenknopfVorlage();
const std::shared_ptr<ControlTemplate>& TeilknopfVorlage();

// The theme style of ButtonBase, which every button without a style of its own takes.
const std::shared_ptr<Style>& KnopfStil();
// Based on the ButtonBase style, with the accent surface; not registered by type: a dialog
// sets it as the Style of its default button.
const std::shared_ptr<Style>& AkzentStil();
const std::shared_ptr<Style>& KlappknopfStil();
// The toolbar button's style, based on the ButtonBase style; the toolbar keys hold it.
const std::shared_ptr<Style>& LeistenknopfStil();
const std::shared_ptr<Style>& TeilknopfStil();

// The registration steps: ButtonBase; SplitButton and DropDownButton.
void TrageKnopfStil(Theme& theme);
void TrageKlappknopfStile(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
