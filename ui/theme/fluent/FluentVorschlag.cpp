/*
 * Builds the templates and styles for two input boxes with a suggestion drop-down. Both templates
 * call Vorschlagsflaeche for a new surface and hand it to AutoCompleteBox::Klappe, so the
 * drop-downs look alike while each has its own border. Colours, corners and switches are read from
 * the theme inside bindings, with fallbacks for corners and switches. Trage enters both styles
 * into a theme, and the first call also creates the shared styles and templates.
 */
#include "ui/theme/fluent/FluentVorschlag.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/SearchBox.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentListen.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {
// A corner the border would refuse (negative, NaN) falls back like a missing key.
ui::CornerRadius Ecken(const Control& c, const themeschluessel::Ecken& schluessel, double ersatz) {
  // The one fallback number is used for all four corners.
  return FluentListen::Radius(c, schluessel, {ersatz, ersatz, ersatz, ersatz});
}
}  // namespace

// Returns a border without a child, ready to be handed to a drop-down.
std::shared_ptr<Border> FluentVorschlag::Vorschlagsflaeche(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto flaeche = FrameworkElement::Neu<Border>();
  flaeche->SetPadding({0, 2, 0, 2});
  k->Binde<ui::CornerRadius>(flaeche.get(), Border::CornerRadiusProperty,
                             [](Control& c) { return Ecken(c, ThemeMasse::VorschlagEckenRadius, 8); });
  k->Binde<Thickness>(flaeche.get(), Border::BorderThicknessProperty, [](Control& c) {
    bool schatten = true;
    // A missing key means shadow. Setting the flag again keeps that default even if a failed
    // lookup has written to it.
    if (!c.TryFindResource(&ThemeMasse::VorschlagSchatten, schatten)) schatten = true;
    // The heavier bottom edge stands for the shadow: {1, 1, 1, 2} with it, {1, 1, 1, 1} without.
    return Thickness{1, 1, 1, schatten ? 2.0 : 1.0};
  });
  // No fallback brush here or for the edge: a theme without the key leaves the border with a null
  // brush.
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BackgroundProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::VorschlagFlaeche); });
  k->Binde<ui::Pinsel>(flaeche.get(), Border::BorderBrushProperty,
                       [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::VorschlagRand); });
  return flaeche;
}

const std::shared_ptr<ControlTemplate>& FluentVorschlag::AutoCompleteBoxVorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<AutoCompleteBox>(
      [](AutoCompleteBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto raster = FrameworkElement::Neu<Grid>();
        // The text box is registered under its part name, by which it can be looked up in the
        // finished template.
        raster->Children().Add(k.Teil(u"PART_TextBox", FrameworkElement::Neu<TextBox>()));
        auto klappe = AutoCompleteBox::Klappe(&k, Vorschlagsflaeche(&k));
        // Leaves a gap of 4 units between the field and the drop-down.
        klappe->SetVerticalOffset(4);
        raster->Children().Add(klappe);
        return raster;
      });
  return vorlage;
}

const std::shared_ptr<ControlTemplate>& FluentVorschlag::SearchBoxVorlage() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<SearchBox>([](SearchBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rahmen = FrameworkElement::Neu<Border>();
        // The thickness is fixed and only the brush reacts to focus, so the content does not shift
        // when the field gains it.
        rahmen->SetBorderThickness({1, 1, 1, 1});
        k.Binde<ui::CornerRadius>(rahmen.get(), Border::CornerRadiusProperty,
                                  [](Control& c) { return Ecken(c, ThemeMasse::SuchfeldEckenRadius, 4); });
        k.Binde<ui::Pinsel>(rahmen.get(), Border::BackgroundProperty,
                            [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::SuchfeldFlaeche); });
        k.Binde<ui::Pinsel>(rahmen.get(), Border::BorderBrushProperty,
                            [](Control& c) {
                              // The accent colour marks the focused field. FeldFokussiert has to
                              // be in the binding's list below, otherwise the edge would keep the
                              // colour of its first evaluation when focus moves.
                              return c.GetValue(SearchBox::FeldFokussiertProperty)
                                         ? FluentVorlagen::Pinsel(c, Fluent_Farben::Akzent)
                                         : FluentVorlagen::Pinsel(c, ThemeFarben::SuchfeldRand);
                            },
                            {SearchBox::FeldFokussiertProperty});
        auto klappe = AutoCompleteBox::Klappe(&k, Vorschlagsflaeche(&k));
        klappe->SetVerticalOffset(4);
        // SearchBox::Baue puts the parts together. The theme-dependent choices go in as functions
        // of the control, so this template need not read the theme while it builds.
        return SearchBox::Baue(
            &k, rahmen,
            [](Control& c) {
              bool rechts = false;
              // Without the key, or with a stored false, the answer is false and the symbol is not
              // placed on the right.
              return c.TryFindResource(&ThemeMasse::SuchsymbolRechts, rechts) && rechts;
            },
            [](Control& c) { return FluentVorlagen::Pinsel(c, ThemeFarben::SuchsymbolFarbe); }, klappe);
      });
  return vorlage;
}

const std::shared_ptr<Style>& FluentVorschlag::AutoCompleteBoxStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&AutoCompleteBox::KlassenTyp());
    // The template is all this style sets; other properties keep the values they get elsewhere.
    s->Setze(Control::TemplateProperty, AutoCompleteBoxVorlage());
    return s;
  }();
  return stil;
}

const std::shared_ptr<Style>& FluentVorschlag::SearchBoxStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&SearchBox::KlassenTyp());
    // A minimum and not a fixed height, so a larger font or padding can still make the box grow.
    s->Setze(Control::TemplateProperty, SearchBoxVorlage()).Setze(FrameworkElement::MinHeightProperty, 32.0);
    return s;
  }();
  return stil;
}

// Both styles are shared objects, so entering them into a second theme adds references and no
// copies.
void FluentVorschlag::Trage(Theme& theme) {
  theme.SetzeStil(&AutoCompleteBox::KlassenTyp(), AutoCompleteBoxStil());
  theme.SetzeStil(&SearchBox::KlassenTyp(), SearchBoxStil());
}

}  // namespace varnek::ui
