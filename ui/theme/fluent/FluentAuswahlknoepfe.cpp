/*
 * Gives chips, chip groups and segmented controls their Fluent look. Chipbaum, Segmentleiste and
 * Segment let the control build its own tree, require a Border at its root and bind brushes,
 * corners and thicknesses onto that border. The bound functions compute their values from the
 * control's current state, and Schieberlook switches a bar and its segments between two looks. The
 * styles join these templates with theme keys, and TrageAuswahlknopfStile hands them to a theme.
 */
#include "ui/theme/fluent/FluentAuswahlknoepfe.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ItemsControl.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/Chip.h"
#include "ui/controls/more/ChipGroup.h"
#include "ui/controls/more/Schliessknopf.h"
#include "ui/controls/more/SegmentedControl.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

// The properties that a chip's state bindings follow; one that ChipFlaeche, ChipRand or ChipText
// starts to read belongs here too, or the chip could keep an outdated look.
const VarnekProperty<>* const chipzustaende[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                                 ButtonBase::IsPressedProperty, ToggleButton::IsCheckedProperty,
                                                 Chip::IsCheckableProperty};
// LageProperty is listed because SegmentEcken and SegmentTrennrand depend on the segment's
// position in the bar as well as on its state.
const VarnekProperty<>* const segmentzustaende[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                                    SegmentedControlItem::IsPressedProperty,
                                                    Selector::IsSelectedProperty, SegmentedControlItem::LageProperty};

using Schluessel = RessourcenSchluessel<ui::Pinsel>;

// The border a control's own tree builder returns; the templates bind onto it.
std::shared_ptr<Border> AlsRand(std::shared_ptr<FrameworkElement> e) {
  // The cast yields null for a null tree as well as for another root type, so both end in the
  // exception.
  auto rand = std::dynamic_pointer_cast<Border>(std::move(e));
  if (!rand) throw basis::OperationFehler("Der Baum des Steuerelements beginnt nicht mit einem Rahmen.");
  return rand;
}

// The cast is unchecked: Segment verifies the owner's type before it creates any binding that
// calls this.
const SegmentedControlItem& AlsSegment(const Control& c) { return static_cast<const SegmentedControlItem&>(c); }

}  // namespace

std::span<const VarnekProperty<>* const> FluentVorlagen::Chipzustaende() { return chipzustaende; }
std::span<const VarnekProperty<>* const> FluentVorlagen::Segmentzustaende() { return segmentzustaende; }

// --- chip -------------------------------------------------------------------------------------

bool FluentVorlagen::ChipGewaehlt(const Control& c) {
  // A chip that is not checkable never counts as selected, even if its check value is true, and
  // neither does an indeterminate one.
  const auto* chip = dynamic_cast<const Chip*>(&c);
  return chip && chip->IsCheckable() && chip->IsChecked() == true;
}

// Selection is tested before the states, so a selected chip keeps one fill under the pointer,
// pressed or disabled. An unselected, disabled chip takes the default fill and shows its state
// through ChipText.
ui::Pinsel FluentVorlagen::ChipFlaeche(const Control& c) {
  if (ChipGewaehlt(c)) return Pinsel(c, ThemeFarben::ChipFlaecheGewaehlt);
  switch (Von(c)) {
    case 1: return Pinsel(c, Fluent_Farben::FlaecheUeber);
    case 2: return Pinsel(c, Fluent_Farben::FlaecheGedrueckt);
    default: return Pinsel(c, ThemeFarben::ChipFlaeche);
  }
}

ui::Pinsel FluentVorlagen::ChipRand(const Control& c) {
  return Pinsel(c, ChipGewaehlt(c) ? ThemeFarben::ChipRandGewaehlt : ThemeFarben::ChipRand);
}

ui::Pinsel FluentVorlagen::ChipText(const Control& c) {
  // Here disabled wins over selected, the reverse of ChipFlaeche: a selected, disabled chip has
  // the selected fill with TextAus.
  if (!c.IsEnabled()) return Pinsel(c, Fluent_Farben::TextAus);
  return Pinsel(c, ChipGewaehlt(c) ? ThemeFarben::ChipTextGewaehlt : ThemeFarben::ChipText);
}

std::shared_ptr<Grid> FluentVorlagen::Chipbaum(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto rand = AlsRand(Chip::Baue(k));
  k->Binde<ui::Pinsel>(rand.get(), Border::BackgroundProperty, &ChipFlaeche, Farbwechsel(), Chipzustaende());
  k->Binde<ui::Pinsel>(rand.get(), Border::BorderBrushProperty, &ChipRand, Chipzustaende());
  k->Binde<ui::Pinsel>(rand.get(), TextElement::ForegroundProperty, &ChipText, Chipzustaende());
  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(rand);
  wurzel->Children().Add(Fokusrahmen(k));
  return wurzel;
}

// --- segment bar and segment ------------------------------------------------------------------

bool FluentVorlagen::Schieberlook(const FrameworkElement& e) {
  bool an = false;
  // A missing key means the plain look, as does a key set to false.
  return e.TryFindResource(&ThemeMasse::SegmentSchieber, an) && an;
}

// The order of the tests is the rule: selected beats pressed, and pressed beats the rest. In the
// slider look an idle or hovered segment has no fill of its own, because the bar paints
// SegmentFlaeche behind it; in the plain look the segment paints it.
ui::Pinsel FluentVorlagen::SegmentFuellung(const SegmentedControlItem& item) {
  if (Selector::GetIsSelected(&item)) return Pinsel(item, ThemeFarben::SegmentFlaecheGewaehlt);
  if (item.IsPressed()) return Pinsel(item, Fluent_Farben::FlaecheGedrueckt);
  if (Schieberlook(item)) return nullptr;
  if (item.IsPointerOver() && item.IsEnabled()) return Pinsel(item, Fluent_Farben::FlaecheUeber);
  return Pinsel(item, ThemeFarben::SegmentFlaeche);
}

// Derives the segment's corners from the bar's top left radius, less the inset: border 1, plus
// padding 2 in the slider look. With a bar radius of 8 a slider segment gets 5 on all corners; in
// the plain look the first gets {7, 0, 0, 7}, the last {0, 7, 7, 0} and middle ones 0. Without an
// owner the radius is 0.
ui::CornerRadius FluentVorlagen::SegmentEcken(const SegmentedControlItem& item) {
  const auto* besitzer = ItemsControl::ItemsControlFromItemContainer(&item);
  const double c = besitzer ? besitzer->CornerRadius().TopLeft : 0;
  const bool schieber = Schieberlook(item);
  const double r = std::max(0.0, c - (schieber ? 3 : 1));
  if (schieber) return {r, r, r, r};
  switch (item.GetLage()) {
    case Segmentlage::Einzeln: return {r, r, r, r};
    case Segmentlage::Erstes: return {r, 0, 0, r};
    case Segmentlage::Letztes: return {0, r, r, 0};
    default: return {};
  }
}

Thickness FluentVorlagen::SegmentTrennrand(const SegmentedControlItem& item) {
  const Segmentlage lage = item.GetLage();
  // The line sits on the left edge of middle and last segments, so three segments have two lines
  // and none at the outer ends.
  if (Schieberlook(item) || lage == Segmentlage::Einzeln || lage == Segmentlage::Erstes) return {};
  return {1, 0, 0, 0};
}

ui::Pinsel FluentVorlagen::SegmentText(const SegmentedControlItem& item) {
  if (!item.IsEnabled()) return Pinsel(item, Fluent_Farben::TextAus);
  return Pinsel(item, Selector::GetIsSelected(&item) ? ThemeFarben::SegmentTextGewaehlt : ThemeFarben::SegmentText);
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Segmentleiste(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto rand = AlsRand(SegmentedControl::Baue(k));
  k->Binde<ui::Pinsel>(rand.get(), Border::BackgroundProperty, [](Control& c) -> ui::Pinsel {
    return Schieberlook(c) ? Pinsel(c, ThemeFarben::SegmentFlaeche) : nullptr;
  });
  k->Binde<ui::Pinsel>(rand.get(), Border::BorderBrushProperty,
                       [](Control& c) { return Pinsel(c, ThemeFarben::SegmentRand); });
  // This padding of 2 is part of the 3 that SegmentEcken subtracts; change both together.
  k->Binde<Thickness>(rand.get(), Border::PaddingProperty, [](Control& c) {
    return Schieberlook(c) ? Thickness{2, 2, 2, 2} : Thickness{};
  });
  return rand;
}

std::shared_ptr<Grid> FluentVorlagen::Segment(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  // The binding functions cast the owner without checking, so a wrong owner has to be stopped
  // here, before the tree is built.
  if (!dynamic_cast<SegmentedControlItem*>(&k->Besitzer()))
    throw basis::ArgumentFehler("Die Segmentvorlage gilt nur für Segmente.", "k");
  auto rand = AlsRand(SegmentedControlItem::Baue(k));
  k->Binde<ui::Pinsel>(
      rand.get(), Border::BackgroundProperty, [](Control& c) { return SegmentFuellung(AlsSegment(c)); },
      Segmentzustaende());
  k->Binde<ui::CornerRadius>(
      rand.get(), Border::CornerRadiusProperty, [](Control& c) { return SegmentEcken(AlsSegment(c)); },
      Segmentzustaende());
  k->Binde<Thickness>(
      rand.get(), Border::BorderThicknessProperty, [](Control& c) { return SegmentTrennrand(AlsSegment(c)); },
      Segmentzustaende());
  k->Binde<ui::Pinsel>(rand.get(), Border::BorderBrushProperty,
                       [](Control& c) { return Pinsel(c, ThemeFarben::SegmentTrenner); });
  k->Binde<ui::Pinsel>(
      rand.get(), TextElement::ForegroundProperty, [](Control& c) { return SegmentText(AlsSegment(c)); },
      Segmentzustaende());
  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(rand);
  wurzel->Children().Add(Fokusrahmen(k));
  return wurzel;
}

// --- templates and styles ---------------------------------------------------------------------

const std::shared_ptr<ControlTemplate>& FluentVorlagen::ChipVorlage() {
  // Built once, on first use; the lambda's explicit return type turns the Grid pointer into the
  // base pointer.
  static const auto v = ControlTemplate::Fuer<Chip>(
      [](Chip&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Chipbaum(&k); });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::SegmentleisteVorlage() {
  static const auto v = ControlTemplate::Fuer<SegmentedControl>(
      [](SegmentedControl&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Segmentleiste(&k); });
  return v;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::SegmentVorlage() {
  static const auto v = ControlTemplate::Fuer<SegmentedControlItem>(
      [](SegmentedControlItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Segment(&k); });
  return v;
}

namespace {

// The inner lambda runs once, on the first call, and later calls return the same style. Its border
// thickness of 1 is the inset that SegmentEcken assumes for the bar.
const std::shared_ptr<Style>& Segmentleistenstil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&SegmentedControl::KlassenTyp());
    s->Setze(Control::TemplateProperty, FluentVorlagen::SegmentleisteVorlage())
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::SegmentRadius)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::SegmentHoehe)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
    return s;
  }();
  return stil;
}

// Sets no corner radius or border thickness, because Segment binds both on the border to values
// computed per segment.
const std::shared_ptr<Style>& Segmentstil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&SegmentedControlItem::KlassenTyp());
    s->Setze(Control::TemplateProperty, FluentVorlagen::SegmentVorlage())
        .Setze(Control::PaddingProperty, Thickness{12, 4, 12, 4});
    return s;
  }();
  return stil;
}

// Radius and minimum height are keys that a theme can change; padding and border thickness are
// fixed values.
const std::shared_ptr<Style>& Chipstil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&Chip::KlassenTyp());
    s->Setze(Control::TemplateProperty, FluentVorlagen::ChipVorlage())
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ChipRadius)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ChipHoehe)
        .Setze(Control::PaddingProperty, Thickness{10, 2, 10, 2})
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
    return s;
  }();
  return stil;
}

// Sets no template and only ties the chip spacing to a theme key.
const std::shared_ptr<Style>& Chipgruppenstil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&ChipGroup::KlassenTyp());
    s->Setze(ChipGroup::ChipSpacingProperty, &ThemeMasse::ChipAbstand);
    return s;
  }();
  return stil;
}

// Empty: stops the walk to the button styles, so the close button keeps its own look.
const std::shared_ptr<Style>& Schliessknopfstil() {
  static const std::shared_ptr<Style> stil = Style::Neu(&Schliessknopf::KlassenTyp());
  return stil;
}

}  // namespace

// Bar and segment are separate types and need an entry each. The styles are static objects,
// created by the first call and reused for later themes.
void FluentVorlagen::TrageAuswahlknopfStile(Theme& theme) {
  theme.SetzeStil(&SegmentedControl::KlassenTyp(), Segmentleistenstil());
  theme.SetzeStil(&SegmentedControlItem::KlassenTyp(), Segmentstil());
  theme.SetzeStil(&Chip::KlassenTyp(), Chipstil());
  theme.SetzeStil(&ChipGroup::KlassenTyp(), Chipgruppenstil());
  theme.SetzeStil(&Schliessknopf::KlassenTyp(), Schliessknopfstil());
}

}  // namespace varnek::ui
