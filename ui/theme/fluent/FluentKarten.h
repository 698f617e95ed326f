#pragma once
// The Fluent card family: the card expander and the details header of the expander, the group
// box, the dialog cards (task card, message card) with the text button they give their
// buttons, the notification card and the snackbar, and the styles that carry them.
#include <memory>

#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui {
class Border;
class Theme;
class Style;
}  // namespace varnek::ui

namespace varnek::ui::FluentKarten {

// --- expanders and the group box ---------------------------------------------------------
// The card expander: a header row of at least 48 with the chevron at the right, and below (or
// above, opening upwards) the content in the alternate surface.
std::shared_ptr<FrameworkElement> Karte(VorlagenKontext* k);
// The header of a details view: the triangle and the header, nothing else.
std::shared_ptr<FrameworkElement> Kopfzeile(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& KarteVorlage();
const std::shared_ptr<ControlTemplate>& KopfzeilenVorlage();
// GroupBox's own tree with a header of weight 600.
const std::shared_ptr<ControlTemplate>& GruppeVorlage();

// --- dialog cards ------------------------------------------------------------------------
// The band colour of a band kind: 6 grey, 7 yellow, 8 red, 9 green, any other blue.
std::shared_ptr<const Brush> Kopfband(const Control& c, std::uint8_t art);
// Theme.DialogAbstand, or 24 on every side.
Thickness Dialogabstand(const Control& c);
// The footer's padding: the sides of the dialog inset, half its top and bottom, at least 8.
Thickness Fussabstand(const Control& c);
// The fill of a text button: the accent at alpha 20 under the pointer, 31 pressed; none at
// rest or when the accent is no solid colour.
std::shared_ptr<const Brush> Textflaeche(const Control& c);
std::shared_ptr<FrameworkElement> Textknopf(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& TextknopfVorlage();
std::shared_ptr<FrameworkElement> Aufgabe(VorlagenKontext* k);
std::shared_ptr<FrameworkElement> Meldung(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& AufgabeVorlage();
const std::shared_ptr<ControlTemplate>& MeldungVorlage();

// --- notifications -----------------------------------------------------------------------
// The stripe colour by notification type.
std::shared_ptr<const Brush> Kennfarbe(const Control& c);
std::shared_ptr<FrameworkElement> Benachrichtigung(VorlagenKontext* k);
std::shared_ptr<FrameworkElement> Snackbar(VorlagenKontext* k);
const std::shared_ptr<ControlTemplate>& BenachrichtigungVorlage();
const std::shared_ptr<ControlTemplate>& SnackbarVorlage();

// --- registration ------------------------------------------------------------------------
// Expander and GroupBox, from the list family's step.
void TrageListenStile(Theme& theme);
// Meldungskarte and Aufgabenkarte.
void TrageDialogStile(Theme& theme);
// NotificationCard, Snackbar and Card; new objects on every call.
void TrageBenachrichtigungsStile(Theme& theme);

}  // namespace varnek::ui::FluentKarten
