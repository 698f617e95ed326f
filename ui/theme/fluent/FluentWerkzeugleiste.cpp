/*
 * Defines the styles for separators, tool bars and status bars and enters them into a theme. The
 * plain Separator style is registered by type, while the lines inside bars go into the theme's
 * resources under keys owned by ToolBar and StatusBar. That way a separator in a bar can look
 * different from one standing alone. The separator styles are shared, whereas the two bar styles
 * are built anew on each call.
 */
#include "ui/theme/fluent/FluentWerkzeugleiste.h"

#include "ui/controls/base/Border.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/more/Separator.h"
#include "ui/controls/more/StatusBar.h"
#include "ui/controls/more/ToolBar.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentKnoepfe.h"

namespace varnek::ui {

namespace {

std::shared_ptr<Style> Trennlinie(bool senkrecht) {
  auto s = Style::Neu(&Separator::KlassenTyp());
  s->Setze(senkrecht ? FrameworkElement::WidthProperty : FrameworkElement::HeightProperty, 1.0)
      .Setze(FrameworkElement::MarginProperty, senkrecht ? Thickness{4, 6, 4, 6} : Thickness{6, 4, 6, 4})
      .Setze(Control::BackgroundProperty, &Fluent_Farben::Rand);
  // Only the upright line needs a template of its own; the horizontal one sets none here.
  if (senkrecht) s->Setze(Control::TemplateProperty, FluentVorlagen::SenkrechteTrennlinie());
  return s;
}

}  // namespace

const std::shared_ptr<ControlTemplate>& FluentVorlagen::SenkrechteTrennlinie() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Separator>([](Separator&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        // Stretched both ways: the separator's Width of 1 makes the line, the row its height.
        // Padding insets a line across itself; one 1 wide has no room across, so none applies.
        auto linie = FrameworkElement::Neu<Border>();
        k.Binde<std::shared_ptr<const Brush>>(linie.get(), Border::BackgroundProperty,
                                              [](Control& c) {
                                                std::shared_ptr<const Brush> b = c.Background();
                                                // Without a background the line takes the effective
                                                // text colour, so it stays visible. This is why the
                                                // binding follows Foreground as well as Background.
                                                return b ? b : TextElement::WirksamerVordergrund(&c);
                                              },
                                              {Control::BackgroundProperty, Control::ForegroundProperty});
        return linie;
      });
  return vorlage;
}

const std::shared_ptr<Style>& FluentVorlagen::TrennlinienStil() {
  static const std::shared_ptr<Style> stil = [] {
    auto s = Style::Neu(&Separator::KlassenTyp());
    // The colour is a key, so the shared style leaves the choice of brush to the theme.
    s->Setze(Control::BackgroundProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::PaddingProperty, Thickness{0, 2, 0, 2});
    return s;
  }();
  return stil;
}

void FluentVorlagen::TrageTrennlinienStil(Theme& theme) {
  theme.SetzeStil(&Separator::KlassenTyp(), TrennlinienStil());
}

const std::shared_ptr<Style>& FluentVorlagen::TrennerStil() {
  // This and the horizontal variant each hold a separate style, as the orientation is fixed when
  // the style is built.
  static const std::shared_ptr<Style> stil = Trennlinie(true);
  return stil;
}

const std::shared_ptr<Style>& FluentVorlagen::WaagrechterTrennerStil() {
  static const std::shared_ptr<Style> stil = Trennlinie(false);
  return stil;
}

std::shared_ptr<Style> FluentVorlagen::WerkzeugleistenStil() {
  auto s = Style::Neu(&ToolBar::KlassenTyp());
  s->Setze(Control::BackgroundProperty, &Fluent_Farben::Flaeche)
      .Setze(Control::PaddingProperty, Thickness{2, 2, 2, 2})
      .Setze(Control::CornerRadiusProperty, &ThemeMasse::LeisteRadius);
  return s;
}

std::shared_ptr<Style> FluentVorlagen::StatusleistenStil() {
  auto s = Style::Neu(&StatusBar::KlassenTyp());
  // The edge {0, 1, 0, 0} draws only a line along the top, which sets the bar off from the content
  // above.
  s->Setze(Control::BackgroundProperty, &Fluent_Farben::Flaeche)
      .Setze(Control::BorderBrushProperty, &Fluent_Farben::Rand)
      .Setze(Control::BorderThicknessProperty, Thickness{0, 1, 0, 0})
      .Setze(Control::PaddingProperty, Thickness{4, 2, 4, 2});
  return s;
}

void FluentVorlagen::TrageLeistenStile(Theme& theme) {
  theme.SetzeStil(&ToolBar::KlassenTyp(), WerkzeugleistenStil());
  // A reference to the theme's own dictionary; a copy would lose the entries made below.
  ResourceDictionary& d = theme.Ressourcen();
  d.Setze(&ToolBar::ButtonStyleKey, LeistenknopfStil());
  // Buttons and toggle buttons share one style, so they look alike side by side in a bar.
  d.Setze(&ToolBar::ToggleButtonStyleKey, LeistenknopfStil());
  d.Setze(&ToolBar::SeparatorStyleKey, TrennerStil());
  // The key with Vertical in its name receives the horizontal line and the plain key the upright
  // one. Mind this crossing when changing either entry.
  d.Setze(&ToolBar::VerticalSeparatorStyleKey, WaagrechterTrennerStil());
  theme.SetzeStil(&StatusBar::KlassenTyp(), StatusleistenStil());
  // The status bar uses the same upright line object as the tool bar, so a change to TrennerStil
  // shows in both.
  d.Setze(&StatusBar::SeparatorStyleKey, TrennerStil());
}

}  // namespace varnek::ui
