/*
 * Builds the visual tree shared by the Fluent check box and radio button and the two styles that
 * install it. Auswahl creates the tree and binds its sizes, colours and mark to functions that
 * read the control's state and check value. The template functions wrap Auswahl for one of the two
 * marks, Auswahlstil combines a template with theme keys, and the Trage functions register the
 * result under the control's type.
 */
#include "ui/theme/fluent/FluentAuswahl.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/controls/base/ToggleButton.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentGlyphe.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

// Empty has two sources here: an indeterminate toggle button and a control that is no toggle
// button. The templates are made for ToggleButton, so in their trees it means indeterminate.
std::optional<bool> Zustand(const Control& c) {
  const auto* t = dynamic_cast<const ToggleButton*>(&c);
  return t ? t->IsChecked() : std::nullopt;
}

// Comparing the optional with false makes indeterminate count as marked, since an empty optional
// differs from false just as true does.
bool Markiert(const Control& c) {
  const auto* t = dynamic_cast<const ToggleButton*>(&c);
  return t && t->IsChecked() != false;
}

double Kaestchen(const Control& c) { return FluentVorlagen::Mass(c, ThemeMasse::Kaestchen, 20); }

ui::Pinsel Zeichen(Control& c) {
  return FluentVorlagen::Pinsel(
      c, FluentVorlagen::Von(c) == 3 ? Fluent_Farben::TextAufAkzentAus : Fluent_Farben::TextAufAkzent);
}

// The lambdas in the template functions deduce their return type, so this upcast makes them return
// a FrameworkElement pointer instead of a Grid pointer.
std::shared_ptr<FrameworkElement> Wurzel(const std::shared_ptr<Grid>& g) { return g; }

}  // namespace

// Fill and border are decided separately, and null means no brush. A marked, disabled box gets
// AkzentAus and no border, while an unmarked, disabled one gets RandStarkAus and no fill.
std::shared_ptr<const Brush> FluentVorlagen::KaestchenFarbe(const Control& c, bool fuellung) {
  const int zustand = Von(c);
  if (Markiert(c)) {
    if (!fuellung) return nullptr;
    switch (zustand) {
      case 1: return Pinsel(c, Fluent_Farben::AkzentUeber);
      case 2: return Pinsel(c, Fluent_Farben::AkzentGedrueckt);
      case 3: return Pinsel(c, Fluent_Farben::AkzentAus);
      default: return Pinsel(c, Fluent_Farben::Akzent);
    }
  }
  if (!fuellung) return Pinsel(c, zustand == 3 ? Fluent_Farben::RandStarkAus : Fluent_Farben::RandStark);
  switch (zustand) {
    case 1: return Pinsel(c, Fluent_Farben::AltUeber);
    case 2: return Pinsel(c, Fluent_Farben::AltGedrueckt);
    case 3: return nullptr;
    default: return Pinsel(c, Fluent_Farben::AltFlaeche);
  }
}

double FluentVorlagen::Punkt(const Control& c) {
  const double d = Mass(c, ThemeMasse::Punkt, 12);
  switch (Von(c)) {
    case 1: return d + 2;
    // The floor matters for small theme values: a measure of 1 gives 1 - 2 = -1, which becomes 0
    // instead of a negative width.
    case 2: return std::max(0.0, d - 2);
    default: return d;
  }
}

std::shared_ptr<Grid> FluentVorlagen::Auswahl(VorlagenKontext* k, bool radio) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto kaestchen = k->Teil(u"PART_Kaestchen", FrameworkElement::Neu<Border>());
  k->Binde<double>(kaestchen.get(), FrameworkElement::WidthProperty, &Kaestchen);
  k->Binde<double>(kaestchen.get(), FrameworkElement::HeightProperty, &Kaestchen);
  k->Binde(kaestchen.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde(kaestchen.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde<ui::Pinsel>(
      kaestchen.get(), Border::BackgroundProperty, [](Control& c) { return KaestchenFarbe(c, true); }, Farbwechsel(),
      Knopfzustaende());
  k->Binde<ui::Pinsel>(
      kaestchen.get(), Border::BorderBrushProperty, [](Control& c) { return KaestchenFarbe(c, false); }, Farbwechsel(),
      Knopfzustaende());

  std::shared_ptr<FrameworkElement> zeichen;
  if (radio) {
    auto punkt = FrameworkElement::Neu<Border>();
    punkt->SetHorizontalAlignment(HorizontalAlignment::Center);
    punkt->SetVerticalAlignment(VerticalAlignment::Center);
    k->Binde<double>(punkt.get(), FrameworkElement::WidthProperty, &Punkt, Knopfzustaende());
    k->Binde<double>(punkt.get(), FrameworkElement::HeightProperty, &Punkt, Knopfzustaende());
    k->Binde<ui::CornerRadius>(
        punkt.get(), Border::CornerRadiusProperty,
        [](Control& c) {
          // Half the current dot size keeps it round: 12 gives 6, and 14 under the pointer gives
          // 7. The binding follows the same state list as width and height, or the corners would
          // lag behind the size.
          const double h = Punkt(c) / 2;
          return ui::CornerRadius{h, h, h, h};
        },
        Knopfzustaende());
    k->Binde<ui::Pinsel>(punkt.get(), Border::BackgroundProperty, &Zeichen, Knopfzustaende());
    // An empty check value compares unequal to true, so an indeterminate radio button hides the
    // dot although its circle is filled.
    k->Binde<ui::Visibility>(
        punkt.get(), Visual::VisibilityProperty,
        [](Control& c) { return Zustand(c) == true ? ui::Visibility::Visible : ui::Visibility::Collapsed; },
        Knopfzustaende());
    zeichen = punkt;
  } else {
    auto glyphe = FrameworkElement::Neu<FluentGlyphe>();
    k->Binde<GlyphenForm>(
        glyphe.get(), FluentGlyphe::FormProperty,
        [](Control& c) {
          // The empty value has to be handled before *z, since reading an empty optional is
          // undefined.
          const auto z = Zustand(c);
          if (!z) return GlyphenForm::Strich;
          return *z ? GlyphenForm::Haken : GlyphenForm::Keine;
        },
        Knopfzustaende());
    k->Binde<ui::Pinsel>(glyphe.get(), FluentGlyphe::FuellungProperty, &Zeichen, Knopfzustaende());
    zeichen = glyphe;
  }

  auto box = FrameworkElement::Neu<Grid>();
  box->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde<double>(box.get(), FrameworkElement::WidthProperty, &Kaestchen);
  k->Binde<double>(box.get(), FrameworkElement::HeightProperty, &Kaestchen);
  box->Children().Add(kaestchen);
  box->Children().Add(zeichen);
  DockPanel::SetDock(box.get(), Dock::Left);

  auto inhalt = ContentControl::Darsteller(k);
  k->Binde<ui::Pinsel>(
      inhalt.get(), TextElement::ForegroundProperty,
      [](Control& c) -> ui::Pinsel {
        // Disabled is tested first, so it overrides even a foreground set on the control.
        // Otherwise the control's own brush wins, and TextPrimaer steps in only when that brush is
        // null.
        if (Von(c) == 3) return Pinsel(c, Fluent_Farben::TextAus);
        auto eigen = c.GetValue(TextElement::ForegroundProperty);
        return eigen ? eigen : Pinsel(c, Fluent_Farben::TextPrimaer);
      },
      Farbwechsel(), Knopfzustaende());

  auto dock = FrameworkElement::Neu<DockPanel>();
  dock->Children().Add(box);
  dock->Children().Add(inhalt);
  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(dock);
  wurzel->Children().Add(Fokusrahmen(k));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::KaestchenVorlage() {
  // The static is built once, on the first call, and later calls return the same template, which
  // the tests rely on when they compare it.
  static const auto v =
      ControlTemplate::Fuer<ToggleButton>([](ToggleButton&, VorlagenKontext& k) { return Wurzel(Auswahl(&k, false)); });
  return v;
}
const std::shared_ptr<ControlTemplate>& FluentVorlagen::OptionsVorlage() {
  static const auto v =
      ControlTemplate::Fuer<ToggleButton>([](ToggleButton&, VorlagenKontext& k) { return Wurzel(Auswahl(&k, true)); });
  return v;
}

// The setters receive the address of ecken, so pass a key that lives as long as the style, as both
// callers do with ThemeMasse keys.
std::shared_ptr<Style> FluentVorlagen::Auswahlstil(const Typ* typ, std::shared_ptr<ControlTemplate> vorlage,
                                                   const RessourcenSchluessel<ui::CornerRadius>& ecken) {
  auto s = Style::Neu(typ);
  s->Setze(Control::TemplateProperty, std::move(vorlage))
      .Setze(TextElement::ForegroundProperty, &Fluent_Farben::TextPrimaer)
      .Setze(Control::PaddingProperty, &ThemeMasse::AuswahlAbstand)
      .Setze(Control::CornerRadiusProperty, &ecken)
      .Setze(Control::BorderThicknessProperty, &ThemeMasse::KaestchenRand)
      .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe)
      .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
      .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
      .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
  return s;
}

const std::shared_ptr<Style>& FluentVorlagen::KaestchenStil() {
  static const auto s = Auswahlstil(&CheckBox::KlassenTyp(), KaestchenVorlage(), ThemeMasse::KaestchenRadius);
  return s;
}
const std::shared_ptr<Style>& FluentVorlagen::OptionsStil() {
  static const auto s = Auswahlstil(&RadioButton::KlassenTyp(), OptionsVorlage(), ThemeMasse::KreisRadius);
  return s;
}

// The same style object serves each theme; its corner radius is a key, so two themes can still
// give it different values.
void FluentVorlagen::TrageKaestchenStil(Theme& theme) { theme.SetzeStil(&CheckBox::KlassenTyp(), KaestchenStil()); }
void FluentVorlagen::TrageOptionsStil(Theme& theme) { theme.SetzeStil(&RadioButton::KlassenTyp(), OptionsStil()); }

}  // namespace varnek::ui
