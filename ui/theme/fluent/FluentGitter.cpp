/*
 * Builds the column header's template and the styles of the data grid, its headers and its rows.
 * Trage hands the styles to a theme; the header style carries the template, whose builder calls
 * Kopf for each header. Kopf binds the parts to small functions that compute a brush, margin or
 * shape from the header's current state, and a binding names the properties that should make it
 * run again. Styles and template are function-local statics, so they are made on first use and
 * then shared.
 */
#include "ui/theme/fluent/FluentGitter.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/DataGrid.h"
#include "ui/controls/base/DataGridColumnHeader.h"
#include "ui/controls/base/DataGridRow.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/Trigger.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

// Has to cover what Flaeche and Textfarbe read from the header. A property missing here would
// leave the old colour standing when it changes. The foreground is listed because Textfarbe passes
// it on while the header is not active.
const VarnekProperty<>* const kopf[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                        ButtonBase::IsPressedProperty, TextElement::ForegroundProperty};

// Alpha is 0 and the colour channels are white. Keeping one brush means that repeated calls return
// the same pointer.
const std::shared_ptr<const SolidColorBrush>& Durchsichtig() {
  static const auto p = Fluent::Pinsel(0x00FFFFFF);
  return p;
}

// Gives no value both for an unsorted header and for a control that is not a header, so callers
// need only one test.
std::optional<ListSortDirection> Richtung(const Control& c) {
  const auto* k = dynamic_cast<const DataGridColumnHeader*>(&c);
  return k ? k->SortDirection() : std::nullopt;
}

bool Gedrueckt(const Control& c) {
  const auto* k = dynamic_cast<const ButtonBase*>(&c);
  return k && k->IsPressed();
}

}  // namespace

// IsEnabled comes first, so a disabled header is not active even with the pointer still over it.
bool FluentGitter::Aktiv(const Control& c) { return c.IsEnabled() && (c.IsPointerOver() || Gedrueckt(c)); }

const Uebergang<ui::Pinsel>& FluentGitter::Farbwechsel() {
  static const Uebergang<ui::Pinsel> u(Zeitspanne{830'000}, &Interpolationen::Pinselmischung);
  return u;
}

std::span<const VarnekProperty<>* const> FluentGitter::Kopfzustaende() { return kopf; }

std::shared_ptr<const Brush> FluentGitter::Flaeche(const Control& c) {
  if (c.IsEnabled()) {
    // Pressed is tested before pointer over, because a header pressed with the mouse usually has
    // both. The other order would hide the pressed colour.
    if (Gedrueckt(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::GitterKopfGedrueckt);
    if (c.IsPointerOver()) return FluentVorlagen::Pinsel(c, ThemeFarben::GitterKopfUeber);
  }
  return Durchsichtig();
}

std::shared_ptr<const Brush> FluentGitter::Textfarbe(const Control& c) {
  if (Aktiv(c)) return FluentVorlagen::Pinsel(c, ThemeFarben::ZeileFokusText);
  // Reads the header's foreground, while the binding writes that of the content presenter inside
  // it, so the result does not feed back into its own input.
  return c.GetValue(TextElement::ForegroundProperty);
}

// The 20 units are the arrow's width of 12 plus its largest margin of 8, so the caption ends
// before the arrow begins.
Thickness FluentGitter::Pfeilraum(const Control& c) { return Richtung(c) ? Thickness{0, 0, 20, 0} : Thickness{}; }

// A right padding of 12 gives a margin of 8, and a padding of 5 stays 5.
Thickness FluentGitter::Pfeilrand(const Control& c) { return {0, 0, std::min(c.Padding().Right, 8.0), 0}; }

std::shared_ptr<const PathGeometry> FluentGitter::Pfeil(const Control& c) {
  const auto r = Richtung(c);
  if (!r) return nullptr;
  return *r == ListSortDirection::Ascending ? Symbole::ChevronOben() : Symbole::ChevronUnten();
}

std::shared_ptr<Grid> FluentGitter::Kopf(VorlagenKontext* k) {
  // Checked before any part is made, as the context is used for every binding below.
  if (!k) throw basis::ArgumentNullFehler("k");
  auto wurzel = FrameworkElement::Neu<Grid>();

  auto flaeche = k->Teil(u"PART_Flaeche", FrameworkElement::Neu<Border>());
  // Surface and text share the same transition and the same list of states, so their colours
  // change in step.
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BackgroundProperty, &Flaeche, Farbwechsel(), Kopfzustaende());

  auto rahmen = FrameworkElement::Neu<Border>();
  k->Binde<Thickness>(rahmen.get(), Border::PaddingProperty, &Pfeilraum, {DataGridColumnHeader::SortDirectionProperty});
  auto inhalt = ContentControl::Darsteller(k);
  k->Binde<ui::Pinsel>(inhalt.get(), TextElement::ForegroundProperty, &Textfarbe, Farbwechsel(), Kopfzustaende());
  rahmen->SetChild(inhalt);

  auto pfeil = FrameworkElement::Neu<PathIcon>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetHorizontalAlignment(HorizontalAlignment::Right);
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  // Without this the arrow would take the pointer from the header, and a click on it might not
  // sort.
  pfeil->SetValue(Visual::IsHitTestVisibleProperty, false);
  k->Binde<Thickness>(pfeil.get(), FrameworkElement::MarginProperty, &Pfeilrand, {Control::PaddingProperty});
  k->Binde<PathIcon::Geometrie>(pfeil.get(), PathIcon::DataProperty, &Pfeil,
                                {DataGridColumnHeader::SortDirectionProperty});
  // Collapsed goes together with the room from Pfeilraum, which is also 0 without a direction, so
  // an unsorted header gives its full width to the caption.
  k->Binde<ui::Visibility>(pfeil.get(), Visual::VisibilityProperty,
                           [](Control& c) { return Richtung(c) ? ui::Visibility::Visible : ui::Visibility::Collapsed; },
                           {DataGridColumnHeader::SortDirectionProperty});

  auto trenner = FrameworkElement::Neu<Border>();
  trenner->SetWidth(1);
  trenner->SetHorizontalAlignment(HorizontalAlignment::Right);
  trenner->SetMargin({0, 6, 0, 6});
  trenner->SetValue(Visual::IsHitTestVisibleProperty, false);
  // No state is listed because the line's colour does not depend on any; it comes from the theme
  // alone.
  k->Binde<ui::Pinsel>(trenner.get(), Border::BackgroundProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::GitterLinie); });

  // The parts share one grid cell and are drawn in this order: the surface lies at the bottom,
  // with the content, the arrow and the divider above it.
  wurzel->Children().Add(flaeche);
  wurzel->Children().Add(rahmen);
  wurzel->Children().Add(pfeil);
  wurzel->Children().Add(trenner);
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentGitter::KopfVorlage() {
  static const auto v = ControlTemplate::Fuer<DataGridColumnHeader>(
      [](DataGridColumnHeader&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Kopf(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentGitter::GitterStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&DataGrid::KlassenTyp());
    s->Setze(Control::BackgroundProperty, &ThemeFarben::GitterFlaeche)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius)
        .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentGitter::KopfStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&DataGridColumnHeader::KlassenTyp());
    // Stretching lets the header fill its cell, so the surface and the divider reach the cell's
    // edges. The height from the theme is a minimum, so taller content can still grow the header.
    s->Setze(Control::TemplateProperty, KopfVorlage())
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::GitterKopfText)
        .Setze(TextElement::FontWeightProperty, 600)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::GitterKopfHoehe)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Stretch)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Stretch)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentGitter::ZeilenStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&DataGridRow::KlassenTyp());
    // A trigger instead of a plain setter leaves unselected rows with the text colour they would
    // have anyway. It changes only the text, not the row's surface.
    auto t = Trigger::Neu();
    t->Und(DataGridRow::IsSelectedProperty, true)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::ZeileGewaehltText);
    s->Triggers().Add(t);
    return s;
  }();
  return stil;
}

void FluentGitter::Trage(Theme& theme) {
  theme.SetzeStil(&DataGrid::KlassenTyp(), GitterStil());
  theme.SetzeStil(&DataGridColumnHeader::KlassenTyp(), KopfStil());
  theme.SetzeStil(&DataGridRow::KlassenTyp(), ZeilenStil());
}

}  // namespace varnek::ui
