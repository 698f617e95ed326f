#pragma once
// The Fluent check box and radio button: one tree for both, a box or circle left of the content
// with a check mark, a dash or a dot inside, its colours and dot size, and the two styles.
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

// The box fill (fuellung) or its border; a checked or indeterminate box is accent-filled
// without border.
std::shared_ptr<const Brush> KaestchenFarbe(const Control& control, bool fuellung);
// The radio dot: Theme.Punkt (12), 2 more under the pointer, 2 less (at least 0) pressed.
double Punkt(const Control& control);

// The root grid: the box grid docked left with "PART_Kaestchen" and the mark, the content, and
// the focus frame.
std::shared_ptr<Grid> Auswahl(VorlagenKontext* k, bool radio);

const std::shared_ptr<ControlTemplate>& KaestchenVorlage();
const std::shared_ptr<ControlTemplate>& OptionsVorlage();

// The style shared by check box and radio button, with their template and corner key.
std::shared_ptr<Style> Auswahlstil(const Typ* typ, std::shared_ptr<ControlTemplate> vorlage,
                                   const RessourcenSchluessel<ui::CornerRadius>& ecken);
const std::shared_ptr<Style>& KaestchenStil();
const std::shared_ptr<Style>& OptionsStil();

// The registration steps CheckBox and RadioButton.
void TrageKaestchenStil(Theme& theme);
void TrageOptionsStil(Theme& theme);

}  // namespace varnek::ui::FluentVorlagen
