#include "ui/theme/fluent/FluentWerkzeugleiste.h"

#include "ui/controls/more/Separator.h"
#include "ui/controls/more/StatusBar.h"
#include "ui/controls/more/ToolBar.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentKnoepfe.h"

namespace varnek::ui {

namespace {

std::shared_ptr<Style> Trennlinie(bool senkrecht) {
  auto s = Style::Neu(&Separator::KlassenTyp());
  s->Setze(senkrecht ? FrameworkElement::WidthProperty : FrameworkElement::HeightProperty, 1.0)
      .Setze(FrameworkElement::MarginProperty, senkrecht ? Thickness{4, 6, 4, 6} : Thickness{6, 4, 6, 4})
      .Setze(Control::BackgroundProperty, &Fluent_Farben::Rand);
  return s;
}

}  // namespace

const std::shared_ptr<Style>& FluentVorlagen::TrennerStil() {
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
  s->Setze(Control::BackgroundProperty, &Fluent_Farben::Flaeche)
      .Setze(Control::BorderBrushProperty, &Fluent_Farben::Rand)
      .Setze(Control::BorderThicknessProperty, Thickness{0, 1, 0, 0})
      .Setze(Control::PaddingProperty, Thickness{4, 2, 4, 2});
  return s;
}

void FluentVorlagen::TrageLeistenStile(Theme& theme) {
  theme.SetzeStil(&ToolBar::KlassenTyp(), WerkzeugleistenStil());
  ResourceDictionary& d = theme.Ressourcen();
  d.Setze(&ToolBar::ButtonStyleKey, LeistenknopfStil());
  d.Setze(&ToolBar::ToggleButtonStyleKey, LeistenknopfStil());
  d.Setze(&ToolBar::SeparatorStyleKey, TrennerStil());
  d.Setze(&ToolBar::VerticalSeparatorStyleKey, WaagrechterTrennerStil());
  theme.SetzeStil(&StatusBar::KlassenTyp(), StatusleistenStil());
  d.Setze(&StatusBar::SeparatorStyleKey, TrennerStil());
}

}  // namespace varnek::ui
