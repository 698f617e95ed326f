/*
 * Builds the look of a link button out of a state function, a visual tree, a template and a style
 * that lead into one another. TrageVerweisStile puts the style into a theme, the style carries the
 * template, and the template calls Verweis to build the tree. Inside that tree the text and the
 * underline both take their colour from VerweisFarbe, through the same transition and the same
 * property list, so they change together. Template, style and transparent brush are made on first
 * use and then shared.
 */
#include "ui/theme/fluent/FluentVerweis.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/HyperlinkButton.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::ui {

namespace {

// VerweisFarbe reads the local foreground, so that property has to be listed beside the
// interaction states. Without it, a brush set later would show only after some other listed state
// had changed.
const VarnekProperty<>* const verweis[] = {UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty,
                                           ButtonBase::IsPressedProperty, HyperlinkButton::IsVisitedProperty,
                                           TextElement::ForegroundProperty};

// Seen through the whole button, so that the pointer finds it between the letters.
const std::shared_ptr<const SolidColorBrush>& Durchsichtig() {
  static const auto p = Fluent::Pinsel(0x00FFFFFF);
  return p;
}

}  // namespace

std::span<const VarnekProperty<>* const> FluentVorlagen::Verweiszustaende() { return verweis; }

std::shared_ptr<const Brush> FluentVorlagen::VerweisFarbe(const Control& c) {
  // Within FluentVorlagen the bare name Pinsel finds the lookup function, so the brush pointer
  // type has to be written with ui::.
  ui::Pinsel eigen;
  // Only a local value counts here. VerweisStil sets Foreground as well, and reading the effective
  // value would find that brush in every state and hide the pressed, hover and disabled colours. A
  // local null brush falls through to the state colours.
  if (c.TryReadLocalValue(TextElement::ForegroundProperty, eigen) && eigen) return eigen;
  const auto* knopf = dynamic_cast<const ButtonBase*>(&c);
  const RessourcenSchluessel<ui::Pinsel>* schluessel = &ThemeFarben::Verweis;
  // The order is the precedence: disabled beats pressed, and pressed beats hover. A link pressed
  // with the pointer over it therefore takes VerweisGedrueckt, not VerweisUeber.
  if (!c.IsEnabled())
    schluessel = &Fluent_Farben::TextAus;
  else if (knopf && knopf->IsPressed())
    schluessel = &ThemeFarben::VerweisGedrueckt;
  else if (c.IsPointerOver())
    schluessel = &ThemeFarben::VerweisUeber;
  if (auto p = Pinsel(c, *schluessel)) return p;
  // This lookup can come back empty too, so callers must allow for a null brush.
  return Pinsel(c, Fluent_Farben::TextPrimaer);
}

// Stacks four layers in one grid cell: surface, content, underline, focus frame. The bindings read
// the templated control, so a change to its background, padding or corners reaches the parts
// without a rebuild.
std::shared_ptr<Grid> FluentVorlagen::Verweis(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto grund = FrameworkElement::Neu<Border>();
  k->Binde(grund.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(grund.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);

  auto inhalt = ContentControl::Darsteller(k);
  k->Binde<ui::Pinsel>(inhalt.get(), TextElement::ForegroundProperty, &VerweisFarbe, Farbwechsel(), Verweiszustaende());

  auto linie = k->Teil(u"PART_Linie", FrameworkElement::Neu<Border>());
  linie->SetHeight(1);
  linie->SetVerticalAlignment(VerticalAlignment::Bottom);
  // The line lies over the surface and must not take the pointer from it.
  linie->SetValue(Visual::IsHitTestVisibleProperty, false);
  k->Binde<ui::Pinsel>(linie.get(), Border::BackgroundProperty, &VerweisFarbe, Farbwechsel(), Verweiszustaende());
  // Both a missing key and a stored false collapse the line; only a stored true shows it.
  k->Binde<ui::Visibility>(linie.get(), Visual::VisibilityProperty, [](Control& c) {
    bool unterstrichen = false;
    return c.TryFindResource(&ThemeMasse::VerweisKnopfUnterstrichen, unterstrichen) && unterstrichen
               ? ui::Visibility::Visible
               : ui::Visibility::Collapsed;
  });
  k->Binde<Thickness>(linie.get(), FrameworkElement::MarginProperty,
                      [](Control& c) {
                        // The side paddings make the line as wide as the content area, and the
                        // bottom padding lifts it off the edge. Padding {4, 2, 4, 3} gives margin
                        // {4, 0, 4, 3}. The top stays 0 because the line is aligned to the bottom.
                        const Thickness p = c.Padding();
                        return Thickness{p.Left, 0, p.Right, p.Bottom};
                      },
                      {Control::PaddingProperty});

  auto wurzel = FrameworkElement::Neu<Grid>();
  wurzel->Children().Add(grund);
  wurzel->Children().Add(inhalt);
  wurzel->Children().Add(linie);
  wurzel->Children().Add(Fokusrahmen(k));
  return wurzel;
}

const std::shared_ptr<ControlTemplate>& FluentVorlagen::VerweisVorlage() {
  // The context arrives as a reference, so the null check in Verweis concerns direct callers only.
  static const auto v = ControlTemplate::Fuer<HyperlinkButton>(
      [](HyperlinkButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Verweis(&k); });
  return v;
}

const std::shared_ptr<Style>& FluentVorlagen::VerweisStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&HyperlinkButton::KlassenTyp());
    // The foreground and corner radius are given as theme keys, not as fixed values, so one style
    // object can serve several themes.
    s->Setze(Control::TemplateProperty, VerweisVorlage())
        .Setze(Control::BackgroundProperty, ui::Pinsel(Durchsichtig()))
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::Verweis)
        .Setze(Control::PaddingProperty, Thickness{4, 2, 4, 3})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::Eckenradius)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return s;
  }();
  return stil;
}

void FluentVorlagen::TrageVerweisStile(Theme& theme) { theme.SetzeStil(&HyperlinkButton::KlassenTyp(), VerweisStil()); }

}  // namespace varnek::ui
